#pragma once
// A trigger zone that, when used, plays a list of localized messages in a speech box over the zone (or over the
// player, for the player's lines). Each use plays the next list and the last list repeats. Messages are typed out
// letter by letter and advance on the interact button or by themselves; only one advance runs at a time, so a
// press during a fade or beside an automatic advance never skips a line. A dialogue may also be started from
// code, with no character using the zone.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/dialogue/DialogueBoxProperties.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/DialogueTypewriter.h"
#include "game/level/triggers/TriggerActivated.h"
#include "game/localization/ILanguageHandler.h"
#include "platform/scene/ActionList.h"

namespace platform {
class TextGraphic;
}

namespace GameEngine {

class DialogueBox;

class DialogueZone : public TriggerActivated, public ILanguageHandler {
public:
    /// How the zone's own lines look.
    DialogueBoxProperties ZoneDialogueBoxProperties;
    /// How the lines of the player who used the zone look.
    DialogueBoxProperties TalkerDialogueBoxProperties;
    /// Seconds of the box's fade in and out.
    float FadeDuration = 0.2f;
    /// Seconds between one message fading out and the next appearing.
    float TransitionTime = 0.2f;
    /// Type the message out letter by letter (false: it appears whole).
    bool WriteTextOverTime = true;
    /// Seconds of game time between two letters; shorter than a frame types one letter a frame.
    float TextWriteInterval = 0.01f;
    /// Stored for content: the panel has a fixed size, so there is nothing to grow while typing.
    bool ExpandBackgroundWhileWriting = false;
    /// A press while typing shows the whole message at once.
    bool StopWritingOnButtonDown = true;
    /// false freezes the player from the first message to the end of the list.
    bool CanMoveWhileTalking = true;
    /// Messages advance on the interact button (false: by themselves, after their duration).
    bool ButtonHandled = true;
    /// Seconds of game time a message stays when it advances by itself.
    float MessageDuration = 3.0f;
    /// The zone may be used again after InactiveTime (false: it is switched off after its first list).
    bool ActivableMoreThanOnce = true;
    /// Seconds of rest after a list before the zone can be used again.
    float InactiveTime = 2.0f;
    /// Run when a list has played to its end and the box has gone (the final level's ending waits for it).
    platform::ActionList OnDialogueEnd;
    /// The lists, one per use; must be assigned and hold at least one list.
    std::optional<std::vector<GameEngine::DialogueList>> DialogueList;

    static constexpr const char* DialogueBoxTemplate = "GUI/Dialogue/DialogueBox_Mobile";

    std::string TypeName() const override { return "DialogueZone"; }

    bool CanShowPrompt() const override;
    void OnEnable() override;
    void TriggerEnterAction() override;
    // Checks the lists once; a zone with bad lists says why and is never used.
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    // Opens the box (or moves on, when it is open) and plays the next message. Code may call it directly.
    virtual void StartDialogue();
    virtual platform::Sequence PlayNextDialogue();
    virtual void AutoNextDialogue();
    virtual platform::Sequence AutoNextDialogueSequence(float duration);
    virtual void SetDialogueBoxPropertiesFromZone();
    virtual void SetDialogueBoxPropertiesFromTalker();
    virtual void SetDialogueBoxProperties(const DialogueBoxProperties& properties, platform::GameObject* owner,
                                          platform::BoxCollider* collider);
    virtual void SetDialogueTextOverTime(const std::string& text);
    virtual platform::Sequence SetDialogueTextOverTimeSequence();
    virtual platform::Sequence Reactivate();
    // The language changed: the message shown is set again in the new language (typing stops), in the font the
    // box properties name, if they name one.
    void OnLanguageChanged(bool force) override;

    // Read access for tests, replays and tools.
    bool Usable() const { return _usable; }
    bool Playing() const { return _playing; }
    bool Activated() const { return _activated; }
    bool Activable() const { return _activable; }
    bool IsWritingDialogueText() const { return _isWritingDialogueText; }
    int CurrentDialogIndex() const { return _currentDialogIndex; }
    int CurrentDialogItemIndex() const { return _currentDialogItemIndex; }
    DialogueBox* Box() const { return _box.Get(); }
    // The message shown now (or fading out), or nullptr.
    const DialogueItem* CurrentDialogueItem() const;

protected:
    // Starts PlayNextDialogue unless one is already running: one advance at a time.
    void RequestNextDialogue();
    // The whole message shows and typing ends; an automatic advance starts its wait when messages need no press.
    void FinishWriting();
    // The list is over: box away, player free, the zone rests or is switched off.
    void EndList();
    // Stops everything a playing dialogue started and puts the zone back to idle and usable.
    void StopDialogue();
    void UnfreezeIfFrozen();
    // The character that used the zone last, or nullptr (a dialogue started from code has none).
    Character* User() const;
    platform::TextGraphic* Text() const;
    std::string LocalizedText(const DialogueItem& item) const;
    void ApplyFont(const DialogueBoxProperties& properties);
    bool InteractPressedNow() const;

    platform::Ref<platform::GameObject> _boxObject;
    platform::Ref<DialogueBox> _box;
    bool _usable = true;
    bool _activated = false;
    bool _playing = false;
    int _currentDialogIndex = 0;
    int _currentDialogItemIndex = 0;
    bool _activable = true;
    // The list and index of the message shown, or -1.
    int _currentItemList = -1;
    int _currentItemIndex = -1;
    float _currentDialogueItemStartTime = 0.0f;
    bool _isWritingDialogueText = false;
    const DialogueBoxProperties* _currentBoxProperties = nullptr;
    DialogueTypewriter _typewriter;
    bool _advancing = false;
    bool _frozePlayer = false;
    bool _colliderSwitchedOff = false;
    // The frame the dialogue opened in: the press that opened it is not also a press on its first message.
    uint64_t _startedFrame = 0;
    // Counts stops; a step that runs authored calls checks it afterwards, since a call may stop the dialogue.
    uint64_t _generation = 0;
    platform::SequenceHandle _advance;
    platform::SequenceHandle _autoAdvance;
    platform::SequenceHandle _typing;
    platform::SequenceHandle _reactivate;
};

}  // namespace GameEngine
