#pragma once
// An authored list of assets per key for one controller kind (key icons for the keyboard, button pictures for
// the pad), read from a JSON file under content/resources:
//
//     { "controller": "Keyboard",
//       "keybindings": [ { "key": "Space", "resource": "GUI/Keys/Space.material.json", "allowKeybind": true } ] }

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "game/settings/KeybindingResource.h"
#include "platform/input/InputMappingTypes.h"
#include "platform/scene/AssetPath.h"

namespace GameEngine {

class KeybindingResources {
public:
    std::vector<KeybindingResource> Keybindings;
    platform::ControllerType Controller = platform::ControllerType::Keyboard;

    // Every problem is one line naming `source`, the entry and what was expected; bad entries are left out, a file
    // that is not such a list gives none.
    static std::optional<KeybindingResources> Parse(std::string_view json, std::string_view source,
                                                    std::vector<std::string>& errors);
    // Reads the file at `path` under content/resources; none (with the problems logged) when it cannot be used.
    static std::shared_ptr<const KeybindingResources> Load(const platform::AssetPath& path);

    // The first entry for `key`; nullptr for an empty key or none.
    const KeybindingResource* GetKeybindingResource(std::string_view key) const;

    // The entry's asset loaded as T through the content's resource loaders; none when there is no entry, its
    // resource is empty, or `checkKeybindingAllowed` is set and the entry does not allow the key.
    template <class T>
    std::shared_ptr<const T> GetResource(std::string_view key, bool checkKeybindingAllowed) const {
        const KeybindingResource* entry = Usable(key, checkKeybindingAllowed);
        if (!entry) return nullptr;
        return std::static_pointer_cast<const T>(LoadAs(std::type_index(typeid(T)), entry->Resource));
    }
    template <class T>
    std::shared_ptr<const T> GetResourceIfKeybindingAllowed(std::string_view key) const {
        return GetResource<T>(key, true);
    }

private:
    const KeybindingResource* Usable(std::string_view key, bool checkKeybindingAllowed) const;
    // One error line when the content has no loader for that type.
    static std::shared_ptr<const void> LoadAs(std::type_index type, const platform::AssetPath& path);
};

}  // namespace GameEngine
