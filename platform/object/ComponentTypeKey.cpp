/*
 * Numbers component types through one shared map, built on first use.
 */
#include "platform/object/ComponentTypeKey.h"

#include <typeindex>
#include <unordered_map>

namespace platform {

namespace {

std::unordered_map<std::type_index, uint32_t>& Keys() {
    static std::unordered_map<std::type_index, uint32_t> keys;
    return keys;
}

}  // namespace

uint32_t ComponentTypeKey::Of(const std::type_info& type) {
    auto& keys = Keys();
    // The size is read before the insert, so the first type gets 1 and 0 stays free for
    // Component's "not keyed yet".
    const auto [it, added] = keys.try_emplace(std::type_index(type), static_cast<uint32_t>(keys.size() + 1));
    return it->second;
}

uint32_t ComponentTypeKey::Count() { return static_cast<uint32_t>(Keys().size()); }

}  // namespace platform
