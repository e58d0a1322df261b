// RenderTypes: content can author the render components: fields decode into them, shared resources load by
// path, and the bound operations reach the component.

#include "platform/render/RenderTypes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/DecodeContext.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/support/TestWorld.h"

using namespace platform;

namespace {

// Gives each test its own registry, world and content folder on disk. The tests share one pattern:
// create a component in world, push JSON at one field through Set, then read the component.
// Failures from Set pile up in errors for the whole test, so a count at the end covers all its
// earlier calls.
class RenderTypesFixture : public ::testing::Test {
protected:
    RenderTypesFixture() {
        // The process id separates test processes running side by side, and the counter separates
        // fixtures within one process, so no two of them write into the same folder.
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("tesmora-render-types-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "resources");
        // The content root is global, so the old value has to be read before SetRoot replaces it;
        // the destructor puts it back.
        previous = ContentFolder::Root();
        ContentFolder::SetRoot(root);
        // Resources are cached by path, and tests may reuse a path such as
        // Materials/Red.material.json. Emptying the cache here and in the destructor keeps one
        // test from getting an object loaded from another's folder.
        RenderAssets::ClearCache();
        RegisterRenderTypes(registry);
    }
    ~RenderTypesFixture() override {
        RenderAssets::ClearCache();
        ContentFolder::SetRoot(previous);
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing, which
        // would end the process if it left a destructor.
        std::filesystem::remove_all(root, ec);
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = root / "resources" / path;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be loaded on the next line of a test.
        std::ofstream(file) << text;
    }
    // Decodes one authored field into the component in the build pass; false (with errors) when it does not fit.
    bool Set(Component& c, const char* type, const char* field, const char* json) {
        const ComponentType* t = registry.FindComponent(type);
        if (!t) {
            errors.push_back(std::string("no type ") + type);
            return false;
        }
        const FieldInfo* f = t->FindField(field);
        if (!f) {
            errors.push_back(std::string("no field ") + field);
            return false;
        }
        // No test puts objects into built, so fields decoded here cannot refer to other scene
        // objects by id.
        DecodeContext ctx(registry, root, errors, built);
        // Nothing here checks that c really is of the named type, so callers must pass a matching
        // pair. The json text is parsed first: a number is written "40", while a string needs its
        // own inner quotes.
        return f->Decode(&c, ContentJson::parse(json), ctx);
    }

    tesmora::test::TestWorld world;
    TypeRegistry registry;
    std::filesystem::path root, previous;
    std::vector<std::string> errors;
    std::unordered_map<std::string, GameObject*> built;
};

TEST_F(RenderTypesFixture, EveryRenderComponentIsCreatable) {
    for (const char* name : {"Camera", "MeshRenderer", "SpriteRenderer", "LineRenderer", "Light", "ParticleSystem",
                             "PostProcessVolume", "Animator"}) {
        const ComponentType* t = registry.FindComponent(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->IsAbstract()) << name;
    }
    // Renderer has to be found by name as well, but as an abstract base that content cannot put on
    // an object.
    EXPECT_TRUE(registry.FindComponent("Renderer")->IsAbstract());
}

TEST_F(RenderTypesFixture, FieldsDecodeIntoTheComponents) {
    Camera& cam = world.CreateWith<Camera>("Camera");
    EXPECT_TRUE(Set(cam, "Camera", "FieldOfView", "40"));
    EXPECT_TRUE(Set(cam, "Camera", "Orthographic", "true"));
    EXPECT_FLOAT_EQ(cam.FieldOfView, 40.0f);
    EXPECT_TRUE(cam.Orthographic);

    MeshRenderer& mesh = world.CreateWith<MeshRenderer>("Ball");
    EXPECT_TRUE(Set(mesh, "MeshRenderer", "Mesh", "\"Sphere\""));
    EXPECT_EQ(mesh.MeshData, Mesh::Primitive(PrimitiveType::Sphere));
    // A name outside the enum makes the decode return false and adds one error. The mesh set just
    // before must survive, so a bad value does not leave the field half changed.
    EXPECT_FALSE(Set(mesh, "MeshRenderer", "Mesh", "\"Teapot\""));
    EXPECT_EQ(mesh.MeshData, Mesh::Primitive(PrimitiveType::Sphere));

    ParticleSystem& ps = world.CreateWith<ParticleSystem>("Sparks");
    // The whole settings block is one field: its nested object and the array of bursts decode in a
    // single call.
    EXPECT_TRUE(Set(ps, "ParticleSystem", "Settings",
                    R"({"Duration": 2, "Looping": false, "Shape": "Box", "Bursts": [{"Time": 0.5, "Count": 7}]})"));
    EXPECT_FLOAT_EQ(ps.Settings.Duration, 2.0f);
    EXPECT_FALSE(ps.Settings.Looping);
    EXPECT_EQ(ps.Settings.Shape, ParticleShape::Box);
    ASSERT_EQ(ps.Settings.Bursts.size(), 1u);
    EXPECT_EQ(ps.Settings.Bursts[0].Count, 7);
    EXPECT_FLOAT_EQ(ps.Settings.RateOverTime, 10.0f);   // left out: keeps its default
    EXPECT_EQ(errors.size(), 1u);   // only the teapot
}

TEST_F(RenderTypesFixture, ResourcesLoadByPathAndAreShared) {
    Write("Materials/Red.material.json", R"({"Colors": {"_Color": "#FF0000"}})");
    Write("Animation/Door.controller.json", R"({"Parameters": [{"Name": "Closed", "Type": "Bool"}],
                                              "States": [{"Name": "Open"}]})");
    Write("PostProcessing/Blur.profile.json", R"({"DepthOfField": {"FocalLength": 1}})");

    MeshRenderer& a = world.CreateWith<MeshRenderer>("A");
    MeshRenderer& b = world.CreateWith<MeshRenderer>("B");
    EXPECT_TRUE(Set(a, "MeshRenderer", "Material", "\"Materials/Red.material.json\""));
    EXPECT_TRUE(Set(b, "MeshRenderer", "Material", "\"Materials/Red.material.json\""));
    ASSERT_NE(a.SharedMaterial(), nullptr);
    // Compares pointers: the second load of the same path must return the material the first one
    // made, not an equal copy.
    EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());
    EXPECT_EQ(a.SharedMaterial()->MainColor(), Color::Red());
    // GetMaterial gives a its own copy of the red material, so the blue lands there and b still
    // reads red from the shared one.
    a.GetMaterial()->SetMainColor(Color::Blue());
    EXPECT_EQ(b.SharedMaterial()->MainColor(), Color::Red());

    Animator& animator = world.CreateWith<Animator>("Door");
    EXPECT_TRUE(Set(animator, "Animator", "Controller", "\"Animation/Door.controller.json\""));
    EXPECT_TRUE(animator.HasParameterOfType("Closed", AnimatorControllerParameterType::Bool));
    // The controller has one state and nothing has stepped the world yet, so the animator must
    // enter Open as soon as the controller is set.
    EXPECT_EQ(animator.CurrentStateName(), "Open");
    EXPECT_TRUE(Set(animator, "Animator", "LogWarnings", "false"));
    EXPECT_FALSE(animator.LogWarnings());

    PostProcessVolume& volume = world.CreateWith<PostProcessVolume>("Post");
    EXPECT_TRUE(Set(volume, "PostProcessVolume", "Profile", "\"PostProcessing/Blur.profile.json\""));
    ASSERT_NE(volume.Profile, nullptr);
    EXPECT_FLOAT_EQ(volume.Profile->DepthOfField.FocalLength, 1.0f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RenderTypesFixture, OperationsReachTheComponent) {
    ParticleSystem& ps = world.CreateWith<ParticleSystem>("Sparks");
    const OperationInfo* stop = registry.FindComponent("ParticleSystem")->FindOperation("Stop");
    ASSERT_NE(stop, nullptr);
    DecodeContext ctx(registry, root, errors, built);
    // Stop takes no argument, hence the null. Bind only prepares the call: the system must still
    // be playing afterwards and stop when call runs.
    std::function<void()> call = stop->Bind(ps, nullptr, ctx);
    ASSERT_TRUE(call);
    EXPECT_TRUE(ps.IsPlaying());
    call();
    EXPECT_FALSE(ps.IsPlaying());
    // Checks registration alone; the trigger operation is not bound or run here.
    EXPECT_NE(registry.FindComponent("Animator")->FindOperation("SetTrigger"), nullptr);
}

}  // namespace
