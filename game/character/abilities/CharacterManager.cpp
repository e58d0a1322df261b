#include "game/character/abilities/CharacterManager.h"

#include <algorithm>

#include "game/character/abilities/Character.h"
#include "game/character/controller/CharacterControllerAbility.h"

namespace GameEngine {

void CharacterManager::RegisterCharacter(Character& character) {
    if (character.CharacterType == Character::CharacterTypes::Player) {
        // The first player stays the player: a second one (a copy left in a level) is not driven twice.
        if (!_player) _player = &character;
        return;
    }
    const bool listed = std::any_of(_characters.begin(), _characters.end(),
                                    [&](const platform::Ref<Character>& c) { return c.Get() == &character; });
    if (!listed) _characters.emplace_back(&character);
}

// A controller whose component is switched off is still run: only the object's activity decides, so a
// character disabled by the level (Character::Disable) keeps its frame bookkeeping.
void CharacterManager::Update() {
    if (Character* player = _player.Get(); player && player->GetGameObject().ActiveInHierarchy())
        if (CharacterControllerAbility* controller = player->Controller()) controller->ExecuteController();
    for (size_t i = 0; i < _characters.size(); ++i) {
        Character* character = _characters[i].Get();
        if (!character || !character->GetGameObject().ActiveInHierarchy()) continue;
        if (CharacterControllerAbility* controller = character->Controller()) controller->ExecuteController();
    }
}

}  // namespace GameEngine
