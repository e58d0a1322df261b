#pragma once
// A UI rect that shows a video player's picture, tinted by its colour (as an image tints its sprite). It draws
// nothing until the player has read its clip. The drawing backend turns the Y'CbCr planes into colour.

#include "platform/object/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoTexture.h"

namespace platform {

class VideoImage : public Graphic {
public:
    Ref<VideoPlayer> Player;   ///< whose picture; none: the video player on the same object

    std::string TypeName() const override { return "VideoImage"; }

    // The player shown, or nullptr.
    VideoPlayer* ShownPlayer() const;
    // The picture to draw, or nullptr while there is none.
    const VideoTexture* Picture() const;
};

}  // namespace platform
