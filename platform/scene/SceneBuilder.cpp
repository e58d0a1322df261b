#include "platform/scene/SceneBuilder.h"

#include <string>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "platform/scene/DecodeContext.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TypeRegistry.h"

namespace platform {

std::vector<GameObject*> SceneBuilder::Build(const SceneDescription& description, const TypeRegistry& registry,
                                             const std::filesystem::path& contentRoot) {
    std::vector<GameObject*> created;
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("SceneBuilder: no engine is running; '" + description.Name + "' not built");
        return created;
    }
    // A description from the reader is already within the bound; one made in code is held to it too.
    if (description.Objects.size() > SceneReader::MaxObjects) {
        Log::Error("SceneBuilder: '" + description.Name + "' has " + std::to_string(description.Objects.size()) +
                   " objects (expected at most " + std::to_string(SceneReader::MaxObjects) + "); not built");
        return created;
    }
    Engine::CreationBatch batch(*engine);
    std::unordered_map<std::string, GameObject*> byId;
    std::vector<std::vector<Component*>> components(description.Objects.size());

    for (size_t i = 0; i < description.Objects.size(); ++i) {
        const ObjectDescription& d = description.Objects[i];
        GameObject& o = GameObject::Create(d.Name);
        o.SetTag(d.Tag);
        o.SetLayer(d.Layer);
        o.GetTransform().SetLocalPosition(d.Position);
        o.GetTransform().SetLocalRotation(d.Rotation);
        o.GetTransform().SetLocalScale(d.Scale);
        for (const ComponentDescription& c : d.Components) {
            Component& added = o.AddComponent(c.Type->Create());
            if (!c.Enabled) added.SetEnabled(false);
            components[i].push_back(&added);
        }
        byId.emplace(d.Id, &o);
        created.push_back(&o);
    }
    // Authored placement is local to the parent, so parenting keeps local values.
    for (size_t i = 0; i < description.Objects.size(); ++i) {
        const ObjectDescription& d = description.Objects[i];
        if (d.ParentId.empty()) continue;
        if (auto it = byId.find(d.ParentId); it != byId.end())
            created[i]->GetTransform().SetParent(&it->second->GetTransform(), false);
    }
    // Fields last: references may point at any object of the description.
    std::vector<std::string> errors;
    DecodeContext ctx(registry, contentRoot, errors, byId);
    for (size_t i = 0; i < description.Objects.size(); ++i) {
        const ObjectDescription& d = description.Objects[i];
        for (size_t c = 0; c < d.Components.size(); ++c) {
            const ComponentDescription& cd = d.Components[c];
            for (const AuthoredField& f : cd.Fields) {
                ctx.SetLocation(f.Origin->File, f.Origin->ObjectLabel, cd.Type->Name(), f.Name);
                ctx.SetRemaps(&f.Origin->Remaps);
                if (const FieldInfo* field = cd.Type->FindField(f.Name)) field->Decode(components[i][c], f.Value, ctx);
            }
        }
    }
    // Deactivating last means children of inactive parents still got their fields, and nothing awakes.
    for (size_t i = 0; i < description.Objects.size(); ++i)
        if (!description.Objects[i].Active) created[i]->SetActive(false);
    // A checked description builds without errors; one here is a bug in the checker, so it is reported loudly.
    for (const auto& e : errors) Log::Error(e);
    return created;
}

}  // namespace platform
