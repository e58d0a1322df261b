/*
 * Turns the three sound switches into a stored object graph and back, under the same member names
 * both ways.
 */
#include "game/sound/SoundSettings.h"

#include "game/level/progress/RecordCheck.h"

namespace GameEngine {

namespace nrbf = platform::nrbf;

nrbf::Object SoundSettings::ToGraph() const {
    nrbf::Object object{std::string(ClassName)};
    object.Set("MusicOn", nrbf::Bool(MusicOn));
    object.Set("SfxOn", nrbf::Bool(SfxOn));
    object.Set("MuteSfxOnPause", nrbf::Bool(MuteSfxOnPause));
    return object;
}

std::optional<SoundSettings> SoundSettings::FromGraph(const nrbf::Object& object, std::string* error) {
    RecordCheck check(object, ClassName);
    SoundSettings settings;
    settings.MusicOn = check.Bool("MusicOn");
    settings.SfxOn = check.Bool("SfxOn");
    settings.MuteSfxOnPause = check.Bool("MuteSfxOnPause");
    // The verdict comes after all three reads; when it is a refusal, the settings filled so far
    // are dropped and the caller gets none.
    if (!check.Finish(error)) return std::nullopt;
    return settings;
}

}  // namespace GameEngine
