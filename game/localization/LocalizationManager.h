#pragma once
// The run-long object that stands for localization in the persistent managers; the service itself is the static
// LocalizationController, so it holds nothing.

#include "game/core/PersistentSingleton.h"

namespace GameEngine {

class LocalizationManager : public PersistentSingleton<LocalizationManager> {
public:
    std::string TypeName() const override { return "LocalizationManager"; }
};

}  // namespace GameEngine
