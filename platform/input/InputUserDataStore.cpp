#include "platform/input/InputUserDataStore.h"

#include <optional>
#include <set>
#include <system_error>

#include "platform/input/InputMapping.h"
#include "platform/input/InputMapsFile.h"
#include "platform/log/Log.h"
#include "platform/storage/AppData.h"
#include "platform/storage/AtomicFile.h"

namespace platform {

namespace {
constexpr const char* Expected = "the player's input maps as written by the game";
}  // namespace

std::filesystem::path InputUserDataStore::Path() const { return AppData::Folder() / RelativePath; }

bool InputUserDataStore::HasSavedMaps() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(Path(), ec);
}

bool InputUserDataStore::Save() {
    const std::filesystem::path file = Path();
    if (_damagedInPlace) {
        Log::Error("Input maps not saved to \"" + file.string() +
                   "\": the damaged file there could not be moved aside and is kept as it is");
        return false;
    }
    // These pointers are borrowed: the service keeps ownership of the maps, and they are used only
    // within this call.
    std::vector<const ControllerMap*> maps;
    for (const auto& player : _service.Players())
        for (const auto& map : player->ControllerMaps()) maps.push_back(map.get());
    const std::string text = InputMapsFile::WriteMaps(maps, _service.Definitions()).dump(2) + "\n";
    return AtomicFile::Replace(file, text);
}

bool InputUserDataStore::Delete() {
    std::error_code ec;
    // A missing file sets no error, so deleting twice still returns true.
    std::filesystem::remove(Path(), ec);
    _damagedInPlace = false;
    return !ec;
}

bool InputUserDataStore::Load() {
    const std::filesystem::path file = Path();
    _damagedInPlace = false;
    AtomicFile::RemoveStaleTemporaries(file.parent_path());
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return false;
    // An unreadable file has its line from the storage layer; it stays where it is for the next start.
    auto text = AtomicFile::ReadAll(file);
    if (!text) return false;

    std::vector<std::string> errors;
    const std::string source = file.filename().string();
    std::vector<InputMapData> maps;
    std::optional<std::set<int>> known;
    if (auto json = InputMapsFile::Parse(*text, source, errors)) {
        maps = InputMapsFile::ReadMaps(*json, _service.Definitions(), source, errors);
        known = InputMapsFile::ReadKnownActions(*json, _service.Definitions(), source, errors);
    }
    if (!known) {
        // A file from before the list: it knows the actions it binds somewhere, and one it binds nowhere can
        // only be told apart from a newer action by guessing, so that one takes its defaults too.
        known.emplace();
        for (const InputMapData& data : maps)
            for (const ActionElementMap& e : data.Elements) known->insert(e.ActionId);
    }
    for (std::size_t i = 0; i < maps.size() && errors.empty(); ++i)
        if (!_service.FindMap(maps[i].Key))
            errors.push_back(source + ": maps[" + std::to_string(i) + "]: the game has no " +
                             std::string(InputMappingNames::Of(maps[i].Key.Controller)) + " map " +
                             maps[i].CategoryName + "/" + maps[i].LayoutName + " for that player (expected one of "
                             "the default maps)");

    if (!errors.empty()) {
        // Never half applied: one bad binding and the whole file waits aside while the defaults hold.
        std::string problem = errors.front();
        if (errors.size() > 1) problem += " (and " + std::to_string(errors.size() - 1) + " more problems)";
        const std::optional<std::filesystem::path> aside = AtomicFile::MoveAside(file, ".damaged", ec);
        if (!aside) {
            _damagedInPlace = true;
            Log::Error("Input maps file \"" + file.string() + "\" is damaged: " + problem + " (expected " + Expected +
                       "); it could not be moved aside (" + ec.message() +
                       "), so the default maps are used and the maps are not saved this session");
            return false;
        }
        Log::Error("Input maps file \"" + file.string() + "\" is damaged: " + problem + " (expected " + Expected +
                   "); moved it to \"" + aside->string() + "\" and using the default maps");
        return false;
    }

    for (auto& data : maps) {
        ControllerMap* map = _service.FindMap(data.Key);
        map->ClearElementMaps();
        for (auto& e : data.Elements) map->AddElementMap(e);
        // Actions the file does not know are newer than it: they keep what the game binds them to by default.
        if (const ControllerMap* defaults = _service.DefaultMap(data.Key))
            for (const ActionElementMap& e : defaults->ElementMaps())
                if (!known->count(e.ActionId)) map->AddElementMap(e);
    }
    return true;
}

}  // namespace platform
