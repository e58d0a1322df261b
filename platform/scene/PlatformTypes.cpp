#include "platform/scene/PlatformTypes.h"

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace platform {

void RegisterPlatformTypes(TypeRegistry& registry) {
    registry.GameObjectOperations()
        .Operation("SetActive", &GameObject::SetActive)
        .Operation("SetTag", +[](GameObject& o, std::string tag) { o.SetTag(std::move(tag)); })
        .Operation("Destroy", +[](GameObject& o) { GameObject::Destroy(o); });
    // Every component type derives from Component, so this operation is offered on all of them.
    registry.RegisterBase<Component>("Component").Operation("SetEnabled", &Component::SetEnabled);
}

}  // namespace platform
