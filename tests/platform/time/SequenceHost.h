/*
 * Provides coroutines that append a line to one shared log around each wait, so a test can read
 * from the log's order how far a sequence got. A test creates the host in a TestWorld, passes a
 * coroutine to StartSequence and steps the world.
 */
#pragma once
// A component that runs small sequences and logs each step, shared by the sequence and the scheduler tests.

#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/time/Sequence.h"
#include "tests/support/TestWorld.h"

namespace tesmora::test::sequences {

using namespace platform;
using tesmora::test::TestWorld;

struct Host : Component {
    std::vector<std::string> log;

    Sequence Timed() {
        log.push_back("begin");
        co_await WaitForSeconds(0.5f);
        log.push_back("after game 0.5");
        co_await WaitForSecondsRealtime(0.5f);
        log.push_back("after real 0.5");
    }
    Sequence Frames() {
        log.push_back("f0");
        co_await NextFrame();
        log.push_back("f1");
        co_await NextFrame();
        log.push_back("f2");
    }
    Sequence Child() {
        log.push_back("child begin");
        co_await NextFrame();
        log.push_back("child end");
    }
    Sequence Parent() {
        log.push_back("parent begin");
        co_await Child();
        log.push_back("parent end");
    }
    // Takes a pointer because the first step runs before StartSequence has returned the handle;
    // the pointee must be filled by the next frame and outlive the sequence.
    Sequence StopsItself(SequenceHandle* self) {
        log.push_back("one");
        co_await NextFrame();
        StopSequence(*self);
        log.push_back("runs to the next wait");
        co_await NextFrame();
        log.push_back("never");
    }
    Sequence DestroysHost() {
        // Waiting first makes the destruction happen inside a resumed step, not during the start.
        co_await NextFrame();
        GameObject::Destroy(GetGameObject());
        co_await NextFrame();
        log.push_back("never");
    }
};

}  // namespace tesmora::test::sequences
