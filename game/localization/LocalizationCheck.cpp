/*
 * Gathers localization problems as lines of text, either for a given list of term references or
 * for those recorded while the whole content is checked.
 */
#include "game/localization/LocalizationCheck.h"

#include "game/localization/LanguageSource.h"
#include "platform/scene/ContentCheck.h"

namespace GameEngine {

std::vector<std::string> LocalizationCheck::Run(const std::filesystem::path& contentRoot,
                                                const std::vector<TermReferences::Reference>& named) {
    std::vector<std::string> errors;
    const std::shared_ptr<LanguageSource> source = LanguageSource::Load(contentRoot, errors);
    // Without a source each reference would fail for the same reason, so only the load errors are
    // returned.
    if (!source) return errors;
    for (const TermReferences::Reference& reference : named)
        if (!source->ContainsTerm(reference.Term))
            errors.push_back(reference.Where + ": no term \"" + reference.Term +
                             "\" in the language source (expected a key of content/resources/" +
                             std::string(LanguageSource::ResourcePath) + ".json); the text keeps its authored content");
    return errors;
}

std::vector<std::string> LocalizationCheck::RunWithContent(const std::filesystem::path& contentRoot) {
    // Must exist before the content check below runs, because the references it holds afterwards
    // are the input of Run.
    TermReferences::Recording recording;
    std::vector<std::string> errors = platform::ContentCheck::Run(contentRoot);
    // Content problems keep their place ahead of the localization ones.
    for (std::string& line : Run(contentRoot, recording.References())) errors.push_back(std::move(line));
    return errors;
}

}  // namespace GameEngine
