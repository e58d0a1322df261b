// Cost of the character controller per character-frame on a level of 1,000 static boxes (a tiled floor with
// pillars), with half the characters walking and turning at walls and half falling from height and landing;
// and the heap allocations of 500 such characters over 600 frames once the first frames have sized every
// buffer (the steady state must allocate nothing).
// The same level is also run as the game runs it: whole engine frames in which the character registry drives
// characters made from the player template (controller, Character, walking, push, button activation, health,
// a model), against plain characters (controller and Character only), so the abilities' share is plain. And a
// shipped level with its own player walking, against the same frames with the player switched off.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AllocationCounter.h"
#include "game/GameTypes.h"
#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterManager.h"
#include "game/character/abilities/CharacterMovement.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "game/input/InputManager.h"
#include "game/level/LevelManager.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/Templates.h"
#include "platform/scene/TypeRegistry.h"

namespace {

using GameEngine::CharacterControllerAbility;
using platform::Vector3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kTiles = 30;            // 30 × 30 floor tiles of 2 × 1 × 2
constexpr int kPillars = 100;         // so the level holds exactly 1,000 static boxes
constexpr float kTileSize = 2.0f;
constexpr float kHalfExtent = kTiles * kTileSize * 0.5f;   // the floor spans ±30

struct Walker {
    CharacterControllerAbility* controller = nullptr;
    bool falls = false;
    Vector3 direction;   // walking direction (x and z of ±1)
};

// The 1,000 static boxes every level here stands on: 30 × 30 floor tiles and 100 pillars.
void AddStaticBoxes(platform::Random& random) {
    const int platforms = platform::LayerMask::NameToLayer("Platforms");
    auto addBox = [platforms](Vector3 center, Vector3 size) {
        platform::GameObject& o = platform::GameObject::Create("Box");
        o.SetLayer(platforms);
        o.GetTransform().SetPosition(center);
        o.AddComponent<platform::BoxCollider>().Size = size;
    };
    for (int i = 0; i < kTiles; ++i)
        for (int j = 0; j < kTiles; ++j)
            addBox({-kHalfExtent + (i + 0.5f) * kTileSize, -0.5f, -kHalfExtent + (j + 0.5f) * kTileSize},
                   {kTileSize, 1.0f, kTileSize});
    for (int p = 0; p < kPillars; ++p)
        addBox({random.Range(-kHalfExtent + 2, kHalfExtent - 2), 1.5f, random.Range(-kHalfExtent + 2, kHalfExtent - 2)},
               {0.8f, 3.0f, 0.8f});
}

Vector3 StartPosition(platform::Random& random, bool falls) {
    return {random.Range(-kHalfExtent + 1, kHalfExtent - 1), falls ? random.Range(2.0f, 20.0f) : 0.05f,
            random.Range(-kHalfExtent + 1, kHalfExtent - 1)};
}

Vector3 RandomDirection(platform::Random& random) {
    return {random.Value() < 0.5f ? -1.0f : 1.0f, 0.0f, random.Value() < 0.5f ? -1.0f : 1.0f};
}

// A walker turns at walls and at the floor's edge; a faller that has landed is lifted back up to fall again.
// Returns whether the walker walks on (false: it was lifted).
bool Steer(Walker& w) {
    CharacterControllerAbility& c = *w.controller;
    if (w.falls) {
        if (!c.State().IsGrounded()) return false;
        platform::Transform& t = c.GetTransform();
        const Vector3 p = t.Position();
        t.SetPosition({p.x, 15.0f, p.z});
        c.SetForce(Vector3::Zero());
        return false;
    }
    const Vector3 p = c.CurrentPosition();
    const auto& s = c.State();
    if (s.IsCollidingLeft || s.IsCollidingRight || std::fabs(p.x) > kHalfExtent - 2) w.direction.x = -w.direction.x;
    if (s.IsCollidingFront || s.IsCollidingBack || std::fabs(p.z) > kHalfExtent - 2) w.direction.z = -w.direction.z;
    if (std::fabs(p.x) > kHalfExtent - 2) w.direction.x = p.x > 0 ? -1.0f : 1.0f;
    if (std::fabs(p.z) > kHalfExtent - 2) w.direction.z = p.z > 0 ? -1.0f : 1.0f;
    return true;
}

// The level and its characters, built once per benchmark run.
class ControllerLevel {
public:
    explicit ControllerLevel(int characters) {
        platform::Log::SetPrintEnabled(false);
        platform::Random random(1234);
        {
            platform::Engine::CreationBatch batch(_engine);
            AddStaticBoxes(random);
            for (int c = 0; c < characters; ++c) {
                platform::GameObject& o = platform::GameObject::Create("Character");
                o.SetLayer(platform::LayerMask::NameToLayer("Player"));
                const bool falls = (c % 2) == 1;
                o.GetTransform().SetPosition(StartPosition(random, falls));
                auto& box = o.AddComponent<platform::BoxCollider>();
                box.Size = {1.0f, 2.0f, 1.0f};
                box.Center = {0.0f, 1.0f, 0.0f};
                auto& controller = o.AddComponent<CharacterControllerAbility>();
                controller.PlatformMask = platform::LayerMask::GetMask("Platforms");
                controller.OneWayPlatformMask = platform::LayerMask::GetMask("OneWayPlatforms");
                Walker w;
                w.controller = &controller;
                w.falls = falls;
                w.direction = RandomDirection(random);
                _walkers.push_back(w);
            }
        }
        platform::PhysicsWorld::Current()->RebuildTree();
        // One engine frame sets the clock's dt, which the controllers read.
        _engine.Step(kDt);
    }

    // One frame of every controller: walkers set their walking force first (as the movement ability does).
    void Frame() {
        for (Walker& w : _walkers) {
            CharacterControllerAbility& c = *w.controller;
            if (Steer(w)) {
                c.SetAxisXForce(3.0f * w.direction.x);
                c.SetAxisZForce(3.0f * w.direction.z);
            }
            c.ExecuteController();
        }
    }

    int Characters() const { return static_cast<int>(_walkers.size()); }

private:
    platform::Engine _engine;
    std::vector<Walker> _walkers;
};

// The same level run by whole engine frames, with characters the registry drives: made from the player template
// (`withAbilities`) or plain (box, controller, Character and a model, as the template has, without abilities or
// health). The first copy is the level's player; the others are registered as the level's other characters so
// the registry drives every one (it drives a single player).
class LevelFrame {
public:
    LevelFrame(int characters, bool withAbilities) {
        platform::Log::SetPrintEnabled(false);
        platform::ContentFolder::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path() / "content");
        platform::Templates::ClearCache();
        platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
        GameEngine::RegisterGameTypes(platform::TypeRegistry::Global());
        platform::Random random(1234);
        {
            platform::Engine::CreationBatch batch(_engine);
            AddStaticBoxes(random);
        }
        for (int c = 0; c < characters; ++c) {
            const bool falls = (c % 2) == 1;
            const Vector3 start = StartPosition(random, falls);
            platform::GameObject* o =
                withAbilities ? platform::Templates::Instantiate("Player", start) : &PlainCharacter(start);
            auto* character = o ? o->GetComponent<GameEngine::Character>() : nullptr;
            if (!character) continue;
            if (c > 0) {
                character->CharacterType = GameEngine::Character::CharacterTypes::AI;
                GameEngine::CharacterManager::Instance().RegisterCharacter(*character);
            }
            Walker w;
            w.controller = character->Controller();
            w.falls = falls;
            w.direction = RandomDirection(random);
            _walkers.push_back(w);
            _movements.push_back(o->GetComponent<GameEngine::CharacterMovement>());
        }
        platform::PhysicsWorld::Current()->RebuildTree();
        _engine.Step(kDt);
    }

    // Steers every walker (through its walking ability when it has one), then runs one engine frame.
    void Frame() {
        for (size_t i = 0; i < _walkers.size(); ++i) {
            Walker& w = _walkers[i];
            const bool walks = Steer(w);
            if (GameEngine::CharacterMovement* movement = _movements[i]) {
                movement->SetMove(walks ? w.direction : Vector3::Zero());
            } else if (walks) {
                w.controller->SetAxisXForce(3.0f * w.direction.x);
                w.controller->SetAxisZForce(3.0f * w.direction.z);
            }
        }
        _engine.Step(kDt);
    }

    int Characters() const { return static_cast<int>(_walkers.size()); }

private:
    static platform::GameObject& PlainCharacter(Vector3 position) {
        platform::Engine::CreationBatch batch(*platform::Engine::Current());
        platform::GameObject& o = platform::GameObject::Create("Character");
        o.SetLayer(platform::LayerMask::NameToLayer("Player"));
        o.SetTag("Player");
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.Size = {1.0f, 2.0f, 1.0f};
        box.Center = {0.0f, 1.0f, 0.0f};
        auto& controller = o.AddComponent<CharacterControllerAbility>();
        using platform::LayerMask;
        controller.PlatformMask = LayerMask::GetMask("Platforms");
        controller.MovingPlatformMask = LayerMask::GetMask("MovingPlatforms");
        controller.OneWayPlatformMask = LayerMask::GetMask("OneWayPlatforms");
        controller.MovingOneWayPlatformMask = LayerMask::GetMask("MovingOneWayPlatforms");
        controller.MidHeightOneWayPlatformMask = LayerMask::GetMask("MidHeightOneWayPlatforms");
        o.AddComponent<GameEngine::Character>().CharacterType = GameEngine::Character::CharacterTypes::Player;
        platform::GameObject& model = platform::GameObject::Create("Model");
        model.GetTransform().SetParent(&o.GetTransform(), false);
        model.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        model.AddComponent<platform::MeshRenderer>();
        return o;
    }

    platform::Engine _engine;
    std::vector<Walker> _walkers;
    std::vector<GameEngine::CharacterMovement*> _movements;
};

// Time per character-frame (the "per_character_frame" counter, in seconds).
void BM_ControllerPerCharacterFrame(benchmark::State& state) {
    ControllerLevel level(static_cast<int>(state.range(0)));
    for (int i = 0; i < 30; ++i) level.Frame();   // warm up: buffers sized, walkers on the ground
    for (auto _ : state) level.Frame();
    const double characterFrames = static_cast<double>(state.iterations()) * level.Characters();
    state.counters["per_character_frame"] =
        benchmark::Counter(characterFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<int64_t>(characterFrames));
}
BENCHMARK(BM_ControllerPerCharacterFrame)->Arg(1)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// 500 characters for 600 frames: the allocations counted after the first 60 frames must be zero.
void BM_ControllerSteadyStateAllocations(benchmark::State& state) {
    uint64_t steady = 0;
    for (auto _ : state) {
        ControllerLevel level(500);
        for (int i = 0; i < 60; ++i) level.Frame();
        const uint64_t before = g_allocations.load();
        for (int i = 60; i < 600; ++i) level.Frame();
        steady = g_allocations.load() - before;
    }
    state.counters["steady_allocations"] = static_cast<double>(steady);
    if (steady != 0) state.SkipWithError("the controller allocated in steady state");
}
BENCHMARK(BM_ControllerSteadyStateAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// Whole engine frames per character: range(0) is 1 for player-template characters, 0 for plain ones; range(1) the
// number of characters. The counter divides the whole frame (the level's own share included) by that number.
void BM_LevelFramePerCharacter(benchmark::State& state) {
    LevelFrame level(static_cast<int>(state.range(1)), state.range(0) == 1);
    for (int i = 0; i < 30; ++i) level.Frame();
    for (auto _ : state) level.Frame();
    const double characterFrames = static_cast<double>(state.iterations()) * level.Characters();
    state.counters["per_character_frame"] =
        benchmark::Counter(characterFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(state.range(0) == 1 ? "player template" : "plain character");
}
BENCHMARK(BM_LevelFramePerCharacter)
    ->ArgsProduct({{0, 1}, {1, 50, 500}})
    ->ArgNames({"abilities", "characters"})
    ->Unit(benchmark::kMicrosecond);

// 500 player-template characters for 600 engine frames: after the first 60 the frames must allocate nothing.
void BM_LevelFrameSteadyStateAllocations(benchmark::State& state) {
    uint64_t steady = 0;
    for (auto _ : state) {
        LevelFrame level(500, true);
        for (int i = 0; i < 60; ++i) level.Frame();
        const uint64_t before = g_allocations.load();
        for (int i = 60; i < 600; ++i) level.Frame();
        steady = g_allocations.load() - before;
    }
    state.counters["steady_allocations"] = static_cast<double>(steady);
    static std::string failure;
    failure = "player-template characters allocated " + std::to_string(steady) + " times in 540 steady frames";
    if (steady != 0) state.SkipWithError(failure.c_str());
}
BENCHMARK(BM_LevelFrameSteadyStateAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A shipped level as the game runs it (Level_f_003, its player made by the level manager from the player
// template), the player walking to and fro from the level start on. Without an input manager the walk is
// scripted (the level's one is removed, in both runs). range(0) = 0 runs the same frames with the player's object
// switched off, so the difference of the two is what the player costs per frame.
void BM_ShippedLevelPlayerFrame(benchmark::State& state) {
    platform::Log::SetPrintEnabled(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tesmora-bench-data";
    std::filesystem::create_directories(data);
    setenv("TESMORA_DATA_DIR", data.c_str(), 1);
    platform::ContentFolder::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path() / "content");
    platform::Templates::ClearCache();
    platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
    GameEngine::RegisterGameTypes(platform::TypeRegistry::Global());
    platform::Engine engine;
    engine.GetClock().FixedDeltaTime = kDt;
    platform::SceneManager::LoadScene("Level_f_003");
    for (int i = 0; i < 240; ++i) engine.Step(kDt);   // past the level start (2.5 s)
    const GameEngine::LevelManager* level = GameEngine::LevelManager::TryGetInstance();
    GameEngine::Character* player = level ? level->Player.Get() : nullptr;
    if (!player) {
        state.SkipWithError("Level_f_003 made no player");
        return;
    }
    if (GameEngine::InputManager* input = GameEngine::InputManager::TryGetInstance())
        platform::GameObject::Destroy(*input);
    auto* movement = player->GetComponent<GameEngine::CharacterMovement>();
    if (state.range(0) == 0) player->GetGameObject().SetActive(false);
    for (int i = 0; i < 30; ++i) engine.Step(kDt);
    int frame = 0;
    float lowest = 1e9f, highest = -1e9f;
    for (auto _ : state) {
        if (movement) movement->SetMove({((frame++ / 30) % 2) == 0 ? 1.0f : -1.0f, 0.0f, 0.0f});
        engine.Step(kDt);
        const float x = player->GetTransform().Position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    // How far the walk reaches, so a player that stood still (or fell out) would show.
    state.counters["walk_span"] = highest - lowest;
    state.SetLabel(state.range(0) == 1 ? "player walking" : "player switched off");
}
BENCHMARK(BM_ShippedLevelPlayerFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
