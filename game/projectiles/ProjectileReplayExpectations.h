#pragma once
// The replay expectation kind of object pools, so a replay can say that projectiles come back:
//
//     expect frame 400 pool "Turret Muzzle" out 1      copies of the object's pool out (active) now
//     expect end pool "Turret Muzzle" copies 3         copies the pool has made so far
//
// The object is found by name (the first active one); a failed check says what was found instead.

namespace GameEngine {

// Registers "pool"; safe to call more than once.
void RegisterProjectileReplayExpectations();
void UnregisterProjectileReplayExpectations();

}  // namespace GameEngine
