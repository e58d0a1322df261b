#pragma once
// The replay expectation kinds of the input manager, so a replay can say what the game read from its keys:
//
//     expect frame 30 movement 1 0                the manager's PrimaryMovement is (1, 0, 0) (x and z, within 0.001)
//     expect frame 31 button Interact ButtonDown  the state the frame's updates saw (Off, ButtonDown, ButtonPressed,
//                                                 ButtonUp) of Pause, Interact, RotateCameraLeft or RotateCameraRight
//     expect end button Interact downs 2          the frames in which the updates saw ButtonDown, counted so far
//     expect end button Interact downs 1 since 55 ... counted in frame F and the frames after it
//
// Without an input manager in the level every such expectation fails, saying so.

namespace GameEngine {

// Registers "movement" and "button" with the replay expectations; safe to call more than once.
void RegisterInputReplayExpectations();

}  // namespace GameEngine
