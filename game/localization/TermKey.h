#pragma once
// Hashing and comparing term keys with or without letter case. Folding is ASCII only and never asks the process
// locale, so a Turkish locale cannot turn "I" into a dotless i and lose "Menu_Items". Both are transparent, so a
// lookup with a string_view builds no string.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace GameEngine {

constexpr char FoldTermChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal without regard to ASCII letter case; other bytes (UTF-8 included) compare exactly.
constexpr bool TermKeysEqualFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldTermChar(a[i]) != FoldTermChar(b[i])) return false;
    return true;
}

struct TermKeyHash {
    using is_transparent = void;
    bool FoldCase = true;
    std::size_t operator()(std::string_view key) const {
        std::uint64_t h = 14695981039346656037ull;   // FNV-1a: short keys, one pass, no allocation
        for (char c : key) {
            h ^= static_cast<unsigned char>(FoldCase ? FoldTermChar(c) : c);
            h *= 1099511628211ull;
        }
        return static_cast<std::size_t>(h);
    }
};

struct TermKeyEqual {
    using is_transparent = void;
    bool FoldCase = true;
    bool operator()(std::string_view a, std::string_view b) const {
        return FoldCase ? TermKeysEqualFolded(a, b) : a == b;
    }
};

}  // namespace GameEngine
