#pragma once
// Developer aids, reachable from anywhere: ray casts that can draw the ray they cast, a log line stamped with the
// game clock, the on-screen console (created on first use), and debug drawings (lines, arrows, crosses, points,
// boxes, rectangles). Drawings go to the engine's debug line list only while debug drawing is on (the window's
// F1 key, or a test), so a run without it pays one compare per call; none of this changes the game's state.

#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/debug/DebugLines.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace GameEngine {

class ConsoleHelper;

class DebugHelper {
public:
    DebugHelper() = delete;

    /// Name of the scene object the console lives on.
    static constexpr const char* ConsoleObjectName = "ConsoleHelper";

    // Debug drawing is on for the current engine.
    static bool DrawingEnabled() { return platform::DebugLines::DrawingEnabled(); }

    // A physics ray against `mask` (triggers ignored); the hit, or an empty record (distance 0, no collider).
    // With `drawGizmo` the ray is drawn first, `distance` long, in `color`.
    static platform::RaycastHit Raycast3D(platform::Vector3 origin, platform::Vector3 direction, float distance,
                                          int32_t mask, platform::Color color, bool drawGizmo = false);
    // The same, and whether the ray hit.
    static bool Raycast3D(platform::Vector3 origin, platform::Vector3 direction, float distance, int32_t mask,
                          platform::Color color, platform::RaycastHit& hit, bool drawGizmo = false);
    // The hit when there was one.
    static std::optional<platform::RaycastHit> Raycast3DOnlyHit(platform::Vector3 origin, platform::Vector3 direction,
                                                                float distance, int32_t mask, platform::Color color,
                                                                bool drawGizmo = false);

    // One log line: the game clock in seconds, a blank, the message; wrapped in <color=COLOR>...</color> when a
    // colour is given.
    static void DebugLogTime(std::string_view message, std::string_view color = {});
    // The line as DebugLogTime writes it.
    static std::string TimeStamped(std::string_view message, std::string_view color = {});

    // Adds a line to the on-screen console (created with font size 10 when there is none).
    static void DebugOnScreen(std::string_view message);
    // Adds "<b>label</b> : value" to the on-screen console (created with `fontSize` when there is none).
    template <class T> static void DebugOnScreen(std::string_view label, const T& value, int fontSize) {
        InstantiateOnScreenConsole(fontSize);
        AddConsoleLine(fmt::format("<b>{}</b> : {}", label, value));
    }
    // Creates the console object when there is none; an existing console keeps its font size.
    static void InstantiateOnScreenConsole(int fontSize = 10);
    // The console, or nullptr before the first use (and after its scene went).
    static ConsoleHelper* Console();

    // A line from `from` to `to`, kept for `duration` s of game time (0: this frame).
    static void DebugDrawLine(platform::Vector3 from, platform::Vector3 to, platform::Color color,
                              float duration = 0.0f);
    // A line from `origin` along `direction` (its length is the ray's).
    static void DebugDrawRay(platform::Vector3 origin, platform::Vector3 direction, platform::Color color,
                             float duration = 0.0f);

    // The ray with an arrow head 3 long at 25 degrees (the large arrow of scene overviews).
    static void DrawGizmoArrow(platform::Vector3 origin, platform::Vector3 direction, platform::Color color);
    // The ray with an arrow head 0.2 long at 35 degrees.
    static void DebugDrawArrow(platform::Vector3 origin, platform::Vector3 direction, platform::Color color);
    // The ray direction × arrowLength from origin, with the given head at its end.
    static void DebugDrawArrow(platform::Vector3 origin, platform::Vector3 direction, platform::Color color,
                               float arrowLength, float arrowHeadLength = 0.2f, float arrowHeadAngle = 35.0f);
    // Four head strokes back from the arrow's end, turned by ± the angle about the arrow's own x and y; nothing
    // for a zero direction. Overview and debug drawings are the same lines in this engine, so `drawGizmos`
    // changes nothing but is kept for the callers that say which they mean.
    static void DrawArrowEnd(bool drawGizmos, platform::Vector3 arrowEndPosition, platform::Vector3 direction,
                             platform::Color color, float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.0f);
    // An X of side crossSize centred on spot, in the x-y plane.
    static void DebugDrawCross(platform::Vector3 spot, float crossSize, platform::Color color);
    // A wire sphere of radius size: three circles.
    static void DrawGizmoPoint(platform::Vector3 position, float size, platform::Color color);
    // Every pair of the six points position ± size along up, right and forward: 15 lines.
    static void DrawPoint(platform::Vector3 position, platform::Color color, float size);
    // The twelve edges of a box of that size centred at position.
    static void DrawCube(platform::Vector3 position, platform::Color color, platform::Vector3 size);
    // The four edges of a rectangle in the x-y plane.
    static void DrawGizmoRectangle(platform::Vector2 center, platform::Vector2 size, platform::Color color);
    static void DrawRectangle(platform::Rect rectangle, platform::Color color);
    static void DrawRectangle(platform::Vector3 position, platform::Color color, platform::Vector2 size);
    // Editor-only drawings: nothing at run time.
    static void DrawHandlesBounds(const platform::Bounds& /*bounds*/, platform::Color /*color*/) {}
    static void DrawSolidRectangle(platform::Vector3 /*position*/, platform::Vector3 /*size*/,
                                   platform::Color /*borderColor*/, platform::Color /*solidColor*/) {}

private:
    static void AddConsoleLine(std::string_view line);
};

}  // namespace GameEngine
