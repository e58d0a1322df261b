#pragma once
// Run-time copies of templates (content/templates/<Name>.template.json): spawn effects, the player character,
// anything a component creates from content. A template is read and checked once per content root and then
// copied from memory.

#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class GameObject;

class Templates {
public:
    // Copies the template's objects into the active scene with its root at position/rotation (world); every
    // field is set before the copy's first Awake. nullptr, with the content errors logged, when it does not load.
    static GameObject* Instantiate(const std::string& name, Vector3 position = {}, Quaternion rotation = {});
    static bool Exists(const std::string& name);
    // Forgets what was read (content files changed on disk).
    static void ClearCache();
};

}  // namespace platform
