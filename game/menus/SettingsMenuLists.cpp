/*
 * Turns settings, quality levels and screen sizes into the lists and indexes that selector rows
 * work with. The functions keep no state of their own: the page holds the resolution list and
 * passes it back for labels, for the start index and for reading the selection. Labels keep the
 * list's order, so one index serves both.
 */
#include "game/menus/SettingsMenuLists.h"

#include <algorithm>

#include "game/core/StringExtensions.h"
#include "game/localization/LocalizationController.h"
#include "platform/render/QualitySettings.h"

namespace GameEngine::SettingsMenuLists {

std::optional<std::string> TermText(std::string_view term) {
    std::optional<std::string_view> text = LocalizationController::GetTermText(term);
    // Blank text is treated like a missing term, so TermTextOr uses its fallback for both.
    if (!text || StringExtensions::IsNullOrWhiteSpace(*text)) return std::nullopt;
    return std::string(*text);
}

std::string TermTextOr(std::string_view term, std::string_view fallback) {
    return TermText(term).value_or(std::string(fallback));
}

std::vector<std::string> QualityLabels(std::string_view prefix) {
    std::vector<std::string> labels;
    for (const platform::QualityLevel& level : platform::QualitySettings::Levels()) {
        std::string name(level.Name);
        // Only the lookup key gets underscores; the fallback is the level's name with its blanks.
        std::replace(name.begin(), name.end(), ' ', '_');
        labels.push_back(TermTextOr(std::string(prefix) + name, level.Name));
    }
    return labels;
}

std::vector<ScreenResolution> ResolutionList(bool fullScreen, bool sizesOnly, const GameSettings& stored,
                                             bool& fromScreen) {
    std::vector<ScreenResolution> list;
    for (const ScreenResolution& r : SettingsManager::Resolutions(fullScreen)) {
        // With sizesOnly the rate is zeroed before the comparison, so 1920x1080 at 60 and at 144
        // become equal and the second is dropped.
        ScreenResolution entry{r.Width, r.Height, sizesOnly ? 0 : r.RefreshRate};
        const bool seen = std::any_of(list.begin(), list.end(), [&](const ScreenResolution& e) {
            return e.Width == entry.Width && e.Height == entry.Height && e.RefreshRate == entry.RefreshRate;
        });
        if (!seen) list.push_back(entry);
    }
    fromScreen = !list.empty();
    // The returned list is never empty, so a row always has an entry to show.
    if (!fromScreen)
        list.push_back({stored.ScreenResolutionWidth, stored.ScreenResolutionHeight,
                        sizesOnly ? 0 : stored.ScreenRefreshRate});
    return list;
}

std::vector<std::string> ResolutionLabels(const std::vector<ScreenResolution>& list) {
    std::vector<std::string> labels;
    labels.reserve(list.size());
    for (const ScreenResolution& r : list) labels.push_back(SettingsManager::ResolutionLabel(r));
    return labels;
}

int StoredResolutionIndex(const std::vector<ScreenResolution>& list, const GameSettings& stored, bool sizeOnly) {
    const bool anyRate = sizeOnly || stored.ScreenRefreshRate == 0;
    int found = 0;
    // The loop runs on after a match, so the last one wins: for 1280x720, 1920x1080 at 60 and
    // 1920x1080 at 144, a stored 1920x1080 with rate 0 gives 2.
    for (size_t i = 0; i < list.size(); ++i) {
        const ScreenResolution& r = list[i];
        if (r.Width == stored.ScreenResolutionWidth && r.Height == stored.ScreenResolutionHeight &&
            (anyRate || r.RefreshRate == stored.ScreenRefreshRate))
            found = static_cast<int>(i);
    }
    return found;
}

int StoredQualityIndex(const GameSettings& stored, int count) {
    // With three levels a stored 2 is kept, while 3 or -1 gives 0; so does an empty list.
    return stored.QualityLevel >= 0 && stored.QualityLevel < count ? stored.QualityLevel : 0;
}

ScreenResolution Selected(const std::vector<ScreenResolution>& list, const HorizontalSelector* row) {
    // A missing row counts as index 0 and so yields the first entry. Only an index outside the
    // list gives the empty resolution, so callers that must tell a missing row apart have to test
    // for it first.
    const int index = row ? row->SelectedIndex() : 0;
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(index)];
}

}  // namespace GameEngine::SettingsMenuLists
