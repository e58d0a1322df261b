#pragma once
// A row of the remapping menus: the key (or pad element) bound to one action, as its picture when the picture
// list has one, else as text, and "unmapped" when the action has no binding. It reads the first player's default
// map of its controller kind and redraws itself whenever a binding changes, so a remap shows at once; while the
// menu listens for a new key it shows the menu's prompt instead.

#include <string>

#include "game/settings/KeybindingDisplayBase.h"
#include "platform/object/Ref.h"

namespace platform {
class Button;
class Image;
class TextGraphic;
}  // namespace platform

namespace GameEngine {

class KeybindingDisplay : public KeybindingDisplayBase {
public:
    enum class Shown { Image, Text, Unmapped, Prompt };

    platform::Ref<platform::Button> KeybindingButton;             ///< clicked to rebind; the menu wires it
    platform::Ref<platform::TextGraphic> KeybindingNotAssignedText;   ///< "unmapped" and the prompt
    /// The key's picture and its text; unset: the first image and the first text under the button.
    platform::Ref<platform::Image> KeyImage;
    platform::Ref<platform::TextGraphic> KeyText;
    /// The row's name of the action: ActionTerm in the current language, the action's descriptive name when the
    /// term is empty or has no value.
    platform::Ref<platform::TextGraphic> ActionLabel;
    LocalizedTerm ActionTerm;

    // Shows `term` (the menu's "press a new key") in place of the binding until EndPrompt.
    void ShowPrompt(const LocalizedTerm& term);
    void EndPrompt();
    bool ShowsPrompt() const { return _prompting; }

    Shown CurrentlyShown() const { return _shown; }

    void Awake() override;

protected:
    void Draw(const KeybindingLook& look) override;

private:
    void FindParts();

    bool _prompting = false;
    LocalizedTerm _prompt;
    Shown _shown = Shown::Unmapped;
};

}  // namespace GameEngine
