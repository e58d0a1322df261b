#pragma once
// The level list: each time it is shown, every level item below it is checked against the progress (an item
// naming nothing, or a scene the list lacks, is hidden with an error), its button is made interactive only when
// its wing and scene are open and wired to load the scene, and the item of the current slot's last scene (or the
// first open one) gets the selection.

#include <string>
#include <vector>

#include "game/menus/ProgressLevelItemDisplay.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"

namespace GameEngine {

class ProgressLevelDisplay : public platform::Component {
public:
    std::string TypeName() const override { return "ProgressLevelDisplay"; }

    // Gives the selection to `item` at the end of the frame (after the page switch has shown it).
    void SetSelected(platform::GameObject* item);
    platform::Sequence SetSelectedSequence(platform::Ref<platform::GameObject> item);
    virtual void OnProgressLevelButtonClicked(const std::string& wingName, const std::string& sceneName);

    // The item chosen to be selected when the list was last shown; none when no level is open.
    platform::GameObject* ItemToSelect() const { return _toSelect.Get(); }

protected:
    void OnEnable() override;

private:
    std::vector<platform::Ref<ProgressLevelItemDisplay>> _levels;
    platform::Ref<platform::GameObject> _toSelect;
};

}  // namespace GameEngine
