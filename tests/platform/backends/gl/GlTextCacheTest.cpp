// Rich text drawn for real, in a small window (a virtual display in CI), white on black so that a pixel's colour is
// the text's colour times its coverage: a bold run's ink is wider than the same word upright, a coloured run's
// pixels carry its colour and alpha, italics lean, sizes share a baseline, a label's own font style is honoured,
// and Turkish letters come out as their own glyphs (with their dots, breves and cedillas), not missing-glyph
// boxes. A steady label allocates nothing and is not laid out again.

#include "platform/backends/gl/GlTextCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/AllocationCounter.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichLabel.h"
#include "tests/platform/backends/gl/GlFrameTest.h"

using namespace platform;

namespace {

// A pixel is ink when any channel rises this far above the black background (anti-aliased edges included).
constexpr int InkLevel = 40;

struct InkBox {
    int MinX = 1 << 30, MinY = 1 << 30, MaxX = -1, MaxY = -1;
    int Pixels = 0;
    bool Empty() const { return MaxX < 0; }
    int Width() const { return MaxX - MinX + 1; }
    int Height() const { return MaxY - MinY + 1; }
};

class GlTextCacheTest : public tesmora::test::GlFrameTest {
protected:
    void SetUp() override {
        GlFrameTest::SetUp();
        if (!Ready()) return;
        AddMainCamera(Color(0, 0, 0, 1));
        canvas = &world.Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // A label on the overlay canvas whose rect's lower-left corner is at (x, y) pixels.
    template <class L> L& AddLabel(const std::string& text, int size, float x, float y, float w = 300, float h = 60) {
        GameObject& o = world.Create("Label");
        o.GetTransform().SetParent(&canvas->GetTransform(), false);
        auto& rect = o.AddComponent<RectTransform>();
        rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0, 0};
        rect.SizeDelta = {w, h};
        rect.AnchoredPosition = {x, y};
        L& label = o.AddComponent<L>();
        label.Text = text;
        label.FontSize = size;
        label.Alignment = TextAlignment::LowerLeft;
        return label;
    }

    const uint8_t* At(int x, int y) const { return Bytes(x, y); }
    bool IsInk(int x, int y) const {
        const uint8_t* p = At(x, y);
        return std::max({p[0], p[1], p[2]}) > InkLevel;
    }
    InkBox Ink(int x0, int y0, int x1, int y1) const {
        InkBox box;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
                if (IsInk(x, y)) {
                    box.MinX = std::min(box.MinX, x), box.MaxX = std::max(box.MaxX, x);
                    box.MinY = std::min(box.MinY, y), box.MaxY = std::max(box.MaxY, y);
                    ++box.Pixels;
                }
        return box;
    }
    // The ink of the rows [y0, y1) split where at least `gap` empty columns lie between: the words of a line.
    std::vector<InkBox> Words(int y0, int y1, int gap) const {
        std::vector<std::pair<int, int>> spans;
        int empty = gap;
        for (int x = 0; x < width; ++x) {
            bool any = false;
            for (int y = y0; y < y1 && !any; ++y) any = IsInk(x, y);
            if (!any) {
                ++empty;
                continue;
            }
            if (empty >= gap) spans.push_back({x, x});
            spans.back().second = x;
            empty = 0;
        }
        std::vector<InkBox> words;
        for (const auto& [from, to] : spans) words.push_back(Ink(from, y0, to + 1, y1));
        return words;
    }
    // The brightest pixel of a box, as 0..1 channels.
    std::array<float, 3> Brightest(const InkBox& box) const {
        std::array<float, 3> best{};
        int bestSum = -1;
        for (int y = box.MinY; y <= box.MaxY; ++y)
            for (int x = box.MinX; x <= box.MaxX; ++x) {
                const uint8_t* p = At(x, y);
                if (p[0] + p[1] + p[2] > bestSum) {
                    bestSum = p[0] + p[1] + p[2];
                    best = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
                }
            }
        return best;
    }

    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(GlTextCacheTest, BoldRunsAreWiderAndColouredRunsTakeTheirColour) {
    // One line, four runs of the same word: upright, bold, orange, half-transparent green.
    RichLabel& label = AddLabel<RichLabel>("word <b>word</b> <color=#FF8000>word</color> <color=#00FF0080>word</color>",
                                           22, 8, 100);
    label.Color = Color::White();
    Render();
    const std::vector<InkBox> words = Words(100, 160, 5);
    ASSERT_EQ(words.size(), 4u) << "expected four words of ink";
    const InkBox &upright = words[0], &bold = words[1], &orange = words[2], &green = words[3];
    // DejaVu Sans Bold sets "word" about a sixth wider than the book weight, and its strokes are thicker.
    EXPECT_GT(bold.Width(), upright.Width() * 11 / 10) << bold.Width() << " vs " << upright.Width();
    EXPECT_GT(bold.Pixels, upright.Pixels * 5 / 4);
    // The same glyphs in another colour take as much room as the upright word.
    EXPECT_NEAR(orange.Width(), upright.Width(), 1);

    // Over black a pixel is the colour times its coverage: the fully covered ones show the colour itself, and every
    // other orange pixel keeps green at half of red.
    const auto white = Brightest(upright);
    EXPECT_GT(white[0], 0.97f);
    EXPECT_NEAR(white[1], white[0], 0.02f);
    EXPECT_NEAR(white[2], white[0], 0.02f);
    const auto full = Brightest(orange);
    EXPECT_GT(full[0], 0.97f);
    EXPECT_NEAR(full[1], 128.0f / 255.0f, 0.03f);
    EXPECT_LT(full[2], 0.02f);
    for (int y = orange.MinY; y <= orange.MaxY; ++y)
        for (int x = orange.MinX; x <= orange.MaxX; ++x) {
            const uint8_t* p = At(x, y);
            if (p[0] < 100) continue;
            EXPECT_NEAR(p[1] / static_cast<float>(p[0]), 0.5f, 0.06f) << x << ", " << y;
            EXPECT_LE(p[2], 3) << x << ", " << y;
        }
    // Alpha 0x80 lets half of the black through even where the glyph covers the pixel.
    const auto half = Brightest(green);
    EXPECT_NEAR(half[1], 128.0f / 255.0f, 0.03f);
    EXPECT_LT(half[0], 0.02f);
    EXPECT_LT(half[2], 0.02f);

    // Fading the label fades the coloured runs with it.
    label.Color = Color(1, 1, 1, 0.5f);
    Render();
    const std::vector<InkBox> faded = Words(100, 160, 5);
    ASSERT_EQ(faded.size(), 4u);
    EXPECT_NEAR(Brightest(faded[2])[0], 0.5f, 0.03f);
    EXPECT_NEAR(Brightest(faded[3])[1], 0.25f, 0.03f);
}

TEST_F(GlTextCacheTest, ALabelsFontStyleItalicsAndSizesAreDrawn) {
    // Rows from the bottom: the label's font named bold, then upright and italic, then mixed sizes.
    AddLabel<Label>("word", 22, 8, 10);
    AddLabel<Label>("word", 22, 160, 10).Font = "DejaVu Sans:Bold";
    AddLabel<RichLabel>("HIH", 28, 8, 60);
    AddLabel<RichLabel>("<i>HIH</i>", 28, 160, 60);
    AddLabel<RichLabel>("x<size=44>H</size>x", 22, 8, 120, 300, 80);
    Render();
    // The font's own style, with no tag at all, gives the bold word.
    const InkBox regular = Ink(0, 0, 150, 50), bold = Ink(150, 0, width, 50);
    ASSERT_FALSE(regular.Empty());
    ASSERT_FALSE(bold.Empty());
    EXPECT_GT(bold.Width(), regular.Width() * 11 / 10);

    // Upright stems stand straight; italic ones lean right: the ink of the top rows starts further right than
    // the bottom rows' ink (DejaVu Sans Oblique slants about 11 degrees: 4 pixels over a 20-pixel cap height).
    auto lean = [&](int x0, int x1) {
        const InkBox w = Ink(x0, 60, x1, 110);
        const InkBox top = Ink(w.MinX, w.MaxY - 3, w.MaxX + 1, w.MaxY + 1);
        const InkBox bottom = Ink(w.MinX, w.MinY, w.MaxX + 1, w.MinY + 4);
        return top.MinX - bottom.MinX;
    };
    EXPECT_LE(std::abs(lean(0, 150)), 1);
    EXPECT_GE(lean(150, width), 3);

    // Both small "x" and the big "H" stand on one baseline; the "H" is more than twice as tall.
    const std::vector<InkBox> sized = Words(120, 200, 1);
    ASSERT_EQ(sized.size(), 3u);
    EXPECT_NEAR(sized[0].MinY, sized[1].MinY, 1);
    EXPECT_NEAR(sized[2].MinY, sized[1].MinY, 1);
    EXPECT_GT(sized[1].Height(), sized[0].Height() * 2);
}

TEST_F(GlTextCacheTest, TurkishLettersAreDrawnAsTheirOwnGlyphs) {
    // The font has every Turkish letter; a code point it lacks is the contrast (it would show a box).
    GlTextCache& cache = renderer->TextCache();
    const int face = cache.FaceId("", TextFace{28, false, false});
    for (char32_t c : {U'İ', U'ı', U'ğ', U'Ğ', U'ü', U'Ü', U'ş', U'Ş', U'ö', U'Ö', U'ç', U'Ç'})
        EXPECT_TRUE(cache.HasGlyph(face, c)) << static_cast<uint32_t>(c);
    EXPECT_FALSE(cache.HasGlyph(face, U'\uE000'));

    // Each Turkish letter beside its plain Latin one: the marks show where the ink reaches. A missing-glyph
    // box would be the same for every letter and fail most of these.
    struct Pair {
        const char* turkish;
        const char* latin;
        int above;   // +1: the Turkish letter reaches higher (a dot or breve); -1: lower (the dotless i)
        int below;   // +1: the Turkish letter reaches lower (a cedilla)
    };
    const Pair pairs[] = {
        {"İ", "I", 1, 0}, {"ğ", "g", 1, 0}, {"ü", "u", 1, 0}, {"ö", "o", 1, 0},
        {"ş", "s", 0, 1}, {"ç", "c", 0, 1}, {"ı", "i", -1, 0},
    };
    const float column = static_cast<float>(width) / 7.0f;
    for (int i = 0; i < 7; ++i) {
        AddLabel<Label>(pairs[i].turkish, 28, column * static_cast<float>(i) + 4, 130, column - 8, 50);
        AddLabel<Label>(pairs[i].latin, 28, column * static_cast<float>(i) + 4, 70, column - 8, 50);
    }
    AddLabel<Label>("İğüşöçı", 28, 8, 10, 300, 50);
    Render();
    for (int i = 0; i < 7; ++i) {
        const int x0 = static_cast<int>(column * static_cast<float>(i)), x1 = static_cast<int>(column * static_cast<float>(i + 1));
        // Measured from the label's own rect, so both letters share the baseline row.
        const InkBox t = Ink(x0, 130, x1, 180), l = Ink(x0, 70, x1, 120);
        const std::string what = std::string(pairs[i].turkish) + " vs " + pairs[i].latin;
        ASSERT_FALSE(t.Empty()) << what;
        ASSERT_FALSE(l.Empty()) << what;
        const int topT = t.MaxY - 130, topL = l.MaxY - 70, bottomT = t.MinY - 130, bottomL = l.MinY - 70;
        // A mark moves the ink's edge by two pixels or more; without one the edges agree to a pixel.
        auto expectEdge = [&](int turkish, int latin, int direction, const char* edge) {
            if (direction == 0) {
                EXPECT_NEAR(turkish, latin, 1) << what << ", " << edge;
            } else {
                EXPECT_GE((turkish - latin) * direction, 2) << what << ", " << edge;
            }
        };
        expectEdge(topT, topL, pairs[i].above, "top");
        expectEdge(bottomT, bottomL, -pairs[i].below, "bottom");
        // The mark sits on the same letter: as wide as it, give or take the mark's own overhang.
        EXPECT_NEAR(t.Width(), l.Width(), 3) << what;
    }
    // The word in one label: the seven letters side by side, as wide as their ink together plus the little
    // room each letter keeps on its sides.
    int letters = 0;
    for (int i = 0; i < 7; ++i)
        letters += Ink(static_cast<int>(column * static_cast<float>(i)), 130,
                       static_cast<int>(column * static_cast<float>(i + 1)), 180).Width();
    const InkBox whole = Ink(0, 10, width, 60);
    EXPECT_GE(whole.Width(), letters);
    EXPECT_LE(whole.Width(), letters + 7 * 6);
}

TEST_F(GlTextCacheTest, SteadyRichTextAllocatesNothingAndIsLaidOutOnce) {
    RichLabel& label = AddLabel<RichLabel>("Bölüm <b>3</b>: <color=#FFCC00>Kütüphane</color> <i>ışığı</i>", 18, 8, 100);
    for (int i = 0; i < 3; ++i) Render();
    const uint64_t builds = label.LayoutBuilds();
    const size_t glyphs = renderer->CachedTextCount();
    ASSERT_GT(glyphs, 10u);
    const std::vector<UIDrawItem> ui = UIWorld::Current()->DrawList();
    ASSERT_EQ(ui.size(), 1u);
    if (!AllocationCountingActive()) GTEST_SKIP() << "the sanitizer owns operator new in this build";
    const uint64_t before = t_threadAllocations;
    for (int i = 0; i < 10; ++i) {
        renderer->DrawUi(ui);
        renderer->EndFrame();
    }
    EXPECT_EQ(t_threadAllocations - before, 0u);
    EXPECT_EQ(label.LayoutBuilds(), builds);
    EXPECT_EQ(renderer->CachedTextCount(), glyphs);
    // A new text is laid out once more, and only its new letters join the atlas.
    label.Text = "Bölüm <b>4</b>: <color=#FFCC00>Kütüphane</color> <i>ışığı</i>";
    renderer->DrawUi(ui);
    EXPECT_EQ(label.LayoutBuilds(), builds + 1);
    EXPECT_EQ(renderer->CachedTextCount(), glyphs + 1);
}

TEST_F(GlTextCacheTest, AMissingFontIsSaidOnceAndItsTextStillDrawsInTheClosestFont) {
    GlTextCache& cache = renderer->TextCache();
    LogCapture capture;
    for (int size : {14, 20, 32}) cache.FaceId("Tesmora No Such Family:Bold", TextFace{size, false, false});
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.HasContaining(LogLevel::Warning, "font 'Tesmora No Such Family' not found"));
    AddLabel<Label>("word", 22, 8, 100).Font = "Tesmora No Such Family";
    Render();
    EXPECT_FALSE(Ink(0, 100, width, 160).Empty());
}
