#pragma once
// An element of the start corridor's pause screen offered only once the next scene is open (the level selection
// button): in the corridor it is hidden at start while the progress manager's next scene exists and is locked.

#include "platform/object/Component.h"

namespace GameEngine {

class StartCorridorPauseMenu : public platform::Component {
public:
    std::string TypeName() const override { return "StartCorridorPauseMenu"; }

protected:
    void Start() override;
};

}  // namespace GameEngine
