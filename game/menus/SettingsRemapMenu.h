#pragma once
// What the keyboard and pad remapping pages share: one row per key-binding display under the page; clicking a row
// listens for the next key or pad element (5 s of real time, so a page opened while paused still gives up),
// refuses what the page does not permit or what a forbidden action holds, puts the new binding in place of the
// old one and announces it on the bus. A key another action held is taken from it, so no key ever does two things.
// The page's UI map is off while it listens and on again whenever listening ends, the page shown or not.

#include <string>
#include <vector>

#include "game/menus/EventSystemNavigationMenu.h"
#include "platform/input/InputAssignment.h"
#include "platform/input/InputMappingTypes.h"
#include "platform/object/Ref.h"

namespace platform {
class Button;
class ControllerMap;
}  // namespace platform

namespace GameEngine {

class KeybindingDisplay;

class SettingsRemapMenu : public EventSystemNavigationMenu {
public:
    static constexpr float ListenSeconds = 5.0f;   ///< real time before listening gives up
    static constexpr const char* PressNewKeyTerm = "Options_Keyboard_PressNewKey";

    std::vector<int> ForbiddenActions;   ///< a key one of these actions holds may not be taken
    bool FocusFirstRow = true;           ///< select the first row's button when shown, so keys and pads land on it

    struct TargetMapping {
        platform::ControllerMap* controllerMap = nullptr;
        int actionElementMapId = -1;
    };
    struct Row {
        int actionId = -1;
        platform::AxisRange actionRange = platform::AxisRange::Positive;
        platform::Ref<KeybindingDisplay> keybindingDisplay;
        platform::Ref<platform::Button> button;
        int clickToken = 0;   ///< the row's click listener, removed before another is added
    };

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual void Initialize();
    virtual void CreateUIRow(KeybindingDisplay& display);
    virtual void RedrawUI();
    virtual void OnInputFieldClicked(int index, int actionElementMapId);
    virtual bool OnIsElementAllowed(const platform::InputElementCandidate& element);
    virtual void OnInputMapped(const platform::InputMappedInfo& mapped);
    virtual void OnStopped();
    virtual void SetControllerMaps() = 0;
    virtual void ResetSettings();
    virtual void SaveSettings();

    const std::vector<Row>& Rows() const { return _rows; }
    int CurrentPollingButtonIndex() const { return _currentPollingButtonIndex; }
    bool IsListening() const { return _inputMapper.IsListening(); }
    platform::ControllerMap* EditedMap() const { return _controllerMap; }
    const platform::InputAssignment& InputMapper() const { return _inputMapper; }

protected:
    virtual platform::ControllerType Controller() const = 0;
    // Whether the page lets the player assign the element with that identifier name ("F", "Button 0").
    virtual bool IsPermitted(const std::string& identifierName) const = 0;
    bool IsForbidden(int actionId) const;
    // Switches the UI map of the edited controller on or off (it is off only while listening).
    void SetUIMapEnabled(bool enabled);
    void ClearRows();
    void FocusOnFirstRow();

    platform::InputAssignment _inputMapper;
    platform::ControllerMap* _controllerMap = nullptr;
    platform::ControllerMap* _controllerMapUI = nullptr;
    std::vector<Row> _rows;
    TargetMapping _replaceTargetMapping;
    int _currentPollingButtonIndex = -1;
    bool _redrawNextFrame = false;
    bool _focusPending = false;
};

}  // namespace GameEngine
