// The decoder on the committed splash clip (drawn by scripts/render-splash, whose numbers these tests repeat) and on
// damaged copies of it: sizes and lengths read from the headers, known pixels of known frames, the sound stream
// handed over as a playable file of its own, and every damage a reason instead of a crash.

#include "platform/video/TheoraDecoder.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "tests/support/TempFolder.h"

using namespace platform;

namespace {

const std::filesystem::path SplashClip = std::filesystem::path(TESMORA_CONTENT_DIR) / "resources/Video/Splash.ogv";

std::vector<uint8_t> SplashBytes() {
    const std::string bytes = tesmora::test::ReadFile(SplashClip);
    return {bytes.begin(), bytes.end()};
}

Color Byte(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

}  // namespace

TEST(TheoraDecoder, ReadsTheSplashClipsSizeRateAndLength) {
    TheoraDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(SplashClip, error)) << error;
    // render-splash: 640 x 360 pictures (coded in 640 x 368 macroblocks), 90 frames at 30 fps, mono sound at 44.1 kHz.
    EXPECT_EQ(decoder.Width(), 640);
    EXPECT_EQ(decoder.Height(), 360);
    EXPECT_DOUBLE_EQ(decoder.FramesPerSecond(), 30.0);
    EXPECT_EQ(decoder.FrameCount(), 90);
    EXPECT_DOUBLE_EQ(decoder.Duration(), 3.0);
    ASSERT_TRUE(decoder.HasAudio());
    EXPECT_EQ(decoder.AudioChannels(), 1);
    EXPECT_EQ(decoder.AudioRate(), 44100);
    EXPECT_LT(std::filesystem::file_size(SplashClip), 1024u * 1024u) << "the clip is committed: keep it small";

    // Every frame decodes, and then there is no more.
    VideoTexture texture;
    decoder.AllocateTexture(texture);
    int frames = 0;
    while (decoder.DecodeNext(texture, error)) ++frames;
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(frames, 90);
}

TEST(TheoraDecoder, KnownPixelsComeOutInTheColoursDrawn) {
    struct Case {
        int frame, x, y;
        Color drawn;
        const char* why;
    };
    // Interior points of flat areas, so neither the halved chroma nor the codec's edges reach them; the slack is what
    // the lossy coding leaves of a flat colour (about 4 steps of 255).
    const Color top(44 / 255.0f, 72 / 255.0f, 140 / 255.0f), bottom(18 / 255.0f, 26 / 255.0f, 60 / 255.0f);
    const float at20 = 20.5f / 360.0f;
    const Case cases[] = {
        {0, 20, 20, Color(top.r + (bottom.r - top.r) * at20, top.g + (bottom.g - top.g) * at20, top.b + (bottom.b - top.b) * at20),
         "the gradient 20 rows down, before anything falls"},
        {89, 270, 230, Byte(232, 196, 128), "the front of the first block, at rest on the ground (x 254..298, y 206..250)"},
        {89, 364, 105, Byte(246, 128, 52), "the player's cube on the top step (x 351..377, y 92..118)"},
        {89, 194, 277, Byte(240, 236, 222), "the middle of the title's T bar, faded fully in (from frame 74)"},
    };
    for (const Case& c : cases) {
        TheoraDecoder decoder;
        std::string error;
        ASSERT_TRUE(decoder.Open(SplashClip, error)) << error;
        VideoTexture texture;
        decoder.AllocateTexture(texture);
        for (int i = 0; i <= c.frame; ++i) ASSERT_TRUE(decoder.DecodeNext(texture, error)) << error;
        const Color got = texture.RgbAt(c.x, c.y);
        EXPECT_NEAR(got.r, c.drawn.r, 0.02f) << c.why;
        EXPECT_NEAR(got.g, c.drawn.g, 0.02f) << c.why;
        EXPECT_NEAR(got.b, c.drawn.b, 0.02f) << c.why;
    }
}

TEST(TheoraDecoder, RewindDecodesTheSameFramesAgain) {
    TheoraDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(SplashClip, error)) << error;
    VideoTexture first, again;
    decoder.AllocateTexture(first);
    decoder.AllocateTexture(again);
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(decoder.DecodeNext(first, error));
    decoder.Rewind();
    EXPECT_EQ(decoder.NextFrame(), 0);
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(decoder.DecodeNext(again, error));
    for (int p = 0; p < 3; ++p) {
        const size_t bytes = static_cast<size_t>(first.PlaneWidth(p)) * static_cast<size_t>(first.PlaneHeight(p));
        EXPECT_TRUE(std::equal(first.Plane(p), first.Plane(p) + bytes, again.Plane(p))) << "plane " << p;
    }
}

TEST(TheoraDecoder, TheSoundStreamIsAPlayableFileAsLongAsThePicture) {
    TheoraDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(SplashClip, error)) << error;
    tesmora::test::TempFolder folder;
    const auto file = folder / "track.ogg";
    const auto& track = decoder.AudioTrack();
    tesmora::test::WriteFile(file, std::string_view(reinterpret_cast<const char*>(track.data()), track.size()));
    const auto clip = AudioClip::Load(file.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 44100);
    // render-splash synthesizes exactly 90 frames' worth of sound: 3 s, 132300 samples.
    EXPECT_EQ(clip->Samples(), 132300);
    AudioClip::ClearCache();
}

TEST(TheoraDecoder, DamagedClipsGiveAReasonAndNoDecoder) {
    const std::vector<uint8_t> good = SplashBytes();
    ASSERT_GT(good.size(), 4096u);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    auto with = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] ^= value;
        return b;
    };
    // The first page holds only the picture's identification header (27 + 1 bytes of page header), whose bytes 10
    // and 11 are the frame's width in 16-pixel blocks; the page's checksum is put right so the header is read.
    auto wide = [&] {
        std::vector<uint8_t> b = good;
        b[28 + 10] = 0xff;
        b[28 + 11] = 0xff;
        ogg_page page{b.data(), 28, b.data() + 28, b[27]};
        ogg_page_checksum_set(&page);
        return b;
    };
    const Case cases[] = {
        {"an empty file", {}, "no Theora picture stream"},
        {"frames a million pixels wide", wide(), "expected at most 4096 a side"},
        {"text, not Ogg", std::vector<uint8_t>(600, 'x'), "not an Ogg file"},
        {"shorter than a page header", std::vector<uint8_t>(11, 'x'), "not an Ogg file"},
        {"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "truncated"},
        // A flipped byte fails the page's checksum: the page is not taken as it is.
        {"a byte flipped in the middle", with(good.size() / 2, 0x5a), "damaged Ogg page"},
        {"a byte flipped in the first page", with(40, 0xff), "its first page is damaged"},
    };
    for (const Case& c : cases) {
        TheoraDecoder decoder;
        std::string error;
        EXPECT_FALSE(decoder.OpenBytes(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(decoder.IsOpen()) << c.what;
        VideoTexture texture;
        EXPECT_FALSE(decoder.DecodeNext(texture, error)) << c.what;
    }
}
