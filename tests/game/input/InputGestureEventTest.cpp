// The process-wide gesture notices: listeners in the order added, removal by token, and listeners that remove
// themselves or others while being called.

#include "game/input/InputGestureEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using GameEngine::InputGestureEvent;

TEST(InputGestureEvent, ListenersHearInOrderUntilRemoved) {
    InputGestureEvent<int> event;
    event.Raise(1);   // nobody listening: nothing happens
    std::vector<int> heard;
    const int first = event.Add([&](const int& v) { heard.push_back(v * 10); });
    event.Add([&](const int& v) { heard.push_back(v * 100); });
    event.Raise(2);
    event.Remove(first);
    event.Remove(first);   // twice is harmless
    event.Remove(0);
    event.Raise(3);
    EXPECT_EQ(heard, (std::vector<int>{20, 200, 300}));
    EXPECT_EQ(event.ListenerCount(), 1);
}

TEST(InputGestureEvent, AListenerRemovedDuringARaiseIsNotCalledAfterwards) {
    InputGestureEvent<int> event;
    std::vector<int> heard;
    int second = 0;
    int self = 0;
    self = event.Add([&](const int&) {
        heard.push_back(1);
        event.Remove(self);
        event.Remove(second);
        event.Add([&](const int&) { heard.push_back(3); });
    });
    second = event.Add([&](const int&) { heard.push_back(2); });
    event.Raise(0);
    EXPECT_EQ(heard, std::vector<int>{1}) << "the removed one is skipped, the added one waits for the next raise";
    event.Raise(0);
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

}  // namespace
