/*
 * Tracks where in a content file decoding currently stands and turns that position into one-line
 * errors. The check pass is built with a queue for deferred look-ups, the build pass with a map of
 * created objects; the one a context lacks stays null. Errors go to the caller's vector, which is
 * held by reference and must outlive the context.
 */
#include "platform/scene/DecodeContext.h"

namespace platform {

DecodeContext::DecodeContext(const TypeRegistry& registry, std::filesystem::path contentRoot,
                             std::vector<std::string>& errors, std::vector<DeferredCheck>& deferred)
    : _pass(Pass::Check), _registry(registry), _contentRoot(std::move(contentRoot)), _errors(errors),
      _deferred(&deferred) {}

DecodeContext::DecodeContext(const TypeRegistry& registry, std::filesystem::path contentRoot,
                             std::vector<std::string>& errors, const std::unordered_map<std::string, GameObject*>& built)
    : _pass(Pass::Build), _registry(registry), _contentRoot(std::move(contentRoot)), _errors(errors), _built(&built) {}

void DecodeContext::SetLocation(std::string file, std::string object, std::string component, std::string field) {
    _file = std::move(file);
    _object = std::move(object);
    _component = std::move(component);
    _field = std::move(field);
}

void DecodeContext::SetField(std::string field) { _field = std::move(field); }

void DecodeContext::SetComponent(std::string component) {
    _component = std::move(component);
    _field.clear();
}

// Remembers the length before appending, so undoing is a plain cut. Guards must end in reverse
// order, and the field must not be replaced while one is alive.
DecodeContext::PathGuard::PathGuard(DecodeContext& ctx, std::string_view part) : _ctx(ctx), _length(ctx._field.size()) {
    _ctx._field += part;
}

DecodeContext::PathGuard::~PathGuard() { _ctx._field.resize(_length); }

std::string DecodeContext::Where() const {
    std::string where = _file;
    if (!_object.empty()) where += ": object '" + _object + "'";
    // The colon follows the file name only once, before the first part that is present.
    if (!_component.empty()) where += (_object.empty() ? ": component '" : " component '") + _component + "'";
    if (!_field.empty()) where += (_object.empty() && _component.empty() ? ": field '" : " field '") + _field + "'";
    return where;
}

bool DecodeContext::Error(std::string_view message) {
    _errors.push_back(Where() + ": " + std::string(message));
    return false;
}

bool DecodeContext::Expected(std::string_view what, const ContentJson& got) {
    return Error("expected " + std::string(what) + ", got " + DescribeJson(got));
}

std::string DecodeContext::ResolveId(const std::string& authored) const {
    std::string id = authored;
    if (_remaps)
        for (const auto& remap : *_remaps) id = remap->Apply(id);
    return id;
}

void DecodeContext::Defer(DeferredCheck check) {
    // Without a queue, as in the build pass, the check is dropped.
    if (_deferred) _deferred->push_back(std::move(check));
}

GameObject* DecodeContext::FindBuilt(const std::string& finalId) const {
    if (!_built) return nullptr;
    auto it = _built->find(finalId);
    return it == _built->end() ? nullptr : it->second;
}

}  // namespace platform
