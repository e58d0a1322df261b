#pragma once
// The replay expectation kinds of menus, so a replay can see where the keys and pad have got to:
//
//     expect frame 420 selected "New Game"      the UI event system's selected object has that name
//     expect frame 420 selected none            nothing is selected (or there is no event system)
//     expect frame 700 menu "Level List" shown  that page is the navigator's current one, active and faded in
//     expect frame 700 menu "Pause Menu" hidden that page is not shown (inactive or faded out)

namespace GameEngine {

// Registers "selected" and "menu"; safe to call more than once.
void RegisterMenuReplayExpectations();
void UnregisterMenuReplayExpectations();

}  // namespace GameEngine
