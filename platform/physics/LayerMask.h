#pragma once
// The 32 collision layers and their names, and bit masks over them. Ray casts and overlap queries take a mask;
// a collider is seen when its object's layer bit is set. The name table is process-wide, like project settings.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

struct LayerMask {
    static constexpr int LayerCount = 32;
    static constexpr int32_t AllLayers = ~0;
    static constexpr int32_t NoLayers = 0;

    int32_t Value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int32_t value) : Value(value) {}
    constexpr operator int32_t() const { return Value; }

    // Union of the named layers. An unknown name logs a warning and adds nothing.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int32_t GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    // Index of the first layer with that name; -1 when no layer has it (or the name is empty).
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for unnamed layers and indices outside 0..31.
    static const std::string& LayerToName(int layer);
    // Renames a layer (content may rename the game's layers); an index outside 0..31 logs an error.
    static void SetLayerName(int layer, std::string name);
    // Restores the default table (tests that rename layers call it when done).
    static void ResetLayerNames();

    static constexpr bool Contains(int32_t mask, int layer) {
        return layer >= 0 && layer < LayerCount && ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0;
    }
    static constexpr int32_t Bit(int layer) {
        return layer >= 0 && layer < LayerCount ? static_cast<int32_t>(1u << layer) : 0;
    }
};

}  // namespace platform
