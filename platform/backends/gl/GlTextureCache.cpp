/*
 * Loads each image through SDL_image, converts it to RGBA bytes, uploads it as a GL texture and
 * remembers the result by resource path. Get is the cached route and ends in Upload, which keeps
 * nothing itself, so its direct caller must delete the texture. Creating and deleting textures
 * both need the GL context to be current, so the cache has to be cleared or destroyed before the
 * context goes.
 */
#include "platform/backends/gl/GlTextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/log/Log.h"
#include "platform/scene/AssetPath.h"

namespace platform {

GlTextureCache::~GlTextureCache() { Clear(); }

void GlTextureCache::Clear() {
    for (auto& [path, texture] : _textures)
        if (texture.Id) glDeleteTextures(1, &texture.Id);
    _textures.clear();
}

GlTexture GlTextureCache::Upload(const void* rgba, int width, int height, int pitchBytes) {
    GlTexture texture;
    texture.Width = width;
    texture.Height = height;
    glGenTextures(1, &texture.Id);
    glBindTexture(GL_TEXTURE_2D, texture.Id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL counts a row in pixels while the pitch is in bytes: a pitch of 16 for a 3-pixel-wide
    // image means rows 4 pixels apart.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitchBytes / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Unpack state belongs to the context, so a leftover row length would skew later uploads
    // elsewhere.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

const GlTexture& GlTextureCache::Get(const std::string& resourcePath) {
    if (auto it = _textures.find(resourcePath); it != _textures.end()) return it->second;
    GlTexture texture;
    const auto file = AssetPath{resourcePath}.FullPath();
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        Log::Warning("Renderer: image '" + resourcePath + "' cannot be read (" + IMG_GetError() +
                     "); drawn as plain colour");
    } else {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        if (rgba) {
            texture = Upload(rgba->pixels, rgba->w, rgba->h, rgba->pitch);
            SDL_FreeSurface(rgba);
        }
    }
    // Failures are stored too, with id 0, which is what stops a second load. References into an
    // unordered_map survive later insertions, so the returned one holds until Clear.
    return _textures.emplace(resourcePath, texture).first->second;
}

}  // namespace platform
