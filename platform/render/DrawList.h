#pragma once
// What one frame would draw, as the render model hands it to a backend: the camera's matrices, the lights, and
// one item per visible renderer or particle system, opaque first, then blended ones from far to near. A particle
// system's item carries its visible particles as one batch (far to near among themselves), so a backend draws
// them in one go and the list does not grow by an item, with its handles to copy, per particle.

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

// One particle of a system's batch: a camera-facing quad of side Size centred at Position, in its tint.
struct ParticleDraw {
    Vector3 Position;        ///< world space
    float Size = 1.0f;       ///< world units, the side of the quad
    Color Tint = Color::White();
    float ViewDepth = 0.0f;  ///< distance in front of the camera (orders the batch far to near)
};

struct DrawItem {
    DrawItemKind Kind = DrawItemKind::Mesh;
    std::shared_ptr<const Mesh> MeshData;        ///< the shape (a quad for sprites and particles, none for lines)
    std::shared_ptr<const Material> MaterialData;  ///< the material drawn with; none draws plain colour
    /// Local to world of the shape (size and flips included). A particle batch's quads take its first two
    /// columns as their right and up and scale them by each particle's size.
    Matrix4x4 World;
    Color Tint = Color::White();                 ///< final colour: material colour times the renderer's own
    BlendMode Blend = BlendMode::Opaque;         ///< blend state to draw with
    int RenderQueue = Shader::GeometryQueue;     ///< lower draws first
    std::string Texture;                         ///< texture or sprite path; empty for none
    float ViewDepth = 0.0f;                      ///< distance in front of the camera (sorts blended items)
    int LineIndex = -1;                          ///< index into DrawList::Lines for line items
    /// A particle item's batch: ParticleCount entries of DrawList::Particles from FirstParticle. A particle item
    /// with none is one quad by its World and Tint.
    uint32_t FirstParticle = 0;
    uint32_t ParticleCount = 0;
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
    std::vector<ParticleDraw> Particles;  ///< the particle items' batches
    std::vector<LightDraw> Lights;
    DepthOfFieldSettings DepthOfField;    ///< of the first enabled post-processing volume; disabled when none
    EnvironmentSettings Environment;      ///< of the first enabled scene environment; disabled when none
    float Time = 0.0f;                    ///< s of game time, for surfaces that move by themselves (lava)

    int CountOf(DrawItemKind kind) const {
        int n = 0;
        for (const auto& i : Items) n += i.Kind == kind ? 1 : 0;
        return n;
    }
    // Particles drawn: those of every batch (a particle item without one counts as one).
    int ParticlesDrawn() const {
        int n = 0;
        for (const auto& i : Items)
            if (i.Kind == DrawItemKind::Particle) n += i.ParticleCount > 0 ? static_cast<int>(i.ParticleCount) : 1;
        return n;
    }
    void Clear() {
        HasCamera = false;
        CameraName.clear();
        View = Projection = Matrix4x4::Identity();
        Items.clear();
        Lines.clear();
        Particles.clear();
        Lights.clear();
        DepthOfField = {};
        DepthOfField.Enabled = false;
        Environment = {};
        Environment.Enabled = false;
    }
};

}  // namespace platform
