#pragma once
// Sends the first completion of a level to the credits: when the scene starts not yet completed, the exit on
// the same object is pointed at the game manager's credits scene.

#include "platform/object/Component.h"

namespace GameEngine {

class FinishLevelCreditsCondition : public platform::Component {
public:
    void Start() override;
};

}  // namespace GameEngine
