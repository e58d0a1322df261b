/*
 * Checks how input definitions and controller maps travel between JSON and typed values, without
 * an engine or any file on disk. Text goes through Parse, ReadDefinitions turns one document into
 * the tables of players, categories, layouts and actions, and ReadMaps and WriteMaps use those
 * tables to turn names into ids and back. The reading steps append their problems to an error list
 * the caller owns, and the tests compare most messages word for word, so a change of wording
 * breaks them. File names such as "maps.json" are only labels that open each message.
 */
#include "platform/input/InputMapsFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

// The table most tests here bind against. Its ids come back below as bare numbers: action 0 is
// Horizontal, action 32 is Interact, keyboard layout 1 is Player1. Only the keyboard has a Player1
// layout, which the Joystick case with that layout depends on.
const char* Actions = R"({
    "categories": [{"id": 0, "name": "Default"}, {"id": 2, "name": "UI"}],
    "layouts": {"Keyboard": [{"id": 0, "name": "Default"}, {"id": 1, "name": "Player1"}]},
    "players": [{"id": 0, "name": "Player1"}],
    "actions": [{"id": 0, "name": "Horizontal", "type": "Axis", "category": "Default"},
                {"id": 32, "name": "Interact", "type": "Button", "category": "Default"}]
})";

// Builds the tables afresh on each call. The parse result is used without a null check because the
// text above is well formed; if an edit to it causes a reading problem, the expectation fails in
// whichever test made the call.
InputDefinitions Definitions() {
    std::vector<std::string> errors;
    auto json = InputMapsFile::Parse(Actions, "actions.json", errors);
    InputDefinitions d = InputMapsFile::ReadDefinitions(*json, "actions.json", errors);
    EXPECT_TRUE(errors.empty());
    return d;
}

// Gathers the messages of both stages in one list. Text that does not parse yields a null result,
// so ReadMaps is skipped and the parse message stands alone. Problems in the definitions go to
// their own list inside Definitions() and never mix with these.
std::vector<std::string> MapErrors(const std::string& mapsJson) {
    std::vector<std::string> errors;
    auto json = InputMapsFile::Parse(mapsJson, "maps.json", errors);
    if (json) InputMapsFile::ReadMaps(*json, Definitions(), "maps.json", errors);
    return errors;
}

// Splices its arguments in unescaped. The element is raw JSON, so it may be one object, several
// separated by commas, or an empty string, which gives an empty list.
std::string OneMap(const std::string& controller, const std::string& layout, const std::string& element) {
    return R"({"version": 1, "maps": [{"player": "Player1", "controller": ")" + controller +
           R"(", "category": "Default", "layout": ")" + layout + R"(", "elements": [)" + element + "]}]}";
}

TEST(InputMapsFile, BadBindingsAreNamedByWhereTheyAreAndWhatWasExpected) {
    struct Case {
        // Owns its text because OneMap returns a temporary; the expected message is a literal, so
        // a pointer is enough.
        std::string json;
        const char* error;
    };
    // Each document carries a single fault, placed at a different depth: the binding, the map
    // around it, the top object, and last the JSON syntax itself. The path in a message counts
    // from zero, so maps[0].elements[0] is the first binding of the first map. Limits are tried
    // just outside: axes run 0..5 and the case uses 6.
    const Case cases[] = {
        {OneMap("Keyboard", "Player1", R"({"action": "Jump", "key": "A"})"),
         "maps.json: maps[0].elements[0].action: expected a name or id from the actions table, got \"Jump\""},
        {OneMap("Keyboard", "Player1", R"({"action": "Interact", "key": "Spacebar"})"),
         "maps.json: maps[0].elements[0].key: expected a key name such as A, 7, Space, LeftArrow, got \"Spacebar\""},
        {OneMap("Keyboard", "Player1", R"({"action": "Interact"})"),
         "maps.json: maps[0].elements[0].key: expected a key name such as A, 7, Space, LeftArrow, got nothing"},
        {OneMap("Keyboard", "Player1", R"({"action": "Horizontal", "key": "A", "contribution": "Minus"})"),
         "maps.json: maps[0].elements[0].contribution: expected \"Positive\" or \"Negative\", got \"Minus\""},
        {OneMap("Keyboard", "Player1", R"({"action": "Horizontal", "key": "A", "invert": 1})"),
         "maps.json: maps[0].elements[0].invert: expected true or false, got 1"},
        {OneMap("Joystick", "Default", R"({"action": "Interact", "button": "Z"})"),
         "maps.json: maps[0].elements[0].button: expected A, B, X, Y, LB, RB, Back, Start, Guide, LS, RS, DpadUp, "
         "DpadDown, DpadLeft, DpadRight or 0..14, got \"Z\""},
        {OneMap("Joystick", "Default", R"({"action": "Horizontal", "axis": 6})"),
         "maps.json: maps[0].elements[0].axis: expected LeftX, LeftY, RightX, RightY, LT, RT or 0..5, got 6"},
        {OneMap("Joystick", "Default", R"({"action": "Horizontal", "axis": "LeftX", "range": "Half"})"),
         "maps.json: maps[0].elements[0].range: expected \"Full\", \"Positive\" or \"Negative\", got \"Half\""},
        {OneMap("Joystick", "Default", R"({"action": "Horizontal", "axis": "LeftX", "button": "A"})"),
         "maps.json: maps[0].elements[0]: expected exactly one of \"button\" and \"axis\" (a pad button such as A, LB, "
         "DpadUp, or an axis such as LeftX, LT), got both"},
        {OneMap("Mouse", "Default", R"({"action": "Horizontal"})"),
         "maps.json: maps[0].elements[0]: expected exactly one of \"button\" and \"axis\" (a mouse button such as "
         "Left, or an axis X, Y, Wheel, WheelX), got neither"},
        {OneMap("Joystick", "Player1", R"({"action": "Interact", "button": "A"})"),
         "maps.json: maps[0].layout: expected one of the Joystick layouts of the actions table, got \"Player1\""},
        {OneMap("Wheel", "Default", ""),
         "maps.json: maps[0].controller: expected Keyboard, Mouse, Joystick or Custom, got \"Wheel\""},
        {R"({"maps": [{"player": "Player2", "controller": "Keyboard", "category": "Default", "layout": "Default",
             "elements": []}]})",
         "maps.json: maps[0].player: expected one of the players of the actions table, got \"Player2\""},
        {R"({"maps": [{"player": "Player1", "controller": "Keyboard", "category": "Default", "layout": "Default"}]})",
         "maps.json: maps[0].elements: expected a list, got nothing"},
        {R"({"maps": [{"player": "Player1", "controller": "Joystick", "controllerId": 1, "category": "Default",
             "layout": "Default", "elements": []}]})",
         "maps.json: maps[0].controllerId: expected 0: one Joystick map serves every device of that kind, got 1"},
        {R"({"maps": {}})", "maps.json: maps: expected a list, got {}"},
        {R"({"version": 2, "maps": []})", "maps.json: version: expected 1, got 2"},
        {R"([1, 2])", "maps.json: expected an object, got [1,2]"},
        {R"({"maps": [)", "maps.json: malformed JSON at line 1, column 11: syntax error while parsing value - "
                          "unexpected end of input; expected '[', '{', or a literal"},
        // A number too large for a double is refused like bad syntax (it used to escape as an exception).
        {R"({"version": 1e400, "maps": []})", "maps.json: malformed JSON at line 1, column 17: number overflow parsing "
                                              "'1e400'"},
    };
    for (const Case& c : cases) {
        const auto errors = MapErrors(c.json);
        // Exactly one message: a fault must not set off follow-up complaints about the same entry.
        // It has to be an ASSERT, since errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_EQ(errors[0], c.error);
    }
}

TEST(InputMapsFile, BadEntriesAreLeftOutAndTheRestIsRead) {
    std::vector<std::string> errors;
    // Three bindings, of which only the middle one is bad, by its key "?". The third names its
    // action by number.
    auto json = InputMapsFile::Parse(OneMap("Keyboard", "Player1",
                                            R"({"action": "Interact", "key": "Space"}, {"action": "Interact", "key": "?"},
                                               {"action": 0, "key": "A", "contribution": "Negative"})"),
                                     "maps.json", errors);
    // Takes the same list Parse wrote to, so the count of one below covers both stages.
    const auto maps = InputMapsFile::ReadMaps(*json, Definitions(), "maps.json", errors);
    EXPECT_EQ(errors.size(), 1u);
    ASSERT_EQ(maps.size(), 1u);
    // Two of three remain and close ranks: index 1 now holds what was the third binding in the
    // text.
    ASSERT_EQ(maps[0].Elements.size(), 2u);
    EXPECT_EQ(maps[0].Elements[0].Key, KeyCode::Space);
    EXPECT_EQ(maps[0].Elements[1].ActionId, 0);   // actions may be named by id too
    EXPECT_EQ(maps[0].Elements[1].Contribution, AxisContribution::Negative);
    // The names have become ids: player Player1 is 0, category Default is 0 and keyboard layout
    // Player1 is 1. The text gives no controllerId, and that reads as 0.
    EXPECT_EQ(maps[0].Key, (ControllerMapKey{0, ControllerType::Keyboard, 0, 0, 1}));
}

TEST(InputMapsFile, DefinitionsProblemsAreReported) {
    std::vector<std::string> errors;
    auto json = InputMapsFile::Parse(R"({
        "categories": [{"id": 0, "name": "Default"}, {"id": 0, "name": "Again"}],
        "players": [{"id": 0, "name": "Player1"}],
        "actions": [{"id": 1, "name": "Jump", "type": "Trigger", "category": "Default"},
                    {"id": 2, "name": "Run", "type": "Button", "category": "Nowhere"},
                    {"id": 3, "name": "Walk", "type": "Axis", "category": "Default"},
                    {"id": 3, "name": "Duck", "type": "Button", "category": "Default"}]
    })",
                                     "actions.json", errors);
    // The second category is refused for its repeated id, yet the first stays, so the actions that
    // name "Default" still resolve.
    const InputDefinitions d = InputMapsFile::ReadDefinitions(*json, "actions.json", errors);
    // The whole list is compared, so order counts: categories before actions, each in file order.
    // A clash in the id alone is enough for refusal, and the later entry is the one blamed.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "actions.json: categories[1]: expected an id and a name no earlier entry has, got id 0 and "
                          "name \"Again\"",
                          "actions.json: actions[0].type: expected \"Axis\" or \"Button\", got \"Trigger\"",
                          "actions.json: actions[1].category: expected one of the \"categories\", got \"Nowhere\"",
                          "actions.json: actions[3]: expected an id and a name no earlier action has, got id 3 and "
                          "name \"Duck\"",
                      }));
    // Jump falls to its type, Run to its category and Duck to the id 3 that Walk already holds,
    // which leaves one action of four.
    ASSERT_EQ(d.Actions.size(), 1u);
    EXPECT_EQ(d.Actions[0].Name, "Walk");
    // Every controller has a "Default" layout even when the file names none.
    EXPECT_NE(d.FindLayout(ControllerType::Mouse, "Default"), nullptr);
}

TEST(InputMapsFile, KeysKeepTheAuthorsOrderInErrorsAndInWrittenFiles) {
    // Alphabetical order would put Mouse before Wheel; the author wrote Wheel first.
    std::vector<std::string> errors;
    // The empty tables are accepted without complaint, so the two bad layouts are the only
    // messages.
    auto json = InputMapsFile::Parse(R"({"categories": [], "players": [], "actions": [],
                                        "layouts": {"Wheel": [], "Mouse": 3}})",
                                     "actions.json", errors);
    ASSERT_TRUE(json);
    InputMapsFile::ReadDefinitions(*json, "actions.json", errors);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "actions.json: layouts.Wheel: expected a controller (Keyboard, Mouse, Joystick or Custom), "
                          "got \"Wheel\"",
                          "actions.json: layouts.Mouse: expected a list, got 3",
                      }));
    // A written file reads like the shipped ones: the version first, each binding's action before its element.
    ControllerMap keyboard({0, ControllerType::Keyboard, 0, 0, 1}, "Default", "Player1");
    ActionElementMap space;
    space.ActionId = 32;
    space.Key = KeyCode::Space;
    keyboard.AddElementMap(space);
    // The writer takes pointers to the maps. A dump without an indent has no spaces or line
    // breaks, and both searches below count on that.
    const std::string text = InputMapsFile::WriteMaps({&keyboard}, Definitions()).dump();
    // A search backwards from position 0 can match only at the very start, so this reads as
    // "starts with".
    EXPECT_EQ(text.rfind("{\"version\":1,\"maps\":[{\"player\":\"Player1\"", 0), 0u) << text;
    // The closing brace is part of the search: for a plain key binding nothing follows the key, so
    // values left at their defaults are not written out.
    EXPECT_NE(text.find("{\"action\":\"Interact\",\"key\":\"Space\"}"), std::string::npos) << text;
}

TEST(InputMapsFile, WrittenMapsReadBackTheSame) {
    const InputDefinitions defs = Definitions();
    ControllerMap keyboard({0, ControllerType::Keyboard, 0, 0, 1}, "Default", "Player1");
    ActionElementMap space;
    space.ActionId = 32;
    space.Key = KeyCode::Space;
    // The index repeats the key code and the range is positive, because that is what reading a key
    // binding has to give for the comparison below to hold.
    space.ElementIndex = static_cast<int>(KeyCode::Space);
    space.Range = AxisRange::Positive;
    keyboard.AddElementMap(space);
    // Copied from the Space binding, so it keeps the positive range; only the contribution makes
    // this key pull Horizontal the negative way.
    ActionElementMap left = space;
    left.ActionId = 0;
    left.Key = KeyCode::LeftArrow;
    left.ElementIndex = static_cast<int>(KeyCode::LeftArrow);
    left.Contribution = AxisContribution::Negative;
    keyboard.AddElementMap(left);
    ControllerMap pad({0, ControllerType::Joystick, 0, 0, 0}, "Default", "Default");
    // Sets range, invert and contribution together, so losing one of them on the way out or back
    // in shows as a mismatch.
    ActionElementMap stick;
    stick.ActionId = 0;
    stick.Type = ElementType::Axis;
    stick.ElementIndex = 0;
    stick.Range = AxisRange::Negative;
    stick.Invert = true;
    stick.Contribution = AxisContribution::Negative;
    pad.AddElementMap(stick);
    ActionElementMap lt;
    lt.ActionId = 32;
    lt.Type = ElementType::Axis;
    // Axis 4 is LT, counting LeftX, LeftY, RightX, RightY from 0. The binding also has an axis
    // drive a button action, which must survive as well.
    lt.ElementIndex = 4;
    lt.Range = AxisRange::Positive;
    pad.AddElementMap(lt);

    const ContentJson written = InputMapsFile::WriteMaps({&keyboard, &pad}, defs);
    std::vector<std::string> errors;
    // Reads the JSON value directly, without a detour through text.
    const auto maps = InputMapsFile::ReadMaps(written, defs, "written", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0].Key, keyboard.Key());
    EXPECT_EQ(maps[1].Key, pad.Key());
    ASSERT_EQ(maps[0].Elements.size(), 2u);
    ASSERT_EQ(maps[1].Elements.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // These are copies, so clearing their ids leaves the maps alone. Ids are set equal because
        // the round trip is not expected to keep them; the other compared fields must match.
        ActionElementMap a = keyboard.ElementMaps()[i], b = maps[0].Elements[i];
        a.Id = b.Id = 0;
        EXPECT_EQ(a, b) << i;
        a = pad.ElementMaps()[i];
        b = maps[1].Elements[i];
        a.Id = b.Id = 0;
        EXPECT_EQ(a, b) << i;
    }
    // Written by name, so a player can read and mend the file.
    EXPECT_EQ(written["maps"][0]["elements"][0]["key"], "Space");
    EXPECT_EQ(written["maps"][1]["elements"][1]["axis"], "LT");
}

}  // namespace
