// Lookups on objects, children and parents; scene-wide finds in a fixed order; tags and layers.

#include <gtest/gtest.h>

#include "platform/object/Engine.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using tesmora::test::TestWorld;

namespace {
// Empty components that differ only in type. A Derived is also a Base, so a lookup for Base must
// find both; Other is unrelated and must not match.
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
}  // namespace

TEST(GameObject, GetComponentMatchesDerivedTypesInOrderAdded) {
    TestWorld world;
    auto& o = world.Create();
    auto& other = o.AddComponent<Other>();
    auto& d = o.AddComponent<Derived>();
    auto& b = o.AddComponent<Base>();
    // The Derived was added before the plain Base, so it comes first: an exact type match gets no
    // preference over order.
    EXPECT_EQ(o.GetComponent<Base>(), &d);
    EXPECT_EQ(o.GetComponent<Other>(), &other);
    EXPECT_EQ(o.GetComponents<Base>(), (std::vector<Base*>{&d, &b}));
}

TEST(GameObject, ChildrenAndParentLookupsRespectActiveState) {
    TestWorld world;
    auto& root = world.Create("root");
    auto& mid = world.Create("mid");
    auto& leaf = world.Create("leaf");
    mid.GetTransform().SetParent(&root.GetTransform());
    leaf.GetTransform().SetParent(&mid.GetTransform());
    auto& deep = leaf.AddComponent<Other>();
    auto& top = root.AddComponent<Base>();

    EXPECT_EQ(root.GetComponentInChildren<Other>(), &deep);
    EXPECT_EQ(leaf.GetComponentInParent<Base>(), &top);
    // Only mid is switched off, but leaf below it becomes inactive in the hierarchy too, so the
    // default search from root no longer reaches deep. Passing true includes inactive objects.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Other>(true), &deep);
    // Find on a transform goes by name and still returns mid while it is inactive.
    EXPECT_EQ(root.GetTransform().Find("mid"), &mid.GetTransform());
}

TEST(GameObject, FindsRunInSceneOrderThenCreationOrder) {
    TestWorld world;
    Engine& e = world.Engine();
    int second = e.CreateScene("Second");
    e.SetActiveScene(second);
    auto& inSecond = world.Create("same").AddComponent<Other>();
    // The first scene is created with the engine; objects made there later still come first.
    e.SetActiveScene(e.LoadedScenes().front().Handle);
    auto& inFirst = world.Create("same").AddComponent<Other>();
    auto& persistent = world.Create("keep");
    auto& kept = persistent.AddComponent<Other>();
    persistent.DontDestroyOnLoad();

    // The persistent object was made last yet is listed first, then the first scene, then the
    // second. Creation order counts only within a scene.
    EXPECT_EQ(e.FindObjectsOfType<Other>(), (std::vector<Other*>{&kept, &inFirst, &inSecond}));
    EXPECT_EQ(GameObject::Find("same"), &inFirst.GetGameObject());
    inFirst.GetGameObject().SetActive(false);
    EXPECT_EQ(e.FindObjectOfType<Other>(), &kept);
    // inFirst is inactive by now, so the count of three needs the flag that includes inactive
    // objects.
    EXPECT_EQ(e.FindObjectsOfType<Other>(true).size(), 3u);
}

TEST(GameObject, TagsAndLayers) {
    TestWorld world;
    // The capture has to exist before the refused SetLayer call, or the warning would go
    // unrecorded.
    LogCapture log;
    auto& o = world.Create("player");
    o.SetTag("Player");
    o.SetLayer(13);
    // 32 is one past the highest layer, so the call is refused and the layer stays 13.
    o.SetLayer(32);
    EXPECT_EQ(o.Layer(), 13);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "GameObject 'player': layer 32 refused; expected 0..31"));
    EXPECT_EQ(GameObject::FindWithTag("Player"), &o);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
}

TEST(GameObject, HandlesCompareByIdentityAndConvertToBase) {
    TestWorld world;
    auto& d = world.Create().AddComponent<Derived>();
    Ref<Derived> rd(d);
    // Handles convert upwards one step at a time, from Derived to Base to Component, and still
    // refer to the same component.
    Ref<Base> rb = rd;
    Ref<Component> rc = rb;
    EXPECT_EQ(rc.Get(), static_cast<Component*>(&d));
    Ref<Base> copy = rb;
    GameObject::Destroy(d.GetGameObject());
    // Destroying the owning object empties handles to its components at once, without a Step. Two
    // emptied handles to the same component still compare equal.
    EXPECT_TRUE(copy.IsNone());
    EXPECT_TRUE(copy == rb) << "identity survives destruction";
}
