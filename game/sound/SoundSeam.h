#pragma once
// The one way every game component asks for a sound: abilities, health, auto-respawn, the level manager, exits,
// checkpoints, doors, trigger zones, key holders and deadly volumes all go through SoundSeam::Request. The sound
// manager installs itself as the handler while it is enabled; without one every request is dropped. Tests
// install one that records, so a caller that forgets its sound is caught.

#include <functional>

#include "platform/math/Vector3.h"
#include "platform/object/Ref.h"
#include "platform/scene/AssetPath.h"

namespace platform {
class AudioSource;
}

namespace GameEngine {

struct SfxRequest {
    enum class Kinds {
        Play,         ///< once, at Position and Volume
        PlayLooping,  ///< looping at Position and Volume until stopped; the handler returns its source
        Stop,         ///< stop and destroy Source (a looping sound an earlier request returned)
    };
    Kinds Kind = Kinds::Play;
    // The clip to play; borrowed for the call, so a request made every frame copies nothing.
    const platform::AssetPath* Clip = nullptr;
    platform::Vector3 Position;
    /// 0..1, the caller's volume for this sound.
    float Volume = 1.0f;
    platform::Ref<platform::AudioSource> Source;
};

class SoundSeam {
public:
    // Plays, loops or stops what is asked, through the installed handler. A play request without a clip (or
    // with an empty one) and a stop request without a source are dropped here, so callers need not check. The
    // result is the looping source, none for the other kinds and whenever nothing plays.
    using Handler = std::function<platform::Ref<platform::AudioSource>(const SfxRequest&)>;

    static platform::Ref<platform::AudioSource> Request(const SfxRequest& request);
    // Installs the sound manager (or a test's recorder); an empty handler drops every request again. Returns
    // the handler it replaces.
    static Handler SetHandler(Handler handler);
};

// A one-shot sound at a spot in the world, the most common request.
inline void PlaySfxAt(const platform::AssetPath& clip, platform::Vector3 position, float volume) {
    SoundSeam::Request({SfxRequest::Kinds::Play, &clip, position, volume, {}});
}

}  // namespace GameEngine
