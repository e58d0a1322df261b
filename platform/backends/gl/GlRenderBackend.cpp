/*
 * Turns a frame's DrawList into OpenGL calls and lays debug lines and UI over the result in the
 * window's framebuffer. Draw goes through DrawWorld, which picks up quality changes, decides
 * between the window, a multisampled or scaled target and the depth-of-field target, and lets
 * DrawScene render shadow map, surfaces, sky, lines and particles into it. DrawScene leaves
 * _viewProj and _hasCamera behind for the debug lines and the world-space UI, so the world has to
 * be drawn first. Lines, particles, UI and glyphs share one vertex list, _stream, which is filled,
 * uploaded by DrawStream and emptied again.
 */
#include "platform/backends/gl/GlRenderBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextGraphic.h"
#include "platform/video/VideoImage.h"

namespace platform {

namespace {

// Must equal the array sizes of uPointPositionRange and uPointColor in LitFragment, since
// DrawScene uploads this many slots each frame.
constexpr int MaxPointLights = 4;

// The material floats that choose a surface pattern (0 none) and the size of its tiles in world units.
constexpr std::string_view PatternProperty = "_Pattern";
// Read only when the pattern is not 0. The shader raises the scale to at least 0.05, so a material
// that carries 0 does not lead to a division by zero.
constexpr std::string_view PatternScaleProperty = "_PatternScale";

// Lit surfaces: world-space shading with the sun's shadow looked up in a depth map through hardware comparison
// (one tap, a 3 x 3 grid, or a rotated disc of 16 for the widest, softest edges), a hemisphere ambient, contact
// shading at the foot of walls and blocks, the environment's distance fog, and the procedural surface patterns
// that tell floors, walls, lava, crates and glowing pads apart without a single texture.
// Value noise for the procedural surfaces and the clouds; put into a fragment shader after its version line.
const char* NoiseGlsl = R"(
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
)";

// The fragment source with the noise functions after its first line (the version must come first), built with or
// without the fine detail. A compile-time switch rather than a uniform: the cloud loop bound by a uniform could not
// be unrolled and made the software rasteriser's sky slower than the fixed three octaves it was meant to trim.
std::string WithPrelude(const char* shader, const std::string& prelude) {
    // The text goes in just behind the first newline, so each shader literal has to open with its
    // version directive and end that line. Without a newline, find would give npos, npos + 1 wraps
    // to 0, and the prelude would land in front of the version.
    std::string source = shader;
    source.insert(source.find('\n') + 1, prelude);
    return source;
}
// DETAIL is defined in both cases, as 1 or 0, because the sky's cloud loop uses it inside an
// ordinary expression, where an undefined name would not compile.
std::string WithNoise(const char* fragment, bool detail) {
    return WithPrelude(fragment, std::string(detail ? "#define DETAIL 1\n" : "#define DETAIL 0\n") + NoiseGlsl);
}

// Passes the untouched model position on as vLocal, from which the fragment shader measures box
// edges and height above the foot. The normal has its own matrix so that uneven scaling does not
// tilt it, and is left unnormalised here because interpolation would shorten it again anyway.
// vLight is the same world point in the sun's clip space, for the shadow lookup.
const char* LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uWorld;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
out vec3 vLocal;
void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vUv = aUv;
    vLocal = aPosition;
    vLight = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Works in a fixed order: texture, cutoff, pattern, light, emission, fog and last the
// multiplication by alpha, so that glow and fog fade with a transparent surface too. The shadow
// bias runs from 0.0015 for a face turned to the sun to 0.0055 for one edge-on. A point light
// falls off with the square of the remaining range: at half its range a quarter is left. Fog from
// 10 to 50 with density 0.5 mixes in 0.25 at distance 30.
const char* LitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
in vec3 vLocal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform int uPremultiply;
uniform float uCutoff;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uHasShadow;
uniform sampler2DShadow uShadow;
uniform float uShadowDarkness;
uniform int uSoftShadows;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPositionRange[4];
uniform vec3 uPointColor[4];
uniform vec3 uFogColor;
uniform vec3 uFog;            // start, end, density; density 0 is no fog
uniform float uTime;
uniform int uPattern;         // 0 plain, 1 stone, 2 lava, 3 wood, 4 glowing pad, 5 metal
uniform float uPatternScale;  // world units of one tile or plank
uniform vec3 uScale;          // the box's size in world units along its own axes
uniform int uAmbientOcclusion;
uniform float uShadowSoftness;
uniform int uBox;             // the unit cube: its local coordinates measure edges and height
out vec4 fragColor;


float SunVisibility(vec3 normal) {
    if (uHasShadow == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Surfaces turned away from the sun need more bias against their own depth.
    float slope = 1.0 - max(dot(normal, -uSunDirection), 0.0);
    float bias = 0.0015 + 0.004 * slope;
    if (uSoftShadows == 0) return texture(uShadow, vec3(p.xy, p.z - bias));
    vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
    float lit = 0.0;
    if (uShadowSoftness <= 2.0) {
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y)
                lit += texture(uShadow, vec3(p.xy + vec2(x, y) * texel * 1.5, p.z - bias));
        return lit / 9.0;
    }
    // A golden-angle disc turned per pixel: a wide penumbra without the grid's banding.
    float turn = Hash(gl_FragCoord.xy) * 6.2831853;
    for (int i = 0; i < 16; ++i) {
        float r = sqrt((float(i) + 0.5) / 16.0) * uShadowSoftness;
        float a = float(i) * 2.39996 + turn;
        lit += texture(uShadow, vec3(p.xy + vec2(cos(a), sin(a)) * r * texel, p.z - bias * (1.0 + r * 0.25)));
    }
    return lit / 16.0;
}

// Distance to the nearest edge of the box face being drawn, in world units.
float EdgeDistance(vec3 n) {
    vec3 d = (0.5 - abs(vLocal)) * uScale;
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return min(d.x, d.z);
    if (a.x >= a.z) return min(d.y, d.z);
    return min(d.x, d.y);
}

// The surface colour and glow of the authored pattern at this point.
vec3 Pattern(vec3 base, vec3 n, out vec3 glow) {
    glow = vec3(0.0);
    if (uPattern == 0) return base;
    float s = max(uPatternScale, 0.05);
    vec3 a = abs(n);
    bool up = a.y >= a.x && a.y >= a.z;
    // Along the face: x/z across floors, the horizontal axis and height on walls.
    vec2 face = up ? vWorld.xz : vec2(a.x >= a.z ? vWorld.z : vWorld.x, vWorld.y);
    float edge = EdgeDistance(n);
    float bevel = smoothstep(0.0, 0.07, edge);
    if (uPattern == 1) {
        // Stone: square flags on floors, offset courses of blocks on walls, each stone its own shade.
        vec2 q = up ? face / s : vec2(face.x / s + 0.5 * floor(face.y / (s * 0.5)), face.y / (s * 0.5));
        vec2 cell = floor(q), f = fract(q);
        float joint = min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y)) * s;
        float mortar = smoothstep(0.015, 0.045, joint);
#if DETAIL
        float shade = 0.9 + 0.16 * Hash(cell) + 0.06 * Noise(face * 3.0);
#else
        float shade = 0.93 + 0.16 * Hash(cell);
#endif
        vec3 c = base * shade * mix(0.72, 1.0, mortar);
        return c * mix(0.7, 1.0, bevel);
    }
    if (uPattern == 2) {
        // Lava: slow flowing cells of bright melt between darker crust, glowing by itself.
        vec2 p = vWorld.xz * 0.9;
#if DETAIL
        float flow = Noise(p + vec2(uTime * 0.35, uTime * 0.2)) * 0.6 + Noise(p * 2.3 - vec2(uTime * 0.5, 0.0)) * 0.4;
        float swell = Noise(p * 0.5) * 6.0;
#else
        float flow = Noise(p + vec2(uTime * 0.35, uTime * 0.2));
        float swell = flow * 3.0;
#endif
        float heat = smoothstep(0.35, 0.75, flow);
        float pulse = 0.85 + 0.15 * sin(uTime * 2.2 + swell);
        glow = mix(vec3(0.55, 0.08, 0.02), vec3(1.0, 0.62, 0.16), heat) * pulse;
        return base * mix(0.35, 0.8, heat);
    }
    if (uPattern == 3) {
        // Wood: planks with a grain, framed by darker boards around every edge of the box.
        float plank = floor(face.y / (s * 0.25));
#if DETAIL
        float grain = Noise(vec2(face.x * 1.5, face.y * 24.0 + plank * 7.0));
#else
        float grain = 0.5;
#endif
        vec3 c = base * (0.86 + 0.14 * Hash(vec2(plank, 3.0)) + 0.1 * grain);
        float seam = smoothstep(0.0, 0.02, abs(fract(face.y / (s * 0.25)) - 0.5) * s * 0.25 - 0.0);
        c *= mix(0.8, 1.0, seam);
        float frame = smoothstep(0.1, 0.13, edge);
        return c * mix(0.62, 1.0, frame) * mix(0.75, 1.0, bevel);
    }
    if (uPattern == 4) {
        // A glowing pad: bright rim, softly breathing, so goals and switches call from across the level.
        float rim = 1.0 - smoothstep(0.05, 0.3, edge);
        float breathe = 0.75 + 0.25 * sin(uTime * 2.5);
        glow = base * (0.1 + 0.5 * rim * breathe);
        return base * mix(0.7, 1.0, rim);
    }
    // Metal: brushed with a light bevel on every edge.
#if DETAIL
    float brush = Noise(vec2(face.x * 40.0, face.y * 2.0));
#else
    float brush = 0.5;
#endif
    float rimLight = 1.0 - smoothstep(0.0, 0.06, edge);
    return base * (0.92 + 0.1 * brush) + vec3(0.18) * rimLight;
}

void main() {
    vec4 base = uColor;
    if (uHasTexture != 0) base *= texture(uTexture, vUv);
    if (base.a < uCutoff) discard;
    vec3 color = base.rgb;
    vec3 glow = vec3(0.0);
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        // Two-sided: a quad seen from behind is lit like its front.
        if (dot(n, uCameraPosition - vWorld) < 0.0) n = -n;
        color = Pattern(base.rgb, n, glow);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        if (uAmbientOcclusion != 0 && uBox != 0 && abs(n.y) < 0.7) {
            // Walls and blocks darken where they meet the ground, as the sky's light reaches in less there.
            float height = (vLocal.y + 0.5) * uScale.y;
            ambient *= mix(0.55, 1.0, smoothstep(0.0, 0.7, height));
        }
        float sun = max(dot(n, -uSunDirection), 0.0);
        float visible = mix(1.0 - uShadowDarkness, 1.0, SunVisibility(n));
        vec3 light = ambient + uSunColor * sun * visible;
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toLight = uPointPositionRange[i].xyz - vWorld;
            float d = length(toLight);
            float fall = clamp(1.0 - d / uPointPositionRange[i].w, 0.0, 1.0);
            light += uPointColor[i] * max(dot(n, toLight / max(d, 1e-4)), 0.0) * fall * fall;
        }
        color = color * light;
    }
    color += uEmission + glow;
    if (uFog.z > 0.0) {
        float d = length(vWorld - uCameraPosition);
        color = mix(color, uFogColor, clamp((d - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0) * uFog.z);
    }
    if (uPremultiply != 0) color *= base.a;
    fragColor = vec4(color, base.a);
}
)";

// The sky: a gradient dome from the horizon up to the zenith and down into the depths below the level, a sea of
// soft clouds far beneath (levels float above it), and a glow where the sun stands, drawn behind everything from
// the camera's view rays.
const char* SkyFragment = R"(#version 330 core
in vec2 vUv;
uniform mat4 uInverseViewProj;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform float uSharpness;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uTime;
out vec4 fragColor;

// Three octaves of cloud noise; two keep the puffs' shapes without the third's rougher edges.
float Clouds(vec2 p) {
    float v = 0.0, a = 0.5;
    for (int i = 0; i < (DETAIL != 0 ? 3 : 2); ++i) {
        v += Noise(p) * a;
        p = p * 2.03 + vec2(17.0, 9.0);
        a *= 0.5;
    }
    return v;
}

void main() {
    vec2 ndc = vUv * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProj * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProj * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float e = dir.y;
    vec3 sky;
    if (e >= 0.0) {
        sky = mix(uSkyHorizon, uSkyTop, 1.0 - pow(1.0 - e, uSharpness));
    } else {
        sky = mix(uSkyHorizon, uSkyBottom, 1.0 - pow(1.0 + e, uSharpness));
        // The cloud sea: a plane far below, its puffs lit by the horizon's light and lost in the haze far off.
        vec2 plane = dir.xz / max(-e, 0.04) * 3.0 + vec2(uTime * 0.05, uTime * 0.02);
        float c = smoothstep(0.45, 0.8, Clouds(plane * 0.35));
        float near = smoothstep(0.02, 0.35, -e);
        sky = mix(sky, mix(uSkyHorizon, vec3(1.0), 0.35), c * near * 0.55);
    }
    float toSun = max(dot(dir, -uSunDirection), 0.0);
    sky += uSunColor * (pow(toSun, 48.0) * 0.35 + pow(toSun, 6.0) * 0.08);
    fragColor = vec4(sky, 1.0);
}
)";

// Particle batches: camera-facing quads streamed in world space with their tints (through the coloured vertices'
// shader), unlit, in the same distance fog as the surfaces around them.
const char* ParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vPosition;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;            // start, end, density; density 0 is no fog
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 color = base.rgb;
    if (uFog.z > 0.0) {
        float d = length(vPosition - uCameraPosition);
        color = mix(color, uFogColor, clamp((d - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0) * uFog.z);
    }
    fragColor = vec4(color, base.a);
}
)";

// Reads only the position at location 0, the same slot the lit shader uses, so the cached vertex
// arrays serve both passes. The light's matrix and the world matrix arrive already multiplied.
const char* DepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightWorld;
void main() { gl_Position = uLightWorld * vec4(aPosition, 1.0); }
)";

// Empty on purpose: the shadow framebuffer has no colour attachment, and the rasteriser writes the
// depth by itself.
const char* DepthFragment = R"(#version 330 core
void main() {}
)";

// Coloured, optionally textured vertices: line ribbons and particles in the world, UI rects in pixels.
const char* ColoredVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec3 vPosition;
void main() {
    vUv = aUv;
    vColor = aColor;
    vPosition = aPosition;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Has no switch for untextured drawing: callers bind a white texel instead, and multiplying by 1
// leaves the vertex colour as it is.
const char* ColoredFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Depth of field: the world drawn off screen is blurred by each pixel's circle of confusion, gathered over a
// disc of taps that skips sharper pixels in front so that in-focus edges do not bleed.
// One triangle over the whole view at the depth DEPTH defines: the blur's at 0, the sky's on the far plane (1),
// where only the background the surfaces left passes the depth test.
const char* FullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, DEPTH, 1.0);
}
)";

// ViewDepth undoes the projection from its z row. With near 1 and far 3 the row is x = 2, y = -3:
// a depth of -1 gives -3 / (-1 - 2) = 1, and a depth of 1 gives -3 / (1 - 2) = 3. Radius keeps the
// focus distance beyond the focal length so that the divisor stays positive. The centre pixel
// always counts with weight 1, so the sum can be divided even when every tap is rejected; a radius
// of half a pixel or less leaves the pixel unblurred.
const char* DepthOfFieldFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uDepth;
uniform vec2 uProjection;     // the projection's z row: clip z = x * view z + y
uniform vec3 uLens;           // focus distance, focal length (world units), aperture diameter (world units)
uniform float uPixelsPerUnit; // circle size in pixels per world unit on the sensor
uniform float uMaxRadius;
out vec4 fragColor;

uniform int uOrthographic;
float ViewDepth(vec2 uv) {
    float ndc = texture(uDepth, uv).r * 2.0 - 1.0;
    return uOrthographic != 0 ? (ndc - uProjection.y) / uProjection.x : uProjection.y / (ndc - uProjection.x);
}

float Radius(float z) {
    float f = uLens.y, focus = max(uLens.x, f * 1.01);
    float coc = abs(uLens.z * f * (z - focus) / (z * (focus - f)));
    return clamp(coc * uPixelsPerUnit, 0.0, uMaxRadius);
}

void main() {
    vec2 texel = 1.0 / vec2(textureSize(uScene, 0));
    float centreDepth = ViewDepth(vUv);
    float radius = Radius(centreDepth);
    vec4 sum = texture(uScene, vUv);
    float weight = 1.0;
    if (radius > 0.5) {
        const int Taps = 24;
        for (int i = 0; i < Taps; ++i) {
            // A golden-angle spiral covers the disc evenly with few taps.
            float r = sqrt((float(i) + 0.5) / float(Taps)) * radius;
            float a = float(i) * 2.39996;
            vec2 uv = vUv + vec2(cos(a), sin(a)) * r * texel;
            float tapDepth = ViewDepth(uv);
            float tapRadius = Radius(tapDepth);
            // A nearer, sharper tap would smear a focused edge over the blurred background: leave it out.
            float w = tapDepth < centreDepth && tapRadius < r ? 0.0 : 1.0;
            sum += texture(uScene, uv) * w;
            weight += w;
        }
    }
    fragColor = vec4((sum / weight).rgb, 1.0);
}
)";

// Indexes into the uniform locations of both lit programs. The order must match the name list
// given to BuildVariants in Initialize entry by entry: a name added or moved in one place only
// makes every later value go to the wrong uniform.
enum LitUniform {
    LWorld, LNormalMatrix, LViewProj, LLightViewProj, LColor, LEmission, LLit, LPremultiply, LCutoff, LHasTexture,
    LTexture, LCameraPosition, LSunDirection, LSunColor, LHasShadow, LShadow, LShadowDarkness, LAmbientSky,
    LAmbientGround, LPointCount, LPointPositionRange, LPointColor, LSoftShadows, LFogColor, LFog, LTime, LPattern,
    LPatternScale, LScale, LAmbientOcclusion, LShadowSoftness, LBox,
};
// Follows the name list of the sky's BuildVariants call in the same way, and serves both sky
// variants.
enum SkyUniform { SInverseViewProj, SSkyTop, SSkyHorizon, SSkyBottom, SSharpness, SSunDirection, SSunColor, STime };
// The matrix is the camera's for lines and world-space UI, and a pixel scale for overlay UI.
enum ColoredUniform { CMatrix, CTexture };
// The first two entries match those of the coloured program in meaning; the rest is the fog, which
// only particles take part in among the streamed batches.
enum ParticleUniform { PMatrix, PTexture, PCameraPosition, PFogColor, PFog };
// Follows the names passed to _blur.Build, where uOrthographic comes last although the shader
// declares it after its output.
enum BlurUniform { BScene, BDepth, BProjection, BLens, BPixelsPerUnit, BMaxRadius, BOrthographic };

// The height of a 35 mm film frame: lens settings in millimetres turn into a blur size on screen through it.
constexpr float SensorHeightMetres = 0.024f;
// The limit for a view 720 pixels high. DrawDepthOfField scales it with the height, so the blur
// covers the same share of the picture: 1080 rows allow 15 pixels.
constexpr float MaxBlurPixels = 10.0f;

// No transpose is asked for because Matrix4x4 stores its columns one after another, as GL expects;
// the first index of m.m is the column, while the call operator takes the row first.
void UploadMatrix(GLint location, const Matrix4x4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, &m.m[0][0]); }

// Uploads three components only, so it fits vec3 uniforms; the alpha is dropped.
void UploadColor(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

// Columns 0 to 2 are the matrix's axes, including their scale, and column 3 is its translation.
// The fourth component is left out.
Vector3 Column(const Matrix4x4& m, int c) { return {m.m[c][0], m.m[c][1], m.m[c][2]}; }

// The triple product of the three axes. Only its sign matters to the caller: a scale of (-1, 1, 1)
// gives -1 and marks a mirrored object.
float Determinant3x3(const Matrix4x4& m) {
    return Vector3::Dot(Column(m, 0), Vector3::Cross(Column(m, 1), Column(m, 2)));
}

}  // namespace

// Deletes through GL calls, so the context that Initialize ran in must still be current. A backend
// that never finished Initialize makes no GL call here.
GlRenderBackend::~GlRenderBackend() {
    if (!_initialized) return;
    ReleaseShadowTarget();
    ReleaseWorldTarget();
    if (_whiteTexture) glDeleteTextures(1, &_whiteTexture);
    if (_dotTexture) glDeleteTextures(1, &_dotTexture);
    if (_streamBuffer) glDeleteBuffers(1, &_streamBuffer);
    if (_streamArray) glDeleteVertexArrays(1, &_streamArray);
    if (_emptyArray) glDeleteVertexArrays(1, &_emptyArray);
    ReleaseSceneTarget();
}

// Resets names and sizes to 0 along with the deletion, so a second call deletes nothing and
// EnsureSceneTarget sees that it has to build anew.
void GlRenderBackend::ReleaseSceneTarget() {
    if (_sceneFramebuffer) glDeleteFramebuffers(1, &_sceneFramebuffer);
    if (_sceneColor) glDeleteTextures(1, &_sceneColor);
    if (_sceneDepth) glDeleteTextures(1, &_sceneDepth);
    _sceneFramebuffer = _sceneColor = _sceneDepth = 0;
    _sceneWidth = _sceneHeight = 0;
}

// Makes the off-screen target of the depth-of-field pass match the window and returns whether it
// can be used. A fitting target is kept, so the cost falls only on the first use and after a
// resize. Both attachments are textures rather than render buffers because the blur shader samples
// colour and depth. A rebuild ends with the window's framebuffer bound, so DrawScene has to bind
// its target afterwards.
bool GlRenderBackend::EnsureSceneTarget() {
    if (_sceneFramebuffer && _sceneWidth == _width && _sceneHeight == _height) return true;
    ReleaseSceneTarget();
    // Allocates storage without contents. The filters must be set because GL's default
    // minification filter expects mipmaps, and a texture without them would count as incomplete.
    // Clamping makes blur taps beyond the border repeat the edge pixel instead of fetching the
    // opposite side.
    auto texture = [](GLint internal, GLenum format, GLenum type, int w, int h) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return id;
    };
    _sceneColor = texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, _width, _height);
    _sceneDepth = texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_FLOAT, _width, _height);
    glBindTexture(GL_TEXTURE_2D, _sceneDepth);
    // Overrides the linear filter set above: a blend of two depths across an edge would be a
    // distance at which no surface stands, and the blur would take its radius from it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &_sceneFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _sceneColor, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _sceneDepth, 0);
    // Asked while the framebuffer is still bound, since the query refers to the bound one.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Warning("Renderer: no off-screen target on this driver; depth of field is not drawn");
        ReleaseSceneTarget();
        // DrawWorld looks at this flag before it asks for the target, so a driver that refuses is
        // not tried again, and warned about again, on each frame.
        _sceneTargetFailed = true;
        return false;
    }
    // Recorded only after success; these sizes are what the next call compares with the window.
    _sceneWidth = _width;
    _sceneHeight = _height;
    return true;
}

// Draws the finished scene texture into the window through the blur shader. It expects that
// DrawScene has just rendered into _sceneFramebuffer at the window's size. The three tests are
// switched off because one triangle has to replace every pixel.
void GlRenderBackend::DrawDepthOfField(const DrawList& list) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _width, _height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _blur.Use();
    // Unit 1 is bound first so that unit 0 is the active one at the end; DrawMeshItem binds its
    // texture without choosing a unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _sceneDepth);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _sceneColor);
    glUniform1i(_blur.Location(BScene), 0);
    glUniform1i(_blur.Location(BDepth), 1);
    // The two entries of the projection's z row from which the shader turns a stored depth back
    // into a view distance.
    glUniform2f(_blur.Location(BProjection), list.Projection(2, 2), list.Projection(2, 3));
    // A perspective projection puts the view depth into w; an orthographic one keeps w at 1.
    glUniform1i(_blur.Location(BOrthographic), list.Projection(3, 3) != 0.0f ? 1 : 0);
    const DepthOfFieldSettings& dof = list.DepthOfField;
    // Lens settings come in millimetres and f-stops, while the shader wants metres. A 50 mm lens
    // at aperture 2 has a focal length of 0.05 and an opening of 0.025. Focused at 10, a surface
    // at 20 gets a circle of 0.025 * 0.05 * 10 / (20 * 9.95), about 0.000063, which is 2.8 pixels
    // on a view of 1080 rows.
    const float focal = std::max(dof.FocalLength, 1.0f) / 1000.0f;
    // The lower bound keeps an aperture of 0 from dividing by zero.
    const float aperture = focal / std::max(dof.Aperture, 0.1f);
    glUniform3f(_blur.Location(BLens), std::max(dof.FocusDistance, 0.01f), focal, aperture);
    // Pixels per metre on the film: 1080 rows over 0.024 give 45000.
    glUniform1f(_blur.Location(BPixelsPerUnit), static_cast<float>(_height) / SensorHeightMetres);
    glUniform1f(_blur.Location(BMaxRadius), MaxBlurPixels * static_cast<float>(_height) / 720.0f);
    // The triangle's corners come from gl_VertexID, but a core context still refuses to draw
    // without a bound vertex array.
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

// Builds one program pair from the same sources, without fine detail at index 0 and with it at
// index 1. Both get the same name list, so one enum addresses either. The second build is not
// tried when the first fails.
bool GlRenderBackend::BuildVariants(GlShaderProgram (&programs)[2], std::string_view name, const char* vertex,
                                    const char* fragment, const std::vector<const char*>& uniforms) {
    return programs[0].Build(name, vertex, WithNoise(fragment, false).c_str(), uniforms) &&
           programs[1].Build(name, vertex, WithNoise(fragment, true).c_str(), uniforms);
}

// Points _lit and _sky at the variants that the current settings ask for. Uniform values belong to
// a program and do not carry over, which is why DrawScene and DrawSky upload theirs anew to
// whichever is chosen.
void GlRenderBackend::ChooseVariants() {
    _lit = &_litPrograms[_settings.SurfaceDetail ? 1 : 0];
    _sky = &_skyPrograms[_settings.SurfaceDetail ? 1 : 0];
}

// Compiles the shaders and creates the small shared GL objects; a current context is needed. A
// second call after success returns at once. A shader that does not build makes it fail, while a
// missing shadow map only turns shadows off.
bool GlRenderBackend::Initialize() {
    if (_initialized) return true;
    // The chain stops at the first program that fails. Each list of names has to stay in the order
    // of the enum that indexes it.
    const bool built =
        BuildVariants(_litPrograms, "lit", LitVertex, LitFragment,
                   {"uWorld", "uNormalMatrix", "uViewProj", "uLightViewProj", "uColor", "uEmission", "uLit",
                    "uPremultiply", "uCutoff", "uHasTexture", "uTexture", "uCameraPosition", "uSunDirection",
                    "uSunColor", "uHasShadow", "uShadow", "uShadowDarkness", "uAmbientSky", "uAmbientGround",
                    "uPointCount", "uPointPositionRange", "uPointColor", "uSoftShadows", "uFogColor", "uFog", "uTime",
                    "uPattern", "uPatternScale", "uScale", "uAmbientOcclusion", "uShadowSoftness", "uBox"}) &&
        BuildVariants(_skyPrograms, "sky", WithPrelude(FullScreenVertex, "#define DEPTH 1.0\n").c_str(), SkyFragment,
                   {"uInverseViewProj", "uSkyTop", "uSkyHorizon", "uSkyBottom", "uSharpness", "uSunDirection",
                    "uSunColor", "uTime"}) &&
        _depth.Build("depth", DepthVertex, DepthFragment, {"uLightWorld"}) &&
        _colored.Build("colored", ColoredVertex, ColoredFragment, {"uMatrix", "uTexture"}) &&
        _particles.Build("particles", ColoredVertex, ParticleFragment,
                         {"uMatrix", "uTexture", "uCameraPosition", "uFogColor", "uFog"}) &&
        _video.Initialize() &&
        _blur.Build("depth of field", WithPrelude(FullScreenVertex, "#define DEPTH 0.0\n").c_str(), DepthOfFieldFragment,
                    {"uScene", "uDepth", "uProjection", "uLens", "uPixelsPerUnit", "uMaxRadius", "uOrthographic"});
    // _initialized stays false, and the drawing entry points return at once while it is.
    if (!built) return false;
    // Needed here because FollowQualityLevel chooses again only when the quality revision has
    // changed.
    ChooseVariants();

    // One white texel that stands in wherever no texture is given, so a shader can multiply by it
    // without a special case.
    const uint8_t white[4] = {255, 255, 255, 255};
    _whiteTexture = GlTextureCache::Upload(white, 1, 1, 4).Id;
    // Particles without an image of their own are soft round dots rather than hard squares.
    constexpr int DotSize = 32;
    // Starts fully white and opaque; the loop below writes only the alpha bytes, so the dot takes
    // its colour from the particle's tint.
    std::vector<uint8_t> dot(DotSize * DotSize * 4, 255);
    for (int y = 0; y < DotSize; ++y)
        for (int x = 0; x < DotSize; ++x) {
            // Measures from the centre of the texel, mapped to -1 to 1: column 0 lies at -0.96875
            // and column 31 at 0.96875, so the dot is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / DotSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / DotSize * 2.0f - 1.0f;
            // Falls from 1 in the middle to 0 at the inscribed circle. The corners lie farther
            // out, at about 1.37, and are held at 0.
            const float fall = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // The factor widens the solid core: alpha is full out to about 0.44 of the radius and
            // fades from there. At a distance of 0.75 it is 0.25 * 1.8 = 0.45, stored as 115.
            dot[(y * DotSize + x) * 4 + 3] = static_cast<uint8_t>(std::lround(255.0f * std::min(1.0f, fall * 1.8f)));
        }
    _dotTexture = GlTextureCache::Upload(dot.data(), DotSize, DotSize, DotSize * 4).Id;

    // Carries no attributes; it only satisfies GL for the full-screen triangle of the sky and the
    // blur.
    glGenVertexArrays(1, &_emptyArray);
    glGenVertexArrays(1, &_streamArray);
    glGenBuffers(1, &_streamBuffer);
    // The vertex array records each attribute together with the buffer bound at that moment, so
    // the buffer must be bound before the pointers are set. DrawStream may later give the buffer
    // new storage, but its name stays, and so does this setup.
    glBindVertexArray(_streamArray);
    glBindBuffer(GL_ARRAY_BUFFER, _streamBuffer);
    // The offsets below rely on ColorVertex being packed floats in this order: position at byte 0,
    // texture coordinates at byte 12, colour at byte 20. A changed field order has to be followed
    // here and in ColoredVertex.
    const GLsizei stride = sizeof(ColorVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    _stream.reserve(1024);
    // Kept only to be compared by address in DrawMeshItem: the quad is drawn from both sides, and
    // the cube switches on the box measurements in the shader.
    _quad = Mesh::Primitive(PrimitiveType::Quad).get();
    _cube = Mesh::Primitive(PrimitiveType::Cube).get();

    // A size of 0 means no shadows throughout: DrawScene checks it before it computes a light
    // matrix.
    if (_settings.ShadowMapSize > 0 && !BuildShadowTarget()) {
        Log::Warning("Renderer: no shadow map on this driver; drawing without shadows");
        _settings.ShadowMapSize = 0;
    }
    _initialized = true;
    return true;
}

// Creates a square depth texture of the current shadow map size and a framebuffer around it. The
// size must be above 0, and an earlier target has to be released first, because the names are
// overwritten. Returns false when the driver does not accept the combination.
bool GlRenderBackend::BuildShadowTarget() {
    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, _settings.ShadowMapSize, _settings.ShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    // With the comparison switched on below, a linear filter commonly blends the results of
    // neighbouring comparisons rather than their depths, which softens even a single lookup.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lets sampler2DShadow compare instead of returning a depth. The result is 1, lit, where the
    // point's depth in the light's view is at most the stored one, and 0 where something lies
    // nearer to the sun.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    // No colour is attached, so none may be drawn or read. Both settings belong to this
    // framebuffer and leave the window's alone.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

// Sizes are held at 1 or more, since later code divides by them and allocates textures from them;
// a minimised window may report 0. The off-screen targets are not touched here but adapt the next
// time they are asked for.
void GlRenderBackend::SetViewport(int widthPixels, int heightPixels) {
    _width = _drawWidth = std::max(1, widthPixels);
    _height = _drawHeight = std::max(1, heightPixels);
}

// Builds an orthographic view along the sun's direction around the opaque geometry, or around the
// area before the camera in a large level. It expects a direction of unit length. Returns false,
// and so no shadows, when there is nothing opaque or its extent is zero or not finite.
bool GlRenderBackend::ComputeLightViewProj(const DrawList& list, Vector3 lightDirection, Vector3 cameraPosition,
                                           Vector3 cameraForward, Matrix4x4& out) const {
    // The box around every opaque mesh: it holds all casters and all receivers that matter.
    bool any = false;
    // Hold a meaningful box only once any is true; the first corner sets both, so no artificial
    // starting extremes are needed.
    Vector3 lo, hi;
    for (const auto& item : list.Items) {
        // Keep this choice in step with DrawShadowPass: a caster admitted only there could fall
        // outside the box computed here.
        if (item.Kind != DrawItemKind::Mesh || item.Blend != BlendMode::Opaque || !item.MeshData) continue;
        const Bounds& local = item.MeshData->LocalBounds();
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of the corner number pick maximum or minimum per axis: corner 5,
            // binary 101, takes the largest x, the smallest y and the largest z.
            Vector3 p{(corner & 1) ? local.Max().x : local.Min().x, (corner & 2) ? local.Max().y : local.Min().y,
                      (corner & 4) ? local.Max().z : local.Min().z};
            // All eight corners are transformed because a rotation can make any of them the
            // outermost one in the world.
            p = item.World.MultiplyPoint3x4(p);
            lo = any ? Vector3::Min(lo, p) : p;
            hi = any ? Vector3::Max(hi, p) : p;
            any = true;
        }
    }
    if (!any) return false;
    Vector3 center = (lo + hi) * 0.5f;
    // Half the diagonal, so the sphere contains the box whichever way the sun turns. A box of 6 x
    // 8 x 24 has a diagonal of 26 and a radius of 13.
    float radius = (hi - lo).Magnitude() * 0.5f;
    // Written as a negated comparison so that NaN is turned away together with zero.
    if (!(radius > 0.0f) || !std::isfinite(radius)) return false;
    if (radius > _settings.ShadowRadiusLimit) {
        // A big level: cover what lies in front of the camera rather than all of it thinly.
        radius = _settings.ShadowRadiusLimit;
        // Moved half a radius forward, since little is needed behind the viewer. With a limit of
        // 40 the area reaches from 20 behind the camera to 60 ahead of it.
        center = cameraPosition + cameraForward * (radius * 0.5f);
    }
    const Vector3 f = lightDirection;
    // The cross product with the up axis vanishes when the sun shines straight down or up, so a
    // nearly vertical light takes the forward axis as its helper.
    const Vector3 helper = std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward();
    const Vector3 right = Vector3::Cross(helper, f).Normalized();
    const Vector3 up = Vector3::Cross(f, right);
    // Rows map a world point to [-1, 1] across the light's view; depth grows along the light's direction.
    const Vector3 axes[3] = {right, up, f};
    // The last row stays 0, 0, 0, 1, which keeps w at 1: the light's view has no perspective.
    out = Matrix4x4::Identity();
    for (int row = 0; row < 3; ++row) {
        out(row, 0) = axes[row].x / radius;
        out(row, 1) = axes[row].y / radius;
        out(row, 2) = axes[row].z / radius;
        // Shifts the centre to 0. With a radius of 10 and a centre at 5 along an axis, the offset
        // is -0.5, and a point at 15 comes out at 1.5 - 0.5 = 1, the edge of the map.
        out(row, 3) = -Vector3::Dot(axes[row], center) / radius;
    }
    return true;
}

// Renders the depth of all opaque meshes as the sun sees them. It leaves the window's framebuffer
// and the shadow map's viewport behind, so the caller has to set its own target and viewport
// again. Culling is off at this point, so both sides of a caster throw a shadow.
void GlRenderBackend::DrawShadowPass(const DrawList& list, const Matrix4x4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glViewport(0, 0, _settings.ShadowMapSize, _settings.ShadowMapSize);
    // A clear respects the depth mask, which DrawScene has switched on before it gets here.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Pushes the stored depths slightly away from the sun, more so on steep faces, so that a
    // surface does not shade itself through rounding. The shader's own bias adds to this. It is
    // switched off after the loop, as it would shift the visible surfaces too.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    _depth.Use();
    for (const auto& item : list.Items) {
        if (item.Kind != DrawItemKind::Mesh || item.Blend != BlendMode::Opaque) continue;
        const GlMesh* mesh = _meshes.Get(item.MeshData);
        if (!mesh) continue;
        // Location 0 is uLightWorld, the only uniform of this program.
        UploadMatrix(_depth.Location(0), lightViewProj * item.World);
        glBindVertexArray(mesh->VertexArray);
        // The null pointer is an offset of 0 into the index buffer that the vertex array
        // remembers. Indices are 32 bits wide.
        glDrawElements(GL_TRIANGLES, mesh->IndexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Sets blending and depth writing together, since each mode needs a certain pair. It does not
// touch the depth test, so blended items are still hidden by nearer surfaces.
void GlRenderBackend::ApplyBlend(BlendMode blend) {
    switch (blend) {
    case BlendMode::Opaque:
    case BlendMode::Cutout:
        // Cutout shares the opaque state because the shader discards pixels under the cutoff and
        // the rest is solid.
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        break;
    case BlendMode::Fade:
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces write no depth; otherwise one would hide another that is drawn later
        // behind it.
        glDepthMask(GL_FALSE);
        break;
    case BlendMode::Transparent:
        glEnable(GL_BLEND);
        // The lit shader has already multiplied the colour by alpha for this mode. Using the
        // source alpha here as well would apply it twice, leaving a quarter of the colour at alpha
        // 0.5.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        break;
    }
}

// Measures the time the processor spends issuing the frame and adds it up. GL works through the
// commands on its own schedule, so this is not the time the graphics card takes.
void GlRenderBackend::Draw(const DrawList& list) {
    if (!_initialized) return;
    const auto begin = std::chrono::steady_clock::now();
    DrawWorld(list);
    _drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// Copies the current quality level into _settings when its revision has moved. It runs at the
// start of DrawWorld, before any target is chosen, so a change takes effect within one whole frame
// and never halfway through.
void GlRenderBackend::FollowQualityLevel() {
    if (QualitySettings::Revision() == _qualityRevision) return;
    _qualityRevision = QualitySettings::Revision();
    const QualityLevel& level = QualitySettings::Current();
    _settings.SoftShadows = level.SoftShadows;
    _settings.ShadowSoftness = level.ShadowSoftness;
    _settings.AmbientOcclusion = level.AmbientOcclusion;
    _settings.SurfaceDetail = level.SurfaceDetail;
    ChooseVariants();
    _settings.DepthOfField = level.DepthOfField;
    _settings.Multisampling = level.Multisampling;
    // Never above 1, so the world is not drawn larger than the window, and never below a quarter:
    // 1920 columns shrink to 480 at most.
    _settings.RenderScale = std::clamp(level.RenderScale, 0.25f, 1.0f);
    // Has to stay behind the other settings, as it leaves early. Only a changed map size is worth
    // rebuilding the texture for.
    if (level.ShadowMapSize == _settings.ShadowMapSize) return;
    // BuildShadowTarget overwrites the names, so the old objects have to go first.
    ReleaseShadowTarget();
    _settings.ShadowMapSize = level.ShadowMapSize;
    if (_settings.ShadowMapSize > 0 && !BuildShadowTarget()) {
        Log::Warning("Renderer: no " + std::to_string(level.ShadowMapSize) + " texel shadow map on this driver (quality " +
                     std::string(level.Name) + "); drawing without shadows");
        // Removes the half-built objects. The size of 0 then keeps shadows off until the quality
        // revision changes again.
        ReleaseShadowTarget();
        _settings.ShadowMapSize = 0;
    }
}

// Leaves the configured map size alone; the callers decide whether a new target follows.
void GlRenderBackend::ReleaseShadowTarget() {
    if (_shadowFramebuffer) glDeleteFramebuffers(1, &_shadowFramebuffer);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
    _shadowFramebuffer = _shadowTexture = 0;
}

// Picks one of three routes: through the scene textures and the blur, through the world target and
// a copy, or straight into the window. The blur's conditions are tested with EnsureSceneTarget
// last, so its textures are allocated only when a frame really uses them.
void GlRenderBackend::DrawWorld(const DrawList& list) {
    ++_frames;
    FollowQualityLevel();
    _depthOfField = list.DepthOfField;
    // A focal length of 1 mm or less blurs nothing visible: the pass is skipped, as it is without a camera.
    const bool blur = _settings.DepthOfField && list.HasCamera && list.DepthOfField.Enabled &&
                      list.DepthOfField.FocalLength > 1.0f &&
                      !_sceneTargetFailed && EnsureSceneTarget();
    // Multisampling and a reduced render scale draw the world off screen first. A blurred frame (pause, tutorial)
    // skips both: the blur hides the edges they would smooth.
    const int scaledWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(_width) * _settings.RenderScale)));
    // Rounded to the nearest pixel and held at 1 or more: 1280 x 720 at a scale of 0.75 becomes
    // 960 x 540.
    const int scaledHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(_height) * _settings.RenderScale)));
    // With one sample and full size there is nothing to gain from a detour, and the window is
    // drawn to directly.
    const bool offscreen = _settings.Multisampling > 1 || scaledWidth != _width || scaledHeight != _height;
    // When the target cannot be had, control falls through to the direct route below, so the frame
    // is still drawn, at full size and without smoothing.
    if (!blur && offscreen && !_worldTargetFailed &&
        EnsureWorldTarget(scaledWidth, scaledHeight, _settings.Multisampling)) {
        // DrawScene takes its viewport from these two fields. They are put back right after, while
        // _width and _height keep the window's size for the copy and the UI.
        _drawWidth = scaledWidth;
        _drawHeight = scaledHeight;
        DrawScene(list, _worldFramebuffer);
        _drawWidth = _width;
        _drawHeight = _height;
        PresentWorldTarget();
        return;
    }
    // Framebuffer 0 is the window.
    DrawScene(list, blur ? _sceneFramebuffer : 0);
    if (blur) DrawDepthOfField(list);
}

// Makes the render-buffer target match the requested size and sample count, with the same
// keep-or-rebuild rule as EnsureSceneTarget. A second, single-sampled framebuffer is added only
// when the world is both multisampled and scaled.
bool GlRenderBackend::EnsureWorldTarget(int width, int height, int samples) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Limited before the comparison below: a request for 16 samples on a driver that offers 8 is
    // stored as 8, and comparing the raw number would rebuild the target every frame.
    samples = std::clamp(samples, 1, std::max(1, static_cast<int>(most)));
    if (_worldFramebuffer && _worldWidth == width && _worldHeight == height && _worldSamples == samples) return true;
    ReleaseWorldTarget();
    // Colour and depth as render buffers: the world target is only ever copied out, never sampled.
    auto build = [](GLuint& framebuffer, GLuint (&buffers)[2], int w, int h, int n) {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(2, buffers);
        // The order matches the attachments in the next line; _worldBuffers[0] is colour and [1]
        // is depth.
        const GLenum formats[2] = {GL_RGBA8, GL_DEPTH_COMPONENT24};
        const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        for (int i = 0; i < 2; ++i) {
            glBindRenderbuffer(GL_RENDERBUFFER, buffers[i]);
            // Colour and depth get the same sample count, as a framebuffer that mixes counts would
            // be incomplete.
            if (n > 1)
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, formats[i], w, h);
            else
                glRenderbufferStorage(GL_RENDERBUFFER, formats[i], w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachments[i], GL_RENDERBUFFER, buffers[i]);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        // Still bound here, which the status query depends on; the binding is undone once after
        // both builds.
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    bool complete = build(_worldFramebuffer, _worldBuffers, width, height, samples);
    // Samples resolve only between rectangles of one size: a scaled multisampled world resolves here first.
    if (complete && samples > 1 && (width != _width || height != _height))
        complete = build(_resolveFramebuffer, _resolveBuffers, width, height, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Warning("Renderer: no " + std::to_string(samples) + "-sample off-screen target of " + std::to_string(width) +
                     " x " + std::to_string(height) + " on this driver; the world is drawn straight to the window");
        ReleaseWorldTarget();
        // Makes DrawWorld skip this route from now on, so the failure is reported once instead of
        // every frame.
        _worldTargetFailed = true;
        return false;
    }
    // The clamped sample count is stored, matching what the next call compares with.
    _worldWidth = width;
    _worldHeight = height;
    _worldSamples = samples;
    return true;
}

// Frees both framebuffers and both buffer pairs, also after a partial build. The two buffers of a
// pair are generated in one call, so testing the first is enough.
void GlRenderBackend::ReleaseWorldTarget() {
    for (GLuint* framebuffer : {&_worldFramebuffer, &_resolveFramebuffer})
        if (*framebuffer) glDeleteFramebuffers(1, framebuffer);
    for (GLuint* buffers : {_worldBuffers, _resolveBuffers})
        if (buffers[0]) glDeleteRenderbuffers(2, buffers);
    _worldFramebuffer = _resolveFramebuffer = 0;
    _worldBuffers[0] = _worldBuffers[1] = _resolveBuffers[0] = _resolveBuffers[1] = 0;
    _worldWidth = _worldHeight = _worldSamples = 0;
}

// Copies the world target into the window: first the resolve, if one is needed, then the colour,
// then the depth. It reads the stored target size, which can differ from the window's.
void GlRenderBackend::PresentWorldTarget() {
    GLuint source = _worldFramebuffer;
    const int w = _worldWidth, h = _worldHeight;
    // Exists only for a scaled multisampled target. In the other cases the copy to the window
    // resolves the samples by itself, because both rectangles have the same size.
    if (_resolveFramebuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _worldFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
        // A copy that includes depth is only allowed with the nearest filter.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        source = _resolveFramebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool sameSize = w == _width && h == _height;
    // Equal sizes copy pixel for pixel; a smaller world is smoothed while it is stretched.
    glBlitFramebuffer(0, 0, w, h, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    // The depth goes along for what is drawn through the world's depth afterwards (world-space UI); a window
    // whose depth format differs refuses the copy, and those items then draw over the world.
    glBlitFramebuffer(0, 0, w, h, 0, 0, _width, _height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Empties the error queue. An error left over from a refused depth copy would otherwise show
    // up later in ReadPixels, which takes any pending error as its own failure.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Binds the window for reading and drawing alike, as the copies above had split the two.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Renders the world into the given framebuffer in a fixed sequence: clear, collect lights, shadow
// map, per-frame uniforms, then the items with the sky in between. Without a camera only the
// background colour is left. It ends with blending and culling off and depth writing on.
void GlRenderBackend::DrawScene(const DrawList& list, GLuint target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, _drawWidth, _drawHeight);
    // Must come before the clear, which skips the depth buffer while the mask is off, as blended
    // drawing leaves it.
    glDepthMask(GL_TRUE);
    glClearColor(list.Background.r, list.Background.g, list.Background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Stored before the early return, so that debug lines and world-space UI also learn that there
    // is no camera this frame.
    _hasCamera = list.HasCamera;
    if (!list.HasCamera) return;
    glDisable(GL_CULL_FACE);

    // The inverse of the view is the camera's placement in the world: column 3 is its position and
    // column 2 the direction it looks in.
    const Matrix4x4 cameraToWorld = list.View.Inverse();
    const Vector3 cameraPosition = Column(cameraToWorld, 3);
    const Vector3 cameraForward = Column(cameraToWorld, 2).Normalized();
    // Kept as a member because the sky, the debug lines and the world-space UI use it after this
    // point.
    _viewProj = list.Projection * list.View;

    // The first directional light is the sun; without one a soft light from above-front keeps shapes readable.
    Vector3 sunDirection = Vector3{0.3f, -1.0f, 0.5f}.Normalized();
    Color sunColor{0.35f, 0.35f, 0.35f, 1.0f};
    bool hasSun = false;
    int pointCount = 0;
    // Zeroed because all four slots are uploaded even when fewer lights are found; the shader
    // stops at uPointCount.
    float pointPositionRange[MaxPointLights * 4] = {};
    float pointColor[MaxPointLights * 3] = {};
    // The first directional light wins and later ones are ignored. Of the other lights the first
    // four with a positive range are taken in list order, not by distance.
    for (const auto& light : list.Lights) {
        if (light.Type == LightType::Directional && !hasSun) {
            hasSun = true;
            sunDirection = light.Direction.Normalized();
            // A unit vector has a squared length of 1, so less than 0.5 means the light had no
            // usable direction; it then shines straight down.
            if (sunDirection.SqrMagnitude() < 0.5f) sunDirection = Vector3::Down();
            // A negative intensity would subtract light and counts as 0. The sun is toned down:
            // white at intensity 1 arrives as 0.8.
            const float i = std::max(0.0f, light.Intensity) * 0.8f;
            sunColor = {light.LightColor.r * i, light.LightColor.g * i, light.LightColor.b * i, 1.0f};
        } else if (light.Type != LightType::Directional && pointCount < MaxPointLights && light.Range > 0.0f) {
            // Spot lights are drawn as point lights: the cone is not worth a second shadow map here.
            float* pr = pointPositionRange + pointCount * 4;
            pr[0] = light.Position.x;
            pr[1] = light.Position.y;
            pr[2] = light.Position.z;
            // The shader divides the distance by this value, which is why lights without a
            // positive range are passed over above.
            pr[3] = light.Range;
            const float i = std::max(0.0f, light.Intensity);
            float* pc = pointColor + pointCount * 3;
            pc[0] = light.LightColor.r * i;
            pc[1] = light.LightColor.g * i;
            pc[2] = light.LightColor.b * i;
            ++pointCount;
        }
    }

    const EnvironmentSettings& environment = list.Environment;
    if (environment.Enabled) {
        const Color tint = environment.SunTint;
        sunColor = {sunColor.r * tint.r, sunColor.g * tint.g, sunColor.b * tint.b, 1.0f};
    }

    // The tests run from cheap to costly, and _lightViewProj is written only if the first two
    // hold.
    _hasShadow = hasSun && _settings.ShadowMapSize > 0 &&
                 ComputeLightViewProj(list, sunDirection, cameraPosition, cameraForward, _lightViewProj);
    if (_hasShadow) {
        DrawShadowPass(list, _lightViewProj);
        // The shadow pass leaves the window bound with its own viewport, so the target has to be
        // set again before the surfaces are drawn.
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, _drawWidth, _drawHeight);
    }
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal rather than less: the sky lies exactly at depth 1, the value the clear leaves,
    // and would otherwise never pass.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // Uniform calls go to the program in use, so this must come before the uploads.
    _lit->Use();
    UploadMatrix(_lit->Location(LViewProj), _viewProj);
    // Without a shadow the vertex shader still multiplies by this matrix, but the fragment shader
    // returns before it looks at the result.
    UploadMatrix(_lit->Location(LLightViewProj), _hasShadow ? _lightViewProj : Matrix4x4::Identity());
    glUniform3f(_lit->Location(LCameraPosition), cameraPosition.x, cameraPosition.y, cameraPosition.z);
    glUniform3f(_lit->Location(LSunDirection), sunDirection.x, sunDirection.y, sunDirection.z);
    glUniform3f(_lit->Location(LSunColor), sunColor.r, sunColor.g, sunColor.b);
    glUniform1i(_lit->Location(LHasShadow), _hasShadow ? 1 : 0);
    glUniform1f(_lit->Location(LShadowDarkness), _settings.ShadowDarkness);
    glUniform1i(_lit->Location(LSoftShadows), _settings.SoftShadows ? 1 : 0);
    if (environment.Enabled) {
        UploadColor(_lit->Location(LAmbientSky), environment.AmbientSky);
        UploadColor(_lit->Location(LAmbientGround), environment.AmbientGround);
        UploadColor(_lit->Location(LFogColor), environment.FogColor);
        // Start, end and density travel in one vector, in the order the shaders read them.
        glUniform3f(_lit->Location(LFog), environment.FogStart, environment.FogEnd, environment.FogDensity);
    } else {
        // Without an environment the ambient light comes from the backend's own settings, with a
        // trace more blue from above, and the density of 0 below switches the fog off.
        const float sky = _settings.AmbientSky, ground = _settings.AmbientGround;
        glUniform3f(_lit->Location(LAmbientSky), sky, sky, sky * 1.05f);
        glUniform3f(_lit->Location(LAmbientGround), ground, ground, ground);
        glUniform3f(_lit->Location(LFog), 0.0f, 1.0f, 0.0f);
    }
    glUniform1f(_lit->Location(LTime), list.Time);
    glUniform1i(_lit->Location(LAmbientOcclusion), _settings.AmbientOcclusion ? 1 : 0);
    glUniform1f(_lit->Location(LShadowSoftness), _settings.ShadowSoftness);
    glUniform1i(_lit->Location(LPointCount), pointCount);
    glUniform4fv(_lit->Location(LPointPositionRange), MaxPointLights, pointPositionRange);
    glUniform3fv(_lit->Location(LPointColor), MaxPointLights, pointColor);
    glUniform1i(_lit->Location(LTexture), 0);
    // The shadow map needs its own unit: two samplers of different types may not point at the same
    // one when something is drawn.
    glUniform1i(_lit->Location(LShadow), 1);
    // Back to unit 0 afterwards, which the mesh drawing takes for granted.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _hasShadow ? _shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);

    // Set once per frame: uniform values stay with their program, so DrawParticles only has to put
    // it into use. The fog matches that of the lit surfaces, so particles do not stand out in the
    // haze.
    _particles.Use();
    UploadMatrix(_particles.Location(PMatrix), _viewProj);
    glUniform1i(_particles.Location(PTexture), 0);
    glUniform3f(_particles.Location(PCameraPosition), cameraPosition.x, cameraPosition.y, cameraPosition.z);
    if (environment.Enabled) {
        UploadColor(_particles.Location(PFogColor), environment.FogColor);
        glUniform3f(_particles.Location(PFog), environment.FogStart, environment.FogEnd, environment.FogDensity);
    } else {
        glUniform3f(_particles.Location(PFog), 0.0f, 1.0f, 0.0f);
    }
    // DrawMeshItem uploads to _lit without putting it into use itself. For the same reason it is
    // made current again after each sky, line or particle draw in the loop.
    _lit->Use();

    // The list is already in drawing order: opaque by queue, then blended ones from far to near. The sky goes in
    // after the opaque items, at the far plane behind the depth test, so only the pixels no surface covers pay for
    // it; blended items then draw over it as over the surfaces.
    bool skyDrawn = !environment.Enabled;
    // A wrong order in the list would show: blended items write no depth, and an opaque item
    // placed behind the first blended one would be drawn after the sky.
    for (const auto& item : list.Items) {
        // The first item past the alpha-test queue, or with a blending mode, marks the end of the
        // solid surfaces. Without an environment skyDrawn starts as true, and the clear colour
        // remains as the background.
        if (!skyDrawn && (item.RenderQueue > Shader::AlphaTestQueue || item.Blend == BlendMode::Fade ||
                          item.Blend == BlendMode::Transparent)) {
            DrawSky(environment, sunDirection, sunColor, list.Time);
            skyDrawn = true;
            _lit->Use();
        }
        if (item.Kind == DrawItemKind::Line) {
            DrawLines(list, item, _viewProj, cameraPosition);
            _lit->Use();
        } else if (item.Kind == DrawItemKind::Particle) {
            DrawParticles(list, item);
            _lit->Use();
        } else {
            DrawMeshItem(item);
        }
    }
    // Reached when the list is empty or holds only solid items, so that nothing in the loop called
    // for the sky.
    if (!skyDrawn) DrawSky(environment, sunDirection, sunColor, list.Time);
    // The next clear and the passes that follow expect this plain state.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Fills the remaining background with one triangle. It relies on _viewProj from the current frame
// and on the sun colour after intensity and tint. It replaces the program and the vertex array, so
// the caller has to select _lit again.
void GlRenderBackend::DrawSky(const EnvironmentSettings& environment, Vector3 sunDirection, Color sunColor, float time) {
    // At the far plane, tested against the opaque surfaces' depth and writing none: it fills what they left of
    // the clear, and no more.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _sky->Use();
    // With the inverse the shader turns each pixel's near and far point back into the world and
    // takes their difference as the view direction.
    UploadMatrix(_sky->Location(SInverseViewProj), _viewProj.Inverse());
    UploadColor(_sky->Location(SSkyTop), environment.SkyTop);
    UploadColor(_sky->Location(SSkyHorizon), environment.SkyHorizon);
    UploadColor(_sky->Location(SSkyBottom), environment.SkyBottom);
    // The exponent shapes the climb from horizon to zenith: at half height a sharpness of 1 gives
    // an even mix, and 2 gives 1 - 0.25 = 0.75 of the upper colour. An exponent of 0 would leave
    // the horizon's colour everywhere, so it is held above that.
    glUniform1f(_sky->Location(SSharpness), std::max(environment.HorizonSharpness, 0.05f));
    glUniform3f(_sky->Location(SSunDirection), sunDirection.x, sunDirection.y, sunDirection.z);
    UploadColor(_sky->Location(SSunColor), sunColor);
    glUniform1f(_sky->Location(STime), time);
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// Draws one batch as a single stream of quads. A particle count of 0 means that the item itself is
// one quad placed by its own matrix; otherwise the particles come from the shared list, each with
// its position, size and tint.
void GlRenderBackend::DrawParticles(const DrawList& list, const DrawItem& item) {
    const Material* material = item.MaterialData.get();
    // The item's own texture goes before the material's. In the last branch item.Texture is known
    // to be empty and serves as the empty path.
    const std::string& texturePath = !item.Texture.empty() ? item.Texture : (material ? material->MainTexture() : item.Texture);
    GLuint texture = texturePath.empty() ? 0 : _textures.Get(texturePath).Id;
    // Also taken when the cache gives 0 for a path.
    if (!texture) texture = _dotTexture;
    _stream.clear();
    // Each quad spans its right and up half-axes around its centre, as the quad primitive does.
    auto quad = [this](Vector3 centre, Vector3 right, Vector3 up, const Color& c) {
        // Four corners counter-clockwise from the lower left, split into two triangles along the
        // diagonal from a to d.
        const Vector3 a = centre - right - up, b = centre + right - up, d = centre + right + up, e = centre - right + up;
        const ColorVertex corners[6] = {
            {a.x, a.y, a.z, 0, 0, c.r, c.g, c.b, c.a}, {b.x, b.y, b.z, 1, 0, c.r, c.g, c.b, c.a},
            {d.x, d.y, d.z, 1, 1, c.r, c.g, c.b, c.a}, {a.x, a.y, a.z, 0, 0, c.r, c.g, c.b, c.a},
            {d.x, d.y, d.z, 1, 1, c.r, c.g, c.b, c.a}, {e.x, e.y, e.z, 0, 1, c.r, c.g, c.b, c.a},
        };
        _stream.insert(_stream.end(), corners, corners + 6);
    };
    // Half-axes, so a world scale of 1 and a particle size of 2 give a quad 2 units wide. The
    // whole batch shares the orientation of the item's matrix; in a batch its translation is not
    // used.
    const Vector3 right = Column(item.World, 0) * 0.5f, up = Column(item.World, 1) * 0.5f;
    const size_t first = item.FirstParticle, count = item.ParticleCount;
    if (count == 0) {
        quad(Column(item.World, 3), right, up, item.Tint);
    } else if (first + count <= list.Particles.size()) {
        for (size_t i = first; i < first + count; ++i) {
            const ParticleDraw& p = list.Particles[i];
            // The batch's tint multiplies each particle's own, alpha included, so a whole effect
            // can be faded at once.
            const Color c{p.Tint.r * item.Tint.r, p.Tint.g * item.Tint.g, p.Tint.b * item.Tint.b, p.Tint.a * item.Tint.a};
            quad(p.Position, right * p.Size, up * p.Size, c);
        }
    }
    // Also ends a batch whose range reaches past the particle list: it added no quads, and it is
    // dropped as a whole before any state is changed.
    if (_stream.empty()) return;
    ApplyBlend(item.Blend);
    glDisable(GL_CULL_FACE);
    _particles.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    DrawStream(GL_TRIANGLES);
}

// Draws one mesh with the lit program. It expects _lit in use with its per-frame uniforms set and
// texture unit 0 active, as DrawScene arranges. Everything that depends on the item is uploaded
// each time, so nothing carries over from the item before.
void GlRenderBackend::DrawMeshItem(const DrawItem& item) {
    const GlMesh* mesh = _meshes.Get(item.MeshData);
    if (!mesh) return;
    const Material* material = item.MaterialData.get();
    // A mesh without a material counts as a lit one. Any other shader name is drawn in its flat
    // colour.
    const bool lit = item.Kind == DrawItemKind::Mesh && (!material || material->ShaderName() == "Standard");
    Color emission{};
    if (material && material->IsKeywordEnabled(Material::EmissionKeyword))
        emission = material->GetColor(Material::EmissionColorProperty);
    // No alpha lies below -1, so the shader discards nothing unless the item is a cutout.
    float cutoff = -1.0f;
    if (item.Blend == BlendMode::Cutout) cutoff = material ? material->GetFloat("_Cutoff") : 0.5f;

    const std::string& texturePath = !item.Texture.empty() ? item.Texture : (material ? material->MainTexture() : item.Texture);
    GLuint texture = texturePath.empty() ? 0 : _textures.Get(texturePath).Id;
    if (!texture && item.Kind == DrawItemKind::Particle) texture = _dotTexture;

    ApplyBlend(item.Blend);
    // Closed shapes show only their outside: a see-through box must not blend its far side in a second time.
    // Front faces wind clockwise in the engine's left-handed frame, which the projection keeps on screen; a
    // mirroring scale turns them around. Flat quads stay two-sided.
    const bool closed = item.Kind == DrawItemKind::Mesh && item.MeshData.get() != _quad;
    if (closed) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Mirroring reverses the winding on screen; without this switch a mirrored object would
        // show its inside.
        glFrontFace(Determinant3x3(item.World) < 0.0f ? GL_CCW : GL_CW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    UploadMatrix(_lit->Location(LWorld), item.World);
    // The transposed inverse keeps normals at right angles under uneven scaling. With a scale of
    // (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), which is still perpendicular to the
    // stretched surface direction (2, -1, 0).
    UploadMatrix(_lit->Location(LNormalMatrix), item.World.Inverse().Transposed());
    glUniform4f(_lit->Location(LColor), item.Tint.r, item.Tint.g, item.Tint.b, item.Tint.a);
    glUniform3f(_lit->Location(LEmission), emission.r, emission.g, emission.b);
    glUniform1i(_lit->Location(LLit), lit ? 1 : 0);
    // The pattern is authored on the material; its tiles are measured in world units along the box's own axes.
    const int pattern = lit && material ? static_cast<int>(material->GetFloat(PatternProperty)) : 0;
    glUniform1i(_lit->Location(LPattern), pattern);
    // A pattern other than 0 implies a material, so the pointer needs no further test.
    if (pattern != 0) glUniform1f(_lit->Location(LPatternScale), material->GetFloat(PatternScaleProperty));
    // Only the shared cube has local coordinates from -0.5 to 0.5 on every side, which the contact
    // shading counts on to find the height above its foot.
    glUniform1i(_lit->Location(LBox), item.MeshData.get() == _cube ? 1 : 0);
    // The lengths of the matrix's axes give the size of a unit cube in the world and are
    // unaffected by its rotation.
    glUniform3f(_lit->Location(LScale), Column(item.World, 0).Magnitude(), Column(item.World, 1).Magnitude(),
                Column(item.World, 2).Magnitude());
    // Goes together with the blend function that ApplyBlend sets for this mode; one without the
    // other gives wrong brightness.
    glUniform1i(_lit->Location(LPremultiply), item.Blend == BlendMode::Transparent ? 1 : 0);
    glUniform1f(_lit->Location(LCutoff), cutoff);
    glUniform1i(_lit->Location(LHasTexture), texture ? 1 : 0);
    // The white texel is bound when there is no texture, so the sampler has something complete
    // behind it and not the previous item's image.
    glBindTexture(GL_TEXTURE_2D, texture ? texture : _whiteTexture);
    glBindVertexArray(mesh->VertexArray);
    glDrawElements(GL_TRIANGLES, mesh->IndexCount, GL_UNSIGNED_INT, nullptr);
}

// Draws whatever is in _stream with the plain coloured program. Blending, depth state and scissor
// are the caller's business. The matrix decides which space the vertices are in, and a texture of
// 0 means plain colour.
void GlRenderBackend::StreamColorVertices(const Matrix4x4& matrix, GLuint texture, GLenum primitive) {
    if (_stream.empty()) return;
    _colored.Use();
    UploadMatrix(_colored.Location(CMatrix), matrix);
    glUniform1i(_colored.Location(CTexture), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : _whiteTexture);
    DrawStream(primitive);
}

// Uploads and draws _stream with the program and texture already chosen, then empties it for the
// next user. Particles come here directly and the coloured batches through StreamColorVertices.
void GlRenderBackend::DrawStream(GLenum primitive) {
    glBindVertexArray(_streamArray);
    glBindBuffer(GL_ARRAY_BUFFER, _streamBuffer);
    const size_t bytes = _stream.size() * sizeof(ColorVertex);
    // At least doubles, so a slowly growing batch does not reallocate each time: from 36000 bytes,
    // a need of 40000 leads to 72000.
    if (bytes > _streamCapacity) {
        // Grows to the largest batch seen, then stays: later frames only overwrite it.
        _streamCapacity = std::max(bytes, _streamCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_streamCapacity), nullptr, GL_STREAM_DRAW);
    }
    // Only the part in use is written; the rest of the buffer keeps old data, and the draw call's
    // count stops short of it.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _stream.data());
    glDrawArrays(primitive, 0, static_cast<GLsizei>(_stream.size()));
    // The vector keeps its memory, so later batches of this size do not allocate.
    _stream.clear();
}

// Turns a polyline into blended quads that face the camera and draws them through the stream. An
// index outside the list or fewer than two points draws nothing. Width and colour run from the
// line's start to its end.
void GlRenderBackend::DrawLines(const DrawList& list, const DrawItem& item, const Matrix4x4& viewProj,
                                Vector3 cameraPosition) {
    if (item.LineIndex < 0 || item.LineIndex >= static_cast<int>(list.Lines.size())) return;
    const LineDraw& line = list.Lines[item.LineIndex];
    const size_t n = line.Points.size();
    if (n < 2) return;
    // A closed line has one segment more, from the last point back to the first: four points give
    // four segments, or three when open.
    const size_t segments = line.Loop ? n : n - 1;
    _stream.clear();
    // A ribbon facing the camera: each segment is a quad as wide as the line at its ends.
    for (size_t s = 0; s < segments; ++s) {
        const Vector3 a = line.Points[s];
        // The remainder only matters for the closing segment, where it leads back to point 0.
        const Vector3 b = line.Points[(s + 1) % n];
        // The share of the way is counted in segments, not in length: in a line of four, the
        // second runs from 0.25 to 0.5 however long it is.
        const float ta = static_cast<float>(s) / static_cast<float>(segments);
        const float tb = static_cast<float>(s + 1) / static_cast<float>(segments);
        const Vector3 along = b - a;
        // At right angles to both the segment and the line of sight to its middle, so the ribbon
        // shows its full width.
        Vector3 side = Vector3::Cross(along, cameraPosition - (a + b) * 0.5f).Normalized();
        // A segment of no length, or one pointing straight at the camera, has no sideways
        // direction; it is left out.
        if (side.SqrMagnitude() < 0.5f) continue;
        // Halved because the ribbon extends to both sides: between widths 0.2 and 0.4, the middle
        // gets 0.15 on each.
        const float wa = (line.StartWidth + (line.EndWidth - line.StartWidth) * ta) * 0.5f;
        const float wb = (line.StartWidth + (line.EndWidth - line.StartWidth) * tb) * 0.5f;
        auto lerp = [&](float t) {
            Color c{line.StartColor.r + (line.EndColor.r - line.StartColor.r) * t,
                    line.StartColor.g + (line.EndColor.g - line.StartColor.g) * t,
                    line.StartColor.b + (line.EndColor.b - line.StartColor.b) * t,
                    line.StartColor.a + (line.EndColor.a - line.StartColor.a) * t};
            return Color{c.r * item.Tint.r, c.g * item.Tint.g, c.b * item.Tint.b, c.a * item.Tint.a};
        };
        const Color ca = lerp(ta), cb = lerp(tb);
        const Vector3 a0 = a - side * wa, a1 = a + side * wa, b0 = b - side * wb, b1 = b + side * wb;
        const ColorVertex quad[6] = {
            {a0.x, a0.y, a0.z, 0, 0, ca.r, ca.g, ca.b, ca.a}, {a1.x, a1.y, a1.z, 0, 1, ca.r, ca.g, ca.b, ca.a},
            {b1.x, b1.y, b1.z, 1, 1, cb.r, cb.g, cb.b, cb.a}, {a0.x, a0.y, a0.z, 0, 0, ca.r, ca.g, ca.b, ca.a},
            {b1.x, b1.y, b1.z, 1, 1, cb.r, cb.g, cb.b, cb.a}, {b0.x, b0.y, b0.z, 1, 0, cb.r, cb.g, cb.b, cb.a},
        };
        _stream.insert(_stream.end(), quad, quad + 6);
    }
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is tested but not written, so a see-through ribbon does not hide what is blended after
    // it.
    glDepthMask(GL_FALSE);
    StreamColorVertices(viewProj, 0, GL_TRIANGLES);
    // Brings back solid drawing with depth writes for what follows.
    ApplyBlend(BlendMode::Opaque);
}

// Appends two triangles to _stream without clearing it or drawing. The first pair of texture
// coordinates belongs to the lower left corner, as y grows upwards here.
void GlRenderBackend::PushUiRect(Rect r, Color c, float u0, float v0, float u1, float v1) {
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const ColorVertex quad[6] = {
        {x0, y0, 0, u0, v0, c.r, c.g, c.b, c.a}, {x1, y0, 0, u1, v0, c.r, c.g, c.b, c.a},
        {x1, y1, 0, u1, v1, c.r, c.g, c.b, c.a}, {x0, y0, 0, u0, v0, c.r, c.g, c.b, c.a},
        {x1, y1, 0, u1, v1, c.r, c.g, c.b, c.a}, {x0, y1, 0, u0, v1, c.r, c.g, c.b, c.a},
    };
    _stream.insert(_stream.end(), quad, quad + 6);
}

// Aims at the window in its full size, whatever target and scale the world was drawn with, and
// sets alpha blending without depth. The callers undo these settings when they are done.
void GlRenderBackend::BeginOverlayPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _width, _height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Shows lines over the finished picture, through walls as well, since the overlay state has no
// depth test. The points are in world space and use the camera of the last drawn scene.
void GlRenderBackend::DrawDebugLines(std::span<const DebugLine> lines) {
    if (!_initialized || !_hasCamera || lines.empty()) return;
    BeginOverlayPass();
    _stream.clear();
    for (const DebugLine& l : lines) {
        const Color c = l.LineColor;
        // Every two vertices form one line. The texture coordinates do not matter because the
        // white texel is bound.
        _stream.push_back({l.From.x, l.From.y, l.From.z, 0, 0, c.r, c.g, c.b, c.a});
        _stream.push_back({l.To.x, l.To.y, l.To.z, 0, 0, c.r, c.g, c.b, c.a});
    }
    // Two pixels wide reads on a busy level; a context without wide lines draws them one pixel wide.
    glLineWidth(2.0f);
    StreamColorVertices(_viewProj, 0, GL_LINES);
    // The line width is global state and goes back to its default.
    glLineWidth(1.0f);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Paints the items in the order given, later ones over earlier ones. Overlay items are placed in
// pixels; world-space ones go through the camera and switch the depth test on just for themselves.
void GlRenderBackend::DrawUi(const std::vector<UIDrawItem>& items) {
    if (!_initialized) return;
    BeginOverlayPass();
    for (const auto& item : items) {
        // An item whose target no longer resolves is passed over; the draw methods below rely on a
        // live target.
        if (item.Target.Get() == nullptr) continue;
        if (item.WorldSpace) {
            if (dynamic_cast<const TextGraphic*>(item.Target.Get()))
                DrawUiWorldText(item);
            else
                DrawUiWorldImage(item);
            continue;
        }
        ApplyUiClip(item);
        // Video has its own drawing path and does not use _stream. Until it has a picture, nothing
        // is drawn in its place.
        if (const auto* video = dynamic_cast<const VideoImage*>(item.Target.Get())) {
            if (const VideoTexture* picture = video->Picture())
                _video.Draw(*picture, item.ScreenRect, item.Color, _width, _height);
            continue;
        }
        // Whatever is not text goes to DrawUiImage, which also copes with a target that has no
        // picture and fills its rect with plain colour.
        if (dynamic_cast<const TextGraphic*>(item.Target.Get()))
            DrawUiText(item);
        else
            DrawUiImage(item);
    }
    // A scissor left on would confine the next frame's clear to the last clip rect.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Runs before every overlay item, so the clip of one item does not carry over to the next.
void GlRenderBackend::ApplyUiClip(const UIDrawItem& item) {
    if (!item.Clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Whole pixels whose centres lie inside the clip, as the rasteriser fills a rect's own pixels.
    const Rect& c = item.Clip;
    // Edges are rounded and not cut off: a clip from 10.4 to 20.6 covers pixels 10 to 20, eleven
    // in all, whose centres run from 10.5 to 20.5.
    const int x0 = static_cast<int>(std::lround(c.XMin())), y0 = static_cast<int>(std::lround(c.YMin()));
    const int x1 = static_cast<int>(std::lround(c.XMax())), y1 = static_cast<int>(std::lround(c.YMax()));
    glEnable(GL_SCISSOR_TEST);
    // GL rejects negative sizes. An inverted clip becomes an empty one and hides the item.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Draws an image, a raw image or a plain rect in window pixels, as a radial fan when the image
// asks for a circular fill and otherwise as one rect.
void GlRenderBackend::DrawUiImage(const UIDrawItem& item) {
    // Pixels to clip space, origin bottom-left.
    Matrix4x4 pixels = Matrix4x4::Identity();
    // Pixel x goes to 2x / width - 1: in a window 1280 wide, pixel 320 lands at -0.5.
    pixels(0, 0) = 2.0f / static_cast<float>(_width);
    pixels(1, 1) = 2.0f / static_cast<float>(_height);
    pixels(0, 3) = -1.0f;
    pixels(1, 3) = -1.0f;

    const auto* image = dynamic_cast<const Image*>(item.Target.Get());
    // Stays 0 without a sprite or texture, and StreamColorVertices then uses the white texel,
    // which leaves the item's colour.
    GLuint texture = 0;
    if (image && !image->Sprite.empty()) texture = _textures.Get(image->Sprite).Id;
    if (const auto* raw = dynamic_cast<const RawImage*>(item.Target.Get()); raw && !raw->Texture.empty())
        texture = _textures.Get(raw->Texture).Id;
    const Rect r = item.ScreenRect;
    _stream.clear();
    if (image && image->Type == ImageType::Filled && image->FillMethod == ImageFillMethod::Radial360) {
        float start = 0.0f, sweep = 0.0f;
        image->RadialArc(start, sweep);
        // An empty fill shows nothing, and returning here leaves _stream empty.
        if (sweep == 0.0f) return;
        // A fan around the centre, stretched over the rect like the image itself.
        const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / 6.0f)));
        const Color c = item.Color;
        const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
        auto at = [&](float degrees) {
            const float rad = degrees * 3.14159265f / 180.0f;
            // Out to the rect's edge, not an inscribed circle, so a full fill covers the whole image.
            const float dx = std::cos(rad), dy = std::sin(rad);
            // Stretches the direction until its larger part reaches 1. At 45 degrees both parts
            // are 0.707 and become 1, the corner; at 0 degrees the point is the middle of the
            // right edge. The larger part is at least 0.7, so the division holds.
            const float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
            const float u = 0.5f + 0.5f * dx * k, v = 0.5f + 0.5f * dy * k;
            // The second texture coordinate is turned over because v grows upwards on screen while
            // image rows run from the top.
            return ColorVertex{r.x + r.width * u, r.y + r.height * v, 0, u, 1.0f - v, c.r, c.g, c.b, c.a};
        };
        const ColorVertex centre{cx, cy, 0, 0.5f, 0.5f, c.r, c.g, c.b, c.a};
        // One wedge for every 6 degrees or part of it: a quarter turn takes 15, a full one 60. A
        // negative sweep works the same way, only in the other direction.
        for (int i = 0; i < steps; ++i) {
            const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
            const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
            _stream.push_back(centre);
            _stream.push_back(at(a0));
            _stream.push_back(at(a1));
        }
    } else {
        // Only an Image can be partly filled; anything else shows its whole rect.
        Rect shown = image ? image->FilledScreenRect() : r;
        // The filled strip shows the matching part of the sprite; image rows run from the top.
        const float u0 = r.width > 0 ? (shown.x - r.x) / r.width : 0.0f;
        // A strip 50 wide at the left of a rect 200 wide ends at 0.25, so the sprite is cut off
        // rather than squeezed. A rect without width takes the full range instead of dividing by
        // zero.
        const float u1 = r.width > 0 ? (shown.x + shown.width - r.x) / r.width : 1.0f;
        const float v0 = r.height > 0 ? (shown.y - r.y) / r.height : 0.0f;
        const float v1 = r.height > 0 ? (shown.y + shown.height - r.y) / r.height : 1.0f;
        PushUiRect(shown, item.Color, u0, 1.0f - v0, u1, 1.0f - v1);
    }
    StreamColorVertices(pixels, texture, GL_TRIANGLES);
}

// Draws only targets that are an Image with a rect; others, and frames without a camera, are
// passed over.
void GlRenderBackend::DrawUiWorldImage(const UIDrawItem& item) {
    // World-space canvases (bars over characters) stand in the scene: drawn through the camera and hidden by
    // whatever is in front of them.
    const auto* image = dynamic_cast<const Image*>(item.Target.Get());
    const RectTransform* rect = image ? image->GetRectTransform() : nullptr;
    if (!rect || !_hasCamera) return;
    Vector3 c[4];   // bottom-left, top-left, top-right, bottom-right
    rect->GetWorldCorners(c);
    const Rect r = item.ScreenRect;
    // The filled part is worked out on the item's own rect, and only its proportions carry over to
    // the corners in the world.
    const Rect shown = image->FilledScreenRect();
    const float u0 = r.width > 0 ? (shown.x - r.x) / r.width : 0.0f;
    const float u1 = r.width > 0 ? (shown.x + shown.width - r.x) / r.width : 1.0f;
    const float v0 = r.height > 0 ? (shown.y - r.y) / r.height : 0.0f;
    const float v1 = r.height > 0 ? (shown.y + shown.height - r.y) / r.height : 1.0f;
    auto at = [&](float u, float v) {
        // Walks from the lower left corner along the bottom and left edges, so the rect may be
        // turned in any way. The top right corner is not needed for that.
        const Vector3 p = c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
        return ColorVertex{p.x, p.y, p.z, u, 1.0f - v, item.Color.r, item.Color.g, item.Color.b, item.Color.a};
    };
    _stream.clear();
    const ColorVertex quad[6] = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v0), at(u1, v1), at(u0, v1)};
    _stream.insert(_stream.end(), quad, quad + 6);
    // Depth writes stay off from BeginOverlayPass, so these items are hidden by the world but do
    // not hide one another.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const GLuint texture = image->Sprite.empty() ? 0 : _textures.Get(image->Sprite).Id;
    StreamColorVertices(_viewProj, texture, GL_TRIANGLES);
    // Back to the overlay state, which the next item in DrawUi expects.
    glDisable(GL_DEPTH_TEST);
}

// Builds one quad per visible glyph and draws them all in one batch. alongX and alongY say how far
// one layout pixel reaches in the target space, which lets the same code serve window text and
// text standing in the world.
void GlRenderBackend::DrawGlyphs(const TextLayout& layout, const std::string& font, Color color, Vector3 origin,
                                 Vector3 alongX, Vector3 alongY, bool snap, const Matrix4x4& matrix) {
    const auto& faces = layout.Faces();
    _faceIds.resize(faces.size());
    // Each font face is looked up once per layout; the glyphs then refer to it by index.
    for (size_t i = 0; i < faces.size(); ++i) _faceIds[i] = _texts.FaceId(font, faces[i]);
    const auto& paints = layout.RunPaints();
    _stream.clear();
    for (const LaidGlyph& laid : layout.Glyphs()) {
        const GlGlyph& glyph = _texts.Glyph(_faceIds[laid.Face], laid.CodePoint);
        // Blank glyphs such as spaces need no quad; their advance is already part of the positions
        // of the glyphs after them.
        if (!glyph.HasInk) continue;
        // A run's own colour keeps its alpha under the label's fades and opacity groups.
        Color c = color;
        // A run number beyond the list of paints falls back to the label's colour.
        if (laid.Run < paints.size() && paints[laid.Run].HasColor) {
            const Color& own = paints[laid.Run].Color;
            c = own.WithAlpha(own.a * color.a);
        }
        // Layout y grows upwards: the glyph's top edge lies above the baseline, and its bottom is
        // found from the height below.
        float x0 = laid.X + glyph.Left, y1 = laid.Baseline + glyph.Top;
        if (snap) {
            // Rounds the final position, not the offset within the text. With an origin of 10.3
            // and an offset of 4.4, 14.7 becomes 15 and the offset 4.7. Width and height are left
            // as they are, so each atlas texel meets one pixel and the letters stay sharp.
            x0 = std::round(origin.x + x0) - origin.x;
            y1 = std::round(origin.y + y1) - origin.y;
        }
        const float x1 = x0 + glyph.Width, y0 = y1 - glyph.Height;
        // Texel coordinates for now: the atlas may still grow while this text's glyphs are added.
        const float u0 = static_cast<float>(glyph.AtlasX), v0 = static_cast<float>(glyph.AtlasY);
        const float u1 = u0 + glyph.Width, v1 = v0 + glyph.Height;
        auto at = [&](float x, float y, float u, float v) {
            const Vector3 p = origin + alongX * x + alongY * y;
            return ColorVertex{p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a};
        };
        // The lower edge takes v1 because atlas rows run downwards.
        const ColorVertex quad[6] = {at(x0, y0, u0, v1), at(x1, y0, u1, v1), at(x1, y1, u1, v0),
                                     at(x0, y0, u0, v1), at(x1, y1, u1, v0), at(x0, y1, u0, v0)};
        _stream.insert(_stream.end(), quad, quad + 6);
    }
    // Taken after the loop, when the atlas has its final size for this text: texel 128 is 0.25 in
    // an atlas of 512 but 0.125 once it has grown to 1024.
    const float texel = _texts.AtlasSize() > 0 ? 1.0f / static_cast<float>(_texts.AtlasSize()) : 0.0f;
    for (ColorVertex& v : _stream) {
        v.U *= texel;
        v.V *= texel;
    }
    // The texture is asked for last as well, after every glyph of this text has been requested.
    StreamColorVertices(matrix, _texts.AtlasTexture(), GL_TRIANGLES);
}

// DrawUi has already checked the type, so the cast succeeds. A missing canvas counts as a scale of
// 1.
void GlRenderBackend::DrawUiText(const UIDrawItem& item) {
    const auto* text = dynamic_cast<const TextGraphic*>(item.Target.Get());
    const Canvas* canvas = text->GetCanvas();
    const float scale = canvas ? canvas->EffectiveScaleFactor() : 1.0f;
    const Rect r = item.ScreenRect;
    // Overlay rects are in pixels already: the layout works in them.
    const TextLayout& layout = text->Layout(_texts, scale, {r.width, r.height});
    if (layout.Glyphs().empty()) return;
    Matrix4x4 pixels = Matrix4x4::Identity();
    pixels(0, 0) = 2.0f / static_cast<float>(_width);
    pixels(1, 1) = 2.0f / static_cast<float>(_height);
    pixels(0, 3) = -1.0f;
    pixels(1, 3) = -1.0f;
    // Unit steps along x and y keep one layout pixel equal to one window pixel, which the snapping
    // depends on.
    DrawGlyphs(layout, text->Font, item.Color, {r.x, r.y, 0.0f}, {1, 0, 0}, {0, 1, 0}, true, pixels);
}

// Lays the text out in pixels and maps that layout onto the rect's corners in the world. Like the
// world images, it is tested against the scene's depth.
void GlRenderBackend::DrawUiWorldText(const UIDrawItem& item) {
    const auto* text = dynamic_cast<const TextGraphic*>(item.Target.Get());
    const RectTransform* rect = text->GetRectTransform();
    const Canvas* canvas = text->GetCanvas();
    const Rect r = item.ScreenRect;   // canvas units
    // The size is used as a divisor below; the negated comparisons also turn NaN away.
    if (!rect || !canvas || !_hasCamera || !(r.width > 0.0f) || !(r.height > 0.0f)) return;
    // Glyphs are rasterised at the canvas's scale factor in pixels per canvas unit: raise it for text that is
    // seen large.
    const float scale = canvas->EffectiveScaleFactor();
    const TextLayout& layout = text->Layout(_texts, scale, {r.width * scale, r.height * scale});
    if (layout.Glyphs().empty()) return;
    Vector3 c[4];   // bottom-left, top-left, top-right, bottom-right
    rect->GetWorldCorners(c);
    // World distance per layout pixel: a bottom edge 2 units long, 100 canvas units wide at a
    // scale of 2, has 200 layout pixels of 0.01 each. A higher scale therefore makes the glyphs
    // finer and not larger.
    const Vector3 alongX = (c[3] - c[0]) / (r.width * scale);
    const Vector3 alongY = (c[1] - c[0]) / (r.height * scale);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Not snapped, since layout positions do not fall on screen pixels when seen through the
    // camera.
    DrawGlyphs(layout, text->Font, item.Color, c[0], alongX, alongY, false, _viewProj);
    glDisable(GL_DEPTH_TEST);
}

// Copies the window's back buffer as four bytes per pixel, with the bottom row first. It has to be
// called after drawing and before the buffers are swapped, as the back buffer's contents are
// undefined after a swap.
bool GlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!_initialized) return false;
    width = _width;
    height = _height;
    // Widened before multiplying so that a large window cannot overflow an int.
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Reports any GL error still pending, including one raised before this call.
    return glGetError() == GL_NO_ERROR;
}

// Reads the frame, turns it the right way up and writes it as a PNG. Each step that fails is
// logged and ends in false.
bool GlRenderBackend::SaveScreenshot(const std::string& file) const {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(pixels, w, h)) {
        Log::Error("Renderer: cannot read the frame back for the screenshot '" + file + "'");
        return false;
    }
    // PNG rows run from the top; GL's from the bottom. The alpha channel is made opaque: the window has none.
    std::vector<uint8_t> flipped(pixels.size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.data() + static_cast<size_t>(h - 1 - y) * row, row, flipped.data() + static_cast<size_t>(y) * row);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    // The surface does not copy the pixels but points into flipped, which must outlive it. On a
    // little-endian machine this format name means the bytes lie in the order red, green, blue,
    // alpha, as GL delivered them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), w, h, 32, static_cast<int>(row),
                                                              SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Log::Error(std::string("Renderer: screenshot surface: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    // Frees only the surface; the pixel memory belongs to the vector.
    SDL_FreeSurface(surface);
    if (!ok) Log::Error("Renderer: cannot write the screenshot '" + file + "': " + IMG_GetError());
    return ok;
}

}  // namespace platform
