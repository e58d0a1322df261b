#pragma once

// Image files under content/resources turned into GL textures once and kept. A file that is missing or cannot be
// decoded is reported once and then drawn as plain colour (texture id 0) without asking the disk again.

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace platform {

struct GlTexture {
    GLuint Id = 0;
    int Width = 0;
    int Height = 0;
};

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture of a resource path ("Textures/Crate.png"); id 0 for none.
    const GlTexture& Get(const std::string& resourcePath);
    void Clear();

    // Uploads RGBA8 pixels, rows from the top, as a texture with linear filtering and clamped edges.
    static GlTexture Upload(const void* rgba, int width, int height, int pitchBytes);

private:
    std::unordered_map<std::string, GlTexture> _textures;
};

}  // namespace platform
