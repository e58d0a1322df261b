#pragma once
// The menu navigator of a menu scene (or of a level's pause screen): shows one page at a time and switches pages
// with a fade out and a fade in (in real time, so it works while the game is paused), one switch at a time; runs
// the current page's cancel action on the UI cancel action of player 0, and plays the menu sounds (move, submit,
// back) through the sound manager. Only the touch layout is kept: one layout serves pointer, keys and pads.

#include <memory>

#include "game/core/Singleton.h"
#include "game/menus/EventSystemNavigationMenu.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace platform {
class AudioClip;
class OpacityGroup;
class Transform;
}  // namespace platform

namespace GameEngine {

class EventSystemNavigation : public Singleton<EventSystemNavigation> {
public:
    float MenuFadeInDuration = 0.2f;                         ///< s (real time), fade-in of the next page
    float MenuFadeOutDuration = 0.2f;                        ///< s (real time), fade-out of the current page
    platform::Ref<platform::OpacityGroup> MenuMobile;        ///< root of the layout in use; shown when created
    platform::Ref<platform::OpacityGroup> MenuStandalone;    ///< the desktop layout; destroyed when created
    platform::Ref<EventSystemNavigationMenu> StartMenuMobile;  ///< the page shown first
    std::shared_ptr<platform::AudioClip> OnSelectedSfx;      ///< the highlight moved
    float OnSelectedSfxVolume = 1.0f;
    bool SelectedSfxEnabled = true;                          ///< play the move sound on navigation input
    std::shared_ptr<platform::AudioClip> OnClickedSfx;       ///< a click or submit
    float OnClickedSfxVolume = 1.0f;
    std::shared_ptr<platform::AudioClip> OnValueChangedSfx;  ///< a value changed (selectors); also the back sound
    float OnValueChangedSfxVolume = 1.0f;
    std::shared_ptr<platform::AudioClip> OnCancelSfx;        ///< a page left by its cancel action or a back button
    float OnCancelSfxVolume = 1.0f;

    std::string TypeName() const override { return "EventSystemNavigation"; }

    // Switches from the current page to `target`; ignored while a switch runs (or without a target).
    void ShowMenu(platform::Ref<EventSystemNavigationMenu> target);
    platform::Sequence ShowMenuSequence(platform::Ref<EventSystemNavigationMenu> from,
                                        platform::Ref<EventSystemNavigationMenu> to);

    void OnPointerEnter(platform::Transform* transform) { PlaySfxOnSelect(transform); }
    void OnClicked(platform::Transform* transform) { PlaySfxOnClick(transform); }
    void PlaySfxOnClick(platform::Transform* transform);
    void PlaySfxOnValueChange(platform::Transform* transform);
    void PlaySfxOnSelect(platform::Transform* transform);
    void PlaySfxOnCancel(platform::Transform* transform);
    // The click sound at the navigator, for buttons wired in content.
    void PlayClick() { PlaySfxOnClick(nullptr); }
    void PlayBack() { PlaySfxOnCancel(nullptr); }

    EventSystemNavigationMenu* CurrentMenu() const { return _currentActiveMenu.Get(); }
    // The page the navigator opens on (StartMenuMobile as it was when the navigator woke).
    EventSystemNavigationMenu* FirstMenu() const { return _startMenu.Get(); }
    bool Switching() const { return _alreadyShowingMenu; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void ShowStartMenu();
    void Play(const std::shared_ptr<platform::AudioClip>& clip, float volume, platform::Transform* at);

    platform::Ref<EventSystemNavigationMenu> _currentActiveMenu;
    platform::Ref<EventSystemNavigationMenu> _startMenu;
    bool _alreadyShowingMenu = false;
    bool _started = false;
};

}  // namespace GameEngine
