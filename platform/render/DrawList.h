#pragma once
// What one frame would draw, as the render model hands it to a backend: the camera's matrices, the lights, and
// one item per visible renderer or live particle, opaque first, then blended ones from far to near.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/render/EnvironmentSettings.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PostProcessProfile.h"

namespace platform {

class GameObject;

enum class DrawItemKind { Mesh, Sprite, Line, Particle };

struct DrawItem {
    DrawItemKind Kind = DrawItemKind::Mesh;
    std::shared_ptr<const Mesh> MeshData;        ///< the shape (a quad for sprites and particles, none for lines)
    std::shared_ptr<const Material> MaterialData;  ///< the material drawn with; none draws plain colour
    Matrix4x4 World;                             ///< local to world of the shape (size and flips included)
    Color Tint = Color::White();                 ///< final colour: material colour times the renderer's own
    BlendMode Blend = BlendMode::Opaque;         ///< blend state to draw with
    int RenderQueue = Shader::GeometryQueue;     ///< lower draws first
    std::string Texture;                         ///< texture or sprite path; empty for none
    float ViewDepth = 0.0f;                      ///< distance in front of the camera (sorts blended items)
    int LineIndex = -1;                          ///< index into DrawList::Lines for line items
    Ref<GameObject> Object;                      ///< the drawing object, for summaries and debugging
    uint32_t Sequence = 0;                       ///< registration order of its renderer: breaks ties in the sort

    // The drawing object's name; empty once it is gone. A handle, not a copy: a long name would cost an
    // allocation per item and frame.
    std::string_view ObjectName() const;
};

// A polyline in world space with its widths and colours at both ends.
struct LineDraw {
    std::vector<Vector3> Points;
    bool Loop = false;
    float StartWidth = 1.0f;
    float EndWidth = 1.0f;
    Color StartColor = Color::White();
    Color EndColor = Color::White();
};

struct LightDraw {
    LightType Type = LightType::Directional;
    Color LightColor = Color::White();
    float Intensity = 1.0f;
    float Range = 10.0f;
    float SpotAngle = 30.0f;
    Vector3 Position;
    Vector3 Direction = Vector3::Forward();
};

struct DrawList {
    bool HasCamera = false;               ///< false when no main camera exists: nothing is drawn
    std::string CameraName;
    Matrix4x4 View;
    Matrix4x4 Projection;
    Color Background = Color::Black();
    std::vector<DrawItem> Items;
    std::vector<LineDraw> Lines;
    std::vector<LightDraw> Lights;
    DepthOfFieldSettings DepthOfField;    ///< of the first enabled post-processing volume; disabled when none
    EnvironmentSettings Environment;      ///< of the first enabled scene environment; disabled when none
    float Time = 0.0f;                    ///< s of game time, for surfaces that move by themselves (lava)

    int CountOf(DrawItemKind kind) const {
        int n = 0;
        for (const auto& i : Items) n += i.Kind == kind ? 1 : 0;
        return n;
    }
    void Clear() {
        HasCamera = false;
        CameraName.clear();
        View = Projection = Matrix4x4::Identity();
        Items.clear();
        Lines.clear();
        Lights.clear();
        DepthOfField = {};
        DepthOfField.Enabled = false;
        Environment = {};
        Environment.Enabled = false;
    }
};

}  // namespace platform
