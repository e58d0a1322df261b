#pragma once
// The speech box a dialogue zone shows while a list plays (content "GUI/Dialogue/DialogueBox_Mobile"): a panel
// with an arrow, the message and the interact prompt. It floats on top of its speaker's collider, follows it when
// asked, and fades all of its parts in and out together. Until it fades in it is fully transparent.

#include <array>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace platform {
class BoxCollider;
class GameObject;
class Image;
class SpriteRenderer;
class TextGraphic;
}  // namespace platform

namespace GameEngine {

class DialogueBox : public platform::Component {
public:
    /// The panel behind the message.
    platform::Ref<platform::Image> TextPanel;
    /// The arrow under the panel that points at the speaker.
    platform::Ref<platform::Image> TextPanelArrowDown;
    /// The message (a plain or a rich label).
    platform::Ref<platform::TextGraphic> DialogueText;
    /// The interact prompt inside the box; its sprite fades with the box.
    platform::Ref<platform::GameObject> ButtonA;

    std::string TypeName() const override { return "DialogueBox"; }

    void Awake() override;
    void Update() override;
    virtual void FollowOwnerIfNeeded();
    virtual void FollowOwner(bool status);
    // The speaker's collider (none: the box stays where it is) and the offset from its top centre.
    virtual void SetOwner(platform::BoxCollider* ownerCollider, platform::Vector3 ownerOffset);
    virtual void SetPosition();
    virtual void ChangeText(std::string_view newText);
    virtual void ButtonActive(bool state);
    // Stores the colours the box fades to and sets every part to them with opacity 0.
    virtual void ChangeColor(platform::Color backgroundColor, platform::Color textColor);
    virtual void FadeIn(float duration);
    virtual void FadeOut(float duration);
    virtual void HideArrow();

    platform::Color BackgroundColor() const { return _backgroundColor; }
    platform::Color TextColor() const { return _textColor; }
    bool FollowsOwner() const { return _followOwner; }

private:
    void FadeTo(float duration, float alpha);

    platform::Color _backgroundColor = platform::Color::Black();
    platform::Color _textColor = platform::Color::White();
    platform::Ref<platform::SpriteRenderer> _buttonSprite;
    bool _followOwner = false;
    platform::Vector3 _ownerOffset{};
    platform::Ref<platform::BoxCollider> _ownerCollider;
    // The fades of the panel, the arrow, the text and the prompt; a new fade stops the old ones, which would
    // otherwise pull the same colours the other way.
    std::array<platform::SequenceHandle, 4> _fades{};
};

}  // namespace GameEngine
