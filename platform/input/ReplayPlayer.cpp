#include "platform/input/ReplayPlayer.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/input/InputSystem.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/log/Log.h"

namespace platform {

void ReplayPlayer::Begin(Engine& engine) {
    if (_replay.TouchScreen) engine.GetSystem<InputSystem>().GetTouches().SetSupported(*_replay.TouchScreen);
}

void ReplayPlayer::FeedNextFrame(Engine& engine) {
    ++_frame;
    InputSystem& input = engine.GetSystem<InputSystem>();
    while (_next < _replay.Events.size() && _replay.Events[_next].Frame <= _frame) {
        // Events of frames already gone (none in a replay read from text) go in with this one.
        input.Feed(_replay.Events[_next].Event);
        ++_next;
    }
}

std::vector<std::string> RunReplay(Engine& engine, const Replay& replay, int frames) {
    std::vector<std::string> failures;
    const int total = frames > 0 ? frames : replay.Length();
    auto where = [&](const ReplayExpectation& x) {
        return replay.Source + ":" + std::to_string(x.Line) + ": " + x.Text + ": ";
    };

    bool readsLog = false;
    std::map<std::string, std::unique_ptr<ReplayWatcher>, std::less<>> watchers;
    std::vector<const ReplayExpectation*> live;
    for (const auto& x : replay.Expectations) {
        if (!watchers.count(x.Kind)) {
            auto watcher = ReplayExpectations::Create(x.Kind, engine);
            if (!watcher) {
                std::string known;
                for (const auto& k : ReplayExpectations::Kinds()) known += (known.empty() ? "" : ", ") + k;
                failures.push_back(where(x) + "unknown expectation kind \"" + x.Kind + "\" (known kinds: " + known + ")");
                continue;
            }
            watchers.emplace(x.Kind, std::move(watcher));
        }
        readsLog = readsLog || ReplayExpectations::ReadsLog(x.Kind);
        live.push_back(&x);
    }

    std::optional<LogCapture> capture;
    if (readsLog) capture.emplace();
    ReplayContext context{engine, 0, capture ? &capture->Entries() : nullptr};
    auto check = [&](const ReplayExpectation& x) {
        const ReplayResult found = watchers.at(x.Kind)->Check(context, x);
        if (!x.Negated) {
            if (found) failures.push_back(where(x) + found->Text);
        } else if (!found) {
            failures.push_back(where(x) + "it holds (expected it not to)");
        } else if (found->Problem) {
            failures.push_back(where(x) + found->Text);   // a check that could not look proves nothing
        }
    };

    ReplayPlayer player(replay);
    player.Begin(engine);
    const float dt = engine.GetClock().FixedDeltaTime;
    for (int frame = 1; frame <= total; ++frame) {
        player.FeedNextFrame(engine);
        engine.Step(dt);
        context.Frame = frame;
        for (auto& [kind, watcher] : watchers) watcher->AfterFrame(context);
        for (const ReplayExpectation* x : live)
            if (!x->AtEnd && x->Frame == frame) check(*x);
    }
    for (const ReplayExpectation* x : live) {
        if (x->AtEnd) check(*x);
        else if (x->Frame > total)
            failures.push_back(where(*x) + "never checked: the run ended after frame " + std::to_string(total));
    }
    return failures;
}

}  // namespace platform
