/*
 * Prepares the texts of one achievement entry and puts them on its linked widgets. TermText and
 * DateText give an empty string when they have no result, and Show then writes that as a blank
 * label.
 */
#include "game/achievements/AchievementDisplayItem.h"

#include <time.h>

#include <cmath>
#include <cstdio>

#include "game/localization/LocalizationController.h"

namespace GameEngine {

std::string AchievementDisplayItem::TermText(const std::string& term) {
    if (std::optional<std::string_view> text = LocalizationController::GetTermText(term)) return std::string(*text);
    return {};
}

// Day, month, two-digit year: 5 March 2024 gives "05/03/24". Flooring keeps times before 1970 on
// the right day, as -0.5 becomes -1 and not 0.
std::string AchievementDisplayItem::DateText(const platform::nrbf::DateTime& when) {
    // The stored ticks already are the player's wall-clock time, so they are read without a zone.
    const time_t seconds = static_cast<time_t>(std::floor(when.ToUnixSeconds()));
    tm parts{};
    if (gmtime_r(&seconds, &parts) == nullptr) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", parts.tm_mday, parts.tm_mon + 1, (parts.tm_year + 1900) % 100);
    return text;
}

void AchievementDisplayItem::Show(const std::string& title, const std::string& description, const std::string& date,
                                  const std::string& icon, bool showProgress) {
    // Each widget link may be empty and is then skipped.
    if (platform::RichLabel* label = Title.Get()) label->Text = title;
    if (platform::RichLabel* label = Description.Get()) label->Text = description;
    if (platform::RichLabel* label = UnlockedDateTime.Get()) label->Text = date;
    // An empty icon path keeps the current sprite, unlike an empty text, which clears its label.
    if (platform::Image* image = Icon.Get(); image && !icon.empty()) image->Sprite = icon;
    if (platform::GameObject* bar = ProgressBarDisplay.Get()) bar->SetActive(showProgress);
}

}  // namespace GameEngine
