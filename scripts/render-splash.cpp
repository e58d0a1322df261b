// Renders the splash clip from code: six sand blocks drop one by one into a staircase on a dusk-blue gradient, the
// player's orange cube lands on top and the title fades in with a soft chime. Pictures are drawn in RGB with
// supersampled edges, turned into Y'CbCr 4:2:0 (studio range, BT.601, as the game's shader reads it back) and
// encoded as Theora; the sound is synthesized and encoded as Vorbis; both go into one Ogg file, pages in time order.
// Everything is computed from the frame number alone, so the same build writes the same bytes every time.
//   render-splash OUTPUT.ogv [--frame N OUT.ppm]   (the second form also writes frame N as drawn, for a look)

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int Width = 640;
constexpr int Height = 360;
constexpr int FrameWidth = 640;   // Theora codes whole 16 x 16 macroblocks
constexpr int FrameHeight = 368;
constexpr int Fps = 30;
constexpr int Frames = 90;        // 3 s
constexpr int AudioRate = 44100;
constexpr int Supersample = 3;    // samples per pixel along each axis

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
Rgb Byte(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

// The icon's palette, so the splash and the desktop icon read as one game.
const Rgb TopBlue = Byte(44, 72, 140);
const Rgb BottomBlue = Byte(18, 26, 60);
const Rgb Sand = Byte(232, 196, 128);
const Rgb PlayerOrange = Byte(246, 128, 52);
const Rgb Title = Byte(240, 236, 222);

float Clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }
float EaseOutBounce(float t) {
    // A drop that lands with one small bounce: a parabola down, then a short hop.
    if (t < 0.75f) return (t / 0.75f) * (t / 0.75f);
    const float u = (t - 0.875f) / 0.125f;
    return 1.0f - 0.06f * (1.0f - u * u);
}

// Block k of the staircase: column and row (row 0 on the ground), and the frame it starts falling.
struct Block {
    int column, row, start;
};
constexpr std::array<Block, 6> Blocks{{{0, 0, 4}, {1, 0, 10}, {1, 1, 16}, {2, 0, 22}, {2, 1, 28}, {2, 2, 34}}};
constexpr int BlockSize = 44;     // px
constexpr int FallFrames = 12;
constexpr int PlayerStart = 44;   // the player's cube drops on the top step
constexpr int TitleStart = 56;    // frame the title starts to fade in
constexpr int TitleFrames = 18;
constexpr int GroundY = 250;      // px from the top: the bottom of the lowest blocks
constexpr int StairLeft = 254;    // px: the left edge of column 0

// A 5 x 7 pixel font for the title's letters, row by row from the top.
const char* Glyph(char c) {
    switch (c) {
    case 'T': return "#####" "..#.." "..#.." "..#.." "..#.." "..#.." "..#..";
    case 'E': return "#####" "#...." "#...." "####." "#...." "#...." "#####";
    case 'S': return ".####" "#...." "#...." ".###." "....#" "....#" "####.";
    case 'M': return "#...#" "##.##" "#.#.#" "#.#.#" "#...#" "#...#" "#...#";
    case 'O': return ".###." "#...#" "#...#" "#...#" "#...#" "#...#" ".###.";
    case 'R': return "####." "#...#" "#...#" "####." "#.#.." "#..#." "#...#";
    case 'A': return ".###." "#...#" "#...#" "#####" "#...#" "#...#" "#...#";
    default: return "....." "....." "....." "....." "....." "....." ".....";
    }
}
constexpr const char* TitleText = "TESMORA";
constexpr int TitleCell = 7;      // px per font pixel
constexpr int TitleTop = 274;

bool InTitle(float x, float y) {
    const int letters = static_cast<int>(std::strlen(TitleText));
    const float advance = 6.0f * TitleCell;
    const float left = (Width - (letters * advance - TitleCell)) * 0.5f;
    const int gx = static_cast<int>(std::floor((x - left) / TitleCell));
    const int gy = static_cast<int>(std::floor((y - TitleTop) / TitleCell));
    if (gx < 0 || gy < 0 || gy >= 7) return false;
    const int letter = gx / 6, column = gx % 6;
    if (letter >= letters || column >= 5) return false;
    return Glyph(TitleText[letter])[gy * 5 + column] == '#';
}

// Where a falling square's top edge is at `frame` (px from the top), or a large value before it starts.
float DropTop(int start, float restTop, int frame) {
    if (frame < start) return -1e9f;
    const float t = Clamp01(static_cast<float>(frame - start) / FallFrames);
    const float from = -BlockSize - 10.0f;
    return from + (restTop - from) * EaseOutBounce(t);
}

// A block with a lit top band and a shaded right band, so the stack reads as solid.
bool BlockColour(float x, float y, float left, float top, Rgb base, Rgb& out) {
    if (x < left || x >= left + BlockSize || y < top || y >= top + BlockSize) return false;
    if (y < top + 6) out = Mix(base, Byte(255, 255, 255), 0.3f);
    else if (x >= left + BlockSize - 8) out = Scale(base, 0.72f);
    else out = base;
    return true;
}

Rgb Sample(float x, float y, int frame) {
    // Background: dusk gradient from the top, a faint warm glow low on the horizon.
    Rgb c = Mix(TopBlue, BottomBlue, Clamp01(y / Height));
    const float glow = std::exp(-std::pow((y - GroundY) / 70.0f, 2.0f)) * 0.18f;
    c = Mix(c, Byte(200, 120, 110), glow);
    for (const Block& b : Blocks) {
        const float left = StairLeft + b.column * BlockSize;
        const float rest = GroundY - (b.row + 1) * BlockSize;
        Rgb block;
        if (BlockColour(x, y, left, DropTop(b.start, rest, frame), Sand, block)) c = block;
    }
    {
        const float side = BlockSize * 0.6f;
        const float left = StairLeft + 2 * BlockSize + (BlockSize - side) * 0.5f;
        const float rest = GroundY - 3 * BlockSize - side;
        const float top = DropTop(PlayerStart, rest, frame);
        if (x >= left && x < left + side && y >= top && y < top + side) c = PlayerOrange;
    }
    const float titleAlpha = Clamp01(static_cast<float>(frame - TitleStart) / TitleFrames);
    if (titleAlpha > 0 && InTitle(x, y)) c = Mix(c, Title, titleAlpha);
    return c;
}

void DrawFrame(int frame, std::vector<Rgb>& pixels) {
    pixels.assign(static_cast<size_t>(Width) * Height, Rgb{0, 0, 0});
    const float step = 1.0f / Supersample;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < Supersample; ++sy)
                for (int sx = 0; sx < Supersample; ++sx) {
                    const Rgb s = Sample(x + (sx + 0.5f) * step, y + (sy + 0.5f) * step, frame);
                    sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b};
                }
            pixels[static_cast<size_t>(y) * Width + x] = Scale(sum, step * step);
        }
}

unsigned char ToByte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// BT.601 studio range: Y' 16..235, Cb and Cr 16..240 around 128.
void ToYCbCr(const std::vector<Rgb>& pixels, std::vector<unsigned char>& y, std::vector<unsigned char>& cb,
             std::vector<unsigned char>& cr) {
    y.assign(static_cast<size_t>(FrameWidth) * FrameHeight, 16);
    cb.assign(static_cast<size_t>(FrameWidth / 2) * (FrameHeight / 2), 128);
    cr.assign(cb.size(), 128);
    auto luma = [](Rgb p) { return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b; };
    for (int j = 0; j < Height; ++j)
        for (int i = 0; i < Width; ++i)
            y[static_cast<size_t>(j) * FrameWidth + i] = ToByte(16.0f + 219.0f * luma(pixels[j * Width + i]));
    for (int j = 0; j < Height / 2; ++j)
        for (int i = 0; i < Width / 2; ++i) {
            Rgb avg{0, 0, 0};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const Rgb p = pixels[(2 * j + dy) * Width + 2 * i + dx];
                    avg = {avg.r + p.r * 0.25f, avg.g + p.g * 0.25f, avg.b + p.b * 0.25f};
                }
            const float l = luma(avg);
            cb[static_cast<size_t>(j) * (FrameWidth / 2) + i] = ToByte(128.0f + 224.0f * (avg.b - l) / 1.772f);
            cr[static_cast<size_t>(j) * (FrameWidth / 2) + i] = ToByte(128.0f + 224.0f * (avg.r - l) / 1.402f);
        }
}

// Soft thuds as the blocks land and a three-partial chime under the title: plain additive synthesis.
std::vector<float> Synthesize() {
    const int samples = Frames * AudioRate / Fps;
    std::vector<float> out(static_cast<size_t>(samples), 0.0f);
    const double pi = 3.14159265358979323846;
    auto strike = [&](double at, double freq, double gain, double decay) {
        const int first = static_cast<int>(at * AudioRate);
        for (int i = first; i < samples; ++i) {
            const double t = static_cast<double>(i - first) / AudioRate;
            const double attack = std::min(1.0, t / 0.004);
            out[static_cast<size_t>(i)] += static_cast<float>(gain * attack * std::exp(-t / decay) * std::sin(2 * pi * freq * t));
        }
    };
    for (const Block& b : Blocks) strike((b.start + FallFrames * 0.75) / Fps, 220.0 + 55.0 * b.row, 0.12, 0.06);
    strike((PlayerStart + FallFrames * 0.75) / Fps, 440.0, 0.10, 0.05);
    const double chime = static_cast<double>(TitleStart) / Fps;
    strike(chime, 659.25, 0.16, 0.9);
    strike(chime, 987.77, 0.08, 0.6);
    strike(chime + 0.12, 1318.5, 0.05, 0.5);
    // Fade the last tenth of a second so the clip ends in silence.
    for (int i = samples - AudioRate / 10; i < samples; ++i)
        out[static_cast<size_t>(i)] *= static_cast<float>(samples - i) / (AudioRate / 10.0f);
    return out;
}

struct TimedPage {
    std::vector<unsigned char> bytes;
    double time;   // s at the end of the page's last packet
    int order;     // for equal times: the order made
};

void AddPage(std::vector<TimedPage>& pages, const ogg_page& page, double time) {
    TimedPage p;
    p.bytes.insert(p.bytes.end(), page.header, page.header + page.header_len);
    p.bytes.insert(p.bytes.end(), page.body, page.body + page.body_len);
    p.time = time;
    p.order = static_cast<int>(pages.size());
    pages.push_back(std::move(p));
}

bool WritePpm(const std::string& file, const std::vector<Rgb>& pixels) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", Width, Height);
    for (const Rgb& p : pixels) {
        const unsigned char rgb[3] = {ToByte(p.r * 255.0f), ToByte(p.g * 255.0f), ToByte(p.b * 255.0f)};
        std::fwrite(rgb, 1, 3, f);
    }
    return std::fclose(f) == 0;
}

int Fail(const char* what) {
    std::fprintf(stderr, "render-splash: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 5) return Fail("usage: render-splash OUTPUT.ogv [--frame N OUT.ppm]");
    if (argc == 5) {
        std::vector<Rgb> pixels;
        DrawFrame(std::atoi(argv[3]), pixels);
        if (!WritePpm(argv[4], pixels)) return Fail("cannot write the frame");
    }

    // Theora: fixed quality, a keyframe every second so a damaged page costs at most a second of picture.
    th_info info;
    th_info_init(&info);
    info.frame_width = FrameWidth;
    info.frame_height = FrameHeight;
    info.pic_width = Width;
    info.pic_height = Height;
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = Fps;
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_ITU_REC_470BG;
    info.pixel_fmt = TH_PF_420;
    info.target_bitrate = 0;
    info.quality = 40;
    info.keyframe_granule_shift = 5;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    if (!encoder) return Fail("the Theora encoder refused the settings");
    int keyframeEvery = Fps;
    th_encode_ctl(encoder, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &keyframeEvery, sizeof keyframeEvery);

    ogg_stream_state video, audio;
    ogg_stream_init(&video, 0x54534d56);   // fixed serial numbers: same bytes every run
    ogg_stream_init(&audio, 0x54534d41);
    std::vector<TimedPage> headers, data;
    ogg_page page;
    ogg_packet packet;

    th_comment comment;
    th_comment_init(&comment);
    th_comment_add_tag(&comment, const_cast<char*>("TITLE"), const_cast<char*>("Tesmora"));
    bool first = true;
    std::vector<TimedPage> videoHeaders;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&video, &packet);
        if (first) {   // the identification header has a page of its own, first in the file
            while (ogg_stream_flush(&video, &page)) AddPage(headers, page, 0);
            first = false;
        }
    }

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, AudioRate, 0.1f) != 0) return Fail("the Vorbis encoder refused the settings");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", "Tesmora");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &id, &comments, &codebooks);
    ogg_stream_packetin(&audio, &id);
    while (ogg_stream_flush(&audio, &page)) AddPage(headers, page, 0);
    while (ogg_stream_flush(&video, &page)) AddPage(headers, page, 0);
    ogg_stream_packetin(&audio, &comments);
    ogg_stream_packetin(&audio, &codebooks);
    while (ogg_stream_flush(&audio, &page)) AddPage(headers, page, 0);

    std::vector<Rgb> pixels;
    std::vector<unsigned char> y, cb, cr;
    for (int frame = 0; frame < Frames; ++frame) {
        DrawFrame(frame, pixels);
        ToYCbCr(pixels, y, cb, cr);
        th_ycbcr_buffer buffer;
        buffer[0] = {FrameWidth, FrameHeight, FrameWidth, y.data()};
        buffer[1] = {FrameWidth / 2, FrameHeight / 2, FrameWidth / 2, cb.data()};
        buffer[2] = {FrameWidth / 2, FrameHeight / 2, FrameWidth / 2, cr.data()};
        if (th_encode_ycbcr_in(encoder, buffer) != 0) return Fail("the Theora encoder refused a frame");
        const int last = frame == Frames - 1;
        while (th_encode_packetout(encoder, last, &packet) > 0) {
            ogg_stream_packetin(&video, &packet);
            // A page per frame keeps the pages in time order when merged with the sound.
            while (ogg_stream_flush(&video, &page))
                AddPage(data, page, th_granule_time(encoder, ogg_page_granulepos(&page)));
        }
    }

    const std::vector<float> sound = Synthesize();
    const size_t chunk = 1024;
    for (size_t at = 0;; at += chunk) {
        const size_t n = at < sound.size() ? std::min(chunk, sound.size() - at) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::memcpy(buffer[0], sound.data() + at, sizeof(float) * n);
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(n));   // 0 marks the end
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&audio, &packet);
                while (ogg_stream_pageout(&audio, &page))
                    AddPage(data, page, static_cast<double>(ogg_page_granulepos(&page)) / AudioRate);
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&audio, &page)) AddPage(data, page, static_cast<double>(ogg_page_granulepos(&page)) / AudioRate);

    std::stable_sort(data.begin(), data.end(), [](const TimedPage& a, const TimedPage& b) { return a.time < b.time; });
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) return Fail("cannot write the output file");
    for (const auto* list : {&headers, &data})
        for (const TimedPage& p : *list) std::fwrite(p.bytes.data(), 1, p.bytes.size(), out);
    if (std::fclose(out) != 0) return Fail("cannot finish the output file");

    ogg_stream_clear(&video);
    ogg_stream_clear(&audio);
    th_comment_clear(&comment);
    th_encode_free(encoder);
    th_info_clear(&info);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return 0;
}
