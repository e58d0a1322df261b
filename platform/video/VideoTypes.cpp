/*
 * Describes both video components to the type registry by name, tying each string to a member
 * pointer.
 */
#include "platform/video/VideoTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/video/VideoImage.h"
#include "platform/video/VideoPlayer.h"

namespace platform {

void RegisterVideoTypes(TypeRegistry& r) {
    // The two listeners are not registered, so they are set from C++ code. The type name matches
    // what TypeName() returns; change both together.
    r.Register<VideoPlayer>("VideoPlayer")
        .Field("Clip", &VideoPlayer::Clip)
        .Field("PlayOnAwake", &VideoPlayer::PlayOnAwake)
        .Field("IsLooping", &VideoPlayer::IsLooping)
        .Field("AudioVolume", &VideoPlayer::AudioVolume)
        .Field("AudioOutput", &VideoPlayer::AudioOutput)
        .Operation("Prepare", &VideoPlayer::Prepare)
        .Operation("Play", &VideoPlayer::Play)
        .Operation("Pause", &VideoPlayer::Pause)
        .Operation("Stop", &VideoPlayer::Stop);
    r.Register<VideoImage>("VideoImage").Field("Player", &VideoImage::Player);
}

}  // namespace platform
