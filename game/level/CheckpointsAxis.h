#pragma once
// How a level orders its checkpoints: along which world axis, and in which direction. Objects are assigned
// to the farthest checkpoint they are at or beyond along the same axis.

#include <cstdint>

namespace GameEngine {

enum class CheckpointsAxis : int32_t { X = 0, Y = 1, Z = 2 };
enum class CheckpointDirections : int32_t { Ascending = 0, Descending = 1 };

}  // namespace GameEngine
