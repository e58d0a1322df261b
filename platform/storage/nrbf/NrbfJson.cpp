/*
 * Turns a decoded object graph into indented JSON text, either from a graph in memory or after
 * reading and decoding a file. The append helpers write single strings, numbers and dates, and
 * Dumper puts them together. Emit writes a scalar whole, but for an object or array it writes just
 * the opening lines and pushes a frame; Run then writes one member or item per turn and closes the
 * node when its frame runs out. They all append to one string, so the order of calls is the order
 * of the output. Two sets of node addresses decide whether a node is expanded or written as a
 * reference.
 */
#include "platform/storage/nrbf/NrbfJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <unordered_set>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/nrbf/NrbfReader.h"

namespace platform::nrbf {

namespace {

// Deep graphs (a long chain of references) must not make the dump recurse or indent without end.
constexpr std::size_t MaxIndent = 64;

void AppendEscaped(std::string& out, std::string_view text) {
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
            ++i;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            ++i;
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
        } else {
            // Copy a well-formed UTF-8 sequence; anything else becomes the replacement character.
            std::size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
            // The length test comes first, so a sequence cut off by the end of the text is refused
            // before the loop reads past it.
            bool ok = len != 0 && i + len <= text.size();
            for (std::size_t k = 1; ok && k < len; ++k)
                ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (ok) {
                out.append(text.substr(i, len));
                i += len;
            } else {
                out += "\\ufffd";
                // Skips just the one bad byte: in C3 41 the lead byte becomes a replacement
                // character and the 'A' after it is kept.
                ++i;
            }
        }
    }
    out.push_back('"');
}

void AppendDouble(std::string& out, double v) {
    // JSON has no literals for NaN and the infinities, so they go out as quoted strings.
    if (std::isnan(v)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(v)) {
        out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double;
    // 64 bytes are more than that ever takes.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    out += text;
    // Keep whole numbers recognisable as floating point.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// to_chars treats the 8-bit types as numbers too, so a byte of 65 comes out as 65 and not as the
// letter A. The longest 64-bit value takes 20 characters, well inside the buffer.
template <class T>
void AppendInt(std::string& out, T v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    out.append(buf, static_cast<std::size_t>(end - buf));
}

// Encodes one code point in one to four bytes, the lead byte telling how many: 0x20AC becomes E2
// 82 AC. The range is left to the caller; the reader's Utf8Char has already refused surrogates and
// anything past 0x10FFFF.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

const char* KindName(DateTimeKind k) {
    switch (k) {
        case DateTimeKind::Utc: return "Utc";
        case DateTimeKind::Local: return "Local";
        default: return "Unspecified";
    }
}

// "YYYY-MM-DDTHH:MM:SS.ffffff" of the ticks, cut to whole microseconds.
std::string IsoText(std::int64_t ticks) {
    // A tick is 100 nanoseconds. The divisions here truncate toward zero, so the arithmetic counts
    // on ticks of zero or more.
    const std::int64_t micro = ticks / 10;
    std::int64_t days = micro / 86400000000LL;
    std::int64_t rest = micro % 86400000000LL;
    // Days since 0001-01-01 to a civil date (proleptic Gregorian), shifted to an era starting 0000-03-01.
    days += 306;
    // 146097 days make 400 Gregorian years, after which the leap-year pattern repeats.
    const std::int64_t era = days / 146097;
    const std::int64_t doe = days - era * 146097;
    // The three corrections take out the leap days, so that dividing by 365 gives the year within
    // the era, 0 to 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t year = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, which puts the leap day at the very end of the year. Five
    // months from March take 153 days, hence the fraction.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a year that began in March, so they belong to the next civil
    // year. Ticks 0 gives days 306, year 0, doy 306, mp 10, day 1 and month 1, and this step makes
    // it 0001-01-01.
    if (month <= 2) ++year;
    const std::int64_t hour = rest / 3600000000LL;
    rest %= 3600000000LL;
    const std::int64_t minute = rest / 60000000LL;
    rest %= 60000000LL;
    const std::int64_t second = rest / 1000000LL;
    const std::int64_t us = rest % 1000000LL;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%06lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(hour),
                  static_cast<long long>(minute), static_cast<long long>(second), static_cast<long long>(us));
    return buf;
}

const char* BinaryTypeName(BinaryType t) {
    switch (t) {
        case BinaryType::Primitive: return "Primitive";
        case BinaryType::String: return "String";
        case BinaryType::Object: return "Object";
        case BinaryType::SystemClass: return "SystemClass";
        case BinaryType::Class: return "Class";
        case BinaryType::ObjectArray: return "ObjectArray";
        case BinaryType::StringArray: return "StringArray";
        case BinaryType::PrimitiveArray: return "PrimitiveArray";
    }
    // Reached only by a value outside the enumerators. With no default in the switch, the compiler
    // can warn when a new one is not handled.
    return "?";
}

const char* ShapeName(BinaryArrayKind k) {
    switch (k) {
        case BinaryArrayKind::Single: return "Single";
        case BinaryArrayKind::Jagged: return "Jagged";
        case BinaryArrayKind::Rectangular: return "Rectangular";
        case BinaryArrayKind::SingleOffset: return "SingleOffset";
        case BinaryArrayKind::JaggedOffset: return "JaggedOffset";
        case BinaryArrayKind::RectangularOffset: return "RectangularOffset";
    }
    return "?";
}

// Writes JSON with an explicit stack: objects are expanded where first met, later as {"$ref": id}, and inside
// themselves as {"$backref": id}.
class Dumper {
public:
    // Good for one call per Dumper, since the text is moved out at the end and _seen keeps its
    // entries. Nesting costs heap space in _frames, not call stack.
    std::string Run(const Value& root) {
        Emit(root, 0);
        while (!_frames.empty()) {
            Frame& f = _frames.back();
            const std::size_t count = f.ObjectNode ? f.ObjectNode->MemberCount() : f.ArrayNode->Items.size();
            // Copied out of the frame because the frame is popped, or may be moved by a push in
            // Emit, before the last use of the level.
            const std::size_t level = f.Level;
            if (f.Index >= count) {
                const bool isObject = f.ObjectNode != nullptr;
                const bool any = f.Index > 0;
                // The node is no longer open, so meeting it again from here on gives $ref instead
                // of $backref. It stays in _seen.
                _onPath.erase(f.Node);
                _frames.pop_back();
                // An array sits inside a wrapper object and needs two closings. With no items the
                // bracket follows directly, giving [].
                if (!isObject) {
                    if (any) Newline(level + 1);
                    _out += ']';
                }
                Newline(level);
                _out += '}';
                continue;
            }
            // Advanced before Emit is called: a nested node pushes a frame, which can reallocate
            // _frames and leave f dangling.
            const std::size_t i = f.Index++;
            if (f.ObjectNode) {
                // No test for the first member is needed, as $class and $id already stand before
                // it.
                _out += ',';
                Newline(level + 1);
                AppendEscaped(_out, f.ObjectNode->MemberName(i));
                _out += ": ";
                Emit(f.ObjectNode->MemberValue(i), level + 1);
            } else {
                if (i > 0) _out += ',';
                Newline(level + 2);
                Emit(f.ArrayNode->Items[i], level + 2);
            }
        }
        _out += '\n';
        return std::move(_out);
    }

private:
    // One of ObjectNode and ArrayNode is set, the other null; Node is the same address untyped, as
    // kept in _onPath. The pointers are borrowed, so the graph must stay alive and unchanged
    // during the run.
    struct Frame {
        const Object* ObjectNode;
        const Array* ArrayNode;
        const void* Node;
        std::size_t Index;
        std::size_t Level;  // indentation of the line the node starts on
    };

    void Newline(std::size_t level) {
        _out += '\n';
        _out.append(std::min(level, MaxIndent) * 2, ' ');
    }

    // Starts with a comma, so the node's first key has to be written by hand. The key is not
    // escaped; callers pass plain literals.
    void Key(const char* key, std::size_t level) {
        _out += ',';
        Newline(level + 1);
        _out += '"';
        _out += key;
        _out += "\": ";
    }

    // Writes a pair of the type's name and its detail: the primitive's name, the class name, a
    // class and library pair, or null where the type needs no detail, as in ["String", null].
    void ElementType(const MemberType& t) {
        _out += "[\"";
        _out += BinaryTypeName(t.Type);
        _out += "\", ";
        switch (t.Type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                _out += '"';
                _out += PrimitiveName(t.Primitive);
                _out += '"';
                break;
            case BinaryType::SystemClass: AppendEscaped(_out, t.TypeName); break;
            case BinaryType::Class:
                _out += '[';
                AppendEscaped(_out, t.TypeName);
                _out += ", ";
                AppendEscaped(_out, t.Library);
                _out += ']';
                break;
            default: _out += "null"; break;
        }
        _out += ']';
    }

    void IntList(const std::vector<std::int32_t>& v) {
        _out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0) _out += ", ";
            AppendInt(_out, v[i]);
        }
        _out += ']';
    }

    // The kind must match the alternative held in the variant, or std::get throws.
    void Scalar(const Value& v) {
        const Value::Storage& s = v.Raw();
        switch (v.Kind()) {
            case ValueKind::Null: _out += "null"; break;
            case ValueKind::Boolean: _out += std::get<bool>(s) ? "true" : "false"; break;
            case ValueKind::Byte: AppendInt(_out, std::get<std::uint8_t>(s)); break;
            case ValueKind::SByte: AppendInt(_out, std::get<std::int8_t>(s)); break;
            case ValueKind::Int16: AppendInt(_out, std::get<std::int16_t>(s)); break;
            case ValueKind::UInt16: AppendInt(_out, std::get<std::uint16_t>(s)); break;
            case ValueKind::Int32: AppendInt(_out, std::get<std::int32_t>(s)); break;
            case ValueKind::UInt32: AppendInt(_out, std::get<std::uint32_t>(s)); break;
            case ValueKind::Int64: AppendInt(_out, std::get<std::int64_t>(s)); break;
            case ValueKind::UInt64: AppendInt(_out, std::get<std::uint64_t>(s)); break;
            // Widened to double first, so the digits are those of the exact stored value: 0.1f
            // prints as 0.10000000149011612.
            case ValueKind::Single: AppendDouble(_out, static_cast<double>(std::get<float>(s))); break;
            case ValueKind::Double: AppendDouble(_out, std::get<double>(s)); break;
            case ValueKind::Char: {
                std::string text;
                AppendUtf8(text, std::get<Char>(s).CodePoint);
                AppendEscaped(_out, text);
                break;
            }
            case ValueKind::String: AppendEscaped(_out, std::get<std::string>(s)); break;
            // Kept as text, because a JSON number read as a double could lose digits.
            case ValueKind::Decimal:
                _out += "{\"Decimal\": ";
                AppendEscaped(_out, std::get<Decimal>(s).Text);
                _out += '}';
                break;
            case ValueKind::TimeSpan:
                _out += "{\"TimeSpanTicks\": ";
                AppendInt(_out, std::get<TimeSpan>(s).Ticks);
                _out += '}';
                break;
            // The ticks carry the exact value; the iso text beside them drops the last tenth of a
            // microsecond.
            case ValueKind::DateTime: {
                const DateTime& d = std::get<DateTime>(s);
                _out += "{\"DateTimeTicks\": ";
                AppendInt(_out, d.Ticks);
                _out += ", \"Kind\": \"";
                _out += KindName(d.Kind);
                _out += "\", \"iso\": \"";
                _out += IsoText(d.Ticks);
                _out += "\"}";
                break;
            }
            default: break;
        }
    }

    void Emit(const Value& v, std::size_t level) {
        // The reader marks a primitive as boxed when its own record names the type. That type is
        // written along, since the slot's declaration does not tell it.
        if (v.IsPrimitive() && v.Boxed) {
            _out += "{\"$boxed\": \"";
            _out += PrimitiveName(v.Primitive());
            _out += "\", \"value\": ";
            Scalar(v);
            _out += '}';
            return;
        }
        const Object* o = v.AsObject();
        const Array* a = v.AsArray();
        if (o == nullptr && a == nullptr) {
            Scalar(v);
            return;
        }
        // Identity goes by address and not by id, because Register lets negative ids repeat.
        const void* node = o != nullptr ? static_cast<const void*>(o) : a;
        const std::int32_t id = o != nullptr ? o->Id : a->Id;
        // The insert both tests and records: a first meeting falls through and is expanded, and a
        // later one writes the id alone, which is what ends cycles.
        if (_onPath.contains(node) || !_seen.insert(node).second) {
            _out += _onPath.contains(node) ? "{\"$backref\": " : "{\"$ref\": ";
            AppendInt(_out, id);
            _out += '}';
            return;
        }
        // Paired with the erase in Run, so each path below has to push a frame for this node.
        _onPath.insert(node);
        if (o != nullptr) {
            _out += "{";
            Newline(level + 1);
            _out += "\"$class\": ";
            AppendEscaped(_out, o->ClassName());
            Key("$id", level);
            AppendInt(_out, id);
            if (!o->Library().empty()) {
                Key("$library", level);
                AppendEscaped(_out, o->Library());
            }
            _frames.push_back({o, nullptr, node, 0, level});
            return;
        }
        _out += "{";
        Newline(level + 1);
        _out += "\"$array\": ";
        switch (a->Record) {
            case ArrayRecord::SinglePrimitive:
                _out += '"';
                _out += PrimitiveName(a->ElementType.Primitive);
                _out += "[]\"";
                break;
            case ArrayRecord::SingleString: _out += "\"String[]\""; break;
            case ArrayRecord::SingleObject: _out += "\"Object[]\""; break;
            case ArrayRecord::Binary: _out += "\"BinaryArray\""; break;
        }
        Key("$id", level);
        AppendInt(_out, id);
        // The other array records have one dimension and no lower bounds, and $array already names
        // their item type.
        if (a->Record == ArrayRecord::Binary) {
            Key("kind", level);
            _out += '"';
            _out += ShapeName(a->Shape);
            _out += '"';
            Key("rank", level);
            AppendInt(_out, a->Rank());
            // Items are written as one flat list, so the lengths are needed to tell the rows
            // apart: [2, 3] goes with six items.
            Key("lengths", level);
            IntList(a->Lengths);
            if (!a->LowerBounds.empty()) {
                Key("lowerBounds", level);
                IntList(a->LowerBounds);
            }
            Key("elementType", level);
            ElementType(a->ElementType);
        }
        Key("items", level);
        _out += '[';
        _frames.push_back({nullptr, a, node, 0, level});
    }

    std::string _out;
    std::vector<Frame> _frames;
    // Nodes whose frame is still open, a subset of _seen.
    std::unordered_set<const void*> _onPath;
    std::unordered_set<const void*> _seen;
};

}  // namespace

std::string NrbfJson::DumpJson(const Graph& graph) { return Dumper().Run(graph.Root); }

bool NrbfJson::DumpFile(const std::filesystem::path& path, std::ostream& out, std::string& error) {
    std::error_code ec;
    // The overload with an error code does not throw; a failed check is reported like a missing
    // file.
    if (!std::filesystem::exists(path, ec)) {
        error = path.string() + ": no such file";
        return false;
    }
    const std::optional<std::string> bytes = AtomicFile::ReadAll(path);
    if (!bytes) {
        error = path.string() + ": cannot be read";
        return false;
    }
    ReadError readError;
    std::vector<ReadError> warnings;
    // The span borrows from bytes, which must live until Read returns.
    const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    const std::optional<Graph> graph = NrbfReader::Read(span, readError, &warnings);
    // Logged before the result is checked, so warnings gathered ahead of a failure are not lost.
    for (const ReadError& w : warnings)
        Log::Warning("nrbf: " + path.string() + ": offset " + std::to_string(w.Offset) + ": " + w.Message);
    if (!graph) {
        error = path.string() + ": offset " + std::to_string(readError.Offset) + ": " + readError.Message;
        return false;
    }
    // The whole text is built in memory first, so a file that cannot be decoded leaves the stream
    // untouched.
    out << DumpJson(*graph);
    return static_cast<bool>(out);
}

}  // namespace platform::nrbf
