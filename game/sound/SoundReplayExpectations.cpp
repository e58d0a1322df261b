/*
 * Answers a replay's questions about sound by comparing the line's arguments with what the audio
 * device or the sound manager holds at that moment. The checks read state and change nothing: an
 * empty result means the expectation holds, and a string tells what was found instead. Voice
 * starts come from the null backend's record, while mute flags and music come from the manager's
 * own sources. Registering ties each check to its kind, and unregistering removes the same kinds.
 */
#include "game/sound/SoundReplayExpectations.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "game/sound/SoundManager.h"
#include "platform/audio/AudioWorld.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/input/ReplayExpectations.h"

namespace GameEngine {

namespace {

namespace words = platform::replaywords;
using Context = platform::ReplayContext;
using Line = platform::ReplayExpectation;
using platform::ReplayResult;

constexpr float DefaultMusicVolumeTolerance = 0.01f;

ReplayResult CheckSound(const Context&, const Line& x) {
    const auto want = x.Args.size() == 2 ? words::Count(x.Args[1]) : std::nullopt;
    if (!want) return platform::ReplayUsage("sound CLIP N");
    platform::AudioWorld* world = platform::AudioWorld::Current();
    const auto* device = world ? dynamic_cast<const platform::NullAudioBackend*>(&world->Backend()) : nullptr;
    if (!device)
        return platform::ReplayProblem("the sound device keeps no record of its voices (expected the null backend)");
    // Adds up Starts rather than counting voices, since one voice can carry several: two Footstep
    // voices with 2 and 1 starts count as 3.
    int started = 0;
    for (const platform::NullAudioVoice& voice : device->Voices()) started += voice.Clip == x.Args[0] ? voice.Starts : 0;
    if (started == *want) return std::nullopt;
    return std::to_string(started) + " voices of " + x.Args[0] + " started";
}

ReplayResult CheckSfx(const Context&, const Line& x) {
    if (x.Args.size() != 1 || (x.Args[0] != "muted" && x.Args[0] != "unmuted"))
        return platform::ReplayUsage("sfx muted|unmuted");
    const SoundManager* manager = SoundManager::TryGetInstance();
    if (!manager) return platform::ReplayProblem("there is no sound manager in the scenes");
    int tracked = 0;
    int muted = 0;
    for (const SfxSound& sound : manager->SfxSounds()) {
        // A source destroyed while tracked stays in the manager's list, so it is skipped here and
        // counts neither as muted nor as unmuted.
        const platform::AudioSource* source = sound.SoundSfx.Get();
        if (!source) continue;
        ++tracked;
        muted += source->Mute ? 1 : 0;
    }
    if (tracked == 0) return std::string("no effect is tracked");
    const bool wantMuted = x.Args[0] == "muted";
    // All or nothing: with 3 live effects of which 2 are muted, both `muted` and `unmuted` fail,
    // as 2 is neither 3 nor 0.
    if (muted == (wantMuted ? tracked : 0)) return std::nullopt;
    return std::to_string(muted) + " of " + std::to_string(tracked) + " tracked effects are muted";
}

ReplayResult CheckMusic(const Context&, const Line& x) {
    const char* usage = "music CLIP|none, or music volume V [D]";
    const SoundManager* manager = SoundManager::TryGetInstance();
    if (x.Args.empty() || x.Args.size() > 3) return platform::ReplayUsage(usage);
    if (!manager) return platform::ReplayProblem("there is no sound manager in the scenes");
    const platform::AudioSource* music = manager->BackgroundMusicSource();
    if (x.Args[0] == "volume") {
        const auto want = x.Args.size() >= 2 ? words::Number(x.Args[1]) : std::nullopt;
        const auto tolerance =
            x.Args.size() == 3 ? words::Number(x.Args[2]) : std::optional<float>(DefaultMusicVolumeTolerance);
        if (!want || !tolerance || *tolerance < 0.0f) return platform::ReplayUsage(usage);
        if (!music) return std::string("there is no music source");
        // The volume is compared whether or not the source is playing. Wanting 0.5 within 0.1, a
        // volume of 0.58 passes (off by 0.08) and 0.65 fails.
        if (std::fabs(music->Volume - *want) <= *tolerance) return std::nullopt;
        return "the music volume is " + words::Text(music->Volume);
    }
    if (x.Args.size() != 1) return platform::ReplayUsage(usage);
    // A source that has stopped, or has no clip, counts as no music and so matches `none`.
    const bool playing = music && music->IsPlaying() && music->Clip;
    const std::string seen = playing ? music->Clip->Name() : "none";
    if (seen == x.Args[0]) return std::nullopt;
    return playing ? "the music plays " + seen : std::string("no music plays");
}

// The kinds to unregister. One registered below must be listed here too, or it outlives the
// teardown.
constexpr std::array<const char*, 3> Kinds = {"sound", "sfx", "music"};

}  // namespace

void RegisterSoundReplayExpectations() {
    platform::ReplayExpectations::Register("sound", CheckSound);
    platform::ReplayExpectations::Register("sfx", CheckSfx);
    platform::ReplayExpectations::Register("music", CheckMusic);
}

void UnregisterSoundReplayExpectations() {
    for (const char* kind : Kinds) platform::ReplayExpectations::Unregister(kind);
}

}  // namespace GameEngine
