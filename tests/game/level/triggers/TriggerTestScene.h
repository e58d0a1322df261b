#pragma once
// A floor, a player made as the character fixture makes it (plus the button-activation ability), and trigger
// zones standing away from it. The player walks in and out by being placed inside or outside the zone's box
// and stepping one frame, so the engine's own trigger pass calls the zone. Frames are 1/16 s, so game times
// add up exactly and "1 s after" is 16 frames.

#include <functional>
#include <string>

#include "game/character/abilities/CharacterButtonActivation.h"
#include "game/level/triggers/TriggerActivated.h"
#include "platform/object/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "tests/game/character/abilities/LifeTestScene.h"
#include "tests/support/ShippedContent.h"

namespace tesmora::test {

class TriggerScene : public LifeScene {
public:
    static constexpr float Frame = 1.0f / 16.0f;
    static constexpr platform::Vector3 Outside{0.0f, 0.0f, 0.0f};
    static constexpr platform::Vector3 Inside{10.0f, 0.0f, 0.0f};
    // The zone: a 4 × 6 × 4 box standing on the floor around Inside.
    static constexpr platform::Vector3 ZoneCenter{10.0f, 3.0f, 0.0f};
    static constexpr platform::Vector3 ZoneSize{4.0f, 6.0f, 4.0f};

    TriggerScene() { Floor(); }

    void Frames(int frames) { Step(frames, Frame); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / Frame + 0.5f)); }

    // A character standing outside the zone, settled on the floor; `ability` adds the button-activation
    // ability; `configure` runs before anything wakes.
    CharacterParts MakeUser(GameEngine::Character::CharacterTypes type = GameEngine::Character::CharacterTypes::Player,
                            bool ability = true, std::function<void(CharacterParts&)> configure = {},
                            platform::Vector3 feet = Outside) {
        CharacterParts parts = MakeCharacter(
            feet, type,
            [&](CharacterParts& p) {
                if (ability) p.Object->AddComponent<GameEngine::CharacterButtonActivation>();
                if (configure) configure(p);
            },
            false);
        Frames(2);
        return parts;
    }

    // A trigger zone of type Z around ZoneCenter; `configure` sets its authored fields before it wakes.
    template <class Z>
    Z& MakeZone(std::function<void(Z&)> configure = {}, platform::Vector3 center = ZoneCenter) {
        Z* zone = nullptr;
        {
            platform::Engine::CreationBatch batch(Engine());
            platform::GameObject& o = Create("Zone");
            o.GetTransform().SetPosition(center);
            auto& box = o.AddComponent<platform::BoxCollider>();
            box.Size = ZoneSize;
            box.IsTrigger = true;
            zone = &o.AddComponent<Z>();
            if (configure) configure(*zone);
        }
        return *zone;
    }

    static GameEngine::CharacterButtonActivation& Ability(const CharacterParts& p) {
        return *p.Object->GetComponent<GameEngine::CharacterButtonActivation>();
    }

    // Moves the character to `feet` and lets one frame pass, so the trigger pass sees it.
    void MoveTo(const CharacterParts& p, platform::Vector3 feet) {
        p.Object->GetTransform().SetPosition(feet);
        Frames(1);
    }
    void Enter(const CharacterParts& p) { MoveTo(p, Inside); }
    void Leave(const CharacterParts& p) { MoveTo(p, Outside); }

    ShippedContent Content;
};

}  // namespace tesmora::test
