#pragma once
// The sound manager's three switches, as the file Settings/Sound.settings holds them. Members in this order, by
// these names; a file that holds anything else is set aside by the save store and the defaults stand.

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/nrbf/Graph.h"

namespace GameEngine {

struct SoundSettings {
    static constexpr std::string_view ClassName = "GameEngine.SoundSettings";

    bool MusicOn = true;         ///< music may start; switching it also mutes or unmutes the music playing
    bool SfxOn = true;           ///< sound effects may start (those already playing are left alone)
    bool MuteSfxOnPause = true;  ///< effects are muted while the game is paused

    platform::nrbf::Object ToGraph() const;
    static std::optional<SoundSettings> FromGraph(const platform::nrbf::Object& object, std::string* error = nullptr);

    bool operator==(const SoundSettings&) const = default;
};

}  // namespace GameEngine
