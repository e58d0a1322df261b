/*
 * Builds, queries and tears down an in-memory graph of .NET binary-formatter values. A Value holds
 * a primitive or string directly and points to objects and arrays through shared pointers, so one
 * node can have several parents. An Object pairs its values with class metadata that may be shared
 * between instances and is copied before a change. Setters record a declared type beside each
 * value, and getters report a missing or mistyped member as empty instead of converting it. Graph
 * owns the root and takes nodes apart with explicit stacks, after first breaking the cycles it was
 * told about.
 */
#include "platform/storage/nrbf/Graph.h"

#include <cmath>
#include <utility>

namespace platform::nrbf {

namespace {

// 0001-01-01 to 1970-01-01 in ticks: 719162 days of 864e9 ticks.
constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;
// A tick is 100 nanoseconds.
constexpr std::int64_t TicksPerSecond = 10000000LL;
// The low 62 bits hold the ticks; the two bits above them hold the kind.
constexpr std::uint64_t TicksMask = (std::uint64_t{1} << 62) - 1;

// Used as a source to copy from, not to point at: MutableInfo edits metadata in place when it has
// a single owner, and this instance serves all callers.
const ClassInfo& EmptyInfo() {
    static const ClassInfo info;
    return info;
}

}  // namespace

// ---- DateTime ----

std::uint64_t DateTime::Raw() const {
    // The mask keeps the ticks out of the two kind bits; FromRaw splits the word the same way.
    return (static_cast<std::uint64_t>(Ticks) & TicksMask) | (static_cast<std::uint64_t>(Kind) << 62);
}

// Raw kinds 2 and 3 both become Local, so the repeated-hour mark is not kept when the value is
// packed again.
DateTime DateTime::FromRaw(std::uint64_t raw) {
    const auto kindBits = static_cast<std::uint8_t>(raw >> 62);
    // Kind 3 marks a local time inside the repeated hour at the end of daylight saving; it is still local.
    const DateTimeKind kind = kindBits == 0 ? DateTimeKind::Unspecified
                              : kindBits == 1 ? DateTimeKind::Utc
                                              : DateTimeKind::Local;
    return {static_cast<std::int64_t>(raw & TicksMask), kind};
}

// 1.5 seconds gives 15000000 ticks after the epoch. Floor rounds towards the past on both sides of
// 1970: half a tick before the epoch becomes -1, where a plain cast would give 0. The tick count
// must be finite and fit in 64 bits for the cast to be defined.
DateTime DateTime::FromUnixSeconds(double secondsSinceEpoch, DateTimeKind kind) {
    const double ticks = std::floor(secondsSinceEpoch * static_cast<double>(TicksPerSecond));
    return {UnixEpochTicks + static_cast<std::int64_t>(ticks), kind};
}

// Near 1.7e9 seconds neighbouring doubles lie about 2.4e-7 apart, more than two ticks, so a recent
// time may not come back tick for tick through FromUnixSeconds.
double DateTime::ToUnixSeconds() const {
    return static_cast<double>(Ticks - UnixEpochTicks) / static_cast<double>(TicksPerSecond);
}

// ---- primitive names ----

std::string_view SystemTypeName(PrimitiveType type) {
    // There is no default label, so a compiler can warn when a new enumerator has no name here.
    // Null gives an empty view, which PrimitiveName relies on.
    switch (type) {
        case PrimitiveType::Boolean: return "System.Boolean";
        case PrimitiveType::Byte: return "System.Byte";
        case PrimitiveType::Char: return "System.Char";
        case PrimitiveType::Decimal: return "System.Decimal";
        case PrimitiveType::Double: return "System.Double";
        case PrimitiveType::Int16: return "System.Int16";
        case PrimitiveType::Int32: return "System.Int32";
        case PrimitiveType::Int64: return "System.Int64";
        case PrimitiveType::SByte: return "System.SByte";
        case PrimitiveType::Single: return "System.Single";
        case PrimitiveType::TimeSpan: return "System.TimeSpan";
        case PrimitiveType::DateTime: return "System.DateTime";
        case PrimitiveType::UInt16: return "System.UInt16";
        case PrimitiveType::UInt32: return "System.UInt32";
        case PrimitiveType::UInt64: return "System.UInt64";
        case PrimitiveType::String: return "System.String";
        case PrimitiveType::Null: break;
    }
    return {};
}

// A short name for people to read: primitives lose their "System." prefix and classes are shown
// without their library. DeclaredType below builds the full names.
std::string DescribeMemberType(const MemberType& t) {
    switch (t.Type) {
        case BinaryType::Primitive: return std::string(PrimitiveName(t.Primitive));
        case BinaryType::String: return "String";
        case BinaryType::Object: return "Object";
        case BinaryType::SystemClass:
        case BinaryType::Class: return t.TypeName;
        case BinaryType::ObjectArray: return "Object[]";
        case BinaryType::StringArray: return "String[]";
        case BinaryType::PrimitiveArray: return std::string(PrimitiveName(t.Primitive)) + "[]";
    }
    return "?";
}

std::string_view PrimitiveName(PrimitiveType type) {
    std::string_view name = SystemTypeName(type);
    if (name.empty()) return type == PrimitiveType::Null ? "Null" : "?";
    // Cuts the seven characters of "System.", so "System.Int32" becomes "Int32". Each non-empty
    // name from SystemTypeName must keep that prefix.
    return name.substr(7);
}

// The size in bytes of types with a fixed width. Zero means there is none: Char is stored as UTF-8
// and Decimal and String as text, so their length depends on the value.
std::size_t PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        default: return 0;
    }
}

// For Int32 the name starts "System.Nullable`1[[System.Int32, " and ends with the system library's
// name and "]]". The argument carries its own library inside the brackets, while the nullable type
// itself is a system class.
MemberType MemberType::OfNullable(PrimitiveType underlying) {
    std::string name = "System.Nullable`1[[";
    name += SystemTypeName(underlying);
    name += ", ";
    name += SystemLibraryName;
    name += "]]";
    return OfSystemClass(std::move(name));
}

// Here the library inside the brackets is the enum's own; the outer type is still a system class.
MemberType MemberType::OfNullableEnum(std::string_view enumTypeName, std::string_view library) {
    std::string name = "System.Nullable`1[[";
    name += enumTypeName;
    name += ", ";
    name += library;
    name += "]]";
    return OfSystemClass(std::move(name));
}

// ---- Value ----

Value::Value(Object object) : _storage(std::make_shared<Object>(std::move(object))) {}
// The array moves into a node of its own. Copying the Value later copies the pointer, so both
// copies refer to the same array.
Value::Value(Array array) : _storage(std::make_shared<Array>(std::move(array))) {}

// A string does not count as primitive here, although PrimitiveType has a String entry;
// Primitive() returns Null for it too.
bool Value::IsPrimitive() const {
    const ValueKind k = Kind();
    return k != ValueKind::Null && k != ValueKind::String && k != ValueKind::Object && k != ValueKind::Array;
}

PrimitiveType Value::Primitive() const {
    switch (Kind()) {
        case ValueKind::Boolean: return PrimitiveType::Boolean;
        case ValueKind::Byte: return PrimitiveType::Byte;
        case ValueKind::SByte: return PrimitiveType::SByte;
        case ValueKind::Char: return PrimitiveType::Char;
        case ValueKind::Int16: return PrimitiveType::Int16;
        case ValueKind::UInt16: return PrimitiveType::UInt16;
        case ValueKind::Int32: return PrimitiveType::Int32;
        case ValueKind::UInt32: return PrimitiveType::UInt32;
        case ValueKind::Int64: return PrimitiveType::Int64;
        case ValueKind::UInt64: return PrimitiveType::UInt64;
        case ValueKind::Single: return PrimitiveType::Single;
        case ValueKind::Double: return PrimitiveType::Double;
        case ValueKind::Decimal: return PrimitiveType::Decimal;
        case ValueKind::DateTime: return PrimitiveType::DateTime;
        case ValueKind::TimeSpan: return PrimitiveType::TimeSpan;
        default: return PrimitiveType::Null;
    }
}

// Gives null for any other kind, so it serves as test and access in one. The pointer is borrowed
// and lasts only while some owner keeps the node.
const Object* Value::AsObject() const {
    const ObjectPtr* p = std::get_if<ObjectPtr>(&_storage);
    return p ? p->get() : nullptr;
}

const Array* Value::AsArray() const {
    const ArrayPtr* p = std::get_if<ArrayPtr>(&_storage);
    return p ? p->get() : nullptr;
}

// Adds an owner, so the node outlives this Value. The Graph destructor uses it to hold the root
// while clearing it.
ObjectPtr Value::SharedObject() const {
    const ObjectPtr* p = std::get_if<ObjectPtr>(&_storage);
    return p ? *p : nullptr;
}

ArrayPtr Value::SharedArray() const {
    const ArrayPtr* p = std::get_if<ArrayPtr>(&_storage);
    return p ? *p : nullptr;
}

// Changes made through this pointer are seen by every Value that shares the node.
Object* Value::MutableObject() {
    ObjectPtr* p = std::get_if<ObjectPtr>(&_storage);
    return p ? p->get() : nullptr;
}

Array* Value::MutableArray() {
    ArrayPtr* p = std::get_if<ArrayPtr>(&_storage);
    return p ? p->get() : nullptr;
}

// ---- Object ----

Object::Object(std::string className, std::string_view library) {
    auto info = std::make_shared<ClassInfo>();
    info->Name = std::move(className);
    info->Library = std::string(library);
    _info = std::move(info);
}

// An empty library is what marks a system class.
Object Object::SystemClass(std::string className) { return Object(std::move(className), std::string_view{}); }

// Builds the form EnumValue reads back: an object whose single member is "value__". An enum value
// of 3 becomes an object with value__ = 3.
Object Object::Enum(std::string typeName, Value underlying, std::string_view library) {
    Object o(std::move(typeName), library);
    o.IsValueType = true;
    o.Set("value__", std::move(underlying));
    return o;
}

// Makes an object with `count` default values, to be filled in later by position. The metadata is
// not copied here, so borrowed metadata stays borrowed until the object is copied or moved; its
// lender must live that long.
Object::Object(std::shared_ptr<const ClassInfo> info, std::size_t count, std::int32_t id)
    : Id(id), _info(std::move(info)), _count(count) {
    // Lookups read `_info` without a null check, so there must always be one.
    if (!_info) _info = std::make_shared<ClassInfo>(EmptyInfo());
    // Up to InlineMembers values live inside the object; with more, all of them live in `_heap`.
    if (count > InlineMembers) _heap.resize(count);
}

// Copies the values but not the nodes they point to, so child objects and arrays are shared with
// the original.
Object::Object(const Object& other)
    : Id(other.Id), IsValueType(other.IsValueType), _info(other._info), _inline(other._inline), _heap(other._heap),
      _count(other._count) {
    OwnInfo();
}

Object::Object(Object&& other) noexcept
    : Id(other.Id),
      IsValueType(other.IsValueType),
      _info(std::move(other._info)),
      _inline(std::move(other._inline)),
      _heap(std::move(other._heap)),
      _count(std::exchange(other._count, 0)) {
    // Moving also ends borrowing: the new object may outlive the lender of the metadata.
    OwnInfo();
    // The emptied source gets fresh metadata and a count of zero, so looking up a name in it finds
    // nothing instead of following a null pointer.
    other._info = std::make_shared<ClassInfo>(EmptyInfo());
}

Object& Object::operator=(const Object& other) {
    // The copy is completed before anything here changes, so an exception while copying leaves
    // this object as it was.
    if (this != &other) *this = Object(other);
    return *this;
}

Object& Object::operator=(Object&& other) noexcept {
    if (this != &other) {
        Id = other.Id;
        IsValueType = other.IsValueType;
        _info = std::exchange(other._info, std::make_shared<ClassInfo>(EmptyInfo()));
        _inline = std::move(other._inline);
        _heap = std::move(other._heap);
        _count = std::exchange(other._count, 0);
        // Must come after `_info` is replaced, since it is the incoming metadata that may be
        // borrowed.
        OwnInfo();
    }
    return *this;
}

void Object::OwnInfo() {
    // Borrowed metadata has no owner of its own (use count 0).
    if (_info && _info.use_count() == 0) _info = std::make_shared<ClassInfo>(*_info);
}

// Adds only the value; Set adds the matching name and type first, so the three lists stay in step.
void Object::Append(Value value) {
    if (_heap.empty() && _count < InlineMembers) {
        _inline[_count++] = std::move(value);
        return;
    }
    // Reached when the inline slots are full. All values move to the heap before the new one is
    // added, so they are never split between the two stores and positions stay the same.
    if (_heap.empty()) {
        _heap.reserve(InlineMembers * 2);
        for (Value& v : _inline) _heap.push_back(std::exchange(v, Value()));
    }
    _heap.push_back(std::move(value));
    ++_count;
}

// Returns metadata that this object alone owns. One owner may edit in place; two or more owners,
// or a count of 0 for borrowed metadata, get a private copy first.
ClassInfo& Object::MutableInfo() {
    // Instances decoded from one record share its metadata; a change to one must not reach the others.
    if (_info.use_count() != 1) _info = std::make_shared<ClassInfo>(*_info);
    return const_cast<ClassInfo&>(*_info);
}

// Scans from the front, so the first of two equal names wins. The `_count` bound matters when the
// metadata lists more names than this object has values.
int Object::IndexOf(std::string_view name) const {
    const auto& names = _info->MemberNames;
    for (std::size_t i = 0; i < names.size() && i < _count; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// The pointer is good until the object changes: adding a member can move all values from the
// inline slots to the heap.
const Value* Object::Find(std::string_view name) const {
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &Values()[static_cast<std::size_t>(i)];
}

Object& Object::Set(std::string_view name, Value value) {
    // Worked out before `value` is moved into the other overload. A null under a new name is
    // declared as Object.
    MemberType declared = value.IsNull() ? MemberType::OfObject() : DeclaredTypeOf(value);
    // A null keeps the type a member of that name already has (a string set to null stays a string).
    if (value.IsNull()) {
        const int i = IndexOf(name);
        if (i >= 0) declared = _info->MemberTypes[static_cast<std::size_t>(i)];
    }
    return Set(name, std::move(value), std::move(declared));
}

// An existing member keeps its position and gets the new value and type; a new name goes at the
// end, which keeps the order in which members were added.
Object& Object::Set(std::string_view name, Value value, MemberType declared) {
    const int i = IndexOf(name);
    // The index found above stays valid, because a private copy of the metadata lists the members
    // in the same order.
    ClassInfo& info = MutableInfo();
    if (i >= 0) {
        info.MemberTypes[static_cast<std::size_t>(i)] = std::move(declared);
        Values()[static_cast<std::size_t>(i)] = std::move(value);
    } else {
        info.MemberNames.emplace_back(name);
        info.MemberTypes.push_back(std::move(declared));
        Append(std::move(value));
    }
    return *this;
}

Object& Object::SetArray(std::string_view name, std::string_view elementClass, std::vector<Value> items,
                         std::string_view library) {
    Array array = Array::OfClass(elementClass, std::move(items), library);
    // Read before the array is moved into the Value below.
    MemberType declared = array.DeclaredType();
    return Set(name, Value(std::move(array)), std::move(declared));
}

Object& Object::SetArray(std::string_view name, std::string_view elementClass, std::vector<Object> items,
                         std::string_view library) {
    Array array = Array::OfClass(elementClass, std::move(items), library);
    MemberType declared = array.DeclaredType();
    return Set(name, Value(std::move(array)), std::move(declared));
}

// The member is declared with the enum's own class, and the number is stored as a 32-bit integer
// inside the enum object.
Object& Object::SetEnum(std::string_view name, std::string_view enumTypeName, std::int32_t value,
                        std::string_view library) {
    return Set(name, Value(Enum(std::string(enumTypeName), Int32(value), library)),
               MemberType::OfClass(std::string(enumTypeName), std::string(library)));
}

// Only the declared type says nullable: the value is a plain enum object or null, without a
// wrapper holding `hasValue`. NullableInner accepts this form as well as the wrapped one.
Object& Object::SetNullableEnum(std::string_view name, std::string_view enumTypeName,
                                std::optional<std::int32_t> value, std::string_view library) {
    MemberType declared = MemberType::OfNullableEnum(enumTypeName, library);
    if (!value) return Set(name, Value(), std::move(declared));
    return Set(name, Value(Enum(std::string(enumTypeName), Int32(*value), library)), std::move(declared));
}

namespace {

// Gives the value only when its stored type is exactly T. An Int32 member read with GetInt64 gives
// none, just as a missing member does.
template <class T>
std::optional<T> GetExact(const Value* v) {
    if (v == nullptr) return std::nullopt;
    if (const T* p = v->As<T>()) return *p;
    return std::nullopt;
}

// An enumeration value is an object with one integer member `value__`.
std::optional<std::int64_t> EnumValue(const Value& v) {
    // Bare integers are accepted as well as enum objects. Signs are kept: an SByte of -1 gives -1
    // and a Byte of 255 gives 255.
    switch (v.Kind()) {
        case ValueKind::Byte: return *v.As<std::uint8_t>();
        case ValueKind::SByte: return *v.As<std::int8_t>();
        case ValueKind::Int16: return *v.As<std::int16_t>();
        case ValueKind::UInt16: return *v.As<std::uint16_t>();
        case ValueKind::Int32: return *v.As<std::int32_t>();
        case ValueKind::UInt32: return *v.As<std::uint32_t>();
        case ValueKind::Int64: return *v.As<std::int64_t>();
        case ValueKind::UInt64: {
            const std::uint64_t u = *v.As<std::uint64_t>();
            // A value above INT64_MAX would turn negative in the cast, so it is refused.
            if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
            return static_cast<std::int64_t>(u);
        }
        case ValueKind::Object: {
            const Object* o = v.AsObject();
            if (o->MemberCount() != 1 || o->MemberName(0) != "value__") return std::nullopt;
            const Value& inner = o->MemberValue(0);
            // This also limits the recursion to one step, even if the object contains itself.
            if (inner.Kind() == ValueKind::Object) return std::nullopt;  // no enum inside an enum
            return EnumValue(inner);
        }
        default: return std::nullopt;
    }
}

// The type argument follows this prefix, so nullables of every type match.
bool IsNullableClass(const Object& o) { return o.ClassName().starts_with("System.Nullable`1"); }

}  // namespace

// These getters share GetExact, so none means absent, null or of another type. IsNullMember and
// Describe tell those cases apart.
std::optional<bool> Object::GetBool(std::string_view name) const { return GetExact<bool>(Find(name)); }
std::optional<std::int32_t> Object::GetInt32(std::string_view name) const { return GetExact<std::int32_t>(Find(name)); }
std::optional<std::int64_t> Object::GetInt64(std::string_view name) const { return GetExact<std::int64_t>(Find(name)); }
std::optional<float> Object::GetFloat(std::string_view name) const { return GetExact<float>(Find(name)); }
std::optional<double> Object::GetDouble(std::string_view name) const { return GetExact<double>(Find(name)); }
std::optional<std::string> Object::GetString(std::string_view name) const {
    return GetExact<std::string>(Find(name));
}
std::optional<DateTime> Object::GetDateTime(std::string_view name) const { return GetExact<DateTime>(Find(name)); }

// Null gives none here; GetNullableEnum is the one to use when null is a valid value.
std::optional<std::int64_t> Object::GetEnum(std::string_view name) const {
    const Value* v = Find(name);
    if (v == nullptr) return std::nullopt;
    return EnumValue(*v);
}

const Object* Object::GetObject(std::string_view name) const {
    const Value* v = Find(name);
    return v ? v->AsObject() : nullptr;
}

const Array* Object::GetArray(std::string_view name) const {
    const Value* v = Find(name);
    return v ? v->AsArray() : nullptr;
}

// Null elements stay in the result as null pointers, so its indexes match the array's. One element
// that is neither null nor an object makes the whole result none. The pointers are borrowed from
// the array's nodes.
std::optional<std::vector<const Object*>> Object::GetObjectArray(std::string_view name) const {
    const Array* a = GetArray(name);
    if (a == nullptr || a->Rank() != 1) return std::nullopt;
    // Checked by record, because the items alone cannot tell: an empty integer array or a string
    // array of nulls would otherwise pass as an array of objects.
    if (a->Record == ArrayRecord::SinglePrimitive || a->Record == ArrayRecord::SingleString) return std::nullopt;
    std::vector<const Object*> out;
    out.reserve(a->Items.size());
    for (const Value& item : a->Items) {
        if (item.IsNull()) out.push_back(nullptr);
        else if (const Object* o = item.AsObject()) out.push_back(o);
        else return std::nullopt;
    }
    return out;
}

// Has three outcomes: `present` false means missing or malformed, `present` true with a null
// result means a valid null, and `present` true with a pointer gives the value inside.
const Value* Object::NullableInner(std::string_view name, bool& present) const {
    present = false;
    const Value* v = Find(name);
    if (v == nullptr) return nullptr;
    if (v->IsNull()) {
        present = true;
        return nullptr;
    }
    if (const Object* o = v->AsObject(); o != nullptr && IsNullableClass(*o)) {
        // The struct itself: `hasValue` says whether `value` counts.
        const std::optional<bool> has = o->GetBool("hasValue");
        const Value* inner = o->Find("value");
        // A wrapper without a boolean `hasValue` or without `value` is malformed, so `present`
        // stays false and it is not mistaken for null.
        if (!has || inner == nullptr) return nullptr;
        present = true;
        return *has ? inner : nullptr;
    }
    // Any other value is taken as the inner value itself, the form SetNullableEnum stores.
    present = true;
    return v;
}

// The outer optional is empty when the member is missing or is no enum; the inner one is empty
// when the member is null. A stored 2 gives 2 through both levels.
std::optional<std::optional<std::int64_t>> Object::GetNullableEnum(std::string_view name) const {
    bool present = false;
    const Value* inner = NullableInner(name, present);
    if (!present) return std::nullopt;
    if (inner == nullptr) return std::optional<std::int64_t>{};
    const std::optional<std::int64_t> value = EnumValue(*inner);
    if (!value) return std::nullopt;
    return std::optional<std::int64_t>{*value};
}

// A missing member gives false, so absent and null can be told apart.
bool Object::IsNullMember(std::string_view name) const {
    const Value* v = Find(name);
    return v != nullptr && v->IsNull();
}

// Puts into words what a member actually holds, including "missing" and "null", where the typed
// getters give only an empty result.
std::string Object::Describe(std::string_view name) const {
    const Value* v = Find(name);
    if (v == nullptr) return "missing";
    switch (v->Kind()) {
        case ValueKind::Null: return "null";
        case ValueKind::String: return "String";
        case ValueKind::Object: return v->AsObject()->ClassName();
        case ValueKind::Array: {
            const Array* a = v->AsArray();
            MemberType t = a->DeclaredType();
            // Arrays declared as classes have a full name, such as "System.Decimal[]"; plain
            // primitive arrays have none and get a short one, such as "Int32[]".
            if (!t.TypeName.empty()) return t.TypeName;
            if (t.Type == BinaryType::PrimitiveArray) return std::string(PrimitiveName(t.Primitive)) + "[]";
            return t.Type == BinaryType::StringArray ? "String[]" : "Object[]";
        }
        default: return std::string(PrimitiveName(v->Primitive()));
    }
}

// ---- Array ----

Array Array::OfPrimitives(PrimitiveType type, std::vector<Value> items) {
    Array a;
    a.Record = ArrayRecord::SinglePrimitive;
    a.ElementType = MemberType::OfPrimitive(type);
    a.Lengths = {static_cast<std::int32_t>(items.size())};
    a.Items = std::move(items);
    return a;
}

Array Array::OfStrings(std::vector<Value> items) {
    Array a;
    a.Record = ArrayRecord::SingleString;
    a.ElementType = MemberType::OfString();
    a.Lengths = {static_cast<std::int32_t>(items.size())};
    a.Items = std::move(items);
    return a;
}

Array Array::OfObjects(std::vector<Value> items) {
    Array a;
    a.Record = ArrayRecord::SingleObject;
    a.ElementType = MemberType::OfObject();
    a.Lengths = {static_cast<std::int32_t>(items.size())};
    a.Items = std::move(items);
    return a;
}

// An empty library declares the elements as a system class; otherwise the library is kept with the
// class name and reappears in DeclaredType.
Array Array::OfClass(std::string_view elementClass, std::vector<Value> items, std::string_view library) {
    Array a;
    a.Record = ArrayRecord::Binary;
    a.Shape = BinaryArrayKind::Single;
    a.ElementType = library.empty() ? MemberType::OfSystemClass(std::string(elementClass))
                                    : MemberType::OfClass(std::string(elementClass), std::string(library));
    a.Lengths = {static_cast<std::int32_t>(items.size())};
    a.Items = std::move(items);
    return a;
}

Array Array::OfClass(std::string_view elementClass, std::vector<Object> items, std::string_view library) {
    std::vector<Value> values;
    values.reserve(items.size());
    // Each object moves into a node of its own, leaving the passed-in objects empty.
    for (Object& o : items) values.emplace_back(std::move(o));
    return OfClass(elementClass, std::move(values), library);
}

// Derives the type that a member holding this array is declared with. The three single-dimension
// records have fixed types; a Binary record has its name built from element name and suffix.
MemberType Array::DeclaredType() const {
    switch (Record) {
        case ArrayRecord::SinglePrimitive: {
            const PrimitiveType p = ElementType.Primitive;
            // The formatter declares these three as system classes, although the array record is primitive.
            if (p == PrimitiveType::Decimal || p == PrimitiveType::DateTime || p == PrimitiveType::TimeSpan)
                return MemberType::OfSystemClass(std::string(SystemTypeName(p)) + "[]");
            return MemberType::OfPrimitiveArray(p);
        }
        case ArrayRecord::SingleString: return MemberType::OfStringArray();
        case ArrayRecord::SingleObject: return MemberType::OfObjectArray();
        case ArrayRecord::Binary: break;
    }
    // "[]" per dimension of a single or jagged array, "[,]" for a rank-2 rectangular one, and so on.
    std::string suffix;
    const bool rectangular = Shape == BinaryArrayKind::Rectangular || Shape == BinaryArrayKind::RectangularOffset;
    // A rectangular array gets one comma fewer than it has dimensions, so rank 3 gives "[,,]". The
    // size test keeps the unsigned subtraction from wrapping when there are no lengths.
    if (rectangular) suffix = "[" + std::string(Lengths.size() > 1 ? Lengths.size() - 1 : 0, ',') + "]";
    else suffix = "[]";
    std::string element;
    std::string library;
    // An element type that is itself an array brings its own brackets: a jagged array of Int32
    // arrays becomes "System.Int32[]" plus "[]", giving "System.Int32[][]".
    switch (ElementType.Type) {
        case BinaryType::Primitive: element = std::string(SystemTypeName(ElementType.Primitive)); break;
        case BinaryType::String: element = "System.String"; break;
        case BinaryType::Object: element = "System.Object"; break;
        case BinaryType::SystemClass: element = ElementType.TypeName; break;
        case BinaryType::Class:
            element = ElementType.TypeName;
            library = ElementType.Library;
            break;
        case BinaryType::ObjectArray: element = "System.Object[]"; break;
        case BinaryType::StringArray: element = "System.String[]"; break;
        case BinaryType::PrimitiveArray: element = std::string(SystemTypeName(ElementType.Primitive)) + "[]"; break;
    }
    // Only class elements set a library, so arrays of everything else are declared as system
    // classes.
    if (library.empty()) return MemberType::OfSystemClass(element + suffix);
    return MemberType::OfClass(element + suffix, library);
}

// Gives the type a member gets when Set is called without one. A null says nothing about its type,
// so it is declared as Object.
MemberType DeclaredTypeOf(const Value& value) {
    switch (value.Kind()) {
        case ValueKind::Null: return MemberType::OfObject();
        case ValueKind::String: return MemberType::OfString();
        case ValueKind::Object: {
            const Object* o = value.AsObject();
            if (o->IsSystemClass()) return MemberType::OfSystemClass(o->ClassName());
            return MemberType::OfClass(o->ClassName(), o->Library());
        }
        case ValueKind::Array: return value.AsArray()->DeclaredType();
        default: return MemberType::OfPrimitive(value.Primitive());
    }
}

// ---- Graph ----

Graph::Graph(Graph&& other) noexcept
    : Root(std::exchange(other.Root, Value())),
      _cyclicObjects(std::exchange(other._cyclicObjects, {})),
      _cyclicArrays(std::exchange(other._cyclicArrays, {})),
      _shallow(other._shallow) {}

// The old content goes into a local Graph, so it passes through the destructor's stack-based
// teardown instead of being released node by node through the Root assignment.
Graph& Graph::operator=(Graph&& other) noexcept {
    if (this != &other) {
        Graph old(std::move(*this));  // torn down the careful way when it goes out of scope
        // Exchange leaves a default Value in the source, where a plain move would leave one that
        // still counts as an object but points to nothing.
        Root = std::exchange(other.Root, Value());
        _cyclicObjects = std::exchange(other._cyclicObjects, {});
        _cyclicArrays = std::exchange(other._cyclicArrays, {});
        _shallow = other._shallow;
    }
    return *this;
}

// Cycles go first, because nodes on a cycle keep each other's use count above zero. With
// `_shallow` set the rest is left to ordinary member destruction, which recurses once per level of
// nesting.
Graph::~Graph() {
    BreakCycles();
    if (_shallow) return;
    std::vector<ObjectPtr> objects;
    std::vector<ArrayPtr> arrays;
    if (ObjectPtr o = Root.SharedObject()) objects.push_back(std::move(o));
    if (ArrayPtr a = Root.SharedArray()) arrays.push_back(std::move(a));
    // The root must be let go before ReleaseNodes runs; otherwise its use count would be 2 and its
    // children would not be taken.
    Root = Value();
    ReleaseNodes(std::move(objects), std::move(arrays));
}

// Frees nodes with two stacks instead of nested destructors, so a list of a million linked objects
// does not use up the call stack. Nodes that someone else still holds keep their children.
void ReleaseNodes(std::vector<ObjectPtr> objects, std::vector<ArrayPtr> arrays) {
    // Moves the children of a node that is about to die onto the stacks, so that its destruction frees nothing
    // but itself.
    auto takeChildren = [&](Value& v) {
        Value::Storage& s = v.Raw();
        // Moving the pointer out leaves a null one in the member, so the dying parent has nothing
        // left to release.
        if (auto* o = std::get_if<ObjectPtr>(&s)) objects.push_back(std::move(*o));
        else if (auto* a = std::get_if<ArrayPtr>(&s)) arrays.push_back(std::move(*a));
    };
    while (!objects.empty() || !arrays.empty()) {
        if (!objects.empty()) {
            // Taken off the stack before its children are pushed, since a push may reallocate the
            // vector.
            ObjectPtr o = std::move(objects.back());
            objects.pop_back();
            // A count of 1 means this is the last owner. A node with two parents is seen twice:
            // the first time the count is 2 and the pointer is just dropped, the second time it is
            // 1 and the children are taken.
            if (o && o.use_count() == 1)
                for (std::size_t i = 0; i < o->MemberCount(); ++i) takeChildren(o->MutableMemberValue(i));
        } else {
            ArrayPtr a = std::move(arrays.back());
            arrays.pop_back();
            if (a && a.use_count() == 1)
                for (Value& item : a->Items) takeChildren(item);
        }
    }
}

// Replaces both lists. Each cycle needs at least one of its nodes here, or its nodes will keep one
// another alive after the graph is gone.
void Graph::AdoptCycles(std::vector<ObjectPtr> objects, std::vector<ArrayPtr> arrays) {
    _cyclicObjects = std::move(objects);
    _cyclicArrays = std::move(arrays);
}

// Anyone still holding a listed node afterwards finds an object with default values or an array
// without items.
void Graph::BreakCycles() {
    // Shared pointers in a cycle keep each other alive; emptying the nodes on the cycles frees them all. Every
    // node is still held by the lists while it is emptied, so nothing is freed (or recursed into) before the end.
    for (const ObjectPtr& o : _cyclicObjects)
        for (std::size_t i = 0; i < o->MemberCount(); ++i) o->MutableMemberValue(i) = Value();
    // Empties Items but leaves Lengths as it was, so the two no longer agree in an array that is
    // still held elsewhere.
    for (const ArrayPtr& a : _cyclicArrays) a->Items.clear();
    // Dropping the lists releases the nodes, which no longer point at each other. A second call
    // finds the lists empty and does nothing.
    _cyclicObjects.clear();
    _cyclicArrays.clear();
}

}  // namespace platform::nrbf
