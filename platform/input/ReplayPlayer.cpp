#include "platform/input/ReplayPlayer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "platform/input/InputSystem.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace platform {

void ReplayPlayer::Begin(Engine& engine) {
    if (_replay.TouchScreen) engine.GetSystem<InputSystem>().GetTouches().SetSupported(*_replay.TouchScreen);
}

void ReplayPlayer::FeedNextFrame(Engine& engine) {
    ++_frame;
    InputSystem& input = engine.GetSystem<InputSystem>();
    // The cursor only moves forward and stops at the first event of a later frame, so events have
    // to be sorted by frame; an early one behind a late one would be held back with it.
    while (_next < _replay.Events.size() && _replay.Events[_next].Frame <= _frame) {
        // Events of frames already gone (none in a replay read from text) go in with this one.
        input.Feed(_replay.Events[_next].Event);
        ++_next;
    }
}

namespace {

// One replay of a run: the outermost, or one it plays (at any depth). A played one starts ("anchors") at the end
// of the frame its scene loaded in; until then its watchers are made afresh before every frame, so that once it
// starts they have seen exactly its frame 1, as when it runs on its own.
struct PlaySegment {
    const Replay& Script;
    int Length = 0;
    int Offset = 0;          ///< the run's frame minus this replay's own frame, once started
    bool Started = false;
    bool Ended = false;
    ReplayPlayer Player;
    std::map<std::string, std::unique_ptr<ReplayWatcher>, std::less<>> Watchers;
    std::vector<const ReplayExpectation*> Live;
    std::vector<const ReplayExpectation*> Unknown;
    std::vector<std::unique_ptr<PlaySegment>> Plays;   ///< one per "play" line, in order
    std::size_t NextPlay = 0;                          ///< the play waiting for its scene

    PlaySegment(const Replay& script, int length) : Script(script), Length(length), Player(script) {
        for (const ReplayPlay& play : script.Plays)
            if (play.Played) Plays.push_back(std::make_unique<PlaySegment>(*play.Played, play.Played->Length()));
    }
    std::string Where(const ReplayExpectation& x) const {
        return Script.Source + ":" + std::to_string(x.Line) + ": " + x.Text + ": ";
    }
    // Fresh watchers, one per kind; expectations of unknown kinds drop out (Unknown keeps them for the report).
    void MakeWatchers(Engine& engine) {
        Watchers.clear();
        Live.clear();
        Unknown.clear();
        for (const auto& x : Script.Expectations) {
            if (!Watchers.count(x.Kind)) {
                auto watcher = ReplayExpectations::Create(x.Kind, engine);
                if (!watcher) {
                    Unknown.push_back(&x);
                    continue;
                }
                Watchers.emplace(x.Kind, std::move(watcher));
            }
            Live.push_back(&x);
        }
    }
    void ReportUnknown(std::vector<std::string>& failures) const {
        std::string known;
        for (const auto& k : ReplayExpectations::Kinds()) known += (known.empty() ? "" : ", ") + k;
        for (const ReplayExpectation* x : Unknown)
            failures.push_back(Where(*x) + "unknown expectation kind \"" + x->Kind + "\" (known kinds: " + known + ")");
    }
    // The first frame whose events it feeds; none when it has no events.
    std::optional<int> FirstEventFrame() const {
        if (Script.Events.empty()) return std::nullopt;
        return Script.Events.front().Frame;
    }
    bool ReadsLog() const {
        for (const auto& x : Script.Expectations)
            if (ReplayExpectations::ReadsLog(x.Kind)) return true;
        for (const auto& p : Plays)
            if (p->ReadsLog()) return true;
        return false;
    }
    // This one has run its length and so has every replay it plays.
    bool Done() const {
        if (!Ended) return false;
        for (const auto& p : Plays)
            if (!p->Done()) return false;
        return true;
    }
    // The last frame the outermost replay names itself (its events and frame expectations).
    int LastOwnFrame() const {
        int last = 0;
        for (const auto& e : Script.Events) last = std::max(last, e.Frame);
        for (const auto& x : Script.Expectations)
            if (!x.AtEnd) last = std::max(last, x.Frame);
        return last;
    }
};

class ReplayRun {
public:
    ReplayRun(Engine& engine, const Replay& replay, int total)
        : _engine(engine), _root(replay, total), _total(total) {}

    std::vector<std::string> Run(int* framesRun) {
        _root.MakeWatchers(_engine);
        _root.ReportUnknown(_failures);
        // The played ones report unknown kinds once, when they start.
        std::optional<LogCapture> capture;
        if (_root.ReadsLog()) capture.emplace();
        _context.LogLines = capture ? &capture->Entries() : nullptr;
        const int token = SceneManager::AddSceneLoadedListener([this](const std::string& name) { _loaded.push_back(name); });
        _root.Started = true;
        _root.Player.Begin(_engine);
        const float dt = _engine.GetClock().FixedDeltaTime;
        const bool chained = !_root.Plays.empty();
        const int ownLast = _root.LastOwnFrame();
        int frame = 0;
        while (frame < _total) {
            ++frame;
            ForEachWaiting(_root, [&](PlaySegment& s) { s.MakeWatchers(_engine); });
            Feed(_root, frame);
            _loaded.clear();
            _engine.Step(dt);
            StartWaiting(_root, frame);
            AfterFrame(_root, frame);
            if (chained && frame >= ownLast && AllDone(_root)) break;
        }
        SceneManager::RemoveSceneLoadedListener(token);
        _context.Frame = frame;
        for (const ReplayExpectation* x : _root.Live) {
            if (x->AtEnd) Check(_root, *x);
            else if (x->Frame > frame)
                _failures.push_back(_root.Where(*x) + "never checked: the run ended after frame " + std::to_string(frame));
        }
        CutShort(_root, frame);
        if (framesRun) *framesRun = frame;
        return std::move(_failures);
    }

private:
    static bool AllDone(const PlaySegment& s) {
        for (const auto& p : s.Plays)
            if (!p->Done()) return false;
        return true;
    }

    // The play of each started replay that waits for its scene.
    template <typename F>
    void ForEachWaiting(PlaySegment& s, F&& f) {
        if (!s.Started) return;
        if (s.NextPlay < s.Plays.size()) f(*s.Plays[s.NextPlay]);
        for (std::size_t i = 0; i < s.NextPlay; ++i) ForEachWaiting(*s.Plays[i], f);
    }

    void Feed(PlaySegment& s, int frame) {
        if (!s.Started) return;
        if (!s.Ended) s.Player.FeedUpTo(_engine, frame - s.Offset);
        for (auto& p : s.Plays) Feed(*p, frame);
    }

    void StartWaiting(PlaySegment& s, int frame) {
        if (!s.Started) return;
        for (std::size_t i = 0; i < s.NextPlay; ++i) StartWaiting(*s.Plays[i], frame);
        if (s.NextPlay >= s.Plays.size()) return;
        PlaySegment& next = *s.Plays[s.NextPlay];
        if (std::find(_loaded.begin(), _loaded.end(), next.Script.Scene) == _loaded.end()) return;
        // Its scene loaded at the end of this frame: this frame was its frame 1.
        next.Started = true;
        next.Offset = frame - 1;
        next.ReportUnknown(_failures);
        ++s.NextPlay;
        next.Player.FeedUpTo(_engine, 1);   // its frame 1's events, when it has any, go in with frame 2
    }

    void AfterFrame(PlaySegment& s, int frame) {
        if (!s.Started) return;
        if (!s.Ended) {
            const int own = frame - s.Offset;
            _context.Frame = own;
            for (auto& [kind, watcher] : s.Watchers) watcher->AfterFrame(_context);
            for (const ReplayExpectation* x : s.Live)
                if (!x->AtEnd && x->Frame == own) Check(s, *x);
            if (&s != &_root && own >= s.Length) End(s, own, "it ended after its frame ");
        }
        for (std::size_t i = 0; i < s.Plays.size(); ++i) {
            AfterFrame(*s.Plays[i], frame);
            // The game is this play's alone until the play after it feeds its first event: it ends before that.
            PlaySegment& play = *s.Plays[i];
            if (!play.Started || play.Ended || i + 1 >= s.Plays.size() || !s.Plays[i + 1]->Started) continue;
            const PlaySegment& after = *s.Plays[i + 1];
            const std::optional<int> first = after.FirstEventFrame();
            if (first && frame + 1 >= after.Offset + *first)
                End(play, frame - play.Offset, "the play after it took over after its frame ");
        }
    }

    void End(PlaySegment& s, int own, const char* why) {
        _context.Frame = own;
        for (const ReplayExpectation* x : s.Live) {
            if (x->AtEnd) Check(s, *x);
            else if (x->Frame > own) _failures.push_back(s.Where(*x) + "never checked: " + why + std::to_string(own));
        }
        s.Ended = true;
        s.Watchers.clear();   // they stop listening
    }

    // The plays the run's end cut short or never reached.
    void CutShort(PlaySegment& s, int frame) {
        for (auto& p : s.Plays) {
            if (!p->Started) {
                _failures.push_back(p->Script.Source + ": never played: scene \"" + p->Script.Scene +
                                    "\" did not load after the play before it by frame " + std::to_string(frame) +
                                    " (the run's limit)");
                continue;
            }
            if (!p->Ended)
                _failures.push_back(p->Script.Source + ": cut short at its frame " + std::to_string(frame - p->Offset) +
                                    " of " + std::to_string(p->Length) + " by the run's limit of " +
                                    std::to_string(_total) + " frames");
            CutShort(*p, frame);
        }
    }

    void Check(PlaySegment& s, const ReplayExpectation& x) {
        const ReplayResult found = s.Watchers.at(x.Kind)->Check(_context, x);
        if (!x.Negated) {
            if (found) _failures.push_back(s.Where(x) + found->Text);
        } else if (!found) {
            _failures.push_back(s.Where(x) + "it holds (expected it not to)");
        } else if (found->Problem) {
            _failures.push_back(s.Where(x) + found->Text);   // a check that could not look proves nothing
        }
    }

    Engine& _engine;
    PlaySegment _root;
    int _total;
    ReplayContext _context{_engine, 0, nullptr};
    std::vector<std::string> _loaded;   ///< the scenes loaded in the frame that just ran
    std::vector<std::string> _failures;
};

}  // namespace

std::vector<std::string> RunReplay(Engine& engine, const Replay& replay, int frames, int* framesRun) {
    ReplayRun run(engine, replay, frames > 0 ? frames : replay.Length());
    return run.Run(framesRun);
}

}  // namespace platform
