#pragma once
// Fixture scenes for characters, built in code: level boxes on the platform layers and characters made as the
// player template makes them (box collider, controller, Character, movement), driven by the real registry.
// Each test gets a fresh engine; the level start notice is raised by the test itself.

#include <functional>
#include <string>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterManager.h"
#include "game/character/abilities/CharacterMovement.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/core/EventManager.h"
#include "game/core/events/EngineEvent.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "tests/support/TestWorld.h"

namespace tesmora::test {

struct CharacterParts {
    platform::GameObject* Object = nullptr;
    platform::BoxCollider* Box = nullptr;
    GameEngine::CharacterControllerAbility* Controller = nullptr;
    GameEngine::Character* Body = nullptr;
    GameEngine::CharacterMovement* Movement = nullptr;

    // Where the character's feet are: the bottom of its box.
    float Feet() const { return Controller->ColliderBottomPosition().y; }
};

class CharacterScene : public TestWorld {
public:
    // The player template's box: 1 × 2 × 1 with its pivot at the feet.
    static constexpr float CharacterHeight = 2.0f;
    static constexpr float RayOffset = 0.05f;

    static int Layer(const char* name) { return platform::LayerMask::NameToLayer(name); }

    // A static box with its centre and full size in world units, on the named layer.
    platform::GameObject& Box(std::string name, platform::Vector3 center, platform::Vector3 size,
                              const char* layer = "Platforms",
                              platform::Quaternion rotation = platform::Quaternion::Identity()) {
        platform::GameObject& o = Create(std::move(name));
        o.SetLayer(Layer(layer));
        o.GetTransform().SetPositionAndRotation(center, rotation);
        o.AddComponent<platform::BoxCollider>().SetSize(size);
        return o;
    }

    // The ground: a wide slab whose top is at y = topY.
    platform::GameObject& Floor(float topY = 0.0f) { return Box("Floor", {0.0f, topY - 0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}); }

    // A character whose feet are at `feet`. `configure` runs on the parts before anything wakes, as authored
    // fields are set before the first Awake; `withMovement` adds the walking ability.
    CharacterParts MakeCharacter(platform::Vector3 feet,
                                 GameEngine::Character::CharacterTypes type = GameEngine::Character::CharacterTypes::Player,
                                 std::function<void(CharacterParts&)> configure = {}, bool withMovement = true,
                                 std::string name = "Character") {
        platform::Engine::CreationBatch batch(Engine());
        CharacterParts parts;
        platform::GameObject& o = Create(std::move(name));
        parts.Object = &o;
        const bool player = type == GameEngine::Character::CharacterTypes::Player;
        o.SetLayer(Layer(player ? "Player" : "Enemies"));
        if (player) o.SetTag("Player");
        o.GetTransform().SetPosition(feet);
        parts.Box = &o.AddComponent<platform::BoxCollider>();
        parts.Box->Size = {1.0f, CharacterHeight, 1.0f};
        parts.Box->Center = {0.0f, CharacterHeight * 0.5f, 0.0f};
        parts.Controller = &o.AddComponent<GameEngine::CharacterControllerAbility>();
        using platform::LayerMask;
        parts.Controller->PlatformMask = LayerMask::GetMask("Platforms");
        parts.Controller->OneWayPlatformMask = LayerMask::GetMask("OneWayPlatforms");
        parts.Controller->MovingPlatformMask = LayerMask::GetMask("MovingPlatforms");
        parts.Controller->MovingOneWayPlatformMask = LayerMask::GetMask("MovingOneWayPlatforms");
        parts.Controller->MidHeightOneWayPlatformMask = LayerMask::GetMask("MidHeightOneWayPlatforms");
        parts.Body = &o.AddComponent<GameEngine::Character>();
        parts.Body->CharacterType = type;
        if (withMovement) parts.Movement = &o.AddComponent<GameEngine::CharacterMovement>();
        if (configure) configure(parts);
        return parts;
    }

    // What the level manager announces once the level runs; abilities read input only after it.
    static void StartLevel() {
        GameEngine::EventManager::TriggerEvent(GameEngine::EngineEvent(GameEngine::EngineEventTypes::LevelStart));
    }
};

}  // namespace tesmora::test
