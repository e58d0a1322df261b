/*
 * Puts ray casts, log stamps, the on-screen console and wire drawings behind static functions.
 * Every shape is broken down into straight lines that end in AddLine, which drops them while debug
 * drawing is off; shapes that need more arithmetic also test DrawingEnabled first to skip that
 * work. The console is found through one shared handle, and text for it must follow a call that
 * creates it, as DebugOnScreen does.
 */
#include "game/debug/DebugHelper.h"

#include <cmath>

#include "game/debug/ConsoleHelper.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"

namespace GameEngine {

using platform::Color;
using platform::DebugLines;
using platform::Quaternion;
using platform::RaycastHit;
using platform::Vector2;
using platform::Vector3;

namespace {
// The one console; a handle, so a console that went with its scene reads as none and is made again.
platform::Ref<ConsoleHelper> g_console;

// The last gate for every drawing here: with no current line list, or a disabled one, the line is
// dropped. Callers may therefore skip their own test.
void AddLine(Vector3 from, Vector3 to, Color color, float duration = 0.0f) {
    if (DebugLines* lines = DebugLines::Current(); lines && lines->Enabled()) lines->Add(from, to, color, duration);
}
}  // namespace

// Drops the yes or no of the overload below, so a caller must tell a miss from the empty record.
RaycastHit DebugHelper::Raycast3D(Vector3 origin, Vector3 direction, float distance, int32_t mask, Color color,
                                  bool drawGizmo) {
    RaycastHit hit;
    Raycast3D(origin, direction, distance, mask, color, hit, drawGizmo);
    return hit;
}

bool DebugHelper::Raycast3D(Vector3 origin, Vector3 direction, float distance, int32_t mask, Color color,
                            RaycastHit& hit, bool drawGizmo) {
    // Normalised so that the drawn ray is `distance` long whatever the length of `direction`: (0,
    // 0, 5) with distance 2 draws 2 units.
    if (drawGizmo) DebugDrawRay(origin, direction.Normalized() * distance, color);
    hit = {};
    if (platform::PhysicsWorld::RaycastCurrent(origin, direction, hit, distance, mask,
                                               platform::QueryTriggerInteraction::Ignore))
        return true;
    // Cleared again because the cast was handed this record; on a miss the caller gets an empty
    // one whatever the cast left in it.
    hit = {};
    return false;
}

std::optional<RaycastHit> DebugHelper::Raycast3DOnlyHit(Vector3 origin, Vector3 direction, float distance,
                                                        int32_t mask, Color color, bool drawGizmo) {
    RaycastHit hit;
    if (Raycast3D(origin, direction, distance, mask, color, hit, drawGizmo)) return hit;
    return std::nullopt;
}

std::string DebugHelper::TimeStamped(std::string_view message, std::string_view color) {
    // Three decimals: the message Jump at 12.5 s reads "12.500 Jump". The colour, when given,
    // wraps the stamp as well as the message.
    std::string line = fmt::format("{:.3f} {}", platform::Time::GameTimeExact(), message);
    if (color.empty()) return line;
    return fmt::format("<color={}>{}</color>", color, line);
}

void DebugHelper::DebugLogTime(std::string_view message, std::string_view color) {
    platform::Log::Info(TimeStamped(message, color));
}

void DebugHelper::InstantiateOnScreenConsole(int fontSize) {
    // The handle reads as null once the console is gone, so a new one can be made. Without a
    // running engine none is created, and console lines are then dropped by AddConsoleLine.
    if (g_console.Get() || !platform::Engine::Current()) return;
    platform::GameObject& o = platform::GameObject::Create(ConsoleObjectName);
    ConsoleHelper& console = o.AddComponent<ConsoleHelper>();
    g_console = console;
    console.SetFontSize(fontSize);
}

ConsoleHelper* DebugHelper::Console() { return g_console.Get(); }

void DebugHelper::AddConsoleLine(std::string_view line) {
    if (ConsoleHelper* console = g_console.Get()) console->AddMessage(line);
}

void DebugHelper::DebugOnScreen(std::string_view message) {
    // Must come before the line is added, since AddConsoleLine creates nothing itself. The size 10
    // counts only when this call makes the console.
    InstantiateOnScreenConsole(10);
    AddConsoleLine(message);
}

void DebugHelper::DebugDrawLine(Vector3 from, Vector3 to, Color color, float duration) {
    AddLine(from, to, color, duration);
}

// `direction` is an offset, not a unit vector: its length is the length drawn.
void DebugHelper::DebugDrawRay(Vector3 origin, Vector3 direction, Color color, float duration) {
    AddLine(origin, origin + direction, color, duration);
}

void DebugHelper::DrawGizmoArrow(Vector3 origin, Vector3 direction, Color color) {
    if (!DrawingEnabled()) return;
    DebugDrawRay(origin, direction, color);
    // The head is 3 units long however short the arrow is, so on a short ray it reaches back past
    // the origin.
    DrawArrowEnd(true, origin + direction, direction, color, 3.0f, 25.0f);
}

void DebugHelper::DebugDrawArrow(Vector3 origin, Vector3 direction, Color color) {
    DebugDrawArrow(origin, direction, color, 1.0f, 0.2f, 35.0f);
}

void DebugHelper::DebugDrawArrow(Vector3 origin, Vector3 direction, Color color, float arrowLength,
                                 float arrowHeadLength, float arrowHeadAngle) {
    if (!DrawingEnabled()) return;
    // Direction (0, 0, 2) with arrowLength 1.5 draws 3 units. The head takes its heading from this
    // scaled ray, so a negative length turns the head round along with the line.
    const Vector3 ray = direction * arrowLength;
    DebugDrawRay(origin, ray, color);
    DrawArrowEnd(false, origin + ray, ray, color, arrowHeadLength, arrowHeadAngle);
}

void DebugHelper::DrawArrowEnd(bool /*drawGizmos*/, Vector3 arrowEndPosition, Vector3 direction, Color color,
                               float arrowHeadLength, float arrowHeadAngle) {
    // A zero direction gives LookRotation no heading to turn to, so there is no head to draw.
    if (direction == Vector3::Zero() || !DrawingEnabled()) return;
    // Each stroke is first tilted off straight back in the arrow's own frame, then turned into the
    // world by `look`; swapping the two would tilt it about the world axes instead.
    const Quaternion look = Quaternion::LookRotation(direction);
    // The strokes point back along the arrow, spread by the head's angle in the arrow's own two cross planes.
    const Vector3 strokes[4] = {
        look * (Quaternion::Euler(0, arrowHeadAngle, 0) * Vector3::Back()),
        look * (Quaternion::Euler(0, -arrowHeadAngle, 0) * Vector3::Back()),
        look * (Quaternion::Euler(arrowHeadAngle, 0, 0) * Vector3::Back()),
        look * (Quaternion::Euler(-arrowHeadAngle, 0, 0) * Vector3::Back()),
    };
    // The strokes have unit length, so the scale is the head's length. At 0.2 and 35 degrees each
    // runs about 0.164 back along the arrow and 0.115 out to the side.
    for (const Vector3& s : strokes) DebugDrawRay(arrowEndPosition, s * arrowHeadLength, color);
}

void DebugHelper::DebugDrawCross(Vector3 spot, float crossSize, Color color) {
    // crossSize is the side of the square whose diagonals are drawn, not the stroke length: size 2
    // gives h = 1 and strokes about 2.83 long.
    const float h = crossSize * 0.5f;
    AddLine(spot + Vector3(-h, -h, 0), spot + Vector3(h, h, 0), color);
    AddLine(spot + Vector3(-h, h, 0), spot + Vector3(h, -h, 0), color);
}

void DebugHelper::DrawGizmoPoint(Vector3 position, float size, Color color) {
    if (!DrawingEnabled()) return;
    constexpr int Segments = 16;
    // Gives point i of a circle in the x-y (0), x-z (1) or y-z (2) plane, in steps of 360 / 16 =
    // 22.5 degrees.
    const auto onCircle = [&](int plane, int i) {
        const float a = static_cast<float>(i) * 2.0f * 3.14159265f / static_cast<float>(Segments);
        const float c = std::cos(a) * size, s = std::sin(a) * size;
        if (plane == 0) return position + Vector3(c, s, 0);
        if (plane == 1) return position + Vector3(c, 0, s);
        return position + Vector3(0, c, s);
    };
    // Index 16 is a full turn and lands back on point 0, which closes each circle without a
    // special case; 3 × 16 = 48 lines in all.
    for (int plane = 0; plane < 3; ++plane)
        for (int i = 0; i < Segments; ++i) AddLine(onCircle(plane, i), onCircle(plane, i + 1), color);
}

void DebugHelper::DrawPoint(Vector3 position, Color color, float size) {
    if (!DrawingEnabled()) return;
    const Vector3 points[6] = {
        position + Vector3::Up() * size,      position - Vector3::Up() * size,
        position + Vector3::Right() * size,   position - Vector3::Right() * size,
        position + Vector3::Forward() * size, position - Vector3::Forward() * size,
    };
    // Starting j at i + 1 takes each pair once and never joins a point to itself. Twelve of the
    // lines are the outer edges, the other three the axes through the centre.
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j) AddLine(points[i], points[j], color);
}

void DebugHelper::DrawCube(Vector3 position, Color color, Vector3 size) {
    if (!DrawingEnabled()) return;
    const Vector3 h = size * 0.5f;
    // The bits of i pick the side on each axis: 1 for x, 2 for y, 4 for z. Corner 5 is thus +x,
    // -y, +z. The loop below draws an edge only from the end whose bit is clear, so none is drawn
    // twice.
    const auto corner = [&](int i) {
        return position + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    };
    // Corners differ in one bit along each edge: 12 pairs.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) AddLine(corner(i), corner(i | bit), color);
}

void DebugHelper::DrawGizmoRectangle(Vector2 center, Vector2 size, Color color) {
    DrawRectangle(Vector3(center.x, center.y, 0), color, size);
}

void DebugHelper::DrawRectangle(platform::Rect rectangle, Color color) {
    // The overload it calls places a rectangle by its centre, so the centre is passed rather than
    // a corner.
    const Vector2 c = rectangle.Center();
    DrawRectangle(Vector3(c.x, c.y, 0), color, Vector2(rectangle.width, rectangle.height));
}

void DebugHelper::DrawRectangle(Vector3 position, Color color, Vector2 size) {
    if (!DrawingEnabled()) return;
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // Corners run in order round the outline, so each line starts where the last ended and d to a
    // closes it. Size (4, 2) gives offsets (-2, -1), (2, -1), (2, 1) and (-2, 1), all at the z of
    // `position`.
    const Vector3 a = position + Vector3(-hx, -hy, 0), b = position + Vector3(hx, -hy, 0);
    const Vector3 c = position + Vector3(hx, hy, 0), d = position + Vector3(-hx, hy, 0);
    AddLine(a, b, color);
    AddLine(b, c, color);
    AddLine(c, d, color);
    AddLine(d, a, color);
}

}  // namespace GameEngine
