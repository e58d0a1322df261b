#pragma once
// A fresh engine per test, stepped with a fixed dt, plus helpers to build objects in code.

#include <string>

#include "platform/log/Log.h"
#include "platform/object/Engine.h"

namespace tesmora::test {

class TestWorld {
public:
    static constexpr float Dt = 1.0f / 60.0f;

    TestWorld() { platform::Log::SetPrintEnabled(false); }

    platform::Engine& Engine() { return _engine; }

    // Steps `frames` frames of `dt` seconds each.
    void Step(int frames = 1, float dt = Dt) {
        for (int i = 0; i < frames; ++i) _engine.Step(dt);
    }
    // Steps until `seconds` of real time have passed (rounded up to whole frames).
    void StepSeconds(float seconds, float dt = Dt) {
        int frames = static_cast<int>(seconds / dt + 0.999f);
        Step(frames, dt);
    }

    platform::GameObject& Create(std::string name = "GameObject") { return platform::GameObject::Create(std::move(name)); }

    template <class T, class... Args>
    T& CreateWith(std::string name, Args&&... args) {
        return Create(std::move(name)).AddComponent<T>(std::forward<Args>(args)...);
    }

private:
    platform::Engine _engine;
};

}  // namespace tesmora::test
