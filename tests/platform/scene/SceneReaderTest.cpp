// Reading and checking scene files: each kind of content error comes out as exactly one line naming the file,
// the object, the component, the field and what was expected, and a file with any error gives no description.

#include "platform/scene/SceneReader.h"

#include <gtest/gtest.h>

#include "tests/platform/scene/SceneTestSupport.h"

namespace tesmora::test::scene {
namespace {

class SceneReaderTest : public SceneTest {
protected:
    // Reads content/scenes/Broken.scene.json written from `json`.
    std::vector<std::string> ErrorsOf(const std::string& json) {
        // Each call overwrites the same file, so a test can run many cases in a loop and the path
        // in the expected lines stays the same.
        WriteScene("Broken", json);
        std::vector<std::string> errors;
        SceneReader reader(TypeRegistry::Global(), Root());
        auto description = reader.ReadScene("Broken", errors);
        // Checked on each call, so all cases that go through this helper also prove that a faulty
        // file yields no description and a correct one does.
        EXPECT_EQ(description.has_value(), errors.empty()) << "a description comes exactly when nothing is wrong";
        return errors;
    }
    // One object "door" with one Probe whose fields are `fields`.
    std::vector<std::string> FieldErrors(const std::string& fields) {
        // `fields` is a complete JSON object with its braces. The second object "m" carries only a
        // Marker, which gives the cases a target that exists but has no Probe and is not a
        // Powered.
        return ErrorsOf(R"({"objects": [{"id": "door", "components": [{"type": "Probe", "fields": )" + fields +
                        "}]}, {\"id\": \"m\", \"components\": [{\"type\": \"Marker\"}]}]}");
    }
};

// The shared start of the expected lines for the one Probe built by FieldErrors. It ends before
// the quoted field name, which each case adds together with the rest of its message.
const std::string At = "content/scenes/Broken.scene.json: object 'door' component 'Probe' field ";

// Fields goes to FieldErrors as it stands, and Error is the whole expected line. Error is a
// std::string because it is joined from `At` at run time.
struct FieldCase {
    const char* Fields;
    std::string Error;
};

TEST_F(SceneReaderTest, FieldValuesThatDoNotFitNameWhatWasExpected) {
    // Nested values are named by their path, so the second element of Table in the second tuning
    // is 'Tunings[1].Table[1]', counted from 0. The "got" part repeats the value as compact JSON,
    // so [1, 2] in the file is expected as [1,2]. 3000000000 is a whole number but exceeds the
    // 32-bit limit of 2147483647, so it gets a different message from 1.5. A curve key may have
    // two or four numbers, which is why the one with three is refused.
    const FieldCase cases[] = {
        {R"({"Size": "big"})", At + "'Size': expected an array of 3 numbers, got \"big\""},
        {R"({"Size": [1, 2]})", At + "'Size': expected an array of 3 numbers, got [1,2]"},
        {R"({"Flag": 1})", At + "'Flag': expected true or false, got 1"},
        {R"({"Count": 1.5})", At + "'Count': expected an integer, got 1.5"},
        {R"({"Count": 3000000000})", At + "'Count': expected an integer that fits 32 bits, got 3000000000"},
        {R"({"Speed": "fast"})", At + "'Speed': expected a number, got \"fast\""},
        {R"({"Label": 5})", At + "'Label': expected a string, got 5"},
        {R"({"Offset": [1, "x"]})", At + "'Offset': expected an array of 2 numbers, got [1,\"x\"]"},
        {R"({"Turn": {"x": 0, "y": 0, "z": 0}})",
         At + "'Turn': expected Euler angles [x, y, z] in degrees or a quaternion {\"x\", \"y\", \"z\", \"w\"}, got "
              "{\"x\":0,\"y\":0,\"z\":0}"},
        {R"({"Turn": {"x": 0, "y": 0, "z": 0, "w": 0}})",
         At + "'Turn': expected a quaternion of non-zero length, got {\"x\":0,\"y\":0,\"z\":0,\"w\":0}"},
        {R"({"Tint": "#GG0000"})",
         At + "'Tint': expected [r, g, b] or [r, g, b, a] numbers, or \"#RRGGBB\" or \"#RRGGBBAA\", got \"#GG0000\""},
        {R"({"State": "Happy"})", At + "'State': unknown member 'Happy' of enum 'Mood'; expected one of Calm, Angry, Sleepy"},
        {R"({"State": 5})", At + "'State': expected a member name of enum 'Mood' (one of Calm, Angry, Sleepy), got 5"},
        {R"({"Weights": [1, true]})", At + "'Weights[1]': expected a number, got true"},
        {R"({"Weights": 1})", At + "'Weights': expected an array, got 1"},
        {R"({"Tune": {"Gian": 1}})", At + "'Tune.Gian': unknown field; expected one of Gain, Steps, Table"},
        {R"({"Tunings": [{}, {"Table": [1, "two"]}]})", At + "'Tunings[1].Table[1]': expected an integer, got \"two\""},
        {R"({"Curve": [[0, 1, 2]]})",
         At + "'Curve[0]': expected a key {\"time\", \"value\", \"inTangent\", \"outTangent\"} or [time, value] or "
              "[time, value, inTangent, outTangent], got [0,1,2]"},
        {R"({"Ramp": {"colorKeys": [{"color": "nope", "time": 0}]}})",
         At + "'Ramp.colorKeys[0].color': expected [r, g, b] or [r, g, b, a] numbers, or \"#RRGGBB\" or "
              "\"#RRGGBBAA\", got \"nope\""},
        {R"({"Sise": [1, 1, 1]})",
         At + "'Sise': unknown field; expected one of AnyPowered, Count, Curve, Effect, Flag, Label, Offset, OnPoke, "
              "Other, Peer, Power, Ramp, Size, Sound, Speed, State, Targets, Tint, Tune, Tunings, Turn, Weights"},
        {R"({"Other": "ghost"})", At + "'Other': no object with id 'ghost' in this scene"},
        {R"({"Other": 3})", At + "'Other': expected an object id, got 3"},
        {R"({"Targets": ["m", "ghost"]})", At + "'Targets[1]': no object with id 'ghost' in this scene"},
        {R"({"Peer": "m"})", At + "'Peer': object 'm' has no component of type 'Probe'"},
        {R"({"AnyPowered": "m/Marker"})", At + "'AnyPowered': component type 'Marker' is not a 'Powered'"},
        {R"({"AnyPowered": "door/Widget"})", At + "'AnyPowered': unknown component type 'Widget'"},
        {R"({"Sound": "Audio/none.wav"})", At + "'Sound': resource file 'Audio/none.wav' not found in content/resources"},
        {R"({"Sound": "../secret.txt"})", At + "'Sound': expected a file path under content/resources, got \"../secret.txt\""},
        {R"({"Effect": "Nope"})", At + "'Effect': template 'Nope' not found in content/templates"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fields);
        // The whole list is compared, so a second line that merely follows from the first mistake
        // would fail the case.
        EXPECT_EQ(FieldErrors(c.Fields), std::vector<std::string>{c.Error});
    }
}

// An action is checked when the file is read, not when it is invoked: its target, then the
// operation on that target, then the argument.
TEST_F(SceneReaderTest, ActionListsAreCheckedAgainstTheTargetsOperations) {
    // The path shows which part is wrong: 'OnPoke[0]' for the action as a whole,
    // 'OnPoke[0].argument' for a value of the wrong type and 'OnPoke[0].argument[1]' for one value
    // of several. "m/Probe" fails on the missing component before its operation is looked at. An
    // operation with two parameters needs an array, so the single "a" is refused for its shape,
    // while ["a", "b"] has the right shape and fails on its second value.
    const FieldCase cases[] = {
        {R"({"OnPoke": [{"target": "ghost", "operation": "Hit"}]})",
         At + "'OnPoke[0]': no object with id 'ghost' in this scene"},
        {R"({"OnPoke": [{"target": "m", "operation": "Jump"}]})",
         At + "'OnPoke[0]': object 'm' has no operation 'Jump'; expected one of Destroy, Hit, SetActive, SetEnabled, "
              "SetTag"},
        {R"({"OnPoke": [{"target": "m/Probe", "operation": "Poke", "argument": 1}]})",
         At + "'OnPoke[0]': object 'm' has no component of type 'Probe'"},
        {R"({"OnPoke": [{"target": "door", "operation": "Poke"}]})",
         At + "'OnPoke[0]': operation 'Poke' needs an argument"},
        {R"({"OnPoke": [{"target": "door", "operation": "Poke", "argument": "many"}]})",
         At + "'OnPoke[0].argument': expected an integer, got \"many\""},
        {R"({"OnPoke": [{"target": "m", "operation": "Hit", "argument": 2}]})",
         At + "'OnPoke[0]': operation 'Hit' takes no argument, got 2"},
        {R"({"OnPoke": [{"target": "door", "operation": "SayTwice", "argument": ["a", "b"]}]})",
         At + "'OnPoke[0].argument[1]': expected an integer, got \"b\""},
        {R"({"OnPoke": [{"target": "door", "operation": "SayTwice", "argument": "a"}]})",
         At + "'OnPoke[0]': operation 'SayTwice' needs an argument array of 2 values, got \"a\""},
        {R"({"OnPoke": [{"target": "door", "op": "Poke"}]})",
         At + "'OnPoke[0]': expected an action {\"target\": id, \"operation\": name, \"argument\": value}, got "
              "{\"target\":\"door\",\"op\":\"Poke\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Fields);
        EXPECT_EQ(FieldErrors(c.Fields), std::vector<std::string>{c.Error});
    }
}

// Unlike FieldCase, this holds a complete file, because the mistakes lie outside the fields of a
// component.
struct FileCase {
    const char* Json;
    std::string Error;
};

TEST_F(SceneReaderTest, ObjectAndFileErrorsNameWhereTheyAre) {
    // Shorter than `At`, as these errors may concern the file itself or an object, with no
    // component to name.
    const std::string F = "content/scenes/Broken.scene.json: ";
    const FileCase cases[] = {
        {"{\n  \"objects\": [\n    {\"id\": \"a\",, }\n  ]\n}",
         F + "malformed JSON at line 3, column 16: syntax error while parsing object key - unexpected ','; "
             "expected string literal"},
        // Too large for a double: refused like bad syntax instead of escaping the reader as an exception.
        {R"({"objects": [{"id": "a", "position": [1e999, 0, 0]}]})", F + "malformed JSON at line 1, column 43: number overflow parsing '1e999'"},
        {R"([1, 2])", F + "expected an object with an \"objects\" array, got [1,2]"},
        {R"({"objects": [], "extra": 1})", F + "unknown key 'extra'; expected objects"},
        {R"({"objects": [{"id": "door"}, {"id": "door"}]})", F + "object 'door': duplicate id (also used by object #0)"},
        {R"({"objects": [{"id": "a/b"}]})",
         F + "object '#0' field 'id': expected an id without '/' or '.' (and not starting with '#'), got \"a/b\""},
        {R"({"objects": [{"id": "door", "positon": [0, 0, 0]}]})",
         F + "object 'door': unknown key 'positon'; expected one of active, components, id, layer, name, parent, "
             "position, rotation, scale, tag, template"},
        {R"({"objects": [{"name": "Lamp", "layer": 32}]})",
         F + "object 'Lamp' field 'layer': expected a layer number 0..31 or a layer name, got 32"},
        {R"({"objects": [{"id": "door", "parent": "nowhere"}]})",
         F + "object 'door' field 'parent': no object with id 'nowhere' in this scene"},
        {R"({"objects": [{"id": "a", "parent": "b"}, {"id": "b", "parent": "a"}]})",
         F + "object 'a' field 'parent': parents loop back to this object (a -> b -> a)"},
        {R"({"objects": [{"id": "door", "components": [{"type": "Widget"}]}]})",
         F + "object 'door': unknown component type 'Widget'"},
        {R"({"objects": [{"id": "door", "components": [{"type": "Powered"}]}]})",
         F + "object 'door': component type 'Powered' is a base type and cannot be added"},
        {R"({"objects": [{"id": "door", "components": [{"type": "Marker", "field": {}}]}]})",
         F + "object 'door' component 'Marker': unknown key 'field'; expected one of enabled, fields, type"},
        {R"({"objects": [{"id": "door", "components": [{"type": "Marker", "enabled": "yes"}]}]})",
         F + "object 'door' component 'Marker' field 'enabled': expected true or false, got \"yes\""},
        {R"({"objects": [{"id": "door", "template": "Missing"}, {"id": "knob", "parent": "door"}]})",
         F + "object 'door' field 'template': template 'Missing' not found in content/templates"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Json);
        // Each case expects a single line, so one mistake in the file must not set off further
        // errors about the same object.
        EXPECT_EQ(ErrorsOf(c.Json), std::vector<std::string>{c.Error});
    }
}

TEST_F(SceneReaderTest, EveryErrorOfAFileIsReportedInFileOrder) {
    // Object 'a' has one mistake of each kind, a wrong value and a dangling reference, and 'b' has
    // an unknown type. None of them stops the reader from finding the others.
    auto errors = ErrorsOf(R"({"objects": [
        {"id": "a", "components": [{"type": "Probe", "fields": {"Count": "x", "Other": "ghost"}}]},
        {"id": "b", "components": [{"type": "Widget"}]}
    ]})");
    // Value errors come while reading, reference errors once every object is known.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "content/scenes/Broken.scene.json: object 'a' component 'Probe' field 'Count': expected an "
                          "integer, got \"x\"",
                          "content/scenes/Broken.scene.json: object 'b': unknown component type 'Widget'",
                          "content/scenes/Broken.scene.json: object 'a' component 'Probe' field 'Other': no object "
                          "with id 'ghost' in this scene",
                      }));
}

TEST_F(SceneReaderTest, LayersAreNumbersOrNames) {
    WriteScene("Layers", R"({"objects": [{"id": "p", "layer": "Platforms"}, {"id": "q", "layer": 3}]})");
    std::vector<std::string> errors;
    SceneReader reader(TypeRegistry::Global(), Root());
    auto scene = reader.ReadScene("Layers", errors);
    ASSERT_TRUE(scene);
    // Compared with the result of the lookup and not with a fixed number, so the layer can be
    // renumbered without touching this test.
    EXPECT_EQ(scene->Objects[0].Layer, LayerMask::NameToLayer("Platforms"));
    EXPECT_EQ(scene->Objects[1].Layer, 3);
    // The misspelled name goes into the separate "Broken" file, so the scene read above is not
    // involved.
    auto bad = ErrorsOf(R"({"objects": [{"id": "p", "layer": "Plaforms"}]})");
    ASSERT_EQ(bad.size(), 1u);
    // Only the start of the line is fixed, because the list of names after it depends on which
    // layers are defined. The next check looks for one known name in that list.
    EXPECT_EQ(bad[0].rfind("content/scenes/Broken.scene.json: object 'p' field 'layer': unknown layer 'Plaforms'; "
                           "expected 0..31 or one of ", 0), 0u) << bad[0];
    EXPECT_NE(bad[0].find("Platforms"), std::string::npos) << "the names are listed";
}

TEST_F(SceneReaderTest, AMissingSceneFileIsOneError) {
    std::vector<std::string> errors;
    SceneReader reader(TypeRegistry::Global(), Root());
    // No such file was written in this test. The reader answers with an empty result and one line
    // in `errors`, and the line gives the full path made from the bare scene name.
    EXPECT_FALSE(reader.ReadScene("Nowhere", errors));
    EXPECT_EQ(errors, std::vector<std::string>{"content/scenes/Nowhere.scene.json: file not found"});
}

}  // namespace
}  // namespace tesmora::test::scene
