#pragma once
// Listens to the written files the only way a script can: decodes each and measures it. Per file: channels, rate,
// length, peak and RMS (dBFS), DC offset, where the energy sits (spectral centroid; share below 200 Hz and above
// 4 kHz) and, for loops, the jump from the last sample to the first against the file's typical step.

#include <filesystem>
#include <vector>

#include "scripts/synth/Sound.h"

namespace synth {

// Prints the table; returns false (after printing why) when a file is missing, does not decode, clips or holds an
// offset, or a loop's seam jumps.
bool Report(const std::filesystem::path& root, const std::vector<Sound>& sounds);

}  // namespace synth
