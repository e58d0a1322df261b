#pragma once
// What `tesmora check` asks of the content so that no player gets stuck: every exit leads to a scene (a named one
// that exists, or a blank name in a scene of the play order, whose last scene leads to the start scene); every
// level (a scene with a level manager and an exit) can be reached from the start (it is in the play order, or an
// exit or a level select area names it); every key a scene hands out opens a door in that scene; and every
// replay names only scenes that exist. Each problem is one line naming the file, the object or line, and what
// was expected.

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/level/progress/ProgressWing.h"
#include "platform/input/Replay.h"
#include "platform/scene/SceneDescription.h"

namespace GameEngine {

class SoftLockCheck {
public:
    struct Content {
        std::vector<ProgressWing> Wings;                       ///< the play order (content/progress/Wings.json)
        std::set<std::string> SceneNames;                      ///< every scene file, read cleanly or not
        std::vector<platform::SceneDescription> Scenes;        ///< the scenes that read cleanly
        std::vector<std::pair<std::string, platform::Replay>> Replays;   ///< display file name, parsed replay
        std::filesystem::path ReplayFolder;                    ///< where "play" lines are looked up; may be empty
    };

    static std::vector<std::string> Run(const Content& content);
    // The rule of the content check (registered with the level types): the scenes come from the check, which has
    // read them; the play order and the replays are read here. Files that do not read are left to the rest of the
    // check, which reports them.
    static void CheckContent(const std::filesystem::path& contentRoot, const std::vector<std::string>& sceneNames,
                             const std::vector<platform::SceneDescription>& scenes, std::vector<std::string>& errors);
};

}  // namespace GameEngine
