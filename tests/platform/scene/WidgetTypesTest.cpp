// The UI widgets as content writes them: every type can be put on an object, notices take authored action lists
// that reach their targets, navigation links name other selectables, and a slider's value may come before its
// bounds in the file.

#include "platform/scene/WidgetTypes.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/scene/SceneTestSupport.h"

namespace tesmora::test::scene {
namespace {

// Feeds small JSON scenes, written inline, through the reader and then the builder, and inspects
// the live objects that result. Both tests go through the fixture's Build, which hands the same
// type registry and root to both stages. Problems with the text come back in the caller's error
// list, so each test looks at that list before it trusts the objects. The first test covers type
// registration one widget at a time; the second builds one linked scene, runs it, and then checks
// the message for a bad enum name.
class WidgetTypesTest : public SceneTest {
protected:
    std::vector<GameObject*> Build(const std::string& json, std::vector<std::string>& errors) {
        SceneReader reader(TypeRegistry::Global(), Root());
        auto d = reader.ReadText(json, "content/scenes/T.scene.json", "T", false, errors);
        // Without a document there is nothing to build and the result is empty, so callers must
        // assert on errors before indexing into it.
        return d ? SceneBuilder::Build(*d, TypeRegistry::Global(), Root()) : std::vector<GameObject*>{};
    }
};

TEST_F(WidgetTypesTest, EveryWidgetCanBePutOnAnObject) {
    const char* types[] = {"EventSystem", "Selectable", "Button", "Slider", "Toggle", "ToggleGroup", "ScrollRect",
                           "RectMask", "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup",
                           "ContentSizeFitter"};
    for (const char* t : types) {
        SCOPED_TRACE(t);
        std::vector<std::string> errors;
        // The type name is spliced between two literals: "Slider" gives {"objects": [{"id": "o",
        // "components": [{"type": "Slider"}]}]}.
        auto objects = Build(std::string(R"({"objects": [{"id": "o", "components": [{"type": ")") + t + "\"}]}]}",
                             errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_EQ(objects.size(), 1u);
        // Exactly one, so a widget that brought a companion component along would fail here.
        EXPECT_EQ(objects[0]->Components().size(), 1u);
    }
    for (const char* base : {"LayoutGroup", "LinearLayoutGroup"})
        EXPECT_TRUE(TypeRegistry::Global().FindComponent(base)->IsAbstract()) << base;
}

TEST_F(WidgetTypesTest, AuthoredFieldsNoticesAndLinksLandInTheWidgets) {
    std::vector<std::string> errors;
    // Objects are indexed below in file order, canvas at 0 to list at 5. Several references point
    // forward: "play", "volume/Slider" and "sound/Toggle" are each named before the object they
    // refer to appears.
    auto objects = Build(R"({"objects": [
        {"id": "canvas", "components": [{"type": "Canvas"}]},
        {"id": "events", "components": [{"type": "EventSystem", "fields": {"FirstSelected": "play",
                                                                           "RepeatDelay": 0.3}}]},
        {"id": "play", "parent": "canvas", "components": [{"type": "Image"}, {"type": "Button", "fields": {
            "Navigation": {"Mode": "Explicit", "SelectOnDown": "volume/Slider"},
            "Colors": {"SelectedColor": "#FF0000"},
            "OnClick": [{"target": "sound/Toggle", "operation": "SetIsOn", "argument": true}]}}]},
        {"id": "volume", "parent": "canvas", "components": [{"type": "Slider", "fields": {
            "Value": 7, "MinValue": 0, "MaxValue": 10, "WholeNumbers": true}}]},
        {"id": "sound", "parent": "canvas", "components": [{"type": "Toggle", "fields": {"IsOn": false}}]},
        {"id": "list", "parent": "canvas", "components": [{"type": "VerticalLayoutGroup", "fields": {
            "Padding": {"Top": 4}, "Spacing": 2, "ChildAlignment": "MiddleCenter"}}]}
    ]})", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The selection is read after one world step, not straight after the build.
    World.Step();
    auto& events = *objects[1]->GetComponent<EventSystem>();
    EXPECT_EQ(events.SelectedGameObject(), objects[2]) << "the first selection";
    EXPECT_FLOAT_EQ(events.RepeatDelay, 0.3f);
    auto& play = *objects[2]->GetComponent<Button>();
    auto& volume = *objects[3]->GetComponent<Slider>();
    auto& sound = *objects[4]->GetComponent<Toggle>();
    // The link holds the Slider component itself, not the object that carries it.
    EXPECT_EQ(play.Navigation.SelectOnDown.Get(), &volume);
    EXPECT_EQ(play.Colors.SelectedColor, Color::Red());
    // 7 is whole and lies within 0 to 10, so the final settings leave it alone; clamping on
    // arrival would have left 1.
    EXPECT_FLOAT_EQ(volume.Value(), 7.0f) << "the value written before the bounds is not clamped to the default 0..1";
    int heard = 0;
    // Counts only changes to on. The toggle was authored off, so the press makes a real change and
    // should be heard once.
    sound.OnValueChanged.AddListener([&](bool on) { heard += on ? 1 : 0; });
    play.Press();
    EXPECT_TRUE(sound.IsOn());
    EXPECT_EQ(heard, 1) << "the authored call set it from code, and code sets notify";
    const auto& list = *objects[5]->GetComponent<VerticalLayoutGroup>();
    EXPECT_FLOAT_EQ(list.Padding.Top, 4.0f);
    EXPECT_EQ(list.ChildAlignment, LayoutAlignment::MiddleCenter);

    // The comparison below covers the whole list, so it must start empty.
    errors.clear();
    Build(R"({"objects": [{"id": "b", "components": [{"type": "Button", "fields": {
        "Navigation": {"Mode": "Sideways"}}}]}]})", errors);
    // A nested field is reported by its dotted path, along with the file, object and component.
    EXPECT_EQ(errors, std::vector<std::string>{"content/scenes/T.scene.json: object 'b' component 'Button' field "
                                               "'Navigation.Mode': unknown member 'Sideways' of enum "
                                               "'NavigationMode'; expected one of None, Horizontal, Vertical, "
                                               "Automatic, Explicit"});
}

}  // namespace
}  // namespace tesmora::test::scene
