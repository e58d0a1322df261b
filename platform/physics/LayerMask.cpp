/*
 * Keeps one process-wide table of 32 layer names and turns names into bit masks and back. Every
 * lookup and rename goes through Names(), so a rename affects later GetMask and NameToLayer calls,
 * while masks already built keep their bits.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/log/Log.h"

namespace platform {

namespace {

// The one place the layer names live: the engine's built-in layers, then the game's platform kinds.
std::array<std::string, LayerMask::LayerCount> DefaultNames() {
    // Slots not assigned here (3, 6, 7 and 16 to 31) stay empty, which marks them as unnamed.
    std::array<std::string, LayerMask::LayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Platforms";
    names[9] = "OneWayPlatforms";
    names[10] = "MovingPlatforms";
    names[11] = "MovingOneWayPlatforms";
    names[12] = "MidHeightOneWayPlatforms";
    names[13] = "Player";
    names[14] = "Enemies";
    names[15] = "Triggers";
    return names;
}

std::array<std::string, LayerMask::LayerCount>& Names() {
    // Built on first use, so other static initialisers can already look up layers.
    static std::array<std::string, LayerMask::LayerCount> names = DefaultNames();
    return names;
}

const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

}  // namespace

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask: unknown layer name '" + std::string(name) +
                         "'; expected one of the 32 layer names");
            continue;
        }
        // Shifting an unsigned 1 keeps layer 31 well defined. "Player" and "Enemies" give bits 13
        // and 14, so 0x2000 | 0x4000 = 0x6000.
        mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

int LayerMask::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot, 3 in the default table.
    if (name.empty()) return -1;
    const auto& table = Names();
    for (int i = 0; i < LayerCount; ++i)
        if (table[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= LayerCount) return EmptyName();
    // The reference points into the live table, so a later rename shows through it.
    return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= LayerCount) {
        Log::Error("LayerMask: cannot name layer " + std::to_string(layer) + " '" + name + "'; expected 0..31");
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = DefaultNames(); }

}  // namespace platform
