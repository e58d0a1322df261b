#pragma once
// The replay expectation kind of a character's own state, so a replay can say what a character is and holds, not
// only where it is. WHO is "player" (the character of type Player, active or not) or an object's name.
//
//     expect frame 200 character player health 10         Health's CurrentHealth
//     expect frame 332 character player condition Dead    the condition (Normal, ControlledMovement, Frozen, Paused,
//                                                         Dead)
//     expect frame 60 character player movement Walking   the movement state (Null, Idle, Walking, Falling, Jumping,
//                                                         Pushing, Crouching, FollowingPath)
//     expect frame 60 character player facing Forward     the facing its body shows (Left, Right, Forward, Back:
//                                                         its turn about the vertical axis, within 1°)
//     expect frame 60 character player speed 0 0 4.5 0.1  the controller's speed within D (default 0.01), or per
//                                                         axis: speed X Y Z DX DY DZ
//     expect frame 60 character player grounded           standing on something (airborne: not)
//     expect end character KeyBlock key GateKey           its key holder holds that key (keys N: N keys in all)
//
// Each failed check says what was found instead.

namespace GameEngine {

// Registers "character"; safe to call more than once.
void RegisterCharacterReplayExpectations();
void UnregisterCharacterReplayExpectations();

}  // namespace GameEngine
