#pragma once
// Keeps an object at an offset from a target, per axis, with optional smoothing, in the update moment chosen:
// per frame, per physics step or after every per-frame update.

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class GameObject;
}

namespace GameEngine {

class GEFollowTarget : public platform::Component {
public:
    // Member numbers are fixed: content names them.
    enum class Modes : int32_t {
        Update = 0,
        FixedUpdate = 1,
        LateUpdate = 2,
    };

    /// What is followed; nothing moves without one.
    platform::Ref<platform::GameObject> Target;
    /// World units added to the target's position.
    platform::Vector3 Offset{};
    /// Follow now.
    bool Following = true;
    /// Smooth the movement instead of jumping to the goal.
    bool InterpolateMovement = true;
    /// Per second: smoothing rate when interpolating.
    float InterpolationSpeed = 10.0f;
    /// The moment of the frame the object moves in.
    Modes UpdateMode = Modes::Update;
    /// Follow the target on x; off keeps the start x.
    bool FollowX = true;
    /// Follow the target on y; off keeps the start y.
    bool FollowY = true;
    /// Follow the target on z; off keeps the start z.
    bool FollowZ = true;

    std::string TypeName() const override { return "GEFollowTarget"; }

    platform::Vector3 InitialPosition() const { return _initialPosition; }

    void Start() override;
    virtual void StopFollowing();
    virtual void StartFollowing();
    virtual void SetInitialPosition();
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    virtual void FollowTarget();

protected:
    platform::Vector3 _newTarget{};
    platform::Vector3 _initialPosition{};
};

}  // namespace GameEngine
