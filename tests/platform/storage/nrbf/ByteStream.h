#pragma once
// Builds streams of the binary object format byte by byte, straight from the format's record layouts, so tests can
// state expected writer output and feed the reader hand-made (and hand-broken) files.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::test::bytes {

using namespace platform::nrbf;

class ByteStream {
public:
    ByteStream& U8(std::uint8_t v) {
        Bytes.push_back(v);
        return *this;
    }
    ByteStream& Raw(std::initializer_list<std::uint8_t> v) {
        Bytes.insert(Bytes.end(), v.begin(), v.end());
        return *this;
    }
    ByteStream& I32(std::int32_t v) { return Little(static_cast<std::uint32_t>(v), 4); }
    ByteStream& I64(std::int64_t v) { return Little(static_cast<std::uint64_t>(v), 8); }
    ByteStream& U64(std::uint64_t v) { return Little(v, 8); }
    ByteStream& Little(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) Bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    // Length in 7-bit groups, low group first, high bit set on every byte but the last; then the UTF-8 bytes.
    ByteStream& Lps(std::string_view s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            Bytes.push_back(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        Bytes.push_back(static_cast<std::uint8_t>(n));
        Bytes.insert(Bytes.end(), s.begin(), s.end());
        return *this;
    }

    // SerializationHeaderRecord: type 0, RootId, HeaderId -1, version 1.0.
    ByteStream& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    ByteStream& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Lps(name); }
    ByteStream& String(std::int32_t id, std::string_view text) { return U8(6).I32(id).Lps(text); }
    ByteStream& Reference(std::int32_t id) { return U8(9).I32(id); }
    ByteStream& Null() { return U8(10); }
    ByteStream& End() { return U8(11); }
    // ClassInfo: id, name, member count, member names.
    ByteStream& ClassInfo(std::int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
        I32(id).Lps(name).I32(static_cast<std::int32_t>(members.size()));
        for (std::string_view m : members) Lps(m);
        return *this;
    }

    std::vector<std::uint8_t> Bytes;
};

}  // namespace tesmora::test::bytes
