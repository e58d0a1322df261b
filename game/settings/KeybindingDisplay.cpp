/*
 * Draws one remapping row in one of four states: picture, text, unmapped or prompt. The base class
 * works out the binding and calls Draw, which finds any unset parts, writes the action's name and
 * then enables just the part that fits the state. ShowPrompt and EndPrompt switch a flag that Draw
 * checks first, so a redraw that arrives during a prompt leaves the prompt standing.
 */
#include "game/settings/KeybindingDisplay.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"

namespace GameEngine {

namespace {

// The row's parts are optional, so a null one is skipped.
void Show(platform::Component* part, bool on) {
    if (part) part->SetEnabled(on);
}

}  // namespace

void KeybindingDisplay::Awake() { FindParts(); }

// Fills only the references that are unset, so authored ones stay. Draw calls it again each time,
// which picks up parts that were not there at Awake; once both are found it returns early.
void KeybindingDisplay::FindParts() {
    platform::Button* button = KeybindingButton.Get();
    if (!button || (KeyImage.Get() && KeyText.Get())) return;
    platform::GameObject& object = button->GetGameObject();
    // The button's own image is its background: the key's picture is the first one below it.
    if (!KeyImage.Get()) {
        std::vector<platform::Image*> images;
        object.GetComponentsInChildren(images, true);
        for (platform::Image* image : images)
            if (&image->GetGameObject() != &object) {
                KeyImage = image;
                break;
            }
    }
    if (!KeyText.Get()) {
        std::vector<platform::TextGraphic*> texts;
        object.GetComponentsInChildren(texts, true);
        // The not-assigned label may sit under the same button. Taken as the key's text, it would
        // be hidden and shown by the same draw, so it is passed over.
        for (platform::TextGraphic* text : texts)
            if (text != KeybindingNotAssignedText.Get()) {
                KeyText = text;
                break;
            }
    }
}

void KeybindingDisplay::ShowPrompt(const LocalizedTerm& term) {
    _prompting = true;
    _prompt = term;
    // Reuses the look of the last redraw; no lookup is needed, since the prompt covers the
    // binding.
    Draw(Look());
}

// The flag has to fall before Redraw, or Draw would show the prompt again. Redraw looks the
// binding up anew, so a key assigned meanwhile appears.
void KeybindingDisplay::EndPrompt() {
    _prompting = false;
    Redraw();
}

void KeybindingDisplay::Draw(const KeybindingLook& look) {
    FindParts();
    if (platform::TextGraphic* label = ActionLabel.Get()) {
        std::optional<std::string> name = ActionTerm.GetValue();
        if (!name) {
            const platform::InputAction* action = Action();
            // With neither a translation nor a known action, the raw term is shown rather than a
            // blank.
            name = action ? action->DescriptiveName : ActionTerm.Term;
        }
        label->Text = *name;
    }
    platform::Image* image = KeyImage.Get();
    platform::TextGraphic* text = KeyText.Get();
    platform::TextGraphic* notAssigned = KeybindingNotAssignedText.Get();
    if (_prompting || !look.IsMapped()) {
        _shown = _prompting ? Shown::Prompt : Shown::Unmapped;
        Show(image, false);
        Show(text, false);
        // A prompt term without a value in the current language shows the term itself.
        if (notAssigned) notAssigned->Text = _prompting ? _prompt.GetValue().value_or(_prompt.Term) : UnmappedText();
        Show(notAssigned, true);
        return;
    }
    Show(notAssigned, false);
    // A key without a picture (or a row without an image) falls back to its text.
    _shown = look.HasImage() && image ? Shown::Image : Shown::Text;
    // A mapped key with a picture but no image part ends as Text: the sprite is skipped here and
    // the text is enabled below.
    if (image && look.HasImage()) image->Sprite = look.Image;
    Show(image, _shown == Shown::Image);
    if (text) text->Text = look.Text;
    Show(text, _shown == Shown::Text);
}

}  // namespace GameEngine
