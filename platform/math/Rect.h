#pragma once
// Axis-aligned 2D rectangle: position (x, y) of its minimum corner plus width and height. Used for screen
// and canvas areas. Width and height are expected to be non-negative; MinMaxRect builds one from corners.

#include "platform/math/Vector2.h"

namespace platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    // From two opposite corners, in either order.
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        float x0 = xMin < xMax ? xMin : xMax, x1 = xMin < xMax ? xMax : xMin;
        float y0 = yMin < yMax ? yMin : yMax, y1 = yMin < yMax ? yMax : yMin;
        return {x0, y0, x1 - x0, y1 - y0};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }

    // Closed on every side: a point on the edge is inside.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
    // Closed too: rectangles that only share an edge or a corner overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return x <= o.XMax() && o.x <= XMax() && y <= o.YMax() && o.y <= YMax();
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace platform
