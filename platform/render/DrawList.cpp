/*
 * Resolves the item's object reference on each call, giving an empty view when it yields null.
 */
#include "platform/render/DrawList.h"

#include "platform/object/GameObject.h"

namespace platform {

std::string_view DrawItem::ObjectName() const {
    const GameObject* object = Object.Get();
    return object ? std::string_view(object->Name()) : std::string_view();
}

}  // namespace platform
