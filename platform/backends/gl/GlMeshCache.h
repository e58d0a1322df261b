#pragma once

// Keeps one vertex array per mesh shape on the GPU: the first draw of a mesh uploads it, later draws reuse it.
// The cache holds a reference to each mesh so an address is never reused for a different shape while cached.

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace platform {

struct GlMesh {
    GLuint VertexArray = 0;
    GLuint VertexBuffer = 0;
    GLuint IndexBuffer = 0;
    GLsizei IndexCount = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The uploaded mesh; nullptr for a missing or empty mesh.
    const GlMesh* Get(const std::shared_ptr<const Mesh>& mesh);
    size_t Size() const { return _meshes.size(); }
    void Clear();

private:
    struct Entry {
        std::shared_ptr<const Mesh> Source;
        GlMesh Gpu;
    };
    std::unordered_map<const Mesh*, Entry> _meshes;
};

}  // namespace platform
