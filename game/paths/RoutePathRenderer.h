#pragma once
// Draws the path on its object with the line renderer beside it: a Catmull-Rom curve through the waypoints (the
// curve the movers' curved tweens follow), or the straight segments. Once at start, and every frame with onUpdate
// (reusing its buffers, so a redraw allocates nothing). A path with fewer than 2 points draws nothing and says so
// once.

#include <vector>

#include "platform/math/Vector3.h"
#include "platform/object/Component.h"

namespace platform {
class LineRenderer;
}

namespace GameEngine {

class RoutePathManager;

class RoutePathRenderer : public platform::Component {
public:
    /// Redraw every frame (for paths whose waypoints move).
    bool onUpdate = false;
    /// Curve parameter step between line points, 0..1; 0 means 0.05. Smaller is smoother and longer.
    float spacing = 0.05f;

    void Start() override;
    void Update() override;

    void StartRenderer();
    void Render();
    void DrawCurved();
    void DrawLinear();

    platform::LineRenderer* Line() const { return _line; }

private:
    RoutePathManager* _path = nullptr;
    platform::LineRenderer* _line = nullptr;
    std::vector<platform::Vector3> _points;
    bool _toldTooFew = false;
};

}  // namespace GameEngine
