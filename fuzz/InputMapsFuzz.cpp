// Fuzzing target for the input maps: any bytes, read as the player's input/user_maps.json against the shipped
// actions, or as an actions table with the shipped default maps, must give maps or error lines, never a crash, a
// hang or a sanitizer report. User maps that load must survive a save: written again and loaded over the
// defaults, every player's maps come back binding for binding.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/input/ControllerMap.h"
#include "platform/input/InputMapping.h"
#include "platform/input/InputMapsFile.h"
#include "platform/input/InputPlayer.h"
#include "platform/log/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/storage/AppData.h"

namespace {

namespace fs = std::filesystem;
using platform::InputMapping;

std::string ReadShipped(const char* relative) {
    std::ifstream in(fs::path(TESMORA_CONTENT_DIR) / "resources" / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Shipped {
    std::string Actions = ReadShipped(InputMapping::ActionsFile);
    std::string Maps = ReadShipped(InputMapping::DefaultMapsFile);
};

const Shipped& Content() {
    static const Shipped shipped;
    return shipped;
}

// Every player's maps, binding for binding, in order. A binding's id is a handle given as it is added, not part
// of what the player chose, so it is left out.
std::vector<std::vector<platform::ActionElementMap>> Bindings(const InputMapping& mapping) {
    std::vector<std::vector<platform::ActionElementMap>> all;
    for (const auto& player : mapping.Players())
        for (const auto& map : player->ControllerMaps()) {
            all.push_back(map->ElementMaps());
            for (auto& binding : all.back()) binding.Id = -1;
        }
    return all;
}

// One service kept across inputs, put back to the shipped defaults only after an input changed it.
InputMapping& Mapping(bool reset) {
    static InputMapping mapping;
    if (reset && !mapping.LoadDefinitions(Content().Actions, Content().Maps)) __builtin_trap();
    return mapping;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetPrintEnabled(false);
    platform::ContentFolder::SetRoot(TESMORA_CONTENT_DIR);
    const fs::path data = fs::temp_directory_path() / ("tesmora-maps-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(data / "input");
    platform::AppData::SetOverride(data);
    // The shipped content must load, or every input below would test nothing.
    if (!Mapping(true).IsReady()) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool dirty = false;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // As an actions table: read on its own, then with the shipped default maps into a service.
    {
        std::vector<std::string> errors;
        if (auto json = platform::InputMapsFile::Parse(text, "fuzz (actions)", errors)) {
            const platform::InputDefinitions definitions =
                platform::InputMapsFile::ReadDefinitions(*json, "fuzz (actions)", errors);
            if (!definitions.Actions.empty() && !definitions.Players.empty()) {
                (void)Mapping(false).LoadDefinitions(text, Content().Maps, "fuzz");
                dirty = true;
            }
        } else if (errors.empty()) {
            __builtin_trap();  // a refusal always says why
        }
    }

    // As the player's saved maps over the shipped defaults.
    InputMapping& mapping = Mapping(dirty);
    dirty = false;
    const std::vector<std::vector<platform::ActionElementMap>> defaults = Bindings(mapping);
    const fs::path file = mapping.UserDataStore().Path();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) fs::remove(entry.path(), ec);
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!mapping.UserDataStore().Load()) {
        // Never half applied.
        if (Bindings(mapping) != defaults) __builtin_trap();
        return 0;
    }
    dirty = true;
    const auto loaded = Bindings(mapping);
    if (!mapping.UserDataStore().Save()) __builtin_trap();
    Mapping(true);
    if (!mapping.UserDataStore().Load() || Bindings(mapping) != loaded) __builtin_trap();
    return 0;
}
