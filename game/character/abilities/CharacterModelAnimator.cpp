/*
 * Poses a character's parts procedurally each frame. LateUpdate reads the movement state and the
 * controller's speed and hands them to Animate, which advances the stride and breath clocks, asks
 * PoseFor for a target pose and eases the shown pose towards it. Place then writes that pose onto
 * the parts as offsets from the rest placements Start recorded, so Start has to run before
 * anything is moved. Parts whose values have barely changed since they were last placed are
 * skipped.
 */
#include "game/character/abilities/CharacterModelAnimator.h"

#include <algorithm>
#include <cmath>

#include "game/character/abilities/Character.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/core/StateMachine.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace GameEngine {

namespace {

constexpr float TwoPi = 6.2831853f;

// k of 0 stays at `from`, 1 lands on `to`; Animate passes a value from 0 up to 1.
float Ease(float from, float to, float k) { return from + (to - from) * k; }

}  // namespace

CharacterModelAnimator::Pose CharacterModelAnimator::PoseFor(MovementStates state, float stride, float time,
                                                             float fallSpeed) const {
    // Fields a state does not set keep their rest defaults, so leaving a state eases them back to
    // rest.
    Pose p;
    const float phase = stride * TwoPi;
    switch (state) {
    case MovementStates::Walking:
    case MovementStates::FollowingPath:
        // A hop per step, two steps per stride; the feet swing in opposition.
        p.BodyLift = BobHeight * std::fabs(std::sin(phase));
        // Place adds this on top of BodyLift, so the head rises one and a half times as far as the
        // body.
        p.HeadLift = p.BodyLift * 0.5f;
        p.BodyLean = 6.0f;
        p.LeftFootForward = FootSwing * std::sin(phase);
        p.RightFootForward = -p.LeftFootForward;
        // Shared by both feet. It peaks twice per stride, at 0.125 and 0.625, and is zero in
        // between where the doubled sine goes negative.
        p.FeetLift = 0.05f * std::max(0.0f, std::sin(phase * 2.0f));
        p.ScarfRaise = 25.0f;
        break;
    case MovementStates::Pushing:
        // Leaning in, short heavy steps.
        p.BodyLean = PushLean;
        // Place adds the nod to the lean, so with PushLean 20 the head tips only 10 degrees and
        // keeps looking ahead.
        p.HeadNod = -PushLean * 0.5f;
        p.BodyLift = -0.04f;
        p.LeftFootForward = FootSwing * 0.5f * std::sin(phase) - 0.1f;
        p.RightFootForward = -FootSwing * 0.5f * std::sin(phase) - 0.1f;
        p.ScarfRaise = 10.0f;
        break;
    case MovementStates::Falling:
    case MovementStates::Jumping: {
        // Stretched by the speed of the fall, feet tucked, scarf streaming up.
        const float k = std::clamp(fallSpeed / 8.0f, 0.3f, 1.0f);
        // A fall at 4 units/s gives k = 0.5: stretch 1.06 with the default FallStretch, scarf
        // raised 35 degrees. While rising, fallSpeed is 0 and k stays at its floor of 0.3.
        p.BodyStretch = 1.0f + FallStretch * k;
        p.FeetLift = 0.08f * k;
        p.LeftFootForward = 0.06f;
        p.RightFootForward = -0.06f;
        p.ScarfRaise = 70.0f * k;
        p.HeadNod = -8.0f * k;
        break;
    }
    // Every state without a case of its own also ends up here.
    default:
        // Idle: a slow breath of the body alone (the parts at rest stay still, and cost nothing to draw).
        p.BodyStretch = 1.0f + 0.015f * std::sin(time * 2.2f);
        break;
    }
    return p;
}

void CharacterModelAnimator::Start() {
    _character = GetComponent<Character>();
    // A part that is not set keeps a default Rest, so parts must be assigned before Start for
    // their offsets to be right.
    auto rest = [](const platform::Ref<platform::GameObject>& part, Rest& out) {
        if (platform::GameObject* o = part.Get()) {
            out.Position = o->GetTransform().LocalPosition();
            out.Rotation = o->GetTransform().LocalRotation();
            out.Scale = o->GetTransform().LocalScale();
        }
    };
    rest(Body, _body);
    rest(Head, _head);
    rest(LeftFoot, _leftFoot);
    rest(RightFoot, _rightFoot);
    rest(ScarfTail, _scarf);
    _rested = true;
}

void CharacterModelAnimator::LateUpdate() {
    const Character* character = _character.Get();
    if (!character || !character->MovementState) return;
    const CharacterControllerAbility* controller = character->Controller();
    // Without a controller the state still picks the pose, but the stride stands still.
    const platform::Vector3 speed = controller ? controller->Speed() : platform::Vector3::Zero();
    Animate(character->MovementState->CurrentState(), speed, platform::Time::DeltaTime());
}

void CharacterModelAnimator::Animate(MovementStates state, platform::Vector3 speed, float dt) {
    // Written as a negation so that a NaN dt is turned away along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    _time += dt;
    // Vertical speed is left out, so falling does not advance the feet.
    const float ground = std::sqrt(speed.x * speed.x + speed.z * speed.z);
    // Wrapping at a whole number of strides keeps float precision on long walks without a jump in
    // the pose, since the sines repeat every stride. A StrideLength of 0 or less freezes the
    // stride.
    if (StrideLength > 0.0f) _stride = std::fmod(_stride + ground * dt / StrideLength, 1000.0f);
    const Pose target = PoseFor(state, _stride, _time, std::max(0.0f, -speed.y));
    // Exponential easing, so the blend does not depend on the frame rate: with Blend 10 and dt
    // 0.02 the pose covers about 18% of the remaining gap. A Blend of 0 or less gives k = 0 and
    // holds the pose.
    const float k = 1.0f - std::exp(-std::max(Blend, 0.0f) * dt);
    _pose.BodyLift = Ease(_pose.BodyLift, target.BodyLift, k);
    _pose.BodyLean = Ease(_pose.BodyLean, target.BodyLean, k);
    _pose.BodyStretch = Ease(_pose.BodyStretch, target.BodyStretch, k);
    _pose.HeadLift = Ease(_pose.HeadLift, target.HeadLift, k);
    _pose.HeadNod = Ease(_pose.HeadNod, target.HeadNod, k);
    _pose.LeftFootForward = Ease(_pose.LeftFootForward, target.LeftFootForward, k);
    _pose.RightFootForward = Ease(_pose.RightFootForward, target.RightFootForward, k);
    _pose.FeetLift = Ease(_pose.FeetLift, target.FeetLift, k);
    _pose.ScarfRaise = Ease(_pose.ScarfRaise, target.ScarfRaise, k);
    // Before Start the rest placements are still defaults, and placing would pull the parts to the
    // model's origin.
    if (_rested) Place();
}

void CharacterModelAnimator::Place() {
    using platform::Quaternion;
    using platform::Vector3;
    const Pose& p = _pose;
    // A part moved by less than this stays put: a pose that has settled moves no renderer at all.
    constexpr float Still = 1e-4f;
    // `last` is updated only when the value counts as moved, so a slow drift adds up against the
    // last placed value until it passes the threshold.
    auto settled = [&](float now, float& last) {
        if (_placedOnce && std::fabs(now - last) < Still) return true;
        last = now;
        return false;
    };
    // Uses & rather than && on purpose: each call also records its value, and short-circuiting
    // would leave the later ones stale.
    const bool bodyStill = settled(p.BodyLift, _placed.BodyLift) & settled(p.BodyLean, _placed.BodyLean) &
                           settled(p.BodyStretch, _placed.BodyStretch);
    // The head's placement also depends on the body's lift, lean and stretch, so it must move
    // whenever the body does.
    const bool headStill = bodyStill & settled(p.HeadLift, _placed.HeadLift) & settled(p.HeadNod, _placed.HeadNod);
    const bool feetStill = settled(p.LeftFootForward, _placed.LeftFootForward) &
                           settled(p.RightFootForward, _placed.RightFootForward) & settled(p.FeetLift, _placed.FeetLift);
    const bool scarfStill = settled(p.ScarfRaise, _placed.ScarfRaise);
    _placedOnce = true;
    if (platform::GameObject* body = Body.Get(); body && !bodyStill) {
        platform::Transform& t = body->GetTransform();
        // Leaning tips the body about its feet, so its middle moves forward as it tips.
        const float lean = p.BodyLean * 0.0174533f;
        const float half = _body.Position.y;
        // With half = 0.5 and a lean of 20 degrees, the middle drops by 0.03 and moves 0.17
        // forward.
        const Vector3 tipped{0.0f, half * (std::cos(lean) - 1.0f), half * std::sin(lean)};
        t.SetLocalPositionAndRotation(_body.Position + tipped + Vector3{0, p.BodyLift, 0},
                                      Quaternion::Euler(p.BodyLean, 0, 0) * _body.Rotation);
        // Thinning both widths by the square root keeps the volume: a stretch of 1.12 gives a
        // girth of about 0.945. The floor of 0.1 keeps the root and the division valid.
        const float girth = 1.0f / std::sqrt(std::max(p.BodyStretch, 0.1f));
        t.SetLocalScale({_body.Scale.x * girth, _body.Scale.y * p.BodyStretch, _body.Scale.z * girth});
    }
    if (platform::GameObject* head = Head.Get(); head && !headStill) {
        // The head rides on top of the leaning, stretching body.
        const float lean = p.BodyLean * 0.0174533f;
        // The head follows 60% of the stretch: at 1.12 its height grows by 7.2%.
        const float height = _head.Position.y * (1.0f + (p.BodyStretch - 1.0f) * 0.6f);
        const Vector3 at{_head.Position.x, height * std::cos(lean), _head.Position.z + height * std::sin(lean)};
        head->GetTransform().SetLocalPositionAndRotation(at + Vector3{0, p.BodyLift + p.HeadLift, 0},
                                                         Quaternion::Euler(p.BodyLean + p.HeadNod, 0, 0) * _head.Rotation);
    }
    auto foot = [&](const platform::Ref<platform::GameObject>& part, const Rest& rest, float forward) {
        if (platform::GameObject* o = part.Get())
            o->GetTransform().SetLocalPosition(rest.Position + Vector3{0, p.FeetLift, forward});
    };
    if (!feetStill) {
        foot(LeftFoot, _leftFoot, p.LeftFootForward);
        foot(RightFoot, _rightFoot, p.RightFootForward);
    }
    if (platform::GameObject* scarf = ScarfTail.Get(); scarf && !scarfStill) {
        // The tail hangs from its top edge and streams back and up with speed and falls.
        scarf->GetTransform().SetLocalRotation(Quaternion::Euler(-p.ScarfRaise, 0, 0) * _scarf.Rotation);
    }
}

}  // namespace GameEngine
