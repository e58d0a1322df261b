#pragma once
// A character did something notable (activated a button, jumped).

#include <cstdint>
#include <utility>

#include "platform/object/Ref.h"

namespace GameEngine {

class Character;

enum class CharacterEventTypes : int32_t {
    ButtonActivation = 0,
    Jump = 1,
};

struct CharacterEvent {
    platform::Ref<Character> TargetCharacter;
    CharacterEventTypes EventType;

    CharacterEvent(platform::Ref<Character> targetCharacter, CharacterEventTypes eventType)
        : TargetCharacter(std::move(targetCharacter)), EventType(eventType) {}
};

}  // namespace GameEngine
