#pragma once
// Reads the members of one record from a decoded save file and keeps the first reason it does not fit (another
// class, a missing member, a member of another type), so that each FromGraph reads as the list of its members and
// reports one clear line. Files are untrusted: nothing here converts between types or trusts a class name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/nrbf/Graph.h"

namespace GameEngine {

class RecordCheck {
public:
    // Checks that `object` is an instance of `className` from the game's library.
    RecordCheck(const platform::nrbf::Object& object, std::string_view className);

    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }
    // Hands the reason to the caller's error slot (when given) and says whether the record fits.
    bool Finish(std::string* error) const;

    // Each getter gives the member's value, or a default after recording why it does not fit.
    // A null string reads as empty: the game never tells them apart.
    std::string String(std::string_view name);
    bool Bool(std::string_view name);
    std::int32_t Int32(std::string_view name);
    platform::nrbf::DateTime Date(std::string_view name);
    // The elements of an array of records (nullptr for a null element); none for a null array. Each element that
    // is not null must be an object; its class is the element reader's to check.
    std::optional<std::vector<const platform::nrbf::Object*>> Records(std::string_view name);

    // Records the reason for a nested record that did not fit, under this member and index.
    void Nested(std::string_view name, std::size_t index, const std::string& error);

private:
    void Fail(std::string_view name, std::string_view expected);

    const platform::nrbf::Object& _object;
    std::string _error;
};

}  // namespace GameEngine
