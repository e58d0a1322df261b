/*
 * Copies the named template into the active scene through Templates::Instantiate, after turning an
 * empty name into a logged error and nullptr.
 */
#include "platform/scene/TemplateRef.h"

#include "platform/log/Log.h"
#include "platform/scene/Templates.h"

namespace platform {

GameObject* TemplateRef::Instantiate(Vector3 position, Quaternion rotation) const {
    if (Name.empty()) {
        Log::Error("TemplateRef: no template named; nothing instantiated");
        return nullptr;
    }
    return Templates::Instantiate(Name, position, rotation);
}

}  // namespace platform
