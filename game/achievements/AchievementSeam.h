#pragma once
// The one way the level asks the achievement rules to act: the level manager's authored hooks
// (ActivateAchievement_NotSoEasy and its kin) each name their rule here. The rules do not exist yet, so nothing
// is installed and every activation is dropped; the rules install their handler when they land, and tests
// install one that records.

#include <functional>
#include <string_view>

namespace GameEngine {

class AchievementSeam {
public:
    using Handler = std::function<void(std::string_view rule)>;

    // Activates the rule of that name ("NotSoEasy", "EnvironmentalAwareness", ...), through the handler.
    static void Activate(std::string_view rule);
    // Installs the achievement rules (or a test's recorder); an empty handler drops activations again. Returns
    // the handler it replaces.
    static Handler SetHandler(Handler handler);
};

}  // namespace GameEngine
