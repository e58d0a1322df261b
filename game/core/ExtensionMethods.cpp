/*
 * Stateless helpers over engine objects and plain values, covering box geometry, component lookup,
 * layer masks, animator parameters, angles and rectangles. The GetBoundInfos overloads for an
 * object and a collider both end in the one taking a transform, centre and size, so the geometry
 * is worked out in one place.
 */
#include "game/core/ExtensionMethods.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace GameEngine {
namespace {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. On failure
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

BoundInfos ExtensionMethods::GetBoundInfos(const platform::GameObject& object) {
    if (const auto* collider = object.GetComponent<platform::BoxCollider>()) return GetBoundInfos(*collider);
    platform::Log::Error("GetBoundInfos: object '" + object.Name() + "' has no BoxCollider; expected one");
    // A zero size collapses all the points onto the object's own origin, so the caller still gets
    // a filled structure.
    return GetBoundInfos(object.GetTransform(), platform::Vector3::Zero(), platform::Vector3::Zero());
}

BoundInfos ExtensionMethods::GetBoundInfos(const platform::BoxCollider& collider) {
    return GetBoundInfos(collider.GetTransform(), collider.Center, collider.Size);
}

BoundInfos ExtensionMethods::GetBoundInfos(const platform::Transform& transform, platform::Vector3 center,
                                           platform::Vector3 size) {
    using platform::Vector3;
    const Vector3 h = size * 0.5f;
    // Offsets are in the box's local frame and go through the transform, so the points follow its
    // rotation: size (2, 4, 6) puts the right top front corner at centre plus (1, 2, 3).
    auto at = [&](float x, float y, float z) { return transform.TransformPoint(center + Vector3(x, y, z)); };
    const Vector3 scale = transform.LocalScale();
    // The arguments are positional and share one type, so their order must match the constructor:
    // left, right, top, bottom, front, back, then the corners.
    return BoundInfos(size.x * scale.x, size.y * scale.y, size.z * scale.z,
                      at(0, 0, 0),
                      at(-h.x, 0, 0), at(h.x, 0, 0), at(0, h.y, 0), at(0, -h.y, 0), at(0, 0, h.z), at(0, 0, -h.z),
                      at(-h.x, h.y, h.z), at(h.x, h.y, h.z), at(-h.x, h.y, -h.z), at(h.x, h.y, -h.z),
                      at(-h.x, -h.y, h.z), at(h.x, -h.y, h.z), at(-h.x, -h.y, -h.z), at(h.x, -h.y, -h.z));
}

// Matches the exact dynamic type, so a component of a derived class is not found. The first live
// match is returned as a borrowed pointer, null if there is none.
platform::Component* ExtensionMethods::GetComponentNoAlloc(const platform::GameObject& object,
                                                           const std::type_info& type) {
    for (const auto& c : object.Components())
        if (!c->IsDestroyed() && typeid(*c) == type) return c.get();
    return nullptr;
}

bool ExtensionMethods::Contains(int32_t mask, int layer) {
    // Wraps the layer into 0 to 31 so the shift stays defined: 33 becomes 1 and -1 becomes 31.
    const int bit = ((layer % 32) + 32) % 32;
    return ((static_cast<uint32_t>(mask) >> bit) & 1u) != 0;
}

bool ExtensionMethods::ReportFlagTypeMismatch(const std::type_info& flagType, const std::type_info& expectedType) {
    platform::Log::Error(fmt::format("Enumeration type mismatch.  The flag is of type '{0}', was expecting '{1}'.",
                                     ReadableTypeName(flagType), ReadableTypeName(expectedType)));
    // The constant false lets a caller report the mismatch and return its answer in one statement.
    return false;
}

bool ExtensionMethods::HasParameterOfType(const platform::Animator* animator, std::string_view name,
                                          platform::AnimatorControllerParameterType type) {
    // A null animator or an empty name answers false before the animator is asked.
    return animator && !name.empty() && animator->HasParameterOfType(name, type);
}

float ExtensionMethods::NormalizeAngle(float angleInDegrees) {
    // fmod keeps the sign of its input: -450 gives -90, which the next line lifts to 270.
    float angle = std::fmod(angleInDegrees, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    // A tiny negative angle plus 360 rounds to 360 itself, which is outside the range.
    return angle >= 360.0f ? 0.0f : angle;
}

platform::Vector2 ExtensionMethods::Rotate(platform::Vector2 vector, float angleInDegrees) {
    // Positive angles turn from +x towards +y: (1, 0) by 90 degrees becomes (0, 1), up to
    // rounding.
    const float a = angleInDegrees * platform::Mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

bool ExtensionMethods::IsVisibleFrom(const platform::Renderer& renderer, const platform::Camera& camera) {
    return renderer.IsVisibleFrom(camera);
}

bool ExtensionMethods::Intersects(const platform::Rect& thisRectangle, const platform::Rect& otherRectangle) {
    // The comparisons are inclusive, so rectangles that merely share an edge intersect, such as x
    // ranges 0 to 2 and 2 to 5 with overlapping y.
    return otherRectangle.XMin() <= thisRectangle.XMax() && otherRectangle.XMax() >= thisRectangle.XMin() &&
           otherRectangle.YMin() <= thisRectangle.YMax() && otherRectangle.YMax() >= thisRectangle.YMin();
}

}  // namespace GameEngine
