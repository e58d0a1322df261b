/*
 * Turns JSON values from content files into typed C++ fields, with one Decode specialisation per
 * field type. A Decode tests the value's shape, reports a mismatch through the DecodeContext,
 * whose Error and Expected return false, and writes its output only once the value is accepted.
 * The same code runs in two passes. In the check pass, files and templates are looked up on disk
 * and references to objects become deferred checks, run when the objects of the file are known. In
 * the build pass, references resolve to created objects, and ActionList binds its calls to them.
 */
#include "platform/scene/FieldCodec.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/object/GameObject.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/TypeRegistry.h"

namespace platform {

namespace {

// Fills `out` only when `value` is an array of exactly `count` numbers. Callers rely on that:
// Quaternion and Color try one shape after another on the same buffer.
bool ReadNumbers(const ContentJson& value, size_t count, float* out) {
    if (!value.is_array() || value.size() != count) return false;
    // All elements are tested before the first is written, so [1, "a", 3] fails with `out`
    // unchanged.
    for (size_t i = 0; i < count; ++i)
        if (!value[i].is_number()) return false;
    for (size_t i = 0; i < count; ++i) out[i] = value[i].get<float>();
    return true;
}

// A tangent may be a number or "Infinity"/"-Infinity" (a step), which JSON cannot write as a number.
bool ReadTangent(const ContentJson& value, float& out) {
    if (value.is_number()) {
        out = value.get<float>();
        return true;
    }
    if (value == "Infinity") out = std::numeric_limits<float>::infinity();
    else if (value == "-Infinity") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
}

// "id" or "id/ComponentType"; false when the text has more than one '/' or an empty part.
bool SplitReference(const std::string& text, std::string& id, std::string& component) {
    // "door/BoxCollider" gives id "door" and component "BoxCollider"; "door" alone gives an empty
    // component. "a/b/c" leaves "b/c" as the component, whose slash makes it fail. The outputs are
    // already written when this returns false, so callers must not use them then.
    auto slash = text.find('/');
    if (slash == std::string::npos) {
        id = text;
        component.clear();
        return !id.empty();
    }
    id = text.substr(0, slash);
    component = text.substr(slash + 1);
    return !id.empty() && !component.empty() && component.find('/') == std::string::npos;
}

// Ends a "no object with id" message. The string_view makes == compare the characters; two `const
// char*` would compare addresses.
const char* NoObject(const ObjectDirectory& objects) {
    return std::string_view(objects.Kind()) == "template" ? "in this template" : "in this scene";
}

// First component description on `object` that is a `wanted` (by registered type) or passes `accepts`.
const ComponentDescription* FindDescription(const ObjectDescription& object, const ComponentType* wanted,
                                            const detail::ComponentRefTarget* target) {
    // Works on descriptions, so the check pass can use it before a component exists. Entries
    // without a registered type are skipped. A null filter is not applied, so callers pass exactly
    // one of `wanted` and `target`; with neither, the first typed component would match.
    for (const auto& c : object.Components) {
        if (!c.Type) continue;
        if (wanted && !c.Type->DerivesFrom(*wanted)) continue;
        if (target && !detail::DerivesFrom(c.Type->CppTypeInfo(), target->Type)) continue;
        return &c;
    }
    return nullptr;
}

// The only keys an action may have. ActionList refuses an action with another key, so a misspelt
// "argumnt" is reported instead of being dropped silently.
const char* const ActionKeys[] = {"target", "operation", "argument"};

}  // namespace

// Collects the layers that have a name, in layer order, for the "expected one of" part of an
// error. Layer numbers without a name are left out, so a position in the result is not a layer
// number.
std::vector<std::string> LayerNames() {
    std::vector<std::string> names;
    for (int i = 0; i < LayerMask::LayerCount; ++i)
        if (!LayerMask::LayerToName(i).empty()) names.push_back(LayerMask::LayerToName(i));
    return names;
}

bool FieldCodec<bool>::Decode(const ContentJson& value, bool& out, DecodeContext& ctx) {
    if (!value.is_boolean()) return ctx.Expected("true or false", value);
    out = value.get<bool>();
    return true;
}

// The JSON parser stores non-negative integers as unsigned and negative ones as signed, hence the
// two branches. 2.0 is stored as a float and is refused even though it is whole.
bool FieldCodec<int>::Decode(const ContentJson& value, int& out, DecodeContext& ctx) {
    if (!value.is_number_integer()) return ctx.Expected("an integer", value);
    if (value.is_number_unsigned()) {
        // Compared as unsigned before any narrowing: 3000000000 exceeds 2147483647 and is refused
        // here, where a plain cast to int would have changed its value.
        auto v = value.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
            return ctx.Expected("an integer that fits 32 bits", value);
        out = static_cast<int>(v);
        return true;
    }
    auto v = value.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return ctx.Expected("an integer that fits 32 bits", value);
    out = static_cast<int>(v);
    return true;
}

bool FieldCodec<unsigned>::Decode(const ContentJson& value, unsigned& out, DecodeContext& ctx) {
    // The tests run left to right: 1.5 fails the first, -1 the second and 4294967296 the third.
    if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<long long>() < 0) ||
        value.get<unsigned long long>() > std::numeric_limits<unsigned>::max())
        return ctx.Expected("a whole number from 0 to 4294967295", value);
    out = static_cast<unsigned>(value.get<unsigned long long>());
    return true;
}

// Accepts a keyword, a number or a list of layer names. The keywords are compared first; comparing
// a JSON value of another type with text is simply false, so no type test is needed before them.
bool FieldCodec<LayerMask>::Decode(const ContentJson& value, LayerMask& out, DecodeContext& ctx) {
    constexpr const char* What = "a list of layer names, \"Everything\", \"Nothing\" or a 32-bit mask";
    if (value == "Everything") {
        out = LayerMask(LayerMask::AllLayers);
        return true;
    }
    if (value == "Nothing") {
        out = LayerMask(LayerMask::NoLayers);
        return true;
    }
    if (value.is_number_integer()) {
        long long v = value.get<long long>();
        // The unsigned test comes before the use of `v`, because a number above the long long
        // range would have wrapped when read into it.
        if (value.is_number_unsigned() && value.get<unsigned long long>() > 0xFFFFFFFFull) return ctx.Expected(What, value);
        if (v < std::numeric_limits<int32_t>::min()) return ctx.Expected(What, value);
        // A mask may be written signed or unsigned, from -2147483648 to 4294967295, and only its
        // low 32 bits are kept. So -1 and 4294967295 both become 0xFFFFFFFF and give the same
        // mask.
        out = LayerMask(static_cast<int32_t>(static_cast<uint32_t>(value.get<unsigned long long>() & 0xFFFFFFFFull)));
        return true;
    }
    if (!value.is_array()) return ctx.Expected(What, value);
    uint32_t mask = 0;
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
        auto guard = ctx.Index(i);
        const ContentJson& name = value[i];
        // An entry that is not a string is given -1, so it shares the error branch with unknown
        // names; the branch then picks the message by type.
        int layer = name.is_string() ? LayerMask::NameToLayer(name.get_ref<const std::string&>()) : -1;
        if (layer < 0) {
            // Both calls return false, and `ok` is never set back to true. The loop goes on, so
            // one run reports every bad entry of the list, each with its own index in the field
            // path.
            ok = name.is_string() ? ctx.Error("unknown layer '" + name.get<std::string>() + "'; expected one of " +
                                              JoinNames(LayerNames()))
                                  : ctx.Expected("a layer name", name);
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9, and a repeated name changes nothing. The shift is
        // unsigned so that bit 31 can be set without signed overflow.
        mask |= 1u << layer;
    }
    if (ok) out = LayerMask(static_cast<int32_t>(mask));
    return ok;
}

bool FieldCodec<float>::Decode(const ContentJson& value, float& out, DecodeContext& ctx) {
    if (!value.is_number()) return ctx.Expected("a number", value);
    // Read as a double first, so that the range can be tested before narrowing: 1e39 is a valid
    // double but above the largest float, about 3.4e38, and is refused.
    double v = value.get<double>();
    if (std::abs(v) > std::numeric_limits<float>::max()) return ctx.Expected("a number in float range", value);
    out = static_cast<float>(v);
    return true;
}

bool FieldCodec<double>::Decode(const ContentJson& value, double& out, DecodeContext& ctx) {
    if (!value.is_number()) return ctx.Expected("a number", value);
    // There is no range test here because ParseContentJson already fails on a number too large for
    // a double, such as 1e999.
    out = value.get<double>();
    return true;
}

bool FieldCodec<std::string>::Decode(const ContentJson& value, std::string& out, DecodeContext& ctx) {
    if (!value.is_string()) return ctx.Expected("a string", value);
    out = value.get<std::string>();
    return true;
}

bool FieldCodec<Vector2>::Decode(const ContentJson& value, Vector2& out, DecodeContext& ctx) {
    float v[2];
    if (!ReadNumbers(value, 2, v)) return ctx.Expected("an array of 2 numbers", value);
    out = {v[0], v[1]};
    return true;
}

bool FieldCodec<Vector3>::Decode(const ContentJson& value, Vector3& out, DecodeContext& ctx) {
    float v[3];
    if (!ReadNumbers(value, 3, v)) return ctx.Expected("an array of 3 numbers", value);
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldCodec<Quaternion>::Decode(const ContentJson& value, Quaternion& out, DecodeContext& ctx) {
    constexpr const char* What = "Euler angles [x, y, z] in degrees or a quaternion {\"x\", \"y\", \"z\", \"w\"}";
    float v[3];
    // Three plain numbers are angles. Any other value must be the object form, so an array of four
    // numbers is refused, not read as x, y, z, w.
    if (ReadNumbers(value, 3, v)) {
        out = Quaternion::Euler(v[0], v[1], v[2]);
        return true;
    }
    // Exactly four members, together with the loop finding x, y, z and w, means that no other key
    // can be present. The order of the keys does not matter.
    if (!value.is_object() || value.size() != 4) return ctx.Expected(What, value);
    float q[4];
    const char* keys[] = {"x", "y", "z", "w"};
    for (int i = 0; i < 4; ++i) {
        auto it = value.find(keys[i]);
        if (it == value.end() || !it->is_number()) return ctx.Expected(What, value);
        q[i] = it->get<float>();
    }
    Quaternion r(q[0], q[1], q[2], q[3]);
    // The dot product is the squared length, so the limit is a length of 1e-6; below it,
    // normalizing would divide by almost nothing. (0, 0, 0, 2) has 4 and is scaled to unit length,
    // while (0, 0, 0, 1e-7) has 1e-14 and is refused.
    if (Quaternion::Dot(r, r) < 1e-12f) return ctx.Expected("a quaternion of non-zero length", value);
    out = r.Normalized();
    return true;
}

bool FieldCodec<Color>::Decode(const ContentJson& value, Color& out, DecodeContext& ctx) {
    constexpr const char* What = "[r, g, b] or [r, g, b, a] numbers, or \"#RRGGBB\" or \"#RRGGBBAA\"";
    // Alpha starts at 1 and stays so for three numbers: [1, 0, 0] gives 1, 0, 0, 1. The failed
    // attempt at three numbers writes nothing, so the attempt at four starts from the same buffer.
    float v[4] = {0, 0, 0, 1};
    if (ReadNumbers(value, 3, v) || ReadNumbers(value, 4, v)) {
        out = Color(v[0], v[1], v[2], v[3]);
        return true;
    }
    if (value.is_string()) {
        Color c;
        if (Color::TryParse(value.get_ref<const std::string&>(), c)) {
            out = c;
            return true;
        }
    }
    return ctx.Expected(What, value);
}

// Each key is read in one of three forms into a local list, and the curve is replaced only if all
// keys are good. A short key such as [0, 1] sets time and value and keeps the tangents a new
// Keyframe has.
bool FieldCodec<AnimationCurve>::Decode(const ContentJson& value, AnimationCurve& out, DecodeContext& ctx) {
    constexpr const char* KeyWhat =
        "a key {\"time\", \"value\", \"inTangent\", \"outTangent\"} or [time, value] or "
        "[time, value, inTangent, outTangent]";
    if (!value.is_array()) return ctx.Expected("an array of keys", value);
    std::vector<Keyframe> keys;
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
        auto guard = ctx.Index(i);
        const ContentJson& k = value[i];
        Keyframe key;
        bool good = false;
        if (k.is_array() && (k.size() == 2 || k.size() == 4) && k[0].is_number() && k[1].is_number()) {
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            good = k.size() == 2 || (ReadTangent(k[2], key.inTangent) && ReadTangent(k[3], key.outTangent));
        } else if (k.is_object()) {
            // `contains` must come before each `[]`: on a const JSON object, `[]` with a missing
            // key is undefined behaviour. The numeric tests here also cover the unchecked reads of
            // time and value in the loop below.
            good = k.contains("time") && k["time"].is_number() && k.contains("value") && k["value"].is_number();
            for (auto it = k.begin(); good && it != k.end(); ++it) {
                if (it.key() == "time") key.time = it->get<float>();
                else if (it.key() == "value") key.value = it->get<float>();
                else if (it.key() == "inTangent") good = ReadTangent(*it, key.inTangent);
                else if (it.key() == "outTangent") good = ReadTangent(*it, key.outTangent);
                else good = false;
            }
        }
        if (!good) ok = ctx.Expected(KeyWhat, k);
        // A bad key is pushed too, which is harmless: `ok` is false by then and the whole list is
        // dropped.
        keys.push_back(key);
    }
    if (ok) out = AnimationCurve(std::move(keys));
    return ok;
}

// Either list may be missing and is then passed on empty, but an unknown key is an error. Problems
// are collected over both lists before the function returns, and `out` changes only when there are
// none.
bool FieldCodec<Gradient>::Decode(const ContentJson& value, Gradient& out, DecodeContext& ctx) {
    if (!value.is_object()) return ctx.Expected("an object {\"colorKeys\": [...], \"alphaKeys\": [...]}", value);
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        // The guard is taken before the key is tested, so that the error about an unknown key
        // names it in the field path. With the guards further down, a bad colour is reported at a
        // path such as "Tint.colorKeys[1].color".
        auto member = ctx.Member(it.key());
        const bool colors = it.key() == "colorKeys";
        if (!colors && it.key() != "alphaKeys") {
            ok = ctx.Error("unknown key; expected colorKeys or alphaKeys");
            continue;
        }
        if (!it->is_array()) {
            ok = ctx.Expected("an array of keys", *it);
            continue;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            auto index = ctx.Index(i);
            const ContentJson& k = (*it)[i];
            const char* valueKey = colors ? "color" : "alpha";
            // A size of two with both names present rules out extra keys. The value under "color"
            // or "alpha" is not tested here; its own decoder does that and reports it.
            if (!k.is_object() || k.size() != 2 || !k.contains("time") || !k["time"].is_number() ||
                !k.contains(valueKey)) {
                ok = ctx.Expected(colors ? "a key {\"color\", \"time\"}" : "a key {\"alpha\", \"time\"}", k);
                continue;
            }
            float time = k["time"].get<float>();
            if (colors) {
                Color c;
                auto colorGuard = ctx.Member("color");
                if (FieldCodec<Color>::Decode(k["color"], c, ctx)) colorKeys.push_back({c, time});
                else ok = false;
            } else {
                float a = 1.0f;
                auto alphaGuard = ctx.Member("alpha");
                if (FieldCodec<float>::Decode(k["alpha"], a, ctx)) alphaKeys.push_back({a, time});
                else ok = false;
            }
        }
    }
    if (ok) out = Gradient(std::move(colorKeys), std::move(alphaKeys));
    return ok;
}

bool FieldCodec<AssetPath>::Decode(const ContentJson& value, AssetPath& out, DecodeContext& ctx) {
    if (value.is_null() || value == "") {
        out = {};
        return true;
    }
    // The type test must come first, since `get_ref` throws on a value that is not a string. The
    // path is validated before it is joined to the content root.
    if (!value.is_string() || !ContentFolder::IsResourcePathValid(value.get_ref<const std::string&>()))
        return ctx.Expected("a file path under content/resources", value);
    const std::string& path = value.get_ref<const std::string&>();
    // Only the check pass looks at the disk; the build pass takes the path once its form is valid.
    if (ctx.Checking()) {
        std::error_code ec;
        // With an error_code, `is_regular_file` returns false instead of throwing, so a file that
        // cannot be examined is reported as not found.
        if (!std::filesystem::is_regular_file(ContentFolder::ResourcePath(ctx.ContentRoot(), path), ec))
            return ctx.Error("resource file '" + path + "' not found in content/resources");
    }
    out.Path = path;
    return true;
}

bool FieldCodec<TemplateRef>::Decode(const ContentJson& value, TemplateRef& out, DecodeContext& ctx) {
    if (value.is_null() || value == "") {
        out = {};
        return true;
    }
    if (!value.is_string()) return ctx.Expected("a template name", value);
    const std::string& name = value.get_ref<const std::string&>();
    // As with resource files, existence is tested in the check pass only.
    if (ctx.Checking() && !ContentFolder::TemplateExists(ctx.ContentRoot(), name))
        return ctx.Error("template '" + name + "' not found in content/templates");
    out.Name = name;
    return true;
}

bool FieldCodec<Ref<GameObject>>::Decode(const ContentJson& value, Ref<GameObject>& out, DecodeContext& ctx) {
    GameObject* found = nullptr;
    if (!detail::DecodeObjectRef(value, found, ctx)) return false;
    // In the check pass `found` is null even for a good id, because the look-up is deferred, so
    // `out` is left alone. In the build pass a null value clears the reference.
    if (!ctx.Checking()) out.Reset(found);
    return true;
}

namespace detail {

// Tells whether one class is, or publicly derives from, another, using only the runtime type
// information of the Itanium C++ ABI. No instance is needed, so types can be compared before an
// object exists. With C derived from B and B from A, C against A goes to B, then to A, and
// matches. A class without bases fits neither cast and ends the search with false.
bool DerivesFrom(const std::type_info& derived, const std::type_info& base) {
    if (derived == base) return true;
    // One base at offset 0, public and not virtual.
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&derived))
        return DerivesFrom(*single->__base_type, base);
    // Several bases, or virtual or non-public ones: only public bases make X a T as a pointer conversion sees it.
    if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&derived)) {
        for (unsigned i = 0; i < multiple->__base_count; ++i) {
            const abi::__base_class_type_info& b = multiple->__base_info[i];
            if (b.__is_public_p() && DerivesFrom(*b.__base_type, base)) return true;
        }
    }
    return false;
}

// True with a null `out` is a normal result: the value is null, or this is the check pass, where a
// missing object is reported later. Callers must go by the return value, not by the pointer.
bool DecodeObjectRef(const ContentJson& value, GameObject*& out, DecodeContext& ctx) {
    out = nullptr;
    if (value.is_null() || value == "") return true;
    // A slash is refused because the "id/ComponentType" form belongs to component references.
    if (!value.is_string() || value.get_ref<const std::string&>().find('/') != std::string::npos)
        return ctx.Expected("an object id", value);
    std::string id = ctx.ResolveId(value.get<std::string>());
    if (ctx.Checking()) {
        // The location text and the resolved id are captured by value, because `ctx` will have
        // moved on to other fields by the time the check runs.
        ctx.Defer([where = ctx.Where(), id](const ObjectDirectory& objects, std::vector<std::string>& errors) {
            if (!objects.Find(id)) errors.push_back(where + ": no object with id '" + id + "' " + NoObject(objects));
        });
        return true;
    }
    out = ctx.FindBuilt(id);
    if (!out) return ctx.Error("no object with id '" + id + "'");
    return true;
}

// Resolves "id" to the first component on that object which fits `target`, or "id/ComponentType"
// to the first of the named type. As with object references, success in the check pass leaves
// `out` null. The pointer set in the build pass does not own the component.
bool DecodeComponentRef(const ContentJson& value, Component*& out, const ComponentRefTarget& target,
                        DecodeContext& ctx) {
    out = nullptr;
    if (value.is_null() || value == "") return true;
    std::string id;
    std::string componentName;
    if (!value.is_string() || !SplitReference(value.get_ref<const std::string&>(), id, componentName))
        return ctx.Expected("an object id or \"id/ComponentType\"", value);
    id = ctx.ResolveId(id);
    const TypeRegistry& registry = ctx.Registry();
    const std::string wantedName = registry.NameOf(std::type_index(target.Type));
    const ComponentType* named = nullptr;
    if (!componentName.empty()) {
        named = registry.FindComponent(componentName);
        if (!named) return ctx.Error("unknown component type '" + componentName + "'");
        // The named type may only narrow what the field accepts. This holds before the passes
        // part, so later steps can look for `named` alone without testing against `target` again.
        if (!DerivesFrom(named->CppTypeInfo(), target.Type))
            return ctx.Error("component type '" + componentName + "' is not a '" + wantedName + "'");
    }
    if (ctx.Checking()) {
        // `named` points to a type held by the registry, so the registry must outlive the deferred
        // checks; the rest is copied.
        ctx.Defer([where = ctx.Where(), id, named, target, wantedName](const ObjectDirectory& objects,
                                                                       std::vector<std::string>& errors) {
            const ObjectDescription* object = objects.Find(id);
            if (!object) {
                errors.push_back(where + ": no object with id '" + id + "' " + NoObject(objects));
                return;
            }
            if (!FindDescription(*object, named, named ? nullptr : &target))
                errors.push_back(where + ": object '" + id + "' has no component of type '" +
                                 (named ? named->Name() : wantedName) + "'");
        });
        return true;
    }
    GameObject* object = ctx.FindBuilt(id);
    if (!object) return ctx.Error("no object with id '" + id + "'");
    // Takes the first match in component order, like FindDescription in the check pass, and passes
    // over destroyed components.
    for (const auto& c : object->Components())
        if (!c->IsDestroyed() && (named ? named->IsInstance(*c) : target.IsInstance(*c))) {
            out = c.get();
            return true;
        }
    return ctx.Error("object '" + id + "' has no component of type '" + (named ? named->Name() : wantedName) + "'");
}

}  // namespace detail

namespace {

// The operation `name` on `object` as content may bind it: on the GameObject itself unless a component type
// was named, then on its components in order. `known` collects the names offered, for the error.
const OperationInfo* FindOperation(const TypeRegistry& registry, const ObjectDescription& object,
                                   const ComponentType* named, const std::string& name,
                                   std::vector<std::string>& known) {
    // `known` gathers the names of each place searched in vain, so it is complete only when the
    // result is null. Two components of one type add the same names twice; JoinNames removes the
    // repeats.
    if (!named) {
        if (const OperationInfo* op = registry.FindGameObjectOperation(name)) return op;
        for (auto& n : registry.GameObjectOperationNames()) known.push_back(n);
    }
    for (const auto& c : object.Components) {
        if (!c.Type || (named && !c.Type->DerivesFrom(*named))) continue;
        if (const OperationInfo* op = c.Type->FindOperation(name)) return op;
        for (auto& n : c.Type->OperationNames()) known.push_back(n);
    }
    return nullptr;
}

}  // namespace

// Each action goes through the same steps in both passes up to the look-up of its target. From
// there the check pass defers the rest, and the build pass finds the operation and binds it. `out`
// is replaced only in the build pass, and only if every action succeeded.
bool FieldCodec<ActionList>::Decode(const ContentJson& value, ActionList& out, DecodeContext& ctx) {
    if (!value.is_array()) return ctx.Expected("an array of actions {\"target\", \"operation\", \"argument\"}", value);
    ActionList built;
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
        auto guard = ctx.Index(i);
        const ContentJson& a = value[i];
        bool good = a.is_object() && a.contains("target") && a["target"].is_string() && a.contains("operation") &&
                    a["operation"].is_string();
        // `good` also guards the loop against values that are not objects, for which `it.key()`
        // would throw.
        for (auto it = a.begin(); good && it != a.end(); ++it)
            good = std::find(std::begin(ActionKeys), std::end(ActionKeys), it.key()) != std::end(ActionKeys);
        if (!good) {
            ok = ctx.Expected("an action {\"target\": id, \"operation\": name, \"argument\": value}", a);
            continue;
        }
        std::string id;
        std::string componentName;
        if (!SplitReference(a["target"].get<std::string>(), id, componentName)) {
            ok = ctx.Expected("a target object id or \"id/ComponentType\"", a["target"]);
            continue;
        }
        id = ctx.ResolveId(id);
        const std::string operation = a["operation"].get<std::string>();
        // Null when the action has no "argument" key, which is kept apart from an argument written
        // as null.
        const ContentJson* argument = a.contains("argument") ? &a["argument"] : nullptr;
        const TypeRegistry& registry = ctx.Registry();
        const ComponentType* named = nullptr;
        if (!componentName.empty() && !(named = registry.FindComponent(componentName))) {
            ok = ctx.Error("unknown component type '" + componentName + "'");
            continue;
        }
        if (ctx.Checking()) {
            // The argument is copied because the check may run after `value` is gone. `hasArg`
            // preserves the difference between no argument and a written null, which look alike in
            // the copy.
            ContentJson arg = argument ? *argument : ContentJson();
            bool hasArg = argument != nullptr;
            ctx.Defer([location = ctx.GetLocation(), where = ctx.Where(), root = ctx.ContentRoot(), &registry, id,
                       named, operation, arg, hasArg](const ObjectDirectory& objects, std::vector<std::string>& errors) {
                const ObjectDescription* object = objects.Find(id);
                if (!object) {
                    errors.push_back(where + ": no object with id '" + id + "' " + NoObject(objects));
                    return;
                }
                if (named && !FindDescription(*object, named, nullptr)) {
                    errors.push_back(where + ": object '" + id + "' has no component of type '" + named->Name() + "'");
                    return;
                }
                std::vector<std::string> known;
                const OperationInfo* op = FindOperation(registry, *object, named, operation, known);
                if (!op) {
                    errors.push_back(where + ": object '" + id + "' has no operation '" + operation +
                                     "'; expected one of " + JoinNames(std::move(known)));
                    return;
                }
                // The argument is checked now that the operation, and so its parameter types, are known.
                std::vector<DeferredCheck> nested;
                // `ctx` cannot be used here, as it may no longer exist, so the argument gets a
                // context of its own. It writes to the same `errors` and starts from the captured
                // location, so messages still name the action's place in the file.
                DecodeContext argCtx(registry, root, errors, nested);
                argCtx.SetLocation(location);
                if (!op->CheckArgument(hasArg ? &arg : nullptr, argCtx)) return;
                // References inside the argument were deferred in their turn. The objects are
                // known by now, so these checks can run at once.
                for (auto& check : nested) check(objects, errors);
            });
            continue;
        }
        GameObject* object = ctx.FindBuilt(id);
        if (!object) {
            ok = ctx.Error("no object with id '" + id + "'");
            continue;
        }
        Object* target = nullptr;
        const OperationInfo* op = nullptr;
        if (!named) {
            op = registry.FindGameObjectOperation(operation);
            if (op) target = object;
        }
        // This must search in the same order as FindOperation, the GameObject first and then its
        // components. Otherwise the argument could be checked against one operation and bound to
        // another of the same name.
        for (size_t c = 0; !op && c < object->Components().size(); ++c) {
            Component& component = *object->Components()[c];
            const ComponentType* type = registry.FindComponent(std::type_index(typeid(component)));
            // The null test on `type` comes before its use below: a component whose class is not
            // registered offers no operations and is passed over.
            if (component.IsDestroyed() || !type || (named && !named->IsInstance(component))) continue;
            if ((op = type->FindOperation(operation))) target = &component;
        }
        if (!op) {
            ok = ctx.Error("object '" + id + "' has no operation '" + operation + "'");
            continue;
        }
        if (op->BindWithSubject) {
            // This kind of call receives an Object* when it is invoked, so BindWithSubject is not
            // given the written argument. The argument is still checked, and a failure gives an
            // empty function, which the next test turns into a failed action.
            std::function<void(Object*)> call =
                op->CheckArgument(argument, ctx) ? op->BindWithSubject(*target) : nullptr;
            if (!call) {
                ok = false;
                continue;
            }
            // The label is built from the target as written, not from the resolved id, so it reads
            // like the content file: "door/Lever.Open".
            built.AddWithSubject(*target, std::move(call), a["target"].get<std::string>() + "." + operation);
            continue;
        }
        // An empty function is how Bind signals failure, so it must be tested before it is added.
        std::function<void()> call = op->Bind(*target, argument, ctx);
        if (!call) {
            ok = false;
            continue;
        }
        built.Add(*target, std::move(call), a["target"].get<std::string>() + "." + operation);
    }
    // One bad action drops the whole list; the good ones are not kept on their own.
    if (ok && !ctx.Checking()) out = std::move(built);
    return ok;
}

}  // namespace platform
