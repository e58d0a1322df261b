#pragma once
// The object graph a save file holds, independent of its bytes: values, class instances with their members in
// order, arrays and shared objects. Record owners map their records onto it in a few lines; the writer turns it into
// the binary object format and the reader builds it back from untrusted bytes.

#include <cstddef>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform::nrbf {

// The library every record class of the game is written under, and the only one the game's owners expect. Fixed
// for good: changing it would make every existing save file name a library nobody knows.
inline constexpr std::string_view LibraryName = "Tesmora.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// The game's language enumeration, one name used in every file (settings and anything else that stores a language).
inline constexpr std::string_view LanguageTypeName = "GameEngine.Language";
// How the system library is named inside generic type names ("System.Nullable`1[[System.Int32, <this>]]").
inline constexpr std::string_view SystemLibraryName =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The format's primitive type codes (the numbers are the bytes on disk).
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// How a member or array element is declared (the bytes on disk).
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class BinaryArrayKind : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Which array record holds an array.
enum class ArrayRecord : std::uint8_t {
    SinglePrimitive,  // T[] of a primitive type
    SingleString,     // string[]
    SingleObject,     // object[]
    Binary,           // everything else: arrays of classes, multi-dimensional, jagged, offset
};

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// 100-nanosecond ticks since 0001-01-01 and the kind, as the top two bits of the 8 bytes on disk.
struct DateTime {
    std::int64_t Ticks = 0;  ///< 100 ns units since 0001-01-01 00:00, in the kind's clock
    DateTimeKind Kind = DateTimeKind::Local;

    static DateTime Local(std::int64_t ticks) { return {ticks, DateTimeKind::Local}; }
    static DateTime Utc(std::int64_t ticks) { return {ticks, DateTimeKind::Utc}; }
    // The 8 bytes as one number. Kind 3 (an ambiguous local time) reads as Local.
    std::uint64_t Raw() const;
    static DateTime FromRaw(std::uint64_t raw);
    // The local wall-clock time of a system clock value (seconds since the Unix epoch), and back.
    static DateTime FromUnixSeconds(double secondsSinceEpoch, DateTimeKind kind = DateTimeKind::Local);
    double ToUnixSeconds() const;
    bool operator==(const DateTime&) const = default;
};

struct TimeSpan {
    std::int64_t Ticks = 0;  ///< 100 ns units
    bool operator==(const TimeSpan&) const = default;
};

// A decimal number kept as the text the format stores ("-12.50").
struct Decimal {
    std::string Text;
    bool operator==(const Decimal&) const = default;
};

// One character, kept as its code point (stored as UTF-8 on disk).
struct Char {
    char32_t CodePoint = 0;
    bool operator==(const Char&) const = default;
};

class Object;
class Array;
using ObjectPtr = std::shared_ptr<Object>;
using ArrayPtr = std::shared_ptr<Array>;

// The declared type of a member or of array elements, as a class record states it.
struct MemberType {
    BinaryType Type = BinaryType::Object;
    PrimitiveType Primitive = PrimitiveType::Null;  ///< for Primitive and PrimitiveArray
    std::string TypeName;                           ///< for SystemClass and Class
    std::string Library;                            ///< for Class: the library's name

    static MemberType OfPrimitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static MemberType OfPrimitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
    static MemberType OfString() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
    static MemberType OfObject() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
    static MemberType OfStringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, {}}; }
    static MemberType OfObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}}; }
    static MemberType OfSystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}}; }
    static MemberType OfClass(std::string name, std::string library = std::string(LibraryName)) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
    }
    // `System.Nullable`1[[System.Int32, mscorlib…]]` and the like: how a nullable member is declared.
    static MemberType OfNullable(PrimitiveType underlying);
    static MemberType OfNullableEnum(std::string_view enumTypeName, std::string_view library = LibraryName);

    bool operator==(const MemberType&) const = default;
};

// The system type name of a primitive ("System.Int32"); empty for Null and unknown codes.
std::string_view SystemTypeName(PrimitiveType type);
// The format's name of a primitive ("Int32"), for messages and dumps.
std::string_view PrimitiveName(PrimitiveType type);
// A declared member type as messages name it ("Int32", "String[]", "GameEngine.SaveSlot").
std::string DescribeMemberType(const MemberType& type);
// Bytes a primitive takes on disk; 0 for the variable-length ones (Char, Decimal) and Null/String.
std::size_t PrimitiveSize(PrimitiveType type);

enum class ValueKind : std::uint8_t {
    Null,
    Boolean,
    Byte,
    SByte,
    Char,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    Decimal,
    DateTime,
    TimeSpan,
    String,
    Object,
    Array,
};

// One value: null, a primitive, a string, a class instance or an array. Objects and arrays are shared: the same
// pointer in two places is one object in the file (written once, referenced after).
class Value {
public:
    using Storage = std::variant<std::monostate, bool, std::uint8_t, std::int8_t, Char, std::int16_t, std::uint16_t,
                                 std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double, Decimal,
                                 DateTime, TimeSpan, std::string, ObjectPtr, ArrayPtr>;

    Value() = default;
    template <class T>
        requires std::is_constructible_v<Storage, T&&> && (!std::is_same_v<std::decay_t<T>, const char*>)
    explicit Value(T&& v) : _storage(std::forward<T>(v)) {}
    explicit Value(const char* text) : _storage(std::string(text)) {}
    explicit Value(std::string_view text) : _storage(std::string(text)) {}
    // Takes the object or array into shared ownership.
    explicit Value(Object object);
    explicit Value(Array array);

    ValueKind Kind() const { return static_cast<ValueKind>(_storage.index()); }
    bool IsNull() const { return Kind() == ValueKind::Null; }
    bool IsPrimitive() const;  // anything but null, string, object and array
    // The primitive type code of a primitive value; Null otherwise.
    PrimitiveType Primitive() const;

    // The value when it holds exactly that type (no conversions), else nullptr.
    template <class T>
    const T* As() const { return std::get_if<T>(&_storage); }
    const std::string* AsString() const { return std::get_if<std::string>(&_storage); }
    const Object* AsObject() const;
    const Array* AsArray() const;
    ObjectPtr SharedObject() const;
    ArrayPtr SharedArray() const;
    Object* MutableObject();
    Array* MutableArray();

    const Storage& Raw() const { return _storage; }
    Storage& Raw() { return _storage; }

    // Set by the reader on a primitive that came as its own typed record (a boxed value in an object or nullable
    // slot). The writer decides from the declared type instead.
    bool Boxed = false;

private:
    Storage _storage;
};

// Short factories, so that a record owner writes `o.Set("Index", Int32(3))`.
inline Value Null() { return Value(); }
inline Value Bool(bool v) { return Value(v); }
inline Value Byte(std::uint8_t v) { return Value(v); }
inline Value Int32(std::int32_t v) { return Value(v); }
inline Value Int64(std::int64_t v) { return Value(v); }
inline Value UInt32(std::uint32_t v) { return Value(v); }
inline Value UInt64(std::uint64_t v) { return Value(v); }
inline Value Single(float v) { return Value(v); }
inline Value Double(double v) { return Value(v); }
inline Value String(std::string_view v) { return Value(std::string(v)); }
inline Value Date(DateTime v) { return Value(v); }

// Class metadata shared by every instance the reader decoded from one class record.
struct ClassInfo {
    std::string Name;
    std::string Library;  ///< empty for system classes
    std::vector<std::string> MemberNames;
    std::vector<MemberType> MemberTypes;  ///< same length as MemberNames
    bool HasMemberTypes = true;           ///< false for the record kinds that omit types
};

// One class instance: a class name, its library, and members in declaration order. Value types (structs, enum
// values) are written inline where they are used; other instances are written once and referenced.
class Object {
public:
    explicit Object(std::string className, std::string_view library = LibraryName);
    // A class of the system library (written with the system class records, no library).
    static Object SystemClass(std::string className);
    // An enumeration value: a value type with one member `value__` of the underlying integer type.
    static Object Enum(std::string typeName, Value underlying, std::string_view library = LibraryName);
    // Used by the reader: an instance of a decoded class record (whose metadata its other instances share), with
    // `count` null members to be filled in.
    Object(std::shared_ptr<const ClassInfo> info, std::size_t count, std::int32_t id);

    const std::string& ClassName() const { return _info->Name; }
    const std::string& Library() const { return _info->Library; }
    bool IsSystemClass() const { return _info->Library.empty(); }
    const ClassInfo& Info() const { return *_info; }

    // A decoded instance borrows the metadata its file's nodes keep alive; a copy (or a move out of the graph)
    // takes a metadata of its own, so it stays valid after the graph is gone.
    Object(const Object& other);
    Object(Object&& other) noexcept;
    Object& operator=(const Object& other);
    Object& operator=(Object&& other) noexcept;
    ~Object() = default;

    // The object's id in the file it was read from (0 for built objects; the writer numbers afresh).
    std::int32_t Id = 0;
    // Written inline in place (struct, enum value) rather than once with references.
    bool IsValueType = false;

    std::size_t MemberCount() const { return _count; }
    const std::string& MemberName(std::size_t i) const { return _info->MemberNames[i]; }
    const MemberType& MemberTypeAt(std::size_t i) const { return _info->MemberTypes[i]; }
    const Value& MemberValue(std::size_t i) const { return Values()[i]; }
    Value& MutableMemberValue(std::size_t i) { return Values()[i]; }
    // The member of that name, or nullptr.
    const Value* Find(std::string_view name) const;
    int IndexOf(std::string_view name) const;

    // Building. A member set twice keeps its place and takes the new value and type. Without a declared type the
    // type follows the value (see DeclaredTypeOf); a null keeps the type its member already has, or is declared
    // Object, so give null strings MemberType::OfString().
    Object& Set(std::string_view name, Value value);
    Object& Set(std::string_view name, Value value, MemberType declared);
    Object& Set(std::string_view name, Object value) { return Set(name, Value(std::move(value))); }
    // A member holding an array of records of `elementClass` (in `library`); elements are objects or nulls.
    Object& SetArray(std::string_view name, std::string_view elementClass, std::vector<Value> items,
                     std::string_view library = LibraryName);
    Object& SetArray(std::string_view name, std::string_view elementClass, std::vector<Object> items,
                     std::string_view library = LibraryName);
    // An enumeration member: declared as the enum type, holding its value inline.
    Object& SetEnum(std::string_view name, std::string_view enumTypeName, std::int32_t value,
                    std::string_view library = LibraryName);
    // Nullable members, written as the default formatter writes `Nullable<T>`: declared as the system class
    // `System.Nullable`1[[T, …]]`, a value as a typed primitive record, no value as a null record.
    template <class T>
    Object& SetNullable(std::string_view name, std::optional<T> value);
    Object& SetNullableEnum(std::string_view name, std::string_view enumTypeName, std::optional<std::int32_t> value,
                            std::string_view library = LibraryName);

    // Reading. Each getter gives none when the member is missing or holds another type, so the caller can log
    // one line and fall back; no conversions between types.
    std::optional<bool> GetBool(std::string_view name) const;
    std::optional<std::int32_t> GetInt32(std::string_view name) const;
    std::optional<std::int64_t> GetInt64(std::string_view name) const;
    std::optional<float> GetFloat(std::string_view name) const;
    std::optional<double> GetDouble(std::string_view name) const;
    // None for a null string too; use IsNullMember to tell null from missing.
    std::optional<std::string> GetString(std::string_view name) const;
    std::optional<DateTime> GetDateTime(std::string_view name) const;
    // An enumeration value (its `value__`), or a plain integer member.
    std::optional<std::int64_t> GetEnum(std::string_view name) const;
    // The class instance, or nullptr for null, missing or another type.
    const Object* GetObject(std::string_view name) const;
    const Array* GetArray(std::string_view name) const;
    // A one-dimensional array of records: each element is an object or nullptr for a null element. None when the
    // member is missing, not an array, or holds anything but objects and nulls.
    std::optional<std::vector<const Object*>> GetObjectArray(std::string_view name) const;
    // Outer none: missing or another type. Inner none: present without a value. Accepts every layout the format
    // allows for a nullable: a typed primitive record, a plain primitive member, a null record, or the system
    // class `System.Nullable`1` with `hasValue` and `value`.
    template <class T>
    std::optional<std::optional<T>> GetNullable(std::string_view name) const;
    std::optional<std::optional<std::int64_t>> GetNullableEnum(std::string_view name) const;
    bool IsNullMember(std::string_view name) const;
    // A short description of what a member holds ("Int32", "String", "null", "missing", "GameEngine.Progress"),
    // for the caller's log line.
    std::string Describe(std::string_view name) const;

private:
    ClassInfo& MutableInfo();
    const Value* NullableInner(std::string_view name, bool& present) const;

    const Value* Values() const { return _heap.empty() ? _inline.data() : _heap.data(); }
    Value* Values() { return _heap.empty() ? _inline.data() : _heap.data(); }
    void Append(Value value);
    void OwnInfo();

    std::shared_ptr<const ClassInfo> _info;
    // Small records (most of the game's) keep their members in the object itself: one allocation per object.
    static constexpr std::size_t InlineMembers = 4;
    std::array<Value, InlineMembers> _inline;
    std::vector<Value> _heap;
    std::size_t _count = 0;
};

// One array: which record holds it, its shape (rank, lengths, lower bounds) and its items in row-major order.
class Array {
public:
    ArrayRecord Record = ArrayRecord::SingleObject;
    BinaryArrayKind Shape = BinaryArrayKind::Single;
    std::vector<std::int32_t> Lengths;      ///< one per dimension
    std::vector<std::int32_t> LowerBounds;  ///< one per dimension for the offset shapes, else empty
    MemberType ElementType;                 ///< the element type (Binary); implied by the record otherwise
    std::vector<Value> Items;
    std::int32_t Id = 0;  ///< id in the file it was read from; 0 for built arrays

    // T[] of a primitive type; every item must be a value of that type.
    static Array OfPrimitives(PrimitiveType type, std::vector<Value> items);
    static Array OfStrings(std::vector<Value> items);
    static Array OfObjects(std::vector<Value> items);
    // A one-dimensional array of records of one class, as the formatter writes `T[]` of a class or struct.
    static Array OfClass(std::string_view elementClass, std::vector<Value> items, std::string_view library = LibraryName);
    static Array OfClass(std::string_view elementClass, std::vector<Object> items, std::string_view library = LibraryName);

    std::int32_t Rank() const { return static_cast<std::int32_t>(Lengths.size()); }
    // The type a member holding this array is declared with ("Class GameEngine.ProgressWing[]", "PrimitiveArray
    // Int32", "SystemClass System.DateTime[]").
    MemberType DeclaredType() const;
};

// The declared type a member gets when its owner names none: primitives as Primitive, strings as String, objects
// by their class, arrays by DeclaredType(). Null gives Object.
MemberType DeclaredTypeOf(const Value& value);

// A decoded file: the root value. Objects of a graph with cycles reference each other; the graph breaks those
// links when it is destroyed, so keep the Graph alive while using its objects.
class Graph {
public:
    Graph() = default;
    explicit Graph(Value root) : Root(std::move(root)) {}
    Graph(Graph&& other) noexcept;
    Graph& operator=(Graph&& other) noexcept;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;
    ~Graph();

    Value Root;
    // The root as a class instance, or nullptr.
    const Object* RootObject() const { return Root.AsObject(); }

    // Used by the reader: the nodes whose links must be cut at destruction because they form a cycle.
    void AdoptCycles(std::vector<ObjectPtr> objects, std::vector<ArrayPtr> arrays);
    // Used by the reader: the graph has so few objects and arrays that freeing it the plain way cannot recurse
    // deep; larger ones are freed with an explicit stack.
    void MarkShallow() { _shallow = true; }
    static constexpr std::size_t ShallowNodes = 1024;

private:
    void BreakCycles();

    std::vector<ObjectPtr> _cyclicObjects;
    std::vector<ArrayPtr> _cyclicArrays;
    bool _shallow = false;
};

// Drops these references to nodes without recursing down long chains: a node whose last owner is being dropped
// hands its children to an explicit stack first. Used for graphs of untrusted depth.
void ReleaseNodes(std::vector<ObjectPtr> objects, std::vector<ArrayPtr> arrays);

// ---- templates ----

namespace detail {
template <class T>
constexpr PrimitiveType PrimitiveOf() {
    if constexpr (std::is_same_v<T, bool>) return PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<T, std::uint8_t>) return PrimitiveType::Byte;
    else if constexpr (std::is_same_v<T, std::int8_t>) return PrimitiveType::SByte;
    else if constexpr (std::is_same_v<T, Char>) return PrimitiveType::Char;
    else if constexpr (std::is_same_v<T, std::int16_t>) return PrimitiveType::Int16;
    else if constexpr (std::is_same_v<T, std::uint16_t>) return PrimitiveType::UInt16;
    else if constexpr (std::is_same_v<T, std::int32_t>) return PrimitiveType::Int32;
    else if constexpr (std::is_same_v<T, std::uint32_t>) return PrimitiveType::UInt32;
    else if constexpr (std::is_same_v<T, std::int64_t>) return PrimitiveType::Int64;
    else if constexpr (std::is_same_v<T, std::uint64_t>) return PrimitiveType::UInt64;
    else if constexpr (std::is_same_v<T, float>) return PrimitiveType::Single;
    else if constexpr (std::is_same_v<T, double>) return PrimitiveType::Double;
    else if constexpr (std::is_same_v<T, Decimal>) return PrimitiveType::Decimal;
    else if constexpr (std::is_same_v<T, DateTime>) return PrimitiveType::DateTime;
    else if constexpr (std::is_same_v<T, TimeSpan>) return PrimitiveType::TimeSpan;
    else static_assert(sizeof(T) == 0, "not a primitive of the format");
}
}  // namespace detail

template <class T>
Object& Object::SetNullable(std::string_view name, std::optional<T> value) {
    MemberType declared = MemberType::OfNullable(detail::PrimitiveOf<T>());
    return value ? Set(name, Value(*value), std::move(declared)) : Set(name, Value(), std::move(declared));
}

template <class T>
std::optional<std::optional<T>> Object::GetNullable(std::string_view name) const {
    bool present = false;
    const Value* inner = NullableInner(name, present);
    // Built in place: g++ 12 warns of a maybe-uninitialized value when a nested optional is returned from a temporary.
    std::optional<std::optional<T>> result;
    if (!present) return result;
    if (inner == nullptr) {
        result.emplace(std::nullopt);
        return result;
    }
    if (const T* v = inner->As<T>()) result.emplace(*v);
    return result;
}

}  // namespace platform::nrbf
