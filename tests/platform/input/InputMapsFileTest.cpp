/*
 * These tests check how JSON text becomes input definitions and controller maps, and how maps are
 * written back. Text goes through Parse, then ReadDefinitions or ReadMaps, and each stage adds its
 * complaints to one shared list of errors and keeps going where it can. Maps refer to actions,
 * players, categories and layouts by name or id, so definitions must be read before maps. No
 * devices or frames are involved; the functions are called directly.
 */
#include "platform/input/InputMapsFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace platform;

// A small actions table that the map tests resolve names against. Its ids are uneven on purpose of
// the checks: the keyboard layout "Player1" is 1 and Interact is 32, so a position used in place
// of an id would show up. It lists layouts for the keyboard only.
const char* Actions = R"({
    "categories": [{"id": 0, "name": "Default"}, {"id": 2, "name": "UI"}],
    "layouts": {"Keyboard": [{"id": 0, "name": "Default"}, {"id": 1, "name": "Player1"}]},
    "players": [{"id": 0, "name": "Player1"}],
    "actions": [{"id": 0, "name": "Horizontal", "type": "Axis", "category": "Default"},
                {"id": 32, "name": "Interact", "type": "Button", "category": "Default"}]
})";

// Reads the table afresh on each call and fails the running test if the table itself has errors,
// so a mistake here isn't mistaken for one in the maps. It uses EXPECT because GoogleTest's ASSERT
// macros can't be used in a function that returns a value.
InputDefinitions Definitions() {
    std::vector<std::string> errors;
    auto json = InputMapsFile::Parse(Actions, "actions.json", errors);
    InputDefinitions d = InputMapsFile::ReadDefinitions(*json, "actions.json", errors);
    EXPECT_TRUE(errors.empty());
    return d;
}

// Returns the errors of both stages in one list. When the text isn't valid JSON there is nothing
// to read, so the list holds the parse error alone.
std::vector<std::string> MapErrors(const std::string& mapsJson) {
    std::vector<std::string> errors;
    auto json = InputMapsFile::Parse(mapsJson, "maps.json", errors);
    if (json) InputMapsFile::ReadMaps(*json, Definitions(), "maps.json", errors);
    return errors;
}

// Builds a file with a single map for Player1. The element text is pasted between the list
// brackets as it is, so it may be empty, one object, or several separated by commas.
std::string OneMap(const std::string& controller, const std::string& layout, const std::string& element) {
    return R"({"version": 1, "maps": [{"player": "Player1", "controller": ")" + controller +
           R"(", "category": "Default", "layout": ")" + layout + R"(", "elements": [)" + element + "]}]}";
}

TEST(InputMapsFile, BadBindingsAreNamedByWhereTheyAreAndWhatWasExpected) {
    struct Case {
        std::string json;
        const char* error;
    };
    // Each row has exactly one mistake and must give exactly one message: the file, the place
    // counted from 0, what was found and what was expected. Several rows leave out "version" and
    // get no complaint about it, so it is optional, while a 2 is refused. In the last row the text
    // ends after 10 characters, hence column 11; the wording after "parse error" comes from the
    // JSON library and may change with it.
    const Case cases[] = {
        {OneMap("Keyboard", "Player1", R"({"action": "Jump", "key": "A"})"),
         "maps.json: maps[0].elements[0]: unknown action \"Jump\" (expected a name or id from the actions table)"},
        {OneMap("Keyboard", "Player1", R"({"action": "Interact", "key": "Spacebar"})"),
         "maps.json: maps[0].elements[0]: unknown key \"Spacebar\" (expected a key name such as A, 7, Space, LeftArrow)"},
        {OneMap("Keyboard", "Player1", R"({"action": "Interact"})"),
         "maps.json: maps[0].elements[0]: missing \"key\" (expected a key name such as A, 7, Space, LeftArrow)"},
        {OneMap("Keyboard", "Player1", R"({"action": "Horizontal", "key": "A", "contribution": "Minus"})"),
         "maps.json: maps[0].elements[0]: \"contribution\" is the text \"Minus\" (expected \"Positive\" or \"Negative\")"},
        {OneMap("Joystick", "Default", R"({"action": "Interact", "button": "Z"})"),
         "maps.json: maps[0].elements[0]: unknown button \"Z\" (expected A, B, X, Y, LB, RB, Back, Start, Guide, LS, RS, "
         "DpadUp, DpadDown, DpadLeft, DpadRight or 0..14)"},
        {OneMap("Joystick", "Default", R"({"action": "Horizontal", "axis": 6})"),
         "maps.json: maps[0].elements[0]: unknown axis 6 (expected LeftX, LeftY, RightX, RightY, LT, RT or 0..5)"},
        {OneMap("Joystick", "Default", R"({"action": "Horizontal", "axis": "LeftX", "range": "Half"})"),
         "maps.json: maps[0].elements[0]: \"range\" is the text \"Half\" (expected \"Full\", \"Positive\" or \"Negative\")"},
        {OneMap("Joystick", "Default", R"({"action": "Horizontal", "axis": "LeftX", "button": "A"})"),
         "maps.json: maps[0].elements[0]: expected exactly one of \"button\" and \"axis\" (a pad button such as A, LB, "
         "DpadUp, or an axis such as LeftX, LT)"},
        {OneMap("Joystick", "Player1", R"({"action": "Interact", "button": "A"})"),
         "maps.json: maps[0]: unknown Joystick layout \"Player1\" (expected one of the layouts of the actions table)"},
        {OneMap("Wheel", "Default", ""),
         "maps.json: maps[0]: unknown controller \"Wheel\" (expected Keyboard, Mouse, Joystick or Custom)"},
        {R"({"maps": [{"player": "Player2", "controller": "Keyboard", "category": "Default", "layout": "Default",
             "elements": []}]})",
         "maps.json: maps[0]: unknown player \"Player2\" (expected one of the players of the actions table)"},
        {R"({"maps": [{"player": "Player1", "controller": "Keyboard", "category": "Default", "layout": "Default"}]})",
         "maps.json: maps[0]: missing \"elements\" (expected a list)"},
        {R"({"maps": [{"player": "Player1", "controller": "Joystick", "controllerId": 1, "category": "Default",
             "layout": "Default", "elements": []}]})",
         "maps.json: maps[0]: \"controllerId\" is 1 (expected 0: one Joystick map serves every device of that kind)"},
        {R"({"maps": {}})", "maps.json: \"maps\" is an object (expected a list)"},
        {R"({"version": 2, "maps": []})", "maps.json: \"version\" is a number 2 (expected 1)"},
        {R"([1, 2])", "maps.json: the file holds a list (expected an object)"},
        {R"({"maps": [)", "maps.json: parse error at line 1, column 11: syntax error while parsing value - unexpected "
                          "end of input; expected '[', '{', or a literal"},
    };
    for (const Case& c : cases) {
        const auto errors = MapErrors(c.json);
        // The loop stops here when the count is wrong, because the next line reads the first
        // error. The JSON is printed to tell which row failed.
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_EQ(errors[0], c.error);
    }
}

TEST(InputMapsFile, BadEntriesAreLeftOutAndTheRestIsRead) {
    std::vector<std::string> errors;
    // The bad binding sits between two good ones, so the test shows that reading goes on after an
    // error instead of stopping there.
    auto json = InputMapsFile::Parse(OneMap("Keyboard", "Player1",
                                            R"({"action": "Interact", "key": "Space"}, {"action": "Interact", "key": "?"},
                                               {"action": 0, "key": "A", "contribution": "Negative"})"),
                                     "maps.json", errors);
    const auto maps = InputMapsFile::ReadMaps(*json, Definitions(), "maps.json", errors);
    EXPECT_EQ(errors.size(), 1u);
    ASSERT_EQ(maps.size(), 1u);
    // The bad entry leaves no gap: the third binding of the file becomes Elements[1]. Positions in
    // error messages therefore count entries in the file, not in the result.
    ASSERT_EQ(maps[0].Elements.size(), 2u);
    EXPECT_EQ(maps[0].Elements[0].Key, KeyCode::Space);
    EXPECT_EQ(maps[0].Elements[1].ActionId, 0);   // actions may be named by id too
    EXPECT_EQ(maps[0].Elements[1].Contribution, AxisContribution::Negative);
    // The last number is the layout id. The file says "Player1", which the table lists as 1 for
    // the keyboard.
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
    const InputDefinitions d = InputMapsFile::ReadDefinitions(*json, "actions.json", errors);
    // Errors come in file order and an entry with an error is skipped. An id or a name used twice
    // is enough on its own: "Duck" is a new name but repeats id 3. The earlier entry is kept, so
    // of four actions only "Walk" remains.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "actions.json: categories[1]: id 0 or name \"Again\" is used twice (expected unique ones)",
                          "actions.json: actions[0]: \"type\" is \"Trigger\" (expected \"Axis\" or \"Button\")",
                          "actions.json: actions[1]: unknown category \"Nowhere\" (expected one of the \"categories\")",
                          "actions.json: actions[3]: id 3 or name \"Duck\" is used twice (expected unique ones)",
                      }));
    ASSERT_EQ(d.Actions.size(), 1u);
    EXPECT_EQ(d.Actions[0].Name, "Walk");
    // Every controller has a "Default" layout even when the file names none.
    EXPECT_NE(d.FindLayout(ControllerType::Mouse, "Default"), nullptr);
}

// Two maps are built by hand, written to JSON and read again, and every field but the Id must
// survive the trip.
TEST(InputMapsFile, WrittenMapsReadBackTheSame) {
    const InputDefinitions defs = Definitions();
    ControllerMap keyboard({0, ControllerType::Keyboard, 0, 0, 1}, "Default", "Player1");
    ActionElementMap space;
    space.ActionId = 32;
    space.Key = KeyCode::Space;
    // For a key binding, both Key and ElementIndex are filled in, the index being the key's
    // numeric value. The reader's result is compared as a whole, so leaving one unset would make
    // the entries differ.
    space.ElementIndex = static_cast<int>(KeyCode::Space);
    space.Range = AxisRange::Positive;
    keyboard.AddElementMap(space);
    // Starts as a copy of the space binding, so it keeps the Positive range; only the action, the
    // key and the contribution change.
    ActionElementMap left = space;
    left.ActionId = 0;
    left.Key = KeyCode::LeftArrow;
    left.ElementIndex = static_cast<int>(KeyCode::LeftArrow);
    left.Contribution = AxisContribution::Negative;
    keyboard.AddElementMap(left);
    ControllerMap pad({0, ControllerType::Joystick, 0, 0, 0}, "Default", "Default");
    ActionElementMap stick;
    stick.ActionId = 0;
    stick.Type = ElementType::Axis;
    stick.ElementIndex = 0;
    // Range, Invert and Contribution are all set away from the plain case, so a field that the
    // writer drops or the reader ignores shows as a difference.
    stick.Range = AxisRange::Negative;
    stick.Invert = true;
    stick.Contribution = AxisContribution::Negative;
    pad.AddElementMap(stick);
    ActionElementMap lt;
    lt.ActionId = 32;
    lt.Type = ElementType::Axis;
    lt.ElementIndex = 4;
    lt.Range = AxisRange::Positive;
    pad.AddElementMap(lt);

    const nlohmann::json written = InputMapsFile::WriteMaps({&keyboard, &pad}, defs);
    std::vector<std::string> errors;
    const auto maps = InputMapsFile::ReadMaps(written, defs, "written", errors);
    // The message after << is evaluated only when the assertion fails, so front() is never called
    // on an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0].Key, keyboard.Key());
    EXPECT_EQ(maps[1].Key, pad.Key());
    // These sizes have to hold before the loop below, which indexes two elements in each list.
    ASSERT_EQ(maps[0].Elements.size(), 2u);
    ASSERT_EQ(maps[1].Elements.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        ActionElementMap a = keyboard.ElementMaps()[i], b = maps[0].Elements[i];
        // Ids are set to 0 on local copies, which leaves them out of the comparison without
        // touching the maps.
        a.Id = b.Id = 0;
        EXPECT_EQ(a, b) << i;
        a = pad.ElementMaps()[i];
        b = maps[1].Elements[i];
        a.Id = b.Id = 0;
        EXPECT_EQ(a, b) << i;
    }
    // Written by name, so a player can read and mend the file.
    EXPECT_EQ(written["maps"][0]["elements"][0]["key"], "Space");
    // Element index 4 is written as "LT", the fifth name in the reader's list of axes.
    EXPECT_EQ(written["maps"][1]["elements"][1]["axis"], "LT");
}

}  // namespace
