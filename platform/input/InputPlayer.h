#pragma once
// One player of the action maps ("Player1" = 0, the system player = 9999999): the controller maps it owns and the
// state of every action for it this frame. Reads by action name or id; a name or id that names no action reads 0 /
// false without a word, because readers poll every frame and a missing action is a content choice, not a fault.
// Players read the keyboard, the mouse, every connected pad and the custom controllers.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ControllerMap.h"

namespace platform {

class InputMapping;

class InputPlayer {
public:
    InputPlayer(const InputMapping& service, int id, std::string name);
    InputPlayer(const InputPlayer&) = delete;
    InputPlayer& operator=(const InputPlayer&) = delete;

    int Id() const { return _id; }
    const std::string& Name() const { return _name; }

    // Smoothed value, -1..1 (moves towards the raw value in real time, see InputMappingSettings).
    float GetAxis(std::string_view action) const;
    float GetAxis(int actionId) const;
    // The sum of all bindings, clamped to -1..1: keys give whole steps, sticks their dead-zoned value.
    float GetAxisRaw(std::string_view action) const;
    float GetAxisRaw(int actionId) const;
    // Held: |raw| at or above the button threshold, either way. Down / Up: it became held / stopped this frame.
    bool GetButton(std::string_view action) const;
    bool GetButton(int actionId) const;
    bool GetButtonDown(std::string_view action) const;
    bool GetButtonDown(int actionId) const;
    bool GetButtonUp(std::string_view action) const;
    bool GetButtonUp(int actionId) const;
    // One direction of an axis action: raw >= threshold (positive) or raw <= -threshold (negative).
    bool GetPositiveButton(std::string_view action) const;
    bool GetPositiveButton(int actionId) const;
    bool GetPositiveButtonDown(std::string_view action) const;
    bool GetPositiveButtonDown(int actionId) const;
    bool GetPositiveButtonUp(std::string_view action) const;
    bool GetPositiveButtonUp(int actionId) const;
    bool GetNegativeButton(std::string_view action) const;
    bool GetNegativeButton(int actionId) const;
    bool GetNegativeButtonDown(std::string_view action) const;
    bool GetNegativeButtonDown(int actionId) const;
    bool GetNegativeButtonUp(std::string_view action) const;
    bool GetNegativeButtonUp(int actionId) const;

    // Connected pads this player reads.
    int JoystickCount() const;

    // The map for that controller, category and layout (by name or id), or nullptr when the player has none.
    ControllerMap* GetControllerMap(ControllerType controller, int controllerId, std::string_view category,
                                    std::string_view layout);
    ControllerMap* GetControllerMap(ControllerType controller, int controllerId, int categoryId, int layoutId);
    std::vector<ControllerMap*> GetControllerMaps(ControllerType controller);
    const std::vector<std::unique_ptr<ControllerMap>>& ControllerMaps() const { return _maps; }
    // Switches every map of that controller kind and category on or off.
    void SetMapsEnabled(bool enabled, ControllerType controller, std::string_view category);

private:
    friend class InputMapping;
    struct ActionState {
        float Raw = 0.0f;
        float Smoothed = 0.0f;
        bool Held = false, Positive = false, Negative = false;
        bool WasHeld = false, WasPositive = false, WasNegative = false;
    };
    const ActionState* StateOf(std::string_view action) const;
    const ActionState* StateOf(int actionId) const;

    const InputMapping& _service;
    int _id;
    std::string _name;
    std::vector<std::unique_ptr<ControllerMap>> _maps;
    std::vector<ActionState> _states;   // by the service's action index
};

}  // namespace platform
