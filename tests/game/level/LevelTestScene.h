#pragma once
// A level built for the level manager's tests: a throw-away content folder with a small player template, a
// marker effect template and a few empty scenes; the level scene loaded and active; a level manager made in
// code; and a recorder of the level notices on the bus with the game time each arrived at.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/character/abilities/Character.h"
#include "game/character/abilities/Health.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/core/EventListener.h"
#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "game/core/events/EnginePointsEvent.h"
#include "game/core/events/FadeInEvent.h"
#include "game/core/events/FadeOutEvent.h"
#include "game/core/events/GameEvent.h"
#include "game/level/CheckPoint.h"
#include "game/level/LevelManager.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace tesmora::test {

// Level notices as short words ("PlayerDeath", "Save", "FadeIn", "Points Set 0", "Load Level"), each with the
// game and real time it arrived at; scene loads are recorded too, so a test sees the whole road in one list.
class LevelNotices : public GameEngine::EventListener<GameEngine::EngineEvent>,
                     public GameEngine::EventListener<GameEngine::GameEvent>,
                     public GameEngine::EventListener<GameEngine::FadeInEvent>,
                     public GameEngine::EventListener<GameEngine::FadeOutEvent>,
                     public GameEngine::EventListener<GameEngine::EnginePointsEvent> {
public:
    struct Notice {
        std::string What;
        double GameTime;
        double RealTime;
        std::any Data;
    };

    LevelNotices() {
        using namespace GameEngine;
        EventManager::AddListener<EngineEvent>(*this);
        EventManager::AddListener<GameEvent>(*this);
        EventManager::AddListener<FadeInEvent>(*this);
        EventManager::AddListener<FadeOutEvent>(*this);
        EventManager::AddListener<EnginePointsEvent>(*this);
        _sceneToken = platform::SceneManager::AddSceneLoadedListener(
            [this](const std::string& name) { Add("Load " + name); });
    }
    ~LevelNotices() override {
        using namespace GameEngine;
        EventManager::RemoveListener<EngineEvent>(*this);
        EventManager::RemoveListener<GameEvent>(*this);
        EventManager::RemoveListener<FadeInEvent>(*this);
        EventManager::RemoveListener<FadeOutEvent>(*this);
        EventManager::RemoveListener<EnginePointsEvent>(*this);
        platform::SceneManager::RemoveSceneLoadedListener(_sceneToken);
    }
    LevelNotices(const LevelNotices&) = delete;
    LevelNotices& operator=(const LevelNotices&) = delete;

    static std::string Name(GameEngine::EngineEventTypes type) {
        using T = GameEngine::EngineEventTypes;
        switch (type) {
            case T::LevelStart: return "LevelStart";
            case T::LevelComplete: return "LevelComplete";
            case T::LevelEnd: return "LevelEnd";
            case T::Pause: return "Pause";
            case T::UnPause: return "UnPause";
            case T::PlayerDeath: return "PlayerDeath";
            case T::Respawn: return "Respawn";
            case T::Restart: return "Restart";
            case T::GameOver: return "GameOver";
            default: return "Engine " + std::to_string(static_cast<int>(type));
        }
    }

    void OnKelEvent(GameEngine::EngineEvent e) override { Add(Name(e.EventType), std::move(e.EventData)); }
    void OnKelEvent(GameEngine::GameEvent e) override { Add(e.EventName); }
    void OnKelEvent(GameEngine::FadeInEvent) override { Add("FadeIn"); }
    void OnKelEvent(GameEngine::FadeOutEvent) override { Add("FadeOut"); }
    void OnKelEvent(GameEngine::EnginePointsEvent e) override {
        Add(std::string("Points ") + (e.PointsMethod == GameEngine::PointsMethods::Set ? "Set " : "Add ") +
            std::to_string(e.Points));
    }

    std::vector<std::string> Words() const {
        std::vector<std::string> words;
        for (const Notice& n : All) words.push_back(n.What);
        return words;
    }
    int Count(const std::string& what) const {
        int count = 0;
        for (const Notice& n : All) count += n.What == what ? 1 : 0;
        return count;
    }
    // The first notice of that word, or nullptr.
    const Notice* Find(const std::string& what) const {
        for (const Notice& n : All)
            if (n.What == what) return &n;
        return nullptr;
    }
    void Clear() { All.clear(); }

    std::vector<Notice> All;

private:
    void Add(std::string what, std::any data = {}) {
        All.push_back({std::move(what), platform::Time::GameTimeExact(), platform::Time::RealTimeExact(),
                       std::move(data)});
    }
    int _sceneToken = 0;
};

class LevelScene : public TestWorld {
public:
    static constexpr const char* LevelName = "LevelTest";
    static constexpr const char* OtherLevelName = "LevelOther";
    static constexpr const char* CreditsName = "CreditsTest";
    static constexpr const char* StartName = "StartTest";
    static constexpr const char* PlayerTemplateName = "LevelTestPlayer";
    static constexpr const char* EffectTemplateName = "LevelTestEffect";
    // The name every copy of the effect template carries, so a test can count them.
    static constexpr const char* EffectObjectName = "LevelTestEffectMarker";

    LevelScene() : _previousRoot(platform::ContentFolder::Root()) {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        _root = std::filesystem::temp_directory_path() / ("tesmora-level-" + std::to_string(stamp));
        WriteContent();
        platform::ContentFolder::SetRoot(_root);
        platform::Templates::ClearCache();
        platform::RegisterPlatformTypes(platform::TypeRegistry::Global());
        GameEngine::RegisterGameTypes(platform::TypeRegistry::Global());
        platform::SceneManager::LoadScene(LevelName);
        Step(1);
        // The ground the player stands on wherever a test places it (top at y = 0), so gravity keeps it put.
        platform::GameObject& floor = Create("Floor");
        floor.SetLayer(platform::LayerMask::NameToLayer("Platforms"));
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<platform::BoxCollider>().SetSize({200.0f, 1.0f, 200.0f});
    }
    ~LevelScene() {
        platform::ContentFolder::SetRoot(_previousRoot);
        platform::Templates::ClearCache();
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    LevelScene(const LevelScene&) = delete;
    LevelScene& operator=(const LevelScene&) = delete;

    // A level manager with the test player and the effect, every authored wait given a distinct length so a
    // notice's time tells which waits came before it. Starts on the next frame, as a scene's would.
    GameEngine::LevelManager& MakeLevelManager(bool withPlayer = true) {
        auto& level = Create("Level Manager").AddComponent<GameEngine::LevelManager>();
        if (withPlayer) level.PlayerTemplate.Name = PlayerTemplateName;
        level.IntroFadeDuration = 0.25f;
        level.OutroFadeDuration = 0.5f;
        level.LevelStartDelay = 1.0f;
        level.InputDelayAfterSpawn = 1.5f;
        level.SpawnEffectDelay = 0.75f;
        level.RespawnDelay = 2.0f;
        return level;
    }

    GameEngine::CheckPoint& MakeCheckPoint(platform::Vector3 position, std::string name = "CheckPoint") {
        platform::GameObject& o = Create(std::move(name));
        o.GetTransform().SetPosition(position);
        auto& box = o.AddComponent<platform::BoxCollider>();
        // A 2-unit cube standing on its spot.
        box.IsTrigger = true;
        box.SetCenter({0.0f, 1.0f, 0.0f});
        box.SetSize({2.0f, 2.0f, 2.0f});
        return o.AddComponent<GameEngine::CheckPoint>();
    }

    // A character without abilities, standing on the floor: a 1 × 2 × 1 box with its pivot at the feet, a
    // controller (it turns the body and rests it a skin width, 0.05, above the ground) and a health that hides
    // it on death. Enough for triggers, kills and respawns.
    GameEngine::Character& MakeBody(GameEngine::Character::CharacterTypes type, platform::Vector3 feet,
                                    std::string name = "Body") {
        platform::Engine::CreationBatch batch(Engine());
        platform::GameObject& o = Create(std::move(name));
        o.GetTransform().SetPosition(feet);
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.Size = {1.0f, 2.0f, 1.0f};
        box.Center = {0.0f, 1.0f, 0.0f};
        auto& controller = o.AddComponent<GameEngine::CharacterControllerAbility>();
        controller.PlatformMask = platform::LayerMask::GetMask("Platforms");
        auto& health = o.AddComponent<GameEngine::Health>();
        health.DeathForce = {0.0f, 0.0f};
        auto& character = o.AddComponent<GameEngine::Character>();
        character.CharacterType = type;
        return character;
    }

    // Copies of the effect template alive in the scene.
    int EffectCount() const {
        int count = 0;
        Engine().ForEachObject([&](platform::GameObject& o) { count += o.Name() == EffectObjectName ? 1 : 0; });
        return count;
    }
    platform::GameObject* FindEffect() const {
        platform::GameObject* found = nullptr;
        Engine().ForEachObject([&](platform::GameObject& o) {
            if (!found && o.Name() == EffectObjectName) found = &o;
        });
        return found;
    }

    // Steps until the game clock reaches `time` (whole frames).
    void StepToGameTime(double time) {
        while (platform::Time::GameTimeExact() < time - 1e-9) Step(1);
    }

    platform::Engine& Engine() const { return const_cast<LevelScene*>(this)->TestWorld::Engine(); }

    // Adds a scene to the test's content folder ({"objects": [...]} as the content format writes it).
    void WriteScene(const std::string& name, const std::string& json) {
        Write("scenes/" + name + ".scene.json", json);
    }
    // Adds a template the same way.
    void WriteTemplate(const std::string& name, const std::string& json) {
        Write("templates/" + name + ".template.json", json);
    }

private:
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void WriteContent() {
        for (const char* scene : {LevelName, OtherLevelName, CreditsName, StartName})
            Write(std::string("scenes/") + scene + ".scene.json", R"({"objects": []})");
        // DeathForce 0 keeps the dead body where it died; the default health hides it on death.
        Write(std::string("templates/") + PlayerTemplateName + ".template.json", R"({"objects": [
  {"id": "player", "name": "TemplatePlayerRoot", "components": [
    {"type": "BoxCollider", "fields": {"Center": [0, 1, 0], "Size": [1, 2, 1]}},
    {"type": "CharacterControllerAbility", "fields": {"PlatformMask": ["Platforms"]}},
    {"type": "Character", "fields": {"CharacterType": "Player"}},
    {"type": "Health", "fields": {"DeathForce": [0, 0]}}
  ]}
]})");
        Write(std::string("templates/") + EffectTemplateName + ".template.json",
              std::string(R"({"objects": [{"id": "fx", "name": ")") + EffectObjectName + R"("}]})");
    }

    std::filesystem::path _previousRoot;
    std::filesystem::path _root;
};

}  // namespace tesmora::test
