#pragma once
// Brings a character's model of a few primitives to life without authored clips: it reads what the character is
// doing (idle, walking, pushing, falling) and how fast it goes, and from that bobs the body, swings the feet,
// leans into a push and stretches in a fall, easing from one pose to the next. Only the model's parts move: the
// character's collider and movement are never touched, so play is the same with or without it.

#include "game/core/CharacterStates.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace GameEngine {

class Character;

class CharacterModelAnimator : public platform::Component {
public:
    using MovementStates = CharacterStates::MovementStates;

    /// The parts moved; any may be left out.
    platform::Ref<platform::GameObject> Body;
    platform::Ref<platform::GameObject> Head;
    platform::Ref<platform::GameObject> LeftFoot;
    platform::Ref<platform::GameObject> RightFoot;
    platform::Ref<platform::GameObject> ScarfTail;
    /// World units walked per full stride (both feet forward once).
    float StrideLength = 1.1f;
    /// Height of the body's hop at each step, world units.
    float BobHeight = 0.07f;
    /// How far a foot swings ahead of and behind its rest place, world units.
    float FootSwing = 0.18f;
    /// Degrees the body tips forward into a push.
    float PushLean = 20.0f;
    /// Fraction the body stretches tall (and thins) while falling.
    float FallStretch = 0.12f;
    /// How quickly poses blend into each other, per second (higher is snappier).
    float Blend = 10.0f;

    // Where each part sits relative to its rest placement. Positions add to the rest position, angles (degrees,
    // about the model's right axis: positive tips forward) to the rest rotation, stretch multiplies the body's
    // height (and divides its girth).
    struct Pose {
        float BodyLift = 0.0f;
        float BodyLean = 0.0f;
        float BodyStretch = 1.0f;
        float HeadLift = 0.0f;
        float HeadNod = 0.0f;
        float LeftFootForward = 0.0f;
        float RightFootForward = 0.0f;
        float FeetLift = 0.0f;
        float ScarfRaise = 0.0f;
    };

    // The pose for a state at a point of the stride (`stride` in strides walked so far) and of the idle breath
    // (`time` in s); `fallSpeed` is the downward speed (units / s, 0 or more).
    Pose PoseFor(MovementStates state, float stride, float time, float fallSpeed) const;
    // The pose being shown (after easing).
    const Pose& CurrentPose() const { return _pose; }
    // Strides walked so far.
    float Stride() const { return _stride; }

    // Advances by dt seconds in the given state at the given speed (world units / s) and places the parts; the
    // frame's update calls it with the character's own state.
    void Animate(MovementStates state, platform::Vector3 speed, float dt);

    void Start() override;
    void LateUpdate() override;

private:
    struct Rest {
        platform::Vector3 Position;
        platform::Quaternion Rotation;
        platform::Vector3 Scale = platform::Vector3::One();
    };
    void Place();

    platform::Ref<Character> _character;
    Rest _body, _head, _leftFoot, _rightFoot, _scarf;
    Pose _pose;
    Pose _placed;            // the values the parts were last placed with
    bool _placedOnce = false;
    float _stride = 0.0f;
    float _time = 0.0f;
    bool _rested = false;
};

}  // namespace GameEngine
