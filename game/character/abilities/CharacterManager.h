#pragma once
// The level's character registry: the one caller of every controller's frame. It runs the player's
// controller first and then every other registered character's, once per frame, so followers read the
// player's displacement of the same frame.

#include <vector>

#include "game/core/Singleton.h"
#include "platform/object/Ref.h"

namespace GameEngine {

class Character;

class CharacterManager : public Singleton<CharacterManager> {
public:
    // After the characters' own updates (order 0), so forces the abilities set this frame move the
    // characters this frame; before the animators.
    static constexpr int UpdateOrder = 1000;

    int ExecutionOrder() const override { return UpdateOrder; }

    // A Player becomes the player only if none is registered yet; anyone else is listed once, in order.
    void RegisterCharacter(Character& character);

    Character* Player() const { return _player.Get(); }
    const std::vector<platform::Ref<Character>>& Characters() const { return _characters; }

    void Update() override;

private:
    std::vector<platform::Ref<Character>> _characters;
    platform::Ref<Character> _player;
};

}  // namespace GameEngine
