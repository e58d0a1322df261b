#pragma once
// The replay expectation kinds of sound, so a replay can hear what the game played (headless runs play into the
// null audio backend, which keeps every voice it was asked to start):
//
//     expect frame 300 sound Footstep 1     voices started so far with the clip named so (file name without
//                                           folder and extension): exactly that many
//     expect frame 500 sfx muted            every effect the sound manager tracks is muted (unmuted: none is);
//                                           with no effect tracked both fail, saying so
//     expect frame 90 music Wing1           the music source plays that clip (none: no music plays)
//     expect frame 90 music volume 0.5 0.1  the music source's volume, within D (default 0.01)
//
// Without a sound manager in the scenes "sfx" and "music" fail, saying so.

namespace GameEngine {

// Registers "sound", "sfx" and "music"; safe to call more than once.
void RegisterSoundReplayExpectations();
void UnregisterSoundReplayExpectations();

}  // namespace GameEngine
