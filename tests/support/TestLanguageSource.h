#pragma once
// A language source built in code and handed to the localization controller for one test, with a fixed device
// language (the machine's own LANG must not decide a test). The controller is reset when it is made and when it
// goes, so no language, term or pending refresh leaks into the next test.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/localization/LocalizationController.h"
#include "platform/localization/DeviceLanguage.h"

namespace tesmora::test {

class TestLanguageSource {
public:
    explicit TestLanguageSource(std::vector<platform::Language> languages = {platform::Language::English,
                                                                            platform::Language::Turkish},
                                std::string deviceLocale = "en_US.UTF-8") {
        GameEngine::LocalizationController::Reset();
        platform::DeviceLanguage::SetProvider([deviceLocale] { return std::vector<std::string>{deviceLocale}; });
        _source = std::make_shared<GameEngine::LanguageSource>();
        for (platform::Language l : languages) _source->Languages.push_back({l, {}, {}});
        GameEngine::LocalizationController::SetSource(_source);
    }
    ~TestLanguageSource() {
        GameEngine::LocalizationController::Reset();
        platform::DeviceLanguage::SetProvider({});
    }
    TestLanguageSource(const TestLanguageSource&) = delete;
    TestLanguageSource& operator=(const TestLanguageSource&) = delete;

    GameEngine::LanguageSource& Source() { return *_source; }

    // A text term with one value per entry of `values` (fewer than the languages leaves the rest without one).
    GameEngine::TermData& Text(std::string term, std::vector<std::string> values) {
        GameEngine::TermData data{std::move(term), GameEngine::TermType::Text, {}};
        for (std::string& v : values) data.Languages.push_back({std::move(v), {}});
        return _source->AddTerm(std::move(data));
    }
    // A term of another kind: each value is its ObjectData.
    GameEngine::TermData& Object(std::string term, GameEngine::TermType type, std::vector<std::string> values) {
        GameEngine::TermData data{std::move(term), type, {}};
        for (std::string& v : values) data.Languages.push_back({{}, std::move(v)});
        return _source->AddTerm(std::move(data));
    }

private:
    std::shared_ptr<GameEngine::LanguageSource> _source;
};

}  // namespace tesmora::test
