/*
 * Reads a JSON list of keys and their assets and answers which asset belongs to a key. Load reads
 * the file, hands its text to Parse, logs the error lines Parse collected and shares the result as
 * a const list. Lookups for an asset pass through Usable, which applies the rules on empty
 * resources and permission, before LoadAs picks the loader for the wanted type.
 */
#include "game/settings/KeybindingResources.h"

#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/ContentJson.h"
#include "platform/scene/TypeRegistry.h"

namespace GameEngine {

using platform::ContentJson;

// Only text that does not parse or a root that is not an object gives nullopt, each with an error
// line. Later problems cost just the part they sit in. Lines are appended to `errors`, which is
// not cleared first.
std::optional<KeybindingResources> KeybindingResources::Parse(std::string_view json, std::string_view source,
                                                              std::vector<std::string>& errors) {
    const std::string where(source);
    ContentJson root;
    std::string parseError;
    if (!platform::ParseContentJson(json, root, parseError)) {
        errors.push_back(where + ": " + parseError);
        return std::nullopt;
    }
    if (!root.is_object()) {
        errors.push_back(where + ": the file holds " + platform::DescribeJson(root) +
                         " (expected an object with \"controller\" and \"keybindings\")");
        return std::nullopt;
    }
    KeybindingResources result;
    if (auto it = root.find("controller"); it != root.end()) {
        std::optional<platform::ControllerType> controller;
        // A number or an unknown name leaves `controller` empty, which adds an error line and
        // keeps the default, Keyboard. A missing field keeps it silently.
        if (it->is_string()) controller = platform::InputMappingNames::ParseController(it->get<std::string>());
        if (controller)
            result.Controller = *controller;
        else
            errors.push_back(where + ": \"controller\" is " + platform::DescribeJson(*it) +
                             " (expected Keyboard, Mouse, Joystick or Custom)");
    }
    auto list = root.find("keybindings");
    // A missing list is not an error: the result is valid and simply has no entries.
    if (list == root.end()) return result;
    if (!list->is_array()) {
        errors.push_back(where + ": \"keybindings\" is " + platform::DescribeJson(*list) + " (expected a list)");
        return result;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const ContentJson& entry = (*list)[i];
        // The index counts from zero over the list as written, skipped entries included, so
        // "keybindings[2]" is the third one in the file.
        const std::string at = where + ": keybindings[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            errors.push_back(at + " is " + platform::DescribeJson(entry) + " (expected an object)");
            continue;
        }
        KeybindingResource r;
        // Checking goes on after a problem so that one pass reports them all: a number as "key"
        // and a text as "allowKeybind" give two lines, and the entry is then dropped.
        bool ok = true;
        auto text = [&](const char* name, std::string& out) {
            auto f = entry.find(name);
            // An absent field is allowed and leaves the text empty. An entry without a key is
            // therefore kept, though no lookup can return it.
            if (f == entry.end()) return;
            if (f->is_string()) {
                out = f->get<std::string>();
                return;
            }
            errors.push_back(at + ": \"" + name + "\" is " + platform::DescribeJson(*f) + " (expected a text)");
            ok = false;
        };
        text("key", r.Key);
        text("resource", r.Resource.Path);
        if (!r.Resource.IsEmpty() && !platform::ContentFolder::IsResourcePathValid(r.Resource.Path)) {
            errors.push_back(at + ": \"resource\" is \"" + r.Resource.Path +
                             "\" (expected a path under content/resources)");
            ok = false;
        }
        if (auto f = entry.find("allowKeybind"); f != entry.end()) {
            if (f->is_boolean())
                r.AllowKeybind = f->get<bool>();
            else {
                errors.push_back(at + ": \"allowKeybind\" is " + platform::DescribeJson(*f) + " (expected true or false)");
                ok = false;
            }
        }
        if (ok) result.Keybindings.push_back(std::move(r));
    }
    return result;
}

std::shared_ptr<const KeybindingResources> KeybindingResources::Load(const platform::AssetPath& path) {
    const std::filesystem::path root = platform::ContentFolder::Root();
    const std::filesystem::path file = platform::ContentFolder::ResourcePath(root, path.Path);
    const std::string name = platform::ContentFolder::DisplayName(root, file);
    // Binary mode hands the bytes to the parser without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        platform::Log::Error(name + ": key binding resources not found (expected a file under content/resources)");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    std::optional<KeybindingResources> parsed = Parse(text.str(), name, errors);
    // Errors are logged even when the list is usable, so one faulty entry does not cost the
    // others.
    for (const std::string& e : errors) platform::Log::Error(e);
    if (!parsed) return nullptr;
    return std::make_shared<const KeybindingResources>(std::move(*parsed));
}

// The returned pointer leads into Keybindings, so it must not be used after this object is gone or
// the vector has changed.
const KeybindingResource* KeybindingResources::GetKeybindingResource(std::string_view key) const {
    if (key.empty()) return nullptr;
    for (const KeybindingResource& r : Keybindings)
        if (r.Key == key) return &r;
    return nullptr;
}

const KeybindingResource* KeybindingResources::Usable(std::string_view key, bool checkKeybindingAllowed) const {
    // Only the first entry for the key is judged: if it has no resource, a later duplicate that
    // has one is not tried.
    const KeybindingResource* entry = GetKeybindingResource(key);
    if (!entry || entry->Resource.IsEmpty()) return nullptr;
    if (checkKeybindingAllowed && !entry->AllowKeybind) return nullptr;
    return entry;
}

std::shared_ptr<const void> KeybindingResources::LoadAs(std::type_index type, const platform::AssetPath& path) {
    // The loader is chosen by the type index of T, and GetResource casts the untyped result back
    // to the same T without a check, so the two must stay in step.
    const platform::TypeRegistry::ResourceLoader* loader = platform::TypeRegistry::Global().FindResourceLoader(type);
    if (!loader) {
        platform::Log::Error("KeybindingResources: no loader for the resource type of \"" + path.Path +
                             "\" (expected a type registered with the content types)");
        return nullptr;
    }
    return (*loader)(path);
}

}  // namespace GameEngine
