/*
 * Loads payloads and their expected JSON from disk and checks that a decoded graph matches. A test
 * lists the names, reads the bytes and the JSON for one name, builds a comparator from the whole
 * JSON document and then compares the decoded root with the document's "root". The comparison is
 * one recursive walk that stops at the first difference and reports it with a path such as
 * "root.Slots[1]". The library table is filled on construction, while the error and the list of
 * open nodes belong to a single comparison and are reset when it starts.
 */
#pragma once
// The shared corpus of real serializer payloads (../shared/nrbf, read in place and never copied here) and a
// comparison of a decoded graph with the expected decode stored beside each payload.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/nrbf/Graph.h"

namespace tesmora::test::corpus {

using namespace platform::nrbf;

using Json = nlohmann::ordered_json;

inline std::filesystem::path Folder() { return std::filesystem::path(TESMORA_SHARED_DIR) / "nrbf"; }

// Looks at the "bin" folder alone; a folder that does not exist gives false rather than an
// exception.
inline bool Present() { return std::filesystem::is_directory(Folder() / "bin"); }

// The payload names ("bf_int32_array_1_to_5"), sorted.
inline std::vector<std::string> Names() {
    std::vector<std::string> names;
    // With an error code, opening a missing folder yields an empty range, so the caller gets no
    // names instead of an exception.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Folder() / "bin", ec))
        if (e.path().extension() == ".bin") names.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting makes the order of payloads repeatable between runs.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened gives an empty vector and no error, so a wrong path looks like an
// empty payload. Binary mode keeps the bytes from being translated.
inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::vector<std::uint8_t> Payload(const std::string& name) { return ReadBytes(Folder() / "bin" / (name + ".bin")); }

// Parsing runs with exceptions off: a missing or malformed file gives a discarded value, which the
// caller must test with is_discarded() before indexing it.
inline Json Expected(const std::string& name) {
    std::ifstream in(Folder() / "expected" / (name + ".json"));
    return Json::parse(in, nullptr, false);
}

// Walks a decoded value and its expected JSON side by side and reports the first difference with its path.
class Comparator {
public:
    // Takes the whole expected document, not its "root", because the library names come from
    // "records", which must be present. A detail of "id=2 'L'" makes library 2 stand for "L".
    explicit Comparator(const Json& expected) {
        // Element types name libraries by id; the record list says which name each id stands for.
        static const std::regex library(R"(id=(\d+) '(.*)')");
        for (const Json& r : expected["records"]) {
            if (r["record"] != "BinaryLibrary") continue;
            std::smatch m;
            // The match results hold iterators into the searched string, so it must be a named
            // copy that lives until m[1] and m[2] have been read.
            const std::string detail = r["detail"].get<std::string>();
            if (std::regex_search(detail, m, library)) _libraries[std::stoi(m[1])] = m[2];
        }
    }

    // Empty when equal, else "path: what differs".
    std::string Compare(const Value& actual, const Json& expected) {
        // A failed walk returns without popping all its open nodes, so both fields are cleared
        // here; this lets one comparator be used for several values.
        _error.clear();
        _path.clear();
        Walk(actual, expected, "root");
        return _error;
    }

private:
    // Keeps the first message and returns false, so a check can be written as "condition ||
    // Fail(...)" and its result passed straight up.
    bool Fail(const std::string& where, const std::string& what) {
        if (_error.empty()) _error = where + ": " + what;
        return false;
    }

    // Picks the encoded length by range, to compare a character with a JSON string. U+20AC takes
    // the three-byte branch: 0xE0|0x02, 0x80|0x02 and 0x80|0x2C give E2 82 AC.
    static std::string Utf8(char32_t c) {
        std::string s;
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
        return s;
    }

    template <class T>
    bool Integer(T v, const Json& e, const std::string& where) {
        // A literal with a fraction or exponent parses as floating point, so 5.0 is not accepted
        // for the integer 5.
        if (!e.is_number_integer()) return Fail(where, "expected " + e.dump() + ", got an integer");
        // 64-bit values must match exactly, so compare without going through floating point. The parser keeps
        // non-negative literals unsigned.
        bool same = false;
        // The sign is tested before the cast. Without "v >= 0" an Int64 of -1 would turn into
        // 18446744073709551615 and equal that unsigned literal.
        if constexpr (std::is_signed_v<T>)
            same = e.is_number_unsigned() ? v >= 0 && static_cast<std::uint64_t>(v) == e.get<std::uint64_t>()
                                          : static_cast<std::int64_t>(v) == e.get<std::int64_t>();
        else
            same = e.is_number_unsigned() ? static_cast<std::uint64_t>(v) == e.get<std::uint64_t>()
                                          : e.get<std::int64_t>() >= 0 &&
                                                static_cast<std::uint64_t>(v) == static_cast<std::uint64_t>(e.get<std::int64_t>());
        if (!same) return Fail(where, "expected " + e.dump() + ", got " + std::to_string(v));
        return true;
    }

    // Kind() selects the alternative to read, so it must agree with what the storage holds;
    // std::get throws on a mismatch.
    bool Scalar(const Value& v, const Json& e, const std::string& where) {
        const Value::Storage& s = v.Raw();
        switch (v.Kind()) {
            case ValueKind::Null: return e.is_null() || Fail(where, "expected " + e.dump() + ", got null");
            case ValueKind::Boolean:
                return (e.is_boolean() && e.get<bool>() == std::get<bool>(s)) || Fail(where, "expected " + e.dump());
            case ValueKind::Byte: return Integer(std::get<std::uint8_t>(s), e, where);
            case ValueKind::SByte: return Integer(std::get<std::int8_t>(s), e, where);
            case ValueKind::Int16: return Integer(std::get<std::int16_t>(s), e, where);
            case ValueKind::UInt16: return Integer(std::get<std::uint16_t>(s), e, where);
            case ValueKind::Int32: return Integer(std::get<std::int32_t>(s), e, where);
            case ValueKind::UInt32: return Integer(std::get<std::uint32_t>(s), e, where);
            case ValueKind::Int64: return Integer(std::get<std::int64_t>(s), e, where);
            case ValueKind::UInt64: return Integer(std::get<std::uint64_t>(s), e, where);
            case ValueKind::Single:
                // The expected value is the float's exact double; narrowing it back must give the same float.
                return (e.is_number() && static_cast<float>(e.get<double>()) == std::get<float>(s)) ||
                       Fail(where, "expected " + e.dump() + ", got " + std::to_string(std::get<float>(s)));
            // Compared with ==, so 0.0 equals -0.0 and a NaN matches nothing.
            case ValueKind::Double:
                return (e.is_number() && e.get<double>() == std::get<double>(s)) ||
                       Fail(where, "expected " + e.dump() + ", got " + std::to_string(std::get<double>(s)));
            case ValueKind::Char:
                return (e.is_string() && e.get<std::string>() == Utf8(std::get<Char>(s).CodePoint)) ||
                       Fail(where, "expected char " + e.dump());
            case ValueKind::String:
                return (e.is_string() && e.get<std::string>() == std::get<std::string>(s)) ||
                       Fail(where, "expected " + e.dump() + ", got \"" + std::get<std::string>(s) + "\"");
            // Decimals are compared as text, so "1.0" and "1.00" count as different.
            case ValueKind::Decimal:
                return (e.is_object() && e.contains("Decimal") && e["Decimal"] == std::get<Decimal>(s).Text) ||
                       Fail(where, "expected " + e.dump() + ", got decimal " + std::get<Decimal>(s).Text);
            case ValueKind::TimeSpan:
                return (e.is_object() && e.contains("TimeSpanTicks") &&
                        e["TimeSpanTicks"].get<std::int64_t>() == std::get<TimeSpan>(s).Ticks) ||
                       Fail(where, "expected " + e.dump());
            case ValueKind::DateTime: {
                const DateTime& d = std::get<DateTime>(s);
                // Indexed by the numeric value of DateTimeKind, so the order here must follow that
                // enum.
                static const char* kinds[] = {"Unspecified", "Utc", "Local"};
                return (e.is_object() && e.contains("DateTimeTicks") && e["DateTimeTicks"].get<std::int64_t>() == d.Ticks &&
                        e["Kind"] == kinds[static_cast<int>(d.Kind)]) ||
                       Fail(where, "expected " + e.dump() + ", got ticks " + std::to_string(d.Ticks));
            }
            default: return Fail(where, "not a scalar");
        }
    }

    // The expected form is a pair: the type's name, then a detail whose shape depends on the type.
    // The name table is indexed by the numeric value of BinaryType and must keep its order.
    bool ElementType(const MemberType& t, const Json& e, const std::string& where) {
        static const char* names[] = {"Primitive",   "String",      "Object",      "SystemClass",
                                      "Class",       "ObjectArray", "StringArray", "PrimitiveArray"};
        if (!e.is_array() || e.size() != 2 || e[0] != names[static_cast<int>(t.Type)])
            return Fail(where + ".elementType", "expected " + e.dump());
        switch (t.Type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return e[1] == std::string(PrimitiveName(t.Primitive)) || Fail(where + ".elementType", "primitive");
            case BinaryType::SystemClass: return e[1] == t.TypeName || Fail(where + ".elementType", "system class");
            // The detail is [class name, library id]. The id is turned into a name through the
            // record list; an unknown id gives an empty name, which matches only an empty library.
            case BinaryType::Class:
                return (e[1][0] == t.TypeName && _libraries[e[1][1].get<int>()] == t.Library) ||
                       Fail(where + ".elementType", "expected " + e.dump() + ", got " + t.TypeName + " in " + t.Library);
            // The remaining types carry no detail, so the matching name is enough.
            default: return true;
        }
    }

    static std::vector<std::int32_t> Ints(const Json& e) {
        std::vector<std::int32_t> v;
        for (const Json& x : e) v.push_back(x.get<std::int32_t>());
        return v;
    }

    // The order of the checks matters: back references first, then boxed values, objects, arrays,
    // and what is left is a scalar. Recursion ends on cyclic graphs because the expected JSON has
    // a finite "$backref" where the graph loops.
    bool Walk(const Value& v, const Json& e, const std::string& where) {
        const Object* o = v.AsObject();
        const Array* a = v.AsArray();
        if (e.is_object() && e.contains("$backref")) {
            const void* node = o != nullptr ? static_cast<const void*>(o) : a;
            const std::int32_t id = o != nullptr ? o->Id : a != nullptr ? a->Id : 0;
            if (node == nullptr || id != e["$backref"].get<std::int32_t>())
                return Fail(where, "expected a reference back to " + e["$backref"].dump());
            // An equal id is not enough: the node must be the very object that is still open above
            // this point. A root whose member refers to itself finds its own address here.
            for (const void* open : _path)
                if (open == node) return true;
            return Fail(where, "id " + std::to_string(id) + " is not an enclosing object");
        }
        if (v.IsPrimitive() && v.Boxed) {
            if (!e.is_object() || !e.contains("$boxed")) return Fail(where, "expected " + e.dump() + ", got a boxed value");
            if (e["$boxed"] != std::string(PrimitiveName(v.Primitive()))) return Fail(where, "boxed type differs");
            return Scalar(v, e["value"], where);
        }
        if (o != nullptr) {
            if (!e.is_object() || !e.contains("$class")) return Fail(where, "expected " + e.dump().substr(0, 80) + ", got an object");
            if (e["$class"] != o->ClassName()) return Fail(where, "class " + o->ClassName() + ", expected " + e["$class"].dump());
            if (e["$id"].get<std::int32_t>() != o->Id) return Fail(where, "id " + std::to_string(o->Id) + ", expected " + e["$id"].dump());
            // A class without "$library" in the JSON must have an empty library name in the graph.
            const std::string library = e.contains("$library") ? e["$library"].get<std::string>() : std::string();
            if (library != o->Library()) return Fail(where, "library " + o->Library() + ", expected " + library);
            std::size_t member = 0;
            _path.push_back(o);
            // The ordered JSON type keeps the file's key order, so this checks the order of
            // members as well as their values. Keys starting with "$" are metadata and do not
            // advance the member index.
            for (auto it = e.begin(); it != e.end(); ++it) {
                if (it.key().starts_with("$")) continue;
                if (member >= o->MemberCount() || o->MemberName(member) != it.key()) {
                    _path.pop_back();
                    return Fail(where, "member " + std::to_string(member) + " should be " + it.key());
                }
                if (!Walk(o->MemberValue(member), it.value(), where + "." + it.key())) return false;
                ++member;
            }
            _path.pop_back();
            // Missing or misnamed members were caught in the loop; this catches surplus ones in
            // the decoded object.
            if (member != o->MemberCount()) return Fail(where, "more members than expected");
            return true;
        }
        if (a != nullptr) {
            if (!e.is_object() || !e.contains("$array")) return Fail(where, "expected " + e.dump().substr(0, 80) + ", got an array");
            if (e["$id"].get<std::int32_t>() != a->Id) return Fail(where, "array id " + std::to_string(a->Id));
            const std::string kind = e["$array"];
            std::string actualKind;
            switch (a->Record) {
                case ArrayRecord::SinglePrimitive: actualKind = std::string(PrimitiveName(a->ElementType.Primitive)) + "[]"; break;
                case ArrayRecord::SingleString: actualKind = "String[]"; break;
                case ArrayRecord::SingleObject: actualKind = "Object[]"; break;
                case ArrayRecord::Binary: actualKind = "BinaryArray"; break;
            }
            if (kind != actualKind) return Fail(where, "array kind " + actualKind + ", expected " + kind);
            if (a->Record == ArrayRecord::Binary) {
                // Indexed by the numeric value of BinaryArrayKind, so the order must follow that
                // enum.
                static const char* shapes[] = {"Single", "Jagged", "Rectangular", "SingleOffset", "JaggedOffset", "RectangularOffset"};
                if (e["kind"] != shapes[static_cast<int>(a->Shape)]) return Fail(where, "array shape");
                if (e["rank"].get<std::int32_t>() != a->Rank() || Ints(e["lengths"]) != a->Lengths) return Fail(where, "array lengths");
                // No "lowerBounds" in the JSON means the decoded array must have none either, not
                // a list of zeros.
                const std::vector<std::int32_t> bounds = e.contains("lowerBounds") ? Ints(e["lowerBounds"]) : std::vector<std::int32_t>{};
                if (bounds != a->LowerBounds) return Fail(where, "lower bounds");
                if (!ElementType(a->ElementType, e["elementType"], where)) return false;
            }
            const Json& items = e["items"];
            // Equal sizes are established first, so one index is valid for both lists below.
            if (items.size() != a->Items.size())
                return Fail(where, std::to_string(a->Items.size()) + " items, expected " + std::to_string(items.size()));
            _path.push_back(a);
            for (std::size_t i = 0; i < items.size(); ++i)
                if (!Walk(a->Items[i], items[i], where + "[" + std::to_string(i) + "]")) return false;
            _path.pop_back();
            return true;
        }
        return Scalar(v, e, where);
    }

    // Library id to library name, filled once by the constructor.
    std::map<int, std::string> _libraries;
    // Objects and arrays that enclose the value being compared, outermost first; the pointers are
    // borrowed from the graph.
    std::vector<const void*> _path;
    // The first difference found, or empty while everything matches.
    std::string _error;
};

}  // namespace tesmora::test::corpus
