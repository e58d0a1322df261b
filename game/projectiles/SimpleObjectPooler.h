#pragma once
// A pool of copies of one template: PoolSize inactive copies made at start, the first inactive one handed out,
// a new copy made when all are out and the pool may expand.

#include <string>
#include <vector>

#include "game/projectiles/ObjectPooler.h"
#include "platform/object/Ref.h"
#include "platform/scene/TemplateRef.h"

namespace GameEngine {

class SimpleObjectPooler : public ObjectPooler {
public:
    /// The template pooled.
    platform::TemplateRef ObjectToPool;
    /// Copies made at start.
    int PoolSize = 20;
    /// Make a new copy when every copy is in use (otherwise a request gets none).
    bool PoolCanExpand = true;

    platform::GameObject* GetPooledObject() override;
    void FillPool() override;
    int CopyCount() const override { return static_cast<int>(_pooled.size()); }
    int OutCount() const override;

    const std::vector<platform::Ref<platform::GameObject>>& Pooled() const { return _pooled; }

private:
    platform::GameObject* AddCopy();

    std::vector<platform::Ref<platform::GameObject>> _pooled;
    bool _filled = false;
    bool _toldNoTemplate = false;
};

}  // namespace GameEngine
