/*
 * Holds the one process-wide handler and passes it each activated rule name; while it is empty the
 * name is dropped.
 */
#include "game/achievements/AchievementSeam.h"

#include <utility>

namespace GameEngine {

namespace {

// Built on first call, so even another file's static initialiser can use it.
AchievementSeam::Handler& Installed() {
    static AchievementSeam::Handler handler;
    return handler;
}

}  // namespace

void AchievementSeam::Activate(std::string_view rule) {
    if (const Handler& handler = Installed()) handler(rule);
}

AchievementSeam::Handler AchievementSeam::SetHandler(Handler handler) {
    return std::exchange(Installed(), std::move(handler));
}

}  // namespace GameEngine
