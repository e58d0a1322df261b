#pragma once
// How an authored JSON value becomes a C++ field value, per field type. Decode reports a content error through
// the context (and returns false) when the value does not fit; it writes `out` only with a value that fits, so a
// field the file leaves alone keeps its C++ default. Game code adds a kind by specialising FieldCodec<T>.
//
// Kinds: bool, int, unsigned, float, double, std::string, Vector2, Vector3, Quaternion (Euler degrees [x, y, z]
// or {x, y, z, w}), Color ([r, g, b(, a)] or "#RRGGBB(AA)"), enumerations by member name, Ref<GameObject> and
// Ref<Component type> ("id", or "id/ComponentType"), AssetPath, TemplateRef, AnimationCurve, Gradient, ActionList,
// std::vector of any kind, nested structs registered with TypeRegistry::Struct, LayerMask (a number or a list of
// layer names), and std::shared_ptr<T> of a resource type with a loader registered by TypeRegistry::Resource
// (authored as its path).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/ActionList.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/ContentJson.h"
#include "platform/scene/DecodeContext.h"
#include "platform/scene/TemplateRef.h"

namespace platform {

class GameObject;

// The named layers, for messages that list them.
std::vector<std::string> LayerNames();

namespace detail {
// The registry's tables, reached without including it (it includes this file).
bool DecodeRegisteredStruct(std::type_index type, const ContentJson& value, void* out, DecodeContext& ctx);
bool DecodeRegisteredEnum(std::type_index type, const ContentJson& value, long long& out, DecodeContext& ctx);
// Checks the path (and that a loader for the type is registered); in the build pass loads it.
bool DecodeRegisteredResource(std::type_index type, const ContentJson& value, std::shared_ptr<const void>& out,
                              DecodeContext& ctx);

// "Is a component of type X also a T?" answered for types known only at run time, from the class descriptions the
// compiler emits for typeid (each names its direct bases): no instance of X is needed, so checking content never
// constructs a component, and nothing is thrown, so a start that registers every type pair stays quick.
bool DerivesFrom(const std::type_info& derived, const std::type_info& base);

template <class T>
bool IsInstanceOf(const Component& c) {
    if constexpr (std::is_same_v<T, Component>) return true;
    else return dynamic_cast<const T*>(&c) != nullptr;
}

struct ComponentRefTarget {
    const std::type_info& Type;
    bool (*IsInstance)(const Component& c);
};
bool DecodeObjectRef(const ContentJson& value, GameObject*& out, DecodeContext& ctx);
bool DecodeComponentRef(const ContentJson& value, Component*& out, const ComponentRefTarget& target,
                        DecodeContext& ctx);
}  // namespace detail

// Nested plain structs (the fallback for class types): a JSON object of the fields registered for the struct.
// Fields the object leaves out keep their values.
template <class T, class Enable = void>
struct FieldCodec {
    static_assert(std::is_class_v<T>, "no FieldCodec for this field type");
    static bool Decode(const ContentJson& value, T& out, DecodeContext& ctx) {
        return detail::DecodeRegisteredStruct(std::type_index(typeid(T)), value, &out, ctx);
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Decode(const ContentJson& value, E& out, DecodeContext& ctx) {
        long long v = 0;
        if (!detail::DecodeRegisteredEnum(std::type_index(typeid(E)), value, v, ctx)) return false;
        out = static_cast<E>(v);
        return true;
    }
};

#define TESMORA_FIELD_CODEC(Type)                                                 \
    template <>                                                                   \
    struct FieldCodec<Type> {                                                     \
        static bool Decode(const ContentJson& value, Type& out, DecodeContext& ctx); \
    }
TESMORA_FIELD_CODEC(bool);
TESMORA_FIELD_CODEC(int);
TESMORA_FIELD_CODEC(unsigned);
TESMORA_FIELD_CODEC(LayerMask);
TESMORA_FIELD_CODEC(float);
TESMORA_FIELD_CODEC(double);
TESMORA_FIELD_CODEC(std::string);
TESMORA_FIELD_CODEC(Vector2);
TESMORA_FIELD_CODEC(Vector3);
TESMORA_FIELD_CODEC(Quaternion);
TESMORA_FIELD_CODEC(Color);
TESMORA_FIELD_CODEC(AnimationCurve);
TESMORA_FIELD_CODEC(Gradient);
TESMORA_FIELD_CODEC(AssetPath);
TESMORA_FIELD_CODEC(TemplateRef);
TESMORA_FIELD_CODEC(ActionList);
TESMORA_FIELD_CODEC(Ref<GameObject>);
#undef TESMORA_FIELD_CODEC

template <class T>
struct FieldCodec<std::vector<T>> {
    // The file's array replaces the C++ default list; each element starts from T's own defaults.
    static bool Decode(const ContentJson& value, std::vector<T>& out, DecodeContext& ctx) {
        if (!value.is_array()) return ctx.Expected("an array", value);
        std::vector<T> fresh(value.size());
        bool ok = true;
        for (size_t i = 0; i < value.size(); ++i) {
            auto guard = ctx.Index(i);
            ok = FieldCodec<T>::Decode(value[i], fresh[i], ctx) && ok;
        }
        if (ok) out = std::move(fresh);
        return ok;
    }
};

// A shared resource (clip, material, controller) named by its path under content/resources.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static bool Decode(const ContentJson& value, std::shared_ptr<T>& out, DecodeContext& ctx) {
        using Plain = std::remove_const_t<T>;
        std::shared_ptr<const void> loaded;
        if (!detail::DecodeRegisteredResource(std::type_index(typeid(Plain)), value, loaded, ctx)) return false;
        if (!ctx.Checking())
            out = std::const_pointer_cast<Plain>(std::static_pointer_cast<const Plain>(std::move(loaded)));
        return true;
    }
};

// A component on an object of the file. T must be complete where the field is registered.
template <class T>
struct FieldCodec<Ref<T>> {
    static_assert(std::is_base_of_v<Component, T>,
                  "a Ref<T> field names a component type; include T's header where the field is registered");
    static bool Decode(const ContentJson& value, Ref<T>& out, DecodeContext& ctx) {
        static const detail::ComponentRefTarget target{typeid(T), &detail::IsInstanceOf<T>};
        Component* found = nullptr;
        if (!detail::DecodeComponentRef(value, found, target, ctx)) return false;
        if (!ctx.Checking()) out.Reset(found ? dynamic_cast<T*>(found) : nullptr);
        return true;
    }
};

}  // namespace platform
