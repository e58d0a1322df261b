#include "platform/scene/ContentJson.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace platform {
namespace {

std::string DumpScalar(const ContentJson& value) {
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

// Writes the compact text of `value` into `out` until it holds more than `limit` characters. Only what is shown is
// visited: every level adds a bracket, so the recursion is no deeper than `limit`, however deep the value.
void AppendJson(const ContentJson& value, std::string& out, std::size_t limit) {
    if (out.size() > limit) return;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        out.append(DumpScalar(text.size() > limit ? ContentJson(text.substr(0, limit + 1)) : value));
        return;
    }
    if (!value.is_structured()) {
        out.append(DumpScalar(value));
        return;
    }
    const bool object = value.is_object();
    out.push_back(object ? '{' : '[');
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
        if (!first) out.push_back(',');
        first = false;
        if (object) out.append(DumpScalar(ContentJson(it.key()))).push_back(':');
        AppendJson(*it, out, limit);
    }
    out.push_back(object ? '}' : ']');
}

}  // namespace

std::string DescribeJson(const ContentJson& value) {
    constexpr size_t MaxLength = 48;
    std::string text;
    AppendJson(value, text, MaxLength);
    if (text.size() > MaxLength) text = text.substr(0, MaxLength - 3) + "...";
    return text;
}

std::string JoinNames(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "(none)" : out;
}

namespace {

// Builds the document like the library's own parser, but keeps where and why it stopped instead of throwing: a
// syntax error and a number too large for a double (which the library reports apart) end the same way. It also
// refuses what the library takes silently: a key written twice in one object (the library keeps the last), and
// nesting so deep that any recursive walk of the value (copy, print, decode) would run out of stack.
class CheckedSax : public nlohmann::detail::json_sax_dom_parser<ContentJson> {
    using Base = json_sax_dom_parser<ContentJson>;

public:
    explicit CheckedSax(ContentJson& out) : Base(out, false) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& /*token*/, const Exception& e) {
        Position = position;
        What = e.what();
        Failed = true;
        return false;
    }

    bool null() { return Value() && Base::null(); }
    bool boolean(bool v) { return Value() && Base::boolean(v); }
    bool number_integer(number_integer_t v) { return Value() && Base::number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return Value() && Base::number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& text) { return Value() && Base::number_float(v, text); }
    bool string(string_t& v) { return Value() && Base::string(v); }
    bool binary(binary_t& v) { return Value() && Base::binary(v); }

    bool start_object(std::size_t len) { return Open(false) && Base::start_object(len); }
    bool start_array(std::size_t len) { return Open(true) && Base::start_array(len); }
    bool end_object() {
        _open.pop_back();
        return Base::end_object();
    }
    bool end_array() {
        _open.pop_back();
        return Base::end_array();
    }

    bool key(string_t& name) {
        Level& level = _open.back();
        if (!level.Keys.insert(name).second) {
            Stop("the key " + DumpScalar(ContentJson(name)) + " appears twice in " +
                 (_open.size() == 1 ? std::string("the top object") : "the object at " + PathOf(_open.size())) +
                 " (expected each key once)");
            return false;
        }
        level.Key = name;
        return Base::key(name);
    }

    bool Failed = false;
    // A refusal of this reader, not the library's: no position is known then.
    bool Refused = false;
    std::size_t Position = 0;
    std::string What;

private:
    struct Level {
        bool Array = false;
        std::size_t Count = 0;  // entries begun so far, for an array
        std::string Key;        // the member being read, for an object
        std::unordered_set<std::string> Keys;
    };

    bool Value() {
        if (!_open.empty() && _open.back().Array) ++_open.back().Count;
        return true;
    }

    bool Open(bool array) {
        Value();
        if (_open.size() >= MaxContentJsonDepth) {
            Stop("nesting deeper than " + std::to_string(MaxContentJsonDepth) + " levels (expected at most " +
                 std::to_string(MaxContentJsonDepth) + ")");
            return false;
        }
        _open.push_back(Level{array, 0, {}, {}});
        return true;
    }

    // "rooms[2].name": where the first `levels` open containers lead.
    std::string PathOf(std::size_t levels) const {
        std::string path;
        for (std::size_t i = 0; i + 1 < levels; ++i) {
            if (_open[i].Array) {
                path.append("[").append(std::to_string(_open[i].Count - 1)).append("]");
            } else {
                if (!path.empty()) path.push_back('.');
                path.append(_open[i].Key);
            }
        }
        return path;
    }

    void Stop(std::string why) {
        Failed = true;
        Refused = true;
        What = std::move(why);
    }

    std::vector<Level> _open;
};

}  // namespace

bool ParseContentJson(std::string_view text, ContentJson& out, std::string& error) {
    ContentJson parsed;
    CheckedSax sax(parsed);
    ContentJson::sax_parse(text.begin(), text.end(), &sax);
    if (!sax.Failed) {
        out = std::move(parsed);
        return true;
    }
    if (sax.Refused) {
        error = "refused JSON: " + sax.What;
        return false;
    }
    // The author gets a line and a column instead of a byte offset.
    size_t offset = sax.Position > 0 ? sax.Position - 1 : 0;
    if (offset > text.size()) offset = text.size();
    int line = 1;
    int column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // Keep only the library's description of what it met: "syntax error while parsing ..." from "[json.exception.
    // parse_error.101] parse error at line 1, column 2: syntax error ...", "number overflow parsing '1e999'" from
    // "[json.exception.out_of_range.406] number overflow parsing '1e999'".
    std::string detail = sax.What;
    if (auto pos = detail.find("] "); pos != std::string::npos) detail = detail.substr(pos + 2);
    if (auto pos = detail.find(": "); detail.rfind("parse error", 0) == 0 && pos != std::string::npos)
        detail = detail.substr(pos + 2);
    error = "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + detail;
    return false;
}

}  // namespace platform
