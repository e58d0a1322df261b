#pragma once

// Text for the GL renderer: answers the layout's questions about fonts (GlyphMeasurer) from the real font files,
// and keeps every glyph drawn so far in one atlas texture, rasterised by SDL2_ttf the first time it is shown.
// Faces are opened once per font name, pixel size, bold and italic, found through the font configuration. The
// atlas grows (keeping what it holds) when a frame needs more room; only past its largest size is it emptied, at
// the end of a frame, and filled again as text is drawn. Looking up glyphs already there allocates nothing.

#include <epoxy/gl.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/gl/GlFontLookup.h"
#include "platform/ui/GlyphMeasurer.h"

namespace platform {

// Where a glyph's ink is, from its pen position on the baseline (y up, layout units), and where it is in the
// atlas (texels, rows from the top).
struct GlGlyph {
    float Left = 0.0f, Top = 0.0f, Width = 0.0f, Height = 0.0f;
    int AtlasX = 0, AtlasY = 0;
    bool HasInk = false;   ///< false for spaces and glyphs the atlas had no room for
};

class GlTextCache : public GlyphMeasurer {
public:
    GlTextCache() = default;
    ~GlTextCache() override;
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;

    FontMetrics Metrics(std::string_view font, const TextFace& face) override;
    float Advance(std::string_view font, const TextFace& face, char32_t c) override;
    float Kerning(std::string_view font, const TextFace& face, char32_t left, char32_t right) override;
    float Overhang(std::string_view font, const TextFace& face, char32_t c) override;

    // The face's number for Glyph; opens the font the first time (a missing font still gets a number: its
    // glyphs have no ink).
    int FaceId(std::string_view font, const TextFace& face);
    // The glyph in the atlas, rasterised on first use; needs a current GL context.
    const GlGlyph& Glyph(int faceId, char32_t c);
    // Whether the face's font has a glyph of its own for `c` (otherwise it shows its missing-glyph box).
    bool HasGlyph(int faceId, char32_t c) const;
    GLuint AtlasTexture() const { return _atlas; }
    int AtlasSize() const { return _atlasSize; }

    // Empties an atlas that overflowed this frame; call once per frame after the UI.
    void EndFrame();
    // Glyphs in the atlas.
    size_t TextCount() const { return _glyphs.size(); }
    void Clear();

private:
    struct Face {
        std::string Font;
        TextFace Style;
        TTF_Font* Ttf = nullptr;
        FontMetrics Metrics;
    };
    // A font name's file for one style, asked of the font configuration once (and said to be missing once).
    struct FontFile {
        std::string Font;
        bool Bold = false, Italic = false;
        GlFontFace Face;
    };
    Face& FaceOf(std::string_view font, const TextFace& face);
    const GlFontFace& FileOf(const std::string& font, bool bold, bool italic);
    TTF_Font* Open(const std::string& font, const TextFace& face);
    bool Reserve(int width, int height, int& x, int& y);
    bool GrowAtlas();
    void Rasterise(const Face& face, char32_t c, GlGlyph& glyph);

    std::vector<FontFile> _files;
    std::vector<Face> _faces;
    int _lastFace = -1;   // layout asks about one face many times in a row
    std::unordered_map<uint64_t, GlGlyph> _glyphs;
    GLuint _atlas = 0;
    int _atlasSize = 0;
    std::vector<uint8_t> _atlasPixels;   // kept so that a grown atlas starts with everything the old one held
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    bool _atlasOverflowed = false;
    bool _overflowSaid = false;
    bool _ttfStarted = false;
    bool _ttfFailed = false;
};

}  // namespace platform
