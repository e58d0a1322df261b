/*
 * Runs the page switches of a menu screen and plays its sounds. Awake fixes the start page, Start
 * and later enables open it, and ShowMenu runs a sequence that fades the current page out and the
 * target in. _alreadyShowingMenu spans that sequence and holds off both further switches and the
 * cancel input. Update reads the player's input each frame and hands a cancel to the current page,
 * whose action may in turn ask for the next switch.
 */
#include "game/menus/EventSystemNavigation.h"

#include "game/sound/SoundManager.h"
#include "game/ui/Fade.h"
#include "platform/input/InputMapping.h"
#include "platform/log/Log.h"
#include "platform/object/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/OpacityGroup.h"

namespace GameEngine {

void EventSystemNavigation::Awake() {
    Singleton::Awake();
    // Taken once, so changing StartMenuMobile after this point does not change the page the
    // navigator opens on.
    _startMenu = StartMenuMobile;
    if (platform::OpacityGroup* standalone = MenuStandalone.Get())
        platform::GameObject::Destroy(standalone->GetGameObject());
    if (platform::OpacityGroup* mobile = MenuMobile.Get()) mobile->GetGameObject().SetActive(true);
}

void EventSystemNavigation::Start() {
    // Until this is set, OnEnable leaves the opening to Start, so the start page is not opened
    // before the navigator has started.
    _started = true;
    ShowStartMenu();
}

// A pause screen is shown again and again: each time it opens on its first page, not where it was left.
void EventSystemNavigation::OnEnable() {
    if (_started) ShowStartMenu();
}

void EventSystemNavigation::ShowStartMenu() {
    EventSystemNavigationMenu* start = _startMenu.Get();
    if (!start) {
        platform::Log::Error("There is no assigned start menu!");
        return;
    }
    // A stopped sequence never reaches its own reset of _alreadyShowingMenu, so the flag is
    // cleared by hand; left true, it would make ShowMenu ignore every later request.
    StopAllSequences();
    _alreadyShowingMenu = false;
    // When the start page is already the current one it is left active, rather than being switched
    // off and on again.
    if (EventSystemNavigationMenu* current = _currentActiveMenu.Get(); current && current != start)
        current->GetGameObject().SetActive(false);
    _currentActiveMenu = start;
    start->GetGameObject().SetActive(true);
    // A fade stopped above may have left this page partly transparent.
    start->Group().Alpha = 1.0f;
}

void EventSystemNavigation::ShowMenu(platform::Ref<EventSystemNavigationMenu> target) {
    if (_alreadyShowingMenu || !target) return;
    StartSequence(ShowMenuSequence(_currentActiveMenu, target));
}

platform::Sequence EventSystemNavigation::ShowMenuSequence(platform::Ref<EventSystemNavigationMenu> from,
                                                           platform::Ref<EventSystemNavigationMenu> to) {
    _alreadyShowingMenu = true;
    platform::EventSystem* events = platform::EventSystem::Current();
    if (EventSystemNavigationMenu* leaving = from.Get()) {
        // Read before the fade and the deactivation, because a selector on the screen can move the
        // selection once this element is hidden.
        leaving->LastSelectedObject = events ? events->SelectedGameObject() : nullptr;
        co_await Fade::FadeCanvasGroup(&leaving->Group(), MenuFadeOutDuration, 0.0f, true);
        leaving->GetGameObject().SetActive(false);
    }
    // Looked up only after the fade-out, since the target may have gone in the meantime. This exit
    // has to clear the flag too, or no further switch could start.
    EventSystemNavigationMenu* coming = to.Get();
    if (!coming) {
        _alreadyShowingMenu = false;
        co_return;
    }
    // Set before the page is activated, so it cannot appear for a moment at its former opacity.
    coming->Group().Alpha = 0.0f;
    coming->GetGameObject().SetActive(true);
    // Selection by code works while the page is still at alpha 0; the pointer reaches it only once shown.
    if (events) {
        platform::GameObject* focus = coming->FocusLastSelected ? coming->LastSelectedObject.Get() : nullptr;
        // This test depends on the activation above: an element of an inactive page is not active
        // in the hierarchy. With nothing usable remembered, the selection stays as it is.
        if (focus && focus->ActiveInHierarchy()) events->SetSelectedGameObject(focus);
    }
    co_await platform::WaitForSecondsRealtime(0.1f);
    // Until here the current page is still the one being left, even though it is already hidden.
    _currentActiveMenu = to;
    // A page switched to itself fades out and in again, but must not be recorded as its own
    // origin.
    if (coming != from.Get()) coming->NavigatedFrom = from;
    co_await Fade::FadeCanvasGroup(&coming->Group(), MenuFadeInDuration, 1.0f, true);
    // With the default durations the flag is held for about 0.2 + 0.1 + 0.2 = 0.5 s of real time.
    _alreadyShowingMenu = false;
}

void EventSystemNavigation::Update() {
    platform::InputMapping* mapping = platform::InputMapping::Current();
    const platform::InputPlayer* player = mapping ? mapping->GetPlayer(platform::InputMapping::Player1Id) : nullptr;
    if (!player) return;
    if (player->GetButtonDown("UICancel") && !_alreadyShowingMenu) {
        if (EventSystemNavigationMenu* current = _currentActiveMenu.Get()) {
            PlaySfxOnCancel(nullptr);
            current->OnCancelActionTriggered();
        }
    }
    if (!SelectedSfxEnabled) return;
    // The sound follows the input, not a change of selection, and two directions pressed in the
    // same frame give one sound.
    const bool moved = player->GetPositiveButtonDown("UIVertical") || player->GetNegativeButtonDown("UIVertical") ||
                       player->GetPositiveButtonDown("UIHorizontal") || player->GetNegativeButtonDown("UIHorizontal");
    if (moved) PlaySfxOnSelect(nullptr);
}

void EventSystemNavigation::PlaySfxOnClick(platform::Transform* transform) {
    Play(OnClickedSfx, OnClickedSfxVolume, transform);
}

void EventSystemNavigation::PlaySfxOnValueChange(platform::Transform* transform) {
    Play(OnValueChangedSfx, OnValueChangedSfxVolume, transform);
}

void EventSystemNavigation::PlaySfxOnSelect(platform::Transform* transform) {
    Play(OnSelectedSfx, OnSelectedSfxVolume, transform);
}

void EventSystemNavigation::PlaySfxOnCancel(platform::Transform* transform) {
    Play(OnCancelSfx, OnCancelSfxVolume, transform);
}

void EventSystemNavigation::Play(const std::shared_ptr<platform::AudioClip>& clip, float volume,
                                 platform::Transform* at) {
    SoundManager* sound = SoundManager::TryGetInstance();
    if (!sound || !clip) return;
    // Without a transform the sound is placed at the navigator itself.
    const platform::Vector3 position = at ? at->Position() : GetTransform().Position();
    sound->PlaySound(clip, position, volume, false, false);
}

}  // namespace GameEngine
