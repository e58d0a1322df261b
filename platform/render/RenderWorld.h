#pragma once
// The render model of the running engine: the live cameras, renderers, lights, particle systems and
// post-processing volumes (each registers while enabled), turned in the draw phase into the frame's draw list
// of what the main camera sees, which goes to the backend (the null one unless the window sets another).

#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/object/Engine.h"
#include "platform/render/Frustum.h"
#include "platform/render/DrawList.h"
#include "platform/render/NullRenderBackend.h"

namespace platform {

class Camera;
class Renderer;
class Light;
class ParticleSystem;
class PostProcessVolume;
class SceneEnvironment;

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
    void Add(SceneEnvironment& e);
    void Remove(SceneEnvironment& e);

    // Live (enabled, on active objects) members, in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<Renderer*>& Renderers() const { return _renderers; }
    const std::vector<Light*>& Lights() const { return _lights; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles; }
    const std::vector<PostProcessVolume*>& Volumes() const { return _volumes; }
    const std::vector<SceneEnvironment*>& Environments() const { return _environments; }

    // The backend frames go to; nullptr goes back to the built-in null backend. Not owned.
    void SetBackend(RenderBackend* backend) { _backend = backend ? backend : &_null; }
    RenderBackend& Backend() { return *_backend; }
    NullRenderBackend& NullBackend() { return _null; }

    // Builds the list for the main camera (empty when there is none) from scratch, without drawing it: what the
    // frame's list must equal, item for item.
    void BuildDrawList(DrawList& out) const;
    // The list of the last frame drawn (empty while the backend takes no list).
    const DrawList& LastDrawList() const { return _list; }
    // Renderer items of the last frame (particle systems not counted).
    int DrawnRendererCount() const;
    // One line on the last frame, for headless runs: camera, items by kind, particles, lights, depth of field.
    std::string Summary() const;

    // Builds nothing when the backend takes no list (headless runs). Otherwise the frame's list is kept from
    // frame to frame: a renderer whose items depend only on its transform and material (a mesh) is collected
    // again only when one of them changed, mesh items stay in drawing order between changes (only blended and
    // per-frame items are sorted), and when neither the camera nor any renderer changed the last list stands.
    void OnDraw() override;

private:
    // One registered renderer and, for a retaining one, its item as last collected and what it was taken from.
    struct Entry {
        Renderer* Source = nullptr;   // null once the renderer left: the entry is never matched again
        bool Valid = false;
        bool HasItem = false;
        uint64_t RefreshedFrame = 0;
        uint64_t CulledFrame = 0;      // when InView and the item's depth were last taken; 0 never
        bool InView = false;
        uint32_t TransformVersion = 0;
        uint32_t SlotVersion = 0;
        uint32_t MaterialVersion = 0;
        const void* Shape = nullptr;
        int Layer = 0;
        Bounds Box;
        Vector3 Anchor;                // where its depth in front of the camera is measured
        DrawItem Item;
    };
    // What the sort looks at: a small copy of the keys and the item they belong to.
    struct SortKey {
        int Queue;
        float Depth;
        uint32_t Sequence;
        const DrawItem* Item;
        bool Copy;      // new since the last list: collected this frame
    };

    template <class T> static void AddTo(std::vector<T*>& list, T& item);
    template <class T> static void RemoveFrom(std::vector<T*>& list, T& item);
    void TakeFrameSettings(DrawList& out, const Camera* camera) const;
    void MatchEntries();
    bool Refresh(Entry& e, const Camera& camera);
    void UpdateDrawList(DrawList& out);
    void CollectParticles(const Camera& camera, const Frustum& frustum, DrawList& out, uint32_t firstSequence) const;

    std::vector<Camera*> _cameras;
    std::vector<Renderer*> _renderers;
    std::vector<Light*> _lights;
    std::vector<ParticleSystem*> _particles;
    std::vector<PostProcessVolume*> _volumes;
    std::vector<SceneEnvironment*> _environments;
    NullRenderBackend _null;
    RenderBackend* _backend = &_null;
    DrawList _list;
    uint64_t _frame = 0;

    // The kept list: entries in registration order, retained items by queue then registration, and the camera the
    // list was made for.
    std::vector<Entry> _entries;
    std::vector<Entry> _entryScratch;
    std::vector<uint32_t> _retainedOrder;
    bool _renderersChanged = true;
    bool _orderChanged = true;
    const Camera* _listCamera = nullptr;
    Matrix4x4 _listView;
    Matrix4x4 _listProjection;
    uint32_t _listMask = 0;
    DrawList _dynamic;                 // items collected afresh this frame (sprites, lines, particles)
    bool _dynamicDrawn = false;        // the last list built held some of them
    DrawList _collect;                 // one retaining renderer's items while they are taken
    std::vector<SortKey> _fixedKeys;   // retained opaque items, already in order
    std::vector<SortKey> _retainedLooseKeys;  // retained blended items in view, in retained order
    std::vector<SortKey> _looseKeys;   // everything sorted per frame
    std::vector<SortKey> _mergedKeys;
    std::vector<const DrawItem*> _lastItems;  // where each item of the last list was copied from
};

}  // namespace platform
