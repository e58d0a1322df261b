/*
 * Picks a decoder by file extension, or by trying the codecs when a clip holds its bytes in
 * memory, and yields interleaved float frames whatever the source format. Ogg data goes to Vorbis
 * first and to Opus when Vorbis reports that the stream is not its own. A successful open fills
 * the channel count, frequency and frame count, which Playable checks before a decoder is handed
 * out and which Read and Seek then rely on. Each decoder keeps its own read position and takes no
 * lock, so a caller using several threads must serialise the calls.
 */
#include "platform/backends/al/AudioDecoder.h"

#include <opus/opusfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFileHeader.h"

namespace platform {

namespace {

// Reads the samples of a WAV file straight from its data chunk, a block of frames at a time.
class WavDecoder : public AudioDecoder {
public:
    // Checks the header before opening the stream, so Convert meets just the sample widths it
    // handles. The closing Seek moves past the header to the first sample.
    bool Open(const std::filesystem::path& file, std::string& error) {
        if (!AudioFileHeader::ReadWav(file, _header, error)) return false;
        const int bits = _header.BitsPerSample;
        const bool integer = !_header.FloatSamples && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
        const bool real = _header.FloatSamples && (bits == 32 || bits == 64);
        if (!integer && !real) {
            error = std::to_string(bits) + "-bit " + (_header.FloatSamples ? "float" : "integer") +
                    " samples cannot be decoded (expected 8, 16, 24 or 32-bit integers, or 32 or 64-bit floats)";
            return false;
        }
        // Read steps by BlockAlign per frame while Convert steps by bits / 8 per sample, so the
        // two must agree. 24-bit stereo needs 3 * 2 = 6 bytes; the same samples padded to 4 bytes
        // each would give 8 and are refused.
        if (_header.BlockAlign != bits / 8 * _header.Channels) {
            error = "a frame of " + std::to_string(_header.BlockAlign) + " bytes does not hold " +
                    std::to_string(_header.Channels) + " samples of " + std::to_string(bits) + " bits";
            return false;
        }
        _in.open(file, std::ios::binary);
        if (!_in) {
            error = "cannot open the file";
            return false;
        }
        _channels = _header.Channels;
        _frequency = _header.Frequency;
        _frames = _header.Samples;
        return Seek(0);
    }

    long long Read(float* out, long long frames) override {
        // Stopping at the frames left keeps whatever follows the data chunk from being read as
        // sound. At the end this is 0 and the loop does not run.
        frames = std::min(frames, _frames - _position);
        long long done = 0;
        while (done < frames) {
            // Bounds the byte buffer whatever the request: 10000 frames are read as 4096, 4096 and
            // 1808.
            const long long chunk = std::min<long long>(frames - done, 4096);
            _bytes.resize(static_cast<size_t>(chunk * _header.BlockAlign));
            _in.read(reinterpret_cast<char*>(_bytes.data()), static_cast<std::streamsize>(_bytes.size()));
            // The division drops an incomplete last frame: 10 bytes of 4-byte frames count as 2.
            const long long got = _in.gcount() / _header.BlockAlign;
            Convert(_bytes.data(), out + done * _channels, got * _channels);
            done += got;
            if (got < chunk) break;   // the file is shorter than its data chunk said
        }
        _position += done;
        return done;
    }

    bool Seek(long long frame) override {
        _position = std::clamp(frame, 0LL, _frames);
        // A read that ran into the end of the file leaves the fail bit set, and seekg does nothing
        // while it is; without this a sound could not be rewound after such a read.
        _in.clear();
        _in.seekg(static_cast<std::streamoff>(_header.DataOffset + static_cast<unsigned long long>(_position) *
                                                                     static_cast<unsigned long long>(_header.BlockAlign)));
        return static_cast<bool>(_in);
    }

private:
    // Counts single samples, not frames, so the caller multiplies by the channel count.
    void Convert(const unsigned char* p, float* out, long long samples) const {
        const int bytes = _header.BitsPerSample / 8;
        for (long long i = 0; i < samples; ++i, p += bytes) {
            if (_header.FloatSamples) {
                if (bytes == 4) {
                    float f;
                    std::memcpy(&f, p, 4);
                    out[i] = f;
                } else {
                    double d;
                    std::memcpy(&d, p, 8);
                    out[i] = static_cast<float>(d);
                }
                continue;
            }
            // Silence sits at 128: byte 0 gives -1, 128 gives 0 and 255 about 0.992.
            if (bytes == 1) {
                out[i] = (static_cast<float>(p[0]) - 128.0f) / 128.0f;   // 8-bit WAV samples are unsigned
                continue;
            }
            // Little-endian signed integers, widened to 32 bits by putting them in the top bytes.
            uint32_t u = 0;
            // Puts the sample's sign bit at bit 31, so one cast and one divisor serve every width.
            // For 16 bits the shifts are 16 and 24: bytes 00 40 become 0x40000000, which is 0.5.
            for (int b = 0; b < bytes; ++b) u |= static_cast<uint32_t>(p[b]) << (8 * (4 - bytes + b));
            out[i] = static_cast<float>(static_cast<int32_t>(u) / 2147483648.0);
        }
    }

    AudioFileHeader _header;
    std::ifstream _in;
    std::vector<unsigned char> _bytes;
    // The frame the next Read starts at, kept within 0 and _frames.
    long long _position = 0;
};

// Decodes through vorbisfile. For a stream in memory the library keeps the address of _memory as
// its data source, so the object must stay where it is once opened.
class VorbisDecoder : public AudioDecoder {
public:
    ~VorbisDecoder() override {
        if (_open) ov_clear(&_file);
    }

    // 1 when the file is not Vorbis (so Opus may be tried), 0 when open, -1 on another error.
    int Open(const std::filesystem::path& file, std::string& error) {
        return Opened(ov_fopen(file.string().c_str(), &_file), error);
    }
    // The same over bytes in memory, which must outlive the decoder.
    int Open(std::span<const uint8_t> bytes, std::string& error) {
        // The close callback is null because the bytes belong to the caller.
        _memory = {bytes, 0};
        const ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
        return Opened(ov_open_callbacks(&_memory, &_file, nullptr, 0, callbacks), error);
    }

private:
    struct Memory {
        std::span<const uint8_t> bytes;
        size_t at = 0;
    };
    static size_t MemoryRead(void* out, size_t size, size_t count, void* source) {
        Memory& m = *static_cast<Memory*>(source);
        const size_t want = size * count;
        // MemorySeek refuses places beyond the end, so the subtraction cannot wrap. At the end the
        // count is 0, which the library takes as end of data.
        const size_t n = std::min(want, m.bytes.size() - m.at);
        std::memcpy(out, m.bytes.data() + m.at, n);
        m.at += n;
        // Like fread, the result counts whole items rather than bytes; the test avoids dividing by
        // a zero size.
        return size ? n / size : 0;
    }
    static int MemorySeek(void* source, ogg_int64_t offset, int whence) {
        Memory& m = *static_cast<Memory*>(source);
        const long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<long long>(m.at)
                                                                           : static_cast<long long>(m.bytes.size());
        const long long to = base + offset;
        // A place equal to the size is allowed, since the library seeks to the end to learn the
        // length.
        if (to < 0 || to > static_cast<long long>(m.bytes.size())) return -1;
        m.at = static_cast<size_t>(to);
        return 0;
    }
    static long MemoryTell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

    // Turns the library's result into the three codes of Open. "Not Vorbis" leaves the error text
    // alone, as the Opus attempt that follows writes its own if it fails too.
    int Opened(int result, std::string& error) {
        if (result == OV_ENOTVORBIS) return 1;
        if (result != 0) {
            error = "the Vorbis stream cannot be read (decoder error " + std::to_string(result) + ")";
            return -1;
        }
        _open = true;
        const vorbis_info* info = ov_info(&_file, -1);
        _channels = info ? info->channels : 0;
        _frequency = info ? static_cast<int>(info->rate) : 0;
        // The total is negative when the library cannot tell the length; that becomes 0 frames.
        _frames = std::max<long long>(0, ov_pcm_total(&_file, -1));
        return 0;
    }

public:
    long long Read(float* out, long long frames) override {
        long long done = 0;
        while (done < frames) {
            float** planes = nullptr;
            int section = 0;
            // One call may return far fewer frames than asked, hence the loop. The planes belong
            // to the library and hold one channel each, so they are interleaved before the next
            // call: in stereo, frame 102 of the right channel lands at 102 * 2 + 1 = 205.
            const long got = ov_read_float(&_file, &planes, static_cast<int>(std::min<long long>(frames - done, 4096)),
                                           &section);
            if (got <= 0) break;   // the end, or a hole in the stream the decoder could not bridge
            for (long f = 0; f < got; ++f)
                for (int c = 0; c < _channels; ++c) out[(done + f) * _channels + c] = planes[c][f];
            done += got;
        }
        return done;
    }

    bool Seek(long long frame) override { return ov_pcm_seek(&_file, std::clamp(frame, 0LL, _frames)) == 0; }

private:
    OggVorbis_File _file{};
    Memory _memory;
    bool _open = false;
};

// Decodes through opusfile. A failed open leaves _file null, so the pointer itself tells whether
// there is anything to free.
class OpusDecoder : public AudioDecoder {
public:
    ~OpusDecoder() override {
        if (_file) op_free(_file);
    }

    bool Open(const std::filesystem::path& file, std::string& error) {
        int result = 0;
        _file = op_open_file(file.string().c_str(), &result);
        return Opened(result, error);
    }
    bool Open(std::span<const uint8_t> bytes, std::string& error) {
        int result = 0;
        _file = op_open_memory(bytes.data(), bytes.size(), &result);
        return Opened(result, error);
    }

    bool Opened(int result, std::string& error) {
        if (!_file) {
            error = "neither a Vorbis nor an Opus stream (decoder error " + std::to_string(result) + ")";
            return false;
        }
        _channels = op_channel_count(_file, -1);
        _frequency = 48000;   // Opus always decodes at 48 kHz
        // Opusfile counts this total at 48 kHz too, so it matches _frequency; a negative error
        // result becomes 0.
        _frames = std::max<long long>(0, op_pcm_total(_file, -1));
        return true;
    }

    long long Read(float* out, long long frames) override {
        long long done = 0;
        while (done < frames) {
            // The library takes its room in floats but returns frames per channel: 4096 stereo
            // frames need a room of 8192, and a full read would return 4096.
            const int room = static_cast<int>(std::min<long long>(frames - done, 4096) * _channels);
            const int got = op_read_float(_file, out + done * _channels, room, nullptr);
            if (got <= 0) break;
            done += got;
        }
        return done;
    }

    bool Seek(long long frame) override { return op_pcm_seek(_file, std::clamp(frame, 0LL, _frames)) == 0; }

private:
    OggOpusFile* _file = nullptr;
};

// Runs after a decoder has opened, since the channel count and rate are not known earlier.
// Refusing here destroys the decoder and leaves the reason in the error text.
bool Playable(const AudioDecoder& d, std::string& error) {
    if (d.Channels() == 1 || d.Channels() == 2) {
        if (d.Frequency() > 0) return true;
        error = "a sample rate of " + std::to_string(d.Frequency()) + " Hz (expected above 0)";
        return false;
    }
    error = std::to_string(d.Channels()) + " channels (expected mono or stereo)";
    return false;
}

}  // namespace

// Bytes in memory carry no extension, so the codec is found by trying. A Vorbis stream that is
// recognised but fails to open ends the attempt; Opus is not tried on it.
std::unique_ptr<AudioDecoder> AudioDecoder::Open(const AudioClip& clip, std::string& error) {
    if (!clip.Bytes()) return Open(clip.FilePath(), error);
    const std::span<const uint8_t> bytes(*clip.Bytes());
    std::unique_ptr<AudioDecoder> decoder;
    auto vorbis = std::make_unique<VorbisDecoder>();
    const int result = vorbis->Open(bytes, error);
    if (result < 0) return nullptr;
    if (result == 0) {
        decoder = std::move(vorbis);
    } else {
        auto opus = std::make_unique<OpusDecoder>();
        if (!opus->Open(bytes, error)) return nullptr;
        decoder = std::move(opus);
    }
    if (!Playable(*decoder, error)) return nullptr;
    return decoder;
}

std::unique_ptr<AudioDecoder> AudioDecoder::Open(const std::filesystem::path& file, std::string& error) {
    std::string ext = file.extension().string();
    // The character is taken as unsigned because tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::unique_ptr<AudioDecoder> decoder;
    if (ext == ".wav") {
        auto wav = std::make_unique<WavDecoder>();
        if (!wav->Open(file, error)) return nullptr;
        decoder = std::move(wav);
    } else if (ext == ".ogg" || ext == ".opus") {
        // Both extensions take this path, so an Opus stream named .ogg opens just as well as one
        // named .opus.
        auto vorbis = std::make_unique<VorbisDecoder>();
        const int result = vorbis->Open(file, error);
        if (result < 0) return nullptr;
        if (result == 0) {
            decoder = std::move(vorbis);
        } else {
            // Opens the file anew by its path, so nothing the Vorbis attempt read affects it.
            auto opus = std::make_unique<OpusDecoder>();
            if (!opus->Open(file, error)) return nullptr;
            decoder = std::move(opus);
        }
    } else {
        error = "unknown sound file type '" + ext + "' (expected .wav, .ogg or .opus)";
        return nullptr;
    }
    if (!Playable(*decoder, error)) return nullptr;
    return decoder;
}

}  // namespace platform
