/*
 * Finds the player a UI image shows and holds its picture back until a frame is there.
 */
#include "platform/video/VideoImage.h"

namespace platform {

VideoPlayer* VideoImage::ShownPlayer() const {
    if (VideoPlayer* player = Player.Get()) return player;
    return GetComponent<VideoPlayer>();
}

const VideoTexture* VideoImage::Picture() const {
    const VideoPlayer* player = ShownPlayer();
    // Allocated planes are not enough: Frame() is -1 until one is decoded.
    if (!player || !player->Texture() || player->Frame() < 0 || player->Texture()->IsEmpty()) return nullptr;
    return player->Texture().get();
}

}  // namespace platform
