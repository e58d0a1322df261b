// The splash clip's sound as the sound device will hear it: the Vorbis pages the video decoder keeps, written as a
// file of their own by VideoAudioTrack, decode through the device backend's own decoder to the sound render-splash
// synthesized: silence before the first block lands, and the chime (659 Hz) when the title fades in at 1.87 s.

#include "platform/video/VideoAudioTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/backends/al/AudioDecoder.h"
#include "platform/video/TheoraDecoder.h"

using namespace platform;

namespace {

// Strength of one frequency in samples [from, from + count): the length of its sine and cosine projections.
double ToneStrength(const std::vector<float>& samples, size_t from, size_t count, double frequency, int rate) {
    double s = 0, c = 0;
    for (size_t i = from; i < from + count && i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        s += samples[i] * std::sin(2 * M_PI * frequency * t);
        c += samples[i] * std::cos(2 * M_PI * frequency * t);
    }
    return std::sqrt(s * s + c * c) / static_cast<double>(count);
}

double Rms(const std::vector<float>& samples, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count && i < samples.size(); ++i) sum += samples[i] * samples[i];
    return std::sqrt(sum / static_cast<double>(count));
}

}  // namespace

TEST(VideoSoundTrack, TheSplashSoundIsSilentFirstAndChimesWithTheTitle) {
    TheoraDecoder video;
    std::string error;
    ASSERT_TRUE(video.Open(std::string(TESMORA_CONTENT_DIR) + "/resources/Video/Splash.ogv", error)) << error;
    const auto clip = VideoAudioTrack::Load("splash sound test", video.AudioTrack(), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(VideoAudioTrack::Load("splash sound test", video.AudioTrack(), error), clip) << "made once per video";
    EXPECT_TRUE(clip->FilePath().empty()) << "the sound stays in memory: no file is written";

    auto decoder = AudioDecoder::Open(*clip, error);
    ASSERT_NE(decoder, nullptr) << error;
    ASSERT_EQ(decoder->Channels(), 1);
    const int rate = decoder->Frequency();
    ASSERT_EQ(rate, 44100);
    std::vector<float> samples(static_cast<size_t>(decoder->Frames()));
    ASSERT_EQ(decoder->Read(samples.data(), decoder->Frames()), 132300) << "3 s, as long as the picture";

    // The first block starts falling at frame 4 and lands three quarters of its 12-frame fall later: 0.43 s.
    EXPECT_LT(Rms(samples, 0, rate / 4), 0.002) << "nothing before the first landing";
    // The title starts at frame 56 (1.867 s); its chime is a 659 Hz strike with a 0.9 s decay.
    const size_t chime = static_cast<size_t>(56.0 / 30.0 * rate) + rate / 50;
    const size_t window = rate / 5;
    const double at659 = ToneStrength(samples, chime, window, 659.25, rate);
    EXPECT_GT(at659, 0.03) << "the chime's main partial (struck at 0.16)";
    EXPECT_GT(at659, 8 * ToneStrength(samples, chime, window, 523.25, rate)) << "a tone, not noise";
    EXPECT_LT(Rms(samples, samples.size() - rate / 50, rate / 50), 0.01) << "faded out at the end";
}
