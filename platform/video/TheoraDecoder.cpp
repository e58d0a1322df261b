/*
 * Turns the bytes of an Ogg file into a list of stored picture packets and a separate sound file,
 * then decodes one picture at a time. Open reads and size-checks the file and hands it to
 * OpenBytes, which sorts pages by stream, checks the headers and stores the finished codec as its
 * last step. DecodeNext then feeds the stored packets to libtheora in order and copies the visible
 * part of the result into a texture. The codec state carries over from one frame to the next, so
 * frames have to be decoded in sequence from the first.
 */
#include "platform/video/TheoraDecoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

namespace {

// Splash clips are a few hundred kilobytes; anything far beyond is not a clip of ours.
constexpr uintmax_t MaxClipBytes = 64ull * 1024 * 1024;
// The header may claim frames of up to a million pixels a side, which the decoder would allocate at once; a
// damaged one must not ask for gigabytes. 4096 x 4096 is more than any display the game runs on.
constexpr uint32_t MaxFrameSide = 4096;

// A stream is Unknown until its first complete packet has been examined. Other covers foreign
// formats and also a second Theora or Vorbis stream.
enum class StreamKind { Unknown, Picture, Sound, Other };

// Owns one libogg stream state. Copying is disabled because two copies would both clear the same
// internal buffers.
struct OggStream {
    explicit OggStream(int serial) { ogg_stream_init(&state, serial); }
    ~OggStream() { ogg_stream_clear(&state); }
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    ogg_stream_state state;
    StreamKind kind = StreamKind::Unknown;
    // Header packets accepted so far. Theora and Vorbis both begin with three, so stream data
    // starts once this reaches 3.
    int headers = 0;
};

// The libogg and libvorbis states of one open, released on every way out.
struct Demux {
    Demux() {
        ogg_sync_init(&sync);
        vorbis_info_init(&soundInfo);
        vorbis_comment_init(&soundComment);
    }
    ~Demux() {
        vorbis_comment_clear(&soundComment);
        vorbis_info_clear(&soundInfo);
        ogg_sync_clear(&sync);
    }
    Demux(const Demux&) = delete;
    Demux& operator=(const Demux&) = delete;

    // Streams are matched by Ogg serial number. The check call passes over a state whose
    // initialisation failed.
    OggStream* Find(int serial) {
        for (auto& s : streams)
            if (ogg_stream_check(&s->state) == 0 && s->state.serialno == serial) return s.get();
        return nullptr;
    }

    ogg_sync_state sync;
    vorbis_info soundInfo;
    vorbis_comment soundComment;
    std::vector<std::unique_ptr<OggStream>> streams;
    bool havePicture = false, haveSound = false;
};

}  // namespace

// The libtheora state that outlives opening. The setup is filled in while the headers are read and
// is needed to allocate the context; either may still be null if opening stops early, hence the
// tests in the destructor.
struct TheoraDecoder::Codec {
    Codec() {
        th_info_init(&info);
        th_comment_init(&comment);
    }
    ~Codec() {
        if (context) th_decode_free(context);
        if (setup) th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
    }
    Codec(const Codec&) = delete;
    Codec& operator=(const Codec&) = delete;

    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;
    th_dec_ctx* context = nullptr;
};

TheoraDecoder::TheoraDecoder() = default;
TheoraDecoder::~TheoraDecoder() = default;

// OpenBytes stores the codec only when everything has succeeded, so a failed open reads as closed.
bool TheoraDecoder::IsOpen() const { return _codec && _codec->context; }

void TheoraDecoder::Reset() {
    _codec.reset();
    _packetBytes.clear();
    _packets.clear();
    _audioTrack.clear();
    _width = _height = _picX = _picY = 0;
    _chromaShiftX = _chromaShiftY = 1;
    _fps = 0.0;
    _audioChannels = _audioRate = 0;
    _next = 0;
}

// An empty file passes the checks here and is turned down in OpenBytes for having no picture
// stream.
bool TheoraDecoder::Open(const std::filesystem::path& file, std::string& error) {
    Reset();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no such file";
        return false;
    }
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > MaxClipBytes) {
        error = ec ? "cannot read its size" : "larger than " + std::to_string(MaxClipBytes >> 20) + " MB (expected a short clip)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read it";
        return false;
    }
    return OpenBytes(std::move(bytes), error);
}

bool TheoraDecoder::OpenBytes(std::vector<uint8_t> bytes, std::string& error) {
    Reset();
    if (bytes.size() > MaxClipBytes) {
        error = "larger than " + std::to_string(MaxClipBytes >> 20) + " MB (expected a short clip)";
        return false;
    }
    auto codec = std::make_unique<Codec>();
    Demux demux;
    if (!bytes.empty()) {
        // The whole file goes into libogg as one block, so a later request for more data can only
        // mean the end of the file.
        char* buffer = ogg_sync_buffer(&demux.sync, static_cast<long>(bytes.size()));
        if (!buffer) {
            error = "out of memory";
            return false;
        }
        std::memcpy(buffer, bytes.data(), bytes.size());
        ogg_sync_wrote(&demux.sync, static_cast<long>(bytes.size()));
    }

    ogg_page page;
    ogg_packet packet;
    long consumed = 0;
    for (;;) {
        // 1 is a page, 0 means no complete page is left, and a negative value means bytes had to
        // be skipped to find one, which is treated as damage.
        const int got = ogg_sync_pageout(&demux.sync, &page);
        if (got == 0) break;
        if (got < 0) {
            error = consumed == 0 ? std::string("not an Ogg file, or its first page is damaged")
                                  : "damaged Ogg page after byte " + std::to_string(consumed);
            return false;
        }
        // Because skipped bytes end the loop with an error, this sum is also the file offset just
        // behind the last good page: a 28-byte header and a 42-byte body move it from 0 to 70.
        consumed += page.header_len + page.body_len;
        const int serial = ogg_page_serialno(&page);
        OggStream* stream = demux.Find(serial);
        if (!stream) {
            if (!ogg_page_bos(&page)) continue;   // a page of a stream whose start we never saw
            demux.streams.push_back(std::make_unique<OggStream>(serial));
            stream = demux.streams.back().get();
        }
        if (stream->kind == StreamKind::Other) continue;
        if (ogg_stream_pagein(&stream->state, &page) != 0) {
            error = "damaged Ogg page after byte " + std::to_string(consumed);
            return false;
        }
        // The page is copied before its packets are read, since an Unknown stream may turn out to
        // be sound. The old size is remembered so the copy can be cut off again if it is not.
        const size_t pageStart = _audioTrack.size();
        if (stream->kind == StreamKind::Unknown || stream->kind == StreamKind::Sound) {
            _audioTrack.insert(_audioTrack.end(), page.header, page.header + page.header_len);
            _audioTrack.insert(_audioTrack.end(), page.body, page.body + page.body_len);
        }
        for (;;) {
            // A packet may run over several pages; 0 leaves the unfinished part buffered until the
            // stream's next page. A negative result reports a gap in the data.
            const int out = ogg_stream_packetout(&stream->state, &packet);
            if (out == 0) break;
            if (out < 0) {
                error = "pages missing before byte " + std::to_string(consumed) + " (damaged file)";
                return false;
            }
            if (stream->kind == StreamKind::Unknown) {
                // The havePicture test keeps a second Theora stream from being parsed into the
                // info already filled by the first.
                if (!demux.havePicture && th_decode_headerin(&codec->info, &codec->comment, &codec->setup, &packet) > 0) {
                    stream->kind = StreamKind::Picture;
                    stream->headers = 1;
                    demux.havePicture = true;
                } else if (!demux.haveSound && vorbis_synthesis_idheader(&packet) &&
                           vorbis_synthesis_headerin(&demux.soundInfo, &demux.soundComment, &packet) == 0) {
                    stream->kind = StreamKind::Sound;
                    stream->headers = 1;
                    demux.haveSound = true;
                } else {
                    stream->kind = StreamKind::Other;
                }
                if (stream->kind != StreamKind::Sound) _audioTrack.resize(pageStart);
                continue;
            }
            if (stream->kind == StreamKind::Picture) {
                if (stream->headers < 3) {
                    // A result of 0 would mean picture data, which is too early before three
                    // headers, so it counts as damage as well.
                    const int r = th_decode_headerin(&codec->info, &codec->comment, &codec->setup, &packet);
                    if (r <= 0) {
                        error = "damaged picture header " + std::to_string(stream->headers + 1);
                        return false;
                    }
                    ++stream->headers;
                    continue;
                }
                // The span is recorded before the bytes are appended, so the current size is its
                // offset. Packets of 500, 0 and 300 bytes give offsets 0, 500 and 500; the empty
                // one still counts as a frame. Offsets stay valid when the byte vector grows,
                // where pointers would not.
                _packets.push_back({_packetBytes.size(), static_cast<size_t>(packet.bytes)});
                _packetBytes.insert(_packetBytes.end(), packet.packet, packet.packet + packet.bytes);
            } else if (stream->kind == StreamKind::Sound && stream->headers < 3) {
                // Sound headers are parsed just to validate them and learn channels and rate.
                // Later sound packets are drained and dropped, as their pages are already in the
                // track.
                if (vorbis_synthesis_headerin(&demux.soundInfo, &demux.soundComment, &packet) != 0) {
                    error = "damaged sound header " + std::to_string(stream->headers + 1);
                    return false;
                }
                ++stream->headers;
            }
        }
    }
    // Reached when the input is too short to hold even a page header, for example 10 bytes.
    if (consumed == 0 && !bytes.empty()) {
        error = "not an Ogg file (no page in it)";
        return false;
    }
    // Bytes left behind the last complete page mean the file was cut off.
    if (demux.sync.fill > demux.sync.returned) {
        error = "ends inside a page after byte " + std::to_string(consumed) + " (truncated file)";
        return false;
    }
    OggStream* picture = nullptr;
    OggStream* sound = nullptr;
    for (auto& s : demux.streams) {
        if (s->kind == StreamKind::Picture) picture = s.get();
        if (s->kind == StreamKind::Sound) sound = s.get();
    }
    if (!picture) {
        error = "no Theora picture stream";
        return false;
    }
    if (picture->headers < 3) {
        error = "picture headers incomplete";
        return false;
    }
    if (sound && sound->headers < 3) {
        error = "sound headers incomplete";
        return false;
    }
    if (_packets.empty()) {
        error = "no picture frames";
        return false;
    }
    const th_info& info = codec->info;
    // A shift of 1 halves the colour planes along that axis: both ways for 4:2:0, width only for
    // 4:2:2, neither for 4:4:4.
    switch (info.pixel_fmt) {
    case TH_PF_420: _chromaShiftX = 1, _chromaShiftY = 1; break;
    case TH_PF_422: _chromaShiftX = 1, _chromaShiftY = 0; break;
    case TH_PF_444: _chromaShiftX = 0, _chromaShiftY = 0; break;
    default: error = "unknown pixel format"; return false;
    }
    // Must come before th_decode_alloc, which reserves memory according to these sizes.
    if (info.frame_width > MaxFrameSide || info.frame_height > MaxFrameSide) {
        error = "frames of " + std::to_string(info.frame_width) + " x " + std::to_string(info.frame_height) +
                " pixels (expected at most " + std::to_string(MaxFrameSide) + " a side)";
        return false;
    }
    // Also protects the division for the frame rate below. The picture may be smaller than the
    // coded frame: 1080 rows at offset 8 fit a frame of 1088.
    if (info.fps_numerator == 0 || info.fps_denominator == 0 || info.pic_width == 0 || info.pic_height == 0 ||
        info.pic_x + info.pic_width > info.frame_width || info.pic_y + info.pic_height > info.frame_height) {
        error = "impossible picture size or frame rate in the header";
        return false;
    }
    codec->context = th_decode_alloc(&codec->info, codec->setup);
    if (!codec->context) {
        error = "the picture decoder refused the header";
        return false;
    }
    _width = static_cast<int>(info.pic_width);
    _height = static_cast<int>(info.pic_height);
    _picX = static_cast<int>(info.pic_x);
    _picY = static_cast<int>(info.pic_y);
    _fps = static_cast<double>(info.fps_numerator) / static_cast<double>(info.fps_denominator);
    if (sound) {
        _audioChannels = demux.soundInfo.channels;
        _audioRate = static_cast<int>(demux.soundInfo.rate);
    } else {
        // A stream that never completed a packet stays Unknown and can leave pages here, and
        // HasAudio goes by emptiness alone.
        _audioTrack.clear();
    }
    _codec = std::move(codec);
    return true;
}

void TheoraDecoder::AllocateTexture(VideoTexture& texture) const {
    texture.Allocate(_width, _height, _chromaShiftX, _chromaShiftY);
}

// At the end it returns false and leaves the error text untouched, which tells the end from a
// failure. A failed frame does not advance the index.
bool TheoraDecoder::DecodeNext(VideoTexture& out, std::string& error) {
    if (!IsOpen() || _next >= FrameCount()) return false;
    const PacketSpan span = _packets[static_cast<size_t>(_next)];
    ogg_packet packet{};
    packet.packet = _packetBytes.data() + span.offset;
    packet.bytes = static_cast<long>(span.size);
    packet.e_o_s = _next == FrameCount() - 1 ? 1 : 0;
    packet.granulepos = -1;
    // The three header packets come first, so frame 0 is packet 3.
    packet.packetno = _next + 3;
    const int result = th_decode_packetin(_codec->context, &packet, nullptr);
    // Relies on the texture still holding the previous picture, so callers should pass the same
    // one each time. It is not marked changed.
    if (result == TH_DUPFRAME) {   // the same picture again: nothing to copy
        ++_next;
        return true;
    }
    if (result < 0) {
        error = "damaged picture in frame " + std::to_string(_next);
        return false;
    }
    // These planes point into the decoder's own memory, so the pixels are copied out before
    // another packet is decoded.
    th_ycbcr_buffer planes;
    if (th_decode_ycbcr_out(_codec->context, planes) != 0) {
        error = "no picture for frame " + std::to_string(_next);
        return false;
    }
    // Colour plane sizes round up: a width of 101 with shift 1 gives (101 + 1) >> 1 = 51. A
    // texture that already fits is reused.
    if (out.Width() != _width || out.Height() != _height || out.PlaneWidth(1) != ((_width + _chromaShiftX) >> _chromaShiftX) ||
        out.PlaneHeight(1) != ((_height + _chromaShiftY) >> _chromaShiftY))
        AllocateTexture(out);
    for (int p = 0; p < 3; ++p) {
        const int shiftX = p == 0 ? 0 : _chromaShiftX, shiftY = p == 0 ? 0 : _chromaShiftY;
        const int w = out.PlaneWidth(p), h = out.PlaneHeight(p);
        // The picture's offset shrinks with the plane: 16 becomes 8 in a halved one.
        const int x0 = _picX >> shiftX, y0 = _picY >> shiftY;
        if (x0 + w > planes[p].width || y0 + h > planes[p].height) {
            error = "picture outside the decoded frame";
            return false;
        }
        // Copied row by row because decoder rows are a stride apart, while texture rows lie
        // directly one after another.
        for (int row = 0; row < h; ++row)
            std::memcpy(out.Plane(p) + static_cast<size_t>(row) * static_cast<size_t>(w),
                        planes[p].data + static_cast<ptrdiff_t>(y0 + row) * planes[p].stride + x0, static_cast<size_t>(w));
    }
    // Done after all three planes, so a picture that failed halfway is not announced as new.
    out.MarkChanged();
    ++_next;
    return true;
}

}  // namespace platform
