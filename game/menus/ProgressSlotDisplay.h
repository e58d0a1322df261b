#pragma once
// The save slot list: one row per slot of the progress manager, made anew each time it is shown. A used slot
// shows its last scene and when it was played, with a button to clear it; clicking a row loads that slot and
// runs OnSlotClick. The current slot's row gets the selection.

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/scene/ActionList.h"
#include "platform/scene/TemplateRef.h"

namespace platform {
class Button;
class RichLabel;
namespace nrbf {
struct DateTime;
}
}  // namespace platform

namespace GameEngine {

class ProgressSlotDisplayItem : public platform::Component {
public:
    platform::Ref<platform::Button> Slot;
    platform::Ref<platform::RichLabel> Title;
    platform::Ref<platform::RichLabel> LastPlayedDateTime;
    platform::Ref<platform::Button> ClearProgress;

    std::string TypeName() const override { return "ProgressSlotDisplayItem"; }
};

class ProgressSlotDisplay : public platform::Component {
public:
    platform::TemplateRef SlotDisplayTemplate;   ///< a row with a ProgressSlotDisplayItem
    platform::ActionList OnSlotClick;            ///< after a slot was loaded (usually: show the level list)

    std::string TypeName() const override { return "ProgressSlotDisplay"; }

    virtual void Initialize() { RedrawUI(); }
    virtual void RedrawUI();
    virtual void ClearAllChildren();
    virtual void OnClearProgressClicked(int slotId);
    virtual void OnSlotClicked(int slotId);

    // dd/mm/yy hh:mm, the way a row shows when a slot was last played.
    static std::string SlotDateText(const platform::nrbf::DateTime& when);

protected:
    void OnEnable() override { Initialize(); }
    void OnDisable() override { ClearAllChildren(); }
};

}  // namespace GameEngine
