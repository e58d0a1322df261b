#pragma once
// What the option pages share: the localized quality list, the resolution lists the game and video pages offer,
// and the lookups that pick the stored entry out of them. Pages call these when they are shown, never per frame.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/menus/HorizontalSelector.h"
#include "game/menus/ToggleSelector.h"
#include "game/settings/SettingsManager.h"

namespace GameEngine {

namespace SettingsMenuLists {

// The term's text in the current language; none when the term is missing or its text is blank.
std::optional<std::string> TermText(std::string_view term);
// The term's text, or the fallback when it has none (a missing term still shows something readable).
std::string TermTextOr(std::string_view term, std::string_view fallback);
// The quality level names, each looked up as prefix + name with blanks made "_" ("Very High" -> "..._Very_High").
std::vector<std::string> QualityLabels(std::string_view prefix);
// The sizes the screen offers in the given mode; `sizesOnly` drops the refresh rates and keeps each size once, in
// first-seen order. An empty list becomes the current size alone, marked by `fromScreen` = false, so a page that
// shows it never saves it.
std::vector<ScreenResolution> ResolutionList(bool fullScreen, bool sizesOnly, const GameSettings& stored,
                                             bool& fromScreen);
std::vector<std::string> ResolutionLabels(const std::vector<ScreenResolution>& list);
// The last entry equal to the stored size (and rate, unless the stored rate is 0 or `sizeOnly`), or 0.
int StoredResolutionIndex(const std::vector<ScreenResolution>& list, const GameSettings& stored, bool sizeOnly);
// The quality index to show: the stored one when the list holds it, else 0.
int StoredQualityIndex(const GameSettings& stored, int count);

// The resolution a row has selected, or none (0 x 0) when it is missing or outside the list.
ScreenResolution Selected(const std::vector<ScreenResolution>& list, const HorizontalSelector* row);

// The rows the game and video pages share, filled from the stored settings and bound to the page's operations:
// the full-screen toggle, the quality list (kept in `qualities`) and the apply button; then the apply check.
template <class Page>
void FillDisplayRows(Page& page, const GameSettings& stored, std::vector<std::string>& qualities) {
    if (ToggleSelector* toggle = page.FullScreenToggle.Get())
        toggle->Initialize(stored.FullScreen, [&page](bool on) { page.SetFullScreen(on); });
    qualities = QualityLabels(page.QualityTermPrefix);
    if (HorizontalSelector* row = page.QualityDropdown.Get())
        row->Initialize(qualities, StoredQualityIndex(stored, static_cast<int>(qualities.size())),
                        [&page](int index) { page.SetQuality(index); });
    if (ButtonSelector* apply = page.ApplyButton.Get()) apply->Initialize([&page] { page.SaveSettings(); });
    page.CheckChanges();
}

}  // namespace SettingsMenuLists

}  // namespace GameEngine
