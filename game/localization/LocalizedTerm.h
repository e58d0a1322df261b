#pragma once
// A term key held by a component field ("Menu_Back"); reads as the current language's value. Content writes it
// as a plain string. While `tesmora check` reads the content, every non-empty key a field names is recorded with
// where it was written, so the check can say which named terms the language source lacks.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace GameEngine {

struct LocalizedTerm {
    std::string Term;

    LocalizedTerm() = default;
    LocalizedTerm(std::string term) : Term(std::move(term)) {}           // NOLINT: converts like the plain key
    LocalizedTerm(const char* term) : Term(term ? term : "") {}          // NOLINT
    operator const std::string&() const { return Term; }                 // NOLINT
    bool IsEmpty() const { return Term.empty(); }
    bool operator==(const LocalizedTerm&) const = default;

    // The current language's text of the term; none for an empty term or when there is no value.
    std::optional<std::string> GetValue() const;
};

// The keys named by content while a recording is open (one per `tesmora check`).
class TermReferences {
public:
    struct Reference {
        std::string Where;   ///< "content/scenes/A.scene.json: object 'x' component 'Localize' field 'Term'"
        std::string Term;
    };
    class Recording {
    public:
        Recording();
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;
        const std::vector<Reference>& References() const { return _references; }

    private:
        friend class TermReferences;
        std::vector<Reference> _references;
        Recording* _previous = nullptr;
    };
    // Called by the field reader in its check pass; nothing without an open recording.
    static void Record(const platform::DecodeContext& ctx, const std::string& term);

private:
    static Recording*& Current();
};

}  // namespace GameEngine

namespace platform {

template <>
struct FieldCodec<GameEngine::LocalizedTerm> {
    static bool Decode(const ContentJson& value, GameEngine::LocalizedTerm& out, DecodeContext& ctx) {
        if (!value.is_string()) return ctx.Expected("a term key (a string)", value);
        out.Term = value.get<std::string>();
        if (ctx.Checking() && !out.Term.empty()) GameEngine::TermReferences::Record(ctx, out.Term);
        return true;
    }
};

}  // namespace platform
