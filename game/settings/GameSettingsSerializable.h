#pragma once
// The settings file's record, Settings/Game: the eleven settings in this order, by these names, each value member a
// nullable (no value = not stored yet, filled from the start-up state), the two strings nullable. A member that is
// missing or of another type reads as no value and is named in the reader's notes, so one bad value never costs the
// player the others; a record of another class is no settings file at all.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/nrbf/Graph.h"

namespace GameEngine {

struct GameSettingsSerializable {
    static constexpr std::string_view ClassName = "GameEngine.GameSettingsSerializable";

    std::optional<std::int32_t> Language;   ///< the language enumeration's number (English = 10)
    std::optional<bool> FullScreen;
    std::optional<std::int32_t> ScreenResolutionWidth;
    std::optional<std::int32_t> ScreenResolutionHeight;
    std::optional<std::int32_t> ScreenRefreshRate;
    std::optional<std::int32_t> QualityLevel;
    std::optional<float> MasterVolume;
    std::optional<float> MusicVolume;
    std::optional<float> SfxVolume;
    std::optional<std::string> ControllerType;      ///< none = null
    std::optional<std::string> ControllerPosition;  ///< none = null

    // The members of the last FromGraph that were present but held another type, one phrase each.
    std::vector<std::string> ReadNotes;

    platform::nrbf::Object ToGraph() const;
    static std::optional<GameSettingsSerializable> FromGraph(const platform::nrbf::Object& object,
                                                             std::string* error = nullptr);

    bool operator==(const GameSettingsSerializable& other) const;
};

}  // namespace GameEngine
