// The field codec: how authored values become field values, and its is-a answer for component references, which
// must hold for every kind of base and cost no exception (a start registers every pair of types).

#include "platform/scene/FieldCodec.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/GameTypes.h"
#include "platform/object/Engine.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestWorld.h"

namespace {
std::atomic<int> g_throws{0};
}  // namespace

// Every throw of this test binary passes here first and is counted, then goes on to the C++ runtime's own. The
// type is declared as the standard library's headers declare it to themselves (`void*` for the type_info).
extern "C" void __cxa_throw(void* object, void* type, void (*destroy)(void*)) {
    g_throws.fetch_add(1, std::memory_order_relaxed);
    using Throw = void (*)(void*, void*, void (*)(void*));
    static const Throw next = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    next(object, type, destroy);
    __builtin_unreachable();
}

namespace {

using platform::Component;
using platform::ContentJson;
using platform::DecodeContext;
using platform::FieldCodec;

struct Lamp : Component {};
struct ColouredLamp : Lamp {};
struct Glow {
    virtual ~Glow() = default;
};
struct GlowingLamp : Lamp, Glow {};      // Glow is the second base: not at offset 0
struct SharedGlow : virtual Glow {};
struct SharedGlowLamp : Lamp, SharedGlow {};
struct HiddenGlowLamp : Lamp, private Glow {};

struct DerivationCase {
    const char* Why;
    const std::type_info& Derived;
    const std::type_info& Base;
    bool Expected;
};

TEST(FieldCodec, DerivesFromFollowsEveryPublicBaseAndNothingElse) {
    const DerivationCase cases[] = {
        {"a type is itself", typeid(Lamp), typeid(Lamp), true},
        {"direct single base", typeid(Lamp), typeid(Component), true},
        {"two steps up", typeid(ColouredLamp), typeid(Component), true},
        {"a base is not its derived type", typeid(Lamp), typeid(ColouredLamp), false},
        {"siblings are unrelated", typeid(ColouredLamp), typeid(GlowingLamp), false},
        {"second of two bases", typeid(GlowingLamp), typeid(Glow), true},
        {"first of two bases, then up", typeid(GlowingLamp), typeid(Component), true},
        {"through a virtual base", typeid(SharedGlowLamp), typeid(Glow), true},
        {"a private base does not convert", typeid(HiddenGlowLamp), typeid(Glow), false},
        {"the public side of a type with a private base", typeid(HiddenGlowLamp), typeid(Component), true},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::detail::DerivesFrom(c.Derived, c.Base), c.Expected) << c.Why;
}

TEST(FieldCodec, RegisteringEveryTypeAndLoadingTheStartSceneThrowsNothing) {
    // The hook sees throws at all: without this, a hook that never runs would pass the test below.
    const int before = g_throws.load();
    try {
        throw 1;
    } catch (int) {
    }
    ASSERT_EQ(g_throws.load(), before + 1);

    tesmora::test::ShippedContent content;  // registers into the global registry, as the executable does
    tesmora::test::TestWorld world;
    const int start = g_throws.load();
    platform::TypeRegistry fresh;  // a registry of its own links every type with every other from scratch
    platform::RegisterPlatformTypes(fresh);
    GameEngine::RegisterGameTypes(fresh);
    ASSERT_TRUE(platform::SceneManager::LoadScene("_StartCorridor"));
    world.Step(3);
    ASSERT_EQ(platform::SceneManager::ActiveSceneName(), "_StartCorridor");
    EXPECT_EQ(g_throws.load() - start, 0);
    EXPECT_GT(fresh.ComponentNames().size(), 50u) << "the whole game was registered";
}

// Values decoded alone, as a field of that type would see them: what fits is written, what does not leaves the
// default and says what was expected.
class FieldCodecDecode : public ::testing::Test {
protected:
    template <class T>
    bool Decode(const char* json, T& out) {
        errors.clear();
        deferred.clear();
        DecodeContext ctx(platform::TypeRegistry::Global(), TESMORA_CONTENT_DIR, errors, deferred);
        ctx.SetLocation("f.json", "o", "C", "F");
        return FieldCodec<T>::Decode(ContentJson::parse(json), out, ctx);
    }
    std::vector<std::string> errors;
    std::vector<platform::DeferredCheck> deferred;
};

TEST_F(FieldCodecDecode, IntegersOutsideThirtyTwoBitsKeepTheDefault) {
    struct Case {
        const char* Json;
        bool Fits;
        int Expected;
    };
    // 2147483647 is the largest int; one more must not wrap to a negative number.
    const Case cases[] = {{"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
                          {"2147483648", false, 5},         {"-2147483649", false, 5},
                          {"1.5", false, 5},                {"\"3\"", false, 5}};
    for (const auto& c : cases) {
        int v = 5;
        EXPECT_EQ(Decode(c.Json, v), c.Fits) << c.Json;
        EXPECT_EQ(v, c.Expected) << c.Json;
        EXPECT_EQ(errors.size(), c.Fits ? 0u : 1u) << c.Json;
    }
}

TEST_F(FieldCodecDecode, ColoursAndRotationsAcceptEachAuthoredForm) {
    platform::Color colour;
    ASSERT_TRUE(Decode("\"#FF000080\"", colour));
    EXPECT_FLOAT_EQ(colour.r, 1.0f);
    EXPECT_NEAR(colour.a, 128.0f / 255.0f, 1e-6f);
    ASSERT_TRUE(Decode("[0, 0.5, 1]", colour));
    EXPECT_FLOAT_EQ(colour.a, 1.0f) << "three numbers are opaque";
    EXPECT_FALSE(Decode("[1, 2]", colour));

    platform::Quaternion turn;
    ASSERT_TRUE(Decode("{\"x\": 0, \"y\": 0, \"z\": 0, \"w\": 2}", turn));
    EXPECT_FLOAT_EQ(turn.w, 1.0f) << "a quaternion is normalised";
    EXPECT_FALSE(Decode("{\"x\": 0, \"y\": 0, \"z\": 0, \"w\": 0}", turn)) << "no rotation has zero length";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("non-zero length"), std::string::npos) << errors[0];
}

}  // namespace
