#pragma once
// A pool of several templates, each with its own size and growth, handed out by a pooling method: in the listed
// order, in that order taking turns, at random between the templates, or at random weighted by their pool sizes.

#include <vector>

#include "game/projectiles/ObjectPooler.h"
#include "platform/math/Random.h"
#include "platform/object/Ref.h"
#include "platform/scene/TemplateRef.h"

namespace GameEngine {

struct MultipleObjectPoolerObject {
    /// The template pooled.
    platform::TemplateRef ObjectToPool;
    /// Copies made at start.
    int PoolSize = 5;
    /// Make a new copy when every copy of this template is in use.
    bool PoolCanExpand = true;
    /// Whether this template is handed out at all.
    bool Enabled = true;
};

class MultipleObjectPooler : public ObjectPooler {
public:
    enum class PoolingMethods {
        OriginalOrder = 0,
        OriginalOrderSequential = 1,
        RandomBetweenObjects = 2,
        RandomPoolSizeBased = 3,
    };

    /// The templates and their pools.
    std::vector<MultipleObjectPoolerObject> Pool;
    /// How the next template is chosen.
    PoolingMethods PoolingMethod = PoolingMethods::OriginalOrder;
    /// Whether the same template may be handed out twice in a row (the random methods).
    bool CanPoolSameObjectTwice = false;

    void Awake() override;
    platform::GameObject* GetPooledObject() override;
    void FillPool() override;
    int CopyCount() const override;
    int OutCount() const override;

private:
    platform::GameObject* FromEntry(size_t entry);
    platform::GameObject* AddCopy(size_t entry);
    int PickRandom();

    std::vector<std::vector<platform::Ref<platform::GameObject>>> _copies;
    platform::Random _random;
    int _next = 0;
    int _last = -1;
    bool _filled = false;
};

}  // namespace GameEngine
