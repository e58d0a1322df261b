// Checking a whole content folder: every template and scene is read as loading would read it, and every
// problem comes back as one line, templates first, then scenes, each sorted by name.

#include "platform/scene/ContentCheck.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneReader.h"
#include "tests/platform/scene/SceneTestSupport.h"

namespace tesmora::test::scene {
namespace {

using ContentCheckTest = SceneTest;

TEST_F(ContentCheckTest, SoundContentHasNoErrors) {
    WriteResource("Audio/ding.wav");
    WriteTemplate("Lamp", R"({"objects": [{"id": "lamp", "components": [{"type": "Probe", "fields": {
        "Sound": "Audio/ding.wav"}}]}]})");
    WriteTemplate("GUI/Button", R"({"objects": [{"id": "button"}]})");
    WriteScene("A", R"({"objects": [{"id": "l", "template": "Lamp"}, {"id": "b", "template": "GUI/Button"},
        {"id": "p", "components": [{"type": "Probe", "fields": {"Effect": "GUI/Button", "Other": "l"}}]}]})");
    tesmora::test::WriteFile(Root() / "scenes" / ".gitkeep", "");
    EXPECT_EQ(ContentCheck::Run(Root()), std::vector<std::string>{});
}

TEST_F(ContentCheckTest, ReportsEveryFileInAFixedOrder) {
    WriteTemplate("Bad", R"({"objects": [{"id": "b", "components": [{"type": "Probe", "fields": {"Flag": 0}}]}]})");
    WriteTemplate("Good", R"({"objects": [{"id": "g"}]})");
    WriteTemplate("GUI/Broken", R"({"objects": []})");
    WriteScene("Zeta", R"({"objects": [{"id": "z", "components": [{"type": "Probe", "fields": {
        "Sound": "Audio/none.wav"}}]}]})");
    WriteScene("Alpha", R"({"objects": [{"id": "a", "template": "Bad"}, {"id": "g", "template": "Good"}]})");
    tesmora::test::WriteFile(Root() / "scenes" / "Notes.txt", "not a scene");
    std::filesystem::create_directories(Root() / "scenes" / "Old");
    tesmora::test::WriteFile(Root() / "scenes" / "Old" / "Level.scene.json", R"({"objects": []})");
    EXPECT_EQ(ContentCheck::Run(Root()),
              (std::vector<std::string>{
                  "content/templates/Bad.template.json: object 'b' component 'Probe' field 'Flag': expected true or "
                  "false, got 0",
                  "content/templates/GUI/Broken.template.json: a template needs exactly one root object (one without "
                  "a parent), found 0",
                  "content/scenes/Notes.txt: not a scene file (expected <Name>.scene.json directly in scenes/)",
                  "content/scenes/Old/Level.scene.json: not a scene file (expected <Name>.scene.json directly in "
                  "scenes/)",
                  "content/scenes/Alpha.scene.json: object 'a' field 'template': template 'Bad' has errors",
                  "content/scenes/Zeta.scene.json: object 'z' component 'Probe' field 'Sound': resource file "
                  "'Audio/none.wav' not found in content/resources",
              }));
}

// 21 small templates, each holding two copies of the one before, would make 2^22 - 1 objects. The first
// template over the bound says so once, naming the instance that crossed it; the ones above only say that it
// has errors, and the check ends quickly instead of exhausting memory.
TEST_F(ContentCheckTest, TemplatesThatDoubleAtEveryLevelStopAtTheObjectBound) {
    WriteTemplate("T0", R"({"objects": [{"id": "leaf"}]})");
    for (int k = 1; k <= 20; ++k) {
        const std::string below = "T" + std::to_string(k - 1);
        WriteTemplate("T" + std::to_string(k), R"({"objects": [{"id": "root"},
            {"id": "a", "parent": "root", "template": ")" + below + R"("},
            {"id": "b", "parent": "root", "template": ")" + below + R"("}]})");
    }
    WriteScene("Big", R"({"objects": [{"id": "all", "template": "T20"}]})");
    const auto errors = ContentCheck::Run(Root());
    // Tk holds 2^(k+1) - 1 objects: T15 holds 65535, so T16's second copy of it brings T16 to 131071.
    static_assert(SceneReader::MaxObjects > 65535 && SceneReader::MaxObjects < 131071);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0],
              "content/templates/T16.template.json: object 'b' field 'template': template 'T15' brings this file to "
              "131071 objects (expected at most 100000 objects in one load; do templates include each other more "
              "than once?)");
    for (size_t i = 1; i < errors.size(); ++i)
        EXPECT_NE(errors[i].find("has errors"), std::string::npos) << errors[i];
    EXPECT_EQ(errors.back(), "content/scenes/Big.scene.json: object 'all' field 'template': template 'T20' has errors");
}

// A scale no level needs (and a character's ray counts cannot hold) is refused where it is written.
TEST_F(ContentCheckTest, AScaleBeyondTheBoundIsAnErrorAtItsObject) {
    WriteScene("Huge", R"({"objects": [{"id": "giant", "scale": [1e19, 1, 1]},
        {"id": "flat", "scale": [10000, -10000, 0.001]}, {"id": "tall", "scale": [1, -20000, 1]}]})");
    EXPECT_EQ(ContentCheck::Run(Root()),
              (std::vector<std::string>{
                  "content/scenes/Huge.scene.json: object 'giant' field 'scale': expected a scale with each part in "
                  "-10000..10000, got [1e+19,1,1]",
                  "content/scenes/Huge.scene.json: object 'tall' field 'scale': expected a scale with each part in "
                  "-10000..10000, got [1,-20000,1]",
              }));
}

TEST_F(ContentCheckTest, AMissingContentFolderIsAnError) {
    // This folder is not created. The check must answer with a single line naming the path it was
    // given, not with an empty list that would read as success.
    auto errors = ContentCheck::Run(Root() / "nowhere");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ContentCheck: content folder '" + (Root() / "nowhere").string() + "' not found");
}

}  // namespace
}  // namespace tesmora::test::scene
