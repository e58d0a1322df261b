// The platform's own components as content writes them: every type can be put on an object, fields land in the
// components, shared resources load by path once, and the registered operations reach their components.

#include "platform/scene/PlatformTypes.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/platform/scene/SceneTestSupport.h"

namespace tesmora::test::scene {
namespace {

// One second of 16-bit mono silence at 8 kHz: the smallest file the clip loader reads as a real clip.
std::string OneSecondWav() {
    // WAV numbers are little-endian, so the lowest byte goes first: 16000 is 0x3E80 and comes out
    // as 80 3E 00 00. The braces build the string from a list of characters, which keeps the zero
    // bytes. In the two-byte helper below, round brackets would mean a repeat count and a
    // character instead.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // One second is 8000 frames of 2 bytes each, so 16000 bytes. ResourcesLoadByPathAndAreShared
    // expects a length of 1.0 from this size, so change the two together.
    const uint32_t data = 16000;
    // The RIFF size counts what follows its own 8 bytes: 4 for "WAVE", 8 + 16 for the format chunk
    // and 8 for the data header make 36, plus the samples. The format fields are, in order: PCM
    // (1), one channel, 8000 frames per second, 16000 bytes per second, 2 bytes per frame and 16
    // bits per sample. They must agree with each other and with the data size.
    return "RIFF" + u32(36 + data) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) +
           u16(16) + "data" + u32(data) + std::string(data, '\0');
}

class PlatformTypesTest : public SceneTest {
protected:
    // Member initializers run before this body, so _previous already holds the root that was set
    // before this call, and the destructor can put it back for later tests.
    PlatformTypesTest() { SceneManager::SetContentRoot(Root()); }
    ~PlatformTypesTest() override { SceneManager::SetContentRoot(_previous); }

    // Reads the text and builds it only if the reader gives a description; otherwise the result is
    // empty and the reasons are in `errors`. Callers must therefore assert on `errors` before
    // indexing the result. Objects come back in the order of the file, which the tests rely on
    // when they use objects[0], objects[1] and so on.
    std::vector<GameObject*> Build(const std::string& json, std::vector<std::string>& errors) {
        SceneReader reader(TypeRegistry::Global(), Root());
        // The text is never written to disk; the path given here is the one that error lines start
        // with.
        auto d = reader.ReadText(json, "content/scenes/T.scene.json", "T", false, errors);
        return d ? SceneBuilder::Build(*d, TypeRegistry::Global(), Root()) : std::vector<GameObject*>{};
    }

private:
    std::filesystem::path _previous = ContentFolder::Root();
};

// Puts one component of each listed type on a single object. The base types checked at the end are
// left out of the list, because the reader refuses a base type as a component.
TEST_F(PlatformTypesTest, EveryPlatformComponentCanBePutOnAnObject) {
    const char* types[] = {"BoxCollider", "Camera",       "Light",    "MeshRenderer",  "LineRenderer",
                           "SpriteRenderer", "Animator",  "ParticleSystem", "PostProcessVolume", "AudioSource",
                           "AudioListener", "Canvas",     "RectTransform", "Image",   "Label",
                           "RichLabel",  "OpacityGroup"};
    std::string components;
    // The comma goes in front of each entry but the first: `components` is still empty on the
    // first pass, so the list has no leading or trailing comma, which JSON would reject.
    for (const char* t : types) components += std::string(components.empty() ? "" : ",") + "{\"type\": \"" + t + "\"}";
    std::vector<std::string> errors;
    auto objects = Build(R"({"objects": [{"id": "all", "components": [)" + components + "]}]}", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(objects.size(), 1u);
    // The counts must match exactly, so a type that failed to attach or one that brought an extra
    // component along would both show here.
    EXPECT_EQ(objects[0]->Components().size(), std::size(types));
    for (const char* base : {"Component", "Renderer", "Graphic", "TextGraphic"})
        EXPECT_TRUE(TypeRegistry::Global().FindComponent(base)->IsAbstract()) << base;
}

// Each object carries one component, and the checks below read them by position, so a new object
// belongs at the end of the list or the indexes must move.
TEST_F(PlatformTypesTest, FieldsLandInTheComponents) {
    std::vector<std::string> errors;
    auto objects = Build(R"({"objects": [
        {"id": "box", "components": [{"type": "BoxCollider", "fields": {"Center": [0, 1, 0], "Size": [2, 3, 4],
                                                                        "IsTrigger": true}}]},
        {"id": "eye", "components": [{"type": "Camera", "fields": {"FieldOfView": 40, "Orthographic": true,
                                                                   "CullingMask": ["Default", "Platforms"]}}]},
        {"id": "ball", "components": [{"type": "MeshRenderer", "fields": {"Mesh": "Sphere"}}]},
        {"id": "lamp", "components": [{"type": "Light", "fields": {"Type": "Spot", "LightColor": [1, 0, 0]}}]},
        {"id": "sparks", "components": [{"type": "ParticleSystem", "fields": {"Settings": {
            "Duration": 2, "Shape": "Box", "Bursts": [{"Time": 0.5, "Count": 7}]}}}]},
        {"id": "bar", "components": [{"type": "Image", "fields": {"Type": "Filled", "FillAmount": 0.25,
                                                                  "Color": "#00FF00"}}]}
    ]})", errors);
    // Stops the test here on a content error, since the result would be empty and the lookups
    // below would index past its end.
    ASSERT_TRUE(errors.empty()) << errors.front();
    const BoxCollider& box = *objects[0]->GetComponent<BoxCollider>();
    EXPECT_EQ(box.Center, Vector3(0, 1, 0));
    EXPECT_EQ(box.Size, Vector3(2, 3, 4));
    EXPECT_TRUE(box.IsTrigger);
    const Camera& camera = *objects[1]->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera.FieldOfView, 40.0f);
    EXPECT_TRUE(camera.Orthographic);
    // Layer names in a mask field are combined into one bit mask; the cast gives both sides the
    // same unsigned type.
    EXPECT_EQ(camera.CullingMask, static_cast<uint32_t>(LayerMask::GetMask("Default", "Platforms")));
    EXPECT_EQ(objects[2]->GetComponent<MeshRenderer>()->MeshData, Mesh::Primitive(PrimitiveType::Sphere));
    EXPECT_EQ(objects[3]->GetComponent<Light>()->Type, LightType::Spot);
    const ParticleSystem& sparks = *objects[4]->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(sparks.Settings.Duration, 2.0f);
    EXPECT_EQ(sparks.Settings.Shape, ParticleShape::Box);
    ASSERT_EQ(sparks.Settings.Bursts.size(), 1u);
    EXPECT_EQ(sparks.Settings.Bursts[0].Count, 7);
    // The file sets only Duration, Shape and Bursts, so the rate must keep its default. It is
    // compared with a fresh settings struct instead of a number, so changing the default does not
    // break the test.
    EXPECT_FLOAT_EQ(sparks.Settings.RateOverTime, ParticleSystemSettings{}.RateOverTime);
    const Image& bar = *objects[5]->GetComponent<Image>();
    EXPECT_EQ(bar.Type, ImageType::Filled);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.25f);
    EXPECT_EQ(bar.Color, Color::Green());

    errors.clear();
    // The Mesh field takes the name of a primitive, so a wrong name is reported as an unknown enum
    // member. The returned list is ignored because only the error line matters here.
    Build(R"({"objects": [{"id": "ball", "components": [{"type": "MeshRenderer", "fields": {"Mesh": "Teapot"}}]}]})",
          errors);
    EXPECT_EQ(errors, std::vector<std::string>{"content/scenes/T.scene.json: object 'ball' component 'MeshRenderer' "
                                               "field 'Mesh': unknown member 'Teapot' of enum 'PrimitiveType'; "
                                               "expected one of Cube, Quad, Sphere, Cylinder"});
}

// Counts that would exhaust memory or spin emission pass no check: the line names the file, object, component
// and field, with the range content may use. Values at the limit pass.
TEST_F(PlatformTypesTest, ParticleCountsBeyondTheLimitsAreContentErrors) {
    // Settings holds the inside of the Settings object without its braces; the loop below adds
    // them.
    struct Case {
        const char* Settings;
        const char* Field;   // empty: accepted
    };
    // 2147483647 is the largest 32-bit integer and 3e38 still fits a float, so both pass the
    // conversion and have to be stopped by the range check. 100001 is the first value over the
    // limit, and the last case puts three values exactly on it.
    const Case cases[] = {
        {R"("Bursts": [{"Time": 0, "Count": 2147483647}])", "field 'Settings.Bursts[0].Count': expected a value in 0..100000, got 2147483647"},
        {R"("Bursts": [{"Time": 0, "Count": -1}])", "field 'Settings.Bursts[0].Count': expected a value in 0..100000"},
        {R"("MaxParticles": 100001)", "field 'Settings.MaxParticles': expected a value in 0..100000"},
        {R"("RateOverTime": 3e38)", "field 'Settings.RateOverTime': expected a value in 0..100000"},
        {R"("RateOverTime": -2)", "field 'Settings.RateOverTime': expected a value in 0..100000"},
        {R"("MaxParticles": 100000, "RateOverTime": 100000, "Bursts": [{"Time": 0, "Count": 100000}])", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Settings);
        std::vector<std::string> errors;
        SceneReader reader(TypeRegistry::Global(), Root());
        // The text is only read, not built, so the accepted case with its counts of 100000 never
        // creates a particle system.
        reader.ReadText(std::string(R"({"objects": [{"id": "fx", "components": [{"type": "ParticleSystem", "fields": {
            "Settings": {)") + c.Settings + "}}}]}]}",
                        "content/scenes/T.scene.json", "T", false, errors);
        if (*c.Field == '\0') {
            // Comparing with an empty list, and not just asking whether it is empty, prints the
            // unexpected lines when this fails.
            EXPECT_EQ(errors, std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can only match at the very start, so this checks the prefix of the
        // line.
        EXPECT_EQ(errors[0].rfind("content/scenes/T.scene.json: object 'fx' component 'ParticleSystem' ", 0), 0u)
            << errors[0];
        // Field is searched for as a part of the line, so most cases can leave out the "got ..."
        // ending and do not depend on how a number such as 3e38 is printed.
        EXPECT_NE(errors[0].find(c.Field), std::string::npos) << errors[0];
    }
}

TEST_F(PlatformTypesTest, ResourcesLoadByPathAndAreShared) {
    // The files must exist before Build runs, because the reader checks that a resource path can
    // be found and reports an error if not.
    WriteResource("Materials/Red.material.json", R"({"Colors": {"_Color": "#FF0000"}})");
    WriteResource("Animation/Door.controller.json",
                  R"({"Parameters": [{"Name": "Closed", "Type": "Bool"}], "States": [{"Name": "Open"}]})");
    WriteResource("PostProcessing/Blur.profile.json", R"({"DepthOfField": {"FocalLength": 1}})");
    WriteResource("Audio/Hum.wav", OneSecondWav());
    std::vector<std::string> errors;
    auto objects = Build(R"({"objects": [
        {"id": "a", "components": [{"type": "MeshRenderer", "fields": {"Material": "Materials/Red.material.json"}}]},
        {"id": "b", "components": [{"type": "MeshRenderer", "fields": {"Material": "Materials/Red.material.json"}}]},
        {"id": "door", "components": [{"type": "Animator", "fields": {"Controller": "Animation/Door.controller.json"}}]},
        {"id": "post", "components": [{"type": "PostProcessVolume", "fields": {"Profile": "PostProcessing/Blur.profile.json"}}]},
        {"id": "hum", "components": [{"type": "AudioSource", "fields": {"Clip": "Audio/Hum.wav", "PlayOnAwake": false}}]}
    ]})", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    MeshRenderer& a = *objects[0]->GetComponent<MeshRenderer>();
    MeshRenderer& b = *objects[1]->GetComponent<MeshRenderer>();
    ASSERT_TRUE(a.SharedMaterial());
    // Both objects name the same path. A second load of the file would give b a material of its
    // own and fail this comparison.
    EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial()) << "one material file, one shared material";
    EXPECT_EQ(a.SharedMaterial()->MainColor(), Color::Red());
    EXPECT_TRUE(objects[2]->GetComponent<Animator>()->HasParameterOfType("Closed", AnimatorControllerParameterType::Bool));
    ASSERT_TRUE(objects[3]->GetComponent<PostProcessVolume>()->Profile);
    EXPECT_FLOAT_EQ(objects[3]->GetComponent<PostProcessVolume>()->Profile->DepthOfField.FocalLength, 1.0f);
    const AudioSource& hum = *objects[4]->GetComponent<AudioSource>();
    ASSERT_TRUE(hum.Clip);
    EXPECT_FLOAT_EQ(hum.Clip->Length(), 1.0f);  // 16000 bytes of 16-bit mono at 8000 frames per second
}

// Each target starts in the opposite state from the one its operation sets: sparks play, hum is
// silent, the lamp is enabled and the switch is a trigger. That way, an operation that does
// nothing cannot pass unnoticed.
TEST_F(PlatformTypesTest, OperationsReachTheirComponents) {
    WriteResource("Audio/Hum.wav", OneSecondWav());
    std::vector<std::string> errors;
    // A target is either an object id or, as in "lamp/Light", an id with the component type that
    // should receive the operation. SetTag acts on the object itself, so the switch gets one
    // action for its collider and one for its tag.
    auto objects = Build(R"({"objects": [
        {"id": "switch", "components": [{"type": "BoxCollider", "fields": {"IsTrigger": true}}]},
        {"id": "sparks", "components": [{"type": "ParticleSystem"}]},
        {"id": "hum", "components": [{"type": "AudioSource", "fields": {"Clip": "Audio/Hum.wav", "PlayOnAwake": false}}]},
        {"id": "lamp", "components": [{"type": "Light"}]},
        {"id": "caller", "components": [{"type": "Probe", "fields": {"OnPoke": [
            {"target": "sparks", "operation": "Stop"},
            {"target": "hum", "operation": "Play"},
            {"target": "lamp/Light", "operation": "SetEnabled", "argument": false},
            {"target": "switch", "operation": "SetTrigger", "argument": false},
            {"target": "switch", "operation": "SetTag", "argument": "Pressed"}
        ]}}]}
    ]})", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ParticleSystem& sparks = *objects[1]->GetComponent<ParticleSystem>();
    AudioSource& hum = *objects[2]->GetComponent<AudioSource>();
    ASSERT_TRUE(sparks.IsPlaying()) << "plays on awake by default";
    ASSERT_FALSE(hum.IsPlaying());
    // A single Invoke runs the five actions, so the checks after it also show that no action keeps
    // a later one from running.
    objects[4]->GetComponent<Probe>()->OnPoke.Invoke();
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_TRUE(hum.IsPlaying());
    EXPECT_FALSE(objects[3]->GetComponent<Light>()->IsEnabled());
    EXPECT_FALSE(objects[0]->GetComponent<BoxCollider>()->IsTrigger);
    EXPECT_EQ(objects[0]->Tag(), "Pressed");
}

}  // namespace
}  // namespace tesmora::test::scene
