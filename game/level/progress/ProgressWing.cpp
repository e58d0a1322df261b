/*
 * Converts a wing with its nested scenes to a graph object and back. Reading is stricter than for
 * the authored list: one scene that fails makes the whole wing fail, with the reason passed up.
 */
#include "game/level/progress/ProgressWing.h"

#include "game/level/progress/RecordCheck.h"

namespace GameEngine {

namespace nrbf = platform::nrbf;

nrbf::Object ProgressWing::ToGraph() const {
    nrbf::Object object{std::string(ClassName)};
    object.Set("WingName", nrbf::String(WingName));
    object.Set("WingCompleted", nrbf::Bool(WingCompleted));
    object.Set("WingUnlocked", nrbf::Bool(WingUnlocked));
    std::vector<nrbf::Object> scenes;
    scenes.reserve(Scenes.size());
    for (const ProgressScene& scene : Scenes) scenes.push_back(scene.ToGraph());
    // The element class name is given separately, so it is supplied even when the wing has no
    // scenes.
    object.SetArray("Scenes", ProgressScene::ClassName, std::move(scenes));
    return object;
}

std::optional<ProgressWing> ProgressWing::FromGraph(const nrbf::Object& object, std::string* error) {
    RecordCheck check(object, ClassName);
    ProgressWing wing;
    wing.WingName = check.String("WingName");
    wing.WingCompleted = check.Bool("WingCompleted");
    wing.WingUnlocked = check.Bool("WingUnlocked");
    if (auto scenes = check.Records("Scenes")) {
        wing.Scenes.reserve(scenes->size());
        // Stops as soon as the check has failed. Null elements are skipped but still counted: in
        // [A, null, B] two scenes are kept, and an error in B is reported with index 2.
        for (std::size_t i = 0; i < scenes->size() && check.Ok(); ++i) {
            if ((*scenes)[i] == nullptr) continue;
            std::string why;
            if (auto scene = ProgressScene::FromGraph(*(*scenes)[i], &why)) {
                wing.Scenes.push_back(std::move(*scene));
            } else {
                check.Nested("Scenes", i, why);
            }
        }
    }
    if (!check.Finish(error)) return std::nullopt;
    return wing;
}

}  // namespace GameEngine
