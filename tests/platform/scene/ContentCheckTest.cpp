// Checking a whole content folder: every template and scene is read as loading would read it, and every
// problem comes back as one line, templates first, then scenes, each sorted by name.

#include "platform/scene/ContentCheck.h"

#include <gtest/gtest.h>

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

TEST_F(ContentCheckTest, AMissingContentFolderIsAnError) {
    auto errors = ContentCheck::Run(Root() / "nowhere");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ContentCheck: content folder '" + (Root() / "nowhere").string() + "' not found");
}

}  // namespace
}  // namespace tesmora::test::scene
