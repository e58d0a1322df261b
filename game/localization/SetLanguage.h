#pragma once
// A language button's action: SetSelectedLanguage switches the game to Language (a member name such as
// "Turkish") when the language source lists it. The choice is not stored; the settings keep that.

#include <string>

#include "platform/object/Component.h"

namespace GameEngine {

class SetLanguage : public platform::Component {
public:
    std::string Language;   ///< member name of the language, exact case

    std::string TypeName() const override { return "SetLanguage"; }

    void SetSelectedLanguage();
};

}  // namespace GameEngine
