#pragma once

// Text drawn as textures: fonts opened once per file and pixel size, each distinct string rendered once by
// SDL2_ttf and kept while it is shown. Strings not drawn for a while (a changing counter) are let go, so the
// cache stays small without re-rendering steady text every frame.

#include <epoxy/gl.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/backends/gl/GlTextureCache.h"

namespace platform {

class GlTextCache {
public:
    GlTextCache() = default;
    ~GlTextCache();
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;

    // White text (to be tinted) of `text` at `pixelSize` in the font resource (empty: the default font), lines split
    // at '\n'. Id 0 when the font is missing or the text is empty.
    const GlTexture& Get(const std::string& font, int pixelSize, const std::string& text);
    // Drops strings unused for the last few frames; call once per frame.
    void EndFrame();
    size_t TextCount() const;
    void Clear();

private:
    struct Entry {
        GlTexture Texture;
        uint64_t LastUsed = 0;
    };
    using Strings = std::unordered_map<std::string, Entry>;
    TTF_Font* OpenFont(const std::string& font, int pixelSize);
    // The system's default text font, asked of the font configuration once per cache.
    const std::string& DefaultFontFile();

    std::unordered_map<std::string, std::map<int, TTF_Font*>> _fonts;
    std::unordered_map<std::string, std::map<int, Strings>> _texts;
    uint64_t _frame = 1;
    bool _ttfStarted = false;
    bool _ttfFailed = false;
    bool _defaultFontLooked = false;
    std::string _defaultFont;
};

}  // namespace platform
