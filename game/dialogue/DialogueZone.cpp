/*
 * Plays one list of messages per use in a speech box that is created for the run and destroyed at
 * its end. StartDialogue opens the box and asks RequestNextDialogue for a step; PlayNextDialogue
 * then shows one message or, past the last one, hands over to EndList. The waiting is done in
 * sequences whose handles are kept, so that StopDialogue can cut them short. _currentDialogIndex
 * and _currentDialogItemIndex point at what comes next, while _currentItemList and
 * _currentItemIndex name the message on screen; the two pairs differ as soon as a message shows.
 */
#include "game/dialogue/DialogueZone.h"

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterButtonActivation.h"
#include "game/dialogue/DialogueBox.h"
#include "game/dialogue/DialogueTerms.h"
#include "game/input/InputManager.h"
#include "game/level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextGraphic.h"

namespace GameEngine {

namespace {

std::string ZoneName(const platform::Component& zone) { return "DialogueZone on '" + zone.GetGameObject().Name() + "'"; }

}  // namespace

bool DialogueZone::CanShowPrompt() const {
    return _usable && TriggerActivated::CanShowPrompt() && _activable && !_playing;
}

// Stops at the first fault, so a zone with several bad entries logs one of them per run. A list
// without messages passes: its use opens the box and ends the list in the same step.
void DialogueZone::Awake() {
    if (!DialogueList) {
        platform::Log::Error(ZoneName(*this) + ": Dialogues must be assigned! The zone is not used.");
        _usable = false;
        return;
    }
    if (DialogueList->empty()) {
        platform::Log::Error(ZoneName(*this) + ": DialogueList is empty; expected at least one list. The zone is not used.");
        _usable = false;
        return;
    }
    for (std::size_t list = 0; list < DialogueList->size(); ++list) {
        const auto& items = (*DialogueList)[list].Dialogues;
        for (std::size_t item = 0; item < items.size(); ++item) {
            if (!items[item].Text.IsEmpty()) continue;
            platform::Log::Error(ZoneName(*this) + ": DialogueList[" + std::to_string(list) + "].Dialogues[" +
                                 std::to_string(item) + "]: expected a term in Text, got none. The zone is not used.");
            _usable = false;
            return;
        }
    }
}

void DialogueZone::OnEnable() {
    // A zone switched off while it rested comes back ready: its rest ended with it.
    _activable = true;
    _playing = false;
    TriggerActivated::OnEnable();
    // Only a collider that EndList switched off is switched on again; one disabled for another
    // reason stays as it was.
    if (_colliderSwitchedOff) {
        if (platform::BoxCollider* collider = _collider.Get()) collider->SetEnabled(true);
        _colliderSwitchedOff = false;
    }
    // Enabling starts over from the first list, even if earlier uses had moved on to a later one.
    _currentDialogIndex = 0;
    _currentDialogItemIndex = 0;
    _currentItemList = -1;
    _currentItemIndex = -1;
    _currentDialogueItemStartTime = platform::Time::GameTime();
    _isWritingDialogueText = false;
}

void DialogueZone::OnDisable() { StopDialogue(); }

void DialogueZone::TriggerEnterAction() {
    // A press while a dialogue plays stops here; Update and the automatic wait read the button
    // themselves.
    if (!_usable || _playing || !_activable) return;
    if (!CheckNumberOfUses()) return;
    // One use is booked once: the base's own booking would spend a second use on the same press.
    StartDialogue();
    ZoneActivated();
}

void DialogueZone::StartDialogue() {
    if (!_usable) return;
    if (platform::GameObject* prompt = _buttonPrompt.Get()) platform::GameObject::Destroy(*prompt);
    _buttonPrompt = nullptr;
    // EndList sets _activated, so a zone meant for one use refuses here after its first list.
    // _activable is false while the zone rests.
    if (!_collider || (_activated && !ActivableMoreThanOnce) || !_activable) return;
    if (!GetGameObject().ActiveInHierarchy()) return;
    // _frozePlayer pairs each freeze with one unfreeze: calling this again while the box is open
    // moves the dialogue on without freezing the player twice.
    if (!CanMoveWhileTalking && !_frozePlayer) {
        if (LevelManager* level = LevelManager::TryGetInstance()) {
            level->FreezeCharacter();
            _frozePlayer = true;
        }
        if (Character* user = User()) user->MovementState->ChangeState(Character::MovementStates::Idle);
    }
    if (!_playing) {
        platform::GameObject* box = platform::Templates::Instantiate(DialogueBoxTemplate);
        DialogueBox* component = box ? box->GetComponent<DialogueBox>() : nullptr;
        if (!component) {
            platform::Log::Error(ZoneName(*this) + ": the template '" + DialogueBoxTemplate +
                                 "' gave no DialogueBox; the dialogue does not start.");
            // The object may exist without the component, so it is removed here, and the freeze
            // made above is undone. _playing is still false, so a later use can try again.
            if (box) platform::GameObject::Destroy(*box);
            UnfreezeIfFrozen();
            return;
        }
        _boxObject = box;
        _box = component;
        SetDialogueBoxPropertiesFromZone();
        _playing = true;
        _startedFrame = platform::Time::FrameCount();
    }
    RequestNextDialogue();
}

void DialogueZone::RequestNextDialogue() {
    if (_advancing || !GetGameObject().ActiveInHierarchy()) return;
    // A press beats the automatic advance; both would move on by one.
    if (_autoAdvance) StopSequence(_autoAdvance);
    _autoAdvance = {};
    // Set before the sequence starts, because PlayNextDialogue clears it itself. Set afterwards,
    // it could stay true for good if the sequence ran straight to its end, and no later message
    // would come.
    _advancing = true;
    _advance = StartSequence(PlayNextDialogue());
}

// One run is one step: fade out the old message, run its authored calls, then show the next
// message or end the list. An exit must clear _advancing, or RequestNextDialogue refuses from then
// on; the generation exits are the exception, since StopDialogue has cleared it by then.
platform::Sequence DialogueZone::PlayNextDialogue() {
    const uint64_t generation = _generation;
    if (!_box) {
        _advancing = false;
        co_return;
    }
    // At index 0 the box is new and has nothing to fade. The wait starts together with the fade
    // rather than after it, so TransitionTime should be no shorter than FadeDuration if the fade
    // is to finish.
    if (_currentDialogItemIndex > 0) {
        _box->FadeOut(FadeDuration);
        co_await platform::WaitForSeconds(TransitionTime);
        // The box may have been destroyed during the wait, so it is checked again before use.
        if (!_box) {
            _advancing = false;
            co_return;
        }
    }
    // The current item is still the previous message here, as the indices move further down. With
    // two messages, the first step invokes nothing, the second invokes DialogueShown of message 0,
    // and the third that of message 1, followed by DialogueListShown.
    if (const DialogueItem* shown = CurrentDialogueItem()) {
        shown->DialogueShown.Invoke();
        // A changed count means the call stopped the dialogue. _advancing is left alone, since a
        // dialogue started in the meantime may own it.
        if (generation != _generation) co_return;
    }
    const GameEngine::DialogueList& list = (*DialogueList)[static_cast<std::size_t>(_currentDialogIndex)];
    if (static_cast<std::size_t>(_currentDialogItemIndex) < list.Dialogues.size()) {
        _currentItemList = _currentDialogIndex;
        _currentItemIndex = _currentDialogItemIndex;
        const DialogueItem& item = list.Dialogues[static_cast<std::size_t>(_currentDialogItemIndex)];
        if (item.OwnerOfDialogue) SetDialogueBoxPropertiesFromZone();
        else SetDialogueBoxPropertiesFromTalker();
        // From here the index names the message to come. Clearing _advancing before the text shows
        // lets a press during the fade-in count.
        ++_currentDialogItemIndex;
        _advancing = false;
        if (Text()) {
            const std::string text = LocalizedText(item);
            if (WriteTextOverTime) SetDialogueTextOverTime(text);
            else if (DialogueBox* box = _box.Get()) box->ChangeText(text);
            if (DialogueBox* box = _box.Get()) box->FadeIn(FadeDuration);
        }
        // A typed message starts its wait in FinishWriting instead, so the typing time does not
        // eat into its duration.
        if (!ButtonHandled && !WriteTextOverTime) AutoNextDialogue();
        co_return;
    }
    list.DialogueListShown.Invoke();
    if (generation != _generation) co_return;
    _currentDialogItemIndex = 0;
    // Stops at the last index: with three lists, successive uses play 0, 1, 2, 2.
    if (static_cast<std::size_t>(_currentDialogIndex) + 1 < DialogueList->size()) ++_currentDialogIndex;
    _advancing = false;
    EndList();
}

void DialogueZone::EndList() {
    if (platform::GameObject* box = _boxObject.Get()) platform::GameObject::Destroy(*box);
    _boxObject = nullptr;
    _box = nullptr;
    _currentItemList = -1;
    _currentItemIndex = -1;
    _currentBoxProperties = nullptr;
    if (!AutoActivation) {
        if (platform::BoxCollider* collider = _collider.Get(); collider && collider->IsEnabled()) {
            collider->SetEnabled(false);
            _colliderSwitchedOff = true;
        }
    }
    _activated = true;
    UnfreezeIfFrozen();
    if (Character* user = User()) {
        auto* ability = user->GetComponent<CharacterButtonActivation>();
        // The character may have moved on to another zone by now; only a link that still points
        // here is cleared.
        if (ability && ability->ButtonActivatedZone() == this) {
            ability->SetInButtonActivatedZone(false);
            ability->SetButtonActivatedZone(nullptr);
        }
    }
    _playing = false;
    // With _activable false and _playing false, the zone refuses both use and prompt until
    // Reactivate has run.
    if (ActivableMoreThanOnce) {
        _activable = false;
        _reactivate = StartSequence(Reactivate());
    } else {
        GetGameObject().SetActive(false);
    }
    // Last: what it calls may load a scene or switch this zone off, and the zone is already at rest.
    OnDialogueEnd.Invoke(this);
}

void DialogueZone::Update() {
    if (!_playing || !InteractPressedNow()) return;
    // A press during typing can complete the message but does not also advance it. Without
    // ButtonHandled, a press on a finished message is left to AutoNextDialogueSequence, which
    // knows whether the message may be skipped.
    if (_isWritingDialogueText) {
        if (StopWritingOnButtonDown) FinishWriting();
    } else if (ButtonHandled) {
        RequestNextDialogue();
    }
}

bool DialogueZone::InteractPressedNow() const {
    // The press that opened the dialogue is not a press on its first message.
    if (platform::Time::FrameCount() == _startedFrame) return false;
    const InputManager* input = InputManager::TryGetInstance();
    const IMInput::IMButton* button = input ? input->InteractButton() : nullptr;
    return button && button->State.CurrentState() == IMInput::ButtonStates::ButtonDown;
}

void DialogueZone::AutoNextDialogue() {
    // The skip delay is measured from this moment, which for a typed message is the end of its
    // typing.
    _currentDialogueItemStartTime = platform::Time::GameTime();
    const DialogueItem* item = CurrentDialogueItem();
    const float duration = item && item->UseCustomMessageDuration ? item->MessageDuration : MessageDuration;
    // Replaces a wait still pending, so that two timers cannot both ask for the next message.
    if (_autoAdvance) StopSequence(_autoAdvance);
    _autoAdvance = {};
    if (!GetGameObject().ActiveInHierarchy()) return;
    _autoAdvance = StartSequence(AutoNextDialogueSequence(duration));
}

platform::Sequence DialogueZone::AutoNextDialogueSequence(float duration) {
    const DialogueItem* item = CurrentDialogueItem();
    if (!item || !item->Skippable) {
        co_await platform::WaitForSeconds(duration);
    } else {
        const float skippableAfter = item->SkippableAfter;
        float timer = duration;
        // The first pass takes off no time, as that frame passed before the wait began. With a
        // duration of 0.05 and frames of 0.02, the timer reads 0.05, 0.03, 0.01 and -0.01, and the
        // loop ends on the fourth pass. A duration of 0 still waits one frame.
        for (bool first = true;; first = false) {
            if (!first) timer -= platform::Time::DeltaTime();
            if (timer < 0.0f) break;
            const bool pastSkipTime = platform::Time::GameTime() - _currentDialogueItemStartTime > skippableAfter;
            if (!_isWritingDialogueText && pastSkipTime && InteractPressedNow()) break;
            co_await platform::NextFrame();
        }
    }
    // Cleared first, because RequestNextDialogue stops whatever this handle names, and that would
    // be the sequence now running.
    _autoAdvance = {};
    RequestNextDialogue();
}

void DialogueZone::SetDialogueBoxPropertiesFromZone() {
    SetDialogueBoxProperties(ZoneDialogueBoxProperties, &GetGameObject(), _collider.Get());
}

void DialogueZone::SetDialogueBoxPropertiesFromTalker() {
    // Without a user (a dialogue started from code) the player's lines float over the zone.
    if (Character* user = User()) SetDialogueBoxProperties(TalkerDialogueBoxProperties, &user->GetGameObject(), nullptr);
    else SetDialogueBoxProperties(TalkerDialogueBoxProperties, &GetGameObject(), _collider.Get());
}

void DialogueZone::SetDialogueBoxProperties(const DialogueBoxProperties& properties, platform::GameObject* owner,
                                            platform::BoxCollider* collider) {
    DialogueBox* box = _box.Get();
    if (!box) return;
    // The talker's call passes no collider, so the owner's own one is looked up to place the box.
    if (!collider && owner) collider = owner->GetComponent<platform::BoxCollider>();
    box->SetOwner(collider, properties.PositionOffset);
    box->ChangeColor(properties.TextBackgroundColor, properties.TextColor);
    box->ButtonActive(ButtonHandled);
    box->FollowOwner(properties.BoxesFollowZone);
    ApplyFont(properties);
    if (platform::TextGraphic* text = Text()) {
        // A size of 0 keeps the size the label already has.
        if (properties.TextSize != 0) text->FontSize = properties.TextSize;
        text->Alignment = properties.Alignment;
    }
    if (!properties.ArrowVisible) box->HideArrow();
    // Only the address is kept, for OnLanguageChanged, so the properties must outlive the box; the
    // callers here pass members of the zone.
    _currentBoxProperties = &properties;
}

void DialogueZone::ApplyFont(const DialogueBoxProperties& properties) {
    platform::TextGraphic* text = Text();
    if (!text || properties.TextFont.IsEmpty()) return;
    if (std::optional<std::string> font = DialogueTerms::Font(properties.TextFont)) text->Font = std::move(*font);
}

void DialogueZone::SetDialogueTextOverTime(const std::string& text) {
    // The old typing has to stop before Begin, since both would step the same _typewriter.
    if (_typing) StopSequence(_typing);
    _typing = {};
    platform::TextGraphic* label = Text();
    if (!label) return;
    // Must be true before the sequence starts: FinishWriting does nothing without it, and the
    // automatic wait would not begin.
    _isWritingDialogueText = true;
    if (DialogueBox* box = _box.Get()) box->FitText(text);
    _typewriter.Begin(text, label->Text, dynamic_cast<platform::RichLabel*>(label) != nullptr);
    _typing = StartSequence(SetDialogueTextOverTimeSequence());
}

platform::Sequence DialogueZone::SetDialogueTextOverTimeSequence() {
    for (;;) {
        // The label is fetched anew for each letter, as the box may go away between two of them.
        platform::TextGraphic* label = Text();
        if (!label || !_typewriter.Step(label->Text)) break;
        co_await platform::WaitForSeconds(TextWriteInterval);
    }
    _typing = {};
    FinishWriting();
}

void DialogueZone::FinishWriting() {
    // A press and the end of the typing both lead here; the flag lets the first through and turns
    // the other away, so one automatic wait starts.
    if (!_isWritingDialogueText) return;
    if (_typing) StopSequence(_typing);
    _typing = {};
    if (platform::TextGraphic* label = Text()) _typewriter.Finish(label->Text);
    _isWritingDialogueText = false;
    if (!ButtonHandled) AutoNextDialogue();
}

// The list index is left alone, so the next use continues with the list EndList chose.
platform::Sequence DialogueZone::Reactivate() {
    co_await platform::WaitForSeconds(InactiveTime);
    if (platform::BoxCollider* collider = _collider.Get()) collider->SetEnabled(true);
    _colliderSwitchedOff = false;
    _activable = true;
    _playing = false;
    _currentDialogItemIndex = 0;
    _isWritingDialogueText = false;
    // Comes after the flags above, because CanShowPrompt reads them.
    if (AlwaysShowPrompt && CanShowPrompt()) ShowPrompt();
}

void DialogueZone::OnLanguageChanged(bool /*force*/) {
    const DialogueItem* item = CurrentDialogueItem();
    if (!_box || !item) return;
    const std::string text = LocalizedText(*item);
    if (_isWritingDialogueText) {
        // Typing goes on no further in the old words: the new ones show whole, and the message then waits as a
        // typed-out one would.
        platform::TextGraphic* label = Text();
        if (label) _typewriter.Begin(text, label->Text, dynamic_cast<platform::RichLabel*>(label) != nullptr);
        _box->FitText(text);
        FinishWriting();
    } else {
        _box->ChangeText(text);
    }
    if (_currentBoxProperties) ApplyFont(*_currentBoxProperties);
}

void DialogueZone::StopDialogue() {
    // Raised first, so a PlayNextDialogue step that is inside an authored call sees the change
    // when the call returns.
    ++_generation;
    for (platform::SequenceHandle* handle : {&_advance, &_autoAdvance, &_typing, &_reactivate}) {
        if (*handle) StopSequence(*handle);
        *handle = {};
    }
    _advancing = false;
    _isWritingDialogueText = false;
    if (platform::GameObject* box = _boxObject.Get()) platform::GameObject::Destroy(*box);
    _boxObject = nullptr;
    _box = nullptr;
    _currentBoxProperties = nullptr;
    _currentItemList = -1;
    _currentItemIndex = -1;
    UnfreezeIfFrozen();
    _playing = false;
    // The rest sequence that would have set this was stopped above. The list index stays, so an
    // interrupted list would start again from its first message.
    _activable = true;
    _currentDialogItemIndex = 0;
}

void DialogueZone::UnfreezeIfFrozen() {
    if (!_frozePlayer) return;
    _frozePlayer = false;
    if (LevelManager* level = LevelManager::TryGetInstance()) level->UnFreezeCharacter();
}

Character* DialogueZone::User() const {
    const CharacterButtonActivation* ability = _characterButtonActivation.Get();
    return ability ? ability->GetComponent<Character>() : nullptr;
}

platform::TextGraphic* DialogueZone::Text() const {
    const DialogueBox* box = _box.Get();
    return box ? box->DialogueText.Get() : nullptr;
}

std::string DialogueZone::LocalizedText(const DialogueItem& item) const {
    if (std::optional<std::string> text = DialogueTerms::Text(item.Text)) return std::move(*text);
    // The key itself shows what is missing, where a blank box would hide it.
    platform::Log::Warning(ZoneName(*this) + ": the term '" + item.Text.Term + "' has no text in the current language.");
    return item.Text.Term;
}

const DialogueItem* DialogueZone::CurrentDialogueItem() const {
    if (!DialogueList || _currentItemList < 0) return nullptr;
    const auto list = static_cast<std::size_t>(_currentItemList);
    if (list >= DialogueList->size()) return nullptr;
    const auto& items = (*DialogueList)[list].Dialogues;
    // An index of -1 becomes a huge unsigned value and fails the bounds check below.
    const auto index = static_cast<std::size_t>(_currentItemIndex);
    return index < items.size() ? &items[index] : nullptr;
}

}  // namespace GameEngine
