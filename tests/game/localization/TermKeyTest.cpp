// Term keys are folded eight bytes at a time: checked against the one-letter rule for every byte value and for
// keys of every length around the word size, where the tail is read apart from the whole words.

#include <gtest/gtest.h>

#include <string>

#include "game/localization/TermKey.h"

using namespace GameEngine;

TEST(TermKey, TheWordFoldAgreesWithTheLetterFoldForEveryByte) {
    for (int b = 0; b < 256; ++b) {
        // The byte in each of the eight places, between neighbours that must not change.
        for (int place = 0; place < 8; ++place) {
            std::uint64_t word = 0x4142435A5B606178ull;   // "A B C Z [ ` a x": both edges of the upper-case range
            word &= ~(0xFFull << (8 * place));
            word |= static_cast<std::uint64_t>(b) << (8 * place);
            std::uint64_t expected = 0;
            for (int i = 0; i < 8; ++i) {
                const char c = static_cast<char>((word >> (8 * i)) & 0xFF);
                expected |= static_cast<std::uint64_t>(static_cast<unsigned char>(FoldTermChar(c))) << (8 * i);
            }
            EXPECT_EQ(FoldTermWord(word), expected) << "byte " << b << " at " << place;
        }
    }
}

TEST(TermKey, KeysOfEveryLengthCompareAndHashByTheirLettersOnly) {
    const std::string base = "Menu_Options_Audio_Master_X";
    for (size_t length = 1; length <= base.size(); ++length) {
        const std::string key = base.substr(0, length);
        std::string upper = key, changed = key;
        for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        changed.back() = changed.back() == '_' ? '-' : '_';
        EXPECT_TRUE(TermKeysEqualFolded(key, upper)) << key;
        EXPECT_EQ(HashTermKey(key, true), HashTermKey(upper, true)) << key;
        EXPECT_FALSE(TermKeysEqualFolded(key, changed)) << key;
        EXPECT_FALSE(TermKeysEqualFolded(key, key + "a")) << key;
        if (key != upper) {
            EXPECT_NE(HashTermKey(key, false), HashTermKey(upper, false)) << key;
        }
    }
    // A zero byte is part of the key, not padding.
    EXPECT_FALSE(TermKeysEqualFolded(std::string("ab\0", 3), "ab"));
    EXPECT_NE(HashTermKey(std::string("ab\0", 3), true), HashTermKey("ab", true));
}
