#pragma once
// A replay: input events pinned to frames, plus expectations checked at given frames or at the end, as a small
// line-based text file. Headless runs play them frame-exactly, which turns whole playthroughs into tests.
//
//     # walk right, then interact
//     touchscreen off
//     language Turkish
//     frames 300
//     frame 12 key down D
//     frame 40 key up D
//     frame 41 pad 0 connect "Test pad"
//     frame 42 pad 0 axis LeftX -0.8
//     frame 50 pad 0 down A
//     frame 60 touch 1 begin 100 200
//     frame 61 touch 1 move 130 200
//     frame 62 touch 1 end
//     expect frame 100 scene Level_1
//     expect end log "Level complete"
//     expect frame 120 not scene Title
//     saves ../saves/SecondLevelReached
//
// Frame 1 is the first frame the replay runs. Events of a frame are applied in the order written, in that frame's
// input step. An expectation is checked after its frame has run; "end" ones after the last frame. Text with
// blanks goes in double quotes (\" and \\ inside, \r and \n for line breaks); "#" outside quotes starts a comment. "not" before the kind
// turns an expectation round: it holds when the check finds otherwise (a check that cannot look still fails).
// "saves FOLDER" names a folder of save files, relative to the replay's folder, that the run copies into its data
// folder before the first scene loads (see ReplaySavedState).
//
// "play FILE" chains another replay (relative to this one's folder), so a long playthrough reuses the levels' own
// solution replays instead of copying their frames. The plays start in the order written: each waits, after the
// one before it has started, until its own "scene" loads, and its frame 1 is the frame at whose end that load is
// applied, the same frame as when it is played on its own (a headless run loads its first scene at the end of
// frame 1). From then on its events go in and its expectations are checked on its own frame numbers, with counts
// (notices, loads, scene frames) starting at its frame 1. It ends once its own length has run or, sooner, in the
// frame before the play after it feeds its first event (the game is then no longer what it alone made); its "end"
// ones are checked then. Events of its frame 1 go in with its frame 2: it is known to have started only then.
// A replay that plays others needs "frames N": the most frames the whole run may take (it stops earlier once every
// play has run and its own frames are past). A played replay must name its scene, may name the touch screen and
// the language only as the replay playing it does (the run has one device and one language), and cannot bring
// saves (the files it assumes are the ones the run has written by then).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace platform {

struct ReplayEvent {
    int Frame = 1;
    InputEvent Event;
    int Line = 0;
};

struct ReplayExpectation {
    int Frame = 0;                    ///< checked after this frame; ignored when AtEnd
    bool AtEnd = false;
    bool Negated = false;             ///< "expect ... not KIND": holds when the check finds otherwise
    std::string Kind;                 ///< "scene", "log", ... (see ReplayExpectations)
    std::vector<std::string> Args;    ///< the words after the kind, quotes removed
    int Line = 0;
    std::string Text;                 ///< the statement as written, for messages
};

class Replay;

// A "play FILE" line; Load reads the replay it names.
struct ReplayPlay {
    std::string File;                        ///< as written: relative to the playing replay's folder
    int Line = 0;
    std::shared_ptr<const Replay> Played;    ///< set by Load; none after Parse alone
};

struct ReplayParseResult;

class Replay {
public:
    std::string Source;                          ///< file name shown in messages
    std::vector<ReplayEvent> Events;             ///< by frame; file order within a frame
    std::vector<ReplayExpectation> Expectations; ///< file order
    int Frames = 0;                              ///< "frames N": how long it runs; 0 when not given
    std::optional<bool> TouchScreen;             ///< "touchscreen on|off": what the device claims to have
    std::string Scene;                           ///< "scene NAME": where it starts when the run names none; may be empty
    std::string Language;                        ///< "language NAME": the game's language unless the run names one
    std::string SavedState;                      ///< "saves FOLDER": relative to the replay's folder; may be empty
    std::vector<ReplayPlay> Plays;               ///< "play FILE" lines, file order

    // Frames it runs: "frames N" when given, else the last frame an event or expectation names.
    int Length() const;

    // Why playing it could prove nothing: it plays no frame, or it expects nothing and so cannot fail. Empty when
    // it can; a headless run refuses it with this line.
    std::string NothingToCheck() const;

    // Every problem is one line "source:line: what (expected ...)"; a replay with any problem is refused whole.
    static ReplayParseResult Parse(std::string_view text, std::string source);
    // Reads and parses a file and the replays it plays; none (with each problem logged as an error) when it
    // cannot be used: a played file missing or unusable, a replay playing itself round a cycle, a played replay
    // without a scene or disagreeing on the device or the language.
    static std::optional<Replay> Load(const std::filesystem::path& file);

    // The replay as text that parses back to the same replay (comments are not kept).
    std::string ToText() const;
    // One event as written after "frame N ": "key down A", "pad 0 axis LeftX 0.5", "touch 3 end".
    static std::string FormatEvent(const InputEvent& event);
};

struct ReplayParseResult {
    std::optional<Replay> Result;
    std::vector<std::string> Errors;
};

}  // namespace platform
