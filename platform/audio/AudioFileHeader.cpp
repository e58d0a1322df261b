/*
 * Works out the channel count, rate and number of sample frames of a WAV or Ogg file from a few
 * small reads. Read picks a reader by extension. The WAV reader walks the RIFF chunks in file
 * order until it meets the data chunk, while both Ogg readers cut a head and a tail out of the
 * stream and hand them to ParseOgg. Results gather in a local header that is copied to `out` just
 * before returning true, so a failed call leaves the caller's struct as it was.
 */
#include "platform/audio/AudioFileHeader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

namespace {

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Bytes are put together low byte first, so the host's byte order and the alignment of p do not
// matter. Each is widened to 32 bits before its shift, since a plain byte would become a signed
// int and a top byte of 0x80 or more would reach the sign bit. The bytes 44 AC 00 00 give 0xAC44 =
// 44100.
uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const unsigned char* p) { return static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32); }

// The size is taken once, before opening, and the callers' bounds checks rest on that number. The
// error_code form turns a missing file into an error text instead of an exception.
bool Open(const std::filesystem::path& file, std::ifstream& in, uint64_t& size, std::string& error) {
    std::error_code ec;
    size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read the file (" + ec.message() + ")";
        return false;
    }
    in.open(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    return true;
}

// A short read counts as failure. It also leaves the stream's fail bit set, so further seeks and
// reads fail until clear() is called.
bool ReadExact(std::ifstream& in, unsigned char* buffer, size_t count) {
    in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

// Wave format tags we can take a length from: the sample frame size is fixed for all of them.
constexpr uint16_t WavePcm = 1;
constexpr uint16_t WaveFloat = 3;
constexpr uint16_t WaveExtensible = 0xFFFE;

}  // namespace

// The fmt chunk has to come before data, because the frame count is the data size divided by the
// block size. The walk ends at the first data chunk; whatever follows it is not looked at.
bool AudioFileHeader::ReadWav(const std::filesystem::path& file, AudioFileHeader& out, std::string& error) {
    std::ifstream in;
    uint64_t fileSize = 0;
    if (!Open(file, in, fileSize, error)) return false;

    unsigned char riff[12];
    if (fileSize < 12 || !ReadExact(in, riff, 12)) {
        error = "file of " + std::to_string(fileSize) + " bytes is too short for a RIFF header (12 bytes)";
        return false;
    }
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file (expected 'RIFF' and 'WAVE' at the start)";
        return false;
    }

    bool haveFormat = false;
    uint16_t blockAlign = 0;
    AudioFileHeader header;
    uint64_t offset = 12;
    // Fewer than 8 bytes left cannot hold another chunk header, so stray bytes at the end just
    // finish the walk, and the message after the loop tells which chunk was not found.
    while (offset + 8 <= fileSize) {
        unsigned char chunk[8];
        if (!ReadExact(in, chunk, 8)) break;
        offset += 8;
        uint32_t chunkSize = U32(chunk + 4);
        // Cannot wrap below zero, as the loop condition made sure the 8 header bytes fit. From
        // here on `offset` is the start of the chunk's body.
        uint64_t left = fileSize - offset;
        std::string_view id(reinterpret_cast<const char*>(chunk), 4);

        if (id == "fmt ") {
            if (chunkSize < 16 || chunkSize > left) {
                error = "fmt chunk of " + std::to_string(chunkSize) + " bytes is damaged (expected 16 or more, " +
                        std::to_string(left) + " left in the file)";
                return false;
            }
            unsigned char fmt[16];
            if (!ReadExact(in, fmt, 16)) {
                error = "fmt chunk cut short";
                return false;
            }
            uint16_t tag = U16(fmt);
            header.Channels = U16(fmt + 2);
            // Capped at the largest int so the cast cannot give a negative rate; a rate of 0 is
            // refused below.
            header.Frequency = static_cast<int>(std::min<uint32_t>(U32(fmt + 4), 0x7FFFFFFF));
            blockAlign = U16(fmt + 12);
            uint16_t bits = U16(fmt + 14);
            // An extensible header names the real encoding in the first two bytes of its sub-format.
            if (tag == WaveExtensible && chunkSize >= 26) {
                // After the 16 common bytes come 8 bytes of extension fields, so the sub-format
                // starts at byte 24 of the chunk, index 8 here. Reading its first two bytes needs
                // a chunk of 26.
                unsigned char extension[10];
                if (ReadExact(in, extension, 10)) tag = U16(extension + 8);
            }
            header.BitsPerSample = bits;
            header.FloatSamples = tag == WaveFloat;
            if (tag != WavePcm && tag != WaveFloat && tag != WaveExtensible) {
                error = "unsupported WAV encoding " + std::to_string(tag) + " (expected PCM or float samples)";
                return false;
            }
            // A block size above 0 is also what keeps the division in the data branch from
            // dividing by zero.
            if (header.Channels < 1 || header.Frequency < 1 || bits < 1 || blockAlign < 1) {
                error = "fmt chunk has " + std::to_string(header.Channels) + " channels, " +
                        std::to_string(header.Frequency) + " Hz, " + std::to_string(bits) +
                        " bits, block " + std::to_string(blockAlign) + " (expected all above 0)";
                return false;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "data chunk before any fmt chunk";
                return false;
            }
            if (chunkSize > left) {
                error = "data chunk of " + std::to_string(chunkSize) + " bytes runs past the end of the file (" +
                        std::to_string(left) + " bytes left)";
                return false;
            }
            // Integer division drops an incomplete last frame. 16-bit stereo has a block of 4, so
            // 176400 bytes give 44100 frames, one second at 44100 Hz.
            header.Samples = chunkSize / blockAlign;
            header.DataOffset = offset;
            header.BlockAlign = blockAlign;
            out = header;
            return true;
        } else if (chunkSize > left) {
            error = "chunk '" + std::string(id) + "' of " + std::to_string(chunkSize) +
                    " bytes runs past the end of the file";
            return false;
        }
        // Chunks are padded to an even size.
        uint64_t skip = chunkSize + (chunkSize & 1u);
        offset += skip;
        // The seek goes to an absolute place because the fmt branch has already read 16 or 26
        // bytes of its body, while skipped chunks have had none read.
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in) break;
    }
    error = haveFormat ? "no data chunk" : "no fmt chunk";
    return false;
}

namespace {

// The fixed part of a page header; a table of up to 255 one-byte segment sizes follows it.
constexpr size_t OggPageHeader = 27;

struct OggPage {
    uint64_t granule = 0;
    uint32_t serial = 0;
    size_t headerSize = 0;   // header plus segment table
    size_t bodySize = 0;
};

// Parses a page header at p with `available` bytes after it; false when it is not a whole page header.
bool ParsePage(const unsigned char* p, size_t available, OggPage& page) {
    // The length test comes first so that the signature and p[26] are read inside the buffer. Byte
    // 4 is the Ogg structure version, which is 0.
    if (available < OggPageHeader || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return false;
    size_t segments = p[26];
    if (available < OggPageHeader + segments) return false;
    page.granule = U64(p + 6);
    page.serial = U32(p + 14);
    page.headerSize = OggPageHeader + segments;
    page.bodySize = 0;
    // The body size is the sum of the table: entries 255 and 45 make 300 bytes. It is not held
    // against `available`, so a caller that reads the body must limit it itself.
    for (size_t i = 0; i < segments; ++i) page.bodySize += p[OggPageHeader + i];
    return true;
}

}  // namespace

namespace {

// The first page holds only the codec's identification packet; 27 + 255 header bytes and a body of at most 255 * 255
// bytes, of which we need the first few. The last page of the stream carries the position of its last sample;
// pages are at most ~64 KiB, so the final one starts within the last 64 KiB + one header of the stream.
constexpr uint64_t OggHeadBytes = OggPageHeader + 255 + 64;
// The largest page takes 27 + 255 + 65025 = 65307 bytes, so these 65818 bytes hold all of a page
// that ends the stream.
constexpr uint64_t OggTailBytes = 65536 + OggPageHeader + 255;

// What the first and the last bytes of an Ogg stream say: its codec, channels, rate and length.
bool ParseOgg(const unsigned char* head, size_t headSize, const unsigned char* tail, size_t tailSize,
              AudioFileHeader& out, std::string& error) {
    OggPage first;
    if (!ParsePage(head, headSize, first)) {
        error = "not an Ogg file (expected an 'OggS' page at the start)";
        return false;
    }
    const unsigned char* packet = head + first.headerSize;
    // The page may be longer than the head buffer, so only the bytes really present count towards
    // the packet.
    size_t packetBytes = std::min(first.bodySize, headSize - first.headerSize);

    long long preSkip = 0;
    AudioFileHeader header;
    // 16 bytes reach exactly to the end of the rate: a type byte, "vorbis", a 4-byte version, the
    // channel count at 11 and the rate at 12 to 15.
    if (packetBytes >= 16 && packet[0] == 1 && std::memcmp(packet + 1, "vorbis", 6) == 0) {
        header.Channels = packet[11];
        header.Frequency = static_cast<int>(std::min<uint32_t>(U32(packet + 12), 0x7FFFFFFF));
    } else if (packetBytes >= 19 && std::memcmp(packet, "OpusHead", 8) == 0) {
        header.Channels = packet[9];
        // Samples the decoder throws away at the start. The granule position counts them, so they
        // are taken off the length.
        preSkip = U16(packet + 10);
        header.Frequency = 48000;   // Opus granule positions always count 48 kHz samples
    } else {
        error = "Ogg stream is neither Vorbis nor Opus";
        return false;
    }
    if (header.Channels < 1 || header.Frequency < 1) {
        error = "Ogg identification header has " + std::to_string(header.Channels) + " channels at " +
                std::to_string(header.Frequency) + " Hz (expected both above 0)";
        return false;
    }
    // Tries each offset from the end backwards, so the first match is the last usable page. `i`
    // begins one too high because the condition lowers it before the body runs: a tail of 100
    // bytes begins at 74 and first tests 73, where 27 bytes remain. A tail under 27 bytes skips
    // the loop.
    for (size_t i = tailSize >= OggPageHeader ? tailSize - OggPageHeader + 1 : 0; i-- > 0;) {
        OggPage page;
        if (!ParsePage(tail + i, tailSize - i, page) || page.serial != first.serial) continue;
        if (page.granule == ~0ull) continue;   // no packet ends on this page
        // Clearing the top bit keeps the cast from going negative, and a pre-skip beyond the
        // position gives 0 frames. An Opus position of 480312 with a pre-skip of 312 gives 480000
        // frames, 10 seconds.
        long long samples = static_cast<long long>(page.granule & 0x7FFFFFFFFFFFFFFFull) - preSkip;
        header.Samples = std::max(0LL, samples);
        out = header;
        return true;
    }
    error = "no final Ogg page with a sample position";
    return false;
}

}  // namespace

bool AudioFileHeader::ReadOgg(const std::filesystem::path& file, AudioFileHeader& out, std::string& error) {
    std::ifstream in;
    uint64_t fileSize = 0;
    if (!Open(file, in, fileSize, error)) return false;
    std::vector<unsigned char> head(static_cast<size_t>(std::min<uint64_t>(fileSize, OggHeadBytes)));
    if (!ReadExact(in, head.data(), head.size())) {
        error = "cannot read the first Ogg page";
        return false;
    }
    // For a file of up to 65818 bytes the tail is the whole file and overlaps the head, so a
    // stream of a single page is still measured from that page.
    std::vector<unsigned char> tail(static_cast<size_t>(std::min<uint64_t>(fileSize, OggTailBytes)));
    in.clear();
    in.seekg(static_cast<std::streamoff>(fileSize - tail.size()));
    if (!ReadExact(in, tail.data(), tail.size())) {
        error = "cannot read the end of the Ogg stream";
        return false;
    }
    return ParseOgg(head.data(), head.size(), tail.data(), tail.size(), out, error);
}

// Head and tail are views into the caller's bytes, with nothing copied. An empty span gives two
// sizes of 0 and fails at the first page check.
bool AudioFileHeader::ReadOgg(std::span<const uint8_t> bytes, AudioFileHeader& out, std::string& error) {
    const size_t headSize = static_cast<size_t>(std::min<uint64_t>(bytes.size(), OggHeadBytes));
    const size_t tailSize = static_cast<size_t>(std::min<uint64_t>(bytes.size(), OggTailBytes));
    return ParseOgg(bytes.data(), headSize, bytes.data() + (bytes.size() - tailSize), tailSize, out, error);
}

bool AudioFileHeader::Read(const std::filesystem::path& file, AudioFileHeader& out, std::string& error) {
    std::string ext = file.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".wav") return ReadWav(file, out, error);
    if (ext == ".ogg") return ReadOgg(file, out, error);
    error = "unknown sound file type '" + ext + "' (expected .wav or .ogg)";
    return false;
}

}  // namespace platform
