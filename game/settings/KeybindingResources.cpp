/*
 * Loads a list that pairs keys with assets from JSON, and answers lookups in it. Load reads the
 * file and passes its text to Parse, which checks each entry through ReadEntry and collects
 * messages that Load then logs. A bad entry costs only itself, while a root that cannot be parsed
 * yields no list. LoadAs is separate from this: it finds the registered loader for a resource type
 * and runs it on a path.
 */
#include "game/settings/KeybindingResources.h"

#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/ContentJson.h"
#include "platform/scene/JsonReader.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

using platform::ContentJson;

namespace {

using platform::JsonReader;
using Need = JsonReader::Need;

// Passed to the reader with each check, so the message also tells what became of the entry.
constexpr std::string_view LeftOut = "the entry is left out";

// Reads one entry; no value means it was rejected and the caller should go on with the next. `at`
// is the entry's place in the file, used in the messages.
std::optional<KeybindingResource> ReadEntry(JsonReader& r, const ContentJson& entry, const std::string& at) {
    if (!entry.is_object()) {
        r.Expected(at, "an object", entry, LeftOut);
        return std::nullopt;
    }
    KeybindingResource out;
    if (!r.Text(entry, at, "key", out.Key, Need::Optional, LeftOut) ||
        !r.Text(entry, at, "resource", out.Resource.Path, Need::Optional, LeftOut))
        return std::nullopt;
    // An empty path is accepted without the check, since an entry may exist just to carry its
    // flag.
    if (!out.Resource.IsEmpty() && !platform::ContentFolder::IsResourcePathValid(out.Resource.Path)) {
        r.Expected(JsonReader::Member(at, "resource"), "a path under content/resources", ContentJson(out.Resource.Path),
                   LeftOut);
        return std::nullopt;
    }
    if (!r.Flag(entry, at, "allowKeybind", out.AllowKeybind, Need::Optional, LeftOut)) return std::nullopt;
    return out;
}

}  // namespace

// Errors do not mean failure: a result can come back along with messages about the parts that were
// dropped. Only a missing result means that nothing was loaded.
std::optional<KeybindingResources> KeybindingResources::Parse(std::string_view json, std::string_view source,
                                                              std::vector<std::string>& errors) {
    JsonReader r(source, &errors);
    std::optional<ContentJson> root =
        r.ParseObject(json, "an object with \"controller\" and \"keybindings\"", "nothing loaded");
    if (!root) return std::nullopt;
    KeybindingResources result;
    // A missing controller keeps the default silently. One that is not a string, or not a known
    // name, is reported and keeps the default too.
    if (const ContentJson* controller = JsonReader::Find(*root, "controller")) {
        std::optional<platform::ControllerType> parsed;
        if (controller->is_string())
            parsed = platform::InputMappingNames::ParseController(controller->get<std::string>());
        if (parsed)
            result.Controller = *parsed;
        else
            r.Expected("controller", "Keyboard, Mouse, Joystick or Custom", *controller,
                       "using " + std::string(platform::InputMappingNames::Of(result.Controller)));
    }
    const ContentJson* list = r.List(*root, {}, "keybindings", Need::Optional, "no key bindings loaded");
    if (!list) return result;
    // File order is kept, which matters for duplicate keys. If entry 1 of three is bad, entries 0
    // and 2 are loaded and the message names index 1.
    for (std::size_t i = 0; i < list->size(); ++i)
        if (auto entry = ReadEntry(r, (*list)[i], JsonReader::Index("keybindings", i)))
            result.Keybindings.push_back(std::move(*entry));
    return result;
}

std::shared_ptr<const KeybindingResources> KeybindingResources::Load(const platform::AssetPath& path) {
    const std::filesystem::path root = platform::ContentFolder::Root();
    const std::filesystem::path file = platform::ContentFolder::ResourcePath(root, path.Path);
    const std::string name = platform::ContentFolder::DisplayName(root, file);
    // Binary mode hands the parser the file's bytes unchanged on each platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        platform::Log::Error(name + ": key binding resources not found (expected a file under content/resources)");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    std::optional<KeybindingResources> parsed = Parse(text.str(), name, errors);
    // Logged before the check below, so the reasons reach the log even when no list is returned.
    for (const std::string& e : errors) platform::Log::Error(e);
    if (!parsed) return nullptr;
    return std::make_shared<const KeybindingResources>(std::move(*parsed));
}

// The first entry with the key wins, so a later duplicate is never returned. The pointer leads
// into Keybindings and is valid only while this object lives and the list is unchanged.
const KeybindingResource* KeybindingResources::GetKeybindingResource(std::string_view key) const {
    if (key.empty()) return nullptr;
    for (const KeybindingResource& r : Keybindings)
        if (r.Key == key) return &r;
    return nullptr;
}

// Stricter than GetKeybindingResource: the entry must have an asset and, on request, be open to
// assignment. An arrow key with a picture and AllowKeybind false is returned when
// checkKeybindingAllowed is false, and gives nullptr when it is true.
const KeybindingResource* KeybindingResources::Usable(std::string_view key, bool checkKeybindingAllowed) const {
    const KeybindingResource* entry = GetKeybindingResource(key);
    if (!entry || entry->Resource.IsEmpty()) return nullptr;
    if (checkKeybindingAllowed && !entry->AllowKeybind) return nullptr;
    return entry;
}

// The result has lost its static type, so the caller must cast it back to the type it asked for.
// An unregistered type is logged and gives nullptr.
std::shared_ptr<const void> KeybindingResources::LoadAs(std::type_index type, const platform::AssetPath& path) {
    const platform::TypeRegistry::ResourceLoader* loader = platform::TypeRegistry::Global().FindResourceLoader(type);
    if (!loader) {
        platform::Log::Error("KeybindingResources: no loader for the resource type of \"" + path.Path +
                             "\" (expected a type registered with the content types)");
        return nullptr;
    }
    return (*loader)(path);
}

}  // namespace GameEngine
