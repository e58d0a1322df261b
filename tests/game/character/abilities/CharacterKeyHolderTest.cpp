/*
 * Checks that a key holder opens by exact identifier and, when keys are used up, removes one
 * matching entry per use. The list may hold duplicates, so two equal keys open twice.
 */
#include "game/character/abilities/CharacterKeyHolder.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace {

using GameEngine::CharacterKeyHolder;

TEST(CharacterKeyHolder, AKeyHeldTwiceOpensTwiceWhenUsedUp) {
    tesmora::test::TestWorld world;
    auto& keys = world.CreateWith<CharacterKeyHolder>("Player");
    keys.DestroyKeyOnUse = true;
    keys.KeyIDs = {"red", "blue", "red"};
    EXPECT_TRUE(keys.UseKey("red"));
    EXPECT_TRUE(keys.UseKey("red"));
    EXPECT_FALSE(keys.UseKey("red"));
    // Only the entries used went: the other key is still there.
    EXPECT_EQ(keys.KeyIDs, std::vector<std::string>{"blue"});
}

// DestroyKeyOnUse is left at its default, under which using a key does not remove it.
TEST(CharacterKeyHolder, KeysThatAreNotUsedUpOpenForever) {
    tesmora::test::TestWorld world;
    auto& keys = world.CreateWith<CharacterKeyHolder>("Player");
    keys.KeyIDs = {"gate"};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(keys.UseKey("gate"));
    EXPECT_EQ(keys.KeyIDs.size(), 1u);
}

TEST(CharacterKeyHolder, OnlyAnExactIdentifierMatches) {
    tesmora::test::TestWorld world;
    auto& keys = world.CreateWith<CharacterKeyHolder>("Player");
    EXPECT_FALSE(keys.UseKey("gate"));  // no keys at all
    keys.KeyIDs = {"Gate", "gate2"};
    keys.DestroyKeyOnUse = true;
    // Neither entry matches: "Gate" differs in case and "gate2" merely begins with the identifier.
    EXPECT_FALSE(keys.UseKey("gate"));
    EXPECT_FALSE(keys.UseKey(""));
    EXPECT_EQ(keys.KeyIDs.size(), 2u);
    EXPECT_TRUE(keys.UseKey("Gate"));
    // The successful use above consumed the entry, so the holder no longer has it.
    EXPECT_FALSE(keys.HasKey("Gate"));
}

}  // namespace
