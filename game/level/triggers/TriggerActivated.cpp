#include "game/level/triggers/TriggerActivated.h"

#include "game/character/abilities/CharacterButtonActivation.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "game/core/ExtensionMethods.h"
#include "game/ui/Fade.h"
#include "platform/math/Color.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"

namespace GameEngine {

namespace {
const platform::Color OpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};
const platform::Color ClearWhite{1.0f, 1.0f, 1.0f, 0.0f};
}  // namespace

bool TriggerActivated::CanShowPrompt() const { return _buttonPrompt.Get() == nullptr; }

void TriggerActivated::OnEnable() { Initialization(); }

void TriggerActivated::Initialization() {
    _collider = GetComponent<platform::BoxCollider>();
    _numberOfActivationsLeft = MaxNumberOfActivations;
    // Without the start delay the clock is set far enough back that the first use is allowed at once.
    _lastActivationTimestamp = WaitUseDelayOnStart ? platform::Time::GameTime() : -0.1f - DelayBetweenUses;
    // A zone enabled again still has the prompt it showed before; a second one would never be hidden.
    if (AlwaysShowPrompt && CanShowPrompt()) ShowPrompt();
}

void TriggerActivated::TriggerEnterAction() {
    if (CheckNumberOfUses()) ZoneActivated();
}

void TriggerActivated::TriggerExitAction() { _promptHiddenForever = false; }

void TriggerActivated::ZoneActivated() {
    if (HidePromptAfterUse) {
        _promptHiddenForever = true;
        StartHidePrompt();
    }
    _numberOfActivationsLeft -= 1;
}

void TriggerActivated::ShowPrompt() {
    if (_promptHiddenForever) return;
    platform::GameObject* prompt = PromptObjectOverride.IsEmpty()
                                       ? platform::Templates::Instantiate(DefaultPromptTemplate)
                                       : PromptObjectOverride.Instantiate();
    // The template loader has already said what went wrong.
    if (!prompt) return;
    const platform::BoxCollider* collider = _collider.Get();
    const platform::Vector3 centre = collider ? collider->WorldBounds().center : GetTransform().Position();
    prompt->GetTransform().SetPosition(centre + PromptRelativePosition);
    prompt->GetTransform().SetParent(&GetTransform(), true);
    _buttonPrompt = prompt;
    if (auto* sprite = prompt->GetComponentInChildren<platform::SpriteRenderer>()) {
        sprite->GetMaterial()->SetMainColor(ClearWhite);
        _promptFadeIn = StartSequence(Fade::FadeSprite(sprite, PromptFadeDuration, OpaqueWhite));
    }
}

void TriggerActivated::StartHidePrompt() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    StartSequence(HidePrompt());
}

platform::Sequence TriggerActivated::HidePrompt() {
    // The prompt this hide began with is the only one it may destroy: a newer prompt shown while an older hide
    // was still waiting stays.
    platform::Ref<platform::GameObject> prompt = _buttonPrompt;
    if (!prompt) {
        co_await platform::NextFrame();
        co_return;
    }
    if (auto* sprite = prompt->GetComponentInChildren<platform::SpriteRenderer>()) {
        // A fade-in still running would fight the fade-out over the same colour.
        if (_promptFadeIn) StopSequence(_promptFadeIn);
        StartSequence(Fade::FadeSprite(sprite, PromptFadeDuration, ClearWhite));
    }
    co_await platform::WaitForSeconds(PromptDestroyDelay);
    if (platform::GameObject* shown = prompt.Get()) platform::GameObject::Destroy(*shown);
}

void TriggerActivated::OnTriggerEnter(platform::BoxCollider& collider) {
    const platform::GameObject& other = collider.GetGameObject();
    Character* character = ExtensionMethods::GetComponentNoAlloc<Character>(other);
    CharacterButtonActivation* ability = ExtensionMethods::GetComponentNoAlloc<CharacterButtonActivation>(other);
    if (!CheckConditions(character, ability)) return;
    if (CanOnlyActivateIfGrounded && character) {
        const auto* controller = ExtensionMethods::GetComponentNoAlloc<CharacterControllerAbility>(other);
        if (controller && !controller->State().IsGrounded()) return;
    }
    _characterButtonActivation = ability;
    if (ability) {
        ability->SetInButtonActivatedZone(true);
        ability->SetButtonActivatedZone(this);
    }
    if (AutoActivation) TriggerEnterAction();
    if (CanShowPrompt() && ShowPromptWhenColliding) ShowPrompt();
}

void TriggerActivated::OnTriggerExit(platform::BoxCollider& collider) {
    const platform::GameObject& other = collider.GetGameObject();
    Character* character = ExtensionMethods::GetComponentNoAlloc<Character>(other);
    CharacterButtonActivation* ability = ExtensionMethods::GetComponentNoAlloc<CharacterButtonActivation>(other);
    if (!CheckConditions(character, ability)) return;
    _characterButtonActivation = ability;
    if (ability) {
        ability->SetInButtonActivatedZone(false);
        ability->SetButtonActivatedZone(nullptr);
    }
    TriggerExitAction();
    if (_buttonPrompt && !AlwaysShowPrompt) StartHidePrompt();
}

bool TriggerActivated::CheckNumberOfUses() {
    const float now = platform::Time::GameTime();
    // Too soon: the clock is left alone, so early presses do not push the next allowed use further away.
    if (now - DelayBetweenUses < _lastActivationTimestamp) return false;
    // The clock is renewed even when the uses are spent.
    _lastActivationTimestamp = now;
    return UnlimitedActivations || _numberOfActivationsLeft > 0;
}

bool TriggerActivated::CheckConditions(Character* character, CharacterButtonActivation* characterButtonActivation) {
    if (!character) return false;
    if (!ExtensionMethods::HasFlag(RequiredCharacterType, character->CharacterType)) return false;
    return !RequiresButtonActivationAbility || characterButtonActivation != nullptr;
}

}  // namespace GameEngine
