// Building checked descriptions into objects: every field kind lands in its field, untouched fields keep their
// C++ defaults, references resolve in any direction, and all of it happens before the first Awake.

#include "platform/scene/SceneBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/SceneReader.h"
#include "tests/platform/scene/SceneTestSupport.h"

namespace tesmora::test::scene {
namespace {

// Feeds scenes written as JSON through SceneReader into SceneBuilder and inspects the live objects
// that come out. The objects are returned in file order, so tests pick them by their position in
// the "objects" array. Values a Probe records in its Awake, such as CountAtAwake, are compared
// with the fields in the file, which shows whether a field was set in time. Reading and building
// share one registry and one content root, and reading has to succeed before there is anything to
// build.
class SceneBuilderTest : public SceneTest {
protected:
    // Reads the text as scene "T" (expecting no errors) and builds it.
    std::vector<GameObject*> Build(const std::string& json) {
        std::vector<std::string> errors;
        SceneReader reader(TypeRegistry::Global(), Root());
        auto description = reader.ReadText(json, "content/scenes/T.scene.json", "T", false, errors);
        // This can't be an ASSERT, because gtest's fatal assertions need a function that returns
        // void. The condition in the message keeps front() from being called on an empty list.
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        // Without a description the caller gets an empty list, so each test asserts the size
        // before it indexes.
        if (!description) return {};
        return SceneBuilder::Build(*description, TypeRegistry::Global(), Root());
    }
};

// A description made in code is held to the reader's bound: one object over it builds nothing, with one line.
TEST_F(SceneBuilderTest, ADescriptionOverTheObjectBoundIsNotBuilt) {
    SceneDescription description;
    description.Name = "Crowd";
    description.Objects.resize(SceneReader::MaxObjects + 1);
    for (size_t i = 0; i < description.Objects.size(); ++i) description.Objects[i].Id = "#" + std::to_string(i);
    platform::LogCapture log;
    const int before = Engine::Current()->ObjectCount();
    EXPECT_TRUE(SceneBuilder::Build(description, TypeRegistry::Global(), Root()).empty());
    EXPECT_EQ(Engine::Current()->ObjectCount(), before);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(platform::LogLevel::Error, "'Crowd' has 100001 objects (expected at most 100000)"));
}

TEST_F(SceneBuilderTest, SetsEveryFieldKindAndKeepsDefaultsOfTheRest) {
    // Both files must exist before Build: the reader reports a missing resource or template as an
    // error and then gives no description.
    WriteResource("Audio/ding.wav");
    WriteTemplate("Spark", R"({"objects": [{"id": "spark"}]})");
    // "full" names a value for its fields and refers both to itself and to "plain", which comes
    // after it. "plain" names no fields and serves as the control.
    auto objects = Build(R"({"objects": [
        {"id": "full", "components": [{"type": "Probe", "fields": {
            "Flag": false, "Count": -12, "Speed": 0.25, "Label": "hello",
            "Offset": [3, 4], "Size": [5, 6, 7], "Turn": [0, 90, 0], "Tint": "#00FF0080",
            "State": "Sleepy", "Other": "plain", "Peer": "full", "AnyPowered": "full",
            "Sound": "Audio/ding.wav", "Effect": "Spark",
            "Curve": [[0, 1], {"time": 2, "value": 3, "inTangent": 0, "outTangent": "Infinity"}],
            "Ramp": {"colorKeys": [{"color": [0, 0, 1], "time": 0}], "alphaKeys": [{"alpha": 0.5, "time": 1}]},
            "Weights": [1, 2.5], "Targets": ["plain", "full"],
            "Tunings": [{"Gain": 9}, {}], "Tune": {"Steps": 11},
            "Power": 42}}]},
        {"id": "plain", "components": [{"type": "Probe"}]}
    ]})");
    ASSERT_EQ(objects.size(), 2u);
    const Probe& p = *objects[0]->GetComponent<Probe>();
    const Probe& d = *objects[1]->GetComponent<Probe>();
    // A Probe outside any object supplies the expected defaults, so the checks on d follow the
    // class when a default changes.
    const Probe defaults;

    EXPECT_FALSE(p.Flag);
    EXPECT_EQ(p.Count, -12);
    EXPECT_FLOAT_EQ(p.Speed, 0.25f);
    EXPECT_EQ(p.Label, "hello");
    EXPECT_EQ(p.Offset, Vector2(3, 4));
    EXPECT_EQ(p.Size, Vector3(5, 6, 7));
    // Euler (0, 90, 0) turns forward onto right.
    EXPECT_TRUE(Vector3::Approximately(p.Turn * Vector3::Forward(), Vector3::Right()));
    // The last two hex digits are the alpha: 0x80 is 128, and 128/255 is about 0.502, hence the
    // approximate comparison.
    EXPECT_TRUE(Color::Approximately(p.Tint, Color(0, 1, 0, 128 / 255.0f)));
    EXPECT_EQ(p.State, Mood::Sleepy);
    EXPECT_EQ(p.Other.Get(), objects[1]);
    // The id "full" means the object or its component depending on the field's type: Peer receives
    // the Probe on that object, while Targets below receives the object itself.
    EXPECT_EQ(p.Peer.Get(), &p);
    EXPECT_EQ(p.AnyPowered.Get(), &p);
    EXPECT_EQ(p.Sound.Path, "Audio/ding.wav");
    EXPECT_TRUE(p.Sound.Exists());
    EXPECT_EQ(p.Effect.Name, "Spark");
    ASSERT_EQ(p.Curve.KeyCount(), 2);
    // The short form [time, value] leaves both tangents at 0.
    EXPECT_EQ(p.Curve.Keys()[0], (Keyframe{0, 1, 0, 0}));
    // JSON has no number for infinity, so the file spells it as a string.
    EXPECT_TRUE(std::isinf(p.Curve.Keys()[1].outTangent));
    // The ramp has one colour key at time 0 and one alpha key at time 1. At 1.0 the lone colour
    // key still applies, giving blue with alpha 0.5.
    EXPECT_TRUE(Color::Approximately(p.Ramp.Evaluate(1.0f), Color(0, 0, 1, 0.5f)));
    EXPECT_EQ(p.Weights, (std::vector<float>{1.0f, 2.5f}));
    ASSERT_EQ(p.Targets.size(), 2u);
    EXPECT_EQ(p.Targets[0].Get(), objects[1]);
    EXPECT_EQ(p.Targets[1].Get(), objects[0]);
    // Elements and nested structs start from the struct's own defaults; only what the file names changes.
    ASSERT_EQ(p.Tunings.size(), 2u);
    EXPECT_FLOAT_EQ(p.Tunings[0].Gain, 9.0f);
    EXPECT_EQ(p.Tunings[0].Steps, 3);
    // The second element is an empty object, so it still counts as an element and keeps its whole
    // default table.
    EXPECT_EQ(p.Tunings[1].Table, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(p.Tune.Gain, 2.0f);
    EXPECT_EQ(p.Tune.Steps, 11);
    EXPECT_FLOAT_EQ(p.Power, 42.0f);  // a field of the registered base type

    EXPECT_EQ(d.Flag, defaults.Flag);
    EXPECT_EQ(d.Count, defaults.Count);
    EXPECT_EQ(d.Label, defaults.Label);
    EXPECT_EQ(d.Size, defaults.Size);
    EXPECT_EQ(d.Turn, defaults.Turn);
    EXPECT_EQ(d.Tint, defaults.Tint);
    EXPECT_EQ(d.State, defaults.State);
    EXPECT_EQ(d.Curve, defaults.Curve);
    EXPECT_EQ(d.Weights, defaults.Weights);
    EXPECT_EQ(d.Tune.Table, defaults.Tune.Table);
    EXPECT_FLOAT_EQ(d.Power, defaults.Power);
    EXPECT_TRUE(d.Other.IsNone());
    EXPECT_TRUE(d.Sound.IsEmpty());
}

// "early" refers to an object listed after it. If objects were created and woken one at a time,
// its Awake would run before "late" existed and the recorded flags would be false.
TEST_F(SceneBuilderTest, ForwardReferencesAreSetBeforeTheFirstAwake) {
    auto objects = Build(R"({"objects": [
        {"id": "early", "components": [{"type": "Probe", "fields": {"Count": 3, "Other": "late", "Peer": "late"}}]},
        {"id": "late", "components": [{"type": "Probe"}]}
    ]})");
    ASSERT_EQ(objects.size(), 2u);
    const Probe& early = *objects[0]->GetComponent<Probe>();
    EXPECT_EQ(early.CountAtAwake, 3);
    EXPECT_TRUE(early.OtherAtAwake);
    EXPECT_TRUE(early.PeerAtAwake);
    EXPECT_EQ(early.Peer.Get(), objects[1]->GetComponent<Probe>());
}

// "holder" has a Marker and then two Probes. A bare id picks the first component that fits the
// field's type, so Peer skips the Marker and gets the Probe with Count 1, not 2.
TEST_F(SceneBuilderTest, ComponentReferencesTakeTheFirstMatchOrTheNamedType) {
    auto objects = Build(R"({"objects": [
        {"id": "holder", "components": [{"type": "Marker"}, {"type": "Probe", "fields": {"Count": 1}},
                                        {"type": "Probe", "fields": {"Count": 2}}]},
        {"id": "user", "components": [{"type": "Probe", "fields": {
            "Peer": "holder", "AnyPowered": "holder/Probe"}}]}
    ]})");
    ASSERT_EQ(objects.size(), 2u);
    const Probe& user = *objects[1]->GetComponent<Probe>();
    ASSERT_TRUE(user.Peer);
    EXPECT_EQ(user.Peer->Count, 1);
    // A Ref to a base type accepts the derived component it names.
    EXPECT_EQ(user.AnyPowered.Get(), user.Peer.Get());
}

// The child is listed before its parent, so parent links must not depend on file order.
TEST_F(SceneBuilderTest, PlacesParentsAndFlagsObjectsAsAuthored) {
    auto objects = Build(R"({"objects": [
        {"id": "child", "parent": "root", "position": [0, 0, 1], "tag": "Lamp", "layer": 8,
         "components": [{"type": "Probe", "enabled": false}]},
        {"id": "root", "name": "The Root", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
        {"id": "off", "active": false, "components": [{"type": "Probe", "fields": {"Count": 4}}]}
    ]})");
    ASSERT_EQ(objects.size(), 3u);
    GameObject& child = *objects[0];
    GameObject& root = *objects[1];
    EXPECT_EQ(root.Name(), "The Root");
    EXPECT_EQ(child.Name(), "child");  // the id names an object that has no name
    EXPECT_EQ(child.GetTransform().Parent(), &root.GetTransform());
    // Local (0,0,1) under a parent turned 90 degrees about y and scaled 2 lands 2 units to its right.
    EXPECT_TRUE(Vector3::Approximately(child.GetTransform().Position(), Vector3(12, 0, 0)));
    EXPECT_EQ(child.Tag(), "Lamp");
    EXPECT_EQ(child.Layer(), 8);
    EXPECT_FALSE(child.GetComponent<Probe>()->IsEnabled());

    // An inactive object is built with its fields but does not wake until it is activated.
    GameObject& off = *objects[2];
    Probe& sleeper = *off.GetComponent<Probe>();
    EXPECT_FALSE(off.ActiveSelf());
    // -1 is what the probe holds while its Awake has not run; the field Count is already 4 by
    // then.
    EXPECT_EQ(sleeper.CountAtAwake, -1);
    // Awake runs inside this call: the next check follows without a step of the world.
    off.SetActive(true);
    EXPECT_EQ(sleeper.CountAtAwake, 4);
}

// Build takes no scene argument; objects land in whichever scene the engine has active at the
// call, so that must be set first. The parented object is checked too, since it is attached to
// another object as well.
TEST_F(SceneBuilderTest, ObjectsGoToTheActiveScene) {
    int scene = World.Engine().CreateScene("Other");
    World.Engine().SetActiveScene(scene);
    auto objects = Build(R"({"objects": [{"id": "a"}, {"id": "b", "parent": "a"}]})");
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->SceneHandle(), scene);
    EXPECT_EQ(objects[1]->SceneHandle(), scene);
}

}  // namespace
}  // namespace tesmora::test::scene
