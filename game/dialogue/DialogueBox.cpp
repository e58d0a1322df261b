/*
 * Awake records the authored colours and the prompt's place, then makes the parts transparent;
 * ChangeColor later replaces those colours, and the fades run towards them. SetOwner places the
 * box at once, and Update repeats the placement only while following is on. ChangeText fits the
 * frame and then sets the message, whereas FitText alone sizes the box and leaves the message as
 * it is. Parts are reached through references that are tested before use, so a box authored
 * without one of them still works with the rest.
 */
#include "game/dialogue/DialogueBox.h"

#include "game/dialogue/DialogueBoxLayout.h"
#include "game/ui/Fade.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextGraphic.h"

namespace GameEngine {

namespace {

platform::Color WithAlpha(platform::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// A plain and a rich label fade alike; the helpers are typed, so pick the one that fits.
platform::Sequence FadeTextGraphic(platform::TextGraphic* text, float duration, platform::Color color) {
    if (auto* rich = dynamic_cast<platform::RichLabel*>(text)) return Fade::FadeRichText(rich, duration, color);
    return Fade::FadeText(dynamic_cast<platform::Label*>(text), duration, color);
}

// Half the frame's width in the box's own units (the frame's canvas is scaled down into the world).
float FrameHalfWidth(const platform::RectTransform& frame) {
    return 0.5f * frame.SizeDelta.x * frame.GetTransform().LocalScale().x;
}

}  // namespace

void DialogueBox::Awake() {
    if (platform::GameObject* button = ButtonA.Get())
        _buttonSprite = button->GetComponentInChildren<platform::SpriteRenderer>(true);
    // Measured before any fit resizes the frame. A frame 400 wide at scale 0.01 has a half width
    // of 2.0; a prompt at x = 1.7 gives an inset of 0.3.
    if (const platform::RectTransform* frame = Frame.Get(); frame && ButtonA.Get())
        _promptInset = FrameHalfWidth(*frame) - ButtonA->GetTransform().LocalPosition().x;
    // The box starts from the colours it was authored with, made transparent until it fades in.
    const platform::Image* panel = TextPanel.Get();
    const platform::TextGraphic* text = DialogueText.Get();
    // The colours are read here with their authored alpha, before ChangeColor sets the parts to 0.
    // Reading them back from the parts afterwards would store an alpha of 0, and the fades would
    // then show nothing.
    ChangeColor(panel ? panel->Color : _backgroundColor, text ? text->Color : _textColor);
}

void DialogueBox::Update() { FollowOwnerIfNeeded(); }

void DialogueBox::FollowOwnerIfNeeded() {
    if (_followOwner) SetPosition();
}

void DialogueBox::FollowOwner(bool status) { _followOwner = status; }

void DialogueBox::SetOwner(platform::BoxCollider* ownerCollider, platform::Vector3 ownerOffset) {
    _ownerCollider = ownerCollider;
    _ownerOffset = ownerOffset;
    // Placed straight away, so a box that does not follow its owner still starts at the right
    // spot.
    SetPosition();
}

void DialogueBox::SetPosition() {
    const platform::BoxCollider* collider = _ownerCollider.Get();
    if (!collider) return;
    // On top of the speaker, so the arrow points down at it.
    const platform::Bounds bounds = collider->WorldBounds();
    // Only the height comes from the top of the bounds; x and z come from the centre. A collider
    // whose top is at y = 2 with an offset of 0.5 puts the box at y = 2.5.
    GetTransform().SetPosition({bounds.center.x + _ownerOffset.x, bounds.Max().y + _ownerOffset.y,
                                bounds.center.z + _ownerOffset.z});
}

void DialogueBox::ChangeText(std::string_view newText) {
    FitText(newText);
    if (platform::TextGraphic* text = DialogueText.Get()) text->Text.assign(newText);
}

void DialogueBox::FitText(std::string_view fullText) {
    platform::RectTransform* frame = Frame.Get();
    platform::TextGraphic* text = DialogueText.Get();
    platform::RectTransform* area = text ? text->GetRectTransform() : nullptr;
    if (!frame || !area) return;
    platform::GameObject* button = ButtonA.Get();
    // The prompt's state is sampled here, and ButtonActive does not refit the box. Switch the
    // prompt before fitting, or its room is only added or removed at the next fit.
    const bool prompt = button && button->ActiveSelf();
    DialogueBoxFit fit;
    // Taken from the label as it is now, so a new font size has to be set before the text is
    // fitted.
    fit.FontSize = static_cast<float>(text->FontSize);
    fit.MaxTextWidth = MaxTextWidth;
    fit.MinTextWidth = MinTextWidth;
    fit.PaddingX = Padding.x;
    fit.PaddingY = Padding.y;
    fit.ExtraRight = prompt ? PromptRoom : 0.0f;
    fit.RichText = dynamic_cast<platform::RichLabel*>(text) != nullptr;
    const DialogueBoxLayout layout = FitDialogueBox(fullText, fit);
    // The frame grows from its pivot (the arrow's end); the text fills it less the padding, shifted left of a prompt.
    frame->SizeDelta = layout.Panel;
    area->AnchorMin = {0.0f, 0.0f};
    area->AnchorMax = {1.0f, 1.0f};
    // With the anchors stretched, SizeDelta is the difference from the parent's size and so comes
    // out negative: with the default padding and the prompt showing, it is (-74, -32).
    area->SizeDelta = layout.TextArea - layout.Panel;
    // With a centred pivot, a prompt room of 30 moves the text 15 to the left, leaving 22 free on
    // its left and 52 on its right.
    area->AnchoredPosition = {-0.5f * fit.ExtraRight, 0.0f};
    if (button) {
        platform::Transform& t = button->GetTransform();
        platform::Vector3 at = t.LocalPosition();
        // Keeps the prompt at its authored distance from the right edge: with an inset of 0.3, a
        // half width of 1.0 puts it at x = 0.7.
        at.x = FrameHalfWidth(*frame) - _promptInset;
        t.SetLocalPosition(at);
    }
}

void DialogueBox::ButtonActive(bool state) {
    if (platform::GameObject* button = ButtonA.Get()) button->SetActive(state);
}

void DialogueBox::ChangeColor(platform::Color backgroundColor, platform::Color textColor) {
    // The stored colours keep their full alpha as the target for FadeIn; only the copies given to
    // the parts are transparent. Fades already running are not stopped here.
    _backgroundColor = backgroundColor;
    _textColor = textColor;
    if (platform::Image* panel = TextPanel.Get()) panel->Color = WithAlpha(backgroundColor, 0.0f);
    if (platform::Image* arrow = TextPanelArrowDown.Get()) arrow->Color = WithAlpha(backgroundColor, 0.0f);
    if (platform::TextGraphic* text = DialogueText.Get()) text->Color = WithAlpha(textColor, 0.0f);
    if (platform::SpriteRenderer* sprite = _buttonSprite.Get())
        sprite->GetMaterial()->SetMainColor(WithAlpha(platform::Color::White(), 0.0f));
}

void DialogueBox::FadeIn(float duration) { FadeTo(duration, 1.0f); }

void DialogueBox::FadeOut(float duration) { FadeTo(duration, 0.0f); }

// `alpha` is a share of the stored opacity: a text colour with alpha 0.8 ends at 0.8 for 1 and at
// 0 for 0.
void DialogueBox::FadeTo(float duration, float alpha) {
    for (platform::SequenceHandle& fade : _fades)
        if (fade) StopSequence(fade);
    _fades = {};
    // Checked after the old fades are stopped, so an inactive box is left with none running and
    // its parts keep the opacity they had reached.
    if (!GetGameObject().ActiveInHierarchy()) return;
    // The background colour's own alpha is the most the panel shows.
    if (platform::Image* panel = TextPanel.Get())
        _fades[0] = StartSequence(Fade::FadeImage(panel, duration, WithAlpha(_backgroundColor, _backgroundColor.a * alpha)));
    // An arrow switched off by HideArrow gets no fade. No method of this class switches it on
    // again.
    if (platform::Image* arrow = TextPanelArrowDown.Get(); arrow && arrow->IsEnabled())
        _fades[1] = StartSequence(Fade::FadeImage(arrow, duration, WithAlpha(_backgroundColor, _backgroundColor.a * alpha)));
    if (platform::TextGraphic* text = DialogueText.Get())
        _fades[2] = StartSequence(FadeTextGraphic(text, duration, WithAlpha(_textColor, _textColor.a * alpha)));
    // The prompt takes neither of the box's colours; it fades in plain white.
    if (platform::SpriteRenderer* sprite = _buttonSprite.Get())
        _fades[3] = StartSequence(Fade::FadeSprite(sprite, duration, WithAlpha(platform::Color::White(), alpha)));
}

void DialogueBox::HideArrow() {
    if (platform::Image* arrow = TextPanelArrowDown.Get()) arrow->SetEnabled(false);
}

}  // namespace GameEngine
