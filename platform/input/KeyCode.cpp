/*
 * Looks keys up by code or by name in KeyTable, in both cases by a linear search, and copies the
 * table's codes into one array for listing.
 */
#include "platform/input/KeyCode.h"

#include <array>

#include "platform/input/KeyTable.h"

namespace platform {

namespace {

// Built on first use and kept for the program's life, so the span All returns stays valid.
const std::array<KeyCode, KeyTable::Size>& AllKeys() {
    static const std::array<KeyCode, KeyTable::Size> keys = [] {
        std::array<KeyCode, KeyTable::Size> out{};
        for (std::size_t i = 0; i < KeyTable::Size; ++i) out[i] = KeyTable::Entries[i].Key;
        return out;
    }();
    return keys;
}

}  // namespace

std::string_view KeyCodes::Name(KeyCode key) {
    const KeyTable::Entry* entry = KeyTable::Find(key);
    return entry ? entry->Name : std::string_view();
}

std::optional<KeyCode> KeyCodes::FromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    for (const auto& e : KeyTable::Entries)
        if (e.Name == name) return e.Key;
    return std::nullopt;
}

std::span<const KeyCode> KeyCodes::All() { return AllKeys(); }

}  // namespace platform
