// Clips loaded from files written here byte by byte: WAV chunk walking, Ogg first and last pages, the cache, and
// one clear error line for each kind of damage.

#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioFileHeader.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

using Bytes = std::vector<unsigned char>;

// WAV and Ogg store numbers with the low byte first: 22050, which is 0x5622, is written as 22 56.
// Put32 and Put64 build on this by writing their low half first.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void Put64(Bytes& b, uint64_t v) {
    Put32(b, static_cast<uint32_t>(v));
    Put32(b, static_cast<uint32_t>(v >> 32));
}
// Writes the characters without the closing zero, because chunk and page marks have a fixed length
// and no terminator.
void PutText(Bytes& b, const char* s) {
    while (*s) b.push_back(static_cast<unsigned char>(*s++));
}

// Describes one WAV file, sound or damaged. The defaults make a valid file with 11025 frames of 4
// bytes, 44100 bytes of sound; a test overrides only the field it is about.
struct WavSpec {
    uint16_t format = 1;           // PCM
    uint16_t channels = 2;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    uint32_t frames = 11025;       // half a second at 22050 Hz
    bool extraChunk = true;        // an odd-sized LIST chunk before the data, to exercise padding
    bool dataBeforeFmt = false;
    int32_t dataSizeSlack = 0;     // added to the data size written in the header
};

// Builds the fmt and data chunks apart and then joins them in the order asked for, so a file can
// be wrong in one respect and right in all others.
Bytes MakeWav(const WavSpec& w) {
    // The bytes of one frame across all channels: 2 channels of 16 bits give 2 * 16 / 8 = 4.
    uint16_t block = static_cast<uint16_t>(w.channels * w.bits / 8);
    Bytes fmt;
    PutText(fmt, "fmt ");
    Put32(fmt, 16);
    Put16(fmt, w.format);
    Put16(fmt, w.channels);
    Put32(fmt, w.rate);
    Put32(fmt, w.rate * block);
    Put16(fmt, block);
    Put16(fmt, w.bits);
    Bytes data;
    uint32_t dataBytes = w.frames * block;
    PutText(data, "data");
    // Only the size in the header takes the slack; the sound bytes that follow keep their true
    // number. The sum is made in 64 bits so that a negative slack works too.
    Put32(data, static_cast<uint32_t>(static_cast<int64_t>(dataBytes) + w.dataSizeSlack));
    data.resize(data.size() + dataBytes, 0);

    Bytes body;
    PutText(body, "WAVE");
    // This order leaves out the LIST chunk, so the misplaced data chunk is the first one a reader
    // meets.
    if (w.dataBeforeFmt) {
        body.insert(body.end(), data.begin(), data.end());
        body.insert(body.end(), fmt.begin(), fmt.end());
    } else {
        body.insert(body.end(), fmt.begin(), fmt.end());
        if (w.extraChunk) {
            PutText(body, "LIST");
            // The size counts the 3 text bytes but not the pad byte. A reader that steps by the
            // size alone lands one byte early and misses the data chunk.
            Put32(body, 3);
            PutText(body, "abc");
            body.push_back(0);   // pad byte
        }
        body.insert(body.end(), data.begin(), data.end());
    }
    Bytes file;
    PutText(file, "RIFF");
    // The RIFF size counts what follows it, from WAVE on, so it leaves out the 8 bytes of mark and
    // size.
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// One Ogg page holding `body` as a single packet.
void PutOggPage(Bytes& b, uint8_t type, uint64_t granule, uint32_t serial, uint32_t sequence, const Bytes& body) {
    PutText(b, "OggS");
    b.push_back(0);
    b.push_back(type);
    Put64(b, granule);
    Put32(b, serial);
    Put32(b, sequence);
    Put32(b, 0);   // checksum: not checked by the header reader
    b.push_back(1);
    // The single segment's length has to fit one byte, and in Ogg a length of 255 would mean that
    // the packet goes on. Bodies must therefore stay below 255 bytes; the longest used here has
    // 200.
    b.push_back(static_cast<unsigned char>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
}

// The first packet of a Vorbis stream, 30 bytes long. The tests vary only the channels and the
// rate; the other fields are filled so that the packet is complete.
Bytes VorbisIdentification(uint8_t channels, uint32_t rate) {
    Bytes p;
    p.push_back(1);
    PutText(p, "vorbis");
    Put32(p, 0);
    p.push_back(channels);
    Put32(p, rate);
    Put32(p, 0);
    Put32(p, 128000);
    Put32(p, 0);
    p.push_back(0xB8);
    p.push_back(1);
    return p;
}

class AudioClipTest : public ::testing::Test {
protected:
    // Each test gets its own new directory as resource root, so files from one test cannot be
    // found by another. Printing is off because several tests cause errors on purpose.
    void SetUp() override {
        Log::SetPrintEnabled(false);
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/tesmora-audioclip-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        AudioClip::SetResourceRoot(root);
    }
    void TearDown() override {
        // The shared root is pointed back to its usual place before the directory behind it is
        // removed.
        AudioClip::SetResourceRoot("content/resources");
        std::filesystem::remove_all(root);
        Log::SetPrintEnabled(true);
    }
    void Write(const std::string& relative, const Bytes& bytes) {
        std::filesystem::path p = root / relative;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a test loads it.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path root;
};

}  // namespace

TEST_F(AudioClipTest, WavHeaderGivesNameFormatAndLength) {
    Write("Audio/Sfx/Jump.wav", MakeWav({}));
    auto clip = AudioClip::Load("Audio/Sfx/Jump.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Jump");
    EXPECT_EQ(clip->ResourcePath(), "Audio/Sfx/Jump.wav");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Samples(), 11025);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);   // 11025 frames at 22050 per second
}

TEST_F(AudioClipTest, WavLengthComesFromTheDataSizeWhateverTheSampleFormat) {
    // 8-bit mono at 8000 Hz and 32-bit float stereo at 48000 Hz: frames = data bytes / (channels * bytes per sample).
    Write("a.wav", MakeWav({.format = 1, .channels = 1, .rate = 8000, .bits = 8, .frames = 12000}));
    // 96000 frames of 2 channels and 4 bytes are 768000 bytes. Divided by 8 bytes per frame and
    // 48000 frames per second that gives 2 s.
    Write("b.wav", MakeWav({.format = 3, .channels = 2, .rate = 48000, .bits = 32, .frames = 96000}));
    auto a = AudioClip::Load("a.wav");
    auto b = AudioClip::Load("b.wav");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(a->Length(), 1.5f);
    EXPECT_FLOAT_EQ(b->Length(), 2.0f);
}

TEST_F(AudioClipTest, LoadIsCachedAndFindsTheExtension) {
    Write("Music/Theme.wav", MakeWav({}));
    auto first = AudioClip::Load("Music/Theme.wav");
    // Compares the pointers: the second load must return the same clip, not an equal one read
    // again.
    EXPECT_EQ(AudioClip::Load("Music/Theme.wav"), first);
    auto bare = AudioClip::Load("Music/Theme");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->FilePath(), root / "Music/Theme.wav");
}

TEST_F(AudioClipTest, DamagedOrMissingFilesGiveOneErrorLineAndNoClip) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    Bytes shortFile = {'R', 'I', 'F', 'F', 0, 0};
    Bytes notRiff = MakeWav({});
    notRiff[0] = 'X';
    Bytes cutData = MakeWav({});
    // Removes 100 bytes of sound while the header still promises all 44100. The oversized case
    // reaches the same error from the other side, with a whole body and a size 1000 too large.
    cutData.erase(cutData.end() - 100, cutData.end());
    Bytes noData = MakeWav({.extraChunk = false});
    // 12 bytes of RIFF header plus 24 of fmt chunk (8 of mark and size, 16 of content). The sum
    // holds only because the LIST chunk was left out above.
    noData.erase(noData.begin() + 12 + 24, noData.end());   // RIFF header and fmt chunk only
    const Case cases[] = {
        {"short.wav", shortFile, "too short for a RIFF header"},
        {"notriff.wav", notRiff, "not a RIFF/WAVE file"},
        {"cut.wav", cutData, "runs past the end of the file"},
        {"oversized.wav", MakeWav({.dataSizeSlack = 1000}), "runs past the end of the file"},
        {"nodata.wav", noData, "no data chunk"},
        {"datafirst.wav", MakeWav({.dataBeforeFmt = true}), "data chunk before any fmt chunk"},
        {"adpcm.wav", MakeWav({.format = 2}), "unsupported WAV encoding 2"},
        {"nochannels.wav", MakeWav({.channels = 0}), "expected all above 0"},
        {"empty.ogg", Bytes{}, "not an Ogg file"},
    };
    for (const Case& c : cases) {
        Write(c.name, c.bytes);
        // A new capture for each case, so the count of one entry belongs to this file alone.
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(c.name), nullptr) << c.name;
        EXPECT_EQ(log.Entries().size(), 1u) << c.name;
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, std::string("Audio clip '") + c.name + "'")) << c.name;
        EXPECT_TRUE(log.HasContaining(LogLevel::Error, c.reason)) << c.name << ": "
                                                                 << (log.Entries().empty() ? "" : log.Entries()[0].Text);
    }

    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Missing/Nothing.wav"), nullptr);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "Audio clip 'Missing/Nothing.wav': no such file"));
    EXPECT_EQ(AudioClip::Load("Readme.txt"), nullptr);
}

TEST_F(AudioClipTest, FixedFileLoadsAfterAFailure) {
    Bytes broken = MakeWav({});
    // Byte 8 is the W of WAVE, after the 4-byte mark and the 4-byte size, so the file is refused
    // although it begins with RIFF.
    broken[8] = 'X';
    Write("Fix.wav", broken);
    EXPECT_EQ(AudioClip::Load("Fix.wav"), nullptr);
    Write("Fix.wav", MakeWav({}));
    EXPECT_NE(AudioClip::Load("Fix.wav"), nullptr) << "failures are not cached";
}

TEST_F(AudioClipTest, OggVorbisLengthIsTheLastGranuleOverTheRate) {
    Bytes ogg;
    PutOggPage(ogg, 0x02, 0, 77, 0, VorbisIdentification(2, 44100));
    // A position in the middle of the stream. Taking it for the end would give 1 s, so the reader
    // has to go on to the last page.
    PutOggPage(ogg, 0x00, 44100, 77, 1, Bytes(200, 0x55));
    PutOggPage(ogg, 0x00, 0, 99, 0, Bytes(10, 0));            // another stream's page: ignored
    // The last position of stream 77 is 66150; divided by 44100 per second that is 1.5 s.
    PutOggPage(ogg, 0x04, 3 * 44100 / 2, 77, 2, Bytes(100, 0x66));
    PutOggPage(ogg, 0x00, ~0ull, 77, 3, Bytes(50, 0));        // no packet ends here: no position
    Write("Music/Wind.ogg", ogg);
    auto clip = AudioClip::Load("Music/Wind");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    EXPECT_FLOAT_EQ(clip->Length(), 1.5f);
}

// A stream held in memory (a video's sound) reads as its file would, and damaged bytes give a reason, not a clip.
TEST_F(AudioClipTest, AnOggStreamInMemoryReadsAsItsFileWould) {
    Bytes ogg;
    PutOggPage(ogg, 0x02, 0, 5, 0, VorbisIdentification(1, 48000));
    // 24000 samples at 48000 per second are the 0.5 s expected below.
    PutOggPage(ogg, 0x04, 24000, 5, 1, Bytes(120, 0x11));
    Write("Chime.ogg", ogg);
    const auto fromFile = AudioClip::Load("Chime");
    ASSERT_NE(fromFile, nullptr);
    std::string error;
    const auto inMemory =
        AudioClip::FromOggBytes("Chime", std::make_shared<const std::vector<uint8_t>>(ogg.begin(), ogg.end()), error);
    ASSERT_NE(inMemory, nullptr) << error;
    EXPECT_EQ(inMemory->Samples(), fromFile->Samples());
    EXPECT_EQ(inMemory->Channels(), 1);
    EXPECT_FLOAT_EQ(inMemory->Length(), 0.5f);
    // A clip from memory has no file behind it, yet its sound must be available, as the next check
    // asks.
    EXPECT_TRUE(inMemory->FilePath().empty());
    EXPECT_TRUE(inMemory->HasSamples());

    // No bytes at all, 40 equal bytes without a page mark, and a first page cut short: it takes 28
    // bytes of header and 30 of packet, so 30 bytes leave only 2 of the packet.
    for (const Bytes& bad : {Bytes{}, Bytes(40, 0x4f), Bytes(ogg.begin(), ogg.begin() + 30)}) {
        // Cleared each time, so a reason left by the previous input cannot pass for this one's.
        error.clear();
        EXPECT_EQ(AudioClip::FromOggBytes("Bad", std::make_shared<const std::vector<uint8_t>>(bad.begin(), bad.end()),
                                          error),
                  nullptr);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(AudioClip::FromOggBytes("None", nullptr, error), nullptr);
}

TEST_F(AudioClipTest, OggOpusLengthDropsThePreSkipAndCountsAt48kHz) {
    Bytes head;
    PutText(head, "OpusHead");
    head.push_back(1);
    head.push_back(1);       // mono
    Put16(head, 312);        // pre-skip
    Put32(head, 16000);      // the rate the encoder was fed; granules still count 48 kHz
    Put16(head, 0);
    head.push_back(0);
    Bytes ogg;
    PutOggPage(ogg, 0x02, 0, 5, 0, head);
    // The last position includes the pre-skip: 48312 - 312 = 48000 samples, exactly 1 s at 48 kHz.
    // Dividing by the 16000 in the header would give 3 s.
    PutOggPage(ogg, 0x04, 48000 + 312, 5, 1, Bytes(40, 1));
    Write("voice.ogg", ogg);
    auto clip = AudioClip::Load("voice.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frequency(), 48000);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
}

TEST_F(AudioClipTest, OggWithAnotherCodecIsRefused) {
    Bytes ogg;
    Bytes speex;
    PutText(speex, "Speex   ");
    // The page around the packet is well formed, so the refusal can only be about the codec and
    // not about damage.
    speex.resize(80, 0);
    PutOggPage(ogg, 0x02, 0, 5, 0, speex);
    Write("odd.ogg", ogg);
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("odd.ogg"), nullptr);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, "neither Vorbis nor Opus"));
}

TEST(AudioClip, SilentClipHasTheAskedLength) {
    // 2.5 s at 8000 per second make the 20000 samples checked below.
    auto clip = AudioClip::CreateSilent("Pause", 2.5f, 1, 8000);
    EXPECT_EQ(clip->Name(), "Pause");
    EXPECT_FLOAT_EQ(clip->Length(), 2.5f);
    EXPECT_EQ(clip->Samples(), 20000);
    LogCapture log;
    Log::SetPrintEnabled(false);
    // A negative length still gives a clip, with length 0 and one warning, so the caller has no
    // null to handle.
    EXPECT_FLOAT_EQ(AudioClip::CreateSilent("Bad", -1.0f)->Length(), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    Log::SetPrintEnabled(true);
}
