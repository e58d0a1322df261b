#pragma once
// Turns the interact button into the use of the trigger zone the character stands in. Zones tell it when the
// character enters and leaves them; it fires the zone while the character is Normal or Frozen.

#include "game/character/abilities/CharacterAbility.h"
#include "platform/object/Ref.h"

namespace GameEngine {

class TriggerActivated;

class CharacterButtonActivation : public CharacterAbility {
public:
    /// Stored for content; no behaviour reads it.
    bool PreventJumpWhenInZone = true;

    // Set by the zone the character stands in, cleared when it leaves.
    bool InButtonActivatedZone() const { return _inButtonActivatedZone; }
    void SetInButtonActivatedZone(bool inZone) { _inButtonActivatedZone = inZone; }
    TriggerActivated* ButtonActivatedZone() const { return _buttonActivatedZone.Get(); }
    void SetButtonActivatedZone(TriggerActivated* zone);
    // True for the frame in which the button fired a zone.
    bool Activating() const { return _activating; }

    void Initialization() override;
    void HandleInput() override;
    // Fires the zone, when there is one and the character may use it now.
    virtual void ButtonActivation();
    void ProcessAbility() override;
    void InitializeAnimatorParameters() override;
    void UpdateAnimator() override;

protected:
    bool _inButtonActivatedZone = false;
    platform::Ref<TriggerActivated> _buttonActivatedZone;
    bool _activating = false;
};

}  // namespace GameEngine
