/*
 * Puts copies of a template into the running engine, reading its file on the first request. The
 * checked description then stays in a process-wide cache, so later copies are built from memory
 * and an edited file has no effect until ClearCache is called.
 */
#include "platform/scene/Templates.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TypeRegistry.h"

namespace platform {

namespace {
// Main thread only, like every object creation.
std::map<std::string, std::shared_ptr<const SceneDescription>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SceneDescription>> cache;
    return cache;
}
}  // namespace

GameObject* Templates::Instantiate(const std::string& name, Vector3 position, Quaternion rotation) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("Templates: no engine is running; template '" + name + "' not instantiated");
        return nullptr;
    }
    const std::filesystem::path root = ContentFolder::Root();
    // The content folder is part of the key, so the same template name under another folder gets
    // its own entry.
    const std::string key = root.generic_string() + "|" + name;
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it == cache.end()) {
        std::vector<std::string> errors;
        SceneReader reader(TypeRegistry::Global(), root);
        auto description = reader.ReadTemplate(name, errors);
        if (!description) {
            for (const auto& e : errors) Log::Error(e);
            Log::Error("Templates: template '" + name + "' not instantiated");
            return nullptr;
        }
        // Reached only by a template that read without errors; a failed one is not cached, so the
        // next call reads it and logs its errors again.
        it = cache.emplace(key, std::make_shared<const SceneDescription>(std::move(*description))).first;
    }
    const SceneDescription& description = *it->second;
    // An outer batch holds the copy's Awake until its root stands where it was asked to be.
    Engine::CreationBatch batch(*engine);
    std::vector<GameObject*> created = SceneBuilder::Build(description, TypeRegistry::Global(), root);
    if (created.empty()) return nullptr;
    // Build's result is indexed like the description's objects, so RootIndex finds the root here
    // too.
    GameObject* top = created[description.RootIndex];
    top->GetTransform().SetPositionAndRotation(position, rotation);
    return top;
}

bool Templates::Exists(const std::string& name) {
    return ContentFolder::TemplateExists(ContentFolder::Root(), name);
}

void Templates::ClearCache() { Cache().clear(); }

}  // namespace platform
