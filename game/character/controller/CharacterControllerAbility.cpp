#include "game/character/controller/CharacterControllerAbility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <string>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterGravity.h"
#include "game/character/abilities/CharacterManager.h"
#include "game/character/abilities/CharacterMovement.h"
#include "game/character/abilities/CharacterPush.h"
#include "game/character/abilities/CharacterPushable.h"
#include "game/character/controller/CharacterControllerPhysicsVolume.h"
#include "game/character/controller/PathMovement.h"
#include "game/character/controller/SurfaceModifier.h"
#include "game/core/ExtensionMethods.h"
#include "game/debug/DebugHelper.h"
#include "game/level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace GameEngine {

using platform::BoxCollider;
using platform::Color;
using platform::GameObject;
using platform::LayerMask;
using platform::Physics;
using platform::Quaternion;
using platform::RaycastHit;
using platform::Vector3;

namespace {

// Ray spacing of a level without a level manager (tests, tools): the one place this fallback lives.
constexpr float kFallbackRaycastSpace = 0.5f;

// Debug colours of the passes (only the tint of the debug lines).
constexpr Color kLateralRayColor = Color::Red();
constexpr Color kBelowRayColor = Color::Blue();
constexpr Color kAboveRayColor = Color::Green();

// Rays along an extent: never more than `space` apart, both ends included, and at most MaxRaysPerSide (then
// `capped` is set). The ratio is compared before it becomes an integer: a scale of 1e19 does not fit one.
int RayCount(float extent, float space, bool& capped) {
    if (!(extent >= space)) return 2;   // also catches a NaN extent
    const float ratio = extent / space;
    if (ratio > static_cast<float>(CharacterControllerAbility::MaxRaysPerSide - 1)) {
        capped = true;
        return CharacterControllerAbility::MaxRaysPerSide;
    }
    const int count = static_cast<int>(std::trunc(ratio)) + (std::fmod(extent, space) > 0.0f ? 1 : 0) + 1;
    return std::max(count, 2);
}

// "1 x 2 x 1e+19": the extents as a warning shows them, in the shortest form that reads back.
std::string FormatExtent(Vector3 e) {
    char text[96];
    std::snprintf(text, sizeof text, "%g x %g x %g", static_cast<double>(e.x), static_cast<double>(e.y),
                  static_cast<double>(e.z));
    return text;
}

bool HasNaN(Vector3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

// The grid shared by every pass: outer index i walks TL→TR (and BL→BR), inner index j walks from the bottom
// edge to the top edge; slot = j + m × i.
template <class PerRay>
void WalkGrid(Vector3 topLeft, Vector3 topRight, Vector3 bottomLeft, Vector3 bottomRight, int outer, int inner,
              PerRay&& perRay) {
    const float outerStep = 1.0f / static_cast<float>(outer - 1);
    const float innerStep = 1.0f / static_cast<float>(inner - 1);
    for (int i = 0; i < outer; ++i) {
        const float t = static_cast<float>(i) * outerStep;
        const Vector3 top = Vector3::LerpUnclamped(topLeft, topRight, t);
        const Vector3 bottom = Vector3::LerpUnclamped(bottomLeft, bottomRight, t);
        for (int j = 0; j < inner; ++j) {
            const Vector3 origin = Vector3::LerpUnclamped(bottom, top, static_cast<float>(j) * innerStep);
            perRay(j + inner * i, origin);
        }
    }
}

// Casts one probe ray into its slot; a miss leaves an empty hit (distance 0, no collider) there. An ignored
// collider is seen through rather than merely refused: otherwise, dropping through a platform that lies
// less than half the character's height above the ground, the platform would hide the ground behind it and
// the character would sink into the ground before its rays came out under the platform.
inline void CastInto(RaycastHit& slot, Vector3 origin, Vector3 direction, float length, int32_t mask,
                     const BoxCollider* ignored = nullptr) {
    if (!ignored) {
        if (!Physics::Raycast(origin, direction, slot, length, mask)) slot = RaycastHit{};
        return;
    }
    // A box is met once per ray, so the nearest two hits always hold the nearest one that is not ignored.
    RaycastHit hits[2];
    const int count = Physics::RaycastAll(origin, direction, std::span<RaycastHit>(hits), length, mask);
    slot = RaycastHit{};
    for (int i = 0; i < count; ++i)
        if (hits[i].Collider != ignored) {
            slot = hits[i];
            return;
        }
}

// A box around every ray of one or more grids, grown from each grid's four corner origins (every origin of a
// grid lies between them) and their ends `length` along the grid's direction.
struct RayRegion {
    Vector3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
               std::numeric_limits<float>::max()};
    Vector3 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
               -std::numeric_limits<float>::max()};

    void Add(const Vector3 (&corners)[4], Vector3 direction, float length) {
        const Vector3 reach = direction * length;
        for (const Vector3& c : corners) {
            Widen(c);
            Widen(c + reach);
        }
    }
    void Widen(Vector3 p) {
        for (int a = 0; a < 3; ++a) {
            lo[a] = p[a] < lo[a] ? p[a] : lo[a];
            hi[a] = p[a] > hi[a] ? p[a] : hi[a];
        }
    }
    // Whether a collider the rays could hit lies in the region. When none does, every ray in it misses, so one
    // box query replaces whole grids: most passes of a character in the open meet nothing. The test can only
    // say "maybe" for a ray that would miss, never "no" for one that would hit, so results are the rays' own.
    bool MayHit(int32_t mask) const {
        BoxCollider* found[1];
        return Overlapping(mask, std::span<BoxCollider*>(found)) > 0;
    }
    // The colliders in the region (as many as `out` holds): every collider a ray in it could hit is among them.
    int Overlapping(int32_t mask, std::span<BoxCollider*> out) const {
        if (mask == 0) return 0;
        constexpr float slack = 1e-3f;   // covers rounding between this box and the rays' own arithmetic
        const Vector3 half = (hi - lo) * 0.5f + Vector3(slack, slack, slack);
        return Physics::OverlapBox((lo + hi) * 0.5f, half, out, Quaternion::Identity(), mask);
    }
};

bool AnyColliderAround(const Vector3 (&corners)[4], Vector3 direction, float length, int32_t mask) {
    RayRegion region;
    region.Add(corners, direction, length);
    return region.MayHit(mask);
}

// angle(normal, up) > the slope limit, compared through the cosine (the angle itself is only needed for the
// last hit of a pass).
inline bool SteeperThan(Vector3 normal, Vector3 up, float limitCosine) {
    const float denominator = std::sqrt(normal.SqrMagnitude() * up.SqrMagnitude());
    if (denominator < 1e-15f) return false;   // a zero normal has angle 0, as Vector3::Angle reports
    return Vector3::Dot(normal, up) / denominator < limitCosine;
}

// Fills the slots a skipped grid would have written with empty hits, as rays that met nothing leave them.
void ClearSlots(std::vector<RaycastHit>& hits, int count) {
    for (int i = 0; i < count; ++i) hits[static_cast<size_t>(i)] = RaycastHit{};
}

}  // namespace

CharacterControllerAbility::CharacterControllerAbility() = default;
CharacterControllerAbility::~CharacterControllerAbility() = default;

// --- Properties ---------------------------------------------------------------------------------------------

CharacterControllerParameters& CharacterControllerAbility::Parameters() {
    // A volume's record is used only while the volume lives; a destroyed volume falls back to our own.
    if (_overrideParameters && (_overrideParameters == &DefaultParameters || _overrideOwner))
        return *_overrideParameters;
    return DefaultParameters;
}

const CharacterControllerParameters& CharacterControllerAbility::Parameters() const {
    return const_cast<CharacterControllerAbility*>(this)->Parameters();
}

Vector3 CharacterControllerAbility::CurrentPosition() const { return GetTransform().Position(); }

Vector3 CharacterControllerAbility::ColliderSize() const {
    const BoxCollider* box = _boxCollider.Get();
    if (!box) return Vector3::Zero();
    return Vector3::Scale(box->Size, GetTransform().LocalScale());
}

Vector3 CharacterControllerAbility::ColliderCenterPosition() const {
    const BoxCollider* box = _boxCollider.Get();
    return box ? box->WorldBounds().center : CurrentPosition();
}

BoxCollider* CharacterControllerAbility::StandingOnCollider() const { return _standingOnCollider.Get(); }
BoxCollider* CharacterControllerAbility::GetBoxCollider() const { return _boxCollider.Get(); }
PathMovement* CharacterControllerAbility::MovingPlatform() const { return _movingPlatform.Get(); }

// The centre of one face of the collider's world box: the centre with one coordinate moved to the box's edge.
Vector3 CharacterControllerAbility::ColliderFacePosition(float Vector3::*axis, bool maxSide) const {
    const BoxCollider* box = _boxCollider.Get();
    if (!box) return CurrentPosition();
    const platform::Bounds b = box->WorldBounds();
    Vector3 face = b.center;
    face.*axis = maxSide ? b.Max().*axis : b.Min().*axis;
    return face;
}

Vector3 CharacterControllerAbility::ColliderBottomPosition() const { return ColliderFacePosition(&Vector3::y, false); }
Vector3 CharacterControllerAbility::ColliderTopPosition() const { return ColliderFacePosition(&Vector3::y, true); }
Vector3 CharacterControllerAbility::ColliderLeftPosition() const { return ColliderFacePosition(&Vector3::x, false); }
Vector3 CharacterControllerAbility::ColliderRightPosition() const { return ColliderFacePosition(&Vector3::x, true); }
Vector3 CharacterControllerAbility::ColliderBackPosition() const { return ColliderFacePosition(&Vector3::z, false); }
Vector3 CharacterControllerAbility::ColliderFrontPosition() const { return ColliderFacePosition(&Vector3::z, true); }

float CharacterControllerAbility::RaycastSpace() {
    // The level owns its ray spacing; without a level manager every controller uses the fallback.
    if (const LevelManager* level = LevelManager::TryGetInstance()) return level->RaycastSpace;
    return kFallbackRaycastSpace;
}

float CharacterControllerAbility::DeltaTime() const { return platform::Time::DeltaTime(); }

// --- Initialization -----------------------------------------------------------------------------------------

void CharacterControllerAbility::Awake() { Initialization(); }

void CharacterControllerAbility::Initialization() {
    _transform = &GetTransform();
    GameObject& owner = GetGameObject();
    _boxCollider = ExtensionMethods::GetComponentNoAlloc<BoxCollider>(owner);
    _characterMovement = ExtensionMethods::GetComponentNoAlloc<CharacterMovement>(owner);
    _character = ExtensionMethods::GetComponentNoAlloc<Character>(owner);

    if (BoxCollider* box = _boxCollider.Get()) {
        _originalColliderSize = box->Size;
        _originalColliderOffset = box->Center;
        if ((box->Center.x != 0.0f || box->Center.z != 0.0f) && Parameters().DisplayWarnings)
            platform::Log::Warning("The boxcollider for " + owner.Name() +
                                   " should have an x and z center set to zero. Right now this may cause issues "
                                   "when you change direction close to a wall.");
    } else {
        // Without a box there is nothing to cast from: the controller stays inert rather than guess a shape.
        platform::Log::Error("CharacterControllerAbility on '" + owner.Name() +
                             "': no BoxCollider on the object; expected one next to the controller");
    }

    _contactList.clear();
    _state = CharacterControllerState();

    _platformMaskSave = PlatformMask;
    PlatformMask = PlatformMask | OneWayPlatformMask | MovingPlatformMask | MovingOneWayPlatformMask |
                   MidHeightOneWayPlatformMask;

    _state.Reset();
    SetRaysParameters();

    // A character with a gravity ability is oriented by it; the others start upright.
    if (AutomaticGravitySettings && !ExtensionMethods::GetComponentNoAlloc<CharacterGravity>(owner))
        _transform->SetRotation(Quaternion::Identity());

    if (Character* character = _character.Get()) CharacterManager::Instance().RegisterCharacter(*character);
    _initialized = true;
}

// --- Forces -------------------------------------------------------------------------------------------------

void CharacterControllerAbility::AddForce(Vector3 force) {
    _speed += force;
    _externalForce += force;
}
void CharacterControllerAbility::AddAxisXForce(float x) {
    _speed.x += x;
    _externalForce.x += x;
}
void CharacterControllerAbility::AddAxisYForce(float y) {
    _speed.y += y;
    _externalForce.y += y;
}
void CharacterControllerAbility::AddAxisZForce(float z) {
    _speed.z += z;
    _externalForce.z += z;
}
void CharacterControllerAbility::SetForce(Vector3 force) {
    _speed = force;
    _externalForce = force;
}
void CharacterControllerAbility::SetAxisXForce(float x) {
    _speed.x = x;
    _externalForce.x = x;
}
void CharacterControllerAbility::SetAxisYForce(float y) {
    _speed.y = y;
    _externalForce.y = y;
}
void CharacterControllerAbility::SetAxisZForce(float z) {
    _speed.z = z;
    _externalForce.z = z;
}
void CharacterControllerAbility::SetCanRotate(bool canRotate) { _canRotate = canRotate; }
void CharacterControllerAbility::SetNewPosition(Vector3 newPosition) { _newPosition = newPosition; }
void CharacterControllerAbility::SlowFall(float factor) { _fallSlowFactor = factor; }
void CharacterControllerAbility::GravityActive(bool state) { _gravityActive = state; }

void CharacterControllerAbility::ResetParameters() {
    _overrideParameters = &DefaultParameters;
    _overrideOwner.Reset();
}

// --- Frame --------------------------------------------------------------------------------------------------

void CharacterControllerAbility::ExecuteController() {
    if (!_initialized || !_boxCollider) return;
    EveryFrame();
    EveryLateFrame();
}

void CharacterControllerAbility::EveryFrame() {
    // Asked once a frame, not per ray: the probe passes are the controller's hot loop.
    _drawRays = DebugHelper::DrawingEnabled() && Parameters().DrawRaycastsGizmos;
    _currentPosition = _transform->Position();
    _upSign = _transform->Up().y < 0.0f ? -1.0f : 1.0f;
    ResetRotationIfNeeded();
    ApplyGravity();
    FrameInitialization();
    SetRaysParameters();
    HandleMovingPlatforms();
    _forcesApplied = _speed;
    DetermineMovementDirection();
    CastRays();
}

void CharacterControllerAbility::EveryLateFrame() {
    ChangeRotationIfNeeded();
    if (CharacterMovement* movement = _characterMovement.Get()) movement->CheckMovementRelatedToPlayer();
    _transform->SetPosition(_transform->Position() + _newPosition);
    SetRaysParameters();
    ComputeNewSpeed();
    SetStates();
    _externalForce = Vector3::Zero();
    FrameExit();
}

void CharacterControllerAbility::FrameInitialization() {
    _contactList.clear();
    _newPosition = _speed * DeltaTime();
    _state.WasGroundedLastFrame = _state.IsCollidingBelow;
    _standingOnLastFrame = StandingOn;
    _state.WasTouchingTheCeilingLastFrame = _state.IsCollidingAbove;
    _state.Reset();
}

void CharacterControllerAbility::SideGridCorners(int axis, float raysDirection, Vector3 (&corners)[4]) const {
    const BoundInfos& b = _boundInfos;
    const float k = RayInset;
    if (axis == 0) {
        // The side face's corners, front to back and bottom to top, moved in along y and z; the rays start
        // on the box's vertical centre plane.
        const bool left = raysDirection < 0.0f;
        corners[0] = (left ? b.LeftTopFront : b.RightTopFront) + Inset({0, -1, -1}) * k;
        corners[1] = (left ? b.LeftTopBack : b.RightTopBack) + Inset({0, -1, 1}) * k;
        corners[2] = (left ? b.LeftBottomFront : b.RightBottomFront) + Inset({0, 1, -1}) * k;
        corners[3] = (left ? b.LeftBottomBack : b.RightBottomBack) + Inset({0, 1, 1}) * k;
        for (Vector3& c : corners) c.x = b.BoundsCenter.x;
    } else {
        const bool back = raysDirection < 0.0f;
        corners[0] = (back ? b.LeftTopBack : b.LeftTopFront) + Inset({1, -1, 0}) * k;
        corners[1] = (back ? b.RightTopBack : b.RightTopFront) + Inset({-1, -1, 0}) * k;
        corners[2] = (back ? b.LeftBottomBack : b.LeftBottomFront) + Inset({1, 1, 0}) * k;
        corners[3] = (back ? b.RightBottomBack : b.RightBottomFront) + Inset({-1, 1, 0}) * k;
        for (Vector3& c : corners) c.z = b.BoundsCenter.z;
    }
}

bool CharacterControllerAbility::SidePassesMayHit() const {
    const float dt = DeltaTime();
    const float lengthX = std::fabs(_speed.x * dt) + _boundInfos.BoundsWidth * 0.5f + RayOffset * 2.0f;
    const float lengthZ = std::fabs(_speed.z * dt) + _boundInfos.BoundsDepth * 0.5f + RayOffset * 2.0f;
    RayRegion region;
    Vector3 corners[4];
    auto add = [&](int axis, float side) {
        const float bodySide = axis == 0 ? side * _upSign : side;
        SideGridCorners(axis, bodySide, corners);
        const Vector3 direction = (axis == 0 ? _transform->Right() : _transform->Forward()) * bodySide;
        region.Add(corners, direction, axis == 0 ? lengthX : lengthZ);
    };
    if (CastRaysOnBothSides) {
        for (float side : {-1.0f, 1.0f}) {
            add(0, side);
            add(2, side);
        }
    } else {
        if (_movementDirection.x != 0.0f) add(0, _movementDirection.x);
        if (_movementDirection.z != 0.0f) add(2, _movementDirection.z);
    }
    return region.MayHit(LateralMask());
}

void CharacterControllerAbility::CastRays() {
    // When two or more side passes run this frame and nothing lies around any of their rays, one query clears
    // them all. The X pass shortens only x, so the Z pass's rays are known before the X pass runs.
    const bool severalSides = CastRaysOnBothSides || (_movementDirection.x != 0.0f && _movementDirection.z != 0.0f);
    _lateralPassesClear = severalSides && !SidePassesMayHit();
    if (CastRaysOnBothSides) {
        CastRaysToTheLeft();
        CastRaysToTheRight();
        CastRaysToTheFront();
        CastRaysToTheBack();
    } else {
        if (_movementDirection.x == -1.0f) CastRaysToTheLeft();
        else if (_movementDirection.x == 1.0f) CastRaysToTheRight();
        if (_movementDirection.z == -1.0f) CastRaysToTheBack();
        else if (_movementDirection.z == 1.0f) CastRaysToTheFront();
        if (_movementDirection.y == _upSign) CastRaysAbove();
    }
    _lateralPassesClear = false;
    CastRaysBelow();
}

void CharacterControllerAbility::FrameExit() {
    _canRotate = true;
    // Only an object this frame's below pass moved to "Platforms" is given its layer back: a frame whose pass
    // returned early saved nothing, and an older frame's layer must not be written onto today's ground.
    if (GameObject* swapped = _swappedBelowObject.Get()) swapped->SetLayer(_savedBelowLayer);
    _swappedBelowObject.Reset();
    LateSetRaysParameters();
}

void CharacterControllerAbility::ApplyGravity() {
    const CharacterControllerParameters& p = Parameters();
    _currentGravity = p.Gravity;
    // Rising and falling are along the body's up: on a ceiling "down" is world +y.
    const float rise = _speed.y * _upSign;
    if (rise > 0.0f) _currentGravity /= p.AscentMultiplier;
    if (rise < 0.0f) _currentGravity *= p.FallMultiplier;
    if (_gravityActive) _speed.y += (_currentGravity + _movingPlatformCurrentGravity) * _upSign * DeltaTime();
    if (_fallSlowFactor != 0.0f) _speed.y *= _fallSlowFactor;
}

void CharacterControllerAbility::DetermineMovementDirection() {
    Vector3 direction = Vector3::Zero();
    for (int a = 0; a < 3; ++a) {
        if (_speed[a] < -_movementDirectionThreshold || _externalForce[a] < -_movementDirectionThreshold)
            direction[a] = -1.0f;
        else if (_speed[a] > _movementDirectionThreshold || _externalForce[a] > _movementDirectionThreshold)
            direction[a] = 1.0f;
    }
    if (PathMovement* platform = _movingPlatform.Get()) {
        const Vector3 platformSpeed = platform->CurrentSpeed();
        for (int a = 0; a < 3; ++a)
            if (std::fabs(platformSpeed[a]) > std::fabs(_speed[a]))
                direction[a] = platformSpeed[a] > 0.0f ? 1.0f : -1.0f;
    }
    _movementDirection = direction;
    _storedMovementDirection = direction;
}

void CharacterControllerAbility::ComputeNewSpeed() {
    const float dt = DeltaTime();
    if (dt > 0.0f) _speed = _newPosition / dt;
    const CharacterControllerParameters& p = Parameters();
    if (_state.IsCollidingBelow) {
        const float sign = _speed.y * _upSign >= 0.0f ? 1.0f : -1.0f;
        const float factor = p.SlopeAngleSpeedFactor.Evaluate(std::fabs(_state.BelowSlopeAngle) * sign);
        _speed.x *= factor;
        _speed.z *= factor;
    }
    if (!_state.OnAMovingPlatform) {
        _speed.x = std::clamp(_speed.x, -p.MaxVelocity.x, p.MaxVelocity.x);
        _speed.y = std::clamp(_speed.y, -p.MaxVelocity.y, p.MaxVelocity.y);
        _speed.z = std::clamp(_speed.z, -p.MaxVelocity.z, p.MaxVelocity.z);
    }
}

void CharacterControllerAbility::SetStates() {
    if (!_state.WasGroundedLastFrame && _state.IsCollidingBelow) _state.JustGotGrounded = true;
    if (_state.HasCollisions()) OnColliderHit();
}

Vector3 CharacterControllerAbility::ColliderHitPushForce() const {
    Vector3 horizontal(_externalForce.x, 0.0f, _externalForce.z);
    const float length = horizontal.Magnitude();
    horizontal = length > 0.00001f ? horizontal / length : Vector3::Zero();
    return horizontal * Parameters().PhysicsPushForce;
}

void CharacterControllerAbility::OnColliderHit() {
    if (!Parameters().PhysicsInteraction) return;
    const Vector3 force = ColliderHitPushForce();
    for (const RaycastHit& hit : _contactList)
        if (hit.Collider) PushHitObject(hit.Collider->GetGameObject(), force);
}

void CharacterControllerAbility::PushHitObject(GameObject& object, Vector3 force) {
    CharacterPushable* pushable = ExtensionMethods::GetComponentNoAlloc<CharacterPushable>(object);
    if (!pushable) return;
    // A push ability holds its character's push itself: the parameter record may be a volume's, shared by all.
    if (const auto* push = ExtensionMethods::GetComponentNoAlloc<CharacterPush>(GetGameObject())) {
        if (!push->PhysicsInteraction()) return;
        force = push->PushAlong(_externalForce);
    }
    pushable->SetDecayingForce(force);
}

// --- Facing -------------------------------------------------------------------------------------------------

void CharacterControllerAbility::ResetRotationIfNeeded() {
    if (ChangeRotationOnDirectionChange && _characterMovement) SetFacing(Character::FacingDirections::Forward);
}

void CharacterControllerAbility::ChangeRotationIfNeeded() {
    CharacterMovement* movement = _characterMovement.Get();
    if (!ChangeRotationOnDirectionChange || !movement) return;
    _transform->SetRotation(_previousRotation);
    if (!_canRotate) return;
    const Vector3 input = movement->InputDirection();
    // The stronger input axis decides; on equal strength x wins; without input the facing is kept.
    float best = 0.0f;
    if (input.x > 0.0f) {
        SetFacing(Character::FacingDirections::Right);
        best = std::fabs(input.x);
    }
    if (input.x < 0.0f && std::fabs(input.x) > best) {
        SetFacing(Character::FacingDirections::Left);
        best = std::fabs(input.x);
    }
    if (input.z > 0.0f && std::fabs(input.z) > best) {
        SetFacing(Character::FacingDirections::Forward);
        best = std::fabs(input.z);
    }
    if (input.z < 0.0f && std::fabs(input.z) > best) SetFacing(Character::FacingDirections::Back);
    _previousRotation = _transform->Rotation();
}

void CharacterControllerAbility::SetFacing(Character::FacingDirections facingDirection) {
    GetTransform().SetRotation(Character::GetFacingRotation(facingDirection));
}

void CharacterControllerAbility::SetSpawnFacing(Character::FacingDirections facingDirection) {
    SetFacing(facingDirection);
    _previousRotation = GetTransform().Rotation();
}

void CharacterControllerAbility::SetRotation(Quaternion rotation) {
    GetTransform().SetRotation(rotation);
    _previousRotation = rotation;
}

// --- Moving platforms ---------------------------------------------------------------------------------------

void CharacterControllerAbility::HandleMovingPlatforms() {
    PathMovement* platform = _movingPlatform.Get();
    if (!platform) return;
    const Vector3 platformSpeed = platform->CurrentSpeed();
    const bool moving = !HasNaN(platformSpeed);
    const float dt = DeltaTime();
    // The platform's speed is a world-space velocity, so the carry is made in world space whatever way the
    // character faces (a character turned Right would otherwise be carried at right angles to the platform).
    if (moving) _transform->SetPosition(_transform->Position() + platformSpeed * dt);
    if (platform::Time::TimeScale() != 0.0f && moving && dt > 0.0f) {
        _state.OnAMovingPlatform = true;
        GravityActive(false);
        _movingPlatformCurrentGravity = _movingPlatformsGravity;
        _newPosition.y = platformSpeed.y * dt;
        _speed.x = _newPosition.x / dt;
        _speed.z = _newPosition.z / dt;
        _speed.y = -platformSpeed.y;
        SetRaysParameters();
    }
}

void CharacterControllerAbility::DetachFromMovingPlatform() {
    if (!_movingPlatform) return;
    GravityActive(true);
    _state.OnAMovingPlatform = false;
    _movingPlatform.Reset();
    _movingPlatformCurrentGravity = 0.0f;
}

// --- Ray grids ----------------------------------------------------------------------------------------------

void CharacterControllerAbility::SetRaysParameters() {
    BoxCollider* box = _boxCollider.Get();
    if (!box) return;
    ComputeBoundInfos(*box);

    float space = CurrentRaycastSpace();
    if (!(space > 0.0f)) {
        // A spacing of zero or less would ask for unbounded ray counts.
        if (!_raycastSpaceWarned)
            platform::Log::Warning("CharacterControllerAbility on '" + GetGameObject().Name() + "': RaycastSpace " +
                                   std::to_string(space) + " is not positive; expected a spacing above 0, using " +
                                   std::to_string(kFallbackRaycastSpace));
        _raycastSpaceWarned = true;
        space = kFallbackRaycastSpace;
    }
    const Vector3 scale = _transform->LocalScale();
    const Vector3 extent{std::fabs(scale.x * box->Size.x), std::fabs(scale.y * box->Size.y),
                         std::fabs(scale.z * box->Size.z)};
    bool capped = false;
    _numberOfRaysForSurfaceX = RayCount(extent.x, space, capped);
    _numberOfRaysForSurfaceY = RayCount(extent.y, space, capped);
    _numberOfRaysForSurfaceZ = RayCount(extent.z, space, capped);
    if (capped && !_rayCountCapWarned) {
        platform::Log::Warning("CharacterControllerAbility on '" + GetGameObject().Name() + "': a box of " +
                               FormatExtent(extent) + " at RaycastSpace " + std::to_string(space) +
                               " asks for more than " + std::to_string(MaxRaysPerSide) +
                               " rays along a side; using " + std::to_string(MaxRaysPerSide));
        _rayCountCapWarned = true;
    }

    if (_numberOfRaysForSurfaceX != _previousNumberOfRaysForSurfaceX ||
        _numberOfRaysForSurfaceY != _previousNumberOfRaysForSurfaceY ||
        _numberOfRaysForSurfaceZ != _previousNumberOfRaysForSurfaceZ || _rayBufferStale)
        Resized();
}

void CharacterControllerAbility::ComputeBoundInfos(const BoxCollider& box) {
    // The same bounds ExtensionMethods::GetBoundInfos gives, from one matrix and three half axes rather than
    // fifteen point transforms: this runs two or three times per character and frame.
    const platform::Matrix4x4& m = _transform->LocalToWorldMatrix();
    const Vector3 h = box.Size * 0.5f;
    const Vector3 c = m.MultiplyPoint3x4(box.Center);
    const Vector3 ax = m.MultiplyVector({h.x, 0.0f, 0.0f});
    const Vector3 ay = m.MultiplyVector({0.0f, h.y, 0.0f});
    const Vector3 az = m.MultiplyVector({0.0f, 0.0f, h.z});
    const Vector3 scale = _transform->LocalScale();
    BoundInfos& b = _boundInfos;
    b.BoundsWidth = box.Size.x * scale.x;
    b.BoundsHeight = box.Size.y * scale.y;
    b.BoundsDepth = box.Size.z * scale.z;
    b.BoundsCenter = c;
    b.BoundsLeft = c - ax;
    b.BoundsRight = c + ax;
    b.BoundsTop = c + ay;
    b.BoundsBottom = c - ay;
    b.BoundsFront = c + az;
    b.BoundsBack = c - az;
    b.LeftTopFront = c - ax + ay + az;
    b.RightTopFront = c + ax + ay + az;
    b.LeftTopBack = c - ax + ay - az;
    b.RightTopBack = c + ax + ay - az;
    b.LeftBottomFront = c - ax - ay + az;
    b.RightBottomFront = c + ax - ay + az;
    b.LeftBottomBack = c - ax - ay - az;
    b.RightBottomBack = c + ax - ay - az;
}

void CharacterControllerAbility::LateSetRaysParameters() {
    _previousNumberOfRaysForSurfaceX = _numberOfRaysForSurfaceX;
    _previousNumberOfRaysForSurfaceY = _numberOfRaysForSurfaceY;
    _previousNumberOfRaysForSurfaceZ = _numberOfRaysForSurfaceZ;
}

void CharacterControllerAbility::Resized() {
    const int largest = std::max({_numberOfRaysForSurfaceX, _numberOfRaysForSurfaceY, _numberOfRaysForSurfaceZ});
    const size_t slots = static_cast<size_t>(largest) * static_cast<size_t>(largest + 1);
    if (_raycastHits.size() != slots) _raycastHits.assign(slots, RaycastHit{});
    // Two lateral passes can each add a full grid of contacts: reserve once so the frame never allocates.
    _contactList.reserve(2 * slots);
    _rayBufferStale = false;
}

int32_t CharacterControllerAbility::LateralMask() const {
    return PlatformMask & ~(OneWayPlatformMask | MovingOneWayPlatformMask | RayIgnoreMask);
}

int32_t CharacterControllerAbility::AboveMask() const {
    return PlatformMask & ~(OneWayPlatformMask | MovingOneWayPlatformMask | RayIgnoreMask | RayIgnoreAboveMask);
}

bool CharacterControllerAbility::AcceptHit(const RaycastHit& hit) const {
    return hit.Distance > 0.0f && hit.Collider && hit.Collider != _ignoredCollider.Get();
}

void CharacterControllerAbility::DrawRay(Vector3 origin, Vector3 direction, float length, Color color) const {
    // Every probe ray, at its full length, while debug drawing is on (the window's debug key).
    if (_drawRays) DebugHelper::DebugDrawRay(origin, direction * length, color);
}

void CharacterControllerAbility::CastRaysToTheLeft() { CastRaysToTheXSides(-1.0f); }
void CharacterControllerAbility::CastRaysToTheRight() { CastRaysToTheXSides(1.0f); }
void CharacterControllerAbility::CastRaysToTheBack() { CastRaysToTheZSides(-1.0f); }
void CharacterControllerAbility::CastRaysToTheFront() { CastRaysToTheZSides(1.0f); }

void CharacterControllerAbility::CastRaysToTheXSides(float raysDirection) { CastRaysToTheSides(true, raysDirection); }
void CharacterControllerAbility::CastRaysToTheZSides(float raysDirection) { CastRaysToTheSides(false, raysDirection); }

// One pass for both lateral axes: the x sides (left/right, rays across z and y) and the z sides (back/front, rays
// across x and y) differ only in which fields of the speed, position and state they read and write.
void CharacterControllerAbility::CastRaysToTheSides(bool xAxis, float raysDirection) {
    float Vector3::*const axis = xAxis ? &Vector3::x : &Vector3::z;
    bool& inRayOffset = xAxis ? _isCollidedObjectXAxisInRayOffset : _isCollidedObjectZAxisInRayOffset;
    inRayOffset = false;
    const float dt = DeltaTime();
    const BoundInfos& b = _boundInfos;
    const float extent = xAxis ? b.BoundsWidth : b.BoundsDepth;
    _rayLength = std::fabs(_speed.*axis * dt) + extent * 0.5f + RayOffset * 2.0f;

    // raysDirection is a world direction; a body upside down has its right face towards world -x.
    const float bodySide = xAxis ? raysDirection * _upSign : raysDirection;
    Vector3 origins[4];
    SideGridCorners(xAxis ? 0 : 2, bodySide, origins);
    _boundsTopLeft = origins[0], _boundsTopRight = origins[1];
    _boundsBottomLeft = origins[2], _boundsBottomRight = origins[3];

    const Vector3 direction = (xAxis ? _transform->Right() : _transform->Forward()) * bodySide;
    const Vector3 up = _transform->Up();
    const int32_t mask = LateralMask();
    const bool inMovementDirection = raysDirection == _movementDirection.*axis;
    const float blockingCosine =
        std::cos(std::clamp(Parameters().MaximumSlopeAngle, 0.0f, 180.0f) * platform::Mathf::Deg2Rad);
    const RaycastHit* lastInDirection = nullptr;
    const float center = b.BoundsCenter.*axis;
    const int raysAcross = xAxis ? _numberOfRaysForSurfaceZ : _numberOfRaysForSurfaceX;

    const RaycastHit* nearest = nullptr;
    if (!_lateralPassesClear && AnyColliderAround(origins, direction, _rayLength, mask)) {
        WalkGrid(_boundsTopLeft, _boundsTopRight, _boundsBottomLeft, _boundsBottomRight, raysAcross,
                 _numberOfRaysForSurfaceY, [&](int slot, Vector3 origin) {
                     origin.*axis = center;
                     _currentRaycastIndex = slot;
                     RaycastHit& hit = _raycastHits[static_cast<size_t>(slot)];
                     CastInto(hit, origin, direction, _rayLength, mask, _ignoredCollider.Get());
                     DrawRay(origin, direction, _rayLength, kLateralRayColor);
                     if (!AcceptHit(hit)) return;
                     if (inMovementDirection) lastInDirection = &hit;
                     if (SteeperThan(hit.Normal, up, blockingCosine)) {
                         if (!nearest || hit.Distance < nearest->Distance) nearest = &hit;
                         if (inMovementDirection) _contactList.push_back(hit);
                     }
                 });
    } else {
        ClearSlots(_raycastHits, raysAcross * _numberOfRaysForSurfaceY);
    }
    // The angle of the last accepted hit in the movement direction, in walking order.
    if (lastInDirection) _state.LateralSlopeAngle = std::fabs(Vector3::Angle(lastInDirection->Normal, up));

    platform::Ref<platform::GameObject>& collided = xAxis ? _state.CollidedObjectXAxis : _state.CollidedObjectZAxis;
    if (nearest) {
        collided = &nearest->Collider->GetGameObject();
        const bool negative = raysDirection < 0.0f;   // left on x, back on z
        if (xAxis) {
            (negative ? _state.IsCollidingLeft : _state.IsCollidingRight) = true;
            (negative ? _state.DistanceToLeftCollider : _state.DistanceToRightCollider) = nearest->Distance;
        } else {
            (negative ? _state.IsCollidingBack : _state.IsCollidingFront) = true;
            (negative ? _state.DistanceToBackCollider : _state.DistanceToFrontCollider) = nearest->Distance;
        }
        if (inMovementDirection) {
            (xAxis ? _state.SlopeAngleXOK : _state.SlopeAngleZOK) = false;
            const float gap = nearest->Distance - extent * 0.5f - RayOffset * 2.0f;
            _newPosition.*axis = gap * raysDirection;
            if (gap < 0.0f) inRayOffset = true;
            // While moving upward a wall stops all lateral motion on this axis.
            if (!_state.IsCollidingBelow && _speed.y * _upSign > 0.0f) _newPosition.*axis = 0.0f;
            _speed.*axis = 0.0f;
        }
    }
    (xAxis ? CollidingXAxisTo : CollidingZAxisTo) = collided;
}

const CharacterControllerAbility::GroundLookup& CharacterControllerAbility::GroundOf(BoxCollider& collider) {
    // The components of the ground stood on, looked up again only when the ground or its component list
    // changes: the lookup tests every component's type, the most expensive step of a frame on plain ground.
    // A component destroyed meanwhile reads as none through its handle; one added changes the count.
    GroundLookup& g = _groundLookup;
    const GameObject& object = collider.GetGameObject();
    const size_t count = object.Components().size();
    if (g.Collider.Get() != &collider || g.ComponentCount != count) {
        g.Collider = &collider;
        g.ComponentCount = count;
        g.Surface = ExtensionMethods::GetComponentNoAlloc<SurfaceModifier>(object);
        g.Mover = ExtensionMethods::GetComponentNoAlloc<PathMovement>(object);
    }
    return g;
}

void CharacterControllerAbility::ComputeBelowMasks() {
    _raysBelowLayerMaskPlatforms = PlatformMask;
    _raysBelowLayerMaskPlatformsWithoutOneWay =
        PlatformMask & ~(MidHeightOneWayPlatformMask | OneWayPlatformMask | MovingOneWayPlatformMask | RayIgnoreMask);
    _raysBelowLayerMaskPlatformsWithoutMidHeight = _raysBelowLayerMaskPlatforms & ~MidHeightOneWayPlatformMask;

    GameObject* last = _standingOnLastFrame.Get();
    if (last) {
        _savedBelowLayer = last->Layer();
        if (LayerMask::Contains(MidHeightOneWayPlatformMask, _savedBelowLayer)) {
            // The mid-height platform stood on stays solid below for the rest of the frame as plain ground.
            const int platformsLayer = LayerMask::NameToLayer("Platforms");
            if (platformsLayer < 0) {
                if (!_platformsLayerMissingReported)
                    platform::Log::Error("CharacterControllerAbility on '" + GetGameObject().Name() +
                                         "': no layer named \"Platforms\"; expected one in the layer table, so the "
                                         "mid-height platform stood on keeps its own layer");
                _platformsLayerMissingReported = true;
            } else {
                last->SetLayer(platformsLayer);
                _swappedBelowObject = last;
            }
        }
    }
    if (_state.WasGroundedLastFrame && last && !LayerMask::Contains(MidHeightOneWayPlatformMask, last->Layer()))
        _raysBelowLayerMaskPlatforms = _raysBelowLayerMaskPlatformsWithoutMidHeight;
}

void CharacterControllerAbility::CastRaysBelow() {
    _friction = 0.0f;
    // Every vertical quantity of this pass is read along the body's up (world +y, or -y on a ceiling).
    const float s = _upSign;
    _state.IsFalling = _newPosition.y * s < -_smallValue;

    if (Parameters().Gravity > 0.0f && !_state.IsFalling) {
        _state.IsCollidingBelow = false;
        return;
    }

    const BoundInfos& b = _boundInfos;
    const float halfHeight = b.BoundsHeight * 0.5f;
    float rayLength = halfHeight + RayOffset;
    if (_state.OnAMovingPlatform) rayLength *= 2.0f;
    if (_newPosition.y * s < 0.0f) rayLength += std::fabs(_newPosition.y);

    ComputeBelowMasks();

    const Vector3 shift(_newPosition.x, 0.0f, _newPosition.z);
    _boundsTopLeft = b.LeftBottomFront + Inset({1, 0, -1}) * RayInset + shift;
    _boundsTopRight = b.RightBottomFront + Inset({-1, 0, -1}) * RayInset + shift;
    _boundsBottomLeft = b.LeftBottomBack + Inset({1, 0, 1}) * RayInset + shift;
    _boundsBottomRight = b.RightBottomBack + Inset({-1, 0, 1}) * RayInset + shift;

    const Vector3 up = _transform->Up();
    const Vector3 direction = -up;
    const int32_t mask = (_newPosition.y * s > 0.0f && !_state.WasGroundedLastFrame)
                             ? _raysBelowLayerMaskPlatformsWithoutOneWay
                             : _raysBelowLayerMaskPlatforms;
    const float centerY = b.BoundsCenter.y;

    const RaycastHit* nearest = nullptr;
    const BoxCollider* frictionLookedUp = nullptr;
    const RaycastHit* lastAccepted = nullptr;
    const Vector3 originsBelow[4] = {{_boundsTopLeft.x, centerY, _boundsTopLeft.z},
                                     {_boundsTopRight.x, centerY, _boundsTopRight.z},
                                     {_boundsBottomLeft.x, centerY, _boundsBottomLeft.z},
                                     {_boundsBottomRight.x, centerY, _boundsBottomRight.z}};
    // Ground stood on last frame is almost always still there: the box query would only cost time.
    if (_state.WasGroundedLastFrame || AnyColliderAround(originsBelow, direction, rayLength, mask)) {
        WalkGrid(_boundsTopLeft, _boundsTopRight, _boundsBottomLeft, _boundsBottomRight, _numberOfRaysForSurfaceX,
                 _numberOfRaysForSurfaceZ, [&](int slot, Vector3 origin) {
                     origin.y = centerY;
                     _currentRaycastIndex = slot;
                     RaycastHit& hit = _raycastHits[static_cast<size_t>(slot)];
                     CastInto(hit, origin, direction, rayLength, mask, _ignoredCollider.Get());
                     DrawRay(origin, direction, rayLength, kBelowRayColor);
                     if (!AcceptHit(hit)) return;
                     lastAccepted = &hit;
                     if (!nearest || hit.Distance < nearest->Distance) nearest = &hit;
                     // Neighbouring rays mostly meet the same ground: look its surface up once.
                     if (hit.Collider != frictionLookedUp) {
                         frictionLookedUp = hit.Collider;
                         if (const SurfaceModifier* surface = GroundOf(*hit.Collider).Surface.Get())
                             if (surface->Friction > _friction) _friction = surface->Friction;
                     }
                 });
    } else {
        ClearSlots(_raycastHits, _numberOfRaysForSurfaceX * _numberOfRaysForSurfaceZ);
    }
    // The ground's angle is that of the last accepted hit in walking order, signed by cross(up, normal).z.
    if (lastAccepted) {
        float angle = Vector3::Angle(lastAccepted->Normal, up);
        if (Vector3::Cross(up, lastAccepted->Normal).z < 0.0f) angle = -angle;
        _state.BelowSlopeAngle = angle;
    }

    if (!nearest) {
        _state.IsCollidingBelow = false;
        // Nothing under the character this frame.
        StandingOn.Reset();
        _standingOnCollider.Reset();
        if (_state.OnAMovingPlatform) DetachFromMovingPlatform();
    } else {
        const float dt = DeltaTime();
        GameObject& ground = nearest->Collider->GetGameObject();
        StandingOn = &ground;
        _standingOnCollider = nearest->Collider;

        const bool oneWay = LayerMask::Contains(OneWayPlatformMask, ground.Layer()) ||
                            LayerMask::Contains(MovingOneWayPlatformMask, ground.Layer());
        if (!_state.WasGroundedLastFrame && nearest->Distance < halfHeight && oneWay) {
            // The box's bottom is already below the one-way platform's top: keep passing through it.
            _state.IsCollidingBelow = false;
            return;
        }

        _state.IsFalling = false;
        _state.IsCollidingBelow = true;

        if (_externalForce.y * s > 0.0f && _speed.y * s > 0.0f) {
            // An ability is launching the character upward.
            _newPosition.y = _speed.y * dt;
            _state.IsCollidingBelow = false;
        } else {
            // Puts the box's bottom exactly RayOffset above the ground at the end of the frame.
            _newPosition.y = (RayOffset + (halfHeight - nearest->Distance)) * s;
        }
        if (!_state.WasGroundedLastFrame && _speed.y * s > 0.0f) _newPosition.y += _speed.y * dt;
        if (std::fabs(_newPosition.y) < _smallValue) _newPosition.y = 0.0f;

        PathMovement* mover = GroundOf(*nearest->Collider).Mover.Get();
        if (mover && _state.IsCollidingBelow) _movingPlatform = mover;
        else DetachFromMovingPlatform();
    }

    if (StickToSlopes) StickToSlope();
}

void CharacterControllerAbility::CastRaysAbove() {
    const float s = _upSign;
    if (_newPosition.y * s < 0.0f) return;
    const float dt = DeltaTime();
    const BoundInfos& b = _boundInfos;
    const float halfHeight = b.BoundsHeight * 0.5f;
    const float rayLength = std::fabs(_speed.y * dt) + halfHeight + RayOffset * 2.0f;

    const Vector3 shift(_newPosition.x, 0.0f, _newPosition.z);
    _boundsTopLeft = b.LeftTopFront + Inset({1, 0, -1}) * RayInset + shift;
    _boundsTopRight = b.RightTopFront + Inset({-1, 0, -1}) * RayInset + shift;
    _boundsBottomLeft = b.LeftTopBack + Inset({1, 0, 1}) * RayInset + shift;
    _boundsBottomRight = b.RightTopBack + Inset({-1, 0, 1}) * RayInset + shift;

    const Vector3 direction = _transform->Up();
    const int32_t mask = AboveMask();
    const float centerY = b.BoundsCenter.y;

    const RaycastHit* nearest = nullptr;
    const Vector3 originsAbove[4] = {{_boundsTopLeft.x, centerY, _boundsTopLeft.z},
                                     {_boundsTopRight.x, centerY, _boundsTopRight.z},
                                     {_boundsBottomLeft.x, centerY, _boundsBottomLeft.z},
                                     {_boundsBottomRight.x, centerY, _boundsBottomRight.z}};
    if (AnyColliderAround(originsAbove, direction, rayLength, mask)) {
        WalkGrid(_boundsTopLeft, _boundsTopRight, _boundsBottomLeft, _boundsBottomRight, _numberOfRaysForSurfaceX,
                 _numberOfRaysForSurfaceZ, [&](int slot, Vector3 origin) {
                     origin.y = centerY;
                     _currentRaycastIndex = slot;
                     RaycastHit& hit = _raycastHits[static_cast<size_t>(slot)];
                     CastInto(hit, origin, direction, rayLength, mask, _ignoredCollider.Get());
                     DrawRay(origin, direction, rayLength, kAboveRayColor);
                     if (!AcceptHit(hit)) return;
                     if (!nearest || hit.Distance < nearest->Distance) nearest = &hit;
                 });
    } else {
        ClearSlots(_raycastHits, _numberOfRaysForSurfaceX * _numberOfRaysForSurfaceZ);
    }

    if (nearest) {
        // Never pulls the character down: a ceiling already inside the skin distance just stops the rise.
        _newPosition.y = std::max(nearest->Distance - halfHeight - RayOffset * 2.0f, 0.0f) * s;
        _state.IsCollidingAbove = true;
        if (!_state.WasTouchingTheCeilingLastFrame) _speed.y = 0.0f;
    }
}

void CharacterControllerAbility::StickToSlope() {
    // Examined but unchanged here; a derived controller can pull the character onto the slope under these
    // conditions.
    const bool candidate = std::fabs(_newPosition.y) < StickToSlopesOffsetY && !_state.IsJumping &&
                           _state.WasGroundedLastFrame && !(_externalForce.y > 0.0f);
    (void)candidate;
}

// --- Generic grids ------------------------------------------------------------------------------------------

bool CharacterControllerAbility::CastRays(RaycastDirections direction, float rayLength, Color color,
                                          std::vector<RaycastHit>& storageArray, int32_t mask) {
    return CastRays(direction, rayLength, color, storageArray, mask, Vector3::Zero(), RaycastHitAction());
}

CharacterControllerAbility::FaceGrid CharacterControllerAbility::GridOf(RaycastDirections direction) const {
    const BoundInfos& b = _boundInfos;
    const float k = RayInset;
    FaceGrid g;
    const int nx = _numberOfRaysForSurfaceX, ny = _numberOfRaysForSurfaceY, nz = _numberOfRaysForSurfaceZ;
    // The up and down grids walk the x extent with the Z count and two of their corners move outward: kept as
    // the level content was tuned with them.
    switch (direction) {
        case RaycastDirections::up:
            g.TopLeft = b.LeftTopFront + Vector3(1, 0, -1) * k;
            g.TopRight = b.RightTopFront + Vector3(1, 0, 1) * k;
            g.BottomLeft = b.LeftTopBack + Vector3(-1, 0, -1) * k;
            g.BottomRight = b.RightTopBack + Vector3(-1, 0, 1) * k;
            g.Outer = nz, g.Inner = nx, g.Direction = _transform->Up();
            break;
        case RaycastDirections::down:
            g.TopLeft = b.LeftBottomFront + Vector3(1, 0, -1) * k;
            g.TopRight = b.RightBottomFront + Vector3(1, 0, 1) * k;
            g.BottomLeft = b.LeftBottomBack + Vector3(-1, 0, -1) * k;
            g.BottomRight = b.RightBottomBack + Vector3(-1, 0, 1) * k;
            g.Outer = nz, g.Inner = nx, g.Direction = -_transform->Up();
            break;
        case RaycastDirections::left:
            g.TopLeft = b.LeftTopFront + Vector3(0, -1, -1) * k;
            g.TopRight = b.LeftTopBack + Vector3(0, -1, 1) * k;
            g.BottomLeft = b.LeftBottomFront + Vector3(0, 1, -1) * k;
            g.BottomRight = b.LeftBottomBack + Vector3(0, 1, 1) * k;
            g.Outer = nz, g.Inner = ny, g.Direction = -_transform->Right();
            break;
        case RaycastDirections::right:
            g.TopLeft = b.RightTopFront + Vector3(0, -1, -1) * k;
            g.TopRight = b.RightTopBack + Vector3(0, -1, 1) * k;
            g.BottomLeft = b.RightBottomFront + Vector3(0, 1, -1) * k;
            g.BottomRight = b.RightBottomBack + Vector3(0, 1, 1) * k;
            g.Outer = nz, g.Inner = ny, g.Direction = _transform->Right();
            break;
        case RaycastDirections::front:
            g.TopLeft = b.LeftTopFront + Vector3(1, -1, 0) * k;
            g.TopRight = b.RightTopFront + Vector3(-1, -1, 0) * k;
            g.BottomLeft = b.LeftBottomFront + Vector3(1, 1, 0) * k;
            g.BottomRight = b.RightBottomFront + Vector3(-1, 1, 0) * k;
            g.Outer = nx, g.Inner = ny, g.Direction = _transform->Forward();
            break;
        case RaycastDirections::back:
            g.TopLeft = b.LeftTopBack + Vector3(1, -1, 0) * k;
            g.TopRight = b.RightTopBack + Vector3(-1, -1, 0) * k;
            g.BottomLeft = b.LeftBottomBack + Vector3(1, 1, 0) * k;
            g.BottomRight = b.RightBottomBack + Vector3(-1, 1, 0) * k;
            g.Outer = nx, g.Inner = ny, g.Direction = -_transform->Forward();
            break;
    }
    return g;
}

int CharacterControllerAbility::CollidersAround(RaycastDirections direction, float rayLength, int32_t mask,
                                                std::span<BoxCollider*> out) const {
    if (out.empty() || mask == 0) return 0;
    const FaceGrid g = GridOf(direction);
    RayRegion region;
    region.Add({g.TopLeft, g.TopRight, g.BottomLeft, g.BottomRight}, g.Direction, rayLength);
    // Our own box holds every origin, so no ray reports it: it is left out, and one slot more is asked for.
    BoxCollider* found[MaxCollidersAround + 1];
    const size_t room = std::min(out.size(), MaxCollidersAround) + 1;
    const int count = region.Overlapping(mask, std::span<BoxCollider*>(found, room));
    const BoxCollider* own = _boxCollider.Get();
    int kept = 0;
    for (int i = 0; i < count && static_cast<size_t>(kept) < out.size(); ++i)
        if (found[i] != own) out[static_cast<size_t>(kept++)] = found[i];
    return kept;
}

bool CharacterControllerAbility::AnyRayHits(RaycastDirections direction, float rayLength, int32_t mask) const {
    const FaceGrid g = GridOf(direction);
    bool found = false;
    WalkGrid(g.TopLeft, g.TopRight, g.BottomLeft, g.BottomRight, g.Outer, g.Inner, [&](int, Vector3 origin) {
        if (found) return;
        RaycastHit hit;
        CastInto(hit, origin, g.Direction, rayLength, mask);
        found = hit.Collider != nullptr;
    });
    return found;
}

bool CharacterControllerAbility::CastRays(RaycastDirections direction, float rayLength, Color color,
                                          std::vector<RaycastHit>& storageArray, int32_t mask, Vector3 originOffset,
                                          RaycastHitAction onHitAction) {
    _raycastHitDistance = std::numeric_limits<float>::max();
    const FaceGrid g = GridOf(direction);
    const Vector3 tl = g.TopLeft, tr = g.TopRight, bl = g.BottomLeft, br = g.BottomRight;
    const Vector3 rayDirection = g.Direction;
    const int outer = g.Outer, inner = g.Inner;
    _boundsTopLeft = tl, _boundsTopRight = tr, _boundsBottomLeft = bl, _boundsBottomRight = br;

    const size_t needed = static_cast<size_t>(outer) * static_cast<size_t>(inner);
    if (storageArray.size() < needed) storageArray.resize(needed);

    bool hitAnything = false;
    WalkGrid(tl, tr, bl, br, outer, inner, [&](int slot, Vector3 origin) {
        origin += originOffset;
        _currentRaycastIndex = slot;
        RaycastHit& hit = storageArray[static_cast<size_t>(slot)];
        CastInto(hit, origin, rayDirection, rayLength, mask);
        DrawRay(origin, rayDirection, rayLength, color);
        if (!hit.Collider) return;
        if (hit.Distance < _raycastHitDistance) _raycastHitDistance = hit.Distance;
        hitAnything = true;
        if (onHitAction) onHitAction(hit);
    });
    return hitAnything;
}

bool CharacterControllerAbility::CastRaysToMovementDirection(float rayLength, Color color, int32_t mask,
                                                             DirectedRaycastHitAction onHitAction) {
    bool hitAnything = false;
    auto castAlong = [&](RaycastDirections direction) {
        auto forward = [&onHitAction, direction](RaycastHit& hit) { onHitAction(hit, direction); };
        const RaycastHitAction action = onHitAction ? RaycastHitAction(forward) : RaycastHitAction();
        hitAnything = CastRays(direction, rayLength, color, _raycastHits, mask, Vector3::Zero(), action) ||
                      hitAnything;
    };
    ForEachMovementFace(castAlong);
    return hitAnything;
}

void CharacterControllerAbility::ForEachMovementFace(HitActionRef<RaycastDirections> perFace) const {
    const Vector3 d = _storedMovementDirection;
    if (d.x == 1.0f) perFace(RaycastDirections::right);
    else if (d.x == -1.0f) perFace(RaycastDirections::left);
    if (d.y == 1.0f) perFace(RaycastDirections::up);
    else if (d.y == -1.0f) perFace(RaycastDirections::down);
    if (d.z == 1.0f) perFace(RaycastDirections::front);
    else if (d.z == -1.0f) perFace(RaycastDirections::back);
}

void CharacterControllerAbility::ChangeMovementWithPriorityIfNeeded() {
    auto yields = [&](GameObject* other, int axis) {
        if (!other) return false;
        const auto* otherController = ExtensionMethods::GetComponentNoAlloc<CharacterControllerAbility>(*other);
        return otherController && otherController->MovementDirection()[axis] == -_movementDirection[axis] &&
               _movementDirection[axis] != 0.0f && otherController->CollisionPriority < CollisionPriority;
    };
    GameObject* xObject = _state.CollidedObjectXAxis.Get();
    if (xObject && (yields(xObject, 0) || _isCollidedObjectXAxisInRayOffset)) _newPosition.x = 0.0f;
    GameObject* zObject = _state.CollidedObjectZAxis.Get();
    if (zObject && (yields(zObject, 2) || _isCollidedObjectZAxisInRayOffset)) _newPosition.z = 0.0f;
}

// --- Collision switches -------------------------------------------------------------------------------------

void CharacterControllerAbility::SetIgnoreCollider(BoxCollider* collider) { _ignoredCollider = collider; }

void CharacterControllerAbility::CollisionsOn() {
    PlatformMask = _platformMaskSave | OneWayPlatformMask | MovingPlatformMask | MovingOneWayPlatformMask |
                   MidHeightOneWayPlatformMask;
}

void CharacterControllerAbility::CollisionsOff() { PlatformMask = LayerMask::NoLayers; }

void CharacterControllerAbility::CollisionsOffWithOneWayPlatformsLayer() {
    PlatformMask = PlatformMask & ~(OneWayPlatformMask | MovingOneWayPlatformMask | MidHeightOneWayPlatformMask);
}

void CharacterControllerAbility::CollisionsOffWithMovingPlatformsLayer() {
    PlatformMask = PlatformMask & ~(MovingPlatformMask | MovingOneWayPlatformMask);
}

platform::Sequence CharacterControllerAbility::DisableCollisions(float duration) {
    CollisionsOff();
    co_await platform::WaitForSeconds(duration);
    CollisionsOn();
}

platform::Sequence CharacterControllerAbility::DisableCollisionsWithOneWayPlatforms(float duration) {
    return DetachFor(duration, &CharacterControllerAbility::CollisionsOffWithOneWayPlatformsLayer);
}

platform::Sequence CharacterControllerAbility::DisableCollisionsWithMovingPlatforms(float duration) {
    return DetachFor(duration, &CharacterControllerAbility::CollisionsOffWithMovingPlatformsLayer);
}

platform::Sequence CharacterControllerAbility::DetachFor(float duration, void (CharacterControllerAbility::*layersOff)()) {
    if (DetachmentMethod == DetachmentMethods::Layer) {
        (this->*layersOff)();
        co_await platform::WaitForSeconds(duration);
        CollisionsOn();
    } else {
        SetIgnoreCollider(StandingOnCollider());
        co_await platform::WaitForSeconds(duration);
        SetIgnoreCollider(nullptr);
    }
}

// --- Collider sizing ----------------------------------------------------------------------------------------

void CharacterControllerAbility::ResizeCollider(Vector3 newSize) {
    BoxCollider* box = _boxCollider.Get();
    if (!box) return;
    box->SetSize(newSize);
    box->SetCenter({0.0f, _originalColliderOffset.y - (_originalColliderSize.y - newSize.y) * 0.5f, 0.0f});
    SetRaysParameters();
    _state.ColliderResized = true;
    _rayBufferStale = true;
}

void CharacterControllerAbility::ResetColliderSize() {
    BoxCollider* box = _boxCollider.Get();
    if (!box) return;
    box->SetSize(_originalColliderSize);
    box->SetCenter(_originalColliderOffset);
    SetRaysParameters();
    _state.ColliderResized = false;
}

bool CharacterControllerAbility::CanGoBackToOriginalSize() {
    const BoxCollider* box = _boxCollider.Get();
    if (!box || box->Size == _originalColliderSize) return true;
    const float length =
        _originalColliderSize.y * _transform->LocalScale().y * CrouchedRaycastLengthMultiplier;
    const bool hit = CastRays(RaycastDirections::up, length, Color::Cyan(), _raycastHits,
                              PlatformMask & ~OneWayPlatformMask, _transform->Up() * _smallValue, RaycastHitAction());
    return !hit;
}

// --- Physics volumes ----------------------------------------------------------------------------------------

void CharacterControllerAbility::OnTriggerEnter(BoxCollider& collider) {
    auto* volume = ExtensionMethods::GetComponentNoAlloc<CharacterControllerPhysicsVolume>(collider.GetGameObject());
    if (!volume) return;
    _overrideParameters = &volume->ControllerParameters;
    _overrideOwner = volume;
    if (volume->ResetForcesOnEntry) SetForce(Vector3::Zero());
    if (volume->MultiplyForcesOnEntry) SetForce(Vector3::Scale(volume->ForceMultiplierOnEntry, Speed()));
}

void CharacterControllerAbility::OnTriggerStay(BoxCollider& /*collider*/) {}

void CharacterControllerAbility::OnTriggerExit(BoxCollider& collider) {
    if (!ExtensionMethods::GetComponentNoAlloc<CharacterControllerPhysicsVolume>(collider.GetGameObject())) return;
    _overrideParameters = nullptr;
    _overrideOwner.Reset();
}

}  // namespace GameEngine
