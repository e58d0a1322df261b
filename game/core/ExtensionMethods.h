#pragma once
// Stateless helpers shared across the game: the world-space bounds of a box, the allocation-free component
// lookup, layer-mask and flag tests, and a few angle, rectangle and visibility helpers.

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "game/core/BoundInfos.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/GameObject.h"
#include "platform/render/AnimatorController.h"

namespace platform {
class Animator;
class BoxCollider;
class Camera;
class Renderer;
class Transform;
}

namespace GameEngine {

class ExtensionMethods {
public:
    ExtensionMethods() = delete;

    // Bounds of the object's box collider. An object without one is a content error: it is logged and the
    // answer is a box of size zero at the object's position, so callers never read garbage.
    static BoundInfos GetBoundInfos(const platform::GameObject& object);
    static BoundInfos GetBoundInfos(const platform::BoxCollider& collider);
    // Bounds of a box of local centre `center` and size `size` carried by `transform` (position, rotation,
    // scale). The widths use the transform's own local scale, not the scale accumulated from its parents.
    static BoundInfos GetBoundInfos(const platform::Transform& transform, platform::Vector3 center,
                                    platform::Vector3 size);

    // The first live component of type T (or derived from it) on the object, or nullptr. The engine's own
    // lookup walks the component list in place, so no shared scratch list is needed to keep this free of
    // allocations.
    template <class T>
    static T* GetComponentNoAlloc(const platform::GameObject& object) {
        return object.GetComponent<T>();
    }
    // The same by run-time type; only components of exactly that type match (a type token cannot tell
    // derived types apart from unrelated ones).
    static platform::Component* GetComponentNoAlloc(const platform::GameObject& object, const std::type_info& type);

    // True when bit `layer` of the mask (an int32_t or a platform::LayerMask) is set. The layer is taken modulo 32 as a non-negative remainder, so -1
    // tests bit 31 and 33 tests bit 1; no shift is ever negative or too wide.
    static bool Contains(int32_t mask, int layer);
    static bool Contains(int32_t mask, const platform::GameObject& object) { return Contains(mask, object.Layer()); }

    // True when every bit of `value` is set in `variable` (so a zero value always holds). Both must be of the
    // same enumeration (or integer) type: a flag of another type is logged as an error and the answer is
    // false. Whether a value is a named member of its enumeration cannot be checked in C++ and is not.
    template <class E, class F>
    static bool HasFlag(E variable, F value) {
        static_assert(std::is_enum_v<E> || std::is_integral_v<E>, "HasFlag takes enumerations or integers");
        static_assert(std::is_enum_v<F> || std::is_integral_v<F>, "HasFlag takes enumerations or integers");
        if constexpr (std::is_same_v<E, F>) {
            using Bits = typename UnderlyingOf<E>::type;
            auto v = static_cast<Bits>(variable);
            auto f = static_cast<Bits>(value);
            return (v & f) == f;
        } else {
            return ReportFlagTypeMismatch(typeid(F), typeid(E));
        }
    }

    // True when the animator's controller has a parameter of exactly that name and type; false for a missing
    // animator, a missing or empty name, or a parameter of another type.
    static bool HasParameterOfType(const platform::Animator* animator, std::string_view name,
                                   platform::AnimatorControllerParameterType type);

    // The angle in degrees brought into [0, 360).
    static float NormalizeAngle(float angleInDegrees);
    // The vector turned counter-clockwise by the angle (degrees).
    static platform::Vector2 Rotate(platform::Vector2 vector, float angleInDegrees);
    // True when the renderer's world box intersects the camera's view volume (enabled or not).
    static bool IsVisibleFrom(const platform::Renderer& renderer, const platform::Camera& camera);
    // True when the rectangles overlap; rectangles that only touch along an edge or at a corner count.
    static bool Intersects(const platform::Rect& thisRectangle, const platform::Rect& otherRectangle);

private:
    template <class E, bool = std::is_enum_v<E>>
    struct UnderlyingOf {
        using type = std::underlying_type_t<E>;
    };
    template <class E>
    struct UnderlyingOf<E, false> {
        using type = E;
    };

    // Logs the mismatch and returns false.
    static bool ReportFlagTypeMismatch(const std::type_info& flagType, const std::type_info& expectedType);
};

}  // namespace GameEngine
