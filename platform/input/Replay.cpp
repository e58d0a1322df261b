/*
 * Turns replay text into a Replay and back, and loads a replay file together with the replays it
 * plays. Parse splits each line into words, hands them to ReadFrame, ReadExpect or ReadSetting by
 * the first word, and collects problems instead of stopping, so one pass reports the bad lines
 * together and a result exists only when there are none. LoadChained runs Parse on a file, then
 * calls itself for its plays and stores what it read in Played. FormatEvent and ToText write the
 * statements the readers accept, so a change to the syntax has to be made on both sides.
 */
#include "platform/input/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/input/Gamepads.h"
#include "platform/localization/Language.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace platform {

namespace {

// The hints are only the tails of error messages. Which names are accepted is decided by the
// FromName and AxisFromName lookups, so a name added there has to be added here by hand.
constexpr const char* KeyHint = "expected a key name such as A, 7, Space, LeftArrow, F1";
constexpr const char* PadButtonHint =
    "expected A, B, X, Y, LB, RB, Back, Start, Guide, LS, RS, DpadUp, DpadDown, DpadLeft or DpadRight";
constexpr const char* PadAxisHint = "expected LeftX, LeftY, RightX, RightY, LT or RT";
constexpr const char* MouseButtonHint = "expected Left, Right, Middle, Back, Forward or 0..4";
constexpr const char* EventHint = "expected key, mouse, pad, touch or focus";

// Splits a line into words; quoted text is one word. Stops at an unquoted '#'.
bool Tokenize(std::string_view line, std::vector<std::string>& words, std::string& error) {
    // The index moves forward only, and each round either skips one blank, ends at a comment or
    // reads one whole word. On an error the words read so far stay in the list, so a caller has to
    // drop the line when this returns false.
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The carriage return counts as a blank because Parse cuts lines at the line feed alone: a
        // file with Windows line ends would otherwise carry one on the last word of each line.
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
                // Four escapes are known. A backslash before anything else stays in the text as it
                // is, so "a\tb" keeps both the backslash and the t. The bounds test comes before
                // line[i] is read, so a backslash at the very end of the line is taken as plain
                // text and the line then fails as unterminated.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word.push_back(line[i++]);
                } else if (q == '\\' && i < line.size() && (line[i] == 'r' || line[i] == 'n')) {
                    word.push_back(line[i++] == 'r' ? '\r' : '\n');
                } else if (q == '"') {
                    closed = true;
                    break;
                } else {
                    word.push_back(q);
                }
            }
            if (!closed) {
                error = "unterminated quoted text (expected a closing \")";
                return false;
            }
        } else {
            // Inside a bare word a double quote is an ordinary character, so a"b is one word of
            // three characters. A "#" ends the word even without a blank before it: D#note gives
            // D, and the outer loop then stops at the comment.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                word.push_back(line[i++]);
        }
        // An empty pair of quotes also reaches this line and adds an empty word. The readers check
        // word counts, so dropping it would shift the words after it.
        words.push_back(std::move(word));
    }
    return true;
}

// The whole word has to be the number: "12x" leaves characters over and "99999999999" is out of
// range, and both give none. std::from_chars also takes no leading plus sign or blank. Negative
// values pass, so callers check their own range.
std::optional<int> ParseInt(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(std::string_view s) {
    float v = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // std::from_chars accepts "inf" and "nan" as floats; the isfinite test keeps them out of
    // positions, wheel steps and axis values.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string FormatFloat(float v) {
    // Without a precision std::to_chars writes the shortest text that reads back as the same
    // float, so -0.8 comes out as "-0.8" and a replay written and parsed again keeps exact values.
    // It ignores the locale, as ParseFloat does, so the decimal sign is a point on every machine.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Line breaks are written as \r and \n: read back raw, \r would split the word and \n the line.
std::string Quote(const std::string& word) {
    // The characters listed are the ones Tokenize gives a meaning to, and an empty word needs
    // quotes to exist at all. If Tokenize learns a new separator or escape, it has to be added
    // here or written text will no longer read back as the same words.
    const bool plain = !word.empty() && word.find_first_of(" \t\r\n\"#\\") == std::string::npos;
    if (plain) return word;
    std::string out = "\"";
    for (char c : word) {
        if (c == '\r' || c == '\n') {
            out += c == '\r' ? "\\r" : "\\n";
            continue;
        }
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// Rebuilds the statement from its words, so messages show single blanks and only the quotes that
// are needed, without the comment. With from 1, the words scene, Level and 1 give "Level 1",
// unquoted, because they are two words.
std::string Joined(const std::vector<std::string>& words, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < words.size(); ++i) {
        if (!out.empty()) out.push_back(' ');
        out += Quote(words[i]);
    }
    return out;
}

// The words of one event (after "frame N") with the helpers every device's reader shares. A reader returns none
// with Error set when the words are not an event.
struct EventWords {
    const std::vector<std::string>& Words;
    std::size_t At;
    std::string& Error;

    // The subtraction is unsigned, so At must not pass the end of Words. ReadFrame keeps this: it
    // passes 2 only after a frame number was read from word 1, so at least two words exist and the
    // smallest count is 0.
    std::size_t Count() const { return Words.size() - At; }
    // There is no bounds check, so a reader tests Count before it touches a word.
    const std::string& operator[](std::size_t k) const { return Words[At + k]; }
    // Returns std::nullopt so that a reader can set the message and leave in one return statement.
    // It reads word 0, which exists because ParseEvent handles an empty event before calling a
    // reader. Being const is no obstacle, since Error is a reference to the caller's string.
    std::nullopt_t Usage(const char* form) const {
        Error = "bad " + (*this)[0] + " event \"" + Joined(Words, At) + "\" (expected: " + form + ")";
        return std::nullopt;
    }
    std::nullopt_t Fail(std::string what) const {
        Error = std::move(what);
        return std::nullopt;
    }
    std::optional<float> Number(std::size_t k) const {
        auto v = ParseFloat((*this)[k]);
        if (!v) Error = "bad number \"" + (*this)[k] + "\" (expected a decimal number)";
        return v;
    }
    // Two numbers from word k; none (Error set) unless both read.
    std::optional<Vector2> Point(std::size_t k) const {
        auto x = Number(k);
        if (!x) return std::nullopt;
        auto y = Number(k + 1);
        if (!y) return std::nullopt;
        return Vector2{*x, *y};
    }
};

std::optional<InputEvent> ParseKeyEvent(const EventWords& w) {
    // The count is tested first, so words 1 and 2 exist when they are read. After this line word 1
    // is either "down" or "up", which lets the last line treat everything that is not "down" as a
    // release.
    if (w.Count() != 3 || (w[1] != "down" && w[1] != "up")) return w.Usage("key down|up KEY");
    auto key = KeyCodes::FromName(w[2]);
    if (!key) return w.Fail("unknown key \"" + w[2] + "\" (" + KeyHint + ")");
    return w[1] == "down" ? InputEvent::KeyPress(*key) : InputEvent::KeyRelease(*key);
}

std::optional<InputEvent> ParseMouseEvent(const EventWords& w) {
    const char* form = "mouse move X Y | mouse down|up BUTTON | mouse wheel DX DY";
    if (w.Count() < 2) return w.Usage(form);
    if (w[1] == "move" || w[1] == "wheel") {
        if (w.Count() != 4) return w.Usage(form);
        // Point has already set Error when it gives none, so the reader returns without a message
        // of its own, which would hide which number was bad.
        auto p = w.Point(2);
        if (!p) return std::nullopt;
        return w[1] == "move" ? InputEvent::MouseMoveTo(*p) : InputEvent::MouseScroll(*p);
    }
    if (w[1] != "down" && w[1] != "up") return w.Usage(form);
    if (w.Count() != 3) return w.Usage(form);
    auto b = Mouse::ButtonFromName(w[2]);
    if (!b) return w.Fail("unknown mouse button \"" + w[2] + "\" (" + MouseButtonHint + ")");
    return w[1] == "down" ? InputEvent::MousePress(*b) : InputEvent::MouseRelease(*b);
}

std::optional<InputEvent> ParsePadEvent(const EventWords& w) {
    const char* form = "pad SLOT connect [NAME] | pad SLOT disconnect | pad SLOT down|up BUTTON | pad SLOT axis AXIS VALUE";
    if (w.Count() < 3) return w.Usage(form);
    auto slot = ParseInt(w[1]);
    // The slot is checked before the action is looked at, so the factories below receive only
    // slots from 0 to MaxPads - 1.
    if (!slot || *slot < 0 || *slot >= Gamepads::MaxPads)
        return w.Fail("bad pad slot \"" + w[1] + "\" (expected 0 to " + std::to_string(Gamepads::MaxPads - 1) + ")");
    const std::string& what = w[2];
    const std::size_t n = w.Count();
    if (what == "connect") {
        if (n > 4) return w.Usage(form);
        // A missing name and an empty quoted name both become an empty string. FormatEvent writes
        // neither, so the text is the same for both.
        return InputEvent::PadConnect(*slot, n == 4 ? w[3] : std::string());
    }
    if (what == "disconnect") {
        if (n != 3) return w.Usage(form);
        return InputEvent::PadDisconnect(*slot);
    }
    if (what == "down" || what == "up") {
        if (n != 4) return w.Usage(form);
        auto b = Gamepad::ButtonFromName(w[3]);
        if (!b) return w.Fail("unknown pad button \"" + w[3] + "\" (" + PadButtonHint + ")");
        return what == "down" ? InputEvent::PadPress(*slot, *b) : InputEvent::PadRelease(*slot, *b);
    }
    if (what != "axis" || n != 5) return w.Usage(form);
    auto a = Gamepad::AxisFromName(w[3]);
    if (!a) return w.Fail("unknown pad axis \"" + w[3] + "\" (" + PadAxisHint + ")");
    // Only a finite number is required here; no range is checked, so a value such as 5 is passed
    // on to PadMoveAxis unchanged.
    auto v = w.Number(4);
    if (!v) return std::nullopt;
    return InputEvent::PadMoveAxis(*slot, *a, *v);
}

std::optional<InputEvent> ParseTouchEvent(const EventWords& w) {
    const char* form = "touch ID begin|move X Y | touch ID end [X Y] | touch ID cancel";
    if (w.Count() < 3) return w.Usage(form);
    auto id = ParseInt(w[1]);
    if (!id) return w.Fail("bad touch id \"" + w[1] + "\" (expected a whole number)");
    const std::string& what = w[2];
    const std::size_t n = w.Count();
    // "begin" and "move" count as positioned whatever their length, so a wrong length gets the
    // usage message just below. "end" counts only with five words: with three it ends without a
    // position, and with four it fits neither form and falls through to the usage message at the
    // bottom.
    const bool positioned = what == "begin" || what == "move" || (what == "end" && n == 5);
    if (positioned) {
        if (n != 5) return w.Usage(form);
        auto p = w.Point(3);
        if (!p) return std::nullopt;
        if (what == "begin") return InputEvent::TouchBegin(*id, *p);
        if (what == "move") return InputEvent::TouchMove(*id, *p);
        return InputEvent::TouchEnd(*id, *p);
    }
    if (what == "end" && n == 3) return InputEvent::TouchEnd(*id);
    if (what == "cancel" && n == 3) return InputEvent::TouchCancel(*id);
    return w.Usage(form);
}

// Parses the words of one event (after "frame N"). Empty error on success.
std::optional<InputEvent> ParseEvent(const std::vector<std::string>& words, std::size_t at, std::string& error) {
    const EventWords w{words, at, error};
    // This check has to come first: w[0] on the next line, and the Usage message in the readers,
    // both need at least one word.
    if (w.Count() == 0) return w.Fail(std::string("missing event (") + EventHint + ")");
    const std::string& device = w[0];
    if (device == "key") return ParseKeyEvent(w);
    if (device == "mouse") return ParseMouseEvent(w);
    if (device == "pad") return ParsePadEvent(w);
    if (device == "touch") return ParseTouchEvent(w);
    if (device == "focus") {
        if (w.Count() != 2 || w[1] != "lost") return w.Usage("focus lost");
        return InputEvent::LoseFocus();
    }
    return w.Fail("unknown event \"" + device + "\" (" + EventHint + ")");
}

// One line's words being read into the replay; Fail records a problem of that line.
struct LineReader {
    const std::vector<std::string>& Words;
    int Line;
    const std::string& Source;
    std::vector<std::string>& Errors;

    void Fail(const std::string& what) const { Errors.push_back(Source + ":" + std::to_string(Line) + ": " + what); }
    std::optional<int> FrameNumber(std::size_t k, const char* statement) const {
        // A missing word, one that is not a number and a number below 1 all end in the same
        // message, which quotes what was found or says "nothing".
        auto f = k < Words.size() ? ParseInt(Words[k]) : std::nullopt;
        if (f && *f >= 1) return f;
        Fail(std::string("\"") + statement + "\" needs a frame number from 1 (got " +
             (k < Words.size() ? "\"" + Words[k] + "\"" : std::string("nothing")) + ")");
        return std::nullopt;
    }
    // The single word after the statement, or none (logged) naming what it should be.
    std::optional<std::string> OneWord(const char* needs) const {
        // Quoted text is one word by now, so scene "Level 1" passes while scene Level 1 has three
        // words and is refused.
        if (Words.size() == 2) return Words[1];
        Fail("\"" + Words[0] + "\" needs " + needs + " (got \"" + Joined(Words, 1) + "\")");
        return std::nullopt;
    }
    // The single word after the statement as a path that stays relative (no root, not absolute).
    std::optional<std::string> RelativePath(const char* needs, const char* relative) const {
        auto word = OneWord(needs);
        if (!word) return std::nullopt;
        const std::filesystem::path path(*word);
        // The root name test adds to is_absolute on Windows, where "C:saves" is not absolute but
        // still names a drive. An empty word is refused too, because joined to the replay's folder
        // it would name the folder itself.
        if (!word->empty() && !path.is_absolute() && !path.has_root_name()) return word;
        Fail("\"" + Words[0] + "\" needs " + relative + " (got \"" + *word + "\")");
        return std::nullopt;
    }
};

void ReadFrame(const LineReader& r, Replay& replay) {
    auto f = r.FrameNumber(1, "frame");
    if (!f) return;
    std::string error;
    auto event = ParseEvent(r.Words, 2, error);
    // ParseEvent fills only the message; Fail puts the source and line in front of it. Nothing is
    // added to Events for such a line.
    if (!event) return r.Fail(error);
    replay.Events.push_back({*f, *event, r.Line});
}

void ReadExpect(const LineReader& r, Replay& replay) {
    const auto& w = r.Words;
    ReplayExpectation x;
    x.Line = r.Line;
    x.Text = Joined(w, 0);
    // Index of the word where the kind should stand, moved on as the optional parts are read. For
    // "expect frame 120 not scene Title" it goes to 3 after the frame number and to 4 after "not",
    // which leaves scene as Kind and Title as the only argument.
    std::size_t kindAt = 0;
    if (w.size() >= 2 && w[1] == "end") {
        x.AtEnd = true;
        kindAt = 2;
    } else if (w.size() >= 2 && w[1] == "frame") {
        auto f = r.FrameNumber(2, "expect frame");
        if (!f) return;
        x.Frame = *f;
        kindAt = 3;
    } else {
        return r.Fail("bad expectation \"" + x.Text +
                      "\" (expected: expect frame N [not] KIND ... | expect end [not] KIND ...)");
    }
    if (kindAt < w.size() && w[kindAt] == "not") {
        x.Negated = true;
        ++kindAt;
    }
    if (kindAt >= w.size())
        return r.Fail("expectation without a kind \"" + x.Text + "\" (expected a kind such as scene or log)");
    // The kind is stored without checking that it is a known one, so a misspelled kind still
    // parses here.
    x.Kind = w[kindAt];
    x.Args.assign(w.begin() + static_cast<std::ptrdiff_t>(kindAt) + 1, w.end());
    replay.Expectations.push_back(std::move(x));
}

void ReadSetting(const LineReader& r, Replay& replay) {
    const std::string& statement = r.Words[0];
    if (statement == "frames") {
        auto f = r.Words.size() == 2 ? ParseInt(r.Words[1]) : std::nullopt;
        // Zero is refused because Frames uses 0 for "not given", which Length and Parse rely on. A
        // later valid "frames" line replaces an earlier one, as with the other single settings;
        // only "play" lines add up.
        if (!f || *f < 1) return r.Fail("\"frames\" needs one frame count from 1 (got \"" + Joined(r.Words, 1) + "\")");
        replay.Frames = *f;
    } else if (statement == "scene") {
        if (auto name = r.OneWord("one scene name")) replay.Scene = *name;
    } else if (statement == "language") {
        auto name = r.OneWord("one language name");
        if (!name) return;
        // "Unknown" is compared by text, so it is refused whatever the language lookup says about
        // it.
        if (!Languages::FromName(*name) || *name == "Unknown")
            return r.Fail("\"language\" needs a language name such as English or Turkish (got \"" + *name + "\")");
        replay.Language = *name;
    } else if (statement == "touchscreen") {
        auto flag = r.OneWord("on or off");
        // When the word is missing or there are too many, OneWord has already recorded the
        // problem. Both tests therefore look at flag first, and TouchScreen keeps its earlier
        // value.
        if (flag && *flag != "on" && *flag != "off")
            return r.Fail("\"touchscreen\" needs on or off (got \"" + *flag + "\")");
        if (flag) replay.TouchScreen = *flag == "on";
    } else if (statement == "saves") {
        if (auto folder = r.RelativePath("one folder of save files, relative to the replay's folder",
                                         "a folder relative to the replay's folder"))
            replay.SavedState = *folder;
    } else if (statement == "play") {
        if (auto file = r.RelativePath("one replay file, relative to this replay's folder",
                                       "a replay file relative to this replay's folder"))
            replay.Plays.push_back({*file, r.Line, nullptr});
    } else {
        r.Fail("unknown statement \"" + statement +
               "\" (expected frame, expect, frames, scene, language, touchscreen, saves, play or a # comment)");
    }
}

}  // namespace

int Replay::Length() const {
    // A given count wins even over later frames: with "frames 300" an event at frame 400 does not
    // lengthen the replay. Otherwise the largest frame named counts, and "end" expectations are
    // left out because they name none.
    if (Frames > 0) return Frames;
    int last = 0;
    for (const auto& e : Events) last = std::max(last, e.Frame);
    for (const auto& x : Expectations)
        if (!x.AtEnd) last = std::max(last, x.Frame);
    return last;
}

std::string Replay::NothingToCheck() const {
    // Length comes first, so a replay with only "expect end" lines is refused for playing no frame
    // although it does expect something. A "play" line counts as an expectation here, without
    // looking into the replay it names.
    if (Length() == 0)
        return Source + ": plays no frame (expected \"frames N\", a frame event or an expectation at a frame)";
    if (Expectations.empty() && Plays.empty())
        return Source + ": expects nothing, so it cannot fail (expected at least one \"expect\" line)";
    return {};
}

ReplayParseResult Replay::Parse(std::string_view text, std::string source) {
    ReplayParseResult result;
    Replay replay;
    replay.Source = source;
    int lineNumber = 0;
    std::size_t pos = 0;
    // The test allows pos to equal the size, so text after the last line break is read even when
    // it is empty; that last empty line has no words and is skipped. At the final line end becomes
    // the size and pos one more, which stops the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;

        std::vector<std::string> w;
        std::string error;
        // The reader refers to w, which is still empty here, and sees the words once Tokenize has
        // filled it. Both are made anew for each line, so no words carry over.
        const LineReader reader{w, lineNumber, source, result.Errors};
        if (!Tokenize(line, w, error)) {
            reader.Fail(error);
            continue;
        }
        if (w.empty()) continue;
        if (w[0] == "frame") ReadFrame(reader, replay);
        else if (w[0] == "expect") ReadExpect(reader, replay);
        else ReadSetting(reader, replay);
    }
    // Plays wait for scenes, so how long the run lasts is not known from the lines: it needs a limit.
    if (!replay.Plays.empty() && replay.Frames == 0)
        result.Errors.push_back(source + ":" + std::to_string(replay.Plays.front().Line) +
                                ": \"play\" needs \"frames N\" in the same replay (the most frames the run may take)");
    // The sort has to be stable: events of the same frame are applied in file order, and a plain
    // sort could put a release before its press.
    std::stable_sort(replay.Events.begin(), replay.Events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.Frame < b.Frame; });
    // Moved out only when the error list is empty, so a caller can test Result alone and never
    // holds a half-read replay.
    if (result.Errors.empty()) result.Result = std::move(replay);
    return result;
}

namespace {

// Why a played replay cannot run inside the one playing it; empty when it can.
std::string Disagreement(const Replay& outer, const Replay& played) {
    if (played.Scene.empty()) return "names no scene (expected a \"scene\" line: it starts when that scene loads)";
    if (!played.SavedState.empty())
        return "brings saves \"" + played.SavedState + "\" (expected none: it plays on the files the run has written)";
    auto touch = [](const std::optional<bool>& t) { return !t ? std::string("none") : *t ? "on" : "off"; };
    // A played replay that says nothing about the touch screen fits any outer one. One that says
    // "on" is refused if the outer says "off" and also if the outer says nothing. The check is
    // made against the direct parent, and since each level passes it, a value named deep in a
    // chain matches the outermost replay too.
    if (played.TouchScreen && played.TouchScreen != outer.TouchScreen)
        return "says touchscreen " + touch(played.TouchScreen) + " (expected " + touch(outer.TouchScreen) +
               ", as the replay playing it: the run has one device)";
    if (!played.Language.empty() && played.Language != outer.Language)
        return "says language " + played.Language + " (expected " + (outer.Language.empty() ? "none" : outer.Language) +
               ", as the replay playing it: the run has one language)";
    return {};
}

// `chain` holds the files being read, outermost first, to tell a cycle.
std::optional<Replay> LoadChained(const std::filesystem::path& file, std::vector<std::filesystem::path>& chain) {
    // The error code overloads keep filesystem failures from throwing; a path that cannot be
    // examined is reported as not found.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("Replay \"" + file.string() + "\" not found (expected a replay text file)");
        return std::nullopt;
    }
    auto text = AtomicFile::ReadAll(file);
    if (!text) return std::nullopt;
    // Only the file name becomes the source, so messages start like "walk.txt:12:" without the
    // folder. Parse just collects its problems, so they are logged here.
    ReplayParseResult parsed = Replay::Parse(*text, file.filename().string());
    for (const auto& e : parsed.Errors) Log::Error(e);
    if (!parsed.Result) return std::nullopt;
    Replay& replay = *parsed.Result;
    // Pushed before the plays are read, so a replay that plays itself is caught. The canonical
    // form makes different spellings of one path, such as "a/../b.txt" and "b.txt", compare equal.
    // The early returns above come before the push and so leave the chain as it was.
    chain.push_back(std::filesystem::weakly_canonical(file, ec));
    bool usable = true;
    for (ReplayPlay& play : replay.Plays) {
        const std::string where = replay.Source + ":" + std::to_string(play.Line) + ": \"play " + play.File + "\" ";
        // Joined to the folder of the file being read, not of the outermost replay, so a replay in
        // a subfolder finds its own plays when another one chains it.
        const std::filesystem::path path = file.parent_path() / play.File;
        if (!std::filesystem::is_regular_file(path, ec)) {
            Log::Error(where + "names no replay file (expected a replay relative to this one's folder)");
            usable = false;
            // A bad play marks the replay unusable but the loop goes on, so one load reports the
            // problems of the other plays as well.
            continue;
        }
        const auto canonical = std::filesystem::weakly_canonical(path, ec);
        if (auto it = std::find(chain.begin(), chain.end(), canonical); it != chain.end()) {
            std::string cycle;
            // The text runs from the repeated file to the end of the chain and then names it
            // again: if A plays B and B plays A, it reads "A -> B -> A". Files before the repeated
            // one are not part of the cycle and are left out.
            for (; it != chain.end(); ++it) cycle += it->filename().string() + " -> ";
            Log::Error(where + "plays round a cycle: " + cycle + canonical.filename().string() +
                       " (expected each replay to play only others)");
            usable = false;
            continue;
        }
        auto played = LoadChained(path, chain);
        if (!played) {
            Log::Error(where + "cannot be played (see the lines above)");
            usable = false;
            continue;
        }
        if (std::string why = Disagreement(replay, *played); !why.empty()) {
            Log::Error(where + why);
            usable = false;
            continue;
        }
        play.Played = std::make_shared<const Replay>(std::move(*played));
    }
    // Removed once its plays are done, so the chain holds only the files being read right now.
    // That is why one replay may be played twice in a row, or by two different replays, without
    // being taken for a cycle.
    chain.pop_back();
    if (!usable) return std::nullopt;
    return std::move(parsed.Result);
}

}  // namespace

std::optional<Replay> Replay::Load(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> chain;
    return LoadChained(file, chain);
}

std::string Replay::FormatEvent(const InputEvent& e) {
    // Device holds the pad slot for pad events and the touch id for touch events, so both prefixes
    // are built up front and each case takes the one that fits.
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
        // The name is the only free text in an event, so it is the only part that goes through
        // Quote; "Test pad" would otherwise read back as two words and be refused.
        case InputEventType::PadConnected: return pad + "connect" + (e.Name.empty() ? "" : " " + Quote(e.Name));
        case InputEventType::PadDisconnected: return pad + "disconnect";
        case InputEventType::PadButtonDown: return pad + "down " + std::string(Gamepad::ButtonName(static_cast<GamepadButton>(e.Code)));
        case InputEventType::PadButtonUp: return pad + "up " + std::string(Gamepad::ButtonName(static_cast<GamepadButton>(e.Code)));
        case InputEventType::PadAxis:
            return pad + "axis " + std::string(Gamepad::AxisName(static_cast<GamepadAxis>(e.Code))) + " " + FormatFloat(e.Value);
        case InputEventType::TouchBegan: return touch + "begin " + xy(e.Position);
        case InputEventType::TouchMoved: return touch + "move " + xy(e.Position);
        // Writes the three-word or the five-word form of "end", the two lengths ParseTouchEvent
        // accepts.
        case InputEventType::TouchEnded: return touch + "end" + (e.HasPosition ? " " + xy(e.Position) : "");
        case InputEventType::TouchCanceled: return touch + "cancel";
        case InputEventType::FocusLost: return "focus lost";
    }
    return {};
}

std::string Replay::ToText() const {
    std::string out;
    // Settings that hold their "not given" value are left out, since a line such as "frames 0"
    // would be refused when read back.
    if (!Scene.empty()) out += "scene " + Quote(Scene) + "\n";
    if (!SavedState.empty()) out += "saves " + Quote(SavedState) + "\n";
    if (!Language.empty()) out += "language " + Language + "\n";
    if (TouchScreen) out += std::string("touchscreen ") + (*TouchScreen ? "on" : "off") + "\n";
    if (Frames > 0) out += "frames " + std::to_string(Frames) + "\n";
    // Only the file names are written, not the replays in Played, so the text has to go through
    // Load again, from the same folder, to get them back.
    for (const auto& p : Plays) out += "play " + Quote(p.File) + "\n";
    for (const auto& e : Events) out += "frame " + std::to_string(e.Frame) + " " + FormatEvent(e.Event) + "\n";
    for (const auto& x : Expectations) {
        // Built from the parsed fields and not from Text, so an expectation changed or made in
        // code is written correctly even when Text is stale or empty.
        out += x.AtEnd ? std::string("expect end ") : "expect frame " + std::to_string(x.Frame) + " ";
        if (x.Negated) out += "not ";
        out += Quote(x.Kind);
        for (const auto& a : x.Args) out += " " + Quote(a);
        out += "\n";
    }
    return out;
}

}  // namespace platform
