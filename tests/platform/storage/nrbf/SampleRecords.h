/*
 * Builds object graphs in memory from fixed or parameter-driven values, so the same arguments give
 * the same members and values. Each builder creates an Object under its class name and sets the
 * members one by one. The larger ones build their children first, collect them in a vector and
 * move that into an array member together with the element's class name. Nothing is written to
 * disk here and no state is shared between calls.
 */
#pragma once
// Graphs shaped like the game's save files (progress, save slots, game and sound settings, achievements), built the
// way their owners build them, for the tests, the decoding benchmark and the fuzzing seeds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/nrbf/Graph.h"

namespace tesmora::test::samples {

using namespace platform::nrbf;

// 2024-05-17 18:30:00 local, in ticks.
inline constexpr std::int64_t SampleTicks = 638515674000000000LL;

inline Object Scene(const std::string& name, bool completed, bool unlocked, std::int32_t playCount) {
    Object o("GameEngine.ProgressScene");
    o.Set("SceneName", String(name));
    o.Set("LevelCompleted", Bool(completed));
    o.Set("LevelUnlocked", Bool(unlocked));
    o.Set("PlayCount", Int32(playCount));
    return o;
}

// A progress file of `wings` wings with `scenes` scenes each; the first few scenes are completed.
inline Object Progress(int wings, int scenes) {
    // With zero wings the list stays empty, but the array below is still given its element class
    // name.
    std::vector<Object> wingList;
    int done = 0;
    for (int w = 0; w < wings; ++w) {
        std::vector<Object> sceneList;
        for (int s = 0; s < scenes; ++s) {
            // The product is taken before the integer division, so the share rounds down over all
            // wings together. Two wings of four scenes give 8 / 3 = 2: Wing1_Level1 and
            // Wing1_Level2 are completed, with play counts 1 and 2, and the other six have a count
            // of 0.
            const bool completed = done < wings * scenes / 3;
            done += completed ? 1 : 0;
            sceneList.push_back(Scene("Wing" + std::to_string(w + 1) + "_Level" + std::to_string(s + 1), completed,
                                      completed || s == 0, completed ? s + 1 : 0));
        }
        Object wing("GameEngine.ProgressWing");
        wing.Set("WingName", String("Wing" + std::to_string(w + 1)));
        // Both wing flags go by position alone, not by the scenes inside: the first wing is
        // completed, the first two are unlocked.
        wing.Set("WingCompleted", Bool(w == 0));
        wing.Set("WingUnlocked", Bool(w <= 1));
        wing.SetArray("Scenes", "GameEngine.ProgressScene", std::move(sceneList));
        wingList.push_back(std::move(wing));
    }
    Object progress("GameEngine.Progress");
    progress.SetArray("Wings", "GameEngine.ProgressWing", std::move(wingList));
    return progress;
}

inline Object SaveSlot(std::int64_t ticks, const std::string& wing, const std::string& scene) {
    Object o("GameEngine.SaveSlot");
    o.Set("LastPlayTime", Date(DateTime::Local(ticks)));
    o.Set("LastWingName", String(wing));
    o.Set("LastSceneName", String(scene));
    return o;
}

// Three slots, the middle one empty.
inline Object SlotProgress() {
    // A vector of Value rather than Object, because a slot can be empty and an Object could not
    // express that.
    std::vector<Value> slots;
    slots.emplace_back(SaveSlot(SampleTicks, "Wing1", "Wing1_Level3"));
    slots.emplace_back();
    // One hour after the first slot, at 10,000,000 ticks a second; it is also the slot that the
    // zero-based index 2 below points to.
    slots.emplace_back(SaveSlot(SampleTicks + 36000000000LL, "Wing2", "Wing2_Level1"));
    Object o("GameEngine.SlotProgress");
    o.Set("LastPlayedSlotIndex", Int32(2));
    o.SetArray("Slots", "GameEngine.SaveSlot", std::move(slots));
    return o;
}

inline constexpr std::int32_t LanguageEnglish = 10;
inline constexpr std::int32_t LanguageTurkish = 37;

// The stored game settings: every value member optional, the two strings nullable.
struct GameSettingsValues {
    std::optional<std::int32_t> Language = LanguageTurkish;
    std::optional<bool> FullScreen = true;
    std::optional<std::int32_t> ScreenResolutionWidth = 1920;
    std::optional<std::int32_t> ScreenResolutionHeight = 1080;
    std::optional<std::int32_t> ScreenRefreshRate;
    std::optional<std::int32_t> QualityLevel = 2;
    std::optional<float> MasterVolume = 0.8f;
    std::optional<float> MusicVolume = 0.5f;
    std::optional<float> SfxVolume;
    std::optional<std::string> ControllerType = std::string("Joystick");
    std::optional<std::string> ControllerPosition;
};

inline Object GameSettings(const GameSettingsValues& v = {}) {
    Object o("GameEngine.GameSettingsSerializable");
    o.SetNullableEnum("Language", LanguageTypeName, v.Language);
    o.SetNullable("FullScreen", v.FullScreen);
    o.SetNullable("ScreenResolutionWidth", v.ScreenResolutionWidth);
    o.SetNullable("ScreenResolutionHeight", v.ScreenResolutionHeight);
    o.SetNullable("ScreenRefreshRate", v.ScreenRefreshRate);
    o.SetNullable("QualityLevel", v.QualityLevel);
    o.SetNullable("MasterVolume", v.MasterVolume);
    o.SetNullable("MusicVolume", v.MusicVolume);
    o.SetNullable("SfxVolume", v.SfxVolume);
    // Both strings pass their member type explicitly, so a null one is declared as a string just
    // like a filled one.
    o.Set("ControllerType", v.ControllerType ? String(*v.ControllerType) : Null(), MemberType::OfString());
    o.Set("ControllerPosition", v.ControllerPosition ? String(*v.ControllerPosition) : Null(), MemberType::OfString());
    return o;
}

inline Object SoundSettings(bool music, bool sfx, bool muteOnPause) {
    Object o("GameEngine.SoundSettings");
    o.Set("MusicOn", Bool(music));
    o.Set("SfxOn", Bool(sfx));
    o.Set("MuteSfxOnPause", Bool(muteOnPause));
    return o;
}

inline Object Achievements(int count) {
    std::vector<Object> list;
    // Even indices are unlocked, and the times lie one second apart. Index 2 gives ACH_2,
    // unlocked, progress 6, two seconds after SampleTicks. Locked entries get a time as well.
    for (int i = 0; i < count; ++i) {
        Object a("GameEngine.SerializedAchievement");
        a.Set("AchievementID", String("ACH_" + std::to_string(i)));
        a.Set("UnlockedStatus", Bool(i % 2 == 0));
        a.Set("ProgressCurrent", Int32(i * 3));
        a.Set("UnlockedDateTime", Date(DateTime::Local(SampleTicks + i * 10000000LL)));
        list.push_back(std::move(a));
    }
    Object o("GameEngine.SerializedAchievementManager");
    o.SetArray("Achievements", "GameEngine.SerializedAchievement", std::move(list));
    return o;
}

}  // namespace tesmora::test::samples
