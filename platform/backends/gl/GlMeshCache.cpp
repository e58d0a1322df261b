/*
 * Turns a mesh into GPU buffers on its first request and hands back the same entry afterwards,
 * looked up by the mesh's address. Changes made to a cached mesh's data do not reach the GPU until
 * Clear has emptied the cache. Clearing and destruction delete GL objects, so the GL context must
 * still be current then.
 */
#include "platform/backends/gl/GlMeshCache.h"

#include <vector>

namespace platform {

GlMeshCache::~GlMeshCache() { Clear(); }

void GlMeshCache::Clear() {
    for (auto& [key, entry] : _meshes) {
        glDeleteBuffers(1, &entry.Gpu.VertexBuffer);
        glDeleteBuffers(1, &entry.Gpu.IndexBuffer);
        glDeleteVertexArrays(1, &entry.Gpu.VertexArray);
    }
    _meshes.clear();
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->Indices.empty() || mesh->Vertices.empty()) return nullptr;
    if (auto it = _meshes.find(mesh.get()); it != _meshes.end()) return &it->second.Gpu;

    // Interleaved position, normal, uv; missing normals or uvs are zero rather than read past the end.
    const size_t n = mesh->Vertices.size();
    std::vector<float> interleaved;
    interleaved.reserve(n * 8);
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = mesh->Vertices[i];
        const Vector3 nrm = i < mesh->Normals.size() ? mesh->Normals[i] : Vector3{};
        const Vector2 uv = i < mesh->Uvs.size() ? mesh->Uvs[i] : Vector2{};
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y});
    }
    std::vector<uint32_t> indices;
    indices.reserve(mesh->Indices.size());
    for (uint32_t index : mesh->Indices)
        if (index < n) indices.push_back(index);
    // Cut to whole triangles: 7 indices give 7 / 3 * 3 = 6.
    indices.resize(indices.size() / 3 * 3);

    Entry entry;
    entry.Source = mesh;
    GlMesh& gpu = entry.Gpu;
    glGenVertexArrays(1, &gpu.VertexArray);
    glGenBuffers(1, &gpu.VertexBuffer);
    glGenBuffers(1, &gpu.IndexBuffer);
    // The vertex array records the index buffer binding and the attribute layout, so it must stay
    // bound from here until the last attribute is set.
    glBindVertexArray(gpu.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Eight floats make 32 bytes per vertex: position at byte 0, normal at 12, uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    gpu.IndexCount = static_cast<GLsizei>(indices.size());
    // Map nodes do not move on a rehash, so the returned pointer holds until Clear.
    return &_meshes.emplace(mesh.get(), std::move(entry)).first->second.Gpu;
}

}  // namespace platform
