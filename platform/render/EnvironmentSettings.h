#pragma once
// How the space around a level looks: a sky drawn as a gradient dome behind everything, distance fog that fades
// far surfaces into the horizon, the ambient light from above and below, and a tint on the sun. Plain values; a
// table of named ones is one content file (one entry per wing), so a level takes its look from its wing.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

struct EnvironmentSettings {
    bool Enabled = true;                              ///< false draws the camera's plain background and no fog
    Color SkyTop{0.22f, 0.38f, 0.66f, 1.0f};          ///< straight up
    Color SkyHorizon{0.70f, 0.80f, 0.90f, 1.0f};      ///< at eye level
    Color SkyBottom{0.30f, 0.32f, 0.38f, 1.0f};       ///< straight down, below the level's floor
    float HorizonSharpness = 3.0f;                    ///< > 0; higher keeps the horizon band thinner
    Color FogColor{0.70f, 0.80f, 0.90f, 1.0f};        ///< what far surfaces fade into (the horizon, usually)
    float FogStart = 25.0f;                           ///< world units from the camera where fog begins
    float FogEnd = 90.0f;                             ///< where it covers everything (beyond FogStart)
    float FogDensity = 0.6f;                          ///< 0..1, how much of FogColor the farthest surface takes
    Color AmbientSky{0.42f, 0.42f, 0.44f, 1.0f};      ///< light on surfaces facing up
    Color AmbientGround{0.22f, 0.22f, 0.22f, 1.0f};   ///< light on surfaces facing down
    Color SunTint = Color::White();                   ///< multiplies the colour of the scene's sun

    bool operator==(const EnvironmentSettings&) const = default;
};

// Named environments, in file order.
struct EnvironmentTable {
    std::string Name = "EnvironmentTable";
    std::vector<std::pair<std::string, EnvironmentSettings>> Entries;

    // The entry of that name, else the one named "Default", else nullptr.
    const EnvironmentSettings* Find(std::string_view name) const {
        const EnvironmentSettings* fallback = nullptr;
        for (const auto& [entry, settings] : Entries) {
            if (entry == name) return &settings;
            if (entry == "Default") fallback = &settings;
        }
        return fallback;
    }
};

}  // namespace platform
