#pragma once
// The replay expectation kinds of the camera and the fading walls, so a headless replay can say how the view
// turned and what it showed:
//
//     expect frame 90 camera yaw 90              the camera pivot's yaw (degrees, compared the short way round,
//                                                within 0.01); the first CameraController of the level
//     expect frame 50 camera rotating            a step is running (resting: none is)
//     expect frame 90 camera cumulative 0 90 0   the controller's cumulative rotation (within 0.01)
//     expect end camera starts 6                 RotationStart notices raised so far (ends: RotationEnd notices;
//                                                starts N since F: in frame F and the frames after it)
//     expect end camera lastend 0 360 0          the value of the last RotationEnd notice (within 0.01)
//     expect frame 140 camera heading away       the player moved in the last frame within 15° of the camera's
//                                                forward on the ground (toward, right, left: the other three)
//     expect frame 200 transparency Wall faded   every material of the object's AutoTransparent is blended at its
//                                                fade-out alpha (opaque: opaque at its fade-in alpha; alpha A: at
//                                                alpha A, within 0.01)
//
// Each failed check says what was found instead.

namespace GameEngine {

// Registers "camera" and "transparency"; safe to call more than once.
void RegisterCameraReplayExpectations();
// Removes them again (tests that list the registered kinds must not meet these).
void UnregisterCameraReplayExpectations();

}  // namespace GameEngine
