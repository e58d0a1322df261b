#pragma once
// The replay expectation kinds of achievements:
//
//     expect end achievement WelcomeToTesmora! unlocked      the working achievement is unlocked (locked: it is not)
//     expect end achievement ThatWasClose! announced 1       its unlock was announced N times so far
//                                                            (N since F: in frame F and after)
//     expect frame 400 popup Achievement Pop-ups showing 1   that pop-up object (by name) has N rows on screen
//     expect end popup Achievement Pop-ups shown 3           ... has shown N rows since the run began
//
// Identifiers are exact, punctuation included; a name the list does not have is a problem, not a pass.

namespace GameEngine {

// Registers "achievement" and "popup"; safe to call more than once.
void RegisterAchievementReplayExpectations();
void UnregisterAchievementReplayExpectations();

}  // namespace GameEngine
