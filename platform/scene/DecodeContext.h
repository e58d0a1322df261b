#pragma once
// Everything a field decoder needs besides the value: where the value sits (file, object, component, field path)
// for one-line content errors, and what to do with references to objects. In the check pass references are
// only recorded, to be looked up by id once every object of the file is known; in the build pass they resolve
// to the objects just created.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/ContentJson.h"
#include "platform/scene/SceneDescription.h"

namespace platform {

class GameObject;
class TypeRegistry;

// The final objects of the file being checked, by id (templates expanded).
class ObjectDirectory {
public:
    virtual ~ObjectDirectory() = default;
    virtual const ObjectDescription* Find(const std::string& id) const = 0;
    // "scene" or "template", for messages such as "no object with id 'x' in this scene".
    virtual const char* Kind() const = 0;
};

// A look-up that must wait until all objects exist; it appends its errors (whole lines) to `errors`.
using DeferredCheck = std::function<void(const ObjectDirectory& objects, std::vector<std::string>& errors)>;

class DecodeContext {
public:
    enum class Pass { Check, Build };

    // Check pass: errors are collected, references deferred.
    DecodeContext(const TypeRegistry& registry, std::filesystem::path contentRoot, std::vector<std::string>& errors,
                  std::vector<DeferredCheck>& deferred);
    // Build pass: references resolve through `built` (final id -> created object).
    DecodeContext(const TypeRegistry& registry, std::filesystem::path contentRoot, std::vector<std::string>& errors,
                  const std::unordered_map<std::string, GameObject*>& built);

    Pass GetPass() const { return _pass; }
    bool Checking() const { return _pass == Pass::Check; }
    const TypeRegistry& Registry() const { return _registry; }
    const std::filesystem::path& ContentRoot() const { return _contentRoot; }

    struct Location {
        std::string File;
        std::string Object;
        std::string Component;
        std::string Field;
    };
    Location GetLocation() const { return {_file, _object, _component, _field}; }
    void SetLocation(const Location& l) { SetLocation(l.File, l.Object, l.Component, l.Field); }

    // Sets file and object (and optionally component and field); clears the field path below it.
    void SetLocation(std::string file, std::string object, std::string component = {}, std::string field = {});
    void SetField(std::string field);
    void SetComponent(std::string component);
    // Ids written in the current value go through these remaps (innermost first); null for none.
    void SetRemaps(const std::vector<std::shared_ptr<const IdRemap>>* remaps) { _remaps = remaps; }

    // Extends the field path for the lifetime of the returned guard: "Points" -> "Points[2]", "Settings.Rate".
    class PathGuard {
    public:
        PathGuard(DecodeContext& ctx, std::string_view part);
        ~PathGuard();
        PathGuard(const PathGuard&) = delete;
        PathGuard& operator=(const PathGuard&) = delete;

    private:
        DecodeContext& _ctx;
        size_t _length;
    };
    // Built by appending: g++ 12 misreports `"[" + std::string` as an overlapping copy in optimized builds.
    PathGuard Index(size_t index) {
        std::string part(1, '[');
        part.append(std::to_string(index)).push_back(']');
        return PathGuard(*this, part);
    }
    PathGuard Member(std::string_view name) {
        std::string part(1, '.');
        part.append(name);
        return PathGuard(*this, part);
    }

    // "content/scenes/A.scene.json: object 'door' component 'BoxCollider' field 'Size'"
    std::string Where() const;
    // Appends "<Where()>: <message>" and returns false, so decoders can `return ctx.Error(...)`.
    bool Error(std::string_view message);
    // "expected <what>, got <value>".
    bool Expected(std::string_view what, const ContentJson& got);
    size_t ErrorCount() const { return _errors.size(); }

    // The id an authored id stands for in the file being read or built.
    std::string ResolveId(const std::string& authored) const;
    void Defer(DeferredCheck check);
    // Build pass: the created object with that final id; nullptr when none.
    GameObject* FindBuilt(const std::string& finalId) const;

private:
    Pass _pass;
    const TypeRegistry& _registry;
    std::filesystem::path _contentRoot;
    std::vector<std::string>& _errors;
    std::vector<DeferredCheck>* _deferred = nullptr;
    const std::unordered_map<std::string, GameObject*>* _built = nullptr;
    const std::vector<std::shared_ptr<const IdRemap>>* _remaps = nullptr;
    std::string _file;
    std::string _object;
    std::string _component;
    std::string _field;
};

}  // namespace platform
