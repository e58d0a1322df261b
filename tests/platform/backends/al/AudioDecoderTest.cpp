// The decoder on files written here: every WAV sample format, Ogg Vorbis as the content ships it, seeking, and the
// damaged files a player's folder can hold.

#include "platform/backends/al/AudioDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "tests/platform/backends/al/RenderedSound.h"
#include "tests/support/TempFolder.h"

using namespace platform;
using namespace tesmora::test;

namespace {

// Asks for 16 frames more than Frames() promises, so a decoder that runs past its stated length
// yields a longer vector instead of being cut off unnoticed. The vector then shrinks to what Read
// returned, counted in frames and multiplied by the channels. Reading starts at the decoder's
// current position, so the tests call this right after Open.
std::vector<float> ReadAll(AudioDecoder& d) {
    std::vector<float> out(static_cast<size_t>((d.Frames() + 16) * d.Channels()));
    const long long got = d.Read(out.data(), d.Frames() + 16);
    out.resize(static_cast<size_t>(got * d.Channels()));
    return out;
}

}  // namespace

// Each format makes a round trip: WriteWav quantizes the ramp, the decoder turns it back into
// floats, and the largest difference is held against the step of that format. The clip is 0.05 s
// at 48 kHz, so 2400 frames or 4800 interleaved samples.
TEST(AudioDecoder, ReadsEveryWavSampleFormatBackToTheWrittenValues) {
    TempFolder folder;
    // Left a rising ramp, right its mirror: a swapped channel or a wrong byte order cannot pass.
    const auto written = Synthesize(0.05f, 2, [](int c, double t) {
        // Runs from -0.9 to just under 0.9, which keeps clear of the clamping at full scale in
        // WriteWav.
        const float ramp = static_cast<float>(t / 0.05 * 1.8 - 0.9);
        return c == 0 ? ramp : -ramp;
    });
    struct Case {
        int Bits;
        double Step;   // one quantization step of the format: rounding is off by half of it at most
    };
    // The negative count selects 32-bit floats in WriteWav. Its step of 0 demands exact equality,
    // while integer 32 bits is finer than a float can hold, so its 1e-7 allows for float rounding
    // instead.
    for (const Case& c : {Case{8, 1.0 / 128}, Case{16, 1.0 / 32768}, Case{24, 1.0 / 8388608}, Case{32, 1e-7},
                          Case{-32, 0.0}}) {
        SCOPED_TRACE(std::to_string(c.Bits) + " bits");
        // Adding 64 keeps the minus sign out of the name and the two 32-bit cases apart: 32 gives
        // Ramp96.wav, -32 gives Ramp32.wav.
        const auto file = folder / ("Ramp" + std::to_string(c.Bits + 64) + ".wav");
        WriteWav(file, written, 2, c.Bits);
        std::string error;
        auto decoder = AudioDecoder::Open(file, error);
        ASSERT_NE(decoder, nullptr) << error;
        EXPECT_EQ(decoder->Channels(), 2);
        EXPECT_EQ(decoder->Frequency(), SoundRate);
        ASSERT_EQ(decoder->Frames(), static_cast<long long>(written.size() / 2));
        const std::vector<float> read = ReadAll(*decoder);
        // Must stop the test on a mismatch, since the loop below indexes both vectors by the same
        // i.
        ASSERT_EQ(read.size(), written.size());
        double worst = 0.0;
        for (size_t i = 0; i < read.size(); ++i) worst = std::max(worst, std::fabs(double(read[i]) - written[i]));
        // Half a step is the rounding limit; the extra hundredth leaves room for float arithmetic.
        EXPECT_LE(worst, c.Step * 0.51);

        // A seek goes on from that frame.
        ASSERT_TRUE(decoder->Seek(1000));
        // One stereo frame. Frame 1000 begins at interleaved sample 2000, left first, so its right
        // value is 2001. The decoder had been read to its end before this seek.
        float frame[2];
        ASSERT_EQ(decoder->Read(frame, 1), 1);
        EXPECT_NEAR(frame[0], written[2000], c.Step * 0.51);
        EXPECT_NEAR(frame[1], written[2001], c.Step * 0.51);
    }
}

// Vorbis is lossy, so samples are not compared one by one: the length must be exact, while pitch
// and amplitude get tolerances. The tone is mono, 1.5 s, hence 72000 frames.
TEST(AudioDecoder, DecodesOggVorbisToItsExactLengthAndPitch) {
    TempFolder folder;
    const auto file = folder / "Tone.ogg";
    ASSERT_TRUE(WriteOggVorbis(file, Tone(440.0f, 1.5f), 1));
    std::string error;
    auto decoder = AudioDecoder::Open(file, error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_EQ(decoder->Channels(), 1);
    EXPECT_EQ(decoder->Frequency(), SoundRate);
    EXPECT_EQ(decoder->Frames(), SoundRate * 3 / 2) << "the stream's last position is its sample count";
    const std::vector<float> samples = ReadAll(*decoder);
    EXPECT_EQ(samples.size(), static_cast<size_t>(decoder->Frames()));
    // 1.5 s of 440 Hz has about 1320 crossings; 2 Hz of tolerance equals 6 of them.
    EXPECT_NEAR(ZeroCrossingHz(samples), 440.0, 2.0);
    // 0.5 of amplitude through a lossy codec: within a few percent.
    EXPECT_NEAR(GoertzelAmplitude({samples.begin() + SoundRate / 2, samples.begin() + SoundRate}, 440.0), 0.5, 0.02);

    // The clip's length, read from the file's pages without decoding, agrees with the decoder to the sample.
    const auto oldRoot = AudioClip::ResourceRoot();
    AudioClip::SetResourceRoot(folder.Path());
    auto clip = AudioClip::Load("Tone.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), decoder->Frames());
    AudioClip::SetResourceRoot(oldRoot);

    // Frame 48000 of 72000 leaves 24000. The read asks for 48000, so it also checks that a read
    // across the end returns the short count.
    ASSERT_TRUE(decoder->Seek(SoundRate));
    std::vector<float> rest(SoundRate);
    EXPECT_EQ(decoder->Read(rest.data(), SoundRate), SoundRate / 2) << "half a second after the seek to 1 s";
}

// The same checks for stereo Opus, where the length depends on the pre-skip that WriteOggOpus puts
// both in the header and in the last page position.
TEST(AudioDecoder, DecodesOggOpusAtFortyEightKilohertzToItsExactLength) {
    TempFolder folder;
    const auto file = folder / "Voice.ogg";
    ASSERT_TRUE(WriteOggOpus(file, Tone(440.0f, 1.0f, 2), 2));
    std::string error;
    auto decoder = AudioDecoder::Open(file, error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_EQ(decoder->Channels(), 2);
    EXPECT_EQ(decoder->Frequency(), 48000);
    EXPECT_EQ(decoder->Frames(), SoundRate) << "the end position less the pre-skip";
    const std::vector<float> samples = ReadAll(*decoder);
    ASSERT_EQ(samples.size(), static_cast<size_t>(SoundRate) * 2);
    std::vector<float> right;
    // Takes the right channel from the middle half second only, away from the codec's start and
    // end. These 24000 frames hold 220 whole cycles of 440 Hz, which suits GoertzelAmplitude.
    for (size_t f = SoundRate / 4; f < SoundRate * 3 / 4; ++f) right.push_back(samples[f * 2 + 1]);
    EXPECT_NEAR(ZeroCrossingHz(right), 440.0, 4.0);
    EXPECT_NEAR(GoertzelAmplitude(right, 440.0), 0.5, 0.03);

    const auto oldRoot = AudioClip::ResourceRoot();
    AudioClip::SetResourceRoot(folder.Path());
    auto clip = AudioClip::Load("Voice.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), decoder->Frames()) << "the page reader and the decoder agree on the length";
    AudioClip::SetResourceRoot(oldRoot);
}

TEST(AudioDecoder, RefusesDamagedAndUnplayableFilesWithAReason) {
    TempFolder folder;
    WriteFile(folder / "Noise.ogg", std::string(4096, 'x'));
    // The explicit length of 20 keeps the zero bytes; without it the string would stop at the
    // first one. The chunk announces 16 bytes and none follow.
    WriteFile(folder / "Cut.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0", 20));   // ends in its fmt chunk
    // Well formed apart from its channel count, so the refusal can only be about the three
    // channels.
    WriteWav(folder / "Surround.wav", Tone(440.0f, 0.01f, 3), 3);
    WriteFile(folder / "Tone.mp3", "ID3");
    struct Case {
        const char* File;
        const char* Reason;
    };
    const Case cases[] = {
        {"Noise.ogg", "neither a Vorbis nor an Opus stream"},
        {"Cut.wav", "fmt chunk of 16 bytes is damaged"},
        {"Surround.wav", "3 channels (expected mono or stereo)"},
        {"Tone.mp3", "unknown sound file type '.mp3'"},
        {"Missing.wav", "cannot read the file"},
    };
    // The checks are EXPECT, so one failing file does not hide the others. The reason is searched
    // for as a part of the message, which may hold more text around it.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioDecoder::Open(folder / c.File, error), nullptr) << c.File;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.File << ": " << error;
    }
}
