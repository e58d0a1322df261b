#pragma once
// The record kinds of the binary object format (the first byte of every record), shared by the reader, the writer
// and the dump.

#include <cstdint>
#include <string_view>

namespace platform::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// The record's name for messages ("ClassWithId"); "unknown" for bytes that are no record type.
std::string_view RecordTypeName(std::uint8_t type);

}  // namespace platform::nrbf
