/*
 * Turns JSON resource files into materials, animator controllers, post-processing profiles and
 * environment tables, and keeps each loaded result under its path. A Load method asks LoadCached,
 * which on a miss has ReadFile check, read and parse the file and then passes the JSON to the
 * matching Parse method. The Parse methods touch neither disk nor cache; they start from default
 * values and overwrite what the JSON supplies. A bad field costs a report and a fallback, not the
 * whole asset, so a null result comes from the file stage alone. The four caches share one mutex,
 * which is free while a file is read and parsed.
 */
#include "platform/render/RenderAssets.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/JsonReader.h"

namespace platform {

namespace {

// Reports content errors of one source through the shared reader: "<where>: <field>: expected <what>, got
// <value>; <fallback>".
class Reader {
public:
    explicit Reader(std::string_view where) : _json(where, nullptr) {}

    // `field` is the dotted path to the value, such as "States[2].Transitions[0].Duration", so the
    // author can find the spot in the file.
    void Error(const std::string& field, const std::string& expected, const ContentJson& got,
               const std::string& fallback) const {
        _json.Expected(field, expected, got, fallback);
    }
    // For messages that are not about one field's value, such as a transition whose target is
    // missing; the field part is passed empty.
    void Error(const std::string& text) const { _json.Error({}, text); }

    // Each reads `key` of `obj` into `out` when present and fitting; reports and leaves `out` otherwise.
    void Number(const ContentJson& obj, const char* key, float& out, const std::string& field) const {
        // A missing key is normal and stays silent, so `out` must already hold the wanted default.
        // A key that is present with null is not a number and is reported.
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (it->is_number())
            out = it->get<float>();
        else
            Error(field, "a number", *it, "keeping " + std::to_string(out));
    }
    void Integer(const ContentJson& obj, const char* key, int& out, const std::string& field) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        // Tests the JSON type and not the value, so 3 is accepted while 3.0, stored as a
        // floating-point number, is reported and `out` keeps its value.
        if (it->is_number_integer())
            out = it->get<int>();
        else
            Error(field, "a whole number", *it, "keeping " + std::to_string(out));
    }
    void Boolean(const ContentJson& obj, const char* key, bool& out, const std::string& field) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (it->is_boolean())
            out = it->get<bool>();
        else
            Error(field, "true or false", *it, std::string("keeping ") + (out ? "true" : "false"));
    }
    void Text(const ContentJson& obj, const char* key, std::string& out, const std::string& field) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            Error(field, "a string", *it, "keeping \"" + out + "\"");
    }
    // Unlike the readers above, this takes the value itself and not an object and key, so the
    // caller deals with a missing key. The result tells whether `out` was set from `v`.
    bool ColorValue(const ContentJson& v, Color& out, const std::string& field) const {
        if (v.is_string() && Color::TryParse(v.get<std::string>(), out)) return true;
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            // Alpha starts at 1, so a three-number list is opaque: [1, 0.5, 0] gives (1, 0.5, 0,
            // 1).
            float c[4] = {0, 0, 0, 1};
            bool ok = true;
            for (size_t i = 0; i < v.size(); ++i) {
                // Once one component is not a number, `ok` stays false and nothing more is read.
                // The numbers gathered so far sit in `c`, so a list such as [1, "x", 0] never
                // leaves `out` half written.
                ok = ok && v[i].is_number();
                if (ok) c[i] = v[i].get<float>();
            }
            if (ok) {
                out = {c[0], c[1], c[2], c[3]};
                return true;
            }
        }
        Error(field, "a colour ([r, g, b(, a)] or \"#RRGGBB(AA)\")", v, "skipped");
        return false;
    }
    // The object under `key`, or nullptr (reported when present but not an object).
    const ContentJson* Object(const ContentJson& obj, const char* key, const std::string& field) const {
        auto it = obj.find(key);
        if (it == obj.end()) return nullptr;
        // Points into `obj` and owns nothing, so it is good only while the parsed document lives
        // unchanged.
        if (it->is_object()) return &*it;
        Error(field, "an object", *it, "skipped");
        return nullptr;
    }
    const ContentJson* Array(const ContentJson& obj, const char* key, const std::string& field) const {
        auto it = obj.find(key);
        if (it == obj.end()) return nullptr;
        if (it->is_array()) return &*it;
        Error(field, "a list", *it, "skipped");
        return nullptr;
    }
    // An enumeration by member name.
    template <class E, size_t N>
    void Enum(const ContentJson& obj, const char* key, E& out, const std::string& field,
              const std::pair<const char*, E> (&names)[N]) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        // Matching is exact, including case: "fade" does not match "Fade". An unknown name falls
        // through to the report below, as a value of another type does.
        if (it->is_string())
            for (const auto& [n, e] : names)
                if (it->get<std::string>() == n) {
                    out = e;
                    return;
                }
        // Reached only on failure. The message lists the accepted names and the name of the value
        // `out` still holds, which is the one that stays in force.
        std::vector<std::string> all;
        std::string current;
        for (const auto& [n, e] : names) {
            all.emplace_back(n);
            if (e == out) current = n;
        }
        Error(field, "one of " + JoinNames(all), *it, "using " + current);
    }

private:
    // Mutable so that the reading methods can be const and still report through it; helpers can
    // then take the Reader by const reference.
    mutable JsonReader _json;
};

// These tables define the spelling content files must use. Enum reads both the accepted names and
// its error text from them, so a new enumerator needs a row here before a file can name it.
const std::pair<const char*, BlendMode> kBlendModes[] = {
    {"Opaque", BlendMode::Opaque}, {"Cutout", BlendMode::Cutout}, {"Fade", BlendMode::Fade},
    {"Transparent", BlendMode::Transparent}};
const std::pair<const char*, AnimatorControllerParameterType> kParameterTypes[] = {
    {"Float", AnimatorControllerParameterType::Float}, {"Int", AnimatorControllerParameterType::Int},
    {"Bool", AnimatorControllerParameterType::Bool}, {"Trigger", AnimatorControllerParameterType::Trigger}};
const std::pair<const char*, AnimatorConditionMode> kConditionModes[] = {
    {"If", AnimatorConditionMode::If},         {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals}, {"NotEqual", AnimatorConditionMode::NotEqual}};

// Appends the transitions in `list` to `out` in file order; that order holds for a state's own
// transitions and for the any-state ones alike. Target names are not checked here, because states
// later in the file may not have been read yet; ParseController does that at the end.
void ReadTransitions(const Reader& r, const ContentJson& list, const std::string& field,
                     std::vector<AnimatorTransition>& out) {
    for (size_t i = 0; i < list.size(); ++i) {
        // With `field` "States[1].Transitions" and i = 0 this gives "States[1].Transitions[0]",
        // and its second condition is reported under "States[1].Transitions[0].Conditions[1]".
        const std::string f = field + "[" + std::to_string(i) + "]";
        const ContentJson& t = list[i];
        if (!t.is_object()) {
            r.Error(f, "an object", t, "skipped");
            continue;
        }
        // Made afresh for each entry, so keys the entry leaves out keep the type's defaults and
        // nothing carries over from the transition before.
        AnimatorTransition tr;
        r.Text(t, "To", tr.To, f + ".To");
        r.Number(t, "Duration", tr.Duration, f + ".Duration");
        r.Boolean(t, "HasExitTime", tr.HasExitTime, f + ".HasExitTime");
        r.Number(t, "ExitTime", tr.ExitTime, f + ".ExitTime");
        if (const ContentJson* conds = r.Array(t, "Conditions", f + ".Conditions"))
            for (size_t c = 0; c < conds->size(); ++c) {
                const std::string cf = f + ".Conditions[" + std::to_string(c) + "]";
                if (!(*conds)[c].is_object()) {
                    r.Error(cf, "an object", (*conds)[c], "skipped");
                    continue;
                }
                AnimatorCondition cond;
                r.Text((*conds)[c], "Parameter", cond.Parameter, cf + ".Parameter");
                r.Enum((*conds)[c], "Mode", cond.Mode, cf + ".Mode", kConditionModes);
                r.Number((*conds)[c], "Threshold", cond.Threshold, cf + ".Threshold");
                tr.Conditions.push_back(std::move(cond));
            }
        out.push_back(std::move(tr));
    }
}

// The member, or null when absent (operator[] on a const object must not be asked for a missing key).
const ContentJson& Member(const ContentJson& obj, const char* key) {
    // Static, because the function returns a reference that must outlive the call. It is a JSON
    // null, so an error about an absent key shows null as the value found.
    static const ContentJson none;
    auto it = obj.find(key);
    return it == obj.end() ? none : *it;
}

// Reads and parses a resource file; reports and gives false when it cannot.
bool ReadFile(const AssetPath& path, ContentJson& json, std::string& where) {
    std::filesystem::path file = path.FullPath();
    where = ContentFolder::DisplayName(ContentFolder::Root(), file);
    // Refused before the file is opened. The message quotes the path as the caller gave it, since
    // that is what needs correcting.
    if (path.IsEmpty() || !ContentFolder::IsResourcePathValid(path.Path)) {
        Log::Error("resource \"" + path.Path + "\": expected a path under content/resources; nothing loaded");
        return false;
    }
    // Binary mode hands the parser the file's bytes without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(where + ": cannot be read (missing file?); nothing loaded");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    JsonReader reader(where, nullptr);
    std::optional<ContentJson> parsed = reader.ParseObject(text.str(), "a JSON object at the top", "nothing loaded");
    if (!parsed) return false;
    // `json` is assigned only on success; after a failure the caller's value is as it was, while
    // `where` has been filled in either case.
    json = std::move(*parsed);
    return true;
}

// "Materials/Glass.material.json" -> "Glass".
std::string StemOf(const std::string& path) {
    // The directory goes first, so a dot in a folder name cannot cut the result short. The cut is
    // then at the first dot, which removes a double extension whole: "Stone.material.json" gives
    // "Stone", and "A.b.material.json" gives "A".
    std::string name = std::filesystem::path(path).filename().string();
    auto dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// One map per asset type, keyed by the path text as given, so two spellings of a path are two
// entries. The maps hold shared ownership, which keeps a loaded asset alive until ClearCache even
// when nobody else uses it.
struct Cache {
    std::mutex lock;
    std::map<std::string, MaterialPtr> materials;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
    std::map<std::string, std::shared_ptr<PostProcessProfile>> profiles;
    std::map<std::string, std::shared_ptr<const EnvironmentTable>> environments;
};
// Built on first use, so a load made during static initialisation still finds a constructed cache.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Gives the cached asset for `path`, or loads and stores it. A failed load returns null and is not
// remembered, so the next request tries the file again and reports again.
template <class Map, class Parse>
typename Map::mapped_type LoadCached(Map& map, const AssetPath& path, Parse parse) {
    {
        // Held for the lookup only, so a slow read does not block other threads asking for assets
        // already cached.
        std::lock_guard<std::mutex> guard(TheCache().lock);
        auto it = map.find(path.Path);
        if (it != map.end()) return it->second;
    }
    ContentJson json;
    std::string where;
    if (!ReadFile(path, json, where)) return nullptr;
    typename Map::mapped_type made = parse(json, where, StemOf(path.Path));
    std::lock_guard<std::mutex> guard(TheCache().lock);
    // Another thread may have loaded the same path while the lock was free. emplace then leaves
    // the first entry in place and this returns that one, dropping `made`, so both callers share a
    // single object.
    return map.emplace(path.Path, made).first->second;
}

}  // namespace

// Builds in a fixed order: shader, then the properties the file defines, then blend mode and
// queue, then values and keywords. Later steps read what earlier ones set up, so keep the order
// when adding a section.
MaterialPtr RenderAssets::ParseMaterial(const ContentJson& json, std::string_view where, std::string name) {
    Reader r(where);
    std::string shader = "Standard";
    r.Text(json, "Shader", shader, "Shader");
    // `shader` is either the file's text or still "Standard". An unknown name is replaced before
    // Create, which needs the shader name at construction.
    if (!Shader::Find(shader)) {
        r.Error("Shader", "a known shader", Member(json, "Shader"), "using \"Standard\"");
        shader = "Standard";
    }
    auto m = Material::Create(std::move(name), shader);
    // Comes before the Colors, Floats and Textures sections, so a property defined here already
    // exists when they read or set it.
    if (const ContentJson* define = r.Object(json, "Define", "Define")) {
        if (const ContentJson* colors = r.Object(*define, "Colors", "Define.Colors"))
            for (const auto& [key, value] : colors->items()) {
                Color c;
                // A colour that cannot be read leaves the property undefined. The floats below
                // differ: a bad value is reported and the property is still defined, as 0.
                if (r.ColorValue(value, c, "Define.Colors." + key)) m->DefineColor(key, c);
            }
        if (const ContentJson* floats = r.Object(*define, "Floats", "Define.Floats"))
            for (const auto& [key, value] : floats->items()) {
                float f = 0.0f;
                r.Number(*floats, key.c_str(), f, "Define.Floats." + key);
                m->DefineFloat(key, f);
            }
        if (const ContentJson* textures = r.Array(*define, "Textures", "Define.Textures")) {
            for (const auto& t : *textures) {
                if (t.is_string())
                    m->DefineTexture(t.get<std::string>());
                else
                    r.Error("Define.Textures", "texture property names", t, "skipped");
            }
        }
    }
    // Starts from the material's current mode, so without a BlendMode key the call below sets the
    // same mode again.
    BlendMode blend = m->GetBlendMode();
    r.Enum(json, "BlendMode", blend, "BlendMode", kBlendModes);
    m->SetBlendMode(blend);
    // Read and written after the blend mode is set, so a RenderQueue given in the file is applied
    // last.
    int queue = m->OwnRenderQueue();
    r.Integer(json, "RenderQueue", queue, "RenderQueue");
    m->SetRenderQueue(queue);
    if (const ContentJson* colors = r.Object(json, "Colors", "Colors"))
        for (const auto& [key, value] : colors->items()) {
            Color c;
            if (r.ColorValue(value, c, "Colors." + key)) m->SetColor(key, c);
        }
    if (const ContentJson* floats = r.Object(json, "Floats", "Floats"))
        for (const auto& [key, value] : floats->items()) {
            // The current value is the fallback: a value of the wrong type is reported as
            // "keeping" this number, which is then set back unchanged. Textures below work the
            // same way.
            float f = m->GetFloat(key);
            r.Number(*floats, key.c_str(), f, "Floats." + key);
            m->SetFloat(key, f);
        }
    if (const ContentJson* textures = r.Object(json, "Textures", "Textures"))
        for (const auto& [key, value] : textures->items()) {
            std::string t = m->GetTexture(key);
            r.Text(*textures, key.c_str(), t, "Textures." + key);
            m->SetTexture(key, t);
        }
    // Keywords are only switched on here; leaving one out of the list does not switch it off.
    if (const ContentJson* keywords = r.Array(json, "Keywords", "Keywords")) {
        for (const auto& k : *keywords) {
            if (k.is_string())
                m->EnableKeyword(k.get<std::string>());
            else
                r.Error("Keywords", "keyword names", k, "skipped");
        }
    }
    return m;
}

// Reads parameters and states first and checks names that refer to states afterwards. Entries that
// are unusable are left out, so an index in a message is the position in the file and may differ
// from the one in the finished list.
std::shared_ptr<AnimatorController> RenderAssets::ParseController(const ContentJson& json, std::string_view where,
                                                                  std::string name) {
    Reader r(where);
    auto c = AnimatorController::Create(std::move(name));
    if (const ContentJson* params = r.Array(json, "Parameters", "Parameters"))
        for (size_t i = 0; i < params->size(); ++i) {
            const std::string f = "Parameters[" + std::to_string(i) + "]";
            const ContentJson& p = (*params)[i];
            if (!p.is_object()) {
                r.Error(f, "an object", p, "skipped");
                continue;
            }
            AnimatorControllerParameter param;
            r.Text(p, "Name", param.Name, f + ".Name");
            // Catches a missing name, an empty one and one of the wrong type; a parameter without
            // a name could not be referred to by a condition.
            if (param.Name.empty()) {
                r.Error(f + ".Name", "a parameter name", Member(p, "Name"), "parameter skipped");
                continue;
            }
            r.Enum(p, "Type", param.Type, f + ".Type", kParameterTypes);
            // Type must be read before this, since it decides which field Default fills and what
            // JSON type it must have: with "Bool", a Default of 1 is reported. A trigger takes no
            // default.
            switch (param.Type) {
                case AnimatorControllerParameterType::Float: r.Number(p, "Default", param.DefaultFloat, f + ".Default"); break;
                case AnimatorControllerParameterType::Int: r.Integer(p, "Default", param.DefaultInt, f + ".Default"); break;
                case AnimatorControllerParameterType::Bool: r.Boolean(p, "Default", param.DefaultBool, f + ".Default"); break;
                case AnimatorControllerParameterType::Trigger: break;
            }
            c->Parameters.push_back(std::move(param));
        }
    if (const ContentJson* states = r.Array(json, "States", "States"))
        for (size_t i = 0; i < states->size(); ++i) {
            const std::string f = "States[" + std::to_string(i) + "]";
            const ContentJson& s = (*states)[i];
            if (!s.is_object()) {
                r.Error(f, "an object", s, "skipped");
                continue;
            }
            AnimatorState state;
            r.Text(s, "Name", state.Name, f + ".Name");
            if (state.Name.empty()) {
                r.Error(f + ".Name", "a state name", Member(s, "Name"), "state skipped");
                continue;
            }
            r.Number(s, "Length", state.Length, f + ".Length");
            // Written as a negated comparison so that NaN fails too. Zero is allowed; -2 is
            // reported and becomes 1.
            if (!(state.Length >= 0.0f)) {
                r.Error(f + ".Length", "0 s or more", Member(s, "Length"), "using 1");
                state.Length = 1.0f;
            }
            r.Boolean(s, "Loop", state.Loop, f + ".Loop");
            r.Number(s, "Speed", state.Speed, f + ".Speed");
            if (const ContentJson* tr = r.Array(s, "Transitions", f + ".Transitions"))
                ReadTransitions(r, *tr, f + ".Transitions", state.Transitions);
            c->States.push_back(std::move(state));
        }
    r.Text(json, "DefaultState", c->DefaultState, "DefaultState");
    // Possible only now that the states are in, because FindState searches them and gives a
    // negative index for an unknown name. Clearing the name selects the first state.
    if (!c->DefaultState.empty() && c->FindState(c->DefaultState) < 0) {
        r.Error("DefaultState", "the name of one of the states", Member(json, "DefaultState"), "starting in the first state");
        c->DefaultState.clear();
    }
    if (const ContentJson* any = r.Array(json, "AnyStateTransitions", "AnyStateTransitions"))
        ReadTransitions(r, *any, "AnyStateTransitions", c->AnyStateTransitions);
    // Transitions to states that do not exist would only warn at run time; say so where the author can fix it.
    auto checkTargets = [&](const std::vector<AnimatorTransition>& list, const std::string& from) {
        // Only reports; the transition stays in the controller. It runs after the last state is
        // added, so a state may name one that comes later in the file.
        for (const auto& t : list)
            if (c->FindState(t.To) < 0)
                r.Error(from + ": transition to \"" + t.To + "\": expected the name of one of the states; it never fires");
    };
    for (const auto& s : c->States) checkTargets(s.Transitions, "state \"" + s.Name + "\"");
    checkTargets(c->AnyStateTransitions, "AnyStateTransitions");
    return c;
}

// Values are checked for type but not for range. Without a DepthOfField section the profile keeps
// the struct's defaults, which have the effect enabled at focus distance 10, aperture 5.6 and
// focal length 50.
std::shared_ptr<PostProcessProfile> RenderAssets::ParseProfile(const ContentJson& json, std::string_view where,
                                                               std::string name) {
    Reader r(where);
    auto p = PostProcessProfile::Create(std::move(name));
    if (const ContentJson* dof = r.Object(json, "DepthOfField", "DepthOfField")) {
        r.Boolean(*dof, "Enabled", p->DepthOfField.Enabled, "DepthOfField.Enabled");
        r.Number(*dof, "FocusDistance", p->DepthOfField.FocusDistance, "DepthOfField.FocusDistance");
        r.Number(*dof, "Aperture", p->DepthOfField.Aperture, "DepthOfField.Aperture");
        r.Number(*dof, "FocalLength", p->DepthOfField.FocalLength, "DepthOfField.FocalLength");
    }
    return p;
}

// Returns a table in every case, empty when the section is missing or is not an object. An entry
// with bad fields is still added, with defaults in their place.
std::shared_ptr<EnvironmentTable> RenderAssets::ParseEnvironments(const ContentJson& json, std::string_view where,
                                                                  std::string name) {
    Reader r(where);
    auto table = std::make_shared<EnvironmentTable>();
    table->Name = std::move(name);
    const ContentJson* entries = r.Object(json, "Environments", "Environments");
    if (!entries) {
        // Object stays silent about a missing key and has already reported one of the wrong type,
        // so only the missing case needs a message here.
        if (!json.contains("Environments")) r.Error("Environments", "an object of named environments", json, "no environments");
        return table;
    }
    // Used to report misspelt fields, which would otherwise be ignored in silence. A new field
    // must be listed here as well as read below, or correct files get a report.
    static const char* const Known[] = {"Enabled",   "SkyTop",   "SkyHorizon", "SkyBottom",  "HorizonSharpness",
                                        "FogColor",  "FogStart", "FogEnd",     "FogDensity", "AmbientSky",
                                        "AmbientGround", "SunTint"};
    for (const auto& [key, entry] : entries->items()) {
        const std::string at = "Environments." + key;
        if (!entry.is_object()) {
            r.Error(at, "an object", entry, "skipped");
            continue;
        }
        EnvironmentSettings e;
        for (const auto& [field, value] : entry.items())
            if (std::find(std::begin(Known), std::end(Known), field) == std::end(Known))
                r.Error(at + "." + field, "one of " + JoinNames({std::begin(Known), std::end(Known)}), value, "ignored");
        r.Boolean(entry, "Enabled", e.Enabled, at + ".Enabled");
        // Pairs each colour's key with its place in this entry's settings. The pointers lead into
        // `e`, so the table is built anew for each entry.
        const std::pair<const char*, Color*> colors[] = {{"SkyTop", &e.SkyTop},         {"SkyHorizon", &e.SkyHorizon},
                                                         {"SkyBottom", &e.SkyBottom},   {"FogColor", &e.FogColor},
                                                         {"AmbientSky", &e.AmbientSky}, {"AmbientGround", &e.AmbientGround},
                                                         {"SunTint", &e.SunTint}};
        // Absent colours are passed over here because ColorValue would have nothing to read; a bad
        // one is reported and keeps the default.
        for (const auto& [field, out] : colors)
            if (auto it = entry.find(field); it != entry.end()) r.ColorValue(*it, *out, at + "." + field);
        const EnvironmentSettings defaults;
        r.Number(entry, "HorizonSharpness", e.HorizonSharpness, at + ".HorizonSharpness");
        if (!(e.HorizonSharpness > 0.0f)) {
            r.Error(at + ".HorizonSharpness", "a number above 0", Member(entry, "HorizonSharpness"),
                    "using " + std::to_string(defaults.HorizonSharpness));
            e.HorizonSharpness = defaults.HorizonSharpness;
        }
        r.Number(entry, "FogStart", e.FogStart, at + ".FogStart");
        r.Number(entry, "FogEnd", e.FogEnd, at + ".FogEnd");
        // Checked as a pair and replaced as a pair, since one value from the file beside one
        // default could again be out of order. FogStart 50 with FogEnd 20 fails, as does 30 with
        // 30, because the end must lie strictly beyond the start.
        if (!(e.FogStart >= 0.0f) || !(e.FogEnd > e.FogStart)) {
            r.Error(at + ".FogEnd", "a distance beyond FogStart (both 0 or more)", Member(entry, "FogEnd"),
                    "using " + std::to_string(defaults.FogStart) + " to " + std::to_string(defaults.FogEnd));
            e.FogStart = defaults.FogStart;
            e.FogEnd = defaults.FogEnd;
        }
        r.Number(entry, "FogDensity", e.FogDensity, at + ".FogDensity");
        // Both ends are allowed, so 0 and 1 pass and 1.5 goes back to the default.
        if (!(e.FogDensity >= 0.0f && e.FogDensity <= 1.0f)) {
            r.Error(at + ".FogDensity", "a number from 0 to 1", Member(entry, "FogDensity"),
                    "using " + std::to_string(defaults.FogDensity));
            e.FogDensity = defaults.FogDensity;
        }
        table->Entries.emplace_back(key, e);
    }
    return table;
}

// Callers share the cached table, so it is handed out as const.
std::shared_ptr<const EnvironmentTable> RenderAssets::LoadEnvironments(const AssetPath& path) {
    return LoadCached(TheCache().environments, path,
                      [](const ContentJson& j, std::string_view w, std::string n) -> std::shared_ptr<const EnvironmentTable> {
                          return ParseEnvironments(j, w, std::move(n));
                      });
}

// The material is shared and can be changed: what one caller sets on it is seen by others that
// loaded the same path.
MaterialPtr RenderAssets::LoadMaterial(const AssetPath& path) {
    return LoadCached(TheCache().materials, path, ParseMaterial);
}

// The controller is filled in while it is parsed and becomes const on its way into the cache, so
// users of one path cannot alter it for each other.
std::shared_ptr<const AnimatorController> RenderAssets::LoadController(const AssetPath& path) {
    return LoadCached(TheCache().controllers, path,
                      [](const ContentJson& j, std::string_view w, std::string n) -> std::shared_ptr<const AnimatorController> {
                          return ParseController(j, w, std::move(n));
                      });
}

// Shared and changeable like a material, so animating the focal length on a loaded profile shows
// wherever that profile is used.
std::shared_ptr<PostProcessProfile> RenderAssets::LoadProfile(const AssetPath& path) {
    return LoadCached(TheCache().profiles, path, ParseProfile);
}

// Drops the cache's own references under the lock. Assets still held elsewhere stay alive, but the
// next load of their path reads the file again and gives a different object.
void RenderAssets::ClearCache() {
    std::lock_guard<std::mutex> guard(TheCache().lock);
    TheCache().materials.clear();
    TheCache().controllers.clear();
    TheCache().profiles.clear();
    TheCache().environments.clear();
}

}  // namespace platform
