/*
 * Shows the key as a picture or as text, with the text enabled exactly when the picture is not.
 */
#include "game/settings/KeybindingDisplayUnassignable.h"

#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"

namespace GameEngine {

void KeybindingDisplayUnassignable::Draw(const KeybindingLook& look) {
    platform::Image* image = KeybindingImage.Get();
    platform::TextGraphic* text = KeybindingText.Get();
    // All three conditions are needed; an unmapped action therefore disables the image, and no
    // earlier key's picture stays visible.
    const bool picture = image && look.IsMapped() && look.HasImage();
    if (image) {
        if (picture) image->Sprite = look.Image;
        image->SetEnabled(picture);
    }
    if (text) {
        text->Text = look.IsMapped() ? look.Text : UnmappedText();
        text->SetEnabled(!picture);
    }
}

}  // namespace GameEngine
