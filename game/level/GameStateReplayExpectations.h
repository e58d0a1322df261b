#pragma once
// The replay expectation kinds of the run-long game state, so a replay can check what the player's run holds
// beyond the level: the game manager's lives, points, pause and stored points of entry, the time scale, a trigger
// zone's prompt and the save slot file.
//
//     expect frame 90 game lives 3                 the game manager's CurrentLives (maxlives N: MaximumLives)
//     expect end game points 120                   its Points
//     expect frame 95 game paused                  its Paused flag is set (running: it is not)
//     expect end game entry Level_f_003 1 Forward  a stored point of entry for that level: that index (and facing,
//                                                  when given: Left, Right, Forward or Back)
//     expect frame 2 game entry Level_f_003 none   no point of entry stored for that level
//     expect frame 30 timescale 1                  the game clock's time scale (within D, default 0.001)
//     expect frame 400 prompt Button shown         the trigger zone on the object named so shows its prompt (a prompt
//                                                  fading out counts until it is destroyed); hidden: none shown
//     expect frame 2 saveslot 0 scene Level_f_002  the slot file (Progress/SaveSlot) says so of slot 0: the scene
//                                                  and the wing (wing NAME) last reached, the slot is empty or used
//     expect end saveslot 0 played within 600      ... it was last saved within that many seconds before now
//     expect end saveslot last 0                   ... the slot played last
//
// Without a game manager (or time manager) in the scenes the kinds that need one fail, saying so.

namespace GameEngine {

// Registers "game", "timescale", "prompt" and "saveslot"; safe to call more than once.
void RegisterGameStateReplayExpectations();
void UnregisterGameStateReplayExpectations();

}  // namespace GameEngine
