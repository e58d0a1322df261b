#pragma once
// The touch page: which on-screen controls a level shows (arrows or a joystick) and where (right, left, or mixed
// for arrows), and the three volumes. The type and position are applied when saved, the volumes at once. Entries
// whose term has no text are left out, and the shown lists are the lists the indices count in.

#include <string>
#include <string_view>
#include <vector>

#include "game/menus/EventSystemNavigationMenu.h"
#include "game/menus/HorizontalSelector.h"
#include "game/menus/SliderSelector.h"

namespace GameEngine {

class SettingsMobileGameMenu : public EventSystemNavigationMenu {
public:
    static constexpr std::string_view _controllerTypeArrows = "Arrows";
    static constexpr std::string_view _controllerTypeJoystick = "Joystick";
    static constexpr std::string_view _controllerPositionLeft = "Left";
    static constexpr std::string_view _controllerPositionRight = "Right";
    static constexpr std::string_view _controllerPositionMixed = "Mixed";

    std::string ControllerTypeTermPrefix = "Menu_Options_Mobile_ControllerType_";
    std::string ControllerPositionTermPrefix = "Menu_Options_Mobile_ControllerPosition_";
    platform::Ref<SliderSelector> MasterVolume;
    platform::Ref<SliderSelector> MusicVolume;
    platform::Ref<SliderSelector> SoundVolume;
    platform::Ref<HorizontalSelector> ControllerType;
    platform::Ref<HorizontalSelector> ControllerPosition;

    std::string TypeName() const override { return "SettingsMobileGameMenu"; }

    void Awake() override;
    void OnEnable() override;
    virtual void Initialize();
    virtual void RedrawUI();
    virtual void SetControllerType(int index);
    virtual void SetControllerPosition(int index);
    virtual void SetMasterVolume(float volume);
    virtual void SetMusicVolume(float volume);
    virtual void SetSfxVolume(float volume);
    virtual void SaveSettings();

    // The entries shown, in order (member names); the selection indexes these.
    const std::vector<std::string>& ShownTypes() const { return _shownTypes; }
    const std::vector<std::string>& ShownPositions() const { return _shownPositions; }

private:
    // `entries` without the ones whose term is blank, and their labels; `selected` is the index of `stored`, or 0.
    void Shown(const std::vector<std::string>& entries, const std::string& prefix, const std::string& stored,
               std::vector<std::string>& shown, std::vector<std::string>& labels, int& selected) const;
    void FillPositions(const std::string& stored);

    std::vector<std::string> _controllerTypes;
    std::vector<std::string> _controllerPositionJoystick;
    std::vector<std::string> _controllerPositionArrows;
    std::vector<std::string> _shownTypes;
    std::vector<std::string> _shownPositions;
};

}  // namespace GameEngine
