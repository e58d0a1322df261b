// Templates: copied into scenes with overrides on their root, and instantiated at run time. Ids written in a
// template stay inside each copy.

#include "platform/scene/Templates.h"

#include <gtest/gtest.h>

#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneReader.h"
#include "tests/platform/scene/SceneTestSupport.h"

namespace tesmora::test::scene {
namespace {

class TemplatesTest : public SceneTest {
protected:
    // The base constructor has already made the folders and set the root, so templates can be
    // written here. The bulb is listed before the lamp it names as parent, so the id is used
    // before it is defined. That order also fixes the positions in the built list that the tests
    // index.
    TemplatesTest() {
        // A lamp: root "lamp" with a Probe pointing at its own bulb, and the bulb as a child.
        WriteTemplate("Lamp", R"({"objects": [
            {"id": "bulb", "parent": "lamp", "position": [0, 1, 0], "components": [{"type": "Marker"}]},
            {"id": "lamp", "name": "Lamp", "tag": "Light", "components": [{"type": "Probe", "fields": {
                "Count": 1, "Label": "from template", "Other": "bulb",
                "OnPoke": [{"target": "bulb", "operation": "Hit"}]}}]}
        ]})");
    }
    // Only reads and checks: the result is a description, and no object exists until SceneBuilder
    // gets it. An empty result means the reasons are in errors.
    std::optional<SceneDescription> Read(const std::string& name, std::vector<std::string>& errors) {
        SceneReader reader(TypeRegistry::Global(), Root());
        return reader.ReadScene(name, errors);
    }
};

TEST_F(TemplatesTest, CopiesInAScenePointAtTheirOwnObjects) {
    // "left" overrides a template field and adds a component, "right" changes only name and
    // position, and "watcher" refers into both copies from outside. The two lamps differ so that a
    // value leaking from one copy to the other would be noticed.
    WriteScene("Street", R"({"objects": [
        {"id": "left", "template": "Lamp", "position": [-5, 0, 0],
         "components": [{"type": "Probe", "fields": {"Label": "left one"}}, {"type": "Marker"}]},
        {"id": "right", "template": "Lamp", "name": "Right Lamp", "position": [5, 0, 0]},
        {"id": "watcher", "components": [{"type": "Probe", "fields": {
            "Other": "right", "Targets": ["left.bulb", "right.bulb"]}}]}
    ]})");
    std::vector<std::string> errors;
    auto scene = Read("Street", errors);
    // The streamed text is evaluated only when the assertion fails, so front() is not called on
    // the empty list of a successful read.
    ASSERT_TRUE(scene) << errors.front();
    auto objects = SceneBuilder::Build(*scene, TypeRegistry::Global(), Root());
    // Template objects keep their template order and come where the instance stood: bulb, lamp for each.
    ASSERT_EQ(objects.size(), 5u);
    // Two objects per lamp plus the watcher make five: 0 is the left bulb, 1 the left lamp, 2 the
    // right bulb, 3 the right lamp and 4 the watcher. Reordering the template or the scene means
    // changing these indexes.
    GameObject& leftLamp = *objects[1];
    GameObject& rightLamp = *objects[3];
    Probe& left = *leftLamp.GetComponent<Probe>();
    Probe& right = *rightLamp.GetComponent<Probe>();

    EXPECT_EQ(leftLamp.Name(), "Lamp");
    EXPECT_EQ(rightLamp.Name(), "Right Lamp");
    EXPECT_EQ(leftLamp.Tag(), "Light");
    EXPECT_EQ(leftLamp.GetTransform().Position(), Vector3(-5, 0, 0));
    // The template puts the bulb at (0, 1, 0) under its lamp, and the lamp stands at (-5, 0, 0),
    // which adds up to (-5, 1, 0).
    EXPECT_EQ(objects[0]->GetTransform().Position(), Vector3(-5, 1, 0)) << "the bulb follows its own lamp";
    EXPECT_EQ(left.Label, "left one") << "the instance overrides the field it names";
    EXPECT_EQ(left.Count, 1) << "and keeps the template's others";
    EXPECT_EQ(right.Label, "from template");
    EXPECT_EQ(leftLamp.GetComponents<Probe>().size(), 1u) << "a listed type merges into the template's component";
    // The template does contain a Marker, but on the bulb. Overrides are matched against the root
    // alone, so the lamp gets one of its own.
    EXPECT_NE(leftLamp.GetComponent<Marker>(), nullptr) << "an unlisted type is added";
    EXPECT_EQ(left.Other.Get(), objects[0]);
    EXPECT_EQ(right.Other.Get(), objects[2]);
    // The action names its target by the template id "bulb", which both copies share. Checking
    // both counters tells a hit on the right bulb from one that landed in the first copy.
    right.OnPoke.Invoke();
    EXPECT_EQ(objects[2]->GetComponent<Marker>()->Hits, 1);
    EXPECT_EQ(objects[0]->GetComponent<Marker>()->Hits, 0);

    const Probe& watcher = *objects[4]->GetComponent<Probe>();
    EXPECT_EQ(watcher.Other.Get(), &rightLamp) << "the instance id names the copy's root";
    ASSERT_EQ(watcher.Targets.size(), 2u);
    EXPECT_EQ(watcher.Targets[0].Get(), objects[0]) << "\"left.bulb\" names an object inside a copy";
    EXPECT_EQ(watcher.Targets[1].Get(), objects[2]);
}

TEST_F(TemplatesTest, InstantiatePlacesTheCopyBeforeItWakes) {
    class Placed : public Component {
    public:
        // Three distinct values tell the outcomes apart: (-1, -1, -1) means Awake did not run, (9,
        // 9, 9) that it ran at the template's own position, and (1, 2, 3) that the copy was placed
        // first.
        Vector3 SeenAtAwake{-1, -1, -1};
        void Awake() override { SeenAtAwake = GetTransform().Position(); }
    };
    TypeRegistry::Global().Register<Placed>("Placed");
    WriteTemplate("Spark", R"({"objects": [{"id": "spark", "position": [9, 9, 9], "components": [{"type": "Placed"}]}]})");

    GameObject* copy = Templates::Instantiate("Spark", {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Placed>()->SeenAtAwake, Vector3(1, 2, 3));
    // A quarter turn about the y axis carries forward onto right. The comparison is approximate
    // because a rotation worked out in floating point rarely lands on exact ones and zeros.
    EXPECT_TRUE(Vector3::Approximately(copy->GetTransform().Forward(), Vector3::Right()));
    EXPECT_EQ(copy->SceneHandle(), World.Engine().ActiveScene());

    GameObject* lamp = TemplateRef{"Lamp"}.Instantiate({0, 0, 4});
    ASSERT_NE(lamp, nullptr);
    Probe& probe = *lamp->GetComponent<Probe>();
    // The 1 comes from the template. A 7 would mean that Awake ran before the fields were set, and
    // -1 that it did not run at all.
    EXPECT_EQ(probe.CountAtAwake, 1);
    EXPECT_TRUE(probe.OtherAtAwake);
    ASSERT_TRUE(probe.Other);
    EXPECT_EQ(probe.Other->GetTransform().Parent(), &lamp->GetTransform());
    // The lamp was placed at (0, 0, 4), and the bulb's offset of (0, 1, 0) brings it to (0, 1, 4).
    EXPECT_EQ(probe.Other->GetTransform().Position(), Vector3(0, 1, 4));

    WriteTemplate("GUI/Button", R"({"objects": [{"id": "button", "name": "Button"}]})");
    GameObject* button = Templates::Instantiate("GUI/Button");
    ASSERT_NE(button, nullptr) << "templates may sit in folders, as named resources do";
    EXPECT_EQ(button->Name(), "Button");
    // Followed as a plain path, this name would lead back to the Lamp file, which does exist. The
    // false therefore comes from refusing the name, not from a missing file.
    EXPECT_FALSE(Templates::Exists("../templates/Lamp"));

    GameObject* second = Templates::Instantiate("Lamp");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetComponent<Probe>()->Other.Get(), probe.Other.Get()) << "each copy has its own bulb";
}

TEST_F(TemplatesTest, ATemplateThatDoesNotLoadCreatesNothing) {
    // Each template fails for its own reason: two parentless objects, a template that includes
    // itself, and text where an integer belongs. "Nope" has no file at all.
    WriteTemplate("TwoRoots", R"({"objects": [{"id": "a"}, {"id": "b"}]})");
    WriteTemplate("Loop", R"({"objects": [{"id": "x", "template": "Loop"}]})");
    WriteTemplate("Bad", R"({"objects": [{"id": "x", "components": [{"type": "Probe", "fields": {"Count": "one"}}]}]})");
    // Capturing has to start before the first Instantiate call, since the messages compared below
    // are logged during those calls.
    LogCapture log;
    const int before = World.Engine().ObjectCount();
    EXPECT_EQ(Templates::Instantiate("Nope"), nullptr);
    EXPECT_EQ(Templates::Instantiate("TwoRoots"), nullptr);
    EXPECT_EQ(Templates::Instantiate("Loop"), nullptr);
    EXPECT_EQ(Templates::Instantiate("Bad"), nullptr);
    EXPECT_EQ(TemplateRef{}.Instantiate(), nullptr);
    // The count is compared after all five failures, so even a single object left over from a
    // half-built copy would change it.
    EXPECT_EQ(World.Engine().ObjectCount(), before);

    std::vector<std::string> errors;
    for (const auto& e : log.Entries())
        if (e.Level == LogLevel::Error) errors.push_back(e.Text);
    // Nine entries: four named templates give two each, first the cause with its file and then the
    // Templates line, and the empty TemplateRef gives one. Comparing whole lists also fixes their
    // order and rules out extra errors.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "content/templates/Nope.template.json: template 'Nope' not found in content/templates",
                          "Templates: template 'Nope' not instantiated",
                          "content/templates/TwoRoots.template.json: a template needs exactly one root object (one "
                          "without a parent), found 2",
                          "Templates: template 'TwoRoots' not instantiated",
                          "content/templates/Loop.template.json: object 'x' field 'template': template 'Loop' "
                          "includes itself",
                          "Templates: template 'Loop' not instantiated",
                          "content/templates/Bad.template.json: object 'x' component 'Probe' field 'Count': expected "
                          "an integer, got \"one\"",
                          "Templates: template 'Bad' not instantiated",
                          "TemplateRef: no template named; nothing instantiated",
                      }));
}

TEST_F(TemplatesTest, ASceneUsingABrokenTemplateSaysSoOnce) {
    WriteTemplate("Bad", R"({"objects": [{"id": "x", "components": [{"type": "Probe", "fields": {"Count": "one"}}]}]})");
    // Two objects use the same broken template, which gives three errors: the cause inside the
    // template once, then one line for each use. Object "b" is still checked after "a" has failed.
    WriteScene("Uses", R"({"objects": [{"id": "a", "template": "Bad"}, {"id": "b", "template": "Bad"}]})");
    std::vector<std::string> errors;
    EXPECT_FALSE(Read("Uses", errors));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "content/templates/Bad.template.json: object 'x' component 'Probe' field 'Count': expected "
                          "an integer, got \"one\"",
                          "content/scenes/Uses.scene.json: object 'a' field 'template': template 'Bad' has errors",
                          "content/scenes/Uses.scene.json: object 'b' field 'template': template 'Bad' has errors",
                      }));
}

}  // namespace
}  // namespace tesmora::test::scene
