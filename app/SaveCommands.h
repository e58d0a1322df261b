#pragma once
// `tesmora save dump FILE` and `tesmora save list`: looking at save files without starting the game.

#include <string>

namespace tesmora::app {

// Prints the file as JSON; on a damaged file says what is wrong and where, and returns 1.
int DumpSave(const std::string& file);
// One line per save file in the application data folder: size, modification time, path.
int ListSaves();

}  // namespace tesmora::app
