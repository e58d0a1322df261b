#pragma once

// Draws the render model with OpenGL 3.3: a gradient sky and distance fog when the scene sets an environment, lit
// primitive meshes (one directional light with a soft shadow map, up to four point lights, a sky/ground ambient,
// contact shading, procedural surface patterns chosen by the material), blended items after the opaque ones in the list's order, sprites,
// line ribbons and particles, the depth-of-field blur when a volume asks for it, then the UI canvases on top. Everything the GPU needs is cached, so a
// steady frame allocates nothing on our side.

#include <epoxy/gl.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backends/gl/GlMeshCache.h"
#include "platform/backends/gl/GlShaderProgram.h"
#include "platform/backends/gl/GlTextCache.h"
#include "platform/backends/gl/GlTextureCache.h"
#include "platform/backends/gl/GlVideoRenderer.h"
#include "platform/debug/DebugLines.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/DrawList.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIWorld.h"

namespace platform {

struct GlRenderSettings {
    /// Texels per side of the directional light's shadow map; 0 switches shadows off.
    int ShadowMapSize = 2048;
    /// Largest half size (world units) of the area the shadow map covers around what is drawn.
    float ShadowRadiusLimit = 40.0f;
    /// Light from above on surfaces facing up, as a fraction of white.
    float AmbientSky = 0.42f;
    /// Light from below on surfaces facing down; lower than the sky so that box faces differ.
    float AmbientGround = 0.22f;
    /// How dark a fully shadowed surface is next to a lit one (0: no light from the sun at all).
    float ShadowDarkness = 0.75f;
    /// Shadow edges filtered over 3 x 3 samples; false takes one sample (hard, stair-stepped edges, cheaper).
    bool SoftShadows = true;
    /// Radius of the soft filter in shadow-map texels: up to 2 the 3 x 3 grid, beyond it a disc of 16 samples.
    float ShadowSoftness = 1.5f;
    /// Walls and blocks darken a little where they meet the ground.
    bool AmbientOcclusion = true;
    /// The fine noise in the surface patterns and the clouds; false keeps the tiles, planks, lava flow and cloud
    /// puffs with a fraction of the noise lookups per pixel.
    bool SurfaceDetail = true;
    /// The depth-of-field blur is drawn when a volume asks for it; false skips its full-screen pass.
    bool DepthOfField = true;
    /// Samples per pixel of the world (drawn off screen and resolved); 1 = none. Capped by the driver.
    int Multisampling = 1;
    /// The world is drawn at this fraction of the window's pixels and stretched; 1 = full. Kept to 0.25..1.
    float RenderScale = 1.0f;
};

class GlRenderBackend : public RenderBackend {
public:
    // The settings stand until the game's quality level next changes; from then on the level's row decides.
    explicit GlRenderBackend(GlRenderSettings settings = {})
        : _settings(settings), _qualityRevision(QualitySettings::Revision()) {}
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    // Builds shaders and buffers; needs a current GL 3.3 context. False (with an error line) when it cannot.
    bool Initialize();
    bool IsInitialized() const { return _initialized; }
    // The drawable size in pixels; the world and the UI are drawn over all of it.
    void SetViewport(int widthPixels, int heightPixels);

    // Clears to the camera's background and draws the world of the list (nothing but the clear without a camera).
    void Draw(const DrawList& list) override;
    // The world is complete; the window run draws the UI and shows the frame, so nothing happens here.
    void Present() override {}
    // Debug lines through the last world frame's camera, over the world (never hidden by it: most probe rays start
    // inside the character's own box); nothing without a camera.
    void DrawDebugLines(std::span<const DebugLine> lines);
    // Draws UI items over the world, bottom first: overlay items in pixels from the bottom-left, world-space
    // images and text through the last world frame's camera and depth.
    void DrawUi(const std::vector<UIDrawItem>& items);
    // Lets the glyph atlas start afresh if it overflowed; once per frame after the UI.
    void EndFrame() { _texts.EndFrame(); }

    // The pixels drawn so far this frame, RGBA, rows from the bottom (as GL and Camera screen points count).
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // Writes the frame drawn so far as a PNG; false with an error line when it cannot.
    bool SaveScreenshot(const std::string& file) const;

    // The depth-of-field settings of the last list (drawn as a blur by distance from the focus).
    const DepthOfFieldSettings& DepthOfField() const { return _depthOfField; }
    // What the drawing uses now: the constructor's settings, or the quality level's after a change.
    const GlRenderSettings& Settings() const { return _settings; }
    uint64_t FramesDrawn() const { return _frames; }
    // Wall time spent issuing the world's draws since the start (the GPU may finish later, at the swap).
    double DrawSeconds() const { return _drawSeconds; }
    size_t CachedMeshCount() const { return _meshes.Size(); }
    // Glyphs rasterised so far (each once per font, size and style).
    size_t CachedTextCount() const { return _texts.TextCount(); }
    // The fonts and glyphs the UI text is drawn with.
    GlTextCache& TextCache() { return _texts; }
    // Video frames sent to the GPU so far.
    uint64_t VideoUploads() const { return _video.Uploads(); }

private:
    // What the UI and the debug lines draw over the finished world with: the window's framebuffer, no depth, no
    // culling, alpha blending.
    void BeginOverlayPass();
    struct ColorVertex {
        float X, Y, Z;
        float U, V;
        float R, G, B, A;
    };

    bool BuildVariants(GlShaderProgram (&programs)[2], std::string_view name, const char* vertex, const char* fragment,
                       const std::vector<const char*>& uniforms);
    void ChooseVariants();
    void DrawWorld(const DrawList& list);
    void DrawScene(const DrawList& list, GLuint target);
    bool EnsureSceneTarget();
    void ReleaseSceneTarget();
    void DrawDepthOfField(const DrawList& list);
    bool BuildShadowTarget();
    void ReleaseShadowTarget();
    // The off-screen world of multisampling and render scale; false (once, with a warning) when the driver has none.
    bool EnsureWorldTarget(int width, int height, int samples);
    void ReleaseWorldTarget();
    // Resolves and stretches the world target into the window, with its depth.
    void PresentWorldTarget();
    // Takes over the quality level's shadow map and effects once per change (checked once a frame).
    void FollowQualityLevel();
    void DrawShadowPass(const DrawList& list, const Matrix4x4& lightViewProj);
    bool ComputeLightViewProj(const DrawList& list, Vector3 lightDirection, Vector3 cameraPosition,
                              Vector3 cameraForward, Matrix4x4& out) const;
    void DrawMeshItem(const DrawItem& item);
    // The environment's gradient dome and cloud sea behind the world, with a glow toward the sun: drawn after the
    // opaque surfaces, where they left the background.
    void DrawSky(const EnvironmentSettings& environment, Vector3 sunDirection, Color sunColor, float time);
    void DrawLines(const DrawList& list, const DrawItem& item, const Matrix4x4& viewProj, Vector3 cameraPosition);
    void ApplyBlend(BlendMode blend);
    void StreamColorVertices(const Matrix4x4& matrix, GLuint texture, GLenum primitive);
    // Uploads the streamed vertices and draws them with the program and texture bound now.
    void DrawStream(GLenum primitive);
    // A particle item: its batch (or, without one, the item itself as one quad) in one draw.
    void DrawParticles(const DrawList& list, const DrawItem& item);
    void PushUiRect(Rect r, Color c, float u0, float v0, float u1, float v1);
    void DrawUiImage(const UIDrawItem& item);
    // Scissors an overlay item to the clip of the masks above it, or lifts the scissor.
    void ApplyUiClip(const UIDrawItem& item);
    void DrawUiText(const UIDrawItem& item);
    void DrawUiWorldImage(const UIDrawItem& item);
    void DrawUiWorldText(const UIDrawItem& item);
    // Streams the glyphs of a laid-out text: a layout point (x, y) lands at origin + x * alongX + y * alongY;
    // `snap` puts glyphs on whole pixels (overlay text).
    void DrawGlyphs(const TextLayout& layout, const std::string& font, Color color, Vector3 origin, Vector3 alongX,
                    Vector3 alongY, bool snap, const Matrix4x4& matrix);

    GlRenderSettings _settings;
    uint64_t _qualityRevision = 0;
    bool _initialized = false;
    int _width = 1280;
    int _height = 720;
    uint64_t _frames = 0;
    double _drawSeconds = 0.0;

    // The lit surfaces and the sky, each built without (0) and with (1) the fine detail; the quality level picks.
    GlShaderProgram _litPrograms[2];
    GlShaderProgram _skyPrograms[2];
    GlShaderProgram* _lit = &_litPrograms[1];
    GlShaderProgram* _sky = &_skyPrograms[1];
    GlShaderProgram _depth;
    GlShaderProgram _colored;
    GlShaderProgram _blur;
    GlShaderProgram _particles;
    GlMeshCache _meshes;
    GlTextureCache _textures;
    GlTextCache _texts;
    GlVideoRenderer _video;   // video pictures in the UI (VideoImage)

    const Mesh* _quad = nullptr;   // the shared quad primitive: drawn two-sided
    const Mesh* _cube = nullptr;   // the shared cube: edges and contact shading are measured on it
    GLuint _shadowFramebuffer = 0;
    GLuint _shadowTexture = 0;
    GLuint _whiteTexture = 0;
    GLuint _dotTexture = 0;
    GLuint _emptyArray = 0;        // the full-screen pass makes its triangle from the vertex ids
    GLuint _sceneFramebuffer = 0;  // the world drawn off screen for the depth-of-field pass
    GLuint _sceneColor = 0;
    GLuint _sceneDepth = 0;
    int _sceneWidth = 0, _sceneHeight = 0;
    int _drawWidth = 1280, _drawHeight = 720;   // the world's viewport: the window's, or the world target's
    GLuint _worldFramebuffer = 0;
    GLuint _worldBuffers[2] = {0, 0};      // colour, depth
    GLuint _resolveFramebuffer = 0;
    GLuint _resolveBuffers[2] = {0, 0};
    int _worldWidth = 0, _worldHeight = 0, _worldSamples = 0;
    bool _worldTargetFailed = false;
    bool _sceneTargetFailed = false;
    GLuint _streamArray = 0;
    GLuint _streamBuffer = 0;
    size_t _streamCapacity = 0;
    std::vector<ColorVertex> _stream;

    Matrix4x4 _viewProj;
    Matrix4x4 _lightViewProj;
    bool _hasShadow = false;
    bool _hasCamera = false;
    DepthOfFieldSettings _depthOfField;
    std::vector<int> _faceIds;   // the text cache's face of each face of the layout being drawn
};

}  // namespace platform
