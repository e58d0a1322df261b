#pragma once
// What a spawner asks of a pool: an inactive pooled object to hand out, or none. The pools make their copies of
// a template when they start (or at the first request), in the active scene, so the copies go with the level.

#include "platform/object/Component.h"

namespace platform {
class GameObject;
}

namespace GameEngine {

class ObjectPooler : public platform::Component {
public:
    void Start() override { FillPool(); }
    // An inactive pooled object, or none when every copy is out and the pool may not grow.
    virtual platform::GameObject* GetPooledObject() = 0;
    // Makes the copies made at start, once.
    virtual void FillPool() = 0;
    // Copies made so far, and how many of them are out (active) now.
    virtual int CopyCount() const = 0;
    virtual int OutCount() const = 0;
};

}  // namespace GameEngine
