/*
 * Reads typed members of one decoded record, with a single error string as the whole state: while
 * it is empty, the record still fits. The constructor may fill it at once, and from then on each
 * getter returns its default without reading the record. A caller can therefore read its members
 * in a row and ask Finish once at the end. The record is held by reference and must outlive the
 * check.
 */
#include "game/level/progress/RecordCheck.h"

namespace GameEngine {

namespace nrbf = platform::nrbf;

RecordCheck::RecordCheck(const nrbf::Object& object, std::string_view className) : _object(object) {
    if (object.ClassName() != className || object.Library() != nrbf::LibraryName)
        _error = "holds a " + object.ClassName() + " of library \"" + object.Library() + "\" (expected " +
                 std::string(className) + ")";
}

// Writes to the caller's string only on failure; on success any text already there stays.
bool RecordCheck::Finish(std::string* error) const {
    if (error != nullptr && !_error.empty()) *error = _error;
    return _error.empty();
}

void RecordCheck::Fail(std::string_view name, std::string_view expected) {
    if (!_error.empty()) return;  // the first reason is the one worth reading
    _error = "member " + std::string(name) + " of " + _object.ClassName() + " holds " + _object.Describe(name) +
             " (expected " + std::string(expected) + ")";
}

// Puts the element's place before its own reason, so a failure at index 2 of Slots starts with
// "Slots[2] ".
void RecordCheck::Nested(std::string_view name, std::size_t index, const std::string& error) {
    if (!_error.empty()) return;
    _error = std::string(name) + "[" + std::to_string(index) + "] " + error;
}

std::string RecordCheck::String(std::string_view name) {
    if (!Ok()) return {};
    if (std::optional<std::string> value = _object.GetString(name)) return std::move(*value);
    if (!_object.IsNullMember(name)) Fail(name, "String");
    return {};
}

bool RecordCheck::Bool(std::string_view name) {
    if (!Ok()) return false;
    if (std::optional<bool> value = _object.GetBool(name)) return *value;
    Fail(name, "Boolean");
    return false;
}

std::int32_t RecordCheck::Int32(std::string_view name) {
    if (!Ok()) return 0;
    if (std::optional<std::int32_t> value = _object.GetInt32(name)) return *value;
    Fail(name, "Int32");
    return 0;
}

nrbf::DateTime RecordCheck::Date(std::string_view name) {
    if (!Ok()) return {};
    if (std::optional<nrbf::DateTime> value = _object.GetDateTime(name)) return *value;
    Fail(name, "DateTime");
    return {};
}

std::optional<std::vector<const nrbf::Object*>> RecordCheck::Records(std::string_view name) {
    if (!Ok()) return std::nullopt;
    if (auto items = _object.GetObjectArray(name)) return items;
    // A null array also returns nullopt but leaves Ok() true, so only the error tells the two
    // apart.
    if (!_object.IsNullMember(name)) Fail(name, "an array of records");
    return std::nullopt;
}

}  // namespace GameEngine
