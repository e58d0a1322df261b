/*
 * Keeps the tables of types content can name, and decodes the values whose layout is known only
 * from those tables. A registration first takes a record from Entry or StructEntry, which hand
 * back the existing one, emptied, when it was registered before; the builders then append to it.
 * LinkBases connects component types to one another, so look-ups fall back from a type to its
 * registered bases. The decoders at the end find the record for a C++ type and report through the
 * context when there is none.
 */
#include "platform/scene/TypeRegistry.h"

#include <algorithm>
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

// Own fields win over a base's field of the same name. One pass over the bases is enough, because
// LinkBases lists each registered ancestor, not just the nearest. The pointer leads into a vector,
// so registering more fields on that type can invalidate it.
const FieldInfo* ComponentType::FindField(std::string_view name) const {
    for (const auto& f : _fields)
        if (f.Name == name) return &f;
    for (const ComponentType* base : _bases)
        for (const auto& f : base->_fields)
            if (f.Name == name) return &f;
    return nullptr;
}

// A name held by both the type and a base is listed twice, though FindField returns only the
// first.
std::vector<std::string> ComponentType::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& f : _fields) names.push_back(f.Name);
    for (const ComponentType* base : _bases)
        for (const auto& f : base->_fields) names.push_back(f.Name);
    return names;
}

const OperationInfo* ComponentType::FindOperation(std::string_view name) const {
    for (const auto& op : _operations)
        if (op.Name == name) return &op;
    for (const ComponentType* base : _bases)
        for (const auto& op : base->_operations)
            if (op.Name == name) return &op;
    return nullptr;
}

std::vector<std::string> ComponentType::OperationNames() const {
    std::vector<std::string> names;
    for (const auto& op : _operations) names.push_back(op.Name);
    for (const ComponentType* base : _bases)
        for (const auto& op : base->_operations) names.push_back(op.Name);
    return names;
}

const FieldInfo* StructType::FindField(std::string_view name) const {
    for (const auto& f : Fields)
        if (f.Name == name) return &f;
    return nullptr;
}

std::string EnumType::MemberList() const {
    std::string out;
    for (const auto& [name, value] : Members) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// These operations are not cleared when registration runs again, as a component's are, so a
// repeated name overwrites its old entry in place and the list does not grow.
void GameObjectOperationsBuilder::Replace(OperationInfo op) {
    for (auto& existing : _ops)
        if (existing.Name == op.Name) {
            existing = std::move(op);
            return;
        }
    _ops.push_back(std::move(op));
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

ComponentType& TypeRegistry::Entry(std::string name, const std::type_info& type, bool& changed) {
    auto it = _byName.find(name);
    if (it != _byName.end()) {
        ComponentType& existing = *it->second;
        // The builder appends, so without this a second registration would double the entries.
        existing._fields.clear();
        existing._operations.clear();
        // With the same C++ type the base links still hold, and Add skips LinkBases.
        changed = existing._type != std::type_index(type);
        if (changed) {
            existing._type = type;
            existing._info = &type;
            _byType[type] = &existing;
        }
        return existing;
    }
    changed = true;
    // The maps, and the bases of other types, keep raw pointers to this object; owning it through
    // a pointer keeps its address fixed when the vector grows. The constructor is private, which
    // rules out make_unique.
    _components.push_back(std::unique_ptr<ComponentType>(new ComponentType(name, type)));
    ComponentType& entry = *_components.back();
    _byName[std::move(name)] = &entry;
    _byType[type] = &entry;
    return entry;
}

// The C++ type is the key, so registering a struct again under another name renames its record
// instead of adding a second.
StructType& TypeRegistry::StructEntry(std::string name, std::type_index type) {
    auto& slot = _structs[type];
    if (!slot) slot = std::make_unique<StructType>();
    slot->Name = std::move(name);
    slot->Fields.clear();
    return *slot;
}

void TypeRegistry::LinkBases(ComponentType& type) {
    // Bases stay in registration order, so field and operation look-ups are the same on every run.
    auto position = [&](const ComponentType* t) {
        // Position in _components is the registration order. A new type is last, so it goes to the
        // end of a derived type's bases. With Jump at 0, Ability at 1 and Base at 2, re-linking
        // Ability puts it before Base in Jump's list, since 2 > 1.
        for (size_t i = 0; i < _components.size(); ++i)
            if (_components[i].get() == t) return i;
        return _components.size();
    };
    type._bases.clear();
    for (auto& other : _components) {
        if (other.get() == &type) continue;
        // The old link goes first: a name now bound to another C++ type may no longer be a base
        // here, and one that still is must not appear twice.
        std::erase(other->_bases, &type);
        if (type.DerivesFrom(*other)) type._bases.push_back(other.get());
        if (other->DerivesFrom(type)) {
            auto& bases = other->_bases;
            auto at = std::find_if(bases.begin(), bases.end(),
                                   [&](const ComponentType* b) { return position(b) > position(&type); });
            bases.insert(at, &type);
        }
    }
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::FindComponent(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const StructType* TypeRegistry::FindStruct(std::type_index type) const {
    auto it = _structs.find(type);
    return it == _structs.end() ? nullptr : it->second.get();
}

const EnumType* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = _enums.find(type);
    return it == _enums.end() ? nullptr : &it->second;
}

const TypeRegistry::ResourceLoader* TypeRegistry::FindResourceLoader(std::type_index type) const {
    auto it = _resources.find(type);
    return it == _resources.end() ? nullptr : &it->second;
}

const OperationInfo* TypeRegistry::FindGameObjectOperation(std::string_view name) const {
    for (const auto& op : _objectOperations)
        if (op.Name == name) return &op;
    return nullptr;
}

std::vector<std::string> TypeRegistry::GameObjectOperationNames() const {
    std::vector<std::string> names;
    for (const auto& op : _objectOperations) names.push_back(op.Name);
    return names;
}

std::vector<std::string> TypeRegistry::ComponentNames() const {
    std::vector<std::string> names;
    for (const auto& c : _components) names.push_back(c->_name);
    std::sort(names.begin(), names.end());
    return names;
}

// An unregistered platform::BoxCollider gives "BoxCollider". If demangling fails, the raw type
// name is used.
std::string TypeRegistry::NameOf(std::type_index type) const {
    if (const ComponentType* c = FindComponent(type)) return c->Name();
    if (const StructType* s = FindStruct(type)) return s->Name;
    if (const EnumType* e = FindEnum(type)) return e->Name;
    int status = 0;
    // The demangled text is allocated with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    auto pos = full.rfind("::");
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

namespace detail {

// From ten million up the text turns to exponent form: 10000000 reads as 1e+07.
std::string FormatBound(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);   // 7 digits: a float bound (0.02f) reads as written
    return text;
}

// Fields absent from the JSON are not touched, so they keep the values they had. With a null `out`
// the fields are only checked.
bool DecodeRegisteredStruct(std::type_index type, const ContentJson& value, void* out, DecodeContext& ctx) {
    const StructType* st = ctx.Registry().FindStruct(type);
    if (!st) return ctx.Error("type '" + ctx.Registry().NameOf(type) + "' is not registered (a registration mistake)");
    if (!value.is_object()) return ctx.Expected("an object with fields of '" + st->Name + "'", value);
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        auto guard = ctx.Member(it.key());
        const FieldInfo* field = st->FindField(it.key());
        if (!field) {
            std::vector<std::string> names;
            for (const auto& f : st->Fields) names.push_back(f.Name);
            // The call stands before `&& ok` so that it runs even after an earlier failure, and
            // one pass reports every bad field.
            ok = ctx.Error("unknown field; expected one of " + JoinNames(std::move(names))) && ok;
            continue;
        }
        ok = field->Decode(out, it.value(), ctx) && ok;
    }
    return ok;
}

// Matching is by exact, case-sensitive name, and `out` is written only on a match.
bool DecodeRegisteredEnum(std::type_index type, const ContentJson& value, long long& out, DecodeContext& ctx) {
    const EnumType* en = ctx.Registry().FindEnum(type);
    if (!en) return ctx.Error("enum '" + ctx.Registry().NameOf(type) + "' is not registered (a registration mistake)");
    if (!value.is_string())
        return ctx.Expected("a member name of enum '" + en->Name + "' (one of " + en->MemberList() + ")", value);
    const std::string& name = value.get_ref<const std::string&>();
    for (const auto& [member, v] : en->Members)
        if (member == name) {
            out = v;
            return true;
        }
    return ctx.Error("unknown member '" + name + "' of enum '" + en->Name + "'; expected one of " + en->MemberList());
}

// While checking, this validates the path and succeeds with a null resource, without running the
// loader. An empty path also succeeds with null, and so does a loader that returns none, so true
// does not promise a resource.
bool DecodeRegisteredResource(std::type_index type, const ContentJson& value, std::shared_ptr<const void>& out,
                              DecodeContext& ctx) {
    const TypeRegistry::ResourceLoader* load = ctx.Registry().FindResourceLoader(type);
    if (!load)
        return ctx.Error("resources of type '" + ctx.Registry().NameOf(type) +
                         "' have no loader (a registration mistake)");
    AssetPath path;
    if (!FieldCodec<AssetPath>::Decode(value, path, ctx)) return false;
    out = nullptr;
    if (!ctx.Checking() && !path.IsEmpty()) out = (*load)(path);
    return true;
}

}  // namespace detail

}  // namespace platform
