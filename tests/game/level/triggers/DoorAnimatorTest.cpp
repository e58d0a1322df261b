// The door follows its "Closed" parameter: each operation acts only from the other position and cross-fades
// over half the target state's length.

#include "game/level/triggers/DoorAnimator.h"

#include <gtest/gtest.h>

#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "tests/support/TestWorld.h"

namespace {

using GameEngine::DoorAnimator;

class DoorAnimatorTest : public ::testing::Test {
protected:
    // Distinct state lengths, so a fade of the wrong length shows.
    static constexpr float OpenLength = 4.0f;
    static constexpr float CloseLength = 2.0f;

    DoorAnimator& MakeDoor(bool closed, const char* state) {
        auto controller = platform::AnimatorController::Create("Door");
        controller->AddBool("Closed", closed).AddState("Close", CloseLength).AddState("Open", OpenLength);
        platform::Engine::CreationBatch batch(World.Engine());
        platform::GameObject& o = World.Create("Door");
        Animator = &o.AddComponent<platform::Animator>();
        Animator->Controller = controller;
        DoorAnimator& door = o.AddComponent<DoorAnimator>();
        _state = state;
        return door;
    }
    // Runs after the door woke, so the animator stands in the asked state.
    void Settle() {
        World.Step();
        Animator->Play(_state);
    }

    tesmora::test::TestWorld World;
    platform::Animator* Animator = nullptr;

private:
    const char* _state = "Close";
};

TEST_F(DoorAnimatorTest, EachOperationActsOnlyFromTheOtherPosition) {
    struct Case {
        const char* Name;
        bool Closed;
        const char* State;
        bool Open;  // OpenDoor, else CloseDoor
        bool ClosedAfter;
        const char* FadesTo;  // "" for no fade
        float FadeSeconds;
    };
    // The last two cases stand in a state that disagrees with the parameter: only the parameter decides.
    const Case cases[] = {
        {"open a closed door", true, "Close", true, false, "Open", 0.5f * OpenLength},
        {"close an open door", false, "Open", false, true, "Close", 0.5f * CloseLength},
        {"open an open door", false, "Close", true, false, "", 0.0f},
        {"close a closed door", true, "Open", false, true, "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        DoorAnimator& door = MakeDoor(c.Closed, c.State);
        Settle();
        if (c.Open) door.OpenDoor();
        else door.CloseDoor();
        EXPECT_EQ(Animator->GetBool("Closed"), c.ClosedAfter);
        EXPECT_EQ(Animator->NextStateName(), c.FadesTo);
        if (*c.FadesTo) {
            Animator->Advance(0.5f * c.FadeSeconds);
            EXPECT_NEAR(Animator->TransitionProgress(), 0.5f, 1e-4f);
            Animator->Advance(0.5f * c.FadeSeconds + 0.01f);
            EXPECT_EQ(Animator->CurrentStateName(), c.FadesTo);
        } else {
            EXPECT_EQ(Animator->CurrentStateName(), c.State);
        }
        platform::GameObject::Destroy(door.GetGameObject());
    }
}

}  // namespace
