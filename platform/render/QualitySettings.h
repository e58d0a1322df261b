#pragma once
// The game's quality levels, from "Low" to "Ultra", and which one is in force. Each level is a row of render
// settings (shadow map, its filtering, depth of field, multisampling, render scale, contact shading, surface
// detail) that the drawing backend reads when the level changes; headless runs keep the index and draw nothing.
// Main thread only.

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

struct QualityLevel {
    std::string_view Name;      ///< as the video menu shows it ("Very High")
    int ShadowMapSize = 2048;   ///< texels per side of the sun's shadow map; 0 = no shadows (cheapest, flattest)
    bool SoftShadows = true;    ///< 3 x 3 filtered shadow edges; false = one sample, hard and stair-stepped
    bool DepthOfField = true;   ///< the pause and tutorial blur is drawn; false skips its full-screen pass
    int Multisampling = 1;      ///< samples per pixel asked of the window; 1 = off
    float RenderScale = 1.0f;   ///< the world is drawn at this fraction of the window's pixels, then stretched
    float ShadowSoftness = 1.5f;  ///< soft filter radius in shadow-map texels; above 2 a wider 16-sample disc
    bool AmbientOcclusion = true; ///< contact shading where walls and blocks meet the ground
    bool SurfaceDetail = true;    ///< the fine noise in stone, wood, metal, lava and clouds; off keeps their tiles,
                                  ///< planks, flow and puffs at a fraction of the shading cost
};

class QualitySettings {
public:
    // The level a fresh run starts with: "High", the look the game is authored for.
    static constexpr int DefaultLevel = 2;

    // Every level, cheapest first; the index is what the settings file stores.
    static std::span<const QualityLevel> Levels();
    static int Count() { return static_cast<int>(Levels().size()); }
    static bool IsValid(int index) { return index >= 0 && index < Count(); }

    static int GetQualityLevel();
    static const QualityLevel& Current();
    // An index out of range is refused with a warning and the level stays; false then.
    static bool SetQualityLevel(int index);
    // Grows by one on every change, so a backend notices a change with one comparison per frame.
    static std::uint64_t Revision();
    // Back to the default level (tests).
    static void Reset();
};

}  // namespace platform
