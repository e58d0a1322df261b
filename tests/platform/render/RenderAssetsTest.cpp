// RenderAssets: materials, controllers and profiles read from content files, shared per path, with one clear
// error line per broken field and safe defaults.

#include "platform/render/RenderAssets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/scene/ContentFolder.h"

using namespace platform;

namespace {

// Each test feeds JSON to RenderAssets, either as a file under a temporary content root or as an
// already parsed value, then checks the object that comes back and the error lines that were
// logged. The content root and the asset cache are shared by the whole process, so the fixture
// swaps both in before a test and puts them back afterwards. File tests call Write before the
// matching Load, while Parse tests need no file and pass the path used in the messages.
class RenderAssetsFixture : public ::testing::Test {
protected:
    RenderAssetsFixture() {
        static std::atomic<int> counter{0};
        // The process id separates test processes running side by side, and the counter separates
        // fixtures within one process, so no two of them write into the same folder.
        _root = std::filesystem::temp_directory_path() /
                ("tesmora-render-assets-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(_root / "resources");
        // Read before SetRoot replaces it; the destructor needs the old value to restore.
        _previous = ContentFolder::Root();
        ContentFolder::SetRoot(_root);
        // Several tests could use the same relative path, and an asset cached under another root
        // must not answer for this one.
        RenderAssets::ClearCache();
        // Only printing is turned off: LogCapture still receives the lines, which the error tests
        // below depend on.
        Log::SetPrintEnabled(false);
    }
    ~RenderAssetsFixture() override {
        RenderAssets::ClearCache();
        ContentFolder::SetRoot(_previous);
        // The error_code overload reports a failed removal through ec instead of throwing, which
        // matters inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    // Takes a path relative to the resources folder, the same form the Load calls use. Missing
    // parent folders are made first because an ofstream does not create them.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = _root / "resources" / path;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so a Load that follows
        // finds the whole text on disk.
        std::ofstream(file) << text;
    }
    static ContentJson Json(const char* text) { return ContentJson::parse(text); }

    std::filesystem::path _root, _previous;
};

TEST_F(RenderAssetsFixture, MaterialFileSetsEverything) {
    Write("Materials/Glass.material.json", R"({
        "Shader": "Standard", "BlendMode": "Fade", "Keywords": ["_EMISSION"],
        "Colors": {"_Color": [1, 1, 1, 0.5], "_EmissionColor": "#FF0000"},
        "Floats": {"_Cutoff": 0.25}, "Textures": {"_MainTex": "Textures/Glass.png"},
        "Define": {"Floats": {"_EffectAmount": 1}}})");
    MaterialPtr m = RenderAssets::LoadMaterial({"Materials/Glass.material.json"});
    ASSERT_NE(m, nullptr);
    // The JSON has no name field; the name is the file name without its folder and without
    // ".material.json".
    EXPECT_EQ(m->Name(), "Glass");
    EXPECT_EQ(m->GetBlendMode(), BlendMode::Fade);
    // No queue is given in the JSON either, so 3000 has to be worked out while loading.
    EXPECT_EQ(m->RenderQueue(), 3000);
    EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(m->MainColor(), Color(1, 1, 1, 0.5f));
    // Colours come in two forms: an array of channels from 0 to 1, as for _Color, and a hex
    // string. "#FF0000" carries no alpha and still has to equal Color::Red().
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color::Red());
    EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.25f);
    EXPECT_EQ(m->MainTexture(), "Textures/Glass.png");
    // This property appears only under Define, which introduces it on the material and gives it
    // its value of 1 in one go.
    EXPECT_TRUE(m->HasProperty("_EffectAmount"));
    EXPECT_FLOAT_EQ(m->GetFloat("_EffectAmount"), 1.0f);
}

TEST_F(RenderAssetsFixture, SamePathGivesTheSameSharedTemplate) {
    Write("Materials/Stone.material.json", R"({"Colors": {"_Color": "#808080"}})");
    MaterialPtr a = RenderAssets::LoadMaterial({"Materials/Stone.material.json"});
    MaterialPtr b = RenderAssets::LoadMaterial({"Materials/Stone.material.json"});
    // Compares pointers, not contents: the second load must hand out the very same object.
    EXPECT_EQ(a, b);
    RenderAssets::ClearCache();
    // The variable a still holds the first material, so its address cannot be reused and a
    // different pointer proves that a new object was built.
    EXPECT_NE(RenderAssets::LoadMaterial({"Materials/Stone.material.json"}), a);
}

TEST_F(RenderAssetsFixture, BrokenFieldsAreReportedAndKeepTheirDefaults) {
    LogCapture log;
    MaterialPtr m = RenderAssets::ParseMaterial(
        Json(R"({"Shader": "Glossy", "BlendMode": "Glassy", "Colors": {"_Color": [1, "x", 0]}, "Floats": {"_Cutoff": "high"}})"),
        "content/resources/M.material.json", "M");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "content/resources/M.material.json: Shader: expected a known shader, got "
                                         "\"Glossy\"; using \"Standard\""));
    EXPECT_TRUE(log.Has(LogLevel::Error, "content/resources/M.material.json: BlendMode: expected one of Cutout, "
                                         "Fade, Opaque, Transparent, got \"Glassy\"; using Opaque"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "Colors._Color: expected a colour"));
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "Floats._Cutoff: expected a number"));
    // One error for each of the four broken fields. The exact count also catches a field that is
    // reported twice or an extra follow-up error.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_EQ(m->GetBlendMode(), BlendMode::Opaque);
    // One bad channel rejects the whole colour: [1, "x", 0] gives white, not a colour patched
    // together from the two good numbers.
    EXPECT_EQ(m->MainColor(), Color::White());
    EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.5f);
}

TEST_F(RenderAssetsFixture, UnreadableFilesGiveNone) {
    LogCapture log;
    EXPECT_EQ(RenderAssets::LoadMaterial({"Materials/Missing.material.json"}), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "content/resources/Materials/Missing.material.json: cannot be read (missing file?); nothing loaded"));
    Write("Materials/Bad.material.json", "{\"Shader\": ");
    EXPECT_EQ(RenderAssets::LoadMaterial({"Materials/Bad.material.json"}), nullptr);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "content/resources/Materials/Bad.material.json: malformed JSON"));
    // Well-formed JSON, but with an array at the top where an object is needed. Parsing succeeds,
    // and the refusal comes from the shape.
    Write("Materials/List.material.json", "[1, 2]");
    EXPECT_EQ(RenderAssets::LoadMaterial({"Materials/List.material.json"}), nullptr);
    // A path that climbs out of the resources folder gives null like the others.
    EXPECT_EQ(RenderAssets::LoadMaterial({"../outside.json"}), nullptr);
    // Missing, cut short, wrong shape and outside the folder: one error each. The last two are
    // checked by this total alone, not by their wording.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST_F(RenderAssetsFixture, ControllerFileBuildsParametersStatesAndTransitions) {
    Write("Animation/Door.controller.json", R"({
        "Parameters": [{"Name": "Closed", "Type": "Bool", "Default": true},
                       {"Name": "Speed", "Type": "Float", "Default": 0.5},
                       {"Name": "Knock", "Type": "Trigger"}],
        "DefaultState": "Close",
        "States": [{"Name": "Open", "Length": 1.5},
                   {"Name": "Close", "Length": 2, "Loop": true,
                    "Transitions": [{"To": "Open", "Duration": 0.25,
                                     "Conditions": [{"Parameter": "Closed", "Mode": "IfNot"}]}]}],
        "AnyStateTransitions": [{"To": "Close", "Conditions": [{"Parameter": "Knock", "Mode": "If"}]}]})");
    auto c = RenderAssets::LoadController({"Animation/Door.controller.json"});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name, "Door");
    // An ASSERT, because the lines below index up to element 2.
    ASSERT_EQ(c->Parameters.size(), 3u);
    EXPECT_EQ(c->Parameters[0].Type, AnimatorControllerParameterType::Bool);
    EXPECT_TRUE(c->Parameters[0].DefaultBool);
    EXPECT_FLOAT_EQ(c->Parameters[1].DefaultFloat, 0.5f);
    EXPECT_EQ(c->Parameters[2].Type, AnimatorControllerParameterType::Trigger);
    // The file names its default state and the controller gives an index: "Close" is second in
    // States, hence 1.
    EXPECT_EQ(c->DefaultStateIndex(), 1);
    EXPECT_FLOAT_EQ(c->States[0].Length, 1.5f);
    EXPECT_TRUE(c->States[1].Loop);
    ASSERT_EQ(c->States[1].Transitions.size(), 1u);
    // The mode is parsed from its text. Closed starts as true, so IfNot does not hold until
    // something sets it to false.
    EXPECT_EQ(c->States[1].Transitions[0].Conditions[0].Mode, AnimatorConditionMode::IfNot);
    EXPECT_FLOAT_EQ(c->States[1].Transitions[0].Duration, 0.25f);
    EXPECT_EQ(c->AnyStateTransitions.size(), 1u);
}

TEST_F(RenderAssetsFixture, ControllerErrorsNameTheField) {
    LogCapture log;
    auto c = RenderAssets::ParseController(
        Json(R"({"Parameters": [{"Name": "Alive", "Type": "Boolean"}, {"Type": "Float"}],
                 "States": [{"Name": "Idle", "Length": -1, "Transitions": [{"To": "Run", "HasExitTime": true}]}],
                 "DefaultState": "Walk"})"),
        "content/resources/C.controller.json", "C");
    EXPECT_TRUE(log.Has(LogLevel::Error, "content/resources/C.controller.json: Parameters[0].Type: expected one "
                                         "of Bool, Float, Int, Trigger, got \"Boolean\"; using Float"));
    // Matched only in part, because the message goes on with the value found, and this test leaves
    // that wording open.
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "content/resources/C.controller.json: Parameters[1].Name: "
                                                   "expected a parameter name, got "));
    EXPECT_TRUE(log.Has(LogLevel::Error, "content/resources/C.controller.json: States[0].Length: expected 0 s or "
                                         "more, got -1; using 1"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "content/resources/C.controller.json: DefaultState: expected the name of "
                                         "one of the states, got \"Walk\"; starting in the first state"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "content/resources/C.controller.json: state \"Idle\": transition to \"Run\": "
                                         "expected the name of one of the states; it never fires"));
    // Each broken field costs one error and parsing carries on, so a single run reports all five
    // mistakes.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    // The two bad parameters end differently: "Alive" stays as a Float despite its unknown type,
    // while the one without a name is dropped because nothing could refer to it.
    EXPECT_EQ(c->Parameters.size(), 1u);
    // The refused -1 is replaced by 1, not clamped to the allowed minimum of 0.
    EXPECT_FLOAT_EQ(c->States[0].Length, 1.0f);
    EXPECT_EQ(c->DefaultStateIndex(), 0);
}

TEST_F(RenderAssetsFixture, ProfileFileSetsDepthOfField) {
    Write("PostProcessing/Blur.profile.json",
          R"({"DepthOfField": {"Enabled": false, "FocalLength": 1, "Aperture": 2.8, "FocusDistance": 3}})");
    auto p = RenderAssets::LoadProfile({"PostProcessing/Blur.profile.json"});
    ASSERT_NE(p, nullptr);
    // Switching the effect off must not stop the other three values from being read.
    EXPECT_FALSE(p->DepthOfField.Enabled);
    EXPECT_FLOAT_EQ(p->DepthOfField.FocalLength, 1.0f);
    EXPECT_FLOAT_EQ(p->DepthOfField.Aperture, 2.8f);
    EXPECT_FLOAT_EQ(p->DepthOfField.FocusDistance, 3.0f);
}

}  // namespace
