#pragma once
// The replay expectation kinds of the credits, so a replay can see the scroll and a drag that holds it:
//
//     expect frame 1400 credits scrolling        the phase: cards, waiting, scrolling, dragging, resting or ended
//     expect frame 1500 credits offset -200 40   the text's height above its start, canvas units (default within 1)

namespace GameEngine {

// Registers "credits"; safe to call more than once.
void RegisterScenarioReplayExpectations();
void UnregisterScenarioReplayExpectations();

}  // namespace GameEngine
