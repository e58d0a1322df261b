#pragma once
// The replay expectation kinds of a level's life, so a headless replay can follow a level from its start to its
// exit or the player's death: the notices on the bus, the scenes loaded, the saved progress, where the player is
// and whether the screen is dark.
//
//     expect frame 90 notice LevelStart 1        an EngineEvent of that type was raised N times so far; also
//                                                Game:NAME (a GameEvent of that name), FadeIn, FadeOut,
//                                                Points:Set, Points:Add
//     expect frame 500 notice PlayerDeath 1 since 300
//                                                ... N times in frame F and the frames after it
//     expect end order LevelComplete Game:Save LevelEnd Game:Save FadeIn
//                                                those notices were raised in this order (others may come between)
//     expect end loads Level_f_001 _Loading Level_f_002
//                                                exactly these scenes were loaded so far, in this order (a reload
//                                                counts again)
//     expect end sceneframes _Loading 60 120     the scene was the active one for MIN..MAX frames so far
//     expect end progress 0 Level_f_001 completed
//                                                the progress file of the save slot says so: completed,
//                                                notcompleted, unlocked or locked
//     expect frame 200 player near 0 0 -4 0.5    the player character is within D (default 0.5) of the point;
//                                                near X Y Z DX DY DZ: within each axis's own tolerance
//     expect frame 200 player active             the player's object is active (inactive: it is not)
//     expect frame 200 player disabled           its controller and collider are off, as a level change leaves it
//                                                (enabled: both on)
//     expect frame 200 player condition Dead     the player's condition (Normal, Dead, Frozen, ...)
//     expect frame 300 object Door inactive      a scene object by name (the first in scene order, active or not):
//     expect frame 300 object Ferry near 0 -0.25 9.5 0.1       active, inactive, or within D of the point
//     expect frame 120 screen dark               the screen fader is at its darkness (clear: it lets the scene
//                                                show; both within 0.01)
//
// Counts start when the replay starts. Each failed check says what was found instead.

namespace GameEngine {

// Registers "notice", "order", "loads", "sceneframes", "progress", "player", "object" and "screen", with the game
// state's kinds (GameStateReplayExpectations) and the characters' (CharacterReplayExpectations); safe to call more
// than once.
void RegisterLevelReplayExpectations();
// Removes them again (tests that list the registered kinds must not meet these).
void UnregisterLevelReplayExpectations();

}  // namespace GameEngine
