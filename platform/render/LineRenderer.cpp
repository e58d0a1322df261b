/*
 * Holds a polyline's points and turns them into one draw item per collection. Points are stored as
 * given, in world or local space; WorldPosition applies the transform when needed, and both the
 * bounds and the collected line go through it. Collection copies points, widths and colours into
 * the list, so later edits don't alter a line already collected.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"

namespace platform {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) count = 0;
    // Copied before the resize; growing from 3 points to 5 repeats the third twice, adding no
    // visible length.
    Vector3 fill = Positions.empty() ? Vector3::Zero() : Positions.back();
    Positions.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Warning("LineRenderer on \"" + GetGameObject().Name() + "\": position index " + std::to_string(index) +
                     " is outside 0.." + std::to_string(PositionCount() - 1));
        return;
    }
    Positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return Vector3::Zero();
    return Positions[static_cast<size_t>(index)];
}

Vector3 LineRenderer::WorldPosition(int index) const {
    Vector3 p = GetPosition(index);
    return UseWorldSpace ? p : GetTransform().TransformPoint(p);
}

Bounds LineRenderer::WorldBounds() const {
    if (Positions.empty()) return {GetTransform().Position(), Vector3::Zero()};
    Bounds b{WorldPosition(0), Vector3::Zero()};
    for (int i = 1; i < PositionCount(); ++i) b.Encapsulate(WorldPosition(i));
    // The points alone have no thickness, so the box grows by the wider end's width.
    b.Expand(std::max(StartWidth, EndWidth));
    return b;
}

void LineRenderer::CollectDrawItems(const Camera& camera, DrawList& list) const {
    // One point makes no segment; returning here leaves both lists untouched.
    if (PositionCount() < 2) return;
    LineDraw& line = list.Lines.emplace_back();
    line.Points.reserve(Positions.size());
    for (int i = 0; i < PositionCount(); ++i) line.Points.push_back(WorldPosition(i));
    line.Loop = Loop;
    line.StartWidth = StartWidth;
    line.EndWidth = EndWidth;
    line.StartColor = StartColor;
    line.EndColor = EndColor;

    DrawItem& item = list.Items.emplace_back();
    item.Kind = DrawItemKind::Line;
    item.World = Matrix4x4::Identity();
    FillMaterial(item);
    if (!SharedMaterial()) {
        // Without a material a line is drawn in its own colours, blended so that faded ends fade.
        item.Blend = BlendMode::Fade;
        item.RenderQueue = Shader::TransparentQueue;
    }
    // An index stays valid when Lines reallocates; the third line collected gets 2.
    item.LineIndex = static_cast<int>(list.Lines.size() - 1);
    // The whole line sorts by a single depth, that of its box's centre.
    item.ViewDepth = camera.WorldToViewportPoint(WorldBounds().center).z;
    item.Object = Ref<GameObject>(GetGameObject());
}

}  // namespace platform
