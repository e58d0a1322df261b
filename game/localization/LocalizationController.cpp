/*
 * Keeps the localization state of the whole process in one static struct and routes language
 * changes and term lookups through it. A first read loads the source and then picks a language; a
 * term lookup finds the term's data and takes the value at the current language's index. Setting a
 * language stores it at once, but with an engine running the refresh waits a frame in a sequence
 * on a persistent host object, so several requests become one. The refresh calls the
 * pre-callbacks, then the language handlers, then the final callbacks.
 */
#include "game/localization/LocalizationController.h"

#include <algorithm>
#include <unordered_set>

#include "game/localization/ILanguageHandler.h"
#include "platform/localization/DeviceLanguage.h"
#include "platform/log/Log.h"
#include "platform/object/Component.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/scene/ContentFolder.h"
#include "platform/time/Sequence.h"

namespace GameEngine {

using platform::Language;
using OptionalLanguage = LocalizationController::OptionalLanguage;

namespace {

// Hosts the one-frame wait of a refresh on an object that survives scene loads.
class LocalizationRefreshHost : public platform::Component {
public:
    std::string TypeName() const override { return "LocalizationRefreshHost"; }
};

struct ControllerState {
    OptionalLanguage CurrentLanguage;
    OptionalLanguage ForcedLanguage;
    std::shared_ptr<LanguageSource> Source;
    bool SourceLoaded = false;              // loading was tried (a missing file is not read again every lookup)
    bool SourceInjected = false;            // SetSource gave it: never reloaded from the content
    LocalizeCallbacks PreLocalize;
    LocalizeCallbacks Localized;
    bool LocalizeIsScheduled = false;
    bool LocalizeIsScheduledWithForcedValue = false;
    // A Ref and not a plain pointer, so the code can tell when the host has been destroyed with
    // its engine.
    platform::Ref<LocalizationRefreshHost> Host;
    std::vector<std::unique_ptr<ILocalizeTargetDescriptor>> Targets;
    std::unordered_set<std::string> WrongKindReported;
};

// Built on the first call, so it is ready even when a static initializer elsewhere is what calls
// in first.
ControllerState& State() {
    static ControllerState state;
    return state;
}

bool IsPlaying() { return platform::Engine::Current() != nullptr; }

platform::Sequence RefreshSequence() {
    ControllerState& s = State();
    s.LocalizeIsScheduled = true;
    co_await platform::NextFrame();
    // Both flags are cleared before the refresh runs, so a handler that changes the language
    // during it schedules a new refresh instead of being taken for part of this one.
    s.LocalizeIsScheduled = false;
    const bool force = s.LocalizeIsScheduledWithForcedValue;
    s.LocalizeIsScheduledWithForcedValue = false;
    LocalizationController::DoLocalizeAll(force);
}

LocalizationRefreshHost& Host() {
    ControllerState& s = State();
    if (LocalizationRefreshHost* host = s.Host.Get()) return *host;
    platform::GameObject& object = platform::GameObject::Create("Localization Refresh");
    // Keeps a scene load from destroying the object, and the waiting refresh with it.
    object.DontDestroyOnLoad();
    LocalizationRefreshHost& host = object.AddComponent<LocalizationRefreshHost>();
    s.Host = &host;
    return host;
}

}  // namespace

// Ids count up from 1 and removing a callback does not free its id.
int LocalizeCallbacks::Add(std::function<void()> callback) {
    const int id = _nextId++;
    _callbacks.emplace_back(id, std::move(callback));
    return id;
}

void LocalizeCallbacks::Remove(int id) {
    std::erase_if(_callbacks, [id](const auto& entry) { return entry.first == id; });
}

void LocalizeCallbacks::Invoke() const {
    // A copy: a callback may add or remove callbacks.
    const auto callbacks = _callbacks;
    for (const auto& [id, callback] : callbacks)
        if (callback) callback();
}

OptionalLanguage LocalizationController::CurrentLanguage() {
    InitializeIfNeeded();
    return State().CurrentLanguage;
}

void LocalizationController::SetCurrentLanguage(OptionalLanguage language) {
    // SetLanguage does not load the source itself, and without one it could not tell whether the
    // language is listed.
    InitializeIfNeeded();
    SetLanguage(language, false);
}

void LocalizationController::InitializeIfNeeded() {
    ControllerState& s = State();
    // Both are needed: SetSource leaves a source with no language, and that case must go on to
    // pick one.
    if (s.CurrentLanguage && s.Source) return;
    // Without a source there is nothing to choose from; trying again on every read would re-read the disk.
    if (s.SourceLoaded && !s.Source) return;
    UpdateSourceIfNeeded(false);
    SelectStartupLanguage();
}

// Loads the source but picks no language. The pointer is borrowed: a forced reload, SetSource or
// Reset can end its life.
const LanguageSource* LocalizationController::GetSource() {
    UpdateSourceIfNeeded(false);
    return State().Source.get();
}

void LocalizationController::UpdateSourceIfNeeded(bool force) {
    ControllerState& s = State();
    // An injected source stays even when force is set. The flag is raised before loading, so a
    // failed load also counts as tried; a forced reload that fails leaves no source at all.
    if ((!s.SourceLoaded || force) && !s.SourceInjected) {
        s.SourceLoaded = true;
        std::vector<std::string> errors;
        s.Source = LanguageSource::Load(platform::ContentFolder::Root(), errors);
        for (const std::string& line : errors) platform::Log::Error(line);
    }
    if (s.Source) s.Source->UpdateDictionaryIfNeeded(false);
}

void LocalizationController::SelectStartupLanguage() {
    ControllerState& s = State();
    const LanguageSource* source = s.Source.get();
    if (!source) return;
    OptionalLanguage choice;
    // For example, with English and Turkish listed in that order, no forced language and a German
    // device, the choice is English.
    if (s.ForcedLanguage) {
        choice = s.ForcedLanguage;   // SetLanguage falls back (with its line) when the source lacks it
    } else if (const Language device = GetCurrentDeviceLanguage();
               !source->IgnoreDeviceLanguage && source->GetLanguageIndex(device) >= 0) {
        choice = device;
    } else if (!source->Languages.empty()) {
        choice = source->Languages.front().Language;
    } else {
        return;
    }
    SetLanguage(choice, false);
}

void LocalizationController::SetLanguage(OptionalLanguage language, bool force) {
    ControllerState& s = State();
    // With no source or an empty list there is nothing to compare against, so the language is
    // taken as given.
    if (language && s.Source && !s.Source->Languages.empty() && s.Source->GetLanguageIndex(*language) < 0) {
        const Language first = s.Source->Languages.front().Language;
        platform::Log::Warning("Localization: the language source does not list " +
                               std::string(platform::Languages::NameOf(*language)) + "; using " +
                               std::string(platform::Languages::NameOf(first)));
        language = first;
    }
    // Compared after the fallback: asking for an unlisted language while the first one is current
    // logs the warning but causes no refresh.
    if (s.CurrentLanguage && s.CurrentLanguage == language && !force) return;
    s.CurrentLanguage = language;
    LocalizeAll(force);
}

// Reads the state as it is, without loading or choosing anything, so it gives -1 until something
// else has initialized the controller.
int LocalizationController::GetCurrentLanguageIndex() { return GetLanguageIndex(State().CurrentLanguage); }

int LocalizationController::GetLanguageIndex(OptionalLanguage language) {
    const LanguageSource* source = State().Source.get();
    if (!source || !language) return -1;
    return source->GetLanguageIndex(*language);
}

const LanguageSetting* LocalizationController::GetCurrentLanguage() {
    // CurrentLanguage() initializes first, and an index of 0 or more proves that a source exists,
    // which makes the dereference below valid.
    const int index = GetLanguageIndex(CurrentLanguage());
    if (index < 0) return nullptr;
    return &State().Source->Languages[static_cast<size_t>(index)];
}

bool LocalizationController::HasLanguage(OptionalLanguage language) { return GetLanguageIndex(language) >= 0; }

std::string_view LocalizationController::CurrentFont() {
    const LanguageSetting* setting = GetCurrentLanguage();
    return setting ? std::string_view(setting->Font) : std::string_view();
}

std::string_view LocalizationController::CurrentRichTextFont() {
    const LanguageSetting* setting = GetCurrentLanguage();
    return setting ? std::string_view(setting->RichTextFont) : std::string_view();
}

LocalizeCallbacks& LocalizationController::OnPreLocalizeEvent() { return State().PreLocalize; }

LocalizeCallbacks& LocalizationController::OnLocalizeEvent() { return State().Localized; }

const TermData* LocalizationController::GetTermData(std::string_view term) {
    const LanguageSource* source = GetSource();
    return source ? source->GetTermData(term) : nullptr;
}

std::vector<std::string> LocalizationController::GetTermList() {
    const LanguageSource* source = GetSource();
    return source ? source->GetTermsList() : std::vector<std::string>{};
}

TermData* LocalizationController::AddTerm(std::string_view term, TermType type, bool save) {
    // Called only to make sure the source is loaded. Its result is const, so the writable pointer
    // is taken from the state.
    GetSource();
    LanguageSource* source = State().Source.get();
    return source ? &source->AddTerm(term, type, save) : nullptr;
}

// A term's values are matched to languages by position. With three languages and a term of two
// values, index 2 is past the end and gives nullptr.
const TermContent* LocalizationController::EntryFor(const TermData& data, OptionalLanguage language) {
    const int index = GetLanguageIndex(language);
    // A term written with fewer values than the source has languages has none for the rest.
    if (index < 0 || static_cast<size_t>(index) >= data.Languages.size()) return nullptr;
    return &data.Languages[static_cast<size_t>(index)];
}

const TermContent* LocalizationController::FindEntry(std::string_view term, OptionalLanguage language,
                                                     const TermData*& data) {
    // Cleared first so no early return leaves an old pointer. It may be set while the result is
    // nullptr, when the term exists but has no value for the language.
    data = nullptr;
    if (term.empty() || !language) return nullptr;
    data = GetTermData(term);
    if (!data) return nullptr;
    return EntryFor(*data, language);
}

std::optional<std::string_view> LocalizationController::GetTermText(std::string_view term) {
    const TermData* data = nullptr;
    const TermContent* content = FindEntry(term, CurrentLanguage(), data);
    if (!content || content->TextData.empty()) return std::nullopt;
    return std::string_view(content->TextData);
}

void LocalizationController::ReportWrongKind(const TermData& data, const char* asked) {
    // insert reports false for a term already in the set. The key is the term alone, so asking for
    // it as a second wrong kind logs nothing more.
    if (!State().WrongKindReported.insert(data.Term).second) return;
    platform::Log::Error("Localization: term \"" + data.Term + "\" holds a " + std::string(TermTypeName(data.Type)) +
                         " value, not a " + asked + "; nothing is applied");
}

void LocalizationController::LocalizeAll(bool force) {
    if (!IsPlaying()) {
        DoLocalizeAll(force);
        return;
    }
    ControllerState& s = State();
    // Merged before the early return, so a forced request that arrives while a plain refresh is
    // waiting still makes that refresh forced.
    s.LocalizeIsScheduledWithForcedValue = s.LocalizeIsScheduledWithForcedValue || force;
    // A host that died with its engine took its pending refresh with it.
    if (s.LocalizeIsScheduled && s.Host.Get()) return;
    s.LocalizeIsScheduled = false;
    Host().StartSequence(RefreshSequence());
}

void LocalizationController::DoLocalizeAll(bool force) {
    ControllerState& s = State();
    s.PreLocalize.Invoke();
    if (platform::Engine* engine = platform::Engine::Current()) {
        // Gathered first: a handler may create objects (templates) or destroy them while the rest wait.
        std::vector<platform::Ref<platform::Component>> handlers;
        engine->ForEachObject([&](platform::GameObject& object) {
            // Destroyed components are left out here, and each Ref is checked again below because
            // an earlier handler may have destroyed it. The second cast needs no check, since only
            // components that passed it were gathered.
            for (const auto& component : object.Components())
                if (!component->IsDestroyed() && dynamic_cast<ILanguageHandler*>(component.get()))
                    handlers.emplace_back(component.get());
        });
        for (const auto& ref : handlers)
            if (platform::Component* component = ref.Get())
                dynamic_cast<ILanguageHandler*>(component)->OnLanguageChanged(force);
    }
    // Runs without an engine too, so listeners outside the object tree still hear of the change.
    s.Localized.Invoke();
}

bool LocalizationController::LocalizeIsScheduled() {
    const ControllerState& s = State();
    // The flag alone is not enough: it stays set when the host dies before its sequence finishes.
    return s.LocalizeIsScheduled && s.Host.Get() != nullptr;
}

void LocalizationController::RegisterTarget(std::unique_ptr<ILocalizeTargetDescriptor> descriptor) {
    if (!descriptor) return;
    auto& targets = State().Targets;
    for (const auto& t : targets)
        if (t->Name == descriptor->Name) return;
    // Finds the first entry with a strictly greater priority. With 10, 20, 20, 30 registered, a
    // new 20 goes in before the 30; when none is greater it goes to the end.
    const auto at = std::find_if(targets.begin(), targets.end(),
                                 [&](const auto& t) { return t->Priority > descriptor->Priority; });
    targets.insert(at, std::move(descriptor));
}

const std::vector<std::unique_ptr<ILocalizeTargetDescriptor>>& LocalizationController::Targets() {
    return State().Targets;
}

Language LocalizationController::GetCurrentDeviceLanguage() { return platform::DeviceLanguage::Get(); }

void LocalizationController::SetForcedLanguage(OptionalLanguage language) {
    ControllerState& s = State();
    s.ForcedLanguage = language;
    // Before a language has been chosen the value is just stored for SelectStartupLanguage.
    // Passing none drops the forced choice but leaves the current language as it is.
    if (language && s.CurrentLanguage) SetLanguage(language, false);
}

OptionalLanguage LocalizationController::ForcedLanguage() { return State().ForcedLanguage; }

void LocalizationController::SetSource(std::shared_ptr<LanguageSource> source) {
    ControllerState& s = State();
    s.Source = std::move(source);
    // For a null source both flags become false, which is what lets the next lookup load from the
    // content again.
    s.SourceInjected = s.Source != nullptr;
    s.SourceLoaded = s.SourceInjected;
    // The next read of the current language picks one afresh from the new source; no refresh is
    // scheduled here.
    s.CurrentLanguage.reset();
    s.WrongKindReported.clear();
    if (s.Source) s.Source->UpdateDictionaryIfNeeded(false);
}

void LocalizationController::Reset() {
    ControllerState& s = State();
    // Moved out and back around the assignment, which sets the rest of the state to its defaults.
    auto targets = std::move(s.Targets);
    s = ControllerState{};
    s.Targets = std::move(targets);
}

}  // namespace GameEngine
