// The type registry: inheritance of fields and operations from registered bases, re-registration, setter
// fields, resource loaders, and the number kinds the registry offers beyond the test components.

#include "platform/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneReader.h"
#include "tests/platform/scene/SceneTestSupport.h"

namespace tesmora::test::scene {
namespace {

// It gets a loader but no registered name, and NamesForMessages relies on that.
struct Sound {
    std::string Source;
};

class Speaker : public Component {
public:
    std::shared_ptr<Sound> Voice;
    // Filled by the same loader as Voice, although that loader returns a pointer to a non-const
    // Sound.
    std::shared_ptr<const Sound> Echo;
    unsigned Seed = 7;
    double Elapsed = 0.5;
    // Starts with all layers set, so a mask of 0 or 6 after a build can only have come from the
    // file.
    LayerMask Hears = LayerMask(LayerMask::AllLayers);
    int Volume = 0;          // set through SetVolume only
    int SetVolumeCalls = 0;
    std::string LastCall;

    void SetVolume(int v) {
        // The factor of ten gives the setter away: a 3 written straight into the member would stay
        // 3, while one passed through here becomes 30.
        Volume = v * 10;
        ++SetVolumeCalls;
    }
    // The view does not own its text, so a copy is kept for the test to read after the call has
    // returned.
    void Announce(std::string_view what) { LastCall = std::string(what); }
};

class TypeRegistryTest : public SceneTest {
protected:
    TypeRegistryTest() {
        auto& r = TypeRegistry::Global();
        // The counter is static and would otherwise carry over the loads of an earlier test in the
        // same process.
        Loads = 0;
        // Global registry: the loader must not hold this fixture, which dies with the test.
        r.Resource([](const AssetPath& p) {
            // A static member can be counted without a capture, which keeps the loader independent
            // of any one fixture object.
            ++Loads;
            return std::make_shared<Sound>(Sound{p.Path});
        });
        r.Register<Speaker>("Speaker")
            .Field("Voice", &Speaker::Voice)
            .Field("Echo", &Speaker::Echo)
            .Field("Seed", &Speaker::Seed)
            .Field("Elapsed", &Speaker::Elapsed)
            .Field("Hears", &Speaker::Hears)
            .Property("Volume", &Speaker::SetVolume)
            .Operation("Announce", &Speaker::Announce);
    }
    // Reads JSON straight from memory, and the path passed along is the one that error messages
    // quote. Objects are built only if the read succeeds; otherwise the list is empty and errors
    // holds the reasons. Only the read step receives the error list.
    std::vector<GameObject*> Build(const std::string& json, std::vector<std::string>& errors) {
        SceneReader reader(TypeRegistry::Global(), Root());
        auto d = reader.ReadText(json, "content/scenes/T.scene.json", "T", false, errors);
        return d ? SceneBuilder::Build(*d, TypeRegistry::Global(), Root()) : std::vector<GameObject*>{};
    }
    static inline int Loads = 0;
};

TEST_F(TypeRegistryTest, RegisteredBasesLendFieldsAndOperationsToDerivedTypes) {
    const TypeRegistry& r = TypeRegistry::Global();
    const ComponentType* probe = r.FindComponent("Probe");
    const ComponentType* powered = r.FindComponent("Powered");
    const ComponentType* marker = r.FindComponent("Marker");
    // Stops the test here if a lookup found nothing, because the lines below dereference all three
    // pointers.
    ASSERT_TRUE(probe && powered && marker);
    EXPECT_TRUE(probe->DerivesFrom(*powered));
    EXPECT_FALSE(powered->DerivesFrom(*probe));
    EXPECT_FALSE(marker->DerivesFrom(*powered));
    EXPECT_TRUE(marker->DerivesFrom<Component>());
    EXPECT_NE(probe->FindField("Power"), nullptr);
    EXPECT_EQ(marker->FindField("Power"), nullptr);
    EXPECT_NE(probe->FindOperation("Boost"), nullptr);
    EXPECT_NE(marker->FindOperation("SetEnabled"), nullptr) << "from the registered Component base";
    EXPECT_TRUE(powered->IsAbstract()) << "registered as a base: lends fields, cannot be added";
    EXPECT_EQ(powered->Create(), nullptr);
    // Looking up by C++ type must lead to the very entry that the name leads to, hence the
    // comparison of pointers.
    EXPECT_EQ(r.FindComponent(std::type_index(typeid(Probe))), probe);
}

TEST_F(TypeRegistryTest, RegisteringAgainStartsTheTypeAfresh) {
    const ComponentType* before = TypeRegistry::Global().FindComponent("Probe");
    // The count is taken as a number before registering again. Since before and after are the same
    // entry, asking it afterwards would compare the new count with itself.
    const size_t fields = before->FieldNames().size();
    RegisterTestTypes(TypeRegistry::Global());
    const ComponentType* after = TypeRegistry::Global().FindComponent("Probe");
    EXPECT_EQ(after, before) << "the entry is kept, so descriptions read earlier stay valid";
    EXPECT_EQ(after->FieldNames().size(), fields) << "fields are not doubled";
}

TEST_F(TypeRegistryTest, SetterFieldsRunTheirSetterOnceWithTheDecodedValue) {
    std::vector<std::string> errors;
    // Object "s" sets Volume to 3, which the setter turns into 30. Object "t" leaves the field
    // out, so its setter must not run, not even with a default.
    auto objects = Build(R"({"objects": [{"id": "s", "components": [{"type": "Speaker", "fields": {"Volume": 3}}]},
                                         {"id": "t", "components": [{"type": "Speaker"}]}]})", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const Speaker& s = *objects[0]->GetComponent<Speaker>();
    EXPECT_EQ(s.Volume, 30);
    EXPECT_EQ(s.SetVolumeCalls, 1) << "the check pass decodes without calling the setter";
    EXPECT_EQ(objects[1]->GetComponent<Speaker>()->SetVolumeCalls, 0);

    errors.clear();
    // The wrong kind of value is caught while reading, so no Speaker is built and the setter is
    // not reached.
    Build(R"({"objects": [{"id": "s", "components": [{"type": "Speaker", "fields": {"Volume": "loud"}}]}]})", errors);
    EXPECT_EQ(errors, std::vector<std::string>{"content/scenes/T.scene.json: object 's' component 'Speaker' field "
                                               "'Volume': expected an integer, got \"loud\""});
}

TEST_F(TypeRegistryTest, ResourceFieldsLoadThroughTheRegisteredLoaderAtBuildOnly) {
    // The file has to exist because reading checks for it. Its content does not matter, as the
    // test's loader only records the path.
    WriteResource("Audio/hello.wav");
    std::vector<std::string> errors;
    auto objects = Build(R"({"objects": [{"id": "s", "components": [{"type": "Speaker", "fields": {
        "Voice": "Audio/hello.wav", "Echo": "Audio/hello.wav"}}]}]})", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const Speaker& s = *objects[0]->GetComponent<Speaker>();
    ASSERT_TRUE(s.Voice);
    ASSERT_TRUE(s.Echo);
    EXPECT_EQ(s.Voice->Source, "Audio/hello.wav");
    // Both fields name the same file and still cost two loader calls, so equal paths do not share
    // one load here.
    EXPECT_EQ(Loads, 2) << "checking loads nothing; building loads each field once";

    errors.clear();
    // No file was written under this name. The error comes from the read step, before any loader
    // could be asked for the sound.
    Build(R"({"objects": [{"id": "s", "components": [{"type": "Speaker", "fields": {"Voice": "Audio/gone.wav"}}]}]})",
          errors);
    EXPECT_EQ(errors, std::vector<std::string>{"content/scenes/T.scene.json: object 's' component 'Speaker' field "
                                               "'Voice': resource file 'Audio/gone.wav' not found in content/resources"});
}

TEST_F(TypeRegistryTest, UnsignedDoubleAndLayerMaskFields) {
    std::vector<std::string> errors;
    // 4294967295 is the largest 32-bit unsigned value, and 1e300 is far beyond the float limit of
    // about 3.4e38. Hears appears in three accepted forms: a list of names, the word "Nothing" and
    // a plain number.
    auto objects = Build(R"({"objects": [
        {"id": "a", "components": [{"type": "Speaker", "fields": {"Seed": 4294967295, "Elapsed": 1e300,
                                                              "Hears": ["Platforms", "Player"]}}]},
        {"id": "b", "components": [{"type": "Speaker", "fields": {"Hears": "Nothing"}}]},
        {"id": "c", "components": [{"type": "Speaker", "fields": {"Hears": 6}}]}
    ]})", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(objects[0]->GetComponent<Speaker>()->Seed, 4294967295u);
    EXPECT_DOUBLE_EQ(objects[0]->GetComponent<Speaker>()->Elapsed, 1e300) << "beyond float range, kept as a double";
    // The expected mask is worked out from the same names, so the test does not depend on which
    // bits those layers occupy.
    EXPECT_EQ(objects[0]->GetComponent<Speaker>()->Hears.Value, LayerMask::GetMask("Platforms", "Player"));
    EXPECT_EQ(objects[1]->GetComponent<Speaker>()->Hears.Value, 0);
    // 6 is binary 110, so the number is taken as the mask itself and not as the index of a layer.
    EXPECT_EQ(objects[2]->GetComponent<Speaker>()->Hears.Value, 6);

    const std::string at = "content/scenes/T.scene.json: object 'a' component 'Speaker' field ";
    // Each case pairs the JSON for "fields" with the one error it must give. The two Seed values
    // lie just outside either end of the range. A layer name needs its list even when it stands
    // alone, and a number that would do as a whole mask is refused inside the list, where the
    // message gives its index.
    struct Case {
        const char* Fields;
        std::string Error;
    } cases[] = {
        {R"({"Seed": -1})", at + "'Seed': expected a whole number from 0 to 4294967295, got -1"},
        {R"({"Seed": 4294967296})", at + "'Seed': expected a whole number from 0 to 4294967295, got 4294967296"},
        {R"({"Hears": "Platforms"})",
         at + "'Hears': expected a list of layer names, \"Everything\", \"Nothing\" or a 32-bit mask, got \"Platforms\""},
        {R"({"Hears": [3]})", at + "'Hears[0]': expected a layer name, got 3"},
        {R"({"Elapsed": "soon"})", at + "'Elapsed': expected a number, got \"soon\""},
    };
    for (const auto& c : cases) {
        // Adds the JSON of the current case to a failure message, since the cases share the same
        // assertion.
        SCOPED_TRACE(c.Fields);
        // Each case starts with an empty list, so the one-element comparison below concerns that
        // case alone.
        errors.clear();
        // The fragment goes in as the value of "fields", and the closing text then ends the
        // component, its list, the object, its list and the document.
        Build(std::string(R"({"objects": [{"id": "a", "components": [{"type": "Speaker", "fields": )") + c.Fields +
                  "}]}]}",
              errors);
        EXPECT_EQ(errors, std::vector<std::string>{c.Error});
    }
}

TEST_F(TypeRegistryTest, StringViewParametersKeepTheirText) {
    std::vector<std::string> errors;
    // The Probe's action targets its own object, where the Speaker supplies the operation.
    auto objects = Build(R"({"objects": [
        {"id": "s", "components": [{"type": "Speaker"}, {"type": "Probe", "fields": {"OnPoke": [
            {"target": "s", "operation": "Announce", "argument": "boarding"}]}}]}
    ]})", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The reader and the description were local to Build and are gone by now. The argument's text
    // must therefore live on with the built action list, or the view given to Announce would point
    // at freed memory.
    objects[0]->GetComponent<Probe>()->OnPoke.Invoke();
    EXPECT_EQ(objects[0]->GetComponent<Speaker>()->LastCall, "boarding");
}

TEST_F(TypeRegistryTest, NamesForMessages) {
    const TypeRegistry& r = TypeRegistry::Global();
    // Covers three sources of a name: a registered component, a registered struct, and a type the
    // registry has no name for.
    EXPECT_EQ(r.NameOf(std::type_index(typeid(Probe))), "Probe");
    EXPECT_EQ(r.NameOf(std::type_index(typeid(Tuning))), "Tuning");
    EXPECT_EQ(r.NameOf(std::type_index(typeid(Sound))), "Sound") << "unregistered: the class name without namespaces";
}

}  // namespace
}  // namespace tesmora::test::scene
