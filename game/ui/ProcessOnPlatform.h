#pragma once
// An authored hook run once when its object is created, with operations that remove or switch off objects and
// components on touch devices only or everywhere else. Whether this is a touch device is asked of the device
// (touch input present), so a desktop run keeps what the desktop needs.

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/scene/ActionList.h"

namespace GameEngine {

class ProcessOnPlatform : public platform::Component {
public:
    platform::ActionList OnAwake;   ///< run once when created, usually the operations below

    std::string TypeName() const override { return "ProcessOnPlatform"; }

    void Awake() override;

    // Decided when the object is created.
    bool IsTouchDevice() const { return _touchDevice; }

    void DestroyComponentOnMobilePlatform(platform::Ref<platform::Component> component);
    void DestroyComponentOnOtherPlatform(platform::Ref<platform::Component> component);
    void DisableComponentOnMobilePlatform(platform::Ref<platform::Component> component);
    void DisableComponentOnOtherPlatform(platform::Ref<platform::Component> component);
    void DestroySelfOnMobilePlatform();
    void DestroySelfOnOtherPlatform();
    void DisableSelfOnMobilePlatform();
    void DisableSelfOnOtherPlatform();

private:
    void DestroyComponentIf(bool condition, const platform::Ref<platform::Component>& component);
    void DisableComponentIf(bool condition, const platform::Ref<platform::Component>& component);
    void DestroySelfIf(bool condition);
    void DisableSelfIf(bool condition);

    bool _touchDevice = false;
};

}  // namespace GameEngine
