#pragma once
// A progress bar with a label for a weapon's ammunition: the bar shows what is left of the magazine (or of the
// total without magazines) and the label the counts. Only the GUI manager's ammunition operations drive it.

#include <string>

#include "game/ui/GEProgressBar.h"
#include "platform/object/Ref.h"

namespace platform {
class Label;
}

namespace GameEngine {

class AmmoDisplay : public GEProgressBar {
public:
    platform::Ref<platform::Label> TextDisplay;   ///< the counts; may be missing

    std::string TypeName() const override { return "AmmoDisplay"; }

    virtual void UpdateTextDisplay(const std::string& newText);
    // Magazine based: "in magazine/magazine size", followed by " - total/max" when `displayTotal`; the bar shows
    // the magazine. Otherwise "total/max" and the bar shows the total.
    virtual void UpdateAmmoDisplays(bool magazineBased, int totalAmmo, int maxAmmo, int ammoInMagazine,
                                    int magazineSize, bool displayTotal);
    // The label's text for those counts (the layout above).
    static std::string AmmoText(bool magazineBased, int totalAmmo, int maxAmmo, int ammoInMagazine, int magazineSize,
                                bool displayTotal);
};

}  // namespace GameEngine
