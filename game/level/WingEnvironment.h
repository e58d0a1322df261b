#pragma once
// Gives a level the sky, fog, ambient light and sun tint of its wing. The wing is looked up in the game's wing and
// scene list by the scene being played, and its look in an environment table (one content file for every wing),
// so a new level copied into a wing's list looks like its neighbours without an edit. A scene in no wing (menus,
// test scenes) takes the table's "Default" entry.

#include <memory>
#include <string>
#include <string_view>

#include "platform/object/Component.h"
#include "platform/render/EnvironmentSettings.h"

namespace GameEngine {

class WingEnvironment : public platform::Component {
public:
    /// The environments by wing name, with a "Default" for scenes in no wing.
    std::shared_ptr<const platform::EnvironmentTable> Environments;
    /// A wing name to use instead of the scene's own (empty: the scene's).
    std::string Wing;

    // The wing whose scene list holds `scene` in the game's authored list; empty when none does.
    static std::string WingOf(std::string_view scene);

    // The entry in force ("Wing_1", "Default"); empty when the table had none to give.
    const std::string& AppliedEntry() const { return _applied; }

    // Chooses the entry and puts it into effect through a scene environment on this object.
    void Awake() override;

private:
    std::string _applied;
};

}  // namespace GameEngine
