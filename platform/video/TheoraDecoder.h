#pragma once
// Reads an Ogg file with a Theora picture stream and, optionally, a Vorbis sound stream. The whole file is read and
// split into its streams when opened (splash clips are small): the picture packets are kept for decoding one by one,
// the sound stream's pages are kept as a standalone Ogg Vorbis file for the audio model to play. Every length and
// header is checked; a damaged file gives an error line's reason, never a crash. Decoding a frame copies the
// picture into a VideoTexture sized at open, so a steady frame allocates nothing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/VideoTexture.h"

namespace platform {

class TheoraDecoder {
public:
    TheoraDecoder();
    ~TheoraDecoder();
    TheoraDecoder(const TheoraDecoder&) = delete;
    TheoraDecoder& operator=(const TheoraDecoder&) = delete;

    // False with a short reason in `error` (no file name; the caller adds it). Opening again starts afresh.
    bool Open(const std::filesystem::path& file, std::string& error);
    bool OpenBytes(std::vector<uint8_t> bytes, std::string& error);
    bool IsOpen() const;

    // The displayed picture, in pixels.
    int Width() const { return _width; }
    int Height() const { return _height; }
    double FramesPerSecond() const { return _fps; }
    int FrameCount() const { return static_cast<int>(_packets.size()); }
    // Seconds: FrameCount frames at FramesPerSecond.
    double Duration() const { return _fps > 0 ? FrameCount() / _fps : 0.0; }

    bool HasAudio() const { return !_audioTrack.empty(); }
    int AudioChannels() const { return _audioChannels; }
    int AudioRate() const { return _audioRate; }
    // The sound stream's pages as a file of its own (empty without sound).
    const std::vector<uint8_t>& AudioTrack() const { return _audioTrack; }

    // Index of the frame the next DecodeNext gives (0 after Open and Rewind).
    int NextFrame() const { return _next; }
    // Decodes the next frame into `out` (sized by Open's picture) and marks it changed. False at the end, or with a
    // reason in `error` when the frame's packet is damaged.
    bool DecodeNext(VideoTexture& out, std::string& error);
    // Back to the first frame (a key frame, so nothing before it is needed).
    void Rewind() { _next = 0; }
    // Sizes `texture` for this clip's picture.
    void AllocateTexture(VideoTexture& texture) const;

private:
    struct Codec;
    struct PacketSpan {
        size_t offset = 0;
        size_t size = 0;
    };

    void Reset();

    std::unique_ptr<Codec> _codec;
    std::vector<uint8_t> _packetBytes;   // every picture packet, back to back
    std::vector<PacketSpan> _packets;
    std::vector<uint8_t> _audioTrack;
    int _width = 0, _height = 0;
    int _picX = 0, _picY = 0;
    int _chromaShiftX = 1, _chromaShiftY = 1;
    double _fps = 0.0;
    int _audioChannels = 0, _audioRate = 0;
    int _next = 0;
};

}  // namespace platform
