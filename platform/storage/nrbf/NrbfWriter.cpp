/*
 * Turns an object graph into the bytes of the binary object format, numbering objects, strings and
 * libraries as the formatter does. The public Write overloads go through Encode, which gives an
 * Encoder an output buffer and calls Run once. Run writes the header, queues the root and then
 * drains the queue: writing one object or array emits references to others and queues those met
 * for the first time, while value types are written in place by recursion. All steps share one id
 * counter, so the order of id requests decides the numbers in the file. The first failure is kept
 * as text, stops the loops and makes Encode drop the partial bytes. The encoder keeps views and
 * pointers into the graph, which must stay unchanged until Run returns.
 */
#include "platform/storage/nrbf/NrbfWriter.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/storage/nrbf/RecordType.h"

namespace platform::nrbf {

namespace {

// Bounds the recursion WriteObject, WriteSlot, WriteNested, which uses the call stack; with 1024
// value types open, one more is refused. It is the same figure as the reader's default MaxDepth.
constexpr std::size_t MaxNesting = 1024;

// Appends little-endian numbers and length-prefixed strings.
class Bytes {
public:
    // Keeps a reference, so the vector must outlive this object.
    explicit Bytes(std::vector<std::uint8_t>& out) : _out(out) {}

    void U8(std::uint8_t v) { _out.push_back(v); }
    void Record(RecordType t) { _out.push_back(static_cast<std::uint8_t>(t)); }
    template <class T>
    void Little(T v) {
        // Floating point values must be turned into integers of the same size by the caller, as
        // WriteRaw does with bit_cast.
        static_assert(std::is_integral_v<T>);
        using U = std::make_unsigned_t<T>;
        // Working on the unsigned form keeps the shift from dragging in sign bits. I32(300) gives
        // 2C 01 00 00 and I32(-1) gives FF FF FF FF.
        U u = static_cast<U>(v);
        std::uint8_t buf[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            buf[i] = static_cast<std::uint8_t>(u & 0xFF);
            if constexpr (sizeof(T) > 1) u = static_cast<U>(u >> 8);
        }
        _out.insert(_out.end(), buf, buf + sizeof(T));
    }
    void I32(std::int32_t v) { Little(v); }
    // The 7-bit length prefix, then the UTF-8 bytes.
    void Lps(std::string_view s) {
        // Length counts bytes, not characters. A length of 300 gives AC 02: the low seven bits 2C
        // with the continue bit set, then 300 >> 7 = 2. An empty string is a single zero byte.
        // WriteString checks that its text fits before coming here.
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            _out.push_back(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        _out.push_back(static_cast<std::uint8_t>(n));
        _out.insert(_out.end(), s.begin(), s.end());
    }

private:
    std::vector<std::uint8_t>& _out;
};

// UTF-8 of one code point; false for surrogates and values past the last code point.
bool AppendCheckedUtf8(std::string& out, char32_t c) {
    // Branches run from the shortest form up, and surrogates are tested before the three-byte
    // range because they lie inside it. U+20AC becomes E2 82 AC. On false nothing has been
    // appended.
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c >= 0xD800 && c <= 0xDFFF) {
        return false;
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        return false;
    }
    return true;
}

// Null and String are ruled out because they have no raw form here: a null is a record and a
// string is a record with an id. A type for which SystemTypeName gives no name is refused too.
bool IsWritablePrimitive(PrimitiveType p) {
    return p != PrimitiveType::Null && p != PrimitiveType::String && !SystemTypeName(p).empty();
}

// The library a value's type lives in, as the formatter looks it up before writing the record that holds the
// value: an object's own library, an array's element library.
std::string_view LibraryOfArray(const Array& a);
// Gives an empty view for nulls, strings and primitives, which LibraryId treats as needing no
// library. The view points into the graph.
std::string_view LibraryOfValue(const Value& v) {
    if (const Object* o = v.AsObject()) return o->Library();
    if (const Array* a = v.AsArray()) return LibraryOfArray(*a);
    return {};
}
std::string_view LibraryOfArray(const Array& a) {
    // The three single-dimension records carry no class name, so they need no library whatever
    // ElementType holds.
    if (a.Record != ArrayRecord::Binary) return {};
    return a.ElementType.Type == BinaryType::Class ? std::string_view(a.ElementType.Library) : std::string_view{};
}

// Only for error texts. Strings, objects and arrays are told apart before the fallback to the
// primitive's name.
std::string Describe(const Value& v) {
    if (v.IsNull()) return "null";
    if (v.AsString()) return "String";
    if (const Object* o = v.AsObject()) return o->ClassName();
    if (v.AsArray()) return "array";
    return std::string(PrimitiveName(v.Primitive()));
}


// An open-addressing map to ids, keyed by node address or by text: a save file's writes do one lookup per object
// and string, so node-per-entry maps would cost an allocation each.
template <class Key, class Hash>
class IdMap {
public:
    // The id stored for the key, or `fresh` stored now; `inserted` says which.
    std::int32_t FindOrAdd(const Key& key, std::int32_t fresh, bool& inserted) {
        // Grows at three quarters full, so the probe loop below meets a free slot and ends. With
        // 256 slots, 192 keys fit; the next call computes 193 * 4 = 772 > 768 and doubles the
        // table first. An empty table takes the same path on first use.
        if ((_count + 1) * 4 > _slots.size() * 3) Grow();
        // The mask works as a modulo only because the slot count is a power of two: 256, then
        // doubled.
        std::size_t i = Hash{}(key) & (_slots.size() - 1);
        while (_slots[i].Used) {
            if (_slots[i].K == key) {
                inserted = false;
                return _slots[i].Id;
            }
            // Linear probing with wrap-around. Keys are not removed, so the first free slot proves
            // that the key is absent.
            i = (i + 1) & (_slots.size() - 1);
        }
        _slots[i] = {key, fresh, true};
        ++_count;
        inserted = true;
        return fresh;
    }

private:
    struct Slot {
        Key K{};
        std::int32_t Id = 0;
        bool Used = false;
    };
    // Each key is inserted afresh because its slot depends on the table size. The nested FindOrAdd
    // calls cannot grow again: the new table has at least twice the room, and the count restarts
    // at zero.
    void Grow() {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(old.empty() ? 256 : old.size() * 2, Slot{});
        _count = 0;
        bool ignored = false;
        for (const Slot& s : old)
            if (s.Used) FindOrAdd(s.K, s.Id, ignored);
    }
    std::vector<Slot> _slots;
    std::size_t _count = 0;
};

struct PointerHash {
    std::size_t operator()(const void* p) const {
        // Objects are at least 16-byte aligned; mix the bits so that does not crowd the table.
        auto v = reinterpret_cast<std::uintptr_t>(p);
        // FindOrAdd uses just the low bits of the result, so high bits are folded down before and
        // after the multiplication.
        v ^= v >> 17;
        v *= 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(v ^ (v >> 29));
    }
};

// Where a value sits, for the error message; only turned into text when something fails.
struct Where {
    // The pointers are borrowed from the ClassInfo being written, which makes a Where cheap to
    // build for each member. Text gives "Owner.Member", or Plain alone when that is set.
    const std::string* Owner = nullptr;
    const std::string* Member = nullptr;
    const char* Plain = nullptr;
    std::string Text() const {
        if (Plain != nullptr) return Plain;
        std::string t = Owner != nullptr ? *Owner : std::string();
        if (Member != nullptr) t += "." + *Member;
        return t;
    }
};

// Writes one graph. Ids follow the formatter's single counter: every id request advances it (even for an object
// already numbered) except a repeat of the object asked for just before; value types written in place take the
// negated counter; libraries take the counter when first needed.
class Encoder {
public:
    explicit Encoder(std::vector<std::uint8_t>& out) : _bytes(out) {}

    // Exactly one argument is non-null; rootValue is dereferenced whenever rootObject is null.
    // Returns false with Error filled, and the bytes written by then are of no use.
    bool Run(const Value* rootValue, const Object* rootObject) {
        _bytes.Record(RecordType::SerializedStreamHeader);
        // The header names the root's id before the root is numbered. It holds because _counter
        // starts at 1 and the root makes the first id request, ahead of its own library.
        _bytes.I32(1);   // root id
        _bytes.I32(-1);  // header id
        _bytes.I32(1);   // major version
        _bytes.I32(0);   // minor version
        if (rootObject != nullptr) {
            bool isNew = false;
            const std::int32_t id = ReferenceId(rootObject, isNew);
            _queue.push_back({rootObject, nullptr, id});
        } else if (const std::string* s = rootValue->AsString()) {
            // A string root is complete at once: the queue stays empty, so the end record follows
            // directly.
            WriteString(*s);
        } else if (const Object* o = rootValue->AsObject()) {
            bool isNew = false;
            const std::int32_t id = ReferenceId(o, isNew);
            _queue.push_back({o, nullptr, id});
        } else if (const Array* a = rootValue->AsArray()) {
            bool isNew = false;
            const std::int32_t id = ReferenceId(a, isNew);
            _queue.push_back({nullptr, a, id});
        } else {
            // A null or a primitive has no record of its own that could carry the root id.
            return Fail("the root is " + Describe(*rootValue) + "; only an object, an array or a string can be a root");
        }
        // Walks by index because WriteObject and WriteArray append to the queue while it is being
        // read. Entries are not removed, so the queue grows to the number of separately written
        // nodes.
        for (std::size_t head = 0; head < _queue.size() && _error.empty(); ++head) {
            // A copy, not a reference: a push_back during the write may move the queue's storage.
            const Pending next = _queue[head];
            if (next.ObjectNode != nullptr) {
                // The library record must come out before the object's record starts, since
                // WriteObject later puts just its id in the middle of that record. The same holds
                // for an array's element library below.
                LibraryId(next.ObjectNode->Library());
                WriteObject(*next.ObjectNode, next.Id);
            } else {
                LibraryId(LibraryOfArray(*next.ArrayNode));
                WriteArray(*next.ArrayNode, next.Id);
            }
        }
        if (!_error.empty()) return false;
        _bytes.Record(RecordType::MessageEnd);
        return true;
    }

    const std::string& Error() const { return _error; }

private:
    struct Pending {
        const Object* ObjectNode;
        const Array* ArrayNode;
        std::int32_t Id;
    };
    // The first full record of a class, which later instances point to. MetadataId is that
    // instance's own id and is negative when the instance was a value type written in place.
    struct Layout {
        std::int32_t MetadataId;
        const ClassInfo* Info;
    };
    enum class Last : std::uint8_t { None, Node, Text, Library };

    // Keeps the first message, since later failures are mostly consequences of it. Returns false
    // so that bool methods can return the call directly.
    bool Fail(std::string message) {
        if (_error.empty()) _error = std::move(message);
        return false;
    }

    // At the largest id the counter stops and an error is set. The value returned still lets the
    // caller finish its step, and the loops then end on the error. Negating it in WriteNested
    // cannot overflow.
    std::int32_t NextCounter() {
        if (_counter == std::numeric_limits<std::int32_t>::max()) {
            Fail("more objects than ids");
            return _counter;
        }
        return _counter++;
    }

    // Identifies objects and arrays by address, so two equal but separate objects get two ids. The
    // counter is drawn before the lookup on purpose: a node already known gives back its old id,
    // yet the number drawn is spent and leaves a gap.
    std::int32_t ReferenceId(const void* node, bool& isNew) {
        if (_last == Last::Node && _lastNode == node) {
            isNew = false;
            return _lastId;
        }
        const std::int32_t candidate = NextCounter();
        const std::int32_t id = _nodeIds.FindOrAdd(node, candidate, isNew);
        _last = Last::Node;
        _lastNode = node;
        _lastId = id;
        return id;
    }

    // Strings are shared by content: equal texts are one string in the file, as the formatter's interned literals.
    std::int32_t StringId(std::string_view text, bool& isNew) {
        // Only the immediately preceding request is free. Starting at counter 5, "a" gets 5 and
        // "b" gets 6; a second "a" draws 7 but returns 5, and the next new string gets 8. For "a",
        // "a", "c" the ids are 5, 5, 6.
        if (_last == Last::Text && _lastText == text) {
            isNew = false;
            return _lastId;
        }
        const std::int32_t candidate = NextCounter();
        const std::int32_t id = _stringIds.FindOrAdd(text, candidate, isNew);
        _last = Last::Text;
        _lastText = text;
        _lastId = id;
        return id;
    }

    // The id of a library, writing its record the first time it is needed.
    std::int32_t LibraryId(std::string_view library) {
        // An empty name stands for a system type: no record is written and no number is drawn.
        if (library.empty()) return 0;
        // A file names one library or two: a short list beats hashing the long name on every lookup.
        for (const auto& [name, known] : _libraryIds)
            if (name.size() == library.size() && name == library) return known;
        const std::int32_t id = NextCounter();
        _libraryIds.emplace_back(library, id);
        // A new library ends the run of repeated requests, so asking again for the node or text
        // just before it draws a new number. A known library leaves that memory as it was.
        _last = Last::Library;
        _bytes.Record(RecordType::BinaryLibrary);
        _bytes.I32(id);
        _bytes.Lps(library);
        return id;
    }

    // The first use of a text writes the string itself in place, and later uses write a reference
    // to it. Strings therefore never enter the queue.
    void WriteString(const std::string& text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            Fail("a string longer than the format allows");
            return;
        }
        bool isNew = false;
        const std::int32_t id = StringId(text, isNew);
        if (isNew) {
            _bytes.Record(RecordType::BinaryObjectString);
            _bytes.I32(id);
            _bytes.Lps(text);
        } else {
            _bytes.Record(RecordType::MemberReference);
            _bytes.I32(id);
        }
    }

    // Exactly one of the two pointers is set. The reference is written at once and the target's
    // record follows later from the queue. Queueing only on the first meeting writes shared nodes
    // once and lets cyclic graphs end.
    void WriteReference(const Object* o, const Array* a) {
        bool isNew = false;
        const std::int32_t id = ReferenceId(o != nullptr ? static_cast<const void*>(o) : a, isNew);
        if (isNew) _queue.push_back({o, a, id});
        _bytes.Record(RecordType::MemberReference);
        _bytes.I32(id);
    }

    // Writes the bare value without a type tag, so a reader relies on the declared type. The check
    // comes before std::get because asking a variant for another alternative throws.
    bool WriteRaw(const Value& v, PrimitiveType declared, const Where& where) {
        if (v.Primitive() != declared || !IsWritablePrimitive(declared))
            return Fail(where.Text() + ": " + Describe(v) + " value where " + std::string(PrimitiveName(declared)) +
                        " is declared");
        const Value::Storage& s = v.Raw();
        switch (declared) {
            case PrimitiveType::Boolean: _bytes.U8(std::get<bool>(s) ? 1 : 0); break;
            case PrimitiveType::Byte: _bytes.U8(std::get<std::uint8_t>(s)); break;
            case PrimitiveType::SByte: _bytes.Little(std::get<std::int8_t>(s)); break;
            case PrimitiveType::Int16: _bytes.Little(std::get<std::int16_t>(s)); break;
            case PrimitiveType::UInt16: _bytes.Little(std::get<std::uint16_t>(s)); break;
            case PrimitiveType::Int32: _bytes.Little(std::get<std::int32_t>(s)); break;
            case PrimitiveType::UInt32: _bytes.Little(std::get<std::uint32_t>(s)); break;
            case PrimitiveType::Int64: _bytes.Little(std::get<std::int64_t>(s)); break;
            case PrimitiveType::UInt64: _bytes.Little(std::get<std::uint64_t>(s)); break;
            // Bit copies keep the exact pattern, including negative zero and NaN bits.
            case PrimitiveType::Single: _bytes.Little(std::bit_cast<std::uint32_t>(std::get<float>(s))); break;
            case PrimitiveType::Double: _bytes.Little(std::bit_cast<std::uint64_t>(std::get<double>(s))); break;
            case PrimitiveType::TimeSpan: _bytes.Little(std::get<TimeSpan>(s).Ticks); break;
            case PrimitiveType::DateTime: _bytes.Little(std::get<DateTime>(s).Raw()); break;
            case PrimitiveType::Decimal: _bytes.Lps(std::get<Decimal>(s).Text); break;
            case PrimitiveType::Char: {
                std::string utf8;
                if (!AppendCheckedUtf8(utf8, std::get<Char>(s).CodePoint))
                    return Fail(where.Text() + ": a character that has no UTF-8 form");
                // One to four bytes without a length; the first byte tells how many follow.
                for (char c : utf8) _bytes.U8(static_cast<std::uint8_t>(c));
                break;
            }
            default: return Fail(where.Text() + ": " + std::string(PrimitiveName(declared)) + " is no value type");
        }
        return true;
    }

    // The declared type's extra information: a primitive code, a system class name, or a class and its library.
    void WriteAdditionalInfo(const MemberType& t) {
        switch (t.Type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: _bytes.U8(static_cast<std::uint8_t>(t.Primitive)); break;
            case BinaryType::SystemClass: _bytes.Lps(t.TypeName); break;
            case BinaryType::Class:
                _bytes.Lps(t.TypeName);
                // Sits in the middle of a class or array record, so the library must already be
                // known here; otherwise LibraryId would put a library record inside it.
                // WriteObject's first loop and Run see to that.
                _bytes.I32(LibraryId(t.Library));
                break;
            default: break;
        }
    }

    // Runs before the record is begun, so that WriteAdditionalInfo can write names, codes and
    // library ids without checks of its own.
    bool CheckDeclared(const MemberType& t, const Where& where) {
        switch (t.Type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!IsWritablePrimitive(t.Primitive)) return Fail(where.Text() + ": declared with no primitive type");
                return true;
            case BinaryType::SystemClass:
                if (t.TypeName.empty()) return Fail(where.Text() + ": declared as a system class without a name");
                return true;
            case BinaryType::Class:
                if (t.TypeName.empty() || t.Library.empty())
                    return Fail(where.Text() + ": declared as a class without a name or a library");
                return true;
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray: return true;
        }
        // The switch has no default, so a number outside the enum ends up here.
        return Fail(where.Text() + ": declared with an unknown binary type");
    }

    // Compares in order, so the same members in another order count as another layout. It indexes
    // MemberTypes by the number of names, which is valid because WriteObject checks both sizes
    // before a ClassInfo is compared or stored.
    static bool SameLayout(const ClassInfo& a, const ClassInfo& b) {
        if (&a == &b) return true;
        if (a.MemberNames.size() != b.MemberNames.size()) return false;
        for (std::size_t i = 0; i < a.MemberNames.size(); ++i) {
            const MemberType& x = a.MemberTypes[i];
            const MemberType& y = b.MemberTypes[i];
            if (x.Type != y.Type || x.Primitive != y.Primitive || a.MemberNames[i] != b.MemberNames[i] ||
                x.TypeName != y.TypeName || x.Library != y.Library)
                return false;
        }
        return true;
    }

    // Writes the complete record of one instance, for queued objects with a positive id and for
    // in-place value types with a negative one. The order is checks, library records, class
    // description or a reference to one, then member values.
    void WriteObject(const Object& o, std::int32_t id) {
        const ClassInfo& info = o.Info();
        const std::size_t count = o.MemberCount();
        // The loops below use one index for names, types and values, so the three counts must
        // agree.
        if (info.MemberNames.size() != count || info.MemberTypes.size() != count) {
            Fail(info.Name + ": member names, types and values differ in number");
            return;
        }
        // Before the record, the formatter looks up the library of every member that is not a primitive or a
        // string, writing library records the first time; that decides where they land and which ids they get.
        for (std::size_t i = 0; i < count; ++i) {
            const MemberType& t = info.MemberTypes[i];
            if (!CheckDeclared(t, Where{&info.Name, &info.MemberNames[i], nullptr})) return;
            if (t.Type == BinaryType::Primitive || t.Type == BinaryType::String) continue;
            const Value& v = o.MemberValue(i);
            // The value's library goes before the declared type's, because the order of first use
            // sets the ids. A null value asks for nothing, but the declared class still needs its
            // library for the type description.
            if (!v.IsNull()) LibraryId(LibraryOfValue(v));
            if (t.Type == BinaryType::Class) LibraryId(t.Library);
        }

        const Layout* found = nullptr;
        // Matches by name alone and takes the first hit. Names are unique in _layouts, since an
        // entry is added only when the search found none.
        for (const Layout& l : _layouts)
            if (l.Info->Name == info.Name) {
                found = &l;
                break;
            }
        // The short form is right only if library, names and types all agree, because a reader
        // takes the member types from the earlier record.
        if (found != nullptr && found->Info->Library == info.Library && SameLayout(*found->Info, info)) {
            _bytes.Record(RecordType::ClassWithId);
            _bytes.I32(id);
            _bytes.I32(found->MetadataId);
        } else {
            const bool system = info.Library.empty();
            // The system form has no library id at its end; the other form has one, written below
            // after the type descriptions.
            _bytes.Record(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
            _bytes.I32(id);
            _bytes.Lps(info.Name);
            _bytes.I32(static_cast<std::int32_t>(count));
            for (const std::string& name : info.MemberNames) _bytes.Lps(name);
            // The format wants all type codes in one block and then all extra information in a
            // second one, hence two loops over the same list.
            for (const MemberType& t : info.MemberTypes) _bytes.U8(static_cast<std::uint8_t>(t.Type));
            for (const MemberType& t : info.MemberTypes) WriteAdditionalInfo(t);
            if (!system) _bytes.I32(LibraryId(info.Library));
            // A class seen again with another layout is written in full again; later repeats use the first layout.
            if (found == nullptr) _layouts.push_back(Layout{id, &info});
        }

        for (std::size_t i = 0; i < count && _error.empty(); ++i)
            WriteSlot(info.MemberTypes[i], o.MemberValue(i), Where{&info.Name, &info.MemberNames[i], nullptr});
    }

    // One member value or array element (nulls of arrays are handled by the caller, as runs).
    void WriteSlot(const MemberType& declared, const Value& v, const Where& where) {
        // Comes before the null test: a primitive slot has no way to express null, so a null value
        // fails in WriteRaw with a message.
        if (declared.Type == BinaryType::Primitive) {
            WriteRaw(v, declared.Primitive, where);
            return;
        }
        if (v.IsNull()) {
            _bytes.Record(RecordType::ObjectNull);
            return;
        }
        const BinaryType t = declared.Type;
        if (const std::string* s = v.AsString()) {
            if (t != BinaryType::String && t != BinaryType::Object && t != BinaryType::SystemClass) {
                Fail(where.Text() + ": String value where " + DescribeMemberType(declared) + " is declared");
                return;
            }
            // An equal text seen earlier turns into a reference here, in an Object slot as well as
            // in a String slot.
            WriteString(*s);
            return;
        }
        if (t == BinaryType::String) {
            Fail(where.Text() + ": " + Describe(v) + " value where String is declared");
            return;
        }
        if (v.IsPrimitive()) {
            // A primitive in an object or nullable slot travels with its type.
            if (t != BinaryType::Object && t != BinaryType::SystemClass) {
                Fail(where.Text() + ": " + Describe(v) + " value where " + DescribeMemberType(declared) + " is declared");
                return;
            }
            _bytes.Record(RecordType::MemberPrimitiveTyped);
            _bytes.U8(static_cast<std::uint8_t>(v.Primitive()));
            WriteRaw(v, v.Primitive(), where);
            return;
        }
        if (const Array* a = v.AsArray()) {
            // Arrays are not written in place; the slot holds a reference, and the array's record
            // comes from the queue.
            WriteReference(nullptr, a);
            return;
        }
        const Object* o = v.AsObject();
        // Only objects are left at this point, and none of the three array types can hold one.
        if (t == BinaryType::PrimitiveArray || t == BinaryType::StringArray || t == BinaryType::ObjectArray) {
            Fail(where.Text() + ": " + o->ClassName() + " value where " + DescribeMemberType(declared) + " is declared");
            return;
        }
        // Value types go in place, except in object slots, where the formatter boxes them as objects of their own.
        if (o->IsValueType && t != BinaryType::Object) {
            WriteNested(*o, where);
            return;
        }
        WriteReference(o, nullptr);
    }

    // Such an instance is not entered in _nodeIds, so one that sits in two slots is written out
    // twice, each time with its own negative id.
    void WriteNested(const Object& o, const Where& where) {
        if (_nesting.size() >= MaxNesting) {
            Fail(where.Text() + ": value types nested deeper than " + std::to_string(MaxNesting));
            return;
        }
        // The depth limit would also stop a cycle, but only after writing it out many times;
        // comparing with the open instances stops at the first repeat and names the cause.
        for (const Object* open : _nesting)
            if (open == &o) {
                Fail(where.Text() + ": a value type that contains itself");
                return;
            }
        // The number is drawn before the library lookup: at counter 9, a value type with a new
        // library gets -9 and the library 10. Swapping the steps would swap the numbers.
        const std::int32_t id = -NextCounter();
        // The element or member type named the library already; a value of another library needs its own.
        LibraryId(o.Library());
        // Kept balanced around the call, so the stack is empty whenever Run starts a queued
        // object.
        _nesting.push_back(&o);
        WriteObject(o, id);
        _nesting.pop_back();
    }

    // Picks the shortest record for the run: one null has its own record, 2 to 255 fit a one-byte
    // count, and 256 or more take four bytes. Resets the run, so a second call writes nothing.
    void FlushNulls(std::int64_t& run) {
        if (run == 0) return;
        if (run == 1) {
            _bytes.Record(RecordType::ObjectNull);
        } else if (run <= 255) {
            _bytes.Record(RecordType::ObjectNullMultiple256);
            _bytes.U8(static_cast<std::uint8_t>(run));
        } else {
            _bytes.Record(RecordType::ObjectNullMultiple);
            _bytes.I32(static_cast<std::int32_t>(run));
        }
        run = 0;
    }

    void WriteItems(const Array& a, const MemberType& element, const Where& where) {
        std::int64_t nulls = 0;
        for (std::size_t i = 0; i < a.Items.size() && _error.empty(); ++i) {
            const Value& item = a.Items[i];
            // Nulls are only counted here and written before the next real item. The items null,
            // null, "a", null give a multiple-null record of 2, the string, then a single null.
            // Primitive elements skip this, so a null among them is reported by WriteSlot.
            if (element.Type != BinaryType::Primitive && item.IsNull()) {
                ++nulls;
                continue;
            }
            FlushNulls(nulls);
            WriteSlot(element, item, where);
        }
        // A run at the end of the array has no following item to flush it.
        FlushNulls(nulls);
    }

    void WriteArray(const Array& a, std::int32_t id) {
        const Where where{nullptr, nullptr, "array"};
        // Checked before the casts to 32 bits here and in FlushNulls, whose run cannot be longer
        // than the item count.
        if (a.Items.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            Fail(where.Text() + ": more items than the format allows");
            return;
        }
        const auto length = static_cast<std::int32_t>(a.Items.size());
        switch (a.Record) {
            case ArrayRecord::SinglePrimitive: {
                const PrimitiveType p = a.ElementType.Primitive;
                if (!IsWritablePrimitive(p)) {
                    Fail(where.Text() + ": no element type");
                    return;
                }
                _bytes.Record(RecordType::ArraySinglePrimitive);
                _bytes.I32(id);
                _bytes.I32(length);
                _bytes.U8(static_cast<std::uint8_t>(p));
                // Items follow one another without tags or null runs, so each must be of exactly
                // the element type.
                for (const Value& item : a.Items)
                    if (!WriteRaw(item, p, where)) return;
                return;
            }
            case ArrayRecord::SingleString:
                _bytes.Record(RecordType::ArraySingleString);
                _bytes.I32(id);
                _bytes.I32(length);
                // The record kind fixes the element type, so a.ElementType is not consulted; the
                // object case below does the same.
                WriteItems(a, MemberType::OfString(), where);
                return;
            case ArrayRecord::SingleObject:
                _bytes.Record(RecordType::ArraySingleObject);
                _bytes.I32(id);
                _bytes.I32(length);
                WriteItems(a, MemberType::OfObject(), where);
                return;
            case ArrayRecord::Binary: break;
        }

        const auto shape = static_cast<std::uint8_t>(a.Shape);
        // The graph may hold a number outside the enum; this stops it before it is written as the
        // shape byte.
        if (shape > static_cast<std::uint8_t>(BinaryArrayKind::RectangularOffset)) {
            Fail(where.Text() + ": unknown array shape");
            return;
        }
        const bool offset = a.Shape == BinaryArrayKind::SingleOffset || a.Shape == BinaryArrayKind::JaggedOffset ||
                            a.Shape == BinaryArrayKind::RectangularOffset;
        const bool rectangular = a.Shape == BinaryArrayKind::Rectangular || a.Shape == BinaryArrayKind::RectangularOffset;
        // Single and jagged arrays have exactly one dimension; a rectangular array needs at least
        // one.
        if (a.Lengths.empty() || (!rectangular && a.Lengths.size() != 1)) {
            Fail(where.Text() + ": rank does not fit the array shape");
            return;
        }
        // Bounds are written without a count of their own, so there must be one per dimension. For
        // shapes without offsets they are ignored.
        if (offset && a.LowerBounds.size() != a.Lengths.size()) {
            Fail(where.Text() + ": lower bounds do not match the rank");
            return;
        }
        std::int64_t product = 1;
        for (std::int32_t n : a.Lengths) {
            if (n < 0) {
                Fail(where.Text() + ": negative length");
                return;
            }
            // The 64-bit product cannot overflow: it is at most the 32-bit maximum before each
            // step, and so is n. Lengths 3 and 4 require 12 items; a zero length requires an empty
            // item list.
            product *= n;
            if (product > std::numeric_limits<std::int32_t>::max()) {
                Fail(where.Text() + ": more items than the format allows");
                return;
            }
        }
        if (product != length) {
            Fail(where.Text() + ": " + std::to_string(length) + " items for lengths holding " + std::to_string(product));
            return;
        }
        // The last check before the first byte of the record.
        if (!CheckDeclared(a.ElementType, where)) return;
        _bytes.Record(RecordType::BinaryArray);
        _bytes.I32(id);
        _bytes.U8(shape);
        _bytes.I32(static_cast<std::int32_t>(a.Lengths.size()));
        for (std::int32_t n : a.Lengths) _bytes.I32(n);
        if (offset)
            for (std::int32_t b : a.LowerBounds) _bytes.I32(b);
        _bytes.U8(static_cast<std::uint8_t>(a.ElementType.Type));
        WriteAdditionalInfo(a.ElementType);
        WriteItems(a, a.ElementType, where);
    }

    Bytes _bytes;
    // An empty text means success so far; the loops test this instead of return values.
    std::string _error;
    std::int32_t _counter = 1;
    Last _last = Last::None;
    const void* _lastNode = nullptr;
    // Views the text in the graph, as do the keys of _stringIds and _libraryIds, so nothing is
    // copied.
    std::string_view _lastText;
    std::int32_t _lastId = 0;
    IdMap<const void*, PointerHash> _nodeIds;
    IdMap<std::string_view, std::hash<std::string_view>> _stringIds;
    std::vector<std::pair<std::string_view, std::int32_t>> _libraryIds;
    std::vector<Layout> _layouts;  // first instance of each class written
    std::vector<Pending> _queue;   // objects in the order the formatter writes them; a read index walks it
    std::vector<const Object*> _nesting;
};

// Owns the output buffer that the encoder fills. On success the error text is cleared, so a caller
// can reuse the same string for several writes.
std::optional<std::vector<std::uint8_t>> Encode(const Value* rootValue, const Object* rootObject,
                                                std::string& error) {
    std::vector<std::uint8_t> out;
    // Spares small files the first few regrowths of the buffer.
    out.reserve(4096);
    Encoder encoder(out);
    if (!encoder.Run(rootValue, rootObject)) {
        error = encoder.Error();
        return std::nullopt;
    }
    error.clear();
    return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> NrbfWriter::Write(const Value& root, std::string& error) {
    return Encode(&root, nullptr, error);
}

std::optional<std::vector<std::uint8_t>> NrbfWriter::Write(const Object& root, std::string& error) {
    return Encode(nullptr, &root, error);
}

std::optional<std::vector<std::uint8_t>> NrbfWriter::Write(const Value& root, std::string_view what) {
    std::string error;
    // A std::string variable binds to the overload taking std::string&, so this calls the version
    // that returns its message and not this one again.
    auto bytes = Write(root, error);
    if (!bytes) Log::Error("nrbf: cannot write " + std::string(what) + ": " + error);
    return bytes;
}

std::optional<std::vector<std::uint8_t>> NrbfWriter::Write(const Object& root, std::string_view what) {
    std::string error;
    auto bytes = Write(root, error);
    // An empty result is still returned after logging, so the caller must test it before using the
    // bytes.
    if (!bytes) Log::Error("nrbf: cannot write " + std::string(what) + ": " + error);
    return bytes;
}

}  // namespace platform::nrbf
