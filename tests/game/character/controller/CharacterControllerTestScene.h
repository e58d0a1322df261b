#pragma once
// Fixture scenes for the character controller, built in code: boxes on the five platform layers, ramps,
// characters with the controller set up as the game's levels do, a kinematic platform and a driver that
// runs the controllers once per frame after everything else (as the character registry does).

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/character/controller/CharacterControllerAbility.h"
#include "game/character/controller/PathMovement.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace tesmora::test {

// Runs every listed controller once per frame, after the other updates, with an optional step before each
// (an ability setting forces). Stands in for the character registry so a test needs no Character.
class ControllerDriver : public platform::Component {
public:
    struct Entry {
        platform::Ref<GameEngine::CharacterControllerAbility> Controller;
        std::function<void(GameEngine::CharacterControllerAbility&)> BeforeFrame;
    };
    std::vector<Entry> Entries;

    int ExecutionOrder() const override { return 1000; }
    void Update() override {
        for (Entry& e : Entries) {
            GameEngine::CharacterControllerAbility* c = e.Controller.Get();
            if (!c) continue;
            if (e.BeforeFrame) e.BeforeFrame(*c);
            c->ExecuteController();
        }
    }
};

// A platform that moves at a set velocity and publishes it as its CurrentSpeed, the way a path mover does,
// without a path: lets a test choose the motion exactly. Velocity zero is a stopped platform.
class KinematicPlatform : public GameEngine::PathMovement {
public:
    platform::Vector3 Velocity;
    // Stay put and publish not-a-number, as a mover stepped with dt 0 does.
    bool ReportNaN = false;

    void Start() override {}
    void Update() override {
        if (ReportNaN) {
            const float nan = std::nanf("");
            _currentSpeed = {nan, nan, nan};
            return;
        }
        const float dt = platform::Time::DeltaTime();
        GetTransform().SetPosition(GetTransform().Position() + Velocity * dt);
        _currentSpeed = Velocity;
    }
};

class ControllerScene : public TestWorld {
public:
    // Standard character: a 1 × 2 × 1 box whose pivot is at its feet, as the game's player template has it.
    static constexpr float CharacterHeight = 2.0f;

    ControllerScene() { _driver = &Create("Controller Driver").AddComponent<ControllerDriver>(); }

    static int Layer(const char* name) { return platform::LayerMask::NameToLayer(name); }

    // A static box with its centre and full size in world units, on the named layer.
    platform::GameObject& Box(std::string name, platform::Vector3 center, platform::Vector3 size,
                              const char* layer = "Platforms",
                              platform::Quaternion rotation = platform::Quaternion::Identity()) {
        platform::GameObject& o = Create(std::move(name));
        o.SetLayer(Layer(layer));
        o.GetTransform().SetPositionAndRotation(center, rotation);
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.SetSize(size);
        return o;
    }

    // The ground: a slab whose top is at y = topY.
    platform::GameObject& Floor(float topY = 0.0f, platform::Vector3 size = {200.0f, 1.0f, 200.0f},
                                platform::Vector3 centerXZ = {0.0f, 0.0f, 0.0f}) {
        return Box("Floor", {centerXZ.x, topY - size.y * 0.5f, centerXZ.z}, size);
    }

    // A ramp rising towards +x at `angleDegrees`, its surface meeting the floor (y = 0) at x = footX and
    // running `length` along the slope. The box is a rotated slab whose buried first metre keeps the foot
    // flush with the floor.
    platform::GameObject& Ramp(float angleDegrees, float footX, float length, float depth = 4.0f,
                               const char* layer = "Platforms") {
        const float a = angleDegrees * platform::Mathf::Deg2Rad;
        const platform::Vector3 along(std::cos(a), std::sin(a), 0.0f);
        const platform::Vector3 normal(-std::sin(a), std::cos(a), 0.0f);
        const float thickness = 1.0f;
        const float buried = 1.0f;
        const float middle = (length - buried) * 0.5f;   // along the slope from the foot
        const platform::Vector3 topCenter = platform::Vector3(footX, 0.0f, 0.0f) + along * middle;
        const platform::Vector3 center = topCenter - normal * (thickness * 0.5f);
        return Box("Ramp " + std::to_string(static_cast<int>(angleDegrees)), center,
                   {length + buried, thickness, depth}, layer, platform::Quaternion::Euler(0.0f, 0.0f, angleDegrees));
    }

    // Height of a ramp's surface made by Ramp() at world x.
    static float RampHeightAt(float angleDegrees, float footX, float x) {
        return (x - footX) * std::tan(angleDegrees * platform::Mathf::Deg2Rad);
    }

    // A character whose feet are at `feet`, with the controller's masks set to the five platform layers.
    // `configure` runs before the controller initialises (authored fields).
    GameEngine::CharacterControllerAbility& Character(
        platform::Vector3 feet, std::function<void(GameEngine::CharacterControllerAbility&)> configure = {},
        std::function<void(GameEngine::CharacterControllerAbility&)> beforeFrame = {},
        platform::Vector3 size = {1.0f, CharacterHeight, 1.0f}) {
        platform::Engine::CreationBatch batch(Engine());
        platform::GameObject& o = Create("Character");
        o.SetLayer(Layer("Player"));
        o.GetTransform().SetPosition(feet);
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.Size = size;
        box.Center = {0.0f, size.y * 0.5f, 0.0f};
        auto& c = o.AddComponent<GameEngine::CharacterControllerAbility>();
        using platform::LayerMask;
        c.PlatformMask = LayerMask::GetMask("Platforms");
        c.OneWayPlatformMask = LayerMask::GetMask("OneWayPlatforms");
        c.MovingPlatformMask = LayerMask::GetMask("MovingPlatforms");
        c.MovingOneWayPlatformMask = LayerMask::GetMask("MovingOneWayPlatforms");
        c.MidHeightOneWayPlatformMask = LayerMask::GetMask("MidHeightOneWayPlatforms");
        if (configure) configure(c);
        _driver->Entries.push_back({&c, std::move(beforeFrame)});
        return c;
    }

    // Replaces the per-frame step of a character made by Character().
    void SetBeforeFrame(GameEngine::CharacterControllerAbility& c,
                        std::function<void(GameEngine::CharacterControllerAbility&)> beforeFrame) {
        for (auto& e : _driver->Entries)
            if (e.Controller.Get() == &c) e.BeforeFrame = std::move(beforeFrame);
    }

    KinematicPlatform& MovingBox(platform::Vector3 center, platform::Vector3 size, platform::Vector3 velocity,
                                 const char* layer = "MovingPlatforms") {
        platform::GameObject& o = Box("Moving Platform", center, size, layer);
        auto& p = o.AddComponent<KinematicPlatform>();
        p.Velocity = velocity;
        return p;
    }

    // Where a character's feet are: the bottom of its box.
    static float Feet(const GameEngine::CharacterControllerAbility& c) { return c.ColliderBottomPosition().y; }

    ControllerDriver& Driver() { return *_driver; }

private:
    ControllerDriver* _driver = nullptr;
};

}  // namespace tesmora::test
