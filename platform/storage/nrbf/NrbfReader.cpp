#include "platform/storage/nrbf/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <atomic>
#include <memory>
#include <limits>
#include <unordered_map>
#include <utility>

#include "platform/log/Log.h"
#include "platform/storage/nrbf/RecordType.h"

namespace platform::nrbf {

namespace {

// The last tick of 9999-12-31, the largest date-time there is.
constexpr std::uint64_t MaxDateTimeTicks = 3155378975999999999ULL;
// The runtime's own limit on array ranks.
constexpr std::int32_t MaxRank = 32;

bool IsValuePrimitive(std::uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

bool IsValidBinaryType(std::uint8_t code) { return code <= 7; }

// Bytes of a fixed-size primitive by type code; 0 for the variable ones and for codes that are no primitive.
constexpr std::uint8_t FixedSizes[19] = {0, 1, 1, 0, 0, 0, 8, 2, 4, 8, 1, 4, 8, 8, 2, 4, 8, 0, 0};
inline std::size_t FixedSize(PrimitiveType p) {
    const auto code = static_cast<std::uint8_t>(p);
    return code < 19 ? FixedSizes[code] : 0;
}

// Maps the ids of a file to positions in a list. Ids the formatter hands out are small and dense, so they index
// a plain table; any other id (a hostile two billion, a negative metadata id) goes to a hash map and costs nothing.
class IdTable {
public:
    explicit IdTable(std::size_t dense) : _dense(dense) {}

    // The position stored for the id, or none.
    [[gnu::always_inline]] std::optional<std::uint32_t> Find(std::int32_t id) const {
        const auto i = static_cast<std::size_t>(id);
        if (id > 0 && i < _slots.size()) {
            if (_slots[i] != 0) return _slots[i] - 1;
            if (i <= _dense) return std::nullopt;
        }
        return FindElsewhere(id);
    }
    // False when the id is taken.
    [[gnu::always_inline]] bool Insert(std::int32_t id, std::uint32_t position) {
        const auto i = static_cast<std::size_t>(id);
        if (id > 0 && i < _slots.size()) {
            if (_slots[i] != 0) return false;
            _slots[i] = position + 1;
            return true;
        }
        return InsertElsewhere(id, position);
    }

private:
    [[gnu::noinline]] std::optional<std::uint32_t> FindElsewhere(std::int32_t id) const {
        if (id > 0 && static_cast<std::size_t>(id) <= _dense) return std::nullopt;
        auto it = _map.find(id);
        if (it == _map.end()) return std::nullopt;
        return it->second;
    }
    [[gnu::noinline]] bool InsertElsewhere(std::int32_t id, std::uint32_t position) {
        if (id > 0 && static_cast<std::size_t>(id) <= _dense) {
            const auto i = static_cast<std::size_t>(id);
            _slots.resize(std::max(i + 1, std::min(_slots.size() * 2 + 64, _dense + 1)), 0);
            _slots[i] = position + 1;
            return true;
        }
        return _map.emplace(id, position).second;
    }

    std::size_t _dense;
    std::vector<std::uint32_t> _slots;  // position + 1, 0 when free
    std::unordered_map<std::int32_t, std::uint32_t> _map;
};

// Ids up to this stay in the dense tables. Every id the formatter hands out costs the file at least four bytes,
// so a quarter of the size covers its files; the cap keeps the tables small for huge inputs.
std::size_t DenseIds(std::size_t fileSize) { return std::min<std::size_t>(fileSize / 4 + 64, 65536); }

// The objects and arrays of one decoded file come from one pool, so a file costs a few allocations instead of one
// per record. Every node counts as a user of the pool (atomically: nodes may be let go on any thread) and the
// last one to go frees it, so a node kept after its graph stays valid.
class NodePool {
public:
    explicit NodePool(std::size_t firstChunk) : _nextChunk(std::max<std::size_t>(firstChunk, 1024)) {}
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    void* Allocate(std::size_t bytes, std::size_t alignment) {
        std::size_t pad = (alignment - reinterpret_cast<std::uintptr_t>(_cursor) % alignment) % alignment;
        if (_cursor == nullptr || pad + bytes > _left) {
            const std::size_t size = std::max(_nextChunk, bytes + alignment);
            _chunks.push_back(std::unique_ptr<std::byte[]>(new std::byte[size]));  // no need to zero it
            _cursor = _chunks.back().get();
            _left = size;
            _nextChunk = std::min<std::size_t>(_nextChunk * 2, std::size_t{1} << 20);
            pad = (alignment - reinterpret_cast<std::uintptr_t>(_cursor) % alignment) % alignment;
        }
        void* p = _cursor + pad;
        _cursor += pad + bytes;
        _left -= pad + bytes;
        _users.fetch_add(1, std::memory_order_relaxed);
        return p;
    }
    // Metadata of the file's class records, shared by their instances and freed with the pool, so instances
    // refer to it without counting.
    ClassInfo* NewClassInfo() { return _infos.emplace_back(std::make_unique<ClassInfo>()).get(); }

    // One user gone: a node, or the reader that made the pool.
    void Release() {
        if (_users.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    ~NodePool() = default;

    std::atomic<std::size_t> _users{1};
    std::vector<std::unique_ptr<ClassInfo>> _infos;
    std::vector<std::unique_ptr<std::byte[]>> _chunks;
    std::byte* _cursor = nullptr;
    std::size_t _left = 0;
    std::size_t _nextChunk;
};

template <class T>
struct PoolAllocator {
    using value_type = T;
    NodePool* Pool;
    explicit PoolAllocator(NodePool* pool) : Pool(pool) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) : Pool(other.Pool) {}  // NOLINT(google-explicit-constructor)
    T* allocate(std::size_t n) { return static_cast<T*>(Pool->Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) { Pool->Release(); }
    template <class U>
    bool operator==(const PoolAllocator<U>& other) const { return Pool == other.Pool; }
};

// Slots that never move once made, for the records at the top level: chunks that double in size.
class StableSlots {
public:
    Value& Add() {
        if (_used == _capacity) {
            _capacity = _chunks.empty() ? 64 : _capacity * 2;
            _chunks.push_back(std::make_unique<Value[]>(_capacity));
            _used = 0;
        }
        return _chunks.back()[_used++];
    }
    template <class F>
    void ForEach(F&& f) {
        for (std::size_t c = 0; c < _chunks.size(); ++c) {
            const std::size_t n = c + 1 == _chunks.size() ? _used : (std::size_t{64} << c);
            for (std::size_t i = 0; i < n; ++i) f(_chunks[c][i]);
        }
    }

private:
    std::vector<std::unique_ptr<Value[]>> _chunks;
    std::size_t _capacity = 0;
    std::size_t _used = 0;
};

// Fills a slot that holds nothing yet. Every slot the reader fills starts out empty (null), and an empty variant
// needs no destruction, so the value is built straight into it without the variant's reset.
template <class T, class... Args>
void Fill(Value::Storage& slot, Args&&... args) {
    std::construct_at(&slot, std::in_place_type<T>, std::forward<Args>(args)...);
}

enum class NodeKind : std::uint8_t { String, Object, Array };

// A string, object or array that references can reach: the slot that holds it (a member, an item, or a
// top-level holder; none of them moves once filled) and its position in the stream.
struct Node {
    Value* Holder = nullptr;
    std::uint32_t Sequence = 0;
    bool TopLevel = false;  // held by the reader's own list rather than by a record
};

NodeKind KindOf(const Value& v) {
    return v.Kind() == ValueKind::Object ? NodeKind::Object : v.Kind() == ValueKind::Array ? NodeKind::Array : NodeKind::String;
}

struct Fixup {
    Value* Slot;
    const MemberType* Declared;  // nullptr when the slot has no declared type
    std::int32_t Id;
    std::uint32_t ContainerSequence;
    std::size_t Offset;
};

struct Frame {
    Value* Slots;
    std::size_t Next;
    std::size_t End;
    const ClassInfo* Info;        // an object's members
    const MemberType* Element;    // an array's items
    std::uint32_t Sequence;
};

const MemberType& StringElement() {
    static const MemberType t = MemberType::OfString();
    return t;
}
const MemberType& ObjectElement() {
    static const MemberType t = MemberType::OfObject();
    return t;
}


class Decoder {
public:
    Decoder(std::span<const std::uint8_t> bytes, const ReadLimits& limits, ReadError& error,
            std::vector<ReadError>* warnings)
        : _data(bytes.data()),
          _size(bytes.size()),
          _limits(limits),
          _error(error),
          _warnings(warnings),
          _nodeIds(DenseIds(bytes.size())),
          _classIds(DenseIds(bytes.size())),
          _libraryIds(DenseIds(bytes.size())) {
        _nodes.reserve(std::min<std::size_t>(bytes.size() / 16 + 16, 4096));
        _fixups.reserve(std::min<std::size_t>(bytes.size() / 32 + 16, 4096));
        // About what the nodes of a typical save file take: a record of ~40 bytes becomes a ~250-byte object.
        _pool = new NodePool(std::min<std::size_t>(bytes.size() * 8, std::size_t{1} << 20));
        _frames.reserve(16);
        // Every value takes at least one byte, except nulls of a run record; those may cover at most eight
        // values per byte of the file in all, which leaves room for any real run and bounds what a file can
        // make us allocate.
        _valueBudget = bytes.size() * 9 + 4096;
        // Strings met again by reference are copied to each place; a long string referenced many times must
        // not multiply into gigabytes.
        _copyBudget = bytes.size() * 16 + (std::size_t{1} << 20);
    }

    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    ~Decoder() {
        // A damaged file can leave references half resolved, cycles included: empty every node while this holds
        // them all. Either way what the reader holds goes without recursing down a long chain.
        if (!_succeeded) {
            // Take every node first: emptying one may free the slots that hold others.
            std::vector<ObjectPtr> objects;
            std::vector<ArrayPtr> arrays;
            for (const Node& n : _nodes) {
                if (ObjectPtr o = n.Holder->SharedObject()) objects.push_back(std::move(o));
                if (ArrayPtr a = n.Holder->SharedArray()) arrays.push_back(std::move(a));
            }
            for (const ObjectPtr& o : objects)
                for (std::size_t i = 0; i < o->MemberCount(); ++i) o->MutableMemberValue(i) = Value();
            for (const ArrayPtr& a : arrays) a->Items.clear();
        }
        // Nodes the graph still holds just lose the table's reference; the others die in ReleaseNodes.
        std::vector<ObjectPtr> objects;
        std::vector<ArrayPtr> arrays;
        // Top-level records are owned by their holders here, everything else by the record that holds it.
        _topLevel.ForEach([&](Value& holder) {
            Value::Storage& s = holder.Raw();
            if (auto* o = std::get_if<ObjectPtr>(&s); o != nullptr && o->use_count() == 1) objects.push_back(std::move(*o));
            else if (auto* a = std::get_if<ArrayPtr>(&s); a != nullptr && a->use_count() == 1) arrays.push_back(std::move(*a));
            holder = Value();
        });
        ReleaseNodes(std::move(objects), std::move(arrays));
        _pool->Release();
    }

    std::optional<Graph> Run() {
        if (_size > _limits.MaxInputBytes) {
            Fail(0, "file of " + std::to_string(_size) + " bytes is larger than the " +
                        std::to_string(_limits.MaxInputBytes) + " accepted");
            return std::nullopt;
        }
        if (!ReadHeader()) return std::nullopt;
        bool ended = false;
        while (!ended) {
            if (_frames.empty()) {
                if (!ReadTopLevel(ended)) return std::nullopt;
            } else if (!Step()) {
                return std::nullopt;
            }
        }
        if (_pos < _size && _warnings != nullptr)
            _warnings->push_back({_pos, std::to_string(_size - _pos) + " bytes after the end record ignored"});
        if (!ResolveFixups()) return std::nullopt;
        return MakeGraph();
    }

private:
    // ---- failure and raw input ----

    bool Fail(std::size_t offset, std::string message) {
        if (!_failed) {
            _failed = true;
            _error.Offset = offset;
            _error.Message = std::move(message);
        }
        return false;
    }

    std::size_t Remaining() const { return _size - _pos; }

    bool Need(std::size_t n, const char* what) {
        if (Remaining() < n) [[unlikely]]
            return EndsInside(what);
        return true;
    }

    [[gnu::noinline, gnu::cold]] bool EndsInside(const char* what) {
        return Fail(_size, std::string("file ends inside ") + what);
    }

    // A little-endian unsigned number; the caller has checked that it is there.
    template <class T>
    T Take() {
        static_assert(std::is_unsigned_v<T>);
        T v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, _data + _pos, sizeof(T));
        } else {
            for (std::size_t i = 0; i < sizeof(T); ++i) v = static_cast<T>(v | (static_cast<T>(_data[_pos + i]) << (8 * i)));
        }
        _pos += sizeof(T);
        return v;
    }

    bool U8(std::uint8_t& v, const char* what) {
        if (!Need(1, what)) return false;
        v = _data[_pos++];
        return true;
    }

    bool I32(std::int32_t& v, const char* what) {
        if (!Need(4, what)) return false;
        v = static_cast<std::int32_t>(Take<std::uint32_t>());
        return true;
    }

    // A count that must not be negative and must fit in what is left when each entry takes `minBytes`.
    bool Count(std::int32_t& v, std::size_t minBytes, const char* what) {
        const std::size_t at = _pos;
        if (!I32(v, what)) return false;
        if (v < 0) return Fail(at, std::string("negative ") + what + " " + std::to_string(v));
        if (minBytes > 0 && static_cast<std::size_t>(v) > Remaining() / minBytes)
            return Fail(at, std::string(what) + " " + std::to_string(v) + " is more than the " +
                                std::to_string(Remaining()) + " bytes left could hold");
        return true;
    }

    bool Lps(std::string& out, const char* what) {
        std::string_view view;
        if (!LpsView(view, what)) return false;
        out.assign(view);
        return true;
    }

    // A length-prefixed string as a view into the input.
    bool LpsView(std::string_view& out, const char* what) {
        const std::size_t at = _pos;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b = 0;
            if (!U8(b, what)) return false;
            if (i == 4 && b > 0x07) return Fail(at, std::string("length prefix of ") + what + " is too long");
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        if (length > Remaining())
            return Fail(at, std::string(what) + " of " + std::to_string(length) + " bytes, but only " +
                                std::to_string(Remaining()) + " are left");
        out = std::string_view(reinterpret_cast<const char*>(_data + _pos), length);
        _pos += length;
        return true;
    }

    bool TakeValues(std::size_t n, std::size_t at) {
        if (n > _valueBudget)
            return Fail(at, std::to_string(n) + " values are more than the file could hold");
        _valueBudget -= n;
        return true;
    }

    // ---- primitives ----

    bool Utf8Char(Char& out) {
        const std::size_t at = _pos;
        std::uint8_t lead = 0;
        if (!U8(lead, "a character")) return false;
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            return Fail(at, "a character that is not UTF-8");
        }
        for (int i = 0; i < extra; ++i) {
            std::uint8_t b = 0;
            if (!U8(b, "a character")) return false;
            if ((b & 0xC0) != 0x80) return Fail(at, "a character that is not UTF-8");
            c = (c << 6) | (b & 0x3F);
        }
        static constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
        if (c < Smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return Fail(at, "a character that is not UTF-8");
        out.CodePoint = c;
        return true;
    }

    bool DecimalText(Decimal& out) {
        const std::size_t at = _pos;
        if (!Lps(out.Text, "a decimal")) return false;
        // Optional sign, digits, optional fraction: what the runtime writes for a decimal.
        const std::string& t = out.Text;
        std::size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
        std::size_t digits = 0;
        bool point = false;
        for (; i < t.size(); ++i) {
            if (t[i] >= '0' && t[i] <= '9') ++digits;
            else if (t[i] == '.' && !point) point = true;
            else return Fail(at, "decimal \"" + t.substr(0, 40) + "\" is not a number");
        }
        if (digits == 0) return Fail(at, "decimal \"" + t.substr(0, 40) + "\" is not a number");
        return true;
    }

    // One raw primitive value of a known type into `out`.
    bool Primitive(PrimitiveType type, Value& out) {
        const std::size_t at = _pos;
        const std::size_t size = FixedSize(type);
        if (size > 0 && !Need(size, "a primitive value")) return false;
        Value::Storage& s = out.Raw();
        switch (type) {
            case PrimitiveType::Boolean: {
                const std::uint8_t b = Take<std::uint8_t>();
                if (b > 1) return Fail(at, "boolean byte " + std::to_string(b) + " is neither 0 nor 1");
                Fill<bool>(s, b == 1);
                return true;
            }
            case PrimitiveType::Byte: Fill<std::uint8_t>(s, Take<std::uint8_t>()); return true;
            case PrimitiveType::SByte: Fill<std::int8_t>(s, static_cast<std::int8_t>(Take<std::uint8_t>())); return true;
            case PrimitiveType::Int16: Fill<std::int16_t>(s, static_cast<std::int16_t>(Take<std::uint16_t>())); return true;
            case PrimitiveType::UInt16: Fill<std::uint16_t>(s, Take<std::uint16_t>()); return true;
            case PrimitiveType::Int32: Fill<std::int32_t>(s, static_cast<std::int32_t>(Take<std::uint32_t>())); return true;
            case PrimitiveType::UInt32: Fill<std::uint32_t>(s, Take<std::uint32_t>()); return true;
            case PrimitiveType::Int64: Fill<std::int64_t>(s, static_cast<std::int64_t>(Take<std::uint64_t>())); return true;
            case PrimitiveType::UInt64: Fill<std::uint64_t>(s, Take<std::uint64_t>()); return true;
            case PrimitiveType::Single: Fill<float>(s, std::bit_cast<float>(Take<std::uint32_t>())); return true;
            case PrimitiveType::Double: Fill<double>(s, std::bit_cast<double>(Take<std::uint64_t>())); return true;
            case PrimitiveType::TimeSpan: Fill<TimeSpan>(s, TimeSpan{static_cast<std::int64_t>(Take<std::uint64_t>())}); return true;
            case PrimitiveType::DateTime: {
                const std::uint64_t raw = Take<std::uint64_t>();
                if ((raw & ((std::uint64_t{1} << 62) - 1)) > MaxDateTimeTicks)
                    return Fail(at, "date-time past the year 9999");
                Fill<DateTime>(s, DateTime::FromRaw(raw));
                return true;
            }
            case PrimitiveType::Char: {
                Char c;
                if (!Utf8Char(c)) return false;
                Fill<Char>(s, c);
                return true;
            }
            case PrimitiveType::Decimal: {
                Decimal d;
                if (!DecimalText(d)) return false;
                Fill<Decimal>(s, std::move(d));
                return true;
            }
            default: return Fail(at, "primitive type " + std::to_string(static_cast<int>(type)) + " has no value");
        }
    }

    bool PrimitiveCode(PrimitiveType& out, const char* what) {
        const std::size_t at = _pos;
        std::uint8_t code = 0;
        if (!U8(code, what)) return false;
        if (!IsValuePrimitive(code))
            return Fail(at, std::string(what) + " " + std::to_string(code) + " is no primitive type");
        out = static_cast<PrimitiveType>(code);
        return true;
    }

    // ---- header and top level ----

    bool ReadHeader() {
        std::uint8_t type = 0;
        if (!U8(type, "the header")) return false;
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            return Fail(0, "not a serialized object stream (first byte " + std::to_string(type) + ", expected 0)");
        std::int32_t headerId = 0, major = 0, minor = 0;
        if (!I32(_rootId, "the header") || !I32(headerId, "the header") || !I32(major, "the header") ||
            !I32(minor, "the header"))
            return false;
        if (major != 1 || minor != 0)
            return Fail(9, "format version " + std::to_string(major) + "." + std::to_string(minor) +
                               ", expected 1.0");
        if (_rootId <= 0) return Fail(1, "root id " + std::to_string(_rootId) + " is not positive");
        return true;
    }

    bool ReadTopLevel(bool& ended) {
        const std::size_t at = _pos;
        std::uint8_t type = 0;
        if (!Need(1, "the record list (no end record)")) return false;
        type = _data[_pos++];
        switch (static_cast<RecordType>(type)) {
            case RecordType::MessageEnd: ended = true; return true;
            case RecordType::BinaryLibrary: return ReadLibrary(at);
            case RecordType::BinaryObjectString: return ReadStringRecord(at, _topLevel.Add(), true);
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return ReadNode(static_cast<RecordType>(type), at, _topLevel.Add(), false);
            default:
                return Fail(at, "record " + std::string(RecordTypeName(type)) + " (" + std::to_string(type) +
                                    ") where an object, an array, a string or the end record belongs");
        }
    }

    bool ReadLibrary(std::size_t at) {
        std::int32_t id = 0;
        std::string name;
        if (!I32(id, "a library record") || !Lps(name, "a library name")) return false;
        if (id <= 0) return Fail(at, "library id " + std::to_string(id) + " is not positive");
        if (!_libraryIds.Insert(id, static_cast<std::uint32_t>(_libraries.size())))
            return Fail(at, "library id " + std::to_string(id) + " defined twice");
        _libraries.push_back(std::move(name));
        return true;
    }

    // Only positive ids can be referenced; value types written in place (negative ids) live in their slot only.
    bool Register(std::int32_t id, Node node, std::size_t at) {
        if (id == 0) return Fail(at, "object id 0");
        if (id < 0) return true;
        if (!_nodeIds.Insert(id, static_cast<std::uint32_t>(_nodes.size())))
            return Fail(at, "id " + std::to_string(id) + " defined twice");
        _nodes.push_back(std::move(node));
        return true;
    }

    const std::string* Library(std::int32_t id) const {
        const auto i = _libraryIds.Find(id);
        return i ? &_libraries[*i] : nullptr;
    }

    // BinaryObjectString after its type byte, into `slot`, which must stay where it is.
    bool ReadStringRecord(std::size_t at, Value& slot, bool topLevel) {
        std::int32_t id = 0;
        std::string_view text;
        if (!I32(id, "a string record") || !LpsView(text, "a string")) return false;
        if (id <= 0) return Fail(at, "string id " + std::to_string(id) + " is not positive");
        Fill<std::string>(slot.Raw(), text);
        return Register(id, Node{&slot, ++_sequence, topLevel}, at);
    }

    // ---- class and array records ----

    bool ReadMemberTypes(ClassInfo& info, std::size_t count) {
        info.MemberTypes.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = _pos;
            std::uint8_t b = 0;
            if (!U8(b, "member types")) return false;
            if (!IsValidBinaryType(b))
                return Fail(at, "member \"" + info.MemberNames[i] + "\" has binary type " + std::to_string(b) +
                                    ", which does not exist");
            info.MemberTypes[i].Type = static_cast<BinaryType>(b);
        }
        for (std::size_t i = 0; i < count; ++i)
            if (!ReadAdditionalInfo(info.MemberTypes[i])) return false;
        return true;
    }

    bool ReadAdditionalInfo(MemberType& t) {
        switch (t.Type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: return PrimitiveCode(t.Primitive, "primitive type");
            case BinaryType::SystemClass: return Lps(t.TypeName, "a system class name");
            case BinaryType::Class: {
                if (!Lps(t.TypeName, "a class name")) return false;
                const std::size_t at = _pos;
                std::int32_t library = 0;
                if (!I32(library, "a class type")) return false;
                const std::string* name = Library(library);
                if (name == nullptr)
                    return Fail(at, "class " + t.TypeName + " names library " + std::to_string(library) +
                                        ", which no earlier record defines");
                t.Library = *name;
                return true;
            }
            default: return true;
        }
    }

    bool ReadClassInfo(ClassInfo& info, std::int32_t& id) {
        std::int32_t count = 0;
        if (!I32(id, "a class record") || !Lps(info.Name, "a class name")) return false;
        // Each member name takes at least its one length byte.
        if (!Count(count, 1, "member count")) return false;
        info.MemberNames.resize(static_cast<std::size_t>(count));
        for (std::string& name : info.MemberNames)
            if (!Lps(name, "a member name")) return false;
        return true;
    }

    // A class or array record after its type byte. The new node goes into `slot`; when it has members or items
    // that are records, a frame is pushed for them.
    bool ReadNode(RecordType type, std::size_t at, Value& slot, bool inlined) {
        if (type == RecordType::BinaryArray || type == RecordType::ArraySinglePrimitive ||
            type == RecordType::ArraySingleObject || type == RecordType::ArraySingleString)
            return ReadArray(type, at, slot, inlined);

        std::shared_ptr<const ClassInfo> info;
        std::int32_t id = 0;
        if (type == RecordType::ClassWithId) {
            std::int32_t metadata = 0;
            if (!I32(id, "a class record") || !I32(metadata, "a class record")) return false;
            const auto found = _classIds.Find(metadata);
            if (!found)
                return Fail(at, "class record refers to metadata id " + std::to_string(metadata) +
                                    ", which no earlier class record defines");
            info = _classes[*found];
        } else {
            ClassInfo* fresh = _pool->NewClassInfo();
            if (!ReadClassInfo(*fresh, id)) return false;
            const std::size_t count = fresh->MemberNames.size();
            const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                               type == RecordType::SystemClassWithMembersAndTypes;
            if (typed) {
                if (!ReadMemberTypes(*fresh, count)) return false;
            } else {
                fresh->HasMemberTypes = false;
                fresh->MemberTypes.assign(count, MemberType::OfObject());
            }
            if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
                const std::size_t libAt = _pos;
                std::int32_t library = 0;
                if (!I32(library, "a class record")) return false;
                const std::string* name = Library(library);
                if (name == nullptr)
                    return Fail(libAt, "class " + fresh->Name + " names library " + std::to_string(library) +
                                           ", which no earlier record defines");
                fresh->Library = *name;
            }
            if (id == 0) return Fail(at, "object id 0");
            if (!_classIds.Insert(id, static_cast<std::uint32_t>(_classes.size())))
                return Fail(at, "class record id " + std::to_string(id) + " defined twice");
            // Borrowed, not owned: the pool outlives every instance (see Object's copy).
            info = std::shared_ptr<const ClassInfo>(std::shared_ptr<const ClassInfo>(), fresh);
            _classes.push_back(info);
        }
        if (!inlined && id < 0)
            return Fail(at, "object id " + std::to_string(id) + " at the top level is not positive");

        const std::size_t count = info->MemberNames.size();
        if (!TakeValues(count, at)) return false;
        ++_containers;
        const ClassInfo* rawInfo = info.get();
        auto object = std::allocate_shared<Object>(PoolAllocator<Object>(_pool), std::move(info), count, id);
        object->IsValueType = inlined;
        const std::uint32_t sequence = ++_sequence;
        Value* slots = count > 0 ? &object->MutableMemberValue(0) : nullptr;
        Fill<ObjectPtr>(slot.Raw(), std::move(object));
        if (!Register(id, Node{&slot, sequence, !inlined}, at)) return false;
        if (count > 0) return Push(slots, count, rawInfo, nullptr, sequence, at);
        return true;
    }

    bool Push(Value* slots, std::size_t count, const ClassInfo* info, const MemberType* element,
              std::uint32_t sequence, std::size_t at) {
        if (_frames.size() >= _limits.MaxDepth)
            return Fail(at, "records nested deeper than " + std::to_string(_limits.MaxDepth));
        _frames.push_back(Frame{slots, 0, count, info, element, sequence});
        return true;
    }

    bool PrimitiveItemsFit(std::size_t count, PrimitiveType p, std::size_t at) {
        const std::size_t size = FixedSize(p);
        // Fixed-size items must all fit; variable ones (characters, decimals) take at least a byte each.
        const std::size_t need = size == 0 ? 1 : size;
        if (count > Remaining() / need)
            return Fail(at, std::to_string(count) + " " + std::string(PrimitiveName(p)) +
                                " items are more than the " + std::to_string(Remaining()) + " bytes left could hold");
        return true;
    }

    bool ReadArray(RecordType type, std::size_t at, Value& slot, bool inlined) {
        auto array = std::allocate_shared<Array>(PoolAllocator<Array>(_pool));
        std::int32_t id = 0;
        std::int64_t total = 0;
        if (type == RecordType::BinaryArray) {
            std::uint8_t shape = 0;
            std::int32_t rank = 0;
            if (!I32(id, "an array record") || !U8(shape, "an array record")) return false;
            if (shape > static_cast<std::uint8_t>(BinaryArrayKind::RectangularOffset))
                return Fail(at, "array shape " + std::to_string(shape) + " does not exist");
            array->Record = ArrayRecord::Binary;
            array->Shape = static_cast<BinaryArrayKind>(shape);
            const std::size_t rankAt = _pos;
            if (!I32(rank, "an array record")) return false;
            const bool rectangular = array->Shape == BinaryArrayKind::Rectangular ||
                                     array->Shape == BinaryArrayKind::RectangularOffset;
            if (rank < 1 || rank > MaxRank || (!rectangular && rank != 1))
                return Fail(rankAt, "array rank " + std::to_string(rank) + " does not fit its shape");
            const bool offset = array->Shape == BinaryArrayKind::SingleOffset ||
                                array->Shape == BinaryArrayKind::JaggedOffset ||
                                array->Shape == BinaryArrayKind::RectangularOffset;
            array->Lengths.resize(static_cast<std::size_t>(rank));
            total = 1;
            for (std::int32_t& n : array->Lengths) {
                if (!Count(n, 0, "array length")) return false;
                total *= n;
                if (total > std::numeric_limits<std::int32_t>::max())
                    return Fail(at, "array of more than 2^31 items");
            }
            if (offset) {
                array->LowerBounds.resize(static_cast<std::size_t>(rank));
                for (std::int32_t& b : array->LowerBounds)
                    if (!I32(b, "an array record")) return false;
            }
            const std::size_t typeAt = _pos;
            std::uint8_t elementType = 0;
            if (!U8(elementType, "an array record")) return false;
            if (!IsValidBinaryType(elementType))
                return Fail(typeAt, "array element type " + std::to_string(elementType) + " does not exist");
            array->ElementType.Type = static_cast<BinaryType>(elementType);
            if (!ReadAdditionalInfo(array->ElementType)) return false;
        } else {
            std::int32_t length = 0;
            if (!I32(id, "an array record") || !Count(length, 0, "array length")) return false;
            total = length;
            array->Lengths = {length};
            if (type == RecordType::ArraySinglePrimitive) {
                array->Record = ArrayRecord::SinglePrimitive;
                PrimitiveType p{};
                if (!PrimitiveCode(p, "array element type")) return false;
                array->ElementType = MemberType::OfPrimitive(p);
            } else if (type == RecordType::ArraySingleString) {
                array->Record = ArrayRecord::SingleString;
                array->ElementType = MemberType::OfString();
            } else {
                array->Record = ArrayRecord::SingleObject;
                array->ElementType = MemberType::OfObject();
            }
        }
        if (id <= 0) return Fail(at, "array id " + std::to_string(id) + " is not positive");
        const auto count = static_cast<std::size_t>(total);
        const bool primitiveItems = array->ElementType.Type == BinaryType::Primitive;
        if (primitiveItems && !PrimitiveItemsFit(count, array->ElementType.Primitive, at)) return false;
        if (!TakeValues(count, at)) return false;
        array->Items.resize(count);
        array->Id = id;
        ++_containers;

        const std::uint32_t sequence = ++_sequence;
        if (primitiveItems)
            for (Value& item : array->Items)
                if (!Primitive(array->ElementType.Primitive, item)) return false;

        Value* slots = count > 0 ? array->Items.data() : nullptr;
        const MemberType* element = array->Record == ArrayRecord::SingleString   ? &StringElement()
                                    : array->Record == ArrayRecord::SingleObject ? &ObjectElement()
                                                                                 : &array->ElementType;
        Fill<ArrayPtr>(slot.Raw(), std::move(array));
        if (!Register(id, Node{&slot, sequence, !inlined}, at)) return false;
        if (!primitiveItems && count > 0) return Push(slots, count, nullptr, element, sequence, at);
        return true;
    }

    // ---- member values and items ----

    static bool Accepts(const MemberType* declared, NodeKind kind, const Array* array) {
        if (declared == nullptr) return true;
        switch (declared->Type) {
            case BinaryType::String: return kind == NodeKind::String;
            // A class of a user library is never a string (strings only fit system types such as interfaces).
            case BinaryType::Class: return kind != NodeKind::String;
            case BinaryType::PrimitiveArray:
                return kind == NodeKind::Array && array->Record == ArrayRecord::SinglePrimitive &&
                       array->ElementType.Primitive == declared->Primitive;
            case BinaryType::StringArray: return kind == NodeKind::Array && array->Record == ArrayRecord::SingleString;
            case BinaryType::ObjectArray: return kind == NodeKind::Array && array->Record == ArrayRecord::SingleObject;
            default: return true;
        }
    }

    static const char* KindText(NodeKind k) {
        return k == NodeKind::String ? "a string" : k == NodeKind::Object ? "an object" : "an array";
    }

    std::string SlotText(const Frame& f) const {
        if (f.Info != nullptr) return "member \"" + f.Info->MemberNames[f.Next] + "\" of " + f.Info->Name;
        return "item " + std::to_string(f.Next) + " of an array";
    }

    // Reads the next member or item of the innermost open record.
    // Reads the members or items of the innermost open record until it is done or opens a record of its own.
    bool Step() {
        Frame& f = _frames.back();
        const bool isObject = f.Info != nullptr;
        const MemberType* types = isObject && f.Info->HasMemberTypes ? f.Info->MemberTypes.data() : nullptr;
        Value* const slots = f.Slots;
        const std::size_t end = f.End;
        std::size_t next = f.Next;
        const std::size_t depth = _frames.size();
        while (next < end) {
            const MemberType* declared = isObject ? (types != nullptr ? types + next : nullptr) : f.Element;
            if (declared != nullptr && declared->Type == BinaryType::Primitive) {
                // The common primitives of save files in place; the rest through the general reader.
                Value::Storage& slot = slots[next].Raw();
                if (declared->Primitive == PrimitiveType::Int32 && Remaining() >= 4) {
                    Fill<std::int32_t>(slot, static_cast<std::int32_t>(Take<std::uint32_t>()));
                } else if (declared->Primitive == PrimitiveType::Boolean && Remaining() >= 1 && _data[_pos] <= 1) {
                    Fill<bool>(slot, _data[_pos++] == 1);
                } else if (!Primitive(declared->Primitive, slots[next])) {
                    return false;
                }
                ++next;
                continue;
            }
            f.Next = next;
            if (!StepRecord(f, declared)) return false;
            // A record of its own is open now: read that first (and `f` may have moved).
            if (_frames.size() != depth) return true;
            next = f.Next;
        }
        _frames.pop_back();
        return true;
    }

    // One member or item that is a record.
    bool StepRecord(Frame& f, const MemberType* declared) {
        Value& slot = f.Slots[f.Next];

        // Library records may come before any value.
        std::size_t at = _pos;
        std::uint8_t type = 0;
        for (;;) {
            at = _pos;
            if (!U8(type, "member values")) return false;
            if (type != static_cast<std::uint8_t>(RecordType::BinaryLibrary)) break;
            if (!ReadLibrary(at)) return false;
        }
        const auto record = static_cast<RecordType>(type);
        const bool isArrayFrame = f.Info == nullptr;
        const bool stringItems = isArrayFrame && declared->Type == BinaryType::String;

        switch (record) {
            case RecordType::ObjectNull: ++f.Next; return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                std::int32_t n = 0;
                if (record == RecordType::ObjectNullMultiple256) {
                    std::uint8_t small = 0;
                    if (!U8(small, "a null run")) return false;
                    n = small;
                } else if (!I32(n, "a null run")) {
                    return false;
                }
                if (n <= 0) return Fail(at, "null run of " + std::to_string(n));
                if (static_cast<std::size_t>(n) > f.End - f.Next)
                    return Fail(at, "null run of " + std::to_string(n) + " is longer than the " +
                                        std::to_string(f.End - f.Next) + " values left in the record");
                f.Next += static_cast<std::size_t>(n);
                return true;
            }
            case RecordType::BinaryObjectString: {
                if (!Accepts(declared, NodeKind::String, nullptr))
                    return Fail(at, SlotText(f) + " is declared " + DescribeMemberType(*declared) + " but holds a string");
                ++f.Next;
                return ReadStringRecord(at, slot, false);
            }
            case RecordType::MemberReference: {
                std::int32_t id = 0;
                if (!I32(id, "a reference")) return false;
                if (id <= 0) return Fail(at, "reference to id " + std::to_string(id) + ", which is not positive");
                _fixups.push_back({&slot, declared, id, f.Sequence, at});
                ++f.Next;
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                // Boxed primitives fit object and system class slots (nullables among them), nothing else.
                if (stringItems || (declared != nullptr && (declared->Type == BinaryType::String ||
                                                            declared->Type == BinaryType::Class ||
                                                            declared->Type == BinaryType::PrimitiveArray ||
                                                            declared->Type == BinaryType::StringArray ||
                                                            declared->Type == BinaryType::ObjectArray)))
                    return Fail(at, SlotText(f) + " is declared " + DescribeMemberType(*declared) + " but holds a primitive");
                PrimitiveType p{};
                if (!PrimitiveCode(p, "a typed primitive")) return false;
                ++f.Next;
                if (!Primitive(p, slot)) return false;
                slot.Boxed = true;
                return true;
            }
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const bool isArray = record == RecordType::BinaryArray || record == RecordType::ArraySinglePrimitive ||
                                     record == RecordType::ArraySingleObject || record == RecordType::ArraySingleString;
                if (!isArray && !Accepts(declared, NodeKind::Object, nullptr))
                    return Fail(at, SlotText(f) + " is declared " + DescribeMemberType(*declared) + " but holds an object");
                const std::string where = declared != nullptr && isArray ? SlotText(f) : std::string();
                const MemberType* expected = declared;
                ++f.Next;
                // `f` may move when the new record pushes a frame.
                if (!ReadNode(record, at, slot, true)) return false;
                if (isArray && !Accepts(expected, NodeKind::Array, slot.AsArray()))
                    return Fail(at, where + " is declared " + DescribeMemberType(*expected) + " but holds another array");
                return true;
            }
            default:
                return Fail(at, "record " + std::string(RecordTypeName(type)) + " (" + std::to_string(type) +
                                    ") where a value of " + SlotText(f) + " belongs");
        }
    }

    // ---- after the end ----

    bool ResolveFixups() {
        // Check everything first, in stream order, so the first bad reference is the one reported.
        for (const Fixup& fix : _fixups) {
            const auto position = _nodeIds.Find(fix.Id);
            if (!position)
                return Fail(fix.Offset, "reference to id " + std::to_string(fix.Id) + ", which is not in the file");
            const Node node = _nodes[*position];
            const NodeKind kind = KindOf(*node.Holder);
            if (!Accepts(fix.Declared, kind, node.Holder->AsArray()))
                return Fail(fix.Offset, "reference to id " + std::to_string(fix.Id) + " finds " + KindText(kind) +
                                            " where " + DescribeMemberType(*fix.Declared) + " is declared");
            if (const std::string* text = node.Holder->AsString()) {
                if (text->size() > _copyBudget)
                    return Fail(fix.Offset, "strings referenced too often for the file's size");
                _copyBudget -= text->size();
            }
            // A reference to a node that was defined no later than its holder may close a cycle.
            if (kind != NodeKind::String && node.Sequence <= fix.ContainerSequence) _mayCycle = true;
        }
        // The root leaves its holder for the graph. Then, from the back, each top-level node moves into the last
        // reference to it and the earlier ones copy from there: no reference count is touched twice.
        if (const auto rootPosition = _nodeIds.Find(_rootId)) {
            Node& root = _nodes[*rootPosition];
            _root = std::move(*root.Holder);
            root.Holder = &_root;
            root.TopLevel = false;
        }
        for (auto it = _fixups.rbegin(); it != _fixups.rend(); ++it) {
            Node& node = _nodes[*_nodeIds.Find(it->Id)];
            if (node.TopLevel) {
                std::construct_at(&it->Slot->Raw(), std::move(node.Holder->Raw()));
                node.Holder = it->Slot;
                node.TopLevel = false;
            } else {
                std::construct_at(&it->Slot->Raw(), node.Holder->Raw());
            }
        }
        return true;
    }

    std::optional<Graph> MakeGraph() {
        const auto rootPosition = _nodeIds.Find(_rootId);
        if (!rootPosition) {
            Fail(1, "root id " + std::to_string(_rootId) + " is not in the file");
            return std::nullopt;
        }
        Graph graph;
        if (_mayCycle) {
            std::vector<ObjectPtr> objects;
            std::vector<ArrayPtr> arrays;
            for (const Node& n : _nodes) {
                if (ObjectPtr o = n.Holder->SharedObject()) objects.push_back(std::move(o));
                if (ArrayPtr a = n.Holder->SharedArray()) arrays.push_back(std::move(a));
            }
            graph.AdoptCycles(std::move(objects), std::move(arrays));
        }
        graph.Root = std::move(_root);
        if (_containers <= Graph::ShallowNodes) graph.MarkShallow();
        _succeeded = true;
        return graph;
    }

    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _pos = 0;
    const ReadLimits& _limits;
    ReadError& _error;
    std::vector<ReadError>* _warnings;
    bool _failed = false;
    bool _succeeded = false;
    std::int32_t _rootId = 0;
    std::size_t _valueBudget = 0;
    std::size_t _copyBudget = 0;
    std::uint32_t _sequence = 0;
    std::size_t _containers = 0;  // objects and arrays made, inline ones included
    bool _mayCycle = false;
    IdTable _nodeIds;
    IdTable _classIds;
    IdTable _libraryIds;
    std::vector<Node> _nodes;
    std::vector<std::shared_ptr<const ClassInfo>> _classes;
    std::vector<std::string> _libraries;
    std::vector<Frame> _frames;
    std::vector<Fixup> _fixups;
    StableSlots _topLevel;  // records at the top level, kept in place for references
    Value _root;
    NodePool* _pool;
};

}  // namespace

std::optional<Graph> NrbfReader::Read(std::span<const std::uint8_t> bytes, ReadError& error,
                                      std::vector<ReadError>* warnings, const ReadLimits& limits) {
    error = {};
    Decoder decoder(bytes, limits, error, warnings);
    return decoder.Run();
}

std::optional<Graph> NrbfReader::Read(std::span<const std::uint8_t> bytes, std::string_view fileName) {
    ReadError error;
    std::vector<ReadError> warnings;
    std::optional<Graph> graph = Read(bytes, error, &warnings);
    for (const ReadError& w : warnings)
        Log::Warning("nrbf: " + std::string(fileName) + ": offset " + std::to_string(w.Offset) + ": " + w.Message);
    if (!graph)
        Log::Error("nrbf: " + std::string(fileName) + ": offset " + std::to_string(error.Offset) + ": " +
                   error.Message);
    return graph;
}

std::optional<Graph> NrbfReader::Read(std::string_view bytes, std::string_view fileName) {
    return Read(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                fileName);
}

}  // namespace platform::nrbf
