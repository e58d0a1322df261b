/*
 * Turns replay text into frame-stamped events and expectations, and writes them back as text. Load
 * reads a file and hands it to Parse, which cuts the text into lines, splits each into words with
 * Tokenize and dispatches on the first word; ParseEvent decodes what follows "frame N". The
 * helpers report a problem through an error string, which Parse prefixes with source and line
 * number. Parsing goes on after a bad line, so one pass collects the problems of the whole text,
 * but a single one withholds the result. ToText and FormatEvent go the other way, using the same
 * names and quoting rules.
 */
#include "platform/input/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/input/Gamepads.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace platform {

namespace {

constexpr const char* KeyHint = "expected a key name such as A, 7, Space, LeftArrow, F1";
constexpr const char* PadButtonHint =
    "expected A, B, X, Y, LB, RB, Back, Start, Guide, LS, RS, DpadUp, DpadDown, DpadLeft or DpadRight";
constexpr const char* PadAxisHint = "expected LeftX, LeftY, RightX, RightY, LT or RT";
constexpr const char* MouseButtonHint = "expected Left, Right, Middle, Back, Forward or 0..4";
constexpr const char* EventHint = "expected key, mouse, pad, touch or focus";

// Splits a line into words; quoted text is one word. Stops at an unquoted '#'.
bool Tokenize(std::string_view line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                // A backslash escapes only a quote or another backslash. Before other characters
                // it is kept as text, so "a\b" stays three characters long.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word.push_back(line[i++]);
                } else if (q == '"') {
                    closed = true;
                    break;
                } else {
                    word.push_back(q);
                }
            }
            // A quoted text cannot run on to the next line, because the caller passes one line at
            // a time.
            if (!closed) {
                error = "unterminated quoted text (expected a closing \")";
                return false;
            }
        } else {
            // A bare word also ends at '#', so "D#note" gives the word D followed by a comment. A
            // quote in the middle of a bare word is an ordinary character.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                word.push_back(line[i++]);
        }
        // An empty quoted text ("") is pushed as well, so it counts as a word wherever the number
        // of words is checked.
        words.push_back(std::move(word));
    }
    return true;
}

// Accepts a decimal whole number that fills the entire word. "12x", "+3", an empty word and values
// that do not fit an int give none.
std::optional<int> ParseInt(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Like ParseInt, the whole word must be consumed, and the decimal separator is a point whatever
// the locale. from_chars also understands "inf" and "nan", which is why the result is checked for
// being finite.
std::optional<float> ParseFloat(std::string_view s) {
    float v = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string FormatFloat(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Leaves a plain word alone and quotes one that Tokenize would drop, split or cut short: empty, or
// containing a blank, tab, quote, '#' or backslash. For example, Test pad becomes "Test pad", and
// each inner quote or backslash gets a backslash in front.
std::string Quote(const std::string& word) {
    const bool plain = !word.empty() && word.find_first_of(" \t\"#\\") == std::string::npos;
    if (plain) return word;
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// Rebuilds a statement from its words, starting at index from. Spacing is reduced to single
// blanks, and quotes appear only where Quote needs them. An index past the last word gives an
// empty string.
std::string Joined(const std::vector<std::string>& words, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < words.size(); ++i) {
        if (!out.empty()) out.push_back(' ');
        out += Quote(words[i]);
    }
    return out;
}

// Parses the words of one event (after "frame N"). Empty error on success.
std::optional<InputEvent> ParseEvent(const std::vector<std::string>& w, std::size_t at, std::string& error) {
    // The caller must pass an index no greater than the number of words, or this unsigned
    // subtraction wraps. Parse calls with 2 after it has read a frame number from word 1, so at
    // least two words exist.
    const std::size_t n = w.size() - at;
    auto word = [&](std::size_t k) -> const std::string& { return w[at + k]; };
    // Fills in the error and returns nullopt, so a branch can reject its words with a single
    // return statement.
    auto usage = [&](const char* form) {
        error = "bad " + word(0) + " event \"" + Joined(w, at) + "\" (expected: " + form + ")";
        return std::nullopt;
    };
    auto number = [&](std::size_t k) -> std::optional<float> {
        auto v = ParseFloat(word(k));
        if (!v) error = "bad number \"" + word(k) + "\" (expected a decimal number)";
        return v;
    };
    if (n == 0) {
        error = std::string("missing event (") + EventHint + ")";
        return std::nullopt;
    }
    const std::string& device = word(0);
    if (device == "key") {
        // The word count is tested first, because word(1) and word(2) do no bounds check of their
        // own. The other devices follow the same order.
        if (n != 3 || (word(1) != "down" && word(1) != "up")) return usage("key down|up KEY");
        auto key = KeyCodes::FromName(word(2));
        if (!key) {
            error = "unknown key \"" + word(2) + "\" (" + KeyHint + ")";
            return std::nullopt;
        }
        return word(1) == "down" ? InputEvent::KeyPress(*key) : InputEvent::KeyRelease(*key);
    }
    if (device == "mouse") {
        const char* form = "mouse move X Y | mouse down|up BUTTON | mouse wheel DX DY";
        if (n < 2) return usage(form);
        if (word(1) == "move" || word(1) == "wheel") {
            if (n != 4) return usage(form);
            auto x = number(2);
            // number() has already written the error. Returning before the second coordinate is
            // parsed keeps the message on the first bad one.
            if (!x) return std::nullopt;
            auto y = number(3);
            if (!y) return std::nullopt;
            return word(1) == "move" ? InputEvent::MouseMoveTo({*x, *y}) : InputEvent::MouseScroll({*x, *y});
        }
        if (word(1) == "down" || word(1) == "up") {
            if (n != 3) return usage(form);
            auto b = Mouse::ButtonFromName(word(2));
            if (!b) {
                error = "unknown mouse button \"" + word(2) + "\" (" + MouseButtonHint + ")";
                return std::nullopt;
            }
            return word(1) == "down" ? InputEvent::MousePress(*b) : InputEvent::MouseRelease(*b);
        }
        return usage(form);
    }
    if (device == "pad") {
        const char* form = "pad SLOT connect [NAME] | pad SLOT disconnect | pad SLOT down|up BUTTON | pad SLOT axis AXIS VALUE";
        if (n < 3) return usage(form);
        auto slot = ParseInt(word(1));
        // The slot is checked here, before any pad event is built, so the events below carry a
        // slot from 0 to MaxPads - 1.
        if (!slot || *slot < 0 || *slot >= Gamepads::MaxPads) {
            error = "bad pad slot \"" + word(1) + "\" (expected 0 to " + std::to_string(Gamepads::MaxPads - 1) + ")";
            return std::nullopt;
        }
        const std::string& what = word(2);
        if (what == "connect") {
            // The name is optional: four words carry one, three leave it empty. A name with blanks
            // has to be quoted to count as one word.
            if (n > 4) return usage(form);
            return InputEvent::PadConnect(*slot, n == 4 ? word(3) : std::string());
        }
        if (what == "disconnect") {
            if (n != 3) return usage(form);
            return InputEvent::PadDisconnect(*slot);
        }
        if (what == "down" || what == "up") {
            if (n != 4) return usage(form);
            auto b = Gamepad::ButtonFromName(word(3));
            if (!b) {
                error = "unknown pad button \"" + word(3) + "\" (" + PadButtonHint + ")";
                return std::nullopt;
            }
            return what == "down" ? InputEvent::PadPress(*slot, *b) : InputEvent::PadRelease(*slot, *b);
        }
        if (what == "axis") {
            if (n != 5) return usage(form);
            auto a = Gamepad::AxisFromName(word(3));
            if (!a) {
                error = "unknown pad axis \"" + word(3) + "\" (" + PadAxisHint + ")";
                return std::nullopt;
            }
            // Any finite number passes; the axis value is not limited to a range here.
            auto v = number(4);
            if (!v) return std::nullopt;
            return InputEvent::PadMoveAxis(*slot, *a, *v);
        }
        return usage(form);
    }
    if (device == "touch") {
        const char* form = "touch ID begin|move X Y | touch ID end [X Y] | touch ID cancel";
        if (n < 3) return usage(form);
        // The id may be any int, negative ones included. It is not compared with the ids of other
        // touch events.
        auto id = ParseInt(word(1));
        if (!id) {
            error = "bad touch id \"" + word(1) + "\" (expected a whole number)";
            return std::nullopt;
        }
        const std::string& what = word(2);
        // "end" has two forms, told apart by the word count: "touch 1 end 130 200" has five words
        // and carries a position, "touch 1 end" has three and does not. With four words it matches
        // neither and falls through to the usage error.
        const bool positioned = what == "begin" || what == "move" || (what == "end" && n == 5);
        if (positioned) {
            if (n != 5) return usage(form);
            auto x = number(3);
            if (!x) return std::nullopt;
            auto y = number(4);
            if (!y) return std::nullopt;
            if (what == "begin") return InputEvent::TouchBegin(*id, {*x, *y});
            if (what == "move") return InputEvent::TouchMove(*id, {*x, *y});
            return InputEvent::TouchEnd(*id, {*x, *y});
        }
        if (what == "end" && n == 3) return InputEvent::TouchEnd(*id);
        if (what == "cancel" && n == 3) return InputEvent::TouchCancel(*id);
        return usage(form);
    }
    if (device == "focus") {
        if (n != 2 || word(1) != "lost") return usage("focus lost");
        return InputEvent::LoseFocus();
    }
    error = "unknown event \"" + device + "\" (" + EventHint + ")";
    return std::nullopt;
}

}  // namespace

// An explicit frame count wins even when something is pinned to a later frame. Otherwise the
// largest frame number counts: events at 12 and 40 with an expectation at 100 give 100. "end"
// expectations name no frame and are skipped, so a replay holding nothing else has length 0.
int Replay::Length() const {
    if (Frames > 0) return Frames;
    int last = 0;
    for (const auto& e : Events) last = std::max(last, e.Frame);
    for (const auto& x : Expectations)
        if (!x.AtEnd) last = std::max(last, x.Frame);
    return last;
}

ReplayParseResult Replay::Parse(std::string_view text, std::string source) {
    ReplayParseResult result;
    Replay replay;
    replay.Source = source;
    int lineNumber = 0;
    std::size_t pos = 0;
    // The comparison is <= so that a last line without a newline is still read, and a final
    // newline merely adds an empty line. For "a\nb" (size 3), pos goes 0, 2, 4 and the loop stops.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;

        std::vector<std::string> w;
        std::string error;
        auto fail = [&](const std::string& what) {
            result.Errors.push_back(source + ":" + std::to_string(lineNumber) + ": " + what);
        };
        if (!Tokenize(line, w, error)) {
            fail(error);
            continue;
        }
        // Blank lines and pure comments produce no words, but they have been counted, so later
        // line numbers match the file.
        if (w.empty()) continue;

        // Reads the frame number at word k and reports a missing, malformed or below-1 value
        // itself. Callers therefore just skip the line when it returns none.
        auto frameNumber = [&](std::size_t k, const char* statement) -> std::optional<int> {
            auto f = k < w.size() ? ParseInt(w[k]) : std::nullopt;
            if (!f || *f < 1) {
                fail(std::string("\"") + statement + "\" needs a frame number from 1 (got " +
                     (k < w.size() ? "\"" + w[k] + "\"" : std::string("nothing")) + ")");
                return std::nullopt;
            }
            return f;
        };

        const std::string& statement = w[0];
        if (statement == "frame") {
            auto f = frameNumber(1, "frame");
            if (!f) continue;
            auto event = ParseEvent(w, 2, error);
            if (!event) {
                fail(error);
                continue;
            }
            // Events are collected in file order, whatever their frame numbers; the sort after the
            // loop puts them in frame order.
            replay.Events.push_back({*f, *event, lineNumber});
        } else if (statement == "expect") {
            ReplayExpectation x;
            x.Line = lineNumber;
            x.Text = Joined(w, 0);
            // Index of the word that names the kind. In "expect frame 100 scene Level_1" it
            // becomes 3, so Kind is "scene" and Args starts at word 4; after "expect end" it is 2.
            std::size_t kindAt = 0;
            if (w.size() >= 2 && w[1] == "end") {
                x.AtEnd = true;
                kindAt = 2;
            } else if (w.size() >= 2 && w[1] == "frame") {
                auto f = frameNumber(2, "expect frame");
                if (!f) continue;
                x.Frame = *f;
                kindAt = 3;
            } else {
                fail("bad expectation \"" + Joined(w, 0) + "\" (expected: expect frame N KIND ... | expect end KIND ...)");
                continue;
            }
            // Also guards the assign below: with kindAt inside the list, kindAt + 1 is at most its
            // end, and a kind without arguments gets an empty Args.
            if (kindAt >= w.size()) {
                fail("expectation without a kind \"" + Joined(w, 0) + "\" (expected a kind such as scene or log)");
                continue;
            }
            // The kind is taken as it stands and not looked up, so an unknown name is no parse
            // error.
            x.Kind = w[kindAt];
            x.Args.assign(w.begin() + static_cast<std::ptrdiff_t>(kindAt) + 1, w.end());
            replay.Expectations.push_back(std::move(x));
        } else if (statement == "frames") {
            auto f = w.size() == 2 ? ParseInt(w[1]) : std::nullopt;
            if (!f || *f < 1) {
                fail("\"frames\" needs one frame count from 1 (got \"" + Joined(w, 1) + "\")");
                continue;
            }
            // A repeated "frames" line replaces the earlier value; "scene" and "touchscreen"
            // behave the same way.
            replay.Frames = *f;
        } else if (statement == "scene") {
            if (w.size() != 2) {
                fail("\"scene\" needs one scene name (got \"" + Joined(w, 1) + "\")");
                continue;
            }
            replay.Scene = w[1];
        } else if (statement == "touchscreen") {
            if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) {
                fail("\"touchscreen\" needs on or off (got \"" + Joined(w, 1) + "\")");
                continue;
            }
            replay.TouchScreen = w[1] == "on";
        } else {
            fail("unknown statement \"" + statement + "\" (expected frame, expect, frames, scene, touchscreen or a # comment)");
        }
    }
    // The sort must be stable: events of the same frame keep their file order, for example a pad's
    // connect ahead of its first button press. Expectations stay in file order.
    std::stable_sort(replay.Events.begin(), replay.Events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.Frame < b.Frame; });
    if (result.Errors.empty()) result.Result = std::move(replay);
    return result;
}

std::optional<Replay> Replay::Load(const std::filesystem::path& file) {
    // The error_code overload reports a file system failure as "not a regular file" instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("Replay \"" + file.string() + "\" not found (expected a replay text file)");
        return std::nullopt;
    }
    auto text = AtomicFile::ReadAll(file);
    if (!text) return std::nullopt;
    // Messages show the bare file name without its folder.
    ReplayParseResult parsed = Parse(*text, file.filename().string());
    for (const auto& e : parsed.Errors) Log::Error(e);
    // Empty when Parse found a problem, since it sets Result only for a text without errors.
    return std::move(parsed.Result);
}

// Writes the forms that ParseEvent reads, so a change to one side's wording has to be made on the
// other too. Which fields count depends on the type: Device is the pad slot or the touch id, Code
// the button or axis, and Position doubles as the wheel movement.
std::string Replay::FormatEvent(const InputEvent& e) {
    auto xy = [](Vector2 v) { return FormatFloat(v.x) + " " + FormatFloat(v.y); };
    const std::string pad = "pad " + std::to_string(e.Device) + " ";
    const std::string touch = "touch " + std::to_string(e.Device) + " ";
    switch (e.Type) {
        case InputEventType::KeyDown: return "key down " + std::string(KeyCodes::Name(e.Key));
        case InputEventType::KeyUp: return "key up " + std::string(KeyCodes::Name(e.Key));
        case InputEventType::MouseMove: return "mouse move " + xy(e.Position);
        case InputEventType::MouseButtonDown: return "mouse down " + std::string(Mouse::ButtonName(static_cast<MouseButton>(e.Code)));
        case InputEventType::MouseButtonUp: return "mouse up " + std::string(Mouse::ButtonName(static_cast<MouseButton>(e.Code)));
        case InputEventType::MouseWheel: return "mouse wheel " + xy(e.Position);
        case InputEventType::PadConnected: return pad + "connect" + (e.Name.empty() ? "" : " " + Quote(e.Name));
        case InputEventType::PadDisconnected: return pad + "disconnect";
        case InputEventType::PadButtonDown: return pad + "down " + std::string(Gamepad::ButtonName(static_cast<GamepadButton>(e.Code)));
        case InputEventType::PadButtonUp: return pad + "up " + std::string(Gamepad::ButtonName(static_cast<GamepadButton>(e.Code)));
        case InputEventType::PadAxis:
            return pad + "axis " + std::string(Gamepad::AxisName(static_cast<GamepadAxis>(e.Code))) + " " + FormatFloat(e.Value);
        case InputEventType::TouchBegan: return touch + "begin " + xy(e.Position);
        case InputEventType::TouchMoved: return touch + "move " + xy(e.Position);
        // The position is written only if the event has one, which keeps the two forms of "end"
        // distinct when the text is parsed again.
        case InputEventType::TouchEnded: return touch + "end" + (e.HasPosition ? " " + xy(e.Position) : "");
        case InputEventType::TouchCanceled: return touch + "cancel";
        case InputEventType::FocusLost: return "focus lost";
    }
    // Reached only for a type value outside the enumeration, as each case above returns.
    return {};
}

// Settings come first, then events, then expectations, each in stored order. A setting that was
// not given is left out rather than written with a default, so parsing the text leaves it unset
// again. Source and line numbers are not written.
std::string Replay::ToText() const {
    std::string out;
    if (!Scene.empty()) out += "scene " + Quote(Scene) + "\n";
    if (TouchScreen) out += std::string("touchscreen ") + (*TouchScreen ? "on" : "off") + "\n";
    if (Frames > 0) out += "frames " + std::to_string(Frames) + "\n";
    for (const auto& e : Events) out += "frame " + std::to_string(e.Frame) + " " + FormatEvent(e.Event) + "\n";
    for (const auto& x : Expectations) {
        out += x.AtEnd ? std::string("expect end ") : "expect frame " + std::to_string(x.Frame) + " ";
        // Kind and arguments are quoted one by one, so an argument with blanks stays one word: log
        // "Level complete" keeps its single argument.
        out += Quote(x.Kind);
        for (const auto& a : x.Args) out += " " + Quote(a);
        out += "\n";
    }
    return out;
}

}  // namespace platform
