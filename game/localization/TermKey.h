#pragma once
// Hashing and comparing term keys with or without letter case. Folding is ASCII only and never asks the process
// locale, so a Turkish locale cannot turn "I" into a dotless i and lose "Menu_Items". Keys are read eight bytes
// at a time (folded in the word), so a lookup costs a few multiplies whatever the key's length, and builds no string.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace GameEngine {

constexpr char FoldTermChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Up to eight bytes of `key` from `at` as one little-endian word, zero-padded.
inline std::uint64_t TermKeyWord(std::string_view key, std::size_t at) {
    std::uint64_t word = 0;
    if (key.size() - at >= 8) {
        std::memcpy(&word, key.data() + at, 8);   // a fixed size: one load, not a call
        return word;
    }
    for (std::size_t i = at; i < key.size(); ++i)
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(key[i])) << (8 * (i - at));
    return word;
}

// Every byte of `word` in 'A'..'Z' gets bit 0x20 (its lower-case letter); other bytes, UTF-8 included, stay.
inline std::uint64_t FoldTermWord(std::uint64_t word) {
    constexpr std::uint64_t Ones = 0x0101010101010101ull;
    constexpr std::uint64_t High = 0x8080808080808080ull;
    const std::uint64_t low7 = word & ~High;
    const std::uint64_t atLeastA = low7 + Ones * (0x80 - 'A');      // high bit set where the byte >= 'A'
    const std::uint64_t aboveZ = low7 + Ones * (0x80 - 'Z' - 1);    // high bit set where the byte > 'Z'
    const std::uint64_t upper = atLeastA & ~aboveZ & ~word & High;  // and not a byte with its own high bit
    return word | (upper >> 2);
}

// Equal without regard to ASCII letter case; other bytes compare exactly.
inline bool TermKeysEqualFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); i += 8)
        if (FoldTermWord(TermKeyWord(a, i)) != FoldTermWord(TermKeyWord(b, i))) return false;
    return true;
}

inline std::uint64_t HashTermKey(std::string_view key, bool foldCase) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
    for (std::size_t i = 0; i < key.size(); i += 8) {
        const std::uint64_t word = TermKeyWord(key, i);
        h = (h ^ (foldCase ? FoldTermWord(word) : word)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    return h ^ (h >> 32);
}

struct TermKeyHash {
    using is_transparent = void;
    bool FoldCase = true;
    std::size_t operator()(std::string_view key) const { return static_cast<std::size_t>(HashTermKey(key, FoldCase)); }
};

struct TermKeyEqual {
    using is_transparent = void;
    bool FoldCase = true;
    bool operator()(std::string_view a, std::string_view b) const {
        return FoldCase ? TermKeysEqualFolded(a, b) : a == b;
    }
};

}  // namespace GameEngine
