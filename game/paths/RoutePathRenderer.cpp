#include "game/paths/RoutePathRenderer.h"

#include <cmath>

#include "game/paths/RoutePathManager.h"
#include "game/paths/RouteWaypointManager.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/LineRenderer.h"

namespace GameEngine {

void RoutePathRenderer::Start() {
    _line = GetComponent<platform::LineRenderer>();
    _path = GetComponent<RoutePathManager>();
    if (_path) StartRenderer();
}

void RoutePathRenderer::StartRenderer() { Render(); }

void RoutePathRenderer::Update() {
    if (onUpdate && _path) Render();
}

void RoutePathRenderer::Render() {
    if (!_line || !_path) return;
    if (!(spacing >= 0.0f)) spacing = 0.0f;
    if (spacing > 1.0f) spacing = 1.0f;
    if (spacing == 0.0f) spacing = 0.05f;
    _path->GetPathPoints(false, _points);
    if (_points.size() < 2) {
        // Nothing to join: the curve would read before its first control point.
        _line->Positions.clear();
        if (!_toldTooFew)
            platform::Log::Warning("RoutePathRenderer '" + GetGameObject().Name() + "': the path has " +
                                   std::to_string(_points.size()) + " point(s), 2 are needed to draw it");
        _toldTooFew = true;
        return;
    }
    if (!_path->drawCurved) {
        DrawLinear();
        return;
    }
    // The ends are repeated as the curve's outer control points, so it starts and stops on the first and last.
    _points.insert(_points.begin(), _points.front());
    _points.push_back(_points.back());
    DrawCurved();
}

void RoutePathRenderer::DrawCurved() {
    // Half steps round to the even neighbour, as the default rounding mode does.
    const int steps = static_cast<int>(std::nearbyint(1.0f / spacing));
    _line->Positions.resize(static_cast<size_t>(steps) + 1);
    float t = 0.0f;
    for (int k = 0; k <= steps; ++k) {
        _line->Positions[static_cast<size_t>(k)] = RouteWaypointManager::GetPoint(_points, t);
        t += spacing;
    }
}

void RoutePathRenderer::DrawLinear() { _line->Positions.assign(_points.begin(), _points.end()); }

}  // namespace GameEngine
