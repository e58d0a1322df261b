#pragma once
// The game's own kinematic box controller for every character. Each frame it turns Speed into a planned
// displacement, probes the level with grids of rays cast from the faces of the character's box, shortens the
// displacement where the rays meet walls, floors and ceilings, moves the transform and derives the next speed
// from the displacement actually made. It has no per-frame hook: the character registry calls ExecuteController.
// Motion stays on the world axes; a body that a gravity ability holds upside down (turned more than a quarter turn
// about z) reads "up" as world -y, so it falls towards and stands on ceilings. Turns in between are not walked.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/character/abilities/Character.h"
#include "game/character/controller/CharacterControllerHitAction.h"
#include "game/character/controller/CharacterControllerParameters.h"
#include "game/character/controller/CharacterControllerState.h"
#include "game/core/BoundInfos.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "platform/time/Sequence.h"

namespace platform {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace platform

namespace GameEngine {

class Character;
class CharacterMovement;
class PathMovement;
class SurfaceModifier;

class CharacterControllerAbility : public platform::Component {
public:
    // How the timed detachments suspend collisions with a platform.
    enum class DetachmentMethods { Layer = 0, Object = 1 };
    // Faces of the box a generic grid is cast from.
    enum class RaycastDirections { up = 0, down = 1, left = 2, right = 3, front = 4, back = 5 };

    // A hit of the generic grid, handed over at once in walking order (a view of the caller's callable).
    using RaycastHitAction = HitActionRef<platform::RaycastHit&>;
    // The same with the face the hit's grid was cast from.
    using DirectedRaycastHitAction = HitActionRef<platform::RaycastHit&, RaycastDirections>;

    // --- Authored settings --------------------------------------------------------------------------------

    /// The character's own parameters; a physics volume may override them while the character is inside.
    CharacterControllerParameters DefaultParameters;
    /// Solid level geometry; widened at start-up to include the four platform kinds below.
    platform::LayerMask PlatformMask;
    /// Solid platforms that may move along a path.
    platform::LayerMask MovingPlatformMask;
    /// Platforms solid from above only; invisible to the side and upward rays.
    platform::LayerMask OneWayPlatformMask;
    /// One-way platforms that may move along a path.
    platform::LayerMask MovingOneWayPlatformMask;
    /// Solid to the sides and while falling onto them; not seen below while standing on something else.
    platform::LayerMask MidHeightOneWayPlatformMask;
    /// How DisableCollisionsWithOneWayPlatforms / WithMovingPlatforms suspend collisions.
    DetachmentMethods DetachmentMethod = DetachmentMethods::Layer;
    /// Tie-break between two controllers pushing into each other; the higher one keeps moving.
    int CollisionPriority = 1;
    /// Turn the transform towards the movement input every frame (needs a CharacterMovement).
    bool ChangeRotationOnDirectionChange = false;
    /// Layers no probe ray may hit.
    platform::LayerMask RayIgnoreMask;
    /// Layers the upward rays may not hit.
    platform::LayerMask RayIgnoreAboveMask;
    /// Units; ray origins are moved this far in from the box corners so flush neighbours are not grazed.
    float RayInset = 0.01f;
    /// Units; skin distance kept between the box and what it touches.
    float RayOffset = 0.05f;
    /// Length factor of the test whether a shrunk collider can grow back.
    float CrouchedRaycastLengthMultiplier = 1.0f;
    /// Probe all four lateral sides every frame (the ceiling is then never probed).
    bool CastRaysOnBothSides = false;
    /// Run the slope-sticking step after the below pass.
    bool StickToSlopes = false;
    /// Units; reserved for slope sticking, read by no step of this controller.
    float StickyRaycastLength = 0.0f;
    /// Units; vertical window of slope sticking.
    float StickToSlopesOffsetY = 0.2f;
    /// Reset the rotation at start-up when the character has no gravity ability.
    bool AutomaticGravitySettings = true;

    // --- Run-time fields ------------------------------------------------------------------------------------

    /// Object under the character this frame, or none.
    platform::Ref<platform::GameObject> StandingOn;
    /// Copies of the state's collided objects after each lateral pass.
    platform::Ref<platform::GameObject> CollidingXAxisTo;
    platform::Ref<platform::GameObject> CollidingZAxisTo;

    CharacterControllerAbility();
    ~CharacterControllerAbility() override;

    // --- Read-only properties -------------------------------------------------------------------------------

    CharacterControllerState& State() { return _state; }
    const CharacterControllerState& State() const { return _state; }
    // The override record while a physics volume is active (or after ResetParameters), else DefaultParameters.
    CharacterControllerParameters& Parameters();
    const CharacterControllerParameters& Parameters() const;
    platform::Vector3 Speed() const { return _speed; }
    // Velocity set or added through the force operations this frame; cleared at the end of every frame.
    platform::Vector3 ExternalForce() const { return _externalForce; }
    // Speed as it stood just before this frame's ray passes.
    platform::Vector3 ForcesApplied() const { return _forcesApplied; }
    // Sign of this frame's motion per axis: -1, 0 or +1.
    platform::Vector3 MovementDirection() const { return _movementDirection; }
    platform::Vector3 NewPosition() const { return _newPosition; }
    // The transform's position now.
    platform::Vector3 CurrentPosition() const;
    // Friction of the ground stood on this frame, 0 when none.
    float Friction() const { return _friction; }
    bool GravityEnabled() const { return _gravityActive; }
    // Box size times the transform's local scale.
    platform::Vector3 ColliderSize() const;
    // Centre of the collider's world bounds.
    platform::Vector3 ColliderCenterPosition() const;
    platform::Ref<platform::GameObject> StandingOnLastFrame() const { return _standingOnLastFrame; }
    platform::BoxCollider* StandingOnCollider() const;
    bool IsCollidedObjectXAxisInRayOffset() const { return _isCollidedObjectXAxisInRayOffset; }
    bool IsCollidedObjectZAxisInRayOffset() const { return _isCollidedObjectZAxisInRayOffset; }
    // The box collider this controller drives (none when the object has none).
    platform::BoxCollider* GetBoxCollider() const;
    // The platform being ridden, or none.
    PathMovement* MovingPlatform() const;

    // --- Virtual operations, in slot order ------------------------------------------------------------------

    // Face points of the collider's world bounds (centre of that face).
    virtual platform::Vector3 ColliderBottomPosition() const;
    virtual platform::Vector3 ColliderLeftPosition() const;
    virtual platform::Vector3 ColliderTopPosition() const;
    virtual platform::Vector3 ColliderRightPosition() const;
    virtual platform::Vector3 ColliderFrontPosition() const;
    virtual platform::Vector3 ColliderBackPosition() const;
    // The bounds cached by the last ray-count refresh.
    virtual const BoundInfos& BoundInfo() const { return _boundInfos; }

    // Creation hook: runs Initialization.
    void Awake() override;
    virtual void Initialization();

    virtual void AddForce(platform::Vector3 force);
    virtual void AddAxisXForce(float x);
    virtual void AddAxisYForce(float y);
    virtual void AddAxisZForce(float z);
    virtual void SetForce(platform::Vector3 force);
    virtual void SetAxisXForce(float x);
    virtual void SetAxisYForce(float y);
    virtual void SetAxisZForce(float z);
    // Allows or forbids the automatic turn for the current frame (set back to true at every frame end).
    virtual void SetCanRotate(bool canRotate);

    // The one entry point of the frame: EveryFrame, then EveryLateFrame.
    virtual void ExecuteController();
    virtual void EveryFrame();
    virtual void EveryLateFrame();
    virtual void FrameInitialization();
    // The frame's probe passes, chosen by the movement direction.
    virtual void CastRays();
    virtual void FrameExit();
    // Settles a head-on push between two controllers (not run by the frame).
    virtual void ChangeMovementWithPriorityIfNeeded();
    virtual void ResetRotationIfNeeded();
    virtual void ChangeRotationIfNeeded();
    virtual void SetFacing(Character::FacingDirections facingDirection);
    virtual void SetSpawnFacing(Character::FacingDirections facingDirection);
    virtual void SetRotation(platform::Quaternion rotation);
    virtual void DetermineMovementDirection();
    virtual void ApplyGravity();
    virtual void HandleMovingPlatforms();
    virtual void DetachFromMovingPlatform();
    // Generic casts along each non-zero axis of the stored movement direction (x, then y, then z).
    virtual bool CastRaysToMovementDirection(float rayLength, platform::Color color, int32_t mask,
                                             DirectedRaycastHitAction onHitAction);
    // The faces those casts use, in their order: one per non-zero axis of the stored movement direction.
    void ForEachMovementFace(HitActionRef<RaycastDirections> perFace) const;
    // Generic grid cast from one face; returns whether any ray hit. `storageArray` needs a slot per ray.
    virtual bool CastRays(RaycastDirections direction, float rayLength, platform::Color color,
                          std::vector<platform::RaycastHit>& storageArray, int32_t mask);
    virtual bool CastRays(RaycastDirections direction, float rayLength, platform::Color color,
                          std::vector<platform::RaycastHit>& storageArray, int32_t mask,
                          platform::Vector3 originOffset, RaycastHitAction onHitAction);
    // The colliders (this character's own box left out) that a grid cast from that face with `rayLength` could
    // hit, as many as `out` holds up to MaxCollidersAround; a full `out` means there may be more. A caller that
    // finds nothing of interest among them can skip the grid: each of its hits would be one of these.
    int CollidersAround(RaycastDirections direction, float rayLength, int32_t mask,
                        std::span<platform::BoxCollider*> out) const;
    static constexpr size_t MaxCollidersAround = 16;
    // Whether any ray of that face's grid hits, stopping at the first that does (nothing is stored or drawn).
    bool AnyRayHits(RaycastDirections direction, float rayLength, int32_t mask) const;
    virtual void CastRaysToTheLeft();
    virtual void CastRaysToTheRight();
    virtual void CastRaysToTheBack();
    virtual void CastRaysToTheFront();
    // Lateral passes; raysDirection is -1 or +1.
    virtual void CastRaysToTheXSides(float raysDirection);
    virtual void CastRaysToTheZSides(float raysDirection);
    // The shared pass behind both: xAxis picks the x sides, else the z sides.
    void CastRaysToTheSides(bool xAxis, float raysDirection);
    // The world-space centre of the collider face on `axis`, the max side or the min side.
    platform::Vector3 ColliderFacePosition(float platform::Vector3::*axis, bool maxSide) const;
    virtual void CastRaysBelow();
    virtual void CastRaysAbove();
    // Override point after the below pass; this controller's version changes nothing.
    virtual void StickToSlope();
    virtual void ComputeNewSpeed();
    virtual void SetStates();
    // Refreshes the bounds and the ray counts; rebuilds the hit buffer when a count changed.
    virtual void SetRaysParameters();
    virtual void LateSetRaysParameters();
    virtual void Resized();
    // A collider every pass skips (none clears it).
    virtual void SetIgnoreCollider(platform::BoxCollider* collider);
    // Timed switches: start the returned sequence on this controller (StartSequence). Seconds of game time.
    virtual platform::Sequence DisableCollisions(float duration);
    virtual void CollisionsOn();
    virtual void CollisionsOff();
    virtual platform::Sequence DisableCollisionsWithOneWayPlatforms(float duration);
    virtual platform::Sequence DisableCollisionsWithMovingPlatforms(float duration);
    virtual void CollisionsOffWithOneWayPlatformsLayer();
    virtual void CollisionsOffWithMovingPlatformsLayer();
    // The override record becomes DefaultParameters itself.
    virtual void ResetParameters();
    virtual void SetNewPosition(platform::Vector3 newPosition);
    // 0 switches it off; else Speed.y is multiplied by it every frame.
    virtual void SlowFall(float factor);
    virtual void GravityActive(bool state);
    // Shrinks or grows the box keeping its bottom in place.
    virtual void ResizeCollider(platform::Vector3 newSize);
    virtual void ResetColliderSize();
    virtual bool CanGoBackToOriginalSize();
    virtual float Width() const { return _boundInfos.BoundsWidth; }
    virtual float Height() const { return _boundInfos.BoundsHeight; }
    virtual float Depth() const { return _boundInfos.BoundsDepth; }
    // Pushes what the lateral passes touched in the movement direction.
    virtual void OnColliderHit();
    // The push handed to touched objects: the horizontal external force made unit length (zero when it is
    // 0.00001 or shorter) times PhysicsPushForce.
    platform::Vector3 ColliderHitPushForce() const;
    // Physics volumes swap the parameters while the character is inside them.
    void OnTriggerEnter(platform::BoxCollider& collider) override;
    void OnTriggerStay(platform::BoxCollider& collider) override;
    void OnTriggerExit(platform::BoxCollider& collider) override;

    // --- Ray grid introspection (tests, tools) -------------------------------------------------------------

    // Rays along one side never exceed this, however large the character or fine the spacing: a 2-unit character
    // at the finest spacing content may set (0.02, 25 times finer than the shipped 0.5) gets 101, and each pass
    // casts up to the square of it every frame.
    static constexpr int MaxRaysPerSide = 128;
    // The range of a level's RaycastSpace that `tesmora check` lets through; above 1000 units any character
    // already has only its two end rays per side.
    static constexpr float MinRaycastSpace = 0.02f;
    static constexpr float MaxRaycastSpace = 1000.0f;
    int NumberOfRaysForSurfaceX() const { return _numberOfRaysForSurfaceX; }
    int NumberOfRaysForSurfaceY() const { return _numberOfRaysForSurfaceY; }
    int NumberOfRaysForSurfaceZ() const { return _numberOfRaysForSurfaceZ; }
    // Slots of the shared hit buffer.
    int RaycastBufferSize() const { return static_cast<int>(_raycastHits.size()); }
    std::vector<platform::RaycastHit>& RaycastHits() { return _raycastHits; }
    // Smallest hit distance of the last generic cast (the largest float when nothing was hit).
    float RaycastHitDistance() const { return _raycastHitDistance; }
    // Lateral blocking hits of this frame in the movement direction.
    const std::vector<platform::RaycastHit>& ContactList() const { return _contactList; }
    // Ray spacing used by the count formula: the level's setting, or the fallback when there is none.
    static float RaycastSpace();

    static constexpr float _smallValue = 0.0001f;
    static constexpr float _movementDirectionThreshold = 0.0001f;
    static constexpr float _movingPlatformsGravity = -500.0f;

protected:
    // Walks an n × m grid between the corner pairs (TL→TR outer, bottom→top inner); see the .cpp.
    struct GridCorners {
        platform::Vector3 TopLeft, TopRight, BottomLeft, BottomRight;
    };
    // A generic grid: its four corner origins, its counts (outer walks TL→TR, inner bottom→top) and direction.
    struct FaceGrid {
        platform::Vector3 TopLeft, TopRight, BottomLeft, BottomRight;
        int Outer = 2, Inner = 2;
        platform::Vector3 Direction;
    };
    FaceGrid GridOf(RaycastDirections direction) const;
    // The four corner origins of a side pass's grid on axis 0 (x) or 2 (z), raysDirection -1 or +1.
    void SideGridCorners(int axis, float raysDirection, platform::Vector3 (&corners)[4]) const;
    // The surface modifier and path mover of a ground collider (none when it has none).
    struct GroundLookup {
        platform::Ref<platform::BoxCollider> Collider;
        size_t ComponentCount = 0;
        platform::Ref<SurfaceModifier> Surface;
        platform::Ref<PathMovement> Mover;
    };
    const GroundLookup& GroundOf(platform::BoxCollider& collider);
    // The two timed detachments from a platform kind: by switching `layersOff` (the Layer method, then every
    // platform kind back) or by seeing through the ground stood on (the Object method).
    platform::Sequence DetachFor(float duration, void (CharacterControllerAbility::*layersOff)());
    // Refreshes _boundInfos from the box and the transform.
    void ComputeBoundInfos(const platform::BoxCollider& box);
    // Whether anything this frame's side passes could hit lies around their rays.
    bool SidePassesMayHit() const;
    int32_t LateralMask() const;
    // A ray inset written for an upright body, turned with the body: a body upside down has its left and top
    // faces on the world's right and bottom.
    platform::Vector3 Inset(platform::Vector3 upright) const { return {upright.x * _upSign, upright.y * _upSign, upright.z}; }
    int32_t AboveMask() const;
    void ComputeBelowMasks();
    bool AcceptHit(const platform::RaycastHit& hit) const;
    // Draws the ray as a debug line when the parameters ask for it.
    void DrawRay(platform::Vector3 origin, platform::Vector3 direction, float length, platform::Color color) const;
    float DeltaTime() const;
    // Where the count formula takes its spacing from; the level's setting (see RaycastSpace).
    virtual float CurrentRaycastSpace() const { return RaycastSpace(); }
    // Hands the push to the touched object's pushable component; a pusher's push ability gives its own push.
    virtual void PushHitObject(platform::GameObject& object, platform::Vector3 force);

    platform::Transform* _transform = nullptr;
    platform::Ref<platform::BoxCollider> _boxCollider;
    platform::Ref<CharacterMovement> _characterMovement;
    platform::Ref<Character> _character;
    CharacterControllerState _state;

    platform::Vector3 _speed;
    platform::Vector3 _externalForce;
    platform::Vector3 _newPosition;
    platform::Vector3 _currentPosition;
    platform::Vector3 _forcesApplied;
    float _friction = 0.0f;
    float _fallSlowFactor = 0.0f;
    float _currentGravity = 0.0f;
    // +1 while the body stands upright, -1 while a gravity ability holds it turned past a quarter turn about z
    // (walking on a ceiling): the passes and gravity read "up" along world y times this sign.
    float _upSign = 1.0f;
    bool _gravityActive = true;
    platform::Ref<PathMovement> _movingPlatform;
    float _movingPlatformCurrentGravity = 0.0f;
    platform::Vector3 _movementDirection;
    platform::Vector3 _storedMovementDirection{0.0f, 0.0f, 1.0f};
    // A volume's record (kept alive by _overrideOwner) or DefaultParameters itself; none for the default.
    CharacterControllerParameters* _overrideParameters = nullptr;
    platform::Ref<platform::Component> _overrideOwner;
    platform::LayerMask _platformMaskSave;
    std::vector<platform::RaycastHit> _contactList;
    bool _canRotate = true;
    platform::Quaternion _previousRotation;
    platform::Ref<platform::GameObject> _standingOnLastFrame;
    platform::Ref<platform::BoxCollider> _standingOnCollider;
    bool _isCollidedObjectXAxisInRayOffset = false;
    bool _isCollidedObjectZAxisInRayOffset = false;

    // Ray grids.
    int _numberOfRaysForSurfaceX = 2;
    int _numberOfRaysForSurfaceY = 2;
    int _numberOfRaysForSurfaceZ = 2;
    int _previousNumberOfRaysForSurfaceX = 0;
    int _previousNumberOfRaysForSurfaceY = 0;
    int _previousNumberOfRaysForSurfaceZ = 0;
    std::vector<platform::RaycastHit> _raycastHits;
    float _rayLength = 0.0f;
    int _currentRaycastIndex = 0;
    float _raycastHitDistance = 0.0f;
    BoundInfos _boundInfos;
    platform::Vector3 _boundsTopLeft, _boundsTopRight, _boundsBottomLeft, _boundsBottomRight;
    platform::Vector3 _boundsTopOrigin, _boundsBottomOrigin, _boundsRayOrigin;
    platform::Ref<platform::BoxCollider> _ignoredCollider;

    // Platform kinds.
    int32_t _raysBelowLayerMaskPlatforms = 0;
    int32_t _raysBelowLayerMaskPlatformsWithoutOneWay = 0;
    int32_t _raysBelowLayerMaskPlatformsWithoutMidHeight = 0;
    int _savedBelowLayer = 0;
    // The object whose layer this frame's below pass swapped to "Platforms"; only it is restored at frame end.
    platform::Ref<platform::GameObject> _swappedBelowObject;

    GroundLookup _groundLookup;

    // Collider sizing.
    platform::Vector3 _originalColliderSize;
    platform::Vector3 _originalColliderOffset;

    bool _initialized = false;
    // Set by ResizeCollider: the hit buffer is rebuilt at the next count check. Kept apart from
    // State().ColliderResized, which stays set until ResetColliderSize (the movement ability reads it).
    bool _rayBufferStale = false;
    // Debug drawing is on and the parameters ask for rays: set at the start of each frame.
    bool _drawRays = false;
    // This frame's side passes were found to have nothing around them: their rays are not cast.
    bool _lateralPassesClear = false;
    bool _raycastSpaceWarned = false;
    bool _rayCountCapWarned = false;
    bool _platformsLayerMissingReported = false;
};

}  // namespace GameEngine
