/*
 * Turns calls from the game into changes of the overlay: objects switched on or off, bars and
 * counters refreshed, and two timed sequences. Awake gathers the level label's Localize components
 * and copies the level-name waits, so the level-name methods depend on it having run. A name
 * passes from ShowLevelName through SetLevelName into _levelName, and ApplyLevelName translates it
 * for display, again after a language change. References are looked up on use, and an empty one
 * means that piece of work is skipped.
 */
#include "game/ui/GUIManager.h"

#include "game/core/EventManager.h"
#include "game/core/events/FadeInEvent.h"
#include "game/core/events/FadeOutEvent.h"
#include "game/level/GameManager.h"
#include "game/localization/LanguageTermResource.h"
#include "game/localization/LocalizationController.h"
#include "game/localization/Localize.h"
#include "game/ui/AmmoDisplay.h"
#include "game/ui/Fade.h"
#include "game/ui/GEProgressBar.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RichLabel.h"

namespace GameEngine {

using platform::GameObject;
using platform::OpacityGroup;
using platform::Ref;
using platform::Sequence;

namespace {

// True when `ancestor` is `object` or one of its parents.
bool IsAtOrAbove(const GameObject& ancestor, const GameObject& object) {
    for (const platform::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &ancestor) return true;
    return false;
}

}  // namespace

void GUIManager::Awake() {
    Singleton<GUIManager>::Awake();
    // All Localize components on the label are kept, not just the first, so each receives the
    // level name later. Without a LevelText the list stays empty and ApplyLevelName returns early.
    if (platform::RichLabel* level = LevelText.Get())
        for (Localize* localize : level->GetGameObject().GetComponents<Localize>()) _levelTextLocalizeList.emplace_back(localize);
    _levelTextStartDelayWait = LevelTextStartDelay;
    _levelTextFadeDurationWait = LevelTextFadeDuration;
    _levelTextShownDurationWait = LevelTextShownDuration;

    if (PointsPattern.find_first_not_of("0#") != std::string::npos)
        platform::Log::Warning("GUIManager on '" + GetGameObject().Name() + "': PointsPattern '" + PointsPattern +
                               "' has characters other than '0' and '#'; only its zeros count, as the minimum "
                               "number of digits");
    // The pause sequence runs on this component; hiding an object that holds it would stop it halfway, with the
    // screen left dark.
    if (GameObject* screen = PauseScreen.Get(); screen && IsAtOrAbove(*screen, GetGameObject()))
        platform::Log::Warning("GUIManager on '" + GetGameObject().Name() + "': PauseScreen '" + screen->Name() +
                               "' holds the GUI manager itself; the pause screen must be a separate object");
}

void GUIManager::Start() { RefreshPoints(); }

// Only the label components are switched, not their objects. Passing false also makes a later
// ShowLevelName without forceEnable stop before it starts its fade.
void GUIManager::SetHUDActive(bool state) {
    if (GameObject* hud = HUD.Get()) hud->SetActive(state);
    if (platform::Label* points = PointsText.Get()) points->SetEnabled(state);
    if (platform::RichLabel* level = LevelText.Get()) level->SetEnabled(state);
}

void GUIManager::SetAvatarActive(bool state) {
    if (GameObject* hud = HUD.Get()) hud->SetActive(state);
}

void GUIManager::SetMobileControlsActive(bool state, MovementControls movementControl,
                                         MovementControlsPosition movementControlPos) {
    // Each group is switched on with the overlay first, then kept (opaque) or hidden (clear and inactive).
    auto show = [state](const Ref<OpacityGroup>& target, bool shown) {
        OpacityGroup* group = target.Get();
        if (!group) return;
        // With state true the object is activated before its alpha is set, and a group that was
        // not chosen is switched off again below. With state false, shown is false for every
        // group, so all of them end inactive with alpha 0.
        group->GetGameObject().SetActive(state);
        if (shown) {
            group->Alpha = 1.0f;
        } else {
            group->Alpha = 0.0f;
            group->GetGameObject().SetActive(false);
        }
    };
    const bool joystick = state && movementControl == MovementControls::Joystick;
    const bool arrows = state && movementControl == MovementControls::Arrows;
    using Position = MovementControlsPosition;
    // There is no separate mixed stick, so Mixed and Right both select JoystickRight. With Arrows
    // and Mixed, only ArrowsMixed and Buttons end up shown.
    show(JoystickRight, joystick && (movementControlPos == Position::Mixed || movementControlPos == Position::Right));
    show(JoystickLeft, joystick && movementControlPos == Position::Left);
    show(ArrowsMixed, arrows && movementControlPos == Position::Mixed);
    show(ArrowsLeft, arrows && movementControlPos == Position::Left);
    show(ArrowsRight, arrows && movementControlPos == Position::Right);
    show(Buttons, state);
}

void GUIManager::SetPause(bool state) {
    if (!PauseScreen) return;
    // Two sequences at once would mix their fades: with the default 0.6 s, a call made 0.3 s after
    // another would have the first start clearing the screen while the second is still darkening
    // it.
    if (_lastPauseSequence) StopSequence(_lastPauseSequence);
    _lastPauseSequence = StartSequence(SetPauseSequence(state));
}

Sequence GUIManager::SetPauseSequence(bool state) {
    EventManager::TriggerEvent(FadeInEvent(PauseScreenOutroFadeDuration));
    // The wait matches the fade just requested, so the pause screen is switched in the dark. With
    // the defaults that is 0.6 s of darkening and 2 s of clearing, 2.6 s in all.
    co_await platform::WaitForSecondsRealtime(PauseScreenOutroFadeDuration);
    // Looked up only after the wait, because the object may have been destroyed in the meantime.
    if (GameObject* screen = PauseScreen.Get()) screen->SetActive(state);
    // Seam for the UI event system: its keyboard and pad navigation events are switched on here once it exists.
    EventManager::TriggerEvent(FadeOutEvent(PauseScreenIntroFadeDuration));
    co_await platform::WaitForSecondsRealtime(PauseScreenIntroFadeDuration);
}

namespace {

// Every bar of `playerID` in `bars` made active or inactive, skipping empty entries.
template <class Bar>
void SetBarsActive(const std::vector<Ref<Bar>>& bars, bool state, const std::string& playerID) {
    for (const Ref<Bar>& entry : bars)
        if (Bar* bar = entry.Get(); bar && bar->PlayerID == playerID) bar->GetGameObject().SetActive(state);
}

}  // namespace

void GUIManager::SetJetpackBar(bool state, const std::string& playerID) { SetBarsActive(JetPackBars, state, playerID); }

void GUIManager::SetAmmoDisplays(bool state, const std::string& playerID) {
    SetBarsActive(AmmoDisplays, state, playerID);
}

void GUIManager::UpdateHealthBar(float currentHealth, float minHealth, float maxHealth, const std::string& playerID) {
    for (const Ref<GEProgressBar>& entry : HealthBars)
        if (GEProgressBar* bar = entry.Get(); bar && bar->PlayerID == playerID)
            bar->UpdateBar(currentHealth, minHealth, maxHealth);
}

void GUIManager::UpdateJetpackBar(float currentFuel, float minFuel, float maxFuel, const std::string& playerID) {
    for (const Ref<GEProgressBar>& entry : JetPackBars) {
        GEProgressBar* bar = entry.Get();
        if (!bar) return;
        if (bar->PlayerID == playerID) bar->UpdateBar(currentFuel, minFuel, maxFuel);
    }
}

void GUIManager::UpdateAmmoDisplays(bool magazineBased, int totalAmmo, int maxAmmo, int ammoInMagazine,
                                    int magazineSize, const std::string& playerID, bool displayTotal) {
    for (const Ref<AmmoDisplay>& entry : AmmoDisplays) {
        AmmoDisplay* display = entry.Get();
        if (!display) return;
        if (display->PlayerID == playerID)
            display->UpdateAmmoDisplays(magazineBased, totalAmmo, maxAmmo, ammoInMagazine, magazineSize, displayTotal);
    }
}

void GUIManager::SetTimeSplash(bool state) {
    if (GameObject* splash = TimeSplash.Get()) splash->SetActive(state);
}

void GUIManager::RefreshPoints() {
    // Without a game manager there are no run points to show: the counter keeps its authored text.
    const GameManager* game = GameManager::TryGetInstance();
    platform::Label* points = PointsText.Get();
    if (game == nullptr || points == nullptr) return;
    points->Text = FormatPoints(game->Points, PointsPattern);
}

void GUIManager::SetLevelName(const std::string& name) {
    // The untranslated name is stored, even when no label can show it, so OnLanguageChanged can
    // look it up again in the new language.
    _levelName = name;
    ApplyLevelName();
}

void GUIManager::ApplyLevelName() {
    if (_levelTextLocalizeList.empty()) return;
    const std::string shown = LevelDisplayName(_levelName);
    for (const platform::Ref<Localize>& localize : _levelTextLocalizeList)
        if (Localize* l = localize.Get()) l->SetDynamicTermValues({shown});
}

std::string GUIManager::LevelDisplayName(std::string_view name) {
    // HideLevelName clears the name through here; returning early keeps an empty name from being
    // looked up as a term.
    if (name.empty()) return {};
    if (auto text = LocalizationController::GetTermText(LanguageTermResource::LevelNameTerm(name)))
        return std::string(*text);
    return std::string(name);
}

void GUIManager::OnLanguageChanged(bool /*force*/) {
    // The level's name is itself a term: the card's term only puts it in place.
    ApplyLevelName();
}

void GUIManager::HideLevelName() {
    SetLevelName("");
    if (platform::RichLabel* level = LevelText.Get()) level->SetEnabled(false);
}

void GUIManager::ShowLevelName(const std::string& name, bool forceEnable) {
    // The text is set before the checks below, so a name that is kept hidden is still the current
    // one once the label is enabled.
    SetLevelName(name);
    platform::RichLabel* level = LevelText.Get();
    if (!level) return;
    // A HUD switched off keeps the name hidden.
    if (!forceEnable && !level->IsEnabled()) return;
    level->SetEnabled(true);
    // Made transparent before the sequence starts, or the name could stand visible through the
    // start delay.
    level->Color = level->Color.WithAlpha(0.0f);
    StartSequence(ShowLevelNameSequence());
}

// With the default times the name is invisible until 2 s, fades in until 3 s, stays until 8 s and
// is gone at 9 s.
Sequence GUIManager::ShowLevelNameSequence() {
    co_await platform::WaitForSeconds(_levelTextStartDelayWait);
    platform::RichLabel* level = LevelText.Get();
    if (!level) co_return;
    const platform::Color color = level->Color;
    StartSequence(Fade::FadeRichText(level, LevelTextFadeDuration, color.WithAlpha(1.0f)));
    // The fade runs as a sequence of its own, so this one waits out its length before counting the
    // time the name is shown.
    co_await platform::WaitForSeconds(_levelTextFadeDurationWait);
    co_await platform::WaitForSeconds(_levelTextShownDurationWait);
    level = LevelText.Get();
    if (!level) co_return;
    StartSequence(Fade::FadeRichText(level, LevelTextFadeDuration, color.WithAlpha(0.0f)));
    co_await platform::WaitForSeconds(_levelTextFadeDurationWait);
}

// Only zeros in the pattern count, so "#,##0" asks for one digit. The sign is added after padding
// and uses up no digit: -42 with six zeros gives "-000042".
std::string GUIManager::FormatPoints(long long points, std::string_view pattern) {
    size_t digits = 0;
    for (char c : pattern)
        if (c == '0') ++digits;
    // Through unsigned so the most negative value has a magnitude too.
    unsigned long long magnitude = points < 0 ? 0ull - static_cast<unsigned long long>(points)
                                              : static_cast<unsigned long long>(points);
    std::string text = std::to_string(magnitude);
    // The size test comes first because both counts are unsigned: seven digits against six zeros
    // would wrap to a huge padding count.
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return points < 0 ? "-" + text : text;
}

}  // namespace GameEngine
