#pragma once
// Base of every volume the player uses: decides which characters count, whether it fires on entry or on the
// interact button, how often and how soon again, and shows a floating button prompt while it can be used.
// Derived zones override TriggerEnterAction/TriggerExitAction and do their own work there.

#include <cstdint>

#include "game/character/abilities/Character.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/scene/TemplateRef.h"
#include "platform/time/Sequence.h"

namespace platform {
class BoxCollider;
class GameObject;
}

namespace GameEngine {

class CharacterButtonActivation;

class TriggerActivated : public platform::Component {
public:
    using CharacterTypes = Character::CharacterTypes;

    /// Kinds of character (flags: Player 1, AI 2) that may use the zone; every bit of a user's kind must be here.
    CharacterTypes RequiredCharacterType = CharacterTypes::Player;
    /// The user must carry the button-activation ability.
    bool RequiresButtonActivationAbility = true;
    /// Fire on entry instead of waiting for the interact button.
    bool AutoActivation = false;
    /// Only a character standing on ground may use the zone.
    bool CanOnlyActivateIfGrounded = false;
    /// Ignore the use count.
    bool UnlimitedActivations = true;
    /// Uses from each enabling when not unlimited.
    int32_t MaxNumberOfActivations = 0;
    /// The delay between uses also runs from the moment the zone is enabled.
    bool WaitUseDelayOnStart = false;
    /// Seconds of game time between two uses.
    float DelayBetweenUses = 0.0f;
    /// Prompt template to show instead of "GUI/ButtonA".
    platform::TemplateRef PromptObjectOverride;
    /// Show the prompt from the moment the zone is enabled and never hide it on exit.
    bool AlwaysShowPrompt = false;
    /// Show the prompt when a valid character enters.
    bool ShowPromptWhenColliding = true;
    /// Hide the prompt when the zone fires; it stays hidden until the character leaves.
    bool HidePromptAfterUse = true;
    /// World units from the centre of the zone's collider bounds to the prompt.
    platform::Vector3 PromptRelativePosition{};

    // The default prompt template.
    static constexpr const char* DefaultPromptTemplate = "GUI/ButtonA";
    // Seconds of the prompt's fade in and out, and how long a hide waits before destroying it.
    static constexpr float PromptFadeDuration = 0.2f;
    static constexpr float PromptDestroyDelay = 0.3f;

    // True when no prompt is currently shown.
    virtual bool CanShowPrompt() const;
    void OnEnable() override;
    // Runs every time the zone is enabled: resets the use count and the delay clock.
    virtual void Initialization();
    // Fires the zone if its uses and delay allow it.
    virtual void TriggerEnterAction();
    virtual void TriggerExitAction();
    // Book-keeping of one use: hides the prompt (when set so) and spends one use.
    virtual void ZoneActivated();
    virtual void ShowPrompt();
    // Fades the shown prompt out and destroys it; a sequence, started on this component.
    virtual platform::Sequence HidePrompt();
    void OnTriggerEnter(platform::BoxCollider& collider) override;
    void OnTriggerExit(platform::BoxCollider& collider) override;
    // True when another use is allowed now; renews the delay clock unless it is too soon.
    virtual bool CheckNumberOfUses();
    virtual bool CheckConditions(Character* character, CharacterButtonActivation* characterButtonActivation);
    virtual bool ShouldUpdateState() const { return true; }

    // Read access for tests and tools.
    platform::GameObject* CurrentPrompt() const { return _buttonPrompt.Get(); }
    bool PromptHiddenForever() const { return _promptHiddenForever; }
    int32_t NumberOfActivationsLeft() const { return _numberOfActivationsLeft; }
    float LastActivationTimestamp() const { return _lastActivationTimestamp; }

protected:
    // Starts HidePrompt on this component (nothing when the object is inactive).
    void StartHidePrompt();

    platform::Ref<platform::GameObject> _buttonPrompt;
    // The fade-in of the prompt shown last; a hide stops it.
    platform::SequenceHandle _promptFadeIn;
    platform::Ref<platform::BoxCollider> _collider;
    bool _promptHiddenForever = false;
    platform::Ref<CharacterButtonActivation> _characterButtonActivation;
    int32_t _numberOfActivationsLeft = 0;
    float _lastActivationTimestamp = 0.0f;
};

}  // namespace GameEngine
