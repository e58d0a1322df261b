// The component lookups' type keys: every answer read from a cast table must be the one dynamic_cast gives,
// including casts to a second base (where the pointer moves) and to interfaces that are not components.

#include "platform/object/ComponentTypeKey.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/object/Engine.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using tesmora::test::TestWorld;

namespace {

// An interface a component may also implement (as Respawnable is): not a component itself.
struct Listener {
    virtual ~Listener() = default;
    int Heard = 0;
};
struct Plain : Component {};
struct Heir : Plain {};
// Listener comes second, so a Multi seen as a Listener sits at another address than its Component part.
struct Multi : Component, Listener {
    double Payload = 0.0;
};
struct MultiHeir : Multi {};
struct ListenerFirst : Listener, Component {};

// What the lookups must agree with, asked of every component for every target.
template <class T>
std::vector<T*> ByDynamicCast(const GameObject& o) {
    std::vector<T*> out;
    for (const auto& c : o.Components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void ExpectLookupsAgree(const GameObject& o) {
    const std::vector<T*> expected = ByDynamicCast<T>(o);
    // Twice: the first pass learns the answers, the second reads them from the table.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(o.GetComponents<T>(), expected) << typeid(T).name() << " pass " << pass;
        EXPECT_EQ(o.GetComponent<T>(), expected.empty() ? nullptr : expected.front()) << typeid(T).name();
    }
}

}  // namespace

TEST(ComponentTypeKey, LookupsGiveDynamicCastsAnswerForEveryTypeAndTarget) {
    TestWorld world;
    // Two objects holding the same types in different orders, so a table filled on one is read on the other.
    auto& first = world.Create("first");
    first.AddComponent<Plain>();
    first.AddComponent<Multi>();
    first.AddComponent<Heir>();
    first.AddComponent<ListenerFirst>();
    first.AddComponent<MultiHeir>();
    auto& second = world.Create("second");
    second.AddComponent<MultiHeir>();
    second.AddComponent<ListenerFirst>();
    second.AddComponent<Heir>();
    for (const GameObject* o : {&first, &second}) {
        ExpectLookupsAgree<Component>(*o);
        ExpectLookupsAgree<Plain>(*o);
        ExpectLookupsAgree<Heir>(*o);
        ExpectLookupsAgree<Multi>(*o);
        ExpectLookupsAgree<MultiHeir>(*o);
        ExpectLookupsAgree<Listener>(*o);
        ExpectLookupsAgree<ListenerFirst>(*o);
    }
}

TEST(ComponentTypeKey, ACastToASecondBaseLandsOnThatBase) {
    TestWorld world;
    auto& o = world.Create();
    auto& multi = o.AddComponent<Multi>();
    Listener* viaLookup = o.GetComponent<Listener>();
    ASSERT_NE(viaLookup, nullptr);
    // The Listener part is not at the Component part's address; writing through the lookup reaches it.
    EXPECT_NE(static_cast<void*>(viaLookup), static_cast<void*>(static_cast<Component*>(&multi)));
    viaLookup->Heard = 7;
    EXPECT_EQ(multi.Heard, 7);
    EXPECT_EQ(o.GetComponent<Listener>(), static_cast<Listener*>(&multi));
}

TEST(ComponentTypeKey, EachCompleteTypeHasItsOwnKeyFromTheMomentItJoinsAnObject) {
    TestWorld world;
    auto& o = world.Create();
    auto& plain = o.AddComponent<Plain>();
    auto& heir = o.AddComponent<Heir>();
    auto& again = o.AddComponent<Plain>();
    EXPECT_NE(plain.TypeKey(), 0u);
    EXPECT_NE(plain.TypeKey(), heir.TypeKey());
    EXPECT_EQ(plain.TypeKey(), again.TypeKey());
    EXPECT_EQ(ComponentTypeKey::Of(typeid(Heir)), heir.TypeKey());
}

TEST(ComponentTypeKey, DestroyedComponentsAndSceneFindsFollowTheSameAnswers) {
    TestWorld world;
    auto& o = world.Create();
    auto& gone = o.AddComponent<MultiHeir>();
    auto& kept = o.AddComponent<Multi>();
    EXPECT_EQ(o.GetComponent<Listener>(), static_cast<Listener*>(&gone));
    GameObject::Destroy(gone);
    EXPECT_EQ(o.GetComponent<Listener>(), static_cast<Listener*>(&kept));
    EXPECT_EQ(o.GetComponent<MultiHeir>(), nullptr);
    EXPECT_EQ(world.Engine().FindObjectOfType<Listener>(), static_cast<Listener*>(&kept));
}
