#pragma once
// The speech box a dialogue zone shows while a list plays (content "GUI/Dialogue/DialogueBox_Mobile"): a panel
// with an arrow, the message and the interact prompt. It floats on top of its speaker's collider, follows it when
// asked, and fades all of its parts in and out together. Until it fades in it is fully transparent. Each message
// resizes the panel to fit it (DialogueBoxLayout), growing upwards from the arrow.

#include <array>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace platform {
class BoxCollider;
class GameObject;
class Image;
class RectTransform;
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
    /// The rect the panel fills and the text sits in (the box's canvas); none: the box keeps its authored size.
    platform::Ref<platform::RectTransform> Frame;
    /// Canvas units: lines wrap at MaxTextWidth; a short message still gets MinTextWidth.
    float MaxTextWidth = 400.0f;
    float MinTextWidth = 120.0f;
    /// Canvas units between the panel's edges and the text, across and up.
    platform::Vector2 Padding{22.0f, 16.0f};
    /// Canvas units kept free at the right for the interact prompt while it shows.
    float PromptRoom = 30.0f;

    std::string TypeName() const override { return "DialogueBox"; }

    void Awake() override;
    void Update() override;
    virtual void FollowOwnerIfNeeded();
    virtual void FollowOwner(bool status);
    // The speaker's collider (none: the box stays where it is) and the offset from its top centre.
    virtual void SetOwner(platform::BoxCollider* ownerCollider, platform::Vector3 ownerOffset);
    virtual void SetPosition();
    // Shows `newText` whole, in a panel fitted to it.
    virtual void ChangeText(std::string_view newText);
    // Sizes the panel for the whole of `fullText` (a typed-out message is fitted once, before its first letter,
    // so the box does not grow while it types).
    void FitText(std::string_view fullText);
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
    // How far in from the frame's right edge the prompt was authored, in the box's own units.
    float _promptInset = 0.0f;
    bool _followOwner = false;
    platform::Vector3 _ownerOffset{};
    platform::Ref<platform::BoxCollider> _ownerCollider;
    // The fades of the panel, the arrow, the text and the prompt; a new fade stops the old ones, which would
    // otherwise pull the same colours the other way.
    std::array<platform::SequenceHandle, 4> _fades{};
};

}  // namespace GameEngine
