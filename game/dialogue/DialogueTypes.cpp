/*
 * Describes the dialogue records first and then the two components, tying each content name to a
 * C++ member. The strings are what content refers to, so changing one affects authored data, while
 * a member can be renamed as long as its string stays. Most entries bind straight to a member; the
 * zone's list goes through a setter, and StartDialogue is exposed as an operation rather than as
 * data.
 */
#include "game/dialogue/DialogueTypes.h"

#include <vector>

#include "game/dialogue/DialogueBox.h"
#include "game/dialogue/DialogueBoxProperties.h"
#include "game/dialogue/DialogueItem.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/DialogueZone.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Image.h"

namespace GameEngine {

namespace {

// An authored list, even an empty one, counts as assigned; only a zone that names none is told so.
void AssignDialogueList(DialogueZone& zone, std::vector<DialogueList> lists) { zone.DialogueList = std::move(lists); }

}  // namespace

void RegisterDialogueTypes(platform::TypeRegistry& registry) {
    // One description serves both sets of box properties on the zone, the zone's own and the
    // talker's.
    registry.Struct<DialogueBoxProperties>("DialogueBoxProperties")
        .Field("TextBackgroundColor", &DialogueBoxProperties::TextBackgroundColor)
        .Field("TextColor", &DialogueBoxProperties::TextColor)
        .Field("ArrowVisible", &DialogueBoxProperties::ArrowVisible)
        .Field("TextFont", &DialogueBoxProperties::TextFont)
        .Field("TextSize", &DialogueBoxProperties::TextSize)
        .Field("Alignment", &DialogueBoxProperties::Alignment)
        .Field("PositionOffset", &DialogueBoxProperties::PositionOffset)
        .Field("BoxesFollowZone", &DialogueBoxProperties::BoxesFollowZone);

    // MessageDuration has a namesake on the zone; the item's value is meant to count only when
    // UseCustomMessageDuration is set, so the two entries belong together.
    registry.Struct<DialogueItem>("DialogueItem")
        .Field("Text", &DialogueItem::Text)
        .Field("OwnerOfDialogue", &DialogueItem::OwnerOfDialogue)
        .Field("UseCustomMessageDuration", &DialogueItem::UseCustomMessageDuration)
        .Field("MessageDuration", &DialogueItem::MessageDuration)
        .Field("Skippable", &DialogueItem::Skippable)
        .Field("SkippableAfter", &DialogueItem::SkippableAfter)
        .Field("DialogueShown", &DialogueItem::DialogueShown);

    // DialogueListShown belongs to the whole list, unlike DialogueShown, which each item carries
    // for itself.
    registry.Struct<DialogueList>("DialogueList")
        .Field("Dialogues", &DialogueList::Dialogues)
        .Field("DialogueListShown", &DialogueList::DialogueListShown);

    // Only authored references and sizes are listed. The prompt's sprite and inset are left out
    // because Awake derives them from ButtonA and Frame, and the colours because Awake reads them
    // from the panel and the text.
    registry.Register<DialogueBox>("DialogueBox")
        .Field("TextPanel", &DialogueBox::TextPanel)
        .Field("TextPanelArrowDown", &DialogueBox::TextPanelArrowDown)
        .Field("Frame", &DialogueBox::Frame)
        .Field("MaxTextWidth", &DialogueBox::MaxTextWidth)
        .Field("MinTextWidth", &DialogueBox::MinTextWidth)
        .Field("Padding", &DialogueBox::Padding)
        .Field("PromptRoom", &DialogueBox::PromptRoom)
        .Field("DialogueText", &DialogueBox::DialogueText)
        .Field("ButtonA", &DialogueBox::ButtonA);

    // DialogueList is a Property so that AssignDialogueList runs when content supplies a list,
    // which is how an empty list stays distinct from none. A new authored setting of the zone
    // needs an entry here before content can reach it by name.
    registry.Register<DialogueZone>("DialogueZone")
        .Field("ZoneDialogueBoxProperties", &DialogueZone::ZoneDialogueBoxProperties)
        .Field("TalkerDialogueBoxProperties", &DialogueZone::TalkerDialogueBoxProperties)
        .Field("FadeDuration", &DialogueZone::FadeDuration)
        .Field("TransitionTime", &DialogueZone::TransitionTime)
        .Field("WriteTextOverTime", &DialogueZone::WriteTextOverTime)
        .Field("TextWriteInterval", &DialogueZone::TextWriteInterval)
        .Field("ExpandBackgroundWhileWriting", &DialogueZone::ExpandBackgroundWhileWriting)
        .Field("StopWritingOnButtonDown", &DialogueZone::StopWritingOnButtonDown)
        .Field("CanMoveWhileTalking", &DialogueZone::CanMoveWhileTalking)
        .Field("ButtonHandled", &DialogueZone::ButtonHandled)
        .Field("MessageDuration", &DialogueZone::MessageDuration)
        .Field("ActivableMoreThanOnce", &DialogueZone::ActivableMoreThanOnce)
        .Field("InactiveTime", &DialogueZone::InactiveTime)
        .Field("OnDialogueEnd", &DialogueZone::OnDialogueEnd)
        .Property("DialogueList", &AssignDialogueList)
        .Operation("StartDialogue", &DialogueZone::StartDialogue);
}

}  // namespace GameEngine
