#pragma once
// The render model of the running engine: the live cameras, renderers, lights, particle systems and
// post-processing volumes (each registers while enabled), turned in the draw phase into the frame's draw list
// of what the main camera sees, which goes to the backend (the null one unless the window sets another).

#include <string>
#include <vector>

#include "platform/object/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/render/NullRenderBackend.h"

namespace platform {

class Camera;
class Renderer;
class Light;
class ParticleSystem;
class PostProcessVolume;

class RenderWorld : public EngineSystem {
public:
    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(Light& l);
    void Remove(Light& l);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);
    void Add(PostProcessVolume& v);
    void Remove(PostProcessVolume& v);

    // Live (enabled, on active objects) members, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<Renderer*>& Renderers() const { return _renderers; }
    const std::vector<Light*>& Lights() const { return _lights; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles; }
    const std::vector<PostProcessVolume*>& Volumes() const { return _volumes; }

    // The backend frames go to; nullptr goes back to the built-in null backend. Not owned.
    void SetBackend(RenderBackend* backend) { _backend = backend ? backend : &_null; }
    RenderBackend& Backend() { return *_backend; }
    NullRenderBackend& NullBackend() { return _null; }

    // Builds the list for the main camera (empty when there is none) without drawing it.
    void BuildDrawList(DrawList& out) const;
    // The list of the last frame drawn.
    const DrawList& LastDrawList() const { return _list; }
    // Renderer items of the last frame (particles not counted).
    int DrawnRendererCount() const;
    // One line on the last frame, for headless runs: camera, items by kind, lights, depth of field.
    std::string Summary() const;

    void OnDraw() override;

private:
    template <class T> static void AddTo(std::vector<T*>& list, T& item);
    template <class T> static void RemoveFrom(std::vector<T*>& list, T& item);

    std::vector<Camera*> _cameras;
    std::vector<Renderer*> _renderers;
    std::vector<Light*> _lights;
    std::vector<ParticleSystem*> _particles;
    std::vector<PostProcessVolume*> _volumes;
    NullRenderBackend _null;
    RenderBackend* _backend = &_null;
    DrawList _list;
    uint64_t _frame = 0;
};

}  // namespace platform
