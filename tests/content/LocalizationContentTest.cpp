// The shipped language source against the shipped content: every level in the progress list has a name in every
// language for its card, and the card's own term puts that name in its place.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/localization/LanguageSource.h"
#include "game/localization/LanguageTermResource.h"
#include "platform/scene/ContentJson.h"

namespace {

// Collects the scene names wing by wing, in file order and with duplicates kept. A missing or
// malformed file makes the parse throw, which fails the calling test.
std::vector<std::string> ProgressScenes() {
    std::ifstream in(std::filesystem::path(TESMORA_CONTENT_DIR) / "progress/Wings.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str());
    std::vector<std::string> scenes;
    for (const auto& wing : json["Wings"])
        for (const auto& scene : wing["Scenes"]) scenes.push_back(scene["SceneName"].get<std::string>());
    return scenes;
}

}  // namespace

TEST(LocalizationContent, EveryLevelCardHasTheLevelsOwnNameInEveryLanguage) {
    std::vector<std::string> errors;
    const auto source = GameEngine::LanguageSource::Load(TESMORA_CONTENT_DIR, errors);
    ASSERT_NE(source, nullptr);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_GE(source->Languages.size(), 2u);

    const GameEngine::TermData* card = source->GetTermData(GameEngine::LanguageTermResource::Game_GUI_Room);
    ASSERT_NE(card, nullptr);
    // A term with fewer entries than there are languages would slip through the loop below, which
    // visits only the entries that exist.
    ASSERT_EQ(card->Languages.size(), source->Languages.size());
    for (const auto& value : card->Languages)
        EXPECT_NE(value.TextData.find("{0}"), std::string::npos) << "the card must show the name: " << value.TextData;

    const std::vector<std::string> scenes = ProgressScenes();
    // With no scenes the loop below would run zero times and the test would pass without checking
    // a name.
    ASSERT_FALSE(scenes.empty());
    std::vector<std::string> seen;
    for (const std::string& scene : scenes) {
        const GameEngine::TermData* name = source->GetTermData(GameEngine::LanguageTermResource::LevelNameTerm(scene));
        ASSERT_NE(name, nullptr) << scene;
        ASSERT_EQ(name->Languages.size(), source->Languages.size()) << scene;
        for (size_t l = 0; l < name->Languages.size(); ++l) {
            const std::string& text = name->Languages[l].TextData;
            EXPECT_FALSE(text.empty()) << scene << " in language " << l;
            // Its own name: no two levels share a card.
            const std::string key = std::to_string(l) + ":" + text;
            // The key starts with the language index, so "0:Hall" and "1:Hall" do not clash: a
            // name may read the same in two languages, but not twice within one. A scene listed
            // twice fails here too.
            EXPECT_EQ(std::find(seen.begin(), seen.end(), key), seen.end()) << scene << " repeats " << text;
            seen.push_back(key);
        }
    }
}
