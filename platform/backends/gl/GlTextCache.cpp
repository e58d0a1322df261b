/*
 * Turns font names and styles into opened SDL_ttf faces, measures text with them, and packs glyph
 * coverage into a single-channel texture with a CPU copy beside it. Measuring goes through FaceOf,
 * which finds or opens the face; drawing takes a number from FaceId and hands it to Glyph, which
 * rasterises on a miss and reserves room on a shelf. Face numbers are indices into _faces, so they
 * hold until Clear. A glyph that finds no room sets a flag, and EndFrame then empties the atlas
 * while the opened faces stay.
 */
#include "platform/backends/gl/GlTextCache.h"

#include <algorithm>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/scene/AssetPath.h"

namespace platform {

namespace {

// 1 MB to start: a few thousand glyphs of menu-sized text.
constexpr int FirstAtlasSize = 1024;
constexpr int LargestAtlasSize = 4096;

// Only `s` is folded to lower case, and only its ASCII letters, so the suffix must be passed in
// lower case: "Menu.TTF" matches ".ttf".
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = s[s.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// A content font file rather than a name for the font configuration.
bool IsFontFile(std::string_view font) {
    return EndsWithNoCase(font, ".ttf") || EndsWithNoCase(font, ".otf") || EndsWithNoCase(font, ".ttc");
}

// The face fills the upper 32 bits and the character the lower: face 3 with 'A' (0x41) gives
// 0x300000041. Widening before the shift keeps the face number from being shifted out of an int.
uint64_t GlyphKey(int faceId, char32_t c) { return (static_cast<uint64_t>(faceId) << 32) | c; }

}  // namespace

GlTextCache::~GlTextCache() { Clear(); }

// Needs the GL context current if an atlas exists. Glyphs and faces go together, because glyph
// keys hold face indices that would otherwise name different fonts later. Fonts are closed before
// TTF_Quit, since they belong to the library it shuts down.
void GlTextCache::Clear() {
    if (_atlas) glDeleteTextures(1, &_atlas);
    _atlas = 0;
    _atlasSize = 0;
    _atlasPixels.clear();
    _shelfX = _shelfY = _shelfHeight = 0;
    _glyphs.clear();
    for (Face& face : _faces)
        if (face.Ttf) TTF_CloseFont(face.Ttf);
    _faces.clear();
    _lastFace = -1;
    _files.clear();
    if (_ttfStarted) TTF_Quit();
    _ttfStarted = false;
}

// The result is stored even when no file was found, so the lookup and its warning happen once per
// font and style. The reference points into _files and holds only until another entry is added.
const GlFontFace& GlTextCache::FileOf(const std::string& font, bool bold, bool italic) {
    for (const FontFile& f : _files)
        if (f.Font == font && f.Bold == bold && f.Italic == italic) return f.Face;
    FontFile file{font, bold, italic, {}};
    if (IsFontFile(font)) {
        const auto path = AssetPath{font}.FullPath();
        // With an error code, a path that cannot be examined counts as not found instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            file.Face.File = path.string();
            // A content file is one fixed face, so any bold or italic asked of it is marked
            // missing, and Open has SDL_ttf synthesise it.
            file.Face.MissingBold = bold;
            file.Face.MissingItalic = italic;
        } else {
            Log::Warning("Renderer: font file '" + font + "' not found under content/resources; using " +
                         GlFontLookup::DefaultFamily);
        }
    }
    // No font at all was said once already (GlFontLookup); faces of this font then have no ink.
    if (file.Face.File.empty()) file.Face = GlFontLookup::FindFace(IsFontFile(font) ? std::string_view{} : font, bold, italic);
    _files.push_back(std::move(file));
    return _files.back().Face;
}

TTF_Font* GlTextCache::Open(const std::string& font, const TextFace& style) {
    if (!_ttfStarted && !_ttfFailed) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Renderer: the font library does not start (") + TTF_GetError() +
                       "); text is not drawn");
            // Remembered so that later faces neither try the start again nor repeat the error.
            _ttfFailed = true;
        } else {
            _ttfStarted = true;
        }
    }
    if (!_ttfStarted) return nullptr;
    const GlFontFace& face = FileOf(font, style.Bold, style.Italic);
    if (face.File.empty()) return nullptr;
    // The index picks one face out of a collection file. Each pixel size opens its own TTF_Font.
    TTF_Font* opened = TTF_OpenFontIndex(face.File.c_str(), style.PixelSize, face.Index);
    if (!opened) {
        Log::Error("Renderer: font file '" + face.File + "' cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    // A family without a bold or italic file of its own still shows the style, drawn from the face it has.
    int synthetic = TTF_STYLE_NORMAL;
    if (face.MissingBold) synthetic |= TTF_STYLE_BOLD;
    if (face.MissingItalic) synthetic |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(opened, synthetic);
    return opened;
}

// Faces are only ever appended, and every way out leaves _lastFace on the face returned. The
// reference holds until the next new face, which may move the vector's contents.
GlTextCache::Face& GlTextCache::FaceOf(std::string_view font, const TextFace& asked) {
    TextFace style = asked;
    // Done before the comparisons, so sizes 0 and 1 share one face instead of opening two.
    style.PixelSize = std::max(1, style.PixelSize);
    if (_lastFace >= 0 && _faces[_lastFace].Style == style && _faces[_lastFace].Font == font) return _faces[_lastFace];
    for (size_t i = 0; i < _faces.size(); ++i)
        if (_faces[i].Style == style && _faces[i].Font == font) {
            _lastFace = static_cast<int>(i);
            return _faces[i];
        }
    Face face;
    face.Font.assign(font);
    face.Style = style;
    face.Ttf = Open(face.Font, face.Style);
    // The fallback metrics scale with the size: 20 pixels give an ascent of 16, a descent of 4 and
    // a line step of 24.
    const float size = static_cast<float>(face.Style.PixelSize);
    // Without a font the text still takes room, so that nothing else moves when a machine lacks it.
    face.Metrics = {0.8f * size, 0.2f * size, 1.2f * size};
    // SDL_ttf reports the descent as a negative number below the baseline; it is negated to store
    // a positive depth.
    if (face.Ttf)
        face.Metrics = {static_cast<float>(TTF_FontAscent(face.Ttf)), static_cast<float>(-TTF_FontDescent(face.Ttf)),
                        static_cast<float>(TTF_FontLineSkip(face.Ttf))};
    // Stored even when the font failed to open, so a failure costs one attempt, not one per
    // measurement.
    _faces.push_back(std::move(face));
    _lastFace = static_cast<int>(_faces.size()) - 1;
    return _faces.back();
}

int GlTextCache::FaceId(std::string_view font, const TextFace& face) {
    // Called for its effect on _lastFace.
    FaceOf(font, face);
    return _lastFace;
}

FontMetrics GlTextCache::Metrics(std::string_view font, const TextFace& face) { return FaceOf(font, face).Metrics; }

float GlTextCache::Advance(std::string_view font, const TextFace& face, char32_t c) {
    const Face& f = FaceOf(font, face);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (f.Ttf && TTF_GlyphMetrics32(f.Ttf, c, &minX, &maxX, &minY, &maxY, &advance) == 0)
        return static_cast<float>(advance);
    // Half the pixel size when the font or the glyph's metrics are lacking: 10 units at size 20.
    return 0.5f * static_cast<float>(f.Style.PixelSize);
}

float GlTextCache::Kerning(std::string_view font, const TextFace& face, char32_t left, char32_t right) {
    const Face& f = FaceOf(font, face);
    return f.Ttf ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f.Ttf, left, right)) : 0.0f;
}

float GlTextCache::Overhang(std::string_view font, const TextFace& face, char32_t c) {
    const Face& f = FaceOf(font, face);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (!f.Ttf || TTF_GlyphMetrics32(f.Ttf, c, &minX, &maxX, &minY, &maxY, &advance) != 0) return 0.0f;
    // A glyph whose ink starts at -3 overhangs by 3; one starting at 2 gives 0.
    return static_cast<float>(std::max(0, -minX));
}

bool GlTextCache::HasGlyph(int faceId, char32_t c) const {
    if (faceId < 0 || faceId >= static_cast<int>(_faces.size()) || !_faces[faceId].Ttf) return false;
    return TTF_GlyphIsProvided32(_faces[faceId].Ttf, c) != 0;
}

bool GlTextCache::GrowAtlas() {
    // Sizes run 1024, 2048, 4096; the next doubling passes the limit and fails, leaving the atlas
    // as it was.
    const int size = _atlasSize == 0 ? FirstAtlasSize : _atlasSize * 2;
    if (size > LargestAtlasSize) return false;
    std::vector<uint8_t> grown(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    // Copied row by row because the stride changes: row 1 starts at 1024 in the old array and at
    // 2048 in the new. Each glyph keeps its texel position, so cached entries stay valid, but
    // coordinates divided by the atlas size do not.
    for (int y = 0; y < _atlasSize; ++y)
        std::copy_n(_atlasPixels.data() + static_cast<size_t>(y) * _atlasSize, _atlasSize,
                    grown.data() + static_cast<size_t>(y) * size);
    _atlasPixels.swap(grown);
    _atlasSize = size;
    if (!_atlas) {
        glGenTextures(1, &_atlas);
        glBindTexture(GL_TEXTURE_2D, _atlas);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // One byte of coverage per texel, read as white with that alpha, so the vertex colour tints it.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, _atlasPixels.data());
    return true;
}

bool GlTextCache::Reserve(int width, int height, int& x, int& y) {
    // Shelves of glyphs, one texel apart so that filtering never reaches a neighbour.
    for (;;) {
        if (_atlasSize > 0) {
            // At 1024 texels a glyph 10 wide still fits with _shelfX at 1013; at 1014 it opens a
            // new shelf below the tallest glyph of this one.
            if (_shelfX + width + 1 > _atlasSize) {
                _shelfY += _shelfHeight;
                _shelfX = _shelfHeight = 0;
            }
            if (width + 2 <= _atlasSize && _shelfY + height + 2 <= _atlasSize) {
                // From _shelfX 0, a glyph 10 wide covers texels 1 to 10 and the next starts at 12,
                // leaving 11 empty.
                x = _shelfX + 1;
                y = _shelfY + 1;
                _shelfX += width + 1;
                _shelfHeight = std::max(_shelfHeight, height + 1);
                return true;
            }
        }
        // Growing leaves the shelf position alone, so the loop retries in the larger atlas. It
        // ends because growth fails past the largest size.
        if (!GrowAtlas()) return false;
    }
}

void GlTextCache::Rasterise(const Face& face, char32_t c, GlGlyph& glyph) {
    if (!face.Ttf) return;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(face.Ttf, c, SDL_Color{255, 255, 255, 255});
    if (!surface) return;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(face.Ttf, c, &minX, &maxX, &minY, &maxY, &advance);
    // The glyph is drawn as a one-letter line: its pen starts right of any ink that reaches left of it, its
    // baseline lies the font's ascent below the top.
    const int originX = std::max(0, -minX);
    const int baselineRow = TTF_FontAscent(face.Ttf);
    const SDL_PixelFormat* format = surface->format;
    auto alpha = [&](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
        return static_cast<uint8_t>((pixel & format->Amask) >> format->Ashift);
    };
    // The bounds start inside out, so the first inked pixel sets all four. If x1 is still -1
    // afterwards the glyph has no ink and takes no atlas room.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    if (format->BytesPerPixel == 4)
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (alpha(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    int ax = 0, ay = 0;
    if (x1 >= 0 && Reserve(w, h, ax, ay)) {
        // The CPU copy is written first, since GrowAtlas uploads the whole texture from it and
        // would otherwise lose this glyph. _atlasSize is read after Reserve, which may have
        // changed it.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                _atlasPixels[static_cast<size_t>(ay + y) * _atlasSize + static_cast<size_t>(ax + x)] = alpha(x0 + x, y0 + y);
        glBindTexture(GL_TEXTURE_2D, _atlas);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Lets GL step a full atlas row between glyph rows, so the small rectangle uploads
        // straight from the large array. It is set back to 0 afterwards because later uploads
        // would inherit it.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, _atlasSize);
        glTexSubImage2D(GL_TEXTURE_2D, 0, ax, ay, w, h, GL_RED, GL_UNSIGNED_BYTE,
                        _atlasPixels.data() + static_cast<size_t>(ay) * _atlasSize + static_cast<size_t>(ax));
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // With ink reaching 2 left of the pen, originX is 2 and ink in column 0 gives Left -2.
        // With an ascent of 20 and ink from row 6, Top is 14 above the baseline.
        glyph.Left = static_cast<float>(x0 - originX);
        glyph.Top = static_cast<float>(baselineRow - y0);
        glyph.Width = static_cast<float>(w);
        glyph.Height = static_cast<float>(h);
        glyph.AtlasX = ax;
        glyph.AtlasY = ay;
        glyph.HasInk = true;
    } else if (x1 >= 0) {
        _atlasOverflowed = true;
    }
    SDL_FreeSurface(surface);
}

const GlGlyph& GlTextCache::Glyph(int faceId, char32_t c) {
    static const GlGlyph none{};
    if (faceId < 0 || faceId >= static_cast<int>(_faces.size())) return none;
    const uint64_t key = GlyphKey(faceId, c);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    GlGlyph glyph;
    Rasterise(_faces[faceId], c, glyph);
    // Glyphs without ink are cached too, including those that found no room, which stay blank
    // until EndFrame clears the map. Later insertions do not move map entries, so the reference
    // holds until EndFrame empties the map or Clear runs.
    return _glyphs.emplace(key, glyph).first->second;
}

void GlTextCache::EndFrame() {
    if (!_atlasOverflowed) return;
    // Text of this frame went without some glyphs; start the atlas afresh with what the next frames show.
    if (!_overflowSaid)
        Log::Warning("Renderer: the glyph atlas is full at " + std::to_string(_atlasSize) +
                     " texels a side; it is emptied and filled again with the text on screen");
    _overflowSaid = true;
    _atlasOverflowed = false;
    // Entries and shelves are reset together; an old entry would otherwise point at texels handed
    // to another glyph.
    _glyphs.clear();
    _shelfX = _shelfY = _shelfHeight = 0;
    // Rasterise writes only a glyph's own rectangle, so old ink left in the gaps would bleed into
    // new glyphs through filtering.
    std::fill(_atlasPixels.begin(), _atlasPixels.end(), uint8_t{0});
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _atlasSize, _atlasSize, GL_RED, GL_UNSIGNED_BYTE, _atlasPixels.data());
}

}  // namespace platform
