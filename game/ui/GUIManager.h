#pragma once
// The in-level screen overlay: the heads-up display, the points counter, the pause screen with its fade, the
// animated level name and the groups of on-screen touch controls. One per level scene; callers reach it through
// InstanceExists()/TryGetInstance() and drive it by direct calls. It only publishes the fader records.

#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"
#include "game/input/MovementControls.h"
#include "game/localization/ILanguageHandler.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace platform {
class Label;
class OpacityGroup;
class RichLabel;
}  // namespace platform

namespace GameEngine {

class AmmoDisplay;
class GEProgressBar;
class Localize;

class GUIManager : public Singleton<GUIManager>, public ILanguageHandler {
public:
    platform::Ref<platform::GameObject> HUD;                ///< root of the heads-up display
    std::vector<platform::Ref<GEProgressBar>> HealthBars;   ///< one per player identifier; entries may be empty
    std::vector<platform::Ref<GEProgressBar>> JetPackBars;  ///< fuel bars per player identifier
    std::vector<platform::Ref<AmmoDisplay>> AmmoDisplays;   ///< ammunition per player identifier
    platform::Ref<platform::GameObject> PauseScreen;        ///< root of the pause screen
    float PauseScreenIntroFadeDuration = 2.0f;              ///< s, the screen clears after the pause screen switched
    float PauseScreenOutroFadeDuration = 0.6f;              ///< s, the screen darkens before the pause screen switches
    platform::Ref<platform::GameObject> TimeSplash;         ///< shown while time is slowed
    platform::Ref<platform::OpacityGroup> Controls;         ///< the whole touch overlay (the swipe tutorial hides it)
    platform::Ref<platform::OpacityGroup> Buttons;          ///< touch action buttons
    platform::Ref<platform::OpacityGroup> ArrowsMixed;      ///< four-arrow pad split over both sides
    platform::Ref<platform::OpacityGroup> ArrowsLeft;       ///< four-arrow pad on the left
    platform::Ref<platform::OpacityGroup> ArrowsRight;      ///< four-arrow pad on the right
    platform::Ref<platform::OpacityGroup> JoystickLeft;     ///< virtual stick on the left
    platform::Ref<platform::OpacityGroup> JoystickRight;    ///< virtual stick on the right (also the mixed layout)
    platform::Ref<platform::Label> PointsText;              ///< points counter
    platform::Ref<platform::RichLabel> LevelText;           ///< level name
    float LevelTextStartDelay = 2.0f;                       ///< s of game time before the level name fades in
    float LevelTextFadeDuration = 1.0f;                     ///< s, length of each level-name fade
    float LevelTextShownDuration = 5.0f;                    ///< s the name stays fully visible
    std::string PointsPattern = "000000";                   ///< zeros give the counter's minimum number of digits

    std::string TypeName() const override { return "GUIManager"; }

    void Awake() override;
    void Start() override;

    virtual void SetHUDActive(bool state);
    virtual void SetAvatarActive(bool state);
    // Shows the touch groups of one scheme and placement (all of them hidden when `state` is false).
    virtual void SetMobileControlsActive(bool state, MovementControls movementControl,
                                         MovementControlsPosition movementControlPos);
    // Runs the pause sequence towards `state`, cancelling one still running. Nothing without a pause screen.
    virtual void SetPause(bool state);
    // Darkens the screen, switches the pause screen, clears the screen; real time, so it runs while paused.
    virtual platform::Sequence SetPauseSequence(bool state);
    // Every fuel bar / ammunition display of `playerID` is made active or inactive; empty entries are skipped.
    virtual void SetJetpackBar(bool state, const std::string& playerID);
    virtual void SetAmmoDisplays(bool state, const std::string& playerID);
    virtual void SetTimeSplash(bool state);
    virtual void RefreshPoints();
    // Every health bar of `playerID` shows the value; empty entries are skipped.
    virtual void UpdateHealthBar(float currentHealth, float minHealth, float maxHealth, const std::string& playerID);
    // The same over the fuel bars, stopping at the first empty entry.
    virtual void UpdateJetpackBar(float currentFuel, float minFuel, float maxFuel, const std::string& playerID);
    // Every ammunition display of `playerID` up to the first empty entry shows the counts.
    virtual void UpdateAmmoDisplays(bool magazineBased, int totalAmmo, int maxAmmo, int ammoInMagazine,
                                    int magazineSize, const std::string& playerID, bool displayTotal);
    // The level-name term's one dynamic value, {0}: the level's own name (the term "LevelName_" + `name` in the
    // current language; `name` itself when there is no such term). Nothing without a localized LevelText.
    virtual void SetLevelName(const std::string& name);
    virtual void HideLevelName();
    // Fades the level name in, holds it and fades it out, on game time. A disabled name stays hidden unless
    // `forceEnable`.
    virtual void ShowLevelName(const std::string& name, bool forceEnable);
    virtual platform::Sequence ShowLevelNameSequence();

    // The name a level's card shows for the scene `name`: its "LevelName_" term's text, else `name`.
    static std::string LevelDisplayName(std::string_view name);
    // The level's name follows the language.
    void OnLanguageChanged(bool force) override;

    // `points` written with at least as many digits as `pattern` has zeros (never cut): 42 -> "000042".
    static std::string FormatPoints(long long points, std::string_view pattern);

    // The running pause sequence, or an empty handle.
    platform::SequenceHandle LastPauseSequence() const { return _lastPauseSequence; }

private:
    platform::SequenceHandle _lastPauseSequence;
    // The level-name waits as they were when the manager was created; later edits of the fields do not count.
    float _levelTextStartDelayWait = 0.0f;
    float _levelTextFadeDurationWait = 0.0f;
    float _levelTextShownDurationWait = 0.0f;
    // The localized-term components on LevelText, gathered when the manager is created.
    std::vector<platform::Ref<Localize>> _levelTextLocalizeList;
    std::string _levelName;

    void ApplyLevelName();
};

}  // namespace GameEngine
