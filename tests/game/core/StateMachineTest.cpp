/*
 * Checks how StateMachine moves between states and what it announces on the event bus. Most tests
 * put a recorder on the bus, drive a machine through ChangeState or RestorePreviousState, then
 * compare the machine's current and previous states with the notices collected. The recorder is
 * declared before the machine, so it hears everything from construction on. Notices arrive
 * synchronously, which lets the tests check them straight after each call.
 */
#include "game/core/StateMachine.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/CharacterStates.h"
#include "tests/support/TestWorld.h"

using namespace GameEngine;
using Movement = CharacterStates::MovementStates;
using Condition = CharacterStates::CharacterConditions;

namespace {

// Keeps a copy of each notice in arrival order. Registration lasts exactly as long as the object,
// so a recorder leaving scope cannot stay on the bus and be called by a later test.
template <class T>
class StateChangeRecorder : public EventListener<StateChangeEvent<T>> {
public:
    StateChangeRecorder() { EventManager::AddListener<StateChangeEvent<T>>(*this); }
    ~StateChangeRecorder() override { EventManager::RemoveListener<StateChangeEvent<T>>(*this); }
    void OnKelEvent(StateChangeEvent<T> e) override { Events.push_back(e); }
    std::vector<StateChangeEvent<T>> Events;
};

}  // namespace

TEST(StateMachine, NewMachineHoldsZeroAndIgnoresChangesToIt) {
    StateChangeRecorder<Movement> heard;
    StateMachine<Movement> machine(nullptr, true);

    EXPECT_EQ(machine.CurrentState(), Movement::Null);
    EXPECT_EQ(machine.PreviousState(), Movement::Null);
    // Null is already current, so this is dropped even though events are switched on.
    machine.ChangeState(Movement::Null);

    EXPECT_TRUE(heard.Events.empty());
}

TEST(StateMachine, RepeatedChangeAnnouncesOnce) {
    tesmora::test::TestWorld world;
    platform::GameObject& owner = world.Create("Player");
    StateChangeRecorder<Movement> heard;
    StateMachine<Movement> machine(&owner, true);

    machine.ChangeState(Movement::Idle);
    machine.ChangeState(Movement::Walking);
    // Dropped as a repeat: two notices remain, Null to Idle and Idle to Walking, and the previous
    // state stays Idle instead of becoming Walking.
    machine.ChangeState(Movement::Walking);

    EXPECT_EQ(machine.CurrentState(), Movement::Walking);
    EXPECT_EQ(machine.PreviousState(), Movement::Idle);
    ASSERT_EQ(heard.Events.size(), 2u);
    const auto& last = heard.Events.back();
    EXPECT_EQ(last.NewState, Movement::Walking);
    EXPECT_EQ(last.PreviousState, Movement::Idle);
    EXPECT_EQ(last.TargetStateMachine, &machine);
    EXPECT_EQ(last.Target.Get(), &owner);
}

TEST(StateMachine, RestoreGoesBackOneStepAndAnnouncesEqualStates) {
    StateChangeRecorder<Movement> heard;
    StateMachine<Movement> machine(nullptr, true);
    machine.ChangeState(Movement::Idle);
    machine.ChangeState(Movement::Walking);
    // Discards the two setup notices so that the counts below cover restores only.
    heard.Events.clear();

    // Copies the previous state into the current one and leaves the previous untouched, so Idle
    // then Walking ends as Idle and Idle.
    machine.RestorePreviousState();

    EXPECT_EQ(machine.CurrentState(), Movement::Idle);
    EXPECT_EQ(machine.PreviousState(), Movement::Idle);
    ASSERT_EQ(heard.Events.size(), 1u);
    EXPECT_EQ(heard.Events[0].NewState, Movement::Idle);
    EXPECT_EQ(heard.Events[0].PreviousState, Movement::Idle);

    // A second restore changes nothing but is still a notice.
    machine.RestorePreviousState();
    EXPECT_EQ(heard.Events.size(), 2u);
}

TEST(StateMachine, SilentMachineNeverTouchesTheBusUntilSwitchedOn) {
    StateChangeRecorder<Condition> heard;
    StateMachine<Condition> machine(nullptr, false);

    machine.ChangeState(Condition::Frozen);
    machine.RestorePreviousState();
    EXPECT_TRUE(heard.Events.empty());
    // Normal is the starting condition, so the restore from Frozen took effect without a notice.
    EXPECT_EQ(machine.CurrentState(), Condition::Normal);

    IStateMachine& asInterface = machine;
    asInterface.SetTriggerEvents(true);
    EXPECT_TRUE(machine.TriggerEvents());
    machine.ChangeState(Condition::Dead);

    ASSERT_EQ(heard.Events.size(), 1u);
    EXPECT_EQ(heard.Events[0].NewState, Condition::Dead);
    EXPECT_EQ(heard.Events[0].PreviousState, Condition::Normal);
}

TEST(StateMachine, EachStateTypeHasItsOwnRecord) {
    StateChangeRecorder<Movement> movementHeard;
    StateChangeRecorder<Condition> conditionHeard;
    StateMachine<Movement> movement(nullptr, true);

    // The event type is templated on the state enum, so this reaches Movement listeners only.
    movement.ChangeState(Movement::Falling);

    EXPECT_EQ(movementHeard.Events.size(), 1u);
    EXPECT_TRUE(conditionHeard.Events.empty());
}

TEST(StateMachine, ListenersSeeTheNewStateDuringDelivery) {
    // Abilities read the machine from inside the notice, so the change must be complete before it is raised.
    struct Reader : EventListener<StateChangeEvent<Condition>> {
        void OnKelEvent(StateChangeEvent<Condition> e) override { Seen = e.TargetStateMachine->CurrentState(); }
        Condition Seen = Condition::Normal;
    } reader;
    EventManager::AddListener<StateChangeEvent<Condition>>(reader);
    StateMachine<Condition> machine(nullptr, true);

    machine.ChangeState(Condition::Paused);
    // Reader does not unregister itself, so it must be removed before it goes out of scope.
    EventManager::RemoveListener<StateChangeEvent<Condition>>(reader);

    EXPECT_EQ(reader.Seen, Condition::Paused);
}
