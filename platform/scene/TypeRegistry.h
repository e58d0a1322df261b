#pragma once
// Knows every type content can name: component types with a factory, their authored fields and the operations
// content may bind in action lists; nested structs; enumerations by member name; and the operations of
// GameObject itself. Register everything before the first load (the tables are read from the loading worker
// without a lock):
//
//     registry.Register<BoxCollider>("BoxCollider").Field("Center", &BoxCollider::Center).Field("Size", ...);
//     registry.Enum<CheckpointsAxis>("CheckpointsAxis", {{"X", CheckpointsAxis::X}, ...});
//     registry.Struct<GameSetting>("GameSetting").Field("TargetFrameRate", &GameSetting::TargetFrameRate);
//     registry.GameObjectOperations().Operation("SetActive", &GameObject::SetActive);
//
// A registered type also offers the fields and operations of every registered type it derives from, so an
// abstract base registered once (Register<CharacterAbility>) gives its fields to all abilities. Execution order
// is not kept here: it is Component::ExecutionOrder(), the one place the engine reads it from.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/scene/FieldCodec.h"

namespace platform {

// One authored field. Decode writes into `owner` (the component or struct), or, with a null owner, only checks
// the value.
struct FieldInfo {
    std::string Name;
    std::function<bool(void* owner, const ContentJson& value, DecodeContext& ctx)> Decode;
};

// One operation content may bind. The argument is absent (nullptr) for operations without parameters, the
// value for one parameter, an array for several. An operation whose one parameter is a pointer to an engine
// object (`CheckColliderOnEnter(BoxCollider*)`) takes no argument from content: it is bound with BindWithSubject
// (Bind is unset) and each run of its list hands it that run's subject, or null when the subject is none or of
// another type.
struct OperationInfo {
    std::string Name;
    int Arity = 0;
    std::function<bool(const ContentJson* argument, DecodeContext& ctx)> CheckArgument;
    std::function<std::function<void()>(Object& target, const ContentJson* argument, DecodeContext& ctx)> Bind;
    std::function<std::function<void(Object* subject)>(Object& target)> BindWithSubject;
};

class TypeRegistry;

// One registered component type: its content name, how to create it, its authored fields and bindable
// operations (its own, then those of registered bases), and is-a answers used to check component references.
class ComponentType {
public:
    const std::string& Name() const { return _name; }
    std::type_index CppType() const { return _type; }
    // Abstract bases lend their fields and operations but cannot be put on an object.
    bool IsAbstract() const { return !_factory; }
    std::unique_ptr<Component> Create() const { return _factory ? _factory() : nullptr; }
    bool IsInstance(const Component& c) const { return _isInstance(c); }
    // True when this type is `base` or derives from it.
    bool DerivesFrom(const ComponentType& base) const { return detail::DerivesFrom(*_info, *base._info); }
    template <class B> bool DerivesFrom() const { return detail::DerivesFrom(*_info, typeid(B)); }
    const std::type_info& CppTypeInfo() const { return *_info; }

    // Own fields first, then those of registered bases (in registration order).
    const FieldInfo* FindField(std::string_view name) const;
    std::vector<std::string> FieldNames() const;
    const OperationInfo* FindOperation(std::string_view name) const;
    std::vector<std::string> OperationNames() const;
    const std::vector<const ComponentType*>& Bases() const { return _bases; }

private:
    friend class TypeRegistry;
    template <class T> friend class ComponentTypeBuilder;
    ComponentType(std::string name, const std::type_info& type) : _name(std::move(name)), _type(type), _info(&type) {}

    std::string _name;
    std::type_index _type;
    std::function<std::unique_ptr<Component>()> _factory;
    bool (*_isInstance)(const Component&) = nullptr;
    const std::type_info* _info;
    std::vector<FieldInfo> _fields;
    std::vector<OperationInfo> _operations;
    std::vector<const ComponentType*> _bases;
};

// A plain struct content writes as a nested object of fields (settings records, list elements).
struct StructType {
    std::string Name;
    std::vector<FieldInfo> Fields;
    const FieldInfo* FindField(std::string_view name) const;
};

// An enumeration content writes by member name.
struct EnumType {
    std::string Name;
    std::vector<std::pair<std::string, long long>> Members;
    // "Idle, Walking, Jumping"
    std::string MemberList() const;
};

namespace detail {
template <class Target, class Callable, class... Args>
OperationInfo MakeOperation(std::string name, Callable fn);

// Target& from the Object a binding was made for (a GameObject, or a component of a type deriving from Target).
template <class Target>
Target* CastTarget(Object& o) {
    if constexpr (std::is_same_v<Target, GameObject>) return static_cast<GameObject*>(&o);
    else return dynamic_cast<Target*>(static_cast<Component*>(&o));
}

// How an argument is kept between binding and the call: views are kept as the strings they view.
template <class A>
using StoredArgument = std::conditional_t<std::is_same_v<std::decay_t<A>, std::string_view>, std::string, std::decay_t<A>>;

template <class Tuple, size_t... I>
bool DecodeArguments(const std::string& name, const ContentJson* arg, Tuple& values, DecodeContext& ctx,
                     std::index_sequence<I...>) {
    constexpr size_t N = sizeof...(I);
    if constexpr (N == 0) {
        if (arg && !arg->is_null())
            return ctx.Error("operation '" + name + "' takes no argument, got " + DescribeJson(*arg));
        return true;
    } else if constexpr (N == 1) {
        if (!arg || arg->is_null()) return ctx.Error("operation '" + name + "' needs an argument");
        auto guard = ctx.Member("argument");
        return FieldCodec<std::tuple_element_t<0, Tuple>>::Decode(*arg, std::get<0>(values), ctx);
    } else {
        if (!arg || !arg->is_array() || arg->size() != N)
            return ctx.Error("operation '" + name + "' needs an argument array of " + std::to_string(N) +
                             " values, got " + (arg ? DescribeJson(*arg) : std::string("none")));
        auto guard = ctx.Member("argument");
        bool ok = true;
        ((ok = [&] {
              auto index = ctx.Index(I);
              return FieldCodec<std::tuple_element_t<I, Tuple>>::Decode((*arg)[I], std::get<I>(values), ctx);
          }() && ok),
         ...);
        return ok;
    }
}

// Whether an operation with these parameters is handed the subject of its list's run (see OperationInfo).
template <class... Args>
inline constexpr bool TakesSubject = false;
template <class A>
inline constexpr bool TakesSubject<A> =
    std::is_pointer_v<A> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<A>>>;

template <class Target, class Callable, class Subject>
OperationInfo MakeSubjectOperation(std::string name, Callable fn) {
    OperationInfo op;
    op.Name = std::move(name);
    op.Arity = 0;
    op.CheckArgument = [name = op.Name](const ContentJson* arg, DecodeContext& ctx) {
        if (arg && !arg->is_null())
            return ctx.Error("operation '" + name +
                             "' is handed the object that sets its actions off, so it takes no argument; got " +
                             DescribeJson(*arg));
        return true;
    };
    op.BindWithSubject = [fn](Object& target) -> std::function<void(Object*)> {
        Target* t = CastTarget<Target>(target);
        if (!t) return {};
        return [fn, t](Object* subject) { std::invoke(fn, *t, dynamic_cast<Subject*>(subject)); };
    };
    return op;
}

template <class Target, class Callable, class... Args>
OperationInfo MakeArgumentOperation(std::string name, Callable fn) {
    using Values = std::tuple<StoredArgument<Args>...>;
    OperationInfo op;
    op.Name = std::move(name);
    op.Arity = static_cast<int>(sizeof...(Args));
    op.CheckArgument = [name = op.Name](const ContentJson* arg, DecodeContext& ctx) {
        Values scratch{};
        return DecodeArguments(name, arg, scratch, ctx, std::index_sequence_for<Args...>{});
    };
    op.Bind = [fn, name = op.Name](Object& target, const ContentJson* arg,
                                   DecodeContext& ctx) -> std::function<void()> {
        Values values{};
        if (!DecodeArguments(name, arg, values, ctx, std::index_sequence_for<Args...>{})) return {};
        Target* t = CastTarget<Target>(target);
        if (!t) return {};
        // The action list checks the target is alive before calling, so the raw pointer never dangles.
        return [fn, t, values]() { std::apply([&](const auto&... a) { std::invoke(fn, *t, a...); }, values); };
    };
    return op;
}

template <class Target, class Callable, class... Args>
OperationInfo MakeOperation(std::string name, Callable fn) {
    if constexpr (TakesSubject<Args...>)
        return MakeSubjectOperation<Target, Callable, std::remove_pointer_t<Args>...>(std::move(name), fn);
    else
        return MakeArgumentOperation<Target, Callable, Args...>(std::move(name), fn);
}

// The component or struct a field decodes into, as the type that declares the member; null when it is not one.
template <class Owner, class C>
C* FieldOwner(void* owner) {
    if constexpr (std::is_base_of_v<Component, Owner>) return dynamic_cast<C*>(static_cast<Component*>(owner));
    else return static_cast<Owner*>(owner);
}

template <class Owner, class M, class C>
FieldInfo MakeField(std::string name, M C::*member) {
    FieldInfo f;
    f.Name = std::move(name);
    f.Decode = [member](void* owner, const ContentJson& value, DecodeContext& ctx) {
        if (!owner) {
            M scratch{};
            return FieldCodec<M>::Decode(value, scratch, ctx);
        }
        C* target = FieldOwner<Owner, C>(owner);
        if (!target) return ctx.Error("field does not belong to this component (a registration mistake)");
        return FieldCodec<M>::Decode(value, target->*member, ctx);
    };
    return f;
}
// "0.02", "100000": a bound as a message shows it.
std::string FormatBound(double value);
// A number field held within [Min, Max]: beyond it the value would exhaust memory or overflow a conversion at run
// time, so content outside is an error naming the field and the build leaves the default.
template <class Owner, class M, class C>
FieldInfo MakeBoundedField(std::string name, M C::*member, M min, M max) {
    FieldInfo f;
    f.Name = std::move(name);
    f.Decode = [member, min, max](void* owner, const ContentJson& value, DecodeContext& ctx) {
        M v{};
        if (!FieldCodec<M>::Decode(value, v, ctx)) return false;
        if (!(min <= v && v <= max))
            return ctx.Expected("a value in " + FormatBound(static_cast<double>(min)) + ".." +
                                    FormatBound(static_cast<double>(max)),
                                value);
        if (!owner) return true;
        C* target = FieldOwner<Owner, C>(owner);
        if (!target) return ctx.Error("field does not belong to this component (a registration mistake)");
        target->*member = v;
        return true;
    };
    return f;
}
// A field set through a setter, for values a component keeps in another form (a primitive mesh, a material):
// the file's value decodes as the setter's parameter type, and the setter runs in the build pass.
template <class C, class A, class Setter>
FieldInfo MakeProperty(std::string name, Setter setter) {
    using V = StoredArgument<A>;
    FieldInfo f;
    f.Name = std::move(name);
    f.Decode = [setter](void* owner, const ContentJson& value, DecodeContext& ctx) {
        V v{};
        if (!FieldCodec<V>::Decode(value, v, ctx)) return false;
        if (!owner) return true;
        C* target = CastTarget<C>(*static_cast<Component*>(owner));
        if (!target) return ctx.Error("field does not belong to this component (a registration mistake)");
        std::invoke(setter, *target, v);
        return true;
    };
    return f;
}
}  // namespace detail

// Adds fields and operations to a component type being registered; each call returns the builder for chaining.
template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : _type(type) {}

    template <class M, class C>
    ComponentTypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the field must belong to T or a base of T");
        _type._fields.push_back(detail::MakeField<T>(std::move(name), member));
        return *this;
    }
    // A number field with the range content may set: .Field("Count", &Burst::Count, 0, 100000).
    template <class M, class C>
    ComponentTypeBuilder& Field(std::string name, M C::*member, M min, M max) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the field must belong to T or a base of T");
        _type._fields.push_back(detail::MakeBoundedField<T>(std::move(name), member, min, max));
        return *this;
    }
    // A field content writes as the setter's parameter: .Property("Mesh", &MeshRenderer::SetPrimitive).
    template <class R, class C, class A>
    ComponentTypeBuilder& Property(std::string name, R (C::*setter)(A)) {
        _type._fields.push_back(detail::MakeProperty<C, A>(std::move(name), setter));
        return *this;
    }
    template <class R, class C, class A>
    ComponentTypeBuilder& Property(std::string name, R (*setter)(C&, A)) {
        _type._fields.push_back(detail::MakeProperty<C, A>(std::move(name), setter));
        return *this;
    }
    template <class R, class C, class... A>
    ComponentTypeBuilder& Operation(std::string name, R (C::*fn)(A...)) {
        _type._operations.push_back(detail::MakeOperation<C, decltype(fn), A...>(std::move(name), fn));
        return *this;
    }
    template <class R, class C, class... A>
    ComponentTypeBuilder& Operation(std::string name, R (C::*fn)(A...) const) {
        _type._operations.push_back(detail::MakeOperation<C, decltype(fn), A...>(std::move(name), fn));
        return *this;
    }
    // A free function taking the component first: .Operation("Kill", +[](Health& h) { h.Kill(true); })
    template <class R, class C, class... A>
    ComponentTypeBuilder& Operation(std::string name, R (*fn)(C&, A...)) {
        _type._operations.push_back(detail::MakeOperation<C, decltype(fn), A...>(std::move(name), fn));
        return *this;
    }

private:
    ComponentType& _type;
};

// Adds fields to a struct type being registered.
template <class S>
class StructTypeBuilder {
public:
    explicit StructTypeBuilder(StructType& type) : _type(type) {}
    template <class M, class C>
    StructTypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, S> || std::is_same_v<C, S>);
        _type.Fields.push_back(detail::MakeField<S>(std::move(name), member));
        return *this;
    }
    template <class M, class C>
    StructTypeBuilder& Field(std::string name, M C::*member, M min, M max) {
        static_assert(std::is_base_of_v<C, S> || std::is_same_v<C, S>);
        _type.Fields.push_back(detail::MakeBoundedField<S>(std::move(name), member, min, max));
        return *this;
    }

private:
    StructType& _type;
};

// Adds the operations content may bind on GameObject itself ("SetActive"); a name given again is replaced.
class GameObjectOperationsBuilder {
public:
    explicit GameObjectOperationsBuilder(std::vector<OperationInfo>& ops) : _ops(ops) {}
    template <class R, class... A>
    GameObjectOperationsBuilder& Operation(std::string name, R (GameObject::*fn)(A...)) {
        Replace(detail::MakeOperation<GameObject, decltype(fn), A...>(std::move(name), fn));
        return *this;
    }
    template <class R, class... A>
    GameObjectOperationsBuilder& Operation(std::string name, R (*fn)(GameObject&, A...)) {
        Replace(detail::MakeOperation<GameObject, decltype(fn), A...>(std::move(name), fn));
        return *this;
    }

private:
    void Replace(OperationInfo op);
    std::vector<OperationInfo>& _ops;
};

class TypeRegistry {
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The registry the scene manager, templates and the content check use.
    static TypeRegistry& Global();

    // Registering a name again starts its fields and operations afresh (so registration functions can run more
    // than once, as every test fixture does).
    template <class T>
    ComponentTypeBuilder<T> Register(std::string name) {
        return Add<T>(std::move(name), !std::is_abstract_v<T>);
    }
    // A base type that content cannot put on an object but whose fields and operations its derived types share.
    template <class T>
    ComponentTypeBuilder<T> RegisterBase(std::string name) {
        return Add<T>(std::move(name), false);
    }

    template <class S>
    StructTypeBuilder<S> Struct(std::string name) {
        StructType& type = StructEntry(std::move(name), std::type_index(typeid(S)));
        return StructTypeBuilder<S>(type);
    }

    template <class E>
    void Enum(std::string name, std::initializer_list<std::pair<std::string_view, E>> members) {
        Enum<E>(std::move(name), std::vector<std::pair<std::string_view, E>>(members));
    }
    // Members from a table built elsewhere (the key names of the input service).
    template <class E>
    void Enum(std::string name, const std::vector<std::pair<std::string_view, E>>& members) {
        static_assert(std::is_enum_v<E>);
        EnumType type;
        type.Name = std::move(name);
        for (const auto& [member, value] : members)
            type.Members.emplace_back(std::string(member), static_cast<long long>(value));
        _enums[std::type_index(typeid(E))] = std::move(type);
    }

    // How fields of type std::shared_ptr<T> load their resource from its path: a function taking an AssetPath
    // and returning a std::shared_ptr to T (or const T); it reports a damaged file itself and returns none.
    template <class Load>
    void Resource(Load load) {
        using Loaded = decltype(load(std::declval<const AssetPath&>()));
        using Plain = std::remove_const_t<typename Loaded::element_type>;
        _resources[std::type_index(typeid(Plain))] = [load](const AssetPath& path) {
            return std::shared_ptr<const void>(load(path));
        };
    }
    using ResourceLoader = std::function<std::shared_ptr<const void>(const AssetPath&)>;
    const ResourceLoader* FindResourceLoader(std::type_index type) const;

    GameObjectOperationsBuilder GameObjectOperations() { return GameObjectOperationsBuilder(_objectOperations); }

    const ComponentType* FindComponent(std::string_view name) const;
    const ComponentType* FindComponent(std::type_index type) const;
    const StructType* FindStruct(std::type_index type) const;
    const EnumType* FindEnum(std::type_index type) const;
    const OperationInfo* FindGameObjectOperation(std::string_view name) const;
    std::vector<std::string> GameObjectOperationNames() const;
    // Registered names, sorted (for messages and tools).
    std::vector<std::string> ComponentNames() const;
    // A name for T in messages: its registered name, else its class name without namespaces.
    std::string NameOf(std::type_index type) const;

private:
    template <class T>
    ComponentTypeBuilder<T> Add(std::string name, bool creatable) {
        static_assert(std::is_base_of_v<Component, T>, "component types derive from Component");
        bool changed = false;
        ComponentType& type = Entry(std::move(name), typeid(T), changed);
        type._factory = nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            if (creatable) type._factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        type._isInstance = &detail::IsInstanceOf<T>;
        if (changed) LinkBases(type);
        return ComponentTypeBuilder<T>(type);
    }
    // The entry for `name`, emptied of fields and operations; `changed` when it is new or changed C++ type.
    ComponentType& Entry(std::string name, const std::type_info& type, bool& changed);
    StructType& StructEntry(std::string name, std::type_index type);
    // Records which registered types `type` derives from and which derive from it; only the new (or changed) type
    // is compared with the others, never every pair again.
    void LinkBases(ComponentType& type);

    std::vector<std::unique_ptr<ComponentType>> _components;
    std::unordered_map<std::string, ComponentType*> _byName;
    std::unordered_map<std::type_index, ComponentType*> _byType;
    std::unordered_map<std::type_index, std::unique_ptr<StructType>> _structs;
    std::unordered_map<std::type_index, EnumType> _enums;
    std::vector<OperationInfo> _objectOperations;
    std::unordered_map<std::type_index, ResourceLoader> _resources;
};

}  // namespace platform
