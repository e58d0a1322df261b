#pragma once
// The checked, not yet built form of a scene or template: every object with its placement, its components and
// their authored field values, templates already expanded. Reading produces it (also on a worker thread);
// building turns it into objects on the main thread.

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/ContentJson.h"

namespace platform {

class ComponentType;

// Maps the ids a template wrote to the ids its copy has in the including file: the root takes the instance id
// "I", every other object becomes "I.<id>". References inside a template stay inside its copy this way.
struct IdRemap {
    std::string RootId;
    std::string InstanceId;

    std::string Apply(const std::string& id) const { return id == RootId ? InstanceId : InstanceId + "." + id; }
};

// Where an authored value was written: errors name this file and object, and ids are looked up through the
// remaps (innermost template first) of the copies it went through.
struct FieldOrigin {
    std::string File;
    std::string ObjectLabel;
    std::vector<std::shared_ptr<const IdRemap>> Remaps;
};

struct AuthoredField {
    std::string Name;
    ContentJson Value;
    std::shared_ptr<const FieldOrigin> Origin;
};

struct ComponentDescription {
    const ComponentType* Type = nullptr;
    bool Enabled = true;
    std::vector<AuthoredField> Fields;
};

struct ObjectDescription {
    std::string Id;            // unique in the description; generated ("#3") for objects the file gave no id
    std::string Label;         // how errors name it: its id, or its name when it has none
    std::string Name = "GameObject";
    std::string Tag = "Untagged";
    int Layer = 0;
    bool Active = true;
    std::string ParentId;      // empty: a root
    Vector3 Position{};
    Quaternion Rotation{};
    Vector3 Scale = Vector3::One();
    std::vector<ComponentDescription> Components;
};

struct SceneDescription {
    std::string Name;
    std::string File;          // display name, "content/scenes/<Name>.scene.json"
    bool IsTemplate = false;
    size_t RootIndex = 0;      // templates: the one root object
    std::vector<ObjectDescription> Objects;
};

}  // namespace platform
