#pragma once
// Reads and writes the JSON of the action maps: the definitions file (categories, layouts, players, actions, custom
// controllers) and map files (the default maps in content, the player's own maps in the application data folder;
// both have the same shape). Every problem is one line of the shared reader ("<file>: <path>: expected <what>,
// got <value>"); keys keep the author's order, so errors and written files follow it. The caller decides whether
// to skip the bad entry (content) or refuse the whole file (the player's maps).

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ControllerMap.h"
#include "platform/input/InputDefinitions.h"
#include "platform/scene/JsonReader.h"

namespace platform {

struct InputMapData {
    ControllerMapKey Key;
    std::string CategoryName;
    std::string LayoutName;
    std::vector<ActionElementMap> Elements;
};

class InputMapsFile {
public:
    static constexpr int Version = 1;

    // The JSON of `text`; none and one error line when it is not JSON.
    static std::optional<ContentJson> Parse(std::string_view text, std::string_view source,
                                               std::vector<std::string>& errors);

    static InputDefinitions ReadDefinitions(const ContentJson& root, std::string_view source,
                                            std::vector<std::string>& errors);
    // Bad maps and bad bindings are left out, each with an error line.
    static std::vector<InputMapData> ReadMaps(const ContentJson& root, const InputDefinitions& definitions,
                                              std::string_view source, std::vector<std::string>& errors);
    // The actions a file of the player's maps knows: the ids of the names in its "actions" list (a name this game
    // does not have, from another version, is passed over). None when the file has no such list: files written
    // before it had one. An action the file knows and does not bind was unmapped on purpose; one it does not know
    // is newer than the file and takes its default bindings.
    static std::optional<std::set<int>> ReadKnownActions(const ContentJson& root, const InputDefinitions& definitions,
                                                         std::string_view source, std::vector<std::string>& errors);
    // The maps, and after them every action of `definitions` as the "actions" the file knows.
    static ContentJson WriteMaps(const std::vector<const ControllerMap*>& maps, const InputDefinitions& definitions);
};

}  // namespace platform
