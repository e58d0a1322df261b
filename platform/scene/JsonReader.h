#pragma once
// The one checked reader of the game's JSON files (scenes, templates, render assets, input maps, progress, key
// bindings). Every problem is one line in one shape, "<file>: <path>: expected <what>, got <value>; <fallback>",
// so an author reads every file's errors the same way; the caller decides what the fallback is (skip the entry,
// keep the default). Keys keep the author's order (ContentJson), so errors come out in file order.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ContentJson.h"

namespace platform {

class JsonReader {
public:
    // Lines go to `errors`; with none they are logged as errors at once.
    JsonReader(std::string_view source, std::vector<std::string>* errors);

    enum class Need { Optional, Required };

    const std::string& Source() const { return _source; }
    int ErrorCount() const { return _count; }

    // The JSON of `text`, or none and one line: bad syntax and a number beyond the range of a double both read
    // "malformed JSON at line L, column C: ..."; a key written twice in one object and nesting deeper than
    // MaxContentJsonDepth read "refused JSON: ...". `fallback` ends the line ("nothing loaded").
    std::optional<ContentJson> Parse(std::string_view text, std::string_view fallback = {});
    // The same, and the top must be an object (else "expected <what>, got <value>").
    std::optional<ContentJson> ParseObject(std::string_view text, std::string_view what,
                                           std::string_view fallback = {});

    // "<file>: <path>: expected <what>, got <value>; <fallback>" (an empty path or fallback is left out). False, so
    // that readers can `return reader.Expected(...)`.
    bool Expected(std::string_view path, std::string_view what, const ContentJson& got,
                  std::string_view fallback = {});
    // The same for what is not there: "..., got nothing; ...".
    bool Missing(std::string_view path, std::string_view what, std::string_view fallback = {});
    // Any other line: "<file>: <path>: <message>".
    bool Error(std::string_view path, std::string_view message);

    // "a" + "b" -> "a.b" ("" + "b" -> "b"); "a" + 2 -> "a[2]".
    static std::string Member(std::string_view path, std::string_view key);
    static std::string Index(std::string_view path, std::size_t index);
    // The member `key` of `object`, or null (also when `object` is not an object).
    static const ContentJson* Find(const ContentJson& object, std::string_view key);

    // Typed reads of `object[key]`, reported at Member(path, key). Each sets `out` only from a fitting value and
    // returns false when it reported a line: a value of the wrong kind, or a required member that is absent. An
    // absent optional member leaves `out` and returns true.
    bool Text(const ContentJson& object, std::string_view path, std::string_view key, std::string& out,
              Need need = Need::Optional, std::string_view fallback = {});
    // A text that must not be empty ("a non-empty name" unless `what` says otherwise).
    bool Name(const ContentJson& object, std::string_view path, std::string_view key, std::string& out,
              std::string_view what = "a non-empty name", Need need = Need::Required, std::string_view fallback = {});
    bool Flag(const ContentJson& object, std::string_view path, std::string_view key, bool& out,
              Need need = Need::Optional, std::string_view fallback = {});
    bool Number(const ContentJson& object, std::string_view path, std::string_view key, float& out,
                Need need = Need::Optional, std::string_view fallback = {});
    // A whole number from `min` to `max`.
    bool Whole(const ContentJson& object, std::string_view path, std::string_view key, std::int64_t& out,
               std::int64_t min, std::int64_t max, Need need = Need::Optional, std::string_view fallback = {});
    // The list or object under `key`, or null (reported when present and of another kind, or required and absent).
    const ContentJson* List(const ContentJson& object, std::string_view path, std::string_view key,
                            Need need = Need::Optional, std::string_view fallback = {});
    const ContentJson* Object(const ContentJson& object, std::string_view path, std::string_view key,
                              Need need = Need::Optional, std::string_view fallback = {});
    // Reports the first key of `object` that is not in `known` ("expected one of the fields A, B, got "key"");
    // false when there is one.
    bool OnlyKeys(const ContentJson& object, std::string_view path, std::initializer_list<std::string_view> known,
                  std::string_view fallback = {});

    // Calls `read(entry, path)` for each entry of `list` that is an object, with its path ("maps[2]"); each other
    // entry gets "expected <what>, got <value>; <fallback>".
    template <class Read>
    void ForEachObject(const ContentJson& list, std::string_view path, std::string_view what, Read&& read,
                       std::string_view fallback = {}) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = Index(path, i);
            if (list[i].is_object()) read(list[i], at);
            else Expected(at, what, list[i], fallback);
        }
    }

    // "a whole number from 0 to 2147483647", the words Whole uses.
    static std::string WholeRange(std::int64_t min, std::int64_t max);

private:
    void Emit(std::string line);

    std::string _source;
    std::vector<std::string>* _errors;
    int _count = 0;
};

}  // namespace platform
