/*
 * Reads checked values out of parsed JSON and turns each problem into one line of text. Parse or
 * ParseObject yields the document; the typed reads then look up a member, test its kind and copy
 * it out, while the list and object reads return pointers into the document, which must outlive
 * them. Every report passes through Error, which builds the line, and Emit, which counts it and
 * delivers it. A failed read leaves its output untouched and the reader usable, so a caller can go
 * on and collect several problems in one pass.
 */
#include "platform/scene/JsonReader.h"

#include "platform/log/Log.h"

namespace platform {

// The source name is copied, but the vector is only pointed to, so it must outlive the reader.
JsonReader::JsonReader(std::string_view source, std::vector<std::string>* errors)
    : _source(source), _errors(errors) {}

// The count rises for logged lines as well as collected ones, so comparing ErrorCount before and
// after a group of reads shows whether any of them reported.
void JsonReader::Emit(std::string line) {
    ++_count;
    if (_errors) _errors->push_back(std::move(line));
    else Log::Error(line);
}

std::optional<ContentJson> JsonReader::Parse(std::string_view text, std::string_view fallback) {
    ContentJson json;
    std::string syntax;
    if (ParseContentJson(text, json, syntax)) return json;
    // Error takes no fallback of its own, so it is joined to the parser's message here: "nothing
    // loaded" gives "<syntax>; nothing loaded".
    Error({}, fallback.empty() ? syntax : syntax + "; " + std::string(fallback));
    return std::nullopt;
}

std::optional<ContentJson> JsonReader::ParseObject(std::string_view text, std::string_view what,
                                                   std::string_view fallback) {
    std::optional<ContentJson> json = Parse(text, fallback);
    // An empty result was already reported by Parse. Only text that parsed to another kind, such
    // as an array, is reported here, so a failure yields one line and never two.
    if (json && !json->is_object()) {
        Expected({}, what, *json, fallback);
        return std::nullopt;
    }
    return json;
}

// With source "a.json", path "maps[2].name" and message "bad", the line is "a.json: maps[2].name:
// bad"; with an empty path it is "a.json: bad".
bool JsonReader::Error(std::string_view path, std::string_view message) {
    std::string line = _source;
    line.append(": ");
    if (!path.empty()) line.append(path).append(": ");
    line.append(message);
    Emit(std::move(line));
    return false;
}

namespace {

// Shared by Expected and Missing so that both word their lines alike; they differ only in whether
// `got` describes a value or is the word "nothing".
std::string ExpectedGot(std::string_view what, std::string_view got, std::string_view fallback) {
    std::string message = "expected ";
    message.append(what).append(", got ").append(got);
    if (!fallback.empty()) message.append("; ").append(fallback);
    return message;
}

}  // namespace

bool JsonReader::Expected(std::string_view path, std::string_view what, const ContentJson& got,
                          std::string_view fallback) {
    return Error(path, ExpectedGot(what, DescribeJson(got), fallback));
}

bool JsonReader::Missing(std::string_view path, std::string_view what, std::string_view fallback) {
    return Error(path, ExpectedGot(what, "nothing", fallback));
}

std::string JsonReader::Member(std::string_view path, std::string_view key) {
    std::string out(path);
    if (!out.empty()) out.push_back('.');
    out.append(key);
    return out;
}

std::string JsonReader::Index(std::string_view path, std::size_t index) {
    std::string out(path);
    out.push_back('[');
    out.append(std::to_string(index)).push_back(']');
    return out;
}

// The pointer refers to the value inside `object`, so it is valid only while that object lives and
// is not changed.
const ContentJson* JsonReader::Find(const ContentJson& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

namespace {

// The member, or null; a required one that is absent is reported. `present` says whether to go on checking.
const ContentJson* Lookup(JsonReader& r, const ContentJson& object, std::string_view path, std::string_view key,
                          JsonReader::Need need, std::string_view what, std::string_view fallback, bool& ok) {
    const ContentJson* v = JsonReader::Find(object, key);
    ok = true;
    // `ok` turns false only for a required member that is absent. The callers return it when the
    // pointer is null, which makes an absent optional member a success.
    if (!v && need == JsonReader::Need::Required) ok = r.Missing(JsonReader::Member(path, key), what, fallback);
    return v;
}

// A member of one JSON kind (`is`) read as T.
template <class T>
bool ReadScalar(JsonReader& r, const ContentJson& object, std::string_view path, std::string_view key, T& out,
                JsonReader::Need need, std::string_view fallback, std::string_view what,
                bool (ContentJson::*is)() const noexcept) {
    bool ok = true;
    const ContentJson* v = Lookup(r, object, path, key, need, what, fallback, ok);
    if (!v) return ok;
    // A member written as null is present, so it fails the kind test and is reported even when the
    // member is optional. Testing first also keeps get<T> from meeting a value of another kind.
    if (!((*v).*is)()) return r.Expected(JsonReader::Member(path, key), what, *v, fallback);
    out = v->get<T>();
    return true;
}

}  // namespace

bool JsonReader::Text(const ContentJson& object, std::string_view path, std::string_view key, std::string& out,
                      Need need, std::string_view fallback) {
    return ReadScalar(*this, object, path, key, out, need, fallback, "a text", &ContentJson::is_string);
}

bool JsonReader::Name(const ContentJson& object, std::string_view path, std::string_view key, std::string& out,
                      std::string_view what, Need need, std::string_view fallback) {
    bool ok = true;
    const ContentJson* v = Lookup(*this, object, path, key, need, what, fallback, ok);
    if (!v) return ok;
    // The kind is tested before get_ref, which throws on a value that is not a string. Only a
    // zero-length text is refused; one made of spaces passes.
    if (!v->is_string() || v->get_ref<const std::string&>().empty())
        return Expected(Member(path, key), what, *v, fallback);
    out = v->get<std::string>();
    return true;
}

bool JsonReader::Flag(const ContentJson& object, std::string_view path, std::string_view key, bool& out, Need need,
                      std::string_view fallback) {
    return ReadScalar(*this, object, path, key, out, need, fallback, "true or false", &ContentJson::is_boolean);
}

bool JsonReader::Number(const ContentJson& object, std::string_view path, std::string_view key, float& out,
                        Need need, std::string_view fallback) {
    return ReadScalar(*this, object, path, key, out, need, fallback, "a number", &ContentJson::is_number);
}

std::string JsonReader::WholeRange(std::int64_t min, std::int64_t max) {
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

// Both limits are inclusive. The kind is tested before any conversion, and the unsigned check
// comes before the signed one: 18446744073709551615 read as signed would be -1 and would pass a
// range starting at -1.
bool JsonReader::Whole(const ContentJson& object, std::string_view path, std::string_view key, std::int64_t& out,
                       std::int64_t min, std::int64_t max, Need need, std::string_view fallback) {
    bool ok = true;
    const std::string what = WholeRange(min, max);
    const ContentJson* v = Lookup(*this, object, path, key, need, what, fallback, ok);
    if (!v) return ok;
    // A huge unsigned value must not wrap into the range.
    const bool fits = v->is_number_integer() &&
                      (!v->is_number_unsigned() || v->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) &&
                      v->get<std::int64_t>() >= min && v->get<std::int64_t>() <= max;
    // With limits 0 and 10, the values 11, -1, "5" and 3.5 all end here, and `out` keeps what it
    // had.
    if (!fits) return Expected(Member(path, key), what, *v, fallback);
    out = v->get<std::int64_t>();
    return true;
}

namespace {

// The member under `key` when it is of the kind `is` tests, else null (reported when present, or required).
const ContentJson* Container(JsonReader& r, const ContentJson& object, std::string_view path, std::string_view key,
                             JsonReader::Need need, std::string_view fallback, std::string_view what,
                             bool (ContentJson::*is)() const noexcept) {
    bool ok = true;
    const ContentJson* v = Lookup(r, object, path, key, need, what, fallback, ok);
    if (!v) return nullptr;
    // Null comes back for an absent optional member and for a reported one alike; a caller that
    // must tell them apart can compare ErrorCount.
    if (!((*v).*is)()) {
        r.Expected(JsonReader::Member(path, key), what, *v, fallback);
        return nullptr;
    }
    return v;
}

}  // namespace

const ContentJson* JsonReader::List(const ContentJson& object, std::string_view path, std::string_view key, Need need,
                                    std::string_view fallback) {
    return Container(*this, object, path, key, need, fallback, "a list", &ContentJson::is_array);
}

const ContentJson* JsonReader::Object(const ContentJson& object, std::string_view path, std::string_view key,
                                      Need need, std::string_view fallback) {
    return Container(*this, object, path, key, need, fallback, "an object", &ContentJson::is_object);
}

bool JsonReader::OnlyKeys(const ContentJson& object, std::string_view path,
                          std::initializer_list<std::string_view> known, std::string_view fallback) {
    // A value that is not an object has no keys to check, so it passes without a line; its kind
    // has to be checked by another read.
    if (!object.is_object()) return true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (std::string_view name : known) found = found || it.key() == name;
        if (found) continue;
        std::string list;
        for (std::string_view name : known) list.append(list.empty() ? "" : ", ").append(name);
        // The stray key is wrapped as a JSON text so that it is described like any other value.
        // Returning here means that one call reports one unknown key, the first in the file's
        // order, even if more follow.
        return Expected(Member(path, it.key()), "one of the fields " + list, ContentJson(it.key()), fallback);
    }
    return true;
}

}  // namespace platform
