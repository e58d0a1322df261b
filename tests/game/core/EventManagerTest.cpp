#include "game/core/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "game/core/EventRegister.h"
#include "game/core/Events.h"

using namespace GameEngine;

namespace {

// Record types private to this file, so the static bus starts empty for each of them whatever other suites do.
struct Ping {
    int Value = 0;
};
struct Pong {
    int Value = 0;
};

// Writes "<name>:<value>" for every Ping it hears, runs an optional hook, and unsubscribes when it dies so a
// failing test cannot leave a dangling listener on the bus.
class PingRecorder : public EventListener<Ping> {
public:
    PingRecorder(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    ~PingRecorder() override { EventManager::RemoveListener<Ping>(*this); }

    void OnKelEvent(Ping ping) override {
        _log.push_back(_name + ":" + std::to_string(ping.Value));
        if (Hook) Hook(ping);
    }

    std::function<void(Ping&)> Hook;

private:
    std::string _name;
    std::vector<std::string>& _log;
};

// Hears two record types; the bus must see it as one listener object for both.
class TwoTypeListener : public EventListener<Ping>, public EventListener<Pong> {
public:
    ~TwoTypeListener() override {
        EventManager::RemoveListener<Ping>(*this);
        EventManager::RemoveListener<Pong>(*this);
    }
    void OnKelEvent(Ping) override { ++Pings; }
    void OnKelEvent(Pong) override { ++Pongs; }
    int Pings = 0;
    int Pongs = 0;
};

class EngineEventCounter : public EventListener<EngineEvent> {
public:
    ~EngineEventCounter() override { EventManager::RemoveListener<EngineEvent>(*this); }
    void OnKelEvent(EngineEvent e) override {
        ++Calls;
        Last = e.EventType;
    }
    int Calls = 0;
    EngineEventTypes Last = EngineEventTypes::LevelStart;
};

class GameEventCounter : public EventListener<GameEvent> {
public:
    ~GameEventCounter() override { EventManager::RemoveListener<GameEvent>(*this); }
    void OnKelEvent(GameEvent e) override { Names.push_back(e.EventName); }
    std::vector<std::string> Names;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(EventManager, DuplicateSubscriptionIsDeliveredOnce) {
    EngineEventCounter listener;
    EventManager::AddListener<EngineEvent>(listener);
    EventRegister::KelEventStartListening<EngineEvent>(&listener);

    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::Pause));

    EXPECT_EQ(listener.Calls, 1);
    EXPECT_EQ(listener.Last, EngineEventTypes::Pause);
    EXPECT_EQ(EventManager::ListenerCount<EngineEvent>(), 1);
}

TEST(EventManager, EntryLivesExactlyWhileSomeoneListens) {
    Log log;
    PingRecorder a("A", log);
    EXPECT_FALSE(EventManager::HasEntry<Ping>());
    EXPECT_FALSE(EventManager::EntryExists(typeid(Ping)));

    EventManager::AddListener<Ping>(a);
    EXPECT_TRUE(EventManager::HasEntry<Ping>());
    EXPECT_TRUE(EventManager::EntryExists(typeid(Ping)));

    EventManager::RemoveListener<Ping>(a);
    EXPECT_FALSE(EventManager::HasEntry<Ping>());
    EXPECT_FALSE(EventManager::EntryExists(typeid(Ping)));
    EventManager::TriggerEvent(Ping{1});
    EXPECT_TRUE(log.empty());

    EventManager::AddListener<Ping>(a);
    EXPECT_TRUE(EventManager::EntryExists(typeid(Ping)));
    EventManager::TriggerEvent(Ping{2});
    EXPECT_EQ(log, (Log{"A:2"}));
}

TEST(EventManager, RemovingAnUnsubscribedListenerChangesNothing) {
    Log log;
    PingRecorder a("A", log), stranger("X", log);

    // No entry for the type at all.
    EventManager::RemoveListener<Ping>(stranger);
    EXPECT_FALSE(EventManager::HasEntry<Ping>());

    // An entry that does not hold this listener.
    EventManager::AddListener<Ping>(a);
    EventManager::RemoveListener<Ping>(stranger);
    EventManager::RemoveListener<Ping>(static_cast<EventListener<Ping>*>(nullptr));
    EXPECT_EQ(EventManager::ListenerCount<Ping>(), 1);
    EventManager::TriggerEvent(Ping{7});
    EXPECT_EQ(log, (Log{"A:7"}));
}

TEST(EventManager, ListenersHearOnlyTheirOwnRecordType) {
    GameEventCounter gameListener;
    EngineEventCounter engineListener;
    EventRegister::KelEventStartListening<GameEvent>(gameListener);
    EventRegister::KelEventStartListening<EngineEvent>(engineListener);

    EventManager::TriggerEvent(EngineEvent(EngineEventTypes::LevelStart));
    EventManager::TriggerEvent(GameEvent("Save"));

    EXPECT_EQ(gameListener.Names, (std::vector<std::string>{"Save"}));
    EXPECT_EQ(engineListener.Calls, 1);
}

TEST(EventManager, DeliversInSubscriptionOrderToDistinctObjectsOfEqualValue) {
    Log log;
    // Same name, so equal in every visible way: only object identity tells them apart.
    PingRecorder first("R", log), second("R", log);
    EventManager::AddListener<Ping>(second);
    EventManager::AddListener<Ping>(first);
    second.Hook = [&](Ping&) { log.push_back("second"); };

    EventManager::TriggerEvent(Ping{3});

    EXPECT_EQ(log, (Log{"R:3", "second", "R:3"}));
}

// The three listeners used by the removal-during-delivery cases.
class EventManagerDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::AddListener<Ping>(A);
        EventManager::AddListener<Ping>(B);
        EventManager::AddListener<Ping>(C);
    }
    Log log;
    PingRecorder A{"A", log}, B{"B", log}, C{"C", log};
};

TEST_F(EventManagerDelivery, SelfRemovalDoesNotMakeTheNextListenerMissTheRecord) {
    A.Hook = [&](Ping&) { EventRegister::KelEventStopListening<Ping>(A); };

    EventManager::TriggerEvent(Ping{1});
    EXPECT_EQ(log, (Log{"A:1", "B:1", "C:1"}));
    EXPECT_EQ(EventManager::ListenerCount<Ping>(), 2);

    log.clear();
    EventManager::TriggerEvent(Ping{2});
    EXPECT_EQ(log, (Log{"B:2", "C:2"}));
}

TEST_F(EventManagerDelivery, RemovingAnEarlierListenerDoesNotSkipALaterOne) {
    // B removes A, which was already called: C still sits behind B and must be reached.
    B.Hook = [&](Ping&) { EventManager::RemoveListener<Ping>(A); };

    EventManager::TriggerEvent(Ping{1});
    EXPECT_EQ(log, (Log{"A:1", "B:1", "C:1"}));

    log.clear();
    EventManager::TriggerEvent(Ping{2});
    EXPECT_EQ(log, (Log{"B:2", "C:2"}));
}

TEST_F(EventManagerDelivery, ListenerRemovedBeforeItsTurnIsNotCalled) {
    A.Hook = [&](Ping&) { EventManager::RemoveListener<Ping>(B); };

    EventManager::TriggerEvent(Ping{1});

    EXPECT_EQ(log, (Log{"A:1", "C:1"}));
    EXPECT_FALSE(EventManager::SubscriptionExists<Ping>(B));
}

TEST_F(EventManagerDelivery, ListenerAddedDuringDeliveryHearsTheSameRecord) {
    PingRecorder d("D", log);
    A.Hook = [&](Ping&) { EventManager::AddListener<Ping>(d); };

    EventManager::TriggerEvent(Ping{1});

    EXPECT_EQ(log, (Log{"A:1", "B:1", "C:1", "D:1"}));
}

TEST_F(EventManagerDelivery, ManyAdditionsDuringDeliveryStayReachable) {
    // Enough new listeners to make the bus grow its storage while it walks it.
    std::vector<std::unique_ptr<PingRecorder>> extra;
    for (int i = 0; i < 20; ++i) extra.push_back(std::make_unique<PingRecorder>("E" + std::to_string(i), log));
    A.Hook = [&](Ping&) {
        for (auto& e : extra) EventManager::AddListener<Ping>(*e);
    };

    EventManager::TriggerEvent(Ping{1});

    ASSERT_EQ(log.size(), 23u);
    EXPECT_EQ(log[3], "E0:1");
    EXPECT_EQ(log[22], "E19:1");
}

TEST_F(EventManagerDelivery, NestedDeliveryCompletesBeforeTheOuterGoesOn) {
    // A re-publishes once; B drops C inside the nested delivery. The outer walk must not skip or repeat anyone.
    A.Hook = [&](Ping& p) {
        if (p.Value == 1) EventManager::TriggerEvent(Ping{2});
    };
    B.Hook = [&](Ping& p) {
        if (p.Value == 2) EventManager::RemoveListener<Ping>(C);
    };

    EventManager::TriggerEvent(Ping{1});

    EXPECT_EQ(log, (Log{"A:1", "A:2", "B:2", "B:1"}));
    log.clear();
    EventManager::TriggerEvent(Ping{3});
    EXPECT_EQ(log, (Log{"A:3", "B:3"}));
}

TEST_F(EventManagerDelivery, EveryoneLeavingDuringDeliveryRemovesTheEntry) {
    auto leave = [&](PingRecorder& who) { return [&](Ping&) { EventManager::RemoveListener<Ping>(who); }; };
    A.Hook = leave(A);
    B.Hook = leave(B);
    C.Hook = [&](Ping&) {
        EventManager::RemoveListener<Ping>(C);
        EXPECT_EQ(EventManager::ListenerCount<Ping>(), 0);
        EXPECT_FALSE(EventManager::EntryExists(typeid(Ping)));
    };

    EventManager::TriggerEvent(Ping{1});
    EXPECT_EQ(log, (Log{"A:1", "B:1", "C:1"}));

    // The emptied slots are gone: a fresh subscriber is the only one called.
    A.Hook = nullptr;
    EventManager::AddListener<Ping>(A);
    log.clear();
    EventManager::TriggerEvent(Ping{2});
    EXPECT_EQ(log, (Log{"A:2"}));
}

TEST_F(EventManagerDelivery, HandlerChangingItsCopyDoesNotReachTheNextListener) {
    A.Hook = [&](Ping& p) { p.Value = 99; };

    EventManager::TriggerEvent(Ping{5});

    EXPECT_EQ(log, (Log{"A:5", "B:5", "C:5"}));
}

TEST(EventManager, SubscriptionExistsTakesTheTypeAtRunTime) {
    TwoTypeListener both;
    EngineEventCounter other;
    EventManager::AddListener<Ping>(both);

    std::type_index ping = typeid(Ping), pong = typeid(Pong);
    EXPECT_TRUE(EventManager::SubscriptionExists(ping, both));
    EXPECT_FALSE(EventManager::SubscriptionExists(pong, both));   // no entry for Pong
    EXPECT_FALSE(EventManager::SubscriptionExists(ping, other));  // entry, but not this receiver

    EventManager::AddListener<Pong>(both);
    EXPECT_TRUE(EventManager::SubscriptionExists(pong, both));
    EventManager::TriggerEvent(Pong{});
    EventManager::TriggerEvent(Ping{});
    EventManager::TriggerEvent(Ping{});
    EXPECT_EQ(both.Pings, 2);
    EXPECT_EQ(both.Pongs, 1);

    // Leaving one type keeps the other subscription.
    EventManager::RemoveListener<Ping>(both);
    EXPECT_FALSE(EventManager::SubscriptionExists(ping, both));
    EXPECT_TRUE(EventManager::SubscriptionExists(pong, both));
}
