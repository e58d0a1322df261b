#pragma once
// One level of the level list: the wing and scene it stands for, on an object that carries the button.

#include <string>

#include "platform/object/Component.h"

namespace GameEngine {

class ProgressLevelItemDisplay : public platform::Component {
public:
    std::string WingName;
    std::string SceneName;

    std::string TypeName() const override { return "ProgressLevelItemDisplay"; }
};

}  // namespace GameEngine
