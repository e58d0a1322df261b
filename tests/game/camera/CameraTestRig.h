#pragma once
// A camera rig built in code, as the rig template lays it out: a pivot carrying the CameraController and a child
// camera set back and tilted down towards the pivot. Also a recorder of the controller's notices on the bus.

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/camera/CameraController.h"
#include "game/core/EventListener.h"
#include "game/core/EventRegister.h"
#include "game/core/events/CameraControllerEvent.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace tesmora::test {

// Every CameraControllerEvent heard while it lives, with the frame it came in.
class CameraEventRecorder : public GameEngine::EventListener<GameEngine::CameraControllerEvent> {
public:
    struct Heard {
        GameEngine::CameraControllerEventTypes Type;
        std::any Value;
        uint64_t Frame;
    };

    CameraEventRecorder() { GameEngine::EventRegister::KelEventStartListening<GameEngine::CameraControllerEvent>(this); }
    ~CameraEventRecorder() override {
        GameEngine::EventRegister::KelEventStopListening<GameEngine::CameraControllerEvent>(this);
    }
    CameraEventRecorder(const CameraEventRecorder&) = delete;
    CameraEventRecorder& operator=(const CameraEventRecorder&) = delete;

    void OnKelEvent(GameEngine::CameraControllerEvent e) override {
        Events.push_back({e.EventType, e.EventValue, platform::Time::FrameCount()});
        Cameras.push_back(e.TargetCamera.Get());
    }

    // The RotationStart values in order.
    std::vector<float> Starts() const {
        std::vector<float> out;
        for (const Heard& h : Events)
            if (h.Type == GameEngine::CameraControllerEventTypes::RotationStart) out.push_back(std::any_cast<float>(h.Value));
        return out;
    }
    // The RotationEnd values in order.
    std::vector<platform::Vector3> Ends() const {
        std::vector<platform::Vector3> out;
        for (const Heard& h : Events)
            if (h.Type == GameEngine::CameraControllerEventTypes::RotationEnd)
                out.push_back(std::any_cast<platform::Vector3>(h.Value));
        return out;
    }

    std::vector<Heard> Events;
    std::vector<const platform::Camera*> Cameras;
};

struct CameraTestRig {
    platform::GameObject* Pivot = nullptr;
    GameEngine::CameraController* Controller = nullptr;
    platform::Camera* Camera = nullptr;

    // Made inside one creation batch so `configure` sets the controller's fields before it wakes; not yet started.
    static CameraTestRig Make(TestWorld& world,
                              const std::function<void(GameEngine::CameraController&)>& configure = {}) {
        CameraTestRig rig;
        platform::Engine::CreationBatch batch(world.Engine());
        rig.Pivot = &world.Create("Camera Pivot");
        rig.Controller = &rig.Pivot->AddComponent<GameEngine::CameraController>();
        rig.Controller->ParentToRotate = rig.Pivot;
        platform::GameObject& view = world.Create("Main Camera");
        view.SetTag("MainCamera");
        view.GetTransform().SetParent(&rig.Pivot->GetTransform(), false);
        view.GetTransform().SetLocalPosition({0.0f, 12.0f, -14.0f});
        view.GetTransform().SetLocalEulerAngles({40.0f, 0.0f, 0.0f});
        rig.Camera = &view.AddComponent<platform::Camera>();
        if (configure) configure(*rig.Controller);
        return rig;
    }

    float Yaw() const { return Pivot->GetTransform().LocalEulerAngles().y; }
};

}  // namespace tesmora::test
