/*
 * Formats the ammunition counts and passes the matching pair to the inherited bar.
 * UpdateAmmoDisplays refreshes the label first, then the bar, from the same arguments.
 */
#include "game/ui/AmmoDisplay.h"

#include "platform/ui/Label.h"

namespace GameEngine {

void AmmoDisplay::UpdateTextDisplay(const std::string& newText) {
    // Without a label the text is dropped, and the bar still updates.
    if (platform::Label* label = TextDisplay.Get()) label->Text = newText;
}

std::string AmmoDisplay::AmmoText(bool magazineBased, int totalAmmo, int maxAmmo, int ammoInMagazine,
                                  int magazineSize, bool displayTotal) {
    // With 5 of 12 in the magazine and 30 of 90 in total: "30/90" without magazines, "5/12" with
    // them, "5/12 - 30/90" when displayTotal is set as well.
    const std::string total = std::to_string(totalAmmo) + "/" + std::to_string(maxAmmo);
    if (!magazineBased) return total;
    std::string text = std::to_string(ammoInMagazine) + "/" + std::to_string(magazineSize);
    if (displayTotal) text += " - " + total;
    return text;
}

void AmmoDisplay::UpdateAmmoDisplays(bool magazineBased, int totalAmmo, int maxAmmo, int ammoInMagazine,
                                     int magazineSize, bool displayTotal) {
    UpdateTextDisplay(AmmoText(magazineBased, totalAmmo, maxAmmo, ammoInMagazine, magazineSize, displayTotal));
    if (magazineBased) UpdateBar(static_cast<float>(ammoInMagazine), 0.0f, static_cast<float>(magazineSize));
    else UpdateBar(static_cast<float>(totalAmmo), 0.0f, static_cast<float>(maxAmmo));
}

}  // namespace GameEngine
