#include "platform/backends/gl/GlTextCache.h"

#include <filesystem>

#include "platform/backends/gl/GlFontLookup.h"
#include "platform/log/Log.h"
#include "platform/scene/AssetPath.h"

namespace platform {

namespace {
// Strings not drawn for this many frames are released.
constexpr uint64_t KeepFrames = 90;
const GlTexture NoTexture{};
}  // namespace

GlTextCache::~GlTextCache() { Clear(); }

void GlTextCache::Clear() {
    for (auto& [font, sizes] : _texts)
        for (auto& [size, strings] : sizes)
            for (auto& [text, entry] : strings)
                if (entry.Texture.Id) glDeleteTextures(1, &entry.Texture.Id);
    _texts.clear();
    for (auto& [name, sizes] : _fonts)
        for (auto& [size, font] : sizes)
            if (font) TTF_CloseFont(font);
    _fonts.clear();
    if (_ttfStarted) TTF_Quit();
    _ttfStarted = false;
}

TTF_Font* GlTextCache::OpenFont(const std::string& font, int pixelSize) {
    auto& sizes = _fonts[font];
    if (auto it = sizes.find(pixelSize); it != sizes.end()) return it->second;
    if (!_ttfStarted && !_ttfFailed) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Renderer: the font library does not start (") + TTF_GetError() +
                       "); text is not drawn");
            _ttfFailed = true;
        } else {
            _ttfStarted = true;
        }
    }
    TTF_Font* opened = nullptr;
    if (_ttfStarted) {
        std::string file = DefaultFontFile();
        if (!font.empty()) {
            const auto path = AssetPath{font}.FullPath();
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) {
                file = path.string();
            } else {
                Log::Warning("Renderer: font '" + font + "' not found under content/resources; using the default font");
            }
        }
        // No font at all was said once already (GlFontLookup); text is then not drawn.
        opened = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
        if (!opened && !file.empty())
            Log::Error("Renderer: font file '" + file + "' cannot be opened: " + TTF_GetError());
    }
    sizes.emplace(pixelSize, opened);
    return opened;
}

const std::string& GlTextCache::DefaultFontFile() {
    if (!_defaultFontLooked) _defaultFont = GlFontLookup::FindFile();
    _defaultFontLooked = true;
    return _defaultFont;
}

const GlTexture& GlTextCache::Get(const std::string& font, int pixelSize, const std::string& text) {
    if (text.empty() || pixelSize <= 0) return NoTexture;
    Strings& strings = _texts[font][pixelSize];
    if (auto it = strings.find(text); it != strings.end()) {
        it->second.LastUsed = _frame;
        return it->second.Texture;
    }
    Entry entry;
    entry.LastUsed = _frame;
    if (TTF_Font* ttf = OpenFont(font, pixelSize)) {
        // Wrap length 0 breaks lines only at '\n'.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (rendered) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(rendered);
            if (rgba) {
                entry.Texture = GlTextureCache::Upload(rgba->pixels, rgba->w, rgba->h, rgba->pitch);
                SDL_FreeSurface(rgba);
            }
        }
    }
    return strings.emplace(text, entry).first->second.Texture;
}

void GlTextCache::EndFrame() {
    for (auto& [font, sizes] : _texts)
        for (auto& [size, strings] : sizes)
            for (auto it = strings.begin(); it != strings.end();) {
                if (_frame - it->second.LastUsed > KeepFrames) {
                    if (it->second.Texture.Id) glDeleteTextures(1, &it->second.Texture.Id);
                    it = strings.erase(it);
                } else {
                    ++it;
                }
            }
    ++_frame;
}

size_t GlTextCache::TextCount() const {
    size_t n = 0;
    for (const auto& [font, sizes] : _texts)
        for (const auto& [size, strings] : sizes) n += strings.size();
    return n;
}

}  // namespace platform
