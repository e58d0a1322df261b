#pragma once
// Pieces the health, pushable and small-ability tests share on top of the character fixture: pushable blocks
// built as the PushBlock template builds them, a scripted shove that stands in for the walking ability, and
// stepping until something holds.

#include <functional>

#include "game/character/abilities/CharacterAbility.h"
#include "game/character/abilities/CharacterPushable.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "tests/game/character/abilities/CharacterTestScene.h"

namespace tesmora::test {

// Sets the controller's speed on one axis in the process phase, as the walking ability does, so abilities after
// it in component order read that speed.
class Shove : public GameEngine::CharacterAbility {
public:
    platform::Vector3 Force{};
    void ProcessAbility() override {
        if (GameEngine::CharacterControllerAbility* controller = _controller.Get()) {
            if (Force.x != 0.0f) controller->SetAxisXForce(Force.x);
            if (Force.z != 0.0f) controller->SetAxisZForce(Force.z);
        }
    }
};

class LifeScene : public CharacterScene {
public:
    // A 1 × 1 × 1 block whose bottom is at `feet`, on the Platforms layer (solid to every character), driven
    // by the registry like any character.
    CharacterParts MakeBlock(platform::Vector3 feet, std::function<void(CharacterParts&)> configure = {},
                             std::string name = "Block") {
        return MakeCharacter(
            feet, GameEngine::Character::CharacterTypes::AI,
            [&](CharacterParts& p) {
                p.Object->SetLayer(Layer("Platforms"));
                p.Box->Size = {1.0f, 1.0f, 1.0f};
                p.Box->Center = {0.0f, 0.5f, 0.0f};
                p.Object->AddComponent<GameEngine::CharacterPushable>();
                if (configure) configure(p);
            },
            false, std::move(name));
    }

    static GameEngine::CharacterPushable& Pushable(const CharacterParts& p) {
        return *p.Object->GetComponent<GameEngine::CharacterPushable>();
    }

    bool StepUntil(const std::function<bool()>& done, int limit = 600, float dt = Dt) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step(1, dt);
        }
        return done();
    }
};

}  // namespace tesmora::test
