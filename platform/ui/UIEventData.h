#pragma once
// What the event system hands to the components it talks to: where the pointer is and what it did, and which way
// a navigation move goes. Built on the stack for each delivery; nothing here owns memory.

#include "platform/input/Mouse.h"
#include "platform/math/Vector2.h"

namespace platform {

class GameObject;

enum class MoveDirection { None, Left, Right, Up, Down };

struct PointerEventData {
    Vector2 Position;                         ///< screen pixels, origin bottom-left
    Vector2 Delta;                            ///< pixels moved since the last frame
    Vector2 PressPosition;                    ///< where the current press began
    Vector2 ScrollDelta;                      ///< wheel notches this frame (x right, y away from the player)
    MouseButton Button = MouseButton::Left;   ///< the button of a press, release or click
    int PointerId = -1;                       ///< -1 the mouse, else the touch id
    GameObject* Hit = nullptr;                ///< the object of the topmost graphic under the pointer, or none
};

struct MoveEventData {
    MoveDirection Direction = MoveDirection::None;
    Vector2 Vector() const;   ///< the direction as a unit vector (y up), zero for None
};

inline Vector2 MoveEventData::Vector() const {
    switch (Direction) {
        case MoveDirection::Left: return {-1.0f, 0.0f};
        case MoveDirection::Right: return {1.0f, 0.0f};
        case MoveDirection::Up: return {0.0f, 1.0f};
        case MoveDirection::Down: return {0.0f, -1.0f};
        case MoveDirection::None: break;
    }
    return {0.0f, 0.0f};
}

}  // namespace platform
