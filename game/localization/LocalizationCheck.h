#pragma once
// What `tesmora check` asks of the language source: it reads without a problem (every term has a value for every
// language, every asset value names a file), and every term key the scenes and templates name is in it.

#include <filesystem>
#include <string>
#include <vector>

#include "game/localization/LocalizedTerm.h"

namespace GameEngine {

class LocalizationCheck {
public:
    // One line per problem, the source's own first, then the named terms it lacks in the order they were named.
    static std::vector<std::string> Run(const std::filesystem::path& contentRoot,
                                        const std::vector<TermReferences::Reference>& named);
    // The whole content check: scenes and templates through platform::ContentCheck (recording the terms they
    // name), then the above.
    static std::vector<std::string> RunWithContent(const std::filesystem::path& contentRoot);
};

}  // namespace GameEngine
