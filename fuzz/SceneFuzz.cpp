// Fuzzing target for the scene and template reader and the builder: any bytes, read as a scene or as a template
// with every game type registered, must give a description or error lines, never a crash, a hang or a sanitizer
// report. A description that reads is built into a fresh engine, as a scene load builds it, and runs one frame.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameTypes.h"
#include "platform/log/Log.h"
#include "platform/object/Engine.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/TypeRegistry.h"

namespace {

using platform::TypeRegistry;

// One reader for the whole run: the shipped templates it reads from disk are the same for every input.
platform::SceneReader& Reader() {
    static platform::SceneReader reader(TypeRegistry::Global(), TESMORA_CONTENT_DIR);
    return reader;
}

std::optional<platform::SceneDescription> Read(std::string_view text, bool isTemplate) {
    std::vector<std::string> errors;
    const std::string file = isTemplate ? "content/templates/Fuzz.template.json" : "content/scenes/Fuzz.scene.json";
    std::optional<platform::SceneDescription> description = Reader().ReadText(text, file, "Fuzz", isTemplate, errors);
    // A refusal always says why, and what reads has no errors.
    if (description.has_value() == !errors.empty()) __builtin_trap();
    return description;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetPrintEnabled(false);
    platform::ContentFolder::SetRoot(TESMORA_CONTENT_DIR);
    platform::RegisterPlatformTypes(TypeRegistry::Global());
    GameEngine::RegisterGameTypes(TypeRegistry::Global());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<platform::SceneDescription> scene = Read(text, false);
    std::optional<platform::SceneDescription> asTemplate = Read(text, true);
    const std::optional<platform::SceneDescription>& built = scene ? scene : asTemplate;
    if (!built) return 0;
    platform::Engine engine;
    const int handle = engine.CreateScene(built->Name, built->File);
    engine.SetActiveScene(handle);
    platform::SceneBuilder::Build(*built, TypeRegistry::Global(), TESMORA_CONTENT_DIR);
    engine.Step(1.0f / 60.0f);
    return 0;
}
