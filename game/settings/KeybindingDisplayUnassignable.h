#pragma once
// A key shown beside a hint (the camera keys of the swipe tutorial): the default key of an action as its picture
// when there is one, else as text, and "unmapped" when the action has none. It cannot be clicked; it redraws when
// a binding changes, so a remap shows on it at once.

#include "game/settings/KeybindingDisplayBase.h"
#include "platform/object/Ref.h"

namespace platform {
class Image;
class TextGraphic;
}  // namespace platform

namespace GameEngine {

class KeybindingDisplayUnassignable : public KeybindingDisplayBase {
public:
    platform::Ref<platform::TextGraphic> KeybindingText;   ///< the key's text, or "unmapped"
    platform::Ref<platform::Image> KeybindingImage;        ///< the key's picture; unset: always text

protected:
    void Draw(const KeybindingLook& look) override;
};

}  // namespace GameEngine
