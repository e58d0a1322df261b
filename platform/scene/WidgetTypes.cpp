/*
 * Binds text names to the UI's enums, value structs and components by filling the TypeRegistry it
 * is handed. RegisterWidgetTypes is the way in and runs four helpers in turn: enums, then structs,
 * then the event system and selectable widgets, then scrolling and layout. Nothing is kept here
 * between calls; the registry receives it all. Each name is a string literal separate from the C++
 * identifier beside it, so renaming a member leaves its registered name as it was until the
 * literal is changed too.
 */
#include "platform/scene/WidgetTypes.h"

#include "platform/object/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {

namespace {

// Each pair ties one text to one enumerator, so "Horizontal" stands for
// NavigationMode::Horizontal. The pairs are written by hand: the compiler does not notice an
// enumerator missing from a list, so a new one needs its pair added here.
void RegisterEnums(TypeRegistry& r) {
    r.Enum<NavigationMode>("NavigationMode", {{"None", NavigationMode::None},
                                              {"Horizontal", NavigationMode::Horizontal},
                                              {"Vertical", NavigationMode::Vertical},
                                              {"Automatic", NavigationMode::Automatic},
                                              {"Explicit", NavigationMode::Explicit}});
    r.Enum<SelectionTransition>("SelectionTransition", {{"None", SelectionTransition::None},
                                                        {"ColorTint", SelectionTransition::ColorTint},
                                                        {"SpriteSwap", SelectionTransition::SpriteSwap}});
    r.Enum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                {"RightToLeft", SliderDirection::RightToLeft},
                                                {"BottomToTop", SliderDirection::BottomToTop},
                                                {"TopToBottom", SliderDirection::TopToBottom}});
    // The names put the row first and the column second: three rows by three columns give the nine
    // pairs, and "LowerCenter" is the bottom row, middle column.
    r.Enum<LayoutAlignment>("LayoutAlignment", {{"UpperLeft", LayoutAlignment::UpperLeft},
                                                {"UpperCenter", LayoutAlignment::UpperCenter},
                                                {"UpperRight", LayoutAlignment::UpperRight},
                                                {"MiddleLeft", LayoutAlignment::MiddleLeft},
                                                {"MiddleCenter", LayoutAlignment::MiddleCenter},
                                                {"MiddleRight", LayoutAlignment::MiddleRight},
                                                {"LowerLeft", LayoutAlignment::LowerLeft},
                                                {"LowerCenter", LayoutAlignment::LowerCenter},
                                                {"LowerRight", LayoutAlignment::LowerRight}});
    // The two fixed modes go with the ConstraintCount field registered for GridLayoutGroup below.
    r.Enum<GridConstraint>("GridConstraint", {{"Flexible", GridConstraint::Flexible},
                                              {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                              {"FixedRowCount", GridConstraint::FixedRowCount}});
    r.Enum<FitMode>("FitMode", {{"Unconstrained", FitMode::Unconstrained}, {"PreferredSize", FitMode::PreferredSize}});
}

// Every entry passes a pointer to member, so no instance is needed and the field's type comes from
// the struct itself. Changing a member's type needs no edit to its line here, while removing or
// renaming the member stops this code from compiling.
void RegisterStructs(TypeRegistry& r) {
    r.Struct<Navigation>("Navigation")
        .Field("Mode", &Navigation::Mode)
        .Field("SelectOnUp", &Navigation::SelectOnUp)
        .Field("SelectOnDown", &Navigation::SelectOnDown)
        .Field("SelectOnLeft", &Navigation::SelectOnLeft)
        .Field("SelectOnRight", &Navigation::SelectOnRight);
    // Only the multiplier is given limits, 0 and 5; the five colours are registered without any.
    r.Struct<ColorBlock>("ColorBlock")
        .Field("NormalColor", &ColorBlock::NormalColor)
        .Field("HighlightedColor", &ColorBlock::HighlightedColor)
        .Field("PressedColor", &ColorBlock::PressedColor)
        .Field("SelectedColor", &ColorBlock::SelectedColor)
        .Field("DisabledColor", &ColorBlock::DisabledColor)
        .Field("ColorMultiplier", &ColorBlock::ColorMultiplier, 0.0f, 5.0f);
    r.Struct<SpriteState>("SpriteState")
        .Field("HighlightedSprite", &SpriteState::HighlightedSprite)
        .Field("PressedSprite", &SpriteState::PressedSprite)
        .Field("SelectedSprite", &SpriteState::SelectedSprite)
        .Field("DisabledSprite", &SpriteState::DisabledSprite);
    r.Struct<LayoutPadding>("LayoutPadding")
        .Field("Left", &LayoutPadding::Left)
        .Field("Right", &LayoutPadding::Right)
        .Field("Top", &LayoutPadding::Top)
        .Field("Bottom", &LayoutPadding::Bottom);
}

// Three kinds of entry appear in these chains. Field binds a data member, Property binds a name to
// a setter method, and Operation binds a method that can be called by name.
void RegisterSelectables(TypeRegistry& r) {
    // MoveThreshold has a lower limit of 0.01, which leaves zero outside its range; the two repeat
    // settings and DragThreshold start at 0, so zero is within theirs.
    r.Register<EventSystem>("EventSystem")
        .Field("FirstSelected", &EventSystem::FirstSelected)
        .Field("PlayerId", &EventSystem::PlayerId)
        .Field("HorizontalAction", &EventSystem::HorizontalAction)
        .Field("VerticalAction", &EventSystem::VerticalAction)
        .Field("SubmitAction", &EventSystem::SubmitAction)
        .Field("CancelAction", &EventSystem::CancelAction)
        .Field("MoveThreshold", &EventSystem::MoveThreshold, 0.01f, 1.0f)
        .Field("RepeatDelay", &EventSystem::RepeatDelay, 0.0f, 60.0f)
        .Field("RepeatRate", &EventSystem::RepeatRate, 0.0f, 1000.0f)
        .Field("DragThreshold", &EventSystem::DragThreshold, 0.0f, 10000.0f)
        .Field("SendNavigationEvents", &EventSystem::SendNavigationEvents)
        .Field("YieldToOthers", &EventSystem::YieldToOthers)
        .Operation("ClearSelection", &EventSystem::ClearSelection);
    // Interactable appears twice on purpose of use: as a field holding the authored value, and
    // through the SetInteractable operation, which goes through the method.
    r.Register<Selectable>("Selectable")
        .Field("Interactable", &Selectable::Interactable)
        .Field("Navigation", &Selectable::Navigation)
        .Field("Transition", &Selectable::Transition)
        .Field("TargetGraphic", &Selectable::TargetGraphic)
        .Field("Colors", &Selectable::Colors)
        .Field("Sprites", &Selectable::Sprites)
        .Operation("Select", &Selectable::Select)
        .Operation("SetInteractable", &Selectable::SetInteractable)
        .Operation("SetNavigationMode", &Selectable::SetNavigationMode);
    // Notices are bound like plain fields. The FieldCodec specialization for UINotice in
    // WidgetTypes.h decodes them, and it has to be declared before the first registration that
    // uses it, hence its place in this file's own header.
    r.Register<Button>("Button").Field("OnClick", &Button::OnClick).Operation("Press", &Button::Press);
    // "Value" is bound to SetAuthoredValue, not to a member, so giving it a value runs code; the
    // SetValue operation is a separate method. Keep the two apart when changing either. MinValue
    // and MaxValue carry no limits of their own here.
    r.Register<Slider>("Slider")
        .Field("FillRect", &Slider::FillRect)
        .Field("HandleRect", &Slider::HandleRect)
        .Field("Direction", &Slider::Direction)
        .Field("MinValue", &Slider::MinValue)
        .Field("MaxValue", &Slider::MaxValue)
        .Field("WholeNumbers", &Slider::WholeNumbers)
        .Field("KeyStep", &Slider::KeyStep)
        .Property("Value", &Slider::SetAuthoredValue)
        .Field("OnValueChanged", &Slider::OnValueChanged)
        .Operation("SetValue", &Slider::SetValue)
        .Operation("SetNormalizedValue", &Slider::SetNormalizedValue);
    // Follows the slider's pattern: "IsOn" goes through SetAuthoredIsOn, while the SetIsOn
    // operation calls a different method.
    r.Register<Toggle>("Toggle")
        .Field("Checkmark", &Toggle::Checkmark)
        .Field("Group", &Toggle::Group)
        .Property("IsOn", &Toggle::SetAuthoredIsOn)
        .Field("OnValueChanged", &Toggle::OnValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn);
    r.Register<ToggleGroup>("ToggleGroup")
        .Field("AllowSwitchOff", &ToggleGroup::AllowSwitchOff)
        .Operation("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

// RegisterBase is used for the two shared layout classes and Register for the rest. The shared
// ones are registered ahead of the horizontal, vertical and grid groups.
void RegisterLayout(TypeRegistry& r) {
    r.Register<RectMask>("RectMask");
    // The scroll position has no field in this chain; by name it is reached through the
    // SetNormalizedPosition operation.
    r.Register<ScrollRect>("ScrollRect")
        .Field("Content", &ScrollRect::Content)
        .Field("Viewport", &ScrollRect::Viewport)
        .Field("Horizontal", &ScrollRect::Horizontal)
        .Field("Vertical", &ScrollRect::Vertical)
        .Field("ScrollSensitivity", &ScrollRect::ScrollSensitivity)
        .Field("FollowSelection", &ScrollRect::FollowSelection)
        .Field("HoldContent", &ScrollRect::HoldContent)
        .Field("OnValueChanged", &ScrollRect::OnValueChanged)
        .Operation("SetNormalizedPosition", &ScrollRect::SetNormalizedPosition);
    r.RegisterBase<LayoutGroup>("LayoutGroup")
        .Field("Padding", &LayoutGroup::Padding)
        .Field("ChildAlignment", &LayoutGroup::ChildAlignment)
        .Operation("ApplyLayout", &LayoutGroup::ApplyLayout);
    // "Spacing" is registered here and again for GridLayoutGroup. They are two different members,
    // each bound to its own class, so a change to one does not carry over to the other.
    r.RegisterBase<LinearLayoutGroup>("LinearLayoutGroup")
        .Field("Spacing", &LinearLayoutGroup::Spacing)
        .Field("ChildControlWidth", &LinearLayoutGroup::ChildControlWidth)
        .Field("ChildControlHeight", &LinearLayoutGroup::ChildControlHeight);
    // This group and the vertical one add no entries of their own.
    r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    // ConstraintCount is limited to 1 through 10000, so a grid of zero columns or rows is out of
    // range.
    r.Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("CellSize", &GridLayoutGroup::CellSize)
        .Field("Spacing", &GridLayoutGroup::Spacing)
        .Field("Constraint", &GridLayoutGroup::Constraint)
        .Field("ConstraintCount", &GridLayoutGroup::ConstraintCount, 1, 10000);
    r.Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("HorizontalFit", &ContentSizeFitter::HorizontalFit)
        .Field("VerticalFit", &ContentSizeFitter::VerticalFit);
}

}  // namespace

// A new helper in this file takes effect only once it is called from here, since the helpers sit
// in an unnamed namespace and cannot be reached from outside.
void RegisterWidgetTypes(TypeRegistry& registry) {
    RegisterEnums(registry);
    RegisterStructs(registry);
    RegisterSelectables(registry);
    RegisterLayout(registry);
}

}  // namespace platform
