#pragma once
// Turns argv into AppOptions; prints help and usage errors itself.

#include <optional>

#include "app/AppOptions.h"

namespace tesmora::app {

struct ParseResult {
    std::optional<AppOptions> Options;  ///< none when the program should exit with ExitCode
    int ExitCode = 0;
};

ParseResult ParseCommandLine(int argc, char** argv);

}  // namespace tesmora::app
