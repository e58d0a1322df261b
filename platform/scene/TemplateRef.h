#pragma once
// A template named by content (content/templates/<Name>.template.json), kept as its name so a component can
// make copies at run time: spawn effects, the player character.

#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class GameObject;

struct TemplateRef {
    std::string Name;  ///< template name without folder or suffix; empty means none

    bool IsEmpty() const { return Name.empty(); }
    // A copy of the template's objects in the active scene, root placed at position/rotation; nullptr (and a
    // logged error) when the name is empty or the template does not load.
    GameObject* Instantiate(Vector3 position = {}, Quaternion rotation = {}) const;
    bool operator==(const TemplateRef&) const = default;
};

}  // namespace platform
