/*
 * Converts one scene to a graph object with four named members and back, the reading side going
 * through a RecordCheck that is asked for its verdict once, after the last member.
 */
#include "game/level/progress/ProgressScene.h"

#include "game/level/progress/RecordCheck.h"

namespace GameEngine {

namespace nrbf = platform::nrbf;

nrbf::Object ProgressScene::ToGraph() const {
    nrbf::Object object{std::string(ClassName)};
    object.Set("SceneName", nrbf::String(SceneName));
    object.Set("LevelCompleted", nrbf::Bool(LevelCompleted));
    object.Set("LevelUnlocked", nrbf::Bool(LevelUnlocked));
    object.Set("PlayCount", nrbf::Int32(PlayCount));
    return object;
}

std::optional<ProgressScene> ProgressScene::FromGraph(const nrbf::Object& object, std::string* error) {
    RecordCheck check(object, ClassName);
    ProgressScene scene;
    scene.SceneName = check.String("SceneName");
    scene.LevelCompleted = check.Bool("LevelCompleted");
    scene.LevelUnlocked = check.Bool("LevelUnlocked");
    scene.PlayCount = check.Int32("PlayCount");
    // The members read above count only if this check passes; otherwise the half-filled scene is
    // dropped and the caller gets nothing.
    if (!check.Finish(error)) return std::nullopt;
    return scene;
}

}  // namespace GameEngine
