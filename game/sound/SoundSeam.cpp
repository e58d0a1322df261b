/*
 * Holds the one sound handler of the process and passes it the requests that carry what their kind
 * needs.
 */
#include "game/sound/SoundSeam.h"

#include <utility>

#include "platform/audio/AudioSource.h"

namespace GameEngine {

namespace {

// Built on the first call, so a handler can be installed at any time, even during static
// initialization.
SoundSeam::Handler& Installed() {
    static SoundSeam::Handler handler;
    return handler;
}

}  // namespace

platform::Ref<platform::AudioSource> SoundSeam::Request(const SfxRequest& request) {
    const bool play = request.Kind != SfxRequest::Kinds::Stop;
    if (play && (!request.Clip || request.Clip->IsEmpty())) return {};
    if (!play && !request.Source) return {};
    const Handler& handler = Installed();
    if (!handler) return {};
    return handler(request);
}

SoundSeam::Handler SoundSeam::SetHandler(Handler handler) { return std::exchange(Installed(), std::move(handler)); }

}  // namespace GameEngine
