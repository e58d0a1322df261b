/*
 * Turns the authored JSON into Achievement objects and checks such a list against the asset files
 * and the identifiers that the rules unlock. Load and CheckContent both read the whole file and
 * pass its text to Parse, which takes the entries in order and adds its complaints to the caller's
 * error vector. Load then logs those lines, while CheckContent adds findings of its own and
 * returns them all. An empty optional means that there was no usable list; a list without entries
 * is a different, valid result.
 */
#include "game/achievements/AchievementList.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "game/achievements/AchievementManager.h"
#include "platform/log/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/JsonReader.h"

namespace GameEngine {

namespace {

using platform::ContentJson;
using platform::JsonReader;
using Need = JsonReader::Need;

constexpr std::string_view EntryLeftOut = "the achievement is left out";

// Assigns `out` only after the text was read and found to be empty or a valid resource path;
// otherwise `out` keeps its earlier value. ReadAchievement ignores the result, because a bad asset
// path must not cost the whole achievement.
bool ReadAsset(JsonReader& r, const ContentJson& entry, const std::string& at, std::string_view key,
               platform::AssetPath& out) {
    std::string path;
    if (!r.Text(entry, at, key, path, Need::Optional, "none used")) return false;
    // An empty path skips the check, so an author can write "" for no asset without a complaint.
    if (!path.empty() && !platform::ContentFolder::IsResourcePathValid(path))
        return r.Expected(JsonReader::Member(at, key), "a path under content/resources", ContentJson(path), "none used");
    out.Path = std::move(path);
    return true;
}

// Null is returned only when the identifier cannot be read, since nothing could look the entry up
// without one. Trouble in a later field is reported and the reading goes on, so one pass shows an
// author all the problems of the entry.
std::unique_ptr<Achievement> ReadAchievement(JsonReader& r, const ContentJson& entry, const std::string& at) {
    auto a = std::make_unique<Achievement>();
    // A misspelt field is reported; the fields that are known still count.
    r.OnlyKeys(entry, at,
               {"AchievementID", "AchievementType", "HiddenAchievement", "Title", "Description", "Points",
                "LockedImage", "UnlockedImage", "UnlockedSound", "UnlockedSoundVolume", "ProgressTarget",
                "ProgressCurrent", "UnlockedStatus"},
               "the field is ignored");
    if (!r.Name(entry, at, "AchievementID", a->AchievementID, "a non-empty identifier", Need::Required, EntryLeftOut))
        return nullptr;
    // The spelling must match exactly, case included: "progress" is reported and the type stays as
    // the new Achievement had it. An absent key is not reported.
    if (const ContentJson* type = JsonReader::Find(entry, "AchievementType")) {
        if (type->is_string() && type->get<std::string>() == "Simple")
            a->AchievementType = AchievementTypes::Simple;
        else if (type->is_string() && type->get<std::string>() == "Progress")
            a->AchievementType = AchievementTypes::Progress;
        else
            r.Expected(JsonReader::Member(at, "AchievementType"), "Simple or Progress", *type, "using Simple");
    }
    r.Flag(entry, at, "HiddenAchievement", a->HiddenAchievement, Need::Optional, "using false");
    r.Flag(entry, at, "UnlockedStatus", a->UnlockedStatus, Need::Optional, "using false");
    r.Text(entry, at, "Title", a->Title, Need::Optional, "no title");
    r.Text(entry, at, "Description", a->Description, Need::Optional, "no description");
    // Read as 64 bits with the limits 0 to INT32_MAX, which is what keeps the narrowing casts
    // below from losing anything. The variable is zeroed between fields so that none starts from
    // the value of the one before.
    std::int64_t whole = 0;
    if (r.Whole(entry, at, "Points", whole, 0, INT32_MAX, Need::Optional, "using 0"))
        a->Points = static_cast<std::int32_t>(whole);
    whole = 0;
    if (r.Whole(entry, at, "ProgressTarget", whole, 0, INT32_MAX, Need::Optional, "using 0"))
        a->ProgressTarget = static_cast<std::int32_t>(whole);
    whole = 0;
    if (r.Whole(entry, at, "ProgressCurrent", whole, 0, INT32_MAX, Need::Optional, "using 0"))
        a->ProgressCurrent = static_cast<std::int32_t>(whole);
    float volume = 1.0f;
    // Number is given no limits, so the range is tested here: 0 and 1 both pass, while 1.5 is
    // reported and the default volume stays.
    if (r.Number(entry, at, "UnlockedSoundVolume", volume, Need::Optional, "using 1")) {
        if (volume >= 0.0f && volume <= 1.0f)
            a->UnlockedSoundVolume = volume;
        else
            r.Expected(JsonReader::Member(at, "UnlockedSoundVolume"), "a volume from 0 to 1", ContentJson(volume),
                       "using 1");
    }
    ReadAsset(r, entry, at, "LockedImage", a->LockedImage);
    ReadAsset(r, entry, at, "UnlockedImage", a->UnlockedImage);
    ReadAsset(r, entry, at, "UnlockedSound", a->UnlockedSound);
    return a;
}

}  // namespace

// A root that is not a usable object gives no list at all; a usable root without a usable
// "Achievements" array gives a list with no entries. Otherwise the accepted entries keep their
// order in the file.
std::optional<AchievementList> AchievementList::Parse(std::string_view json, std::string_view source,
                                                      std::vector<std::string>& errors) {
    JsonReader r(source, &errors);
    std::optional<ContentJson> root =
        r.ParseObject(json, "an object with \"AchievementsListID\" and \"Achievements\"", "no achievements loaded");
    if (!root) return std::nullopt;
    AchievementList list;
    r.Name(*root, {}, "AchievementsListID", list.AchievementsListID, "a non-empty list identifier", Need::Optional,
           "using \"AchievementsList\"");
    const ContentJson* entries = r.List(*root, {}, "Achievements", Need::Required, "no achievements loaded");
    if (!entries) return list;
    // Identifiers accepted so far. insert().second is false for one already present, so with
    // FloorIsLava at entries 2 and 5 the first stays and the complaint points at entry 5.
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        // Built from the position in the file, so entries left out earlier do not shift the place
        // that a message names.
        const std::string at = JsonReader::Index("Achievements", i);
        if (!(*entries)[i].is_object()) {
            r.Expected(at, "an achievement object", (*entries)[i], EntryLeftOut);
            continue;
        }
        std::unique_ptr<Achievement> a = ReadAchievement(r, (*entries)[i], at);
        if (!a) continue;
        // Lookups take the first match, so a second entry could never be unlocked: say so instead.
        if (!seen.insert(a->AchievementID).second) {
            r.Error(JsonReader::Member(at, "AchievementID"),
                    "\"" + a->AchievementID + "\" is listed twice (expected unique identifiers); the repeat is left out");
            continue;
        }
        list.Achievements.push_back(std::move(a));
    }
    return list;
}

std::optional<AchievementList> AchievementList::Load() {
    const std::filesystem::path root = platform::ContentFolder::Root();
    const std::filesystem::path file =
        platform::ContentFolder::ResourcePath(root, std::string(ResourcePath) + ".json");
    const std::string name = platform::ContentFolder::DisplayName(root, file);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        platform::Log::Error(name + ": achievement list not found (expected a file under content/resources); no "
                                    "achievements this run");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    std::optional<AchievementList> list = Parse(text.str(), name, errors);
    // Logged whether or not a list came back, because a usable list may still have lost entries or
    // fields.
    for (const std::string& e : errors) platform::Log::Error(e);
    return list;
}

// Kept by hand: each string must equal the one that AchievementRules passes to UnlockAchievement.
// A new rule needs its identifier added here, or CheckContent cannot notice that the list lacks
// it.
const std::vector<std::string_view>& AchievementList::RuleIdentifiers() {
    static const std::vector<std::string_view> ids = {
        "WelcomeToTesmora!", "GettingUsedToIt", "FloorIsLava",   "EnvironmentalAwareness", "WowWowWow?",
        "LetMeOut!",         "ThatWasClose!",   "WhatHappened?", "LetMeSee...",            "ThisLooksFamiliar...",
        "NotSoEasy",         "EarlyStagesOfTesmora"};
    return ids;
}

std::vector<std::string> AchievementList::CheckContent(const std::filesystem::path& contentRoot) {
    std::vector<std::string> errors;
    const std::filesystem::path file =
        platform::ContentFolder::ResourcePath(contentRoot, std::string(ResourcePath) + ".json");
    const std::string name = platform::ContentFolder::DisplayName(contentRoot, file);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(name + ": achievement list not found (expected a file under content/resources)");
        return errors;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<AchievementList> list = Parse(text.str(), name, errors);
    // Parse has already put its reasons in `errors`, and without a list there is nothing more to
    // compare.
    if (!list) return errors;
    for (std::size_t i = 0; i < list->Achievements.size(); ++i) {
        const Achievement& a = *list->Achievements[i];
        const std::string at = name + ": Achievements[" + std::to_string(i) + "] (\"" + a.AchievementID + "\")";
        // Empty paths stand for no asset and are skipped. is_regular_file also turns down a folder
        // that happens to have the right name.
        for (const platform::AssetPath* asset : {&a.LockedImage, &a.UnlockedImage, &a.UnlockedSound})
            if (!asset->IsEmpty() && !std::filesystem::is_regular_file(
                                         platform::ContentFolder::ResourcePath(contentRoot, asset->Path)))
                errors.push_back(at + ": \"" + asset->Path + "\" not found (expected a file under content/resources)");
    }
    // Checked in one direction: a listed achievement that no rule unlocks is not reported. Entries
    // that Parse left out count as absent, so one mistake can produce two lines, the first from
    // Parse and the second from here.
    for (std::string_view id : RuleIdentifiers()) {
        const bool listed = std::any_of(list->Achievements.begin(), list->Achievements.end(),
                                        [&](const std::unique_ptr<Achievement>& a) { return a->AchievementID == id; });
        if (!listed)
            errors.push_back(name + ": \"" + std::string(id) +
                             "\" is unlocked by the rules but not listed (expected an achievement with that identifier)");
    }
    return errors;
}

// Passes on nothing but the identifier. The entries of this object stay as authored; it is the
// manager's working copies that are reset.
void AchievementList::ResetAchievements() const {
    platform::Log::Info("Reset Achievements Requested!");
    AchievementManager::ResetAchievements(AchievementsListID);
}

}  // namespace GameEngine
