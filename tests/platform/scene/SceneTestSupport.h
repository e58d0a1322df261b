/*
 * Gives the scene tests their component types, registry entries, JSON writers and object lookups.
 * Before a test body runs, the fixture builds a temporary content folder, points the shared
 * content root at it, registers the types in the global registry and empties the template cache.
 * The test then writes files, has them read and built into components, and checks the values,
 * counters and Awake records those components hold. Content root, registry and cache outlive one
 * test, so the destructor restores the root and empties the cache, while the type registrations
 * stay.
 */
#pragma once
// Component types with one field of every kind, their registration, and a fixture that gives each test a fresh
// engine and its own temporary content folder (scenes/, templates/, resources/), so broken files never reach the
// shipped content.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/object/Engine.h"
#include "platform/scene/ActionList.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/Templates.h"
#include "platform/scene/TypeRegistry.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace tesmora::test::scene {

using namespace platform;

// The values leave gaps on purpose of the mapping: a decoder that took an entry's position for its
// value would turn Angry into 1 instead of 5.
enum class Mood { Calm = 0, Angry = 5, Sleepy = 9 };

struct Tuning {
    float Gain = 2.0f;
    int Steps = 3;
    std::vector<int> Table{1, 2};
};

// Lends a field and an operation to every type derived from it.
class Powered : public Component {
public:
    float Power = 10.0f;
    int Boosts = 0;
    void Boost() { ++Boosts; }
};

class Probe : public Powered {
public:
    bool Flag = true;
    int Count = 7;
    float Speed = 1.5f;
    std::string Label = "probe";
    Vector2 Offset{1, 2};
    Vector3 Size{1, 2, 3};
    Quaternion Turn = Quaternion::Euler(0, 45, 0);
    Color Tint = Color::Red();
    Mood State = Mood::Calm;
    Ref<GameObject> Other;
    Ref<Probe> Peer;
    Ref<Powered> AnyPowered;
    AssetPath Sound;
    TemplateRef Effect;
    AnimationCurve Curve = AnimationCurve::Linear(0, 0, 1, 1);
    Gradient Ramp;
    std::vector<float> Weights{0.5f};
    std::vector<Ref<GameObject>> Targets;
    std::vector<Tuning> Tunings;
    Tuning Tune;
    ActionList OnPoke;

    // What Awake saw, to show every field (references too) is in place before it.
    int CountAtAwake = -1;
    bool OtherAtAwake = false;
    bool PeerAtAwake = false;
    int Pokes = 0;
    std::string LastWord;

    void Awake() override {
        CountAtAwake = Count;
        OtherAtAwake = static_cast<bool>(Other);
        PeerAtAwake = static_cast<bool>(Peer);
    }
    void Poke(int times) { Pokes += times; }
    void Say(const std::string& word) { LastWord = word; }
    // Repeats the word as often as times says: "ha" with 3 leaves "hahaha". The clear comes first,
    // so zero or a negative count leaves LastWord empty rather than holding an earlier word.
    void SayTwice(std::string word, int times) {
        LastWord.clear();
        for (int i = 0; i < times; ++i) LastWord += word;
    }
};

class Marker : public Component {
public:
    int Hits = 0;
    void Hit() { ++Hits; }
};

// Its operation takes the subject of its action list's run.
class Catcher : public Component {
public:
    // Plain pointers in call order, not owned. A probe passed twice is listed twice, and an entry
    // does not keep its probe alive.
    std::vector<Probe*> TouchedBy;
    void TouchedByProbe(Probe* probe) { TouchedBy.push_back(probe); }
};

// Runs for each test on the same global registry, so it has to be repeatable. Mood, Tuning and
// Powered are registered ahead of Probe, which has fields of the first two and inherits from the
// third.
inline void RegisterTestTypes(TypeRegistry& r) {
    RegisterPlatformTypes(r);
    r.Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}});
    r.Struct<Tuning>("Tuning").Field("Gain", &Tuning::Gain).Field("Steps", &Tuning::Steps).Field("Table", &Tuning::Table);
    // Boosts gets no entry here: it is a counter for tests to read from C++, not a field for a
    // scene file to set.
    r.RegisterBase<Powered>("Powered").Field("Power", &Powered::Power).Operation("Boost", &Powered::Boost);
    // A new Probe field needs a line here before a file can set it. CountAtAwake, OtherAtAwake,
    // PeerAtAwake, Pokes and LastWord are left out because running code fills them.
    r.Register<Probe>("Probe")
        .Field("Flag", &Probe::Flag)
        .Field("Count", &Probe::Count)
        .Field("Speed", &Probe::Speed)
        .Field("Label", &Probe::Label)
        .Field("Offset", &Probe::Offset)
        .Field("Size", &Probe::Size)
        .Field("Turn", &Probe::Turn)
        .Field("Tint", &Probe::Tint)
        .Field("State", &Probe::State)
        .Field("Other", &Probe::Other)
        .Field("Peer", &Probe::Peer)
        .Field("AnyPowered", &Probe::AnyPowered)
        .Field("Sound", &Probe::Sound)
        .Field("Effect", &Probe::Effect)
        .Field("Curve", &Probe::Curve)
        .Field("Ramp", &Probe::Ramp)
        .Field("Weights", &Probe::Weights)
        .Field("Targets", &Probe::Targets)
        .Field("Tunings", &Probe::Tunings)
        .Field("Tune", &Probe::Tune)
        .Field("OnPoke", &Probe::OnPoke)
        .Operation("Poke", &Probe::Poke)
        .Operation("Say", &Probe::Say)
        .Operation("SayTwice", &Probe::SayTwice);
    r.Register<Marker>("Marker").Operation("Hit", &Marker::Hit);
    r.Register<Catcher>("Catcher").Operation("TouchedByProbe", &Catcher::TouchedByProbe);
}

// A fresh engine and content folder per test; the global registry holds the test types.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        std::filesystem::create_directories(_folder / "scenes");
        std::filesystem::create_directories(_folder / "templates");
        std::filesystem::create_directories(_folder / "resources");
        // The old root must be read before SetRoot replaces it, or the destructor would have
        // nothing to put back.
        _previousRoot = ContentFolder::Root();
        ContentFolder::SetRoot(Root());
        RegisterTestTypes(TypeRegistry::Global());
        Templates::ClearCache();
    }
    ~SceneTest() override {
        // The cache is shared between tests, and several of them reuse a name such as "Bad", so
        // entries must not pass from one content folder to the next.
        Templates::ClearCache();
        ContentFolder::SetRoot(_previousRoot);
    }

    const std::filesystem::path& Root() const { return _folder.Path(); }
    void WriteScene(const std::string& name, const std::string& json) {
        tesmora::test::WriteFile(_folder / "scenes" / (name + ".scene.json"), json);
    }
    void WriteTemplate(const std::string& name, const std::string& json) {
        // The name may hold a folder: "GUI/Button" becomes templates/GUI/Button.template.json,
        // which is why the parent folder is created before the file is written.
        auto path = _folder / "templates" / (name + ".template.json");
        std::filesystem::create_directories(path.parent_path());
        tesmora::test::WriteFile(path, json);
    }
    // The path carries its own extension, as none is added here. The default content is enough
    // where a test needs the file to exist but does not read it.
    void WriteResource(const std::string& path, const std::string& content = "data") {
        auto full = _folder / "resources" / path;
        std::filesystem::create_directories(full.parent_path());
        tesmora::test::WriteFile(full, content);
    }

    tesmora::test::TestWorld World;

private:
    // Members are destroyed in reverse order, so the folder goes before World does. The destructor
    // body has put the previous root back by then.
    tesmora::test::TempFolder _folder;
    std::filesystem::path _previousRoot;
};

// Every object in the engine with that name (active or not), in creation order.
inline std::vector<GameObject*> ObjectsNamed(Engine& engine, const std::string& name) {
    std::vector<GameObject*> out;
    engine.ForEachObject([&](GameObject& o) {
        if (o.Name() == name) out.push_back(&o);
    });
    return out;
}

// With duplicates this gives the one created first, and null when no object has the name.
inline GameObject* ObjectNamed(Engine& engine, const std::string& name) {
    auto all = ObjectsNamed(engine, name);
    return all.empty() ? nullptr : all.front();
}

}  // namespace tesmora::test::scene
