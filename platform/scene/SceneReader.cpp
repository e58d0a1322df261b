/*
 * Turns the JSON text of a scene or template into a checked SceneDescription, or into error lines
 * and no description. ReadText drives the work: it reads the "objects" entries into raw form,
 * expands the templates they name, then checks parents and queued references against the expanded
 * list. Template leads back into ReadText for a template not read yet, so nesting is recursion;
 * _reading holds the chain in progress and _templates the results. Helpers report through the
 * DecodeContext and carry on, so one pass can list several errors, and growth of `errors` decides
 * whether a description comes back.
 */
#include "platform/scene/SceneReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "platform/physics/LayerMask.h"
#include "platform/scene/ContentFolder.h"
#include "platform/scene/DecodeContext.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/JsonReader.h"
#include "platform/scene/TypeRegistry.h"

namespace platform {

namespace {

// ReadObject refuses keys that are not listed here, and error messages print the list in this
// order. A new key also needs a branch in ReadObjectKey; listed without one, it would be accepted
// and silently ignored.
const std::vector<std::string> ObjectKeys = {"id",       "name",     "tag",   "layer",    "active",    "parent",
                                             "position", "rotation", "scale", "template", "components"};
// Used for the error text alone: ReadComponent compares the keys itself, so the two have to be
// kept in step.
const std::vector<std::string> ComponentKeys = {"type", "enabled", "fields"};

// A component as written. HasEnabled tells an authored "enabled": true from the default true, so
// that Expand changes the template's setting only when the instance wrote one.
struct RawComponent {
    ComponentDescription Description;
    bool HasEnabled = false;
};

// One object as its own file wrote it, before templates are expanded.
struct RawObject {
    // Its own Components list stays empty while raw; the components wait in the list below until
    // ReadText copies them over or Expand merges them into a template's root.
    ObjectDescription Description;
    std::set<std::string> Keys;       // which object keys the file set (a template copy keeps the others)
    std::string Template;
    std::vector<RawComponent> Components;
    size_t Index = 0;
};

// Looks objects up by id in the expanded list. It keeps pointers into the vector it was given, so
// that vector must outlive it and must not grow or reallocate meanwhile; ReadText therefore
// creates it after the last object is added.
class Directory : public ObjectDirectory {
public:
    Directory(const std::vector<ObjectDescription>& objects, bool isTemplate) : _isTemplate(isTemplate) {
        for (const auto& o : objects) _byId.emplace(o.Id, &o);
    }
    const ObjectDescription* Find(const std::string& id) const override {
        auto it = _byId.find(id);
        return it == _byId.end() ? nullptr : it->second;
    }
    const char* Kind() const override { return _isTemplate ? "template" : "scene"; }

private:
    std::unordered_map<std::string, const ObjectDescription*> _byId;
    bool _isTemplate;
};

// Keeps authored ids apart from made ones: '#' starts the ids generated for objects without one,
// and '.' joins an instance id to a template's inner id. With both refused here, an authored "a"
// can clash neither with "#3" nor with "enemy.gun".
bool IsValidId(const std::string& id) {
    return !id.empty() && id.front() != '#' && id.find('/') == std::string::npos && id.find('.') == std::string::npos;
}

// A layer number, or a layer's name ("Platforms").
bool ReadLayer(const ContentJson& value, int& out, DecodeContext& ctx) {
    // The range is tested as long long, before narrowing: 4294967296 cast straight to a 32-bit int
    // would become layer 0. A number out of range falls through to the last line, as does a
    // fraction such as 3.5; `out` changes only on success.
    if (value.is_number_integer()) {
        long long v = value.get<long long>();
        if (v >= 0 && v < LayerMask::LayerCount) {
            out = static_cast<int>(v);
            return true;
        }
    } else if (value.is_string()) {
        int layer = LayerMask::NameToLayer(value.get_ref<const std::string&>());
        if (layer >= 0) {
            out = layer;
            return true;
        }
        return ctx.Error("unknown layer '" + value.get<std::string>() + "'; expected 0..31 or one of " +
                         JoinNames(LayerNames()));
    }
    return ctx.Expected("a layer number 0..31 or a layer name", value);
}

// Copies a template's objects into the including file under the instance id of `instance`, applying the
// instance's overrides to the template's root.
void Expand(const SceneDescription& tmpl, const RawObject& instance, std::vector<ObjectDescription>& out) {
    // The template was read without errors, so RootIndex names its one root. With root "body",
    // child "gun" and instance "enemy", the ids become "enemy" and "enemy.gun", and the child's
    // parent "body" becomes "enemy".
    auto remap = std::make_shared<IdRemap>(IdRemap{tmpl.Objects[tmpl.RootIndex].Id, instance.Description.Id});
    // Work on a copy, because the template is cached and other instances expand from the same
    // description.
    std::vector<ObjectDescription> copies = tmpl.Objects;
    for (auto& o : copies) {
        o.Id = remap->Apply(o.Id);
        // An empty parent marks a root and has to stay empty; remapped, it would turn into
        // "enemy." and name no object.
        if (!o.ParentId.empty()) o.ParentId = remap->Apply(o.ParentId);
        for (auto& c : o.Components)
            for (auto& f : c.Fields) {
                // An origin is shared by the fields of its object and with the cached template, so
                // it is cloned before it gets a remap. Appending keeps the innermost template
                // first: an inner id "x" goes through "arm", then "enemy", and ends as
                // "enemy.arm.x".
                auto origin = std::make_shared<FieldOrigin>(*f.Origin);
                origin->Remaps.push_back(remap);
                f.Origin = std::move(origin);
            }
    }
    ObjectDescription& root = copies[tmpl.RootIndex];
    const ObjectDescription& mine = instance.Description;
    const auto& keys = instance.Keys;
    root.Label = mine.Label;
    // Keys decides, not the value: an instance with an id but no name has its id in mine.Name, and
    // the copy must still keep the template's name. The same test stops the other defaults, such
    // as layer 0, from wiping authored values.
    if (keys.count("name")) root.Name = mine.Name;
    if (keys.count("tag")) root.Tag = mine.Tag;
    if (keys.count("layer")) root.Layer = mine.Layer;
    if (keys.count("active")) root.Active = mine.Active;
    if (keys.count("position")) root.Position = mine.Position;
    if (keys.count("rotation")) root.Rotation = mine.Rotation;
    if (keys.count("scale")) root.Scale = mine.Scale;
    // Taken without a key test, since the template's root has no parent of its own; an instance
    // without "parent" leaves the copy a root.
    root.ParentId = mine.ParentId;
    // A component the instance lists overrides the template's first one of that type (field by field);
    // other types are added.
    std::vector<bool> merged(root.Components.size(), false);
    // Each template component can be overridden once. If the template has types A, B, A and the
    // instance lists A three times, the first goes to index 0, the second to index 2 and the third
    // is appended.
    for (const auto& rc : instance.Components) {
        const ComponentDescription& extra = rc.Description;
        // The list's size stands for "no match".
        size_t match = root.Components.size();
        for (size_t i = 0; i < root.Components.size(); ++i)
            if (!merged[i] && root.Components[i].Type == extra.Type) {
                match = i;
                break;
            }
        if (match == root.Components.size()) {
            root.Components.push_back(extra);
            // Keeps the flags as long as the component list, and stops a later entry of the same
            // type from merging into the one just added.
            merged.push_back(true);
            continue;
        }
        merged[match] = true;
        ComponentDescription& target = root.Components[match];
        if (rc.HasEnabled) target.Enabled = extra.Enabled;
        for (const auto& f : extra.Fields) {
            auto it = std::find_if(target.Fields.begin(), target.Fields.end(),
                                   [&](const AuthoredField& g) { return g.Name == f.Name; });
            // The whole field is replaced, origin included. The new value was written in the
            // including file, so its ids and error lines must belong there and not go through the
            // template's remap.
            if (it != target.Fields.end()) *it = f;
            else target.Fields.push_back(f);
        }
    }
    // An instance can add several objects, so from here on a position in `out` need not equal the
    // object's place in the file's list.
    for (auto& o : copies) out.push_back(std::move(o));
}

// The label errors use: the id, else the name, else the place in the list.
std::string LabelOf(const ContentJson& entry, const std::string& indexLabel) {
    // Looks ahead for the id or name before the keys are read in turn, so an error in a key that
    // comes earlier already carries the right label. An invalid id is passed over for the name.
    if (auto it = entry.find("id"); it != entry.end() && it->is_string() && IsValidId(it->get<std::string>()))
        return it->get<std::string>();
    if (auto n = entry.find("name"); n != entry.end() && n->is_string()) return n->get<std::string>();
    return indexLabel;
}

// The ids met so far in this file, each with the index of the object that used it first.
using IdIndex = std::unordered_map<std::string, size_t>;

// One object key other than "components", already known to be one of ObjectKeys.
void ReadObjectKey(const std::string& key, const ContentJson& v, RawObject& raw, IdIndex& firstWithId,
                   DecodeContext& ctx) {
    ObjectDescription& d = raw.Description;
    if (key == "id") {
        if (!v.is_string() || !IsValidId(v.get<std::string>())) {
            ctx.Expected("an id without '/' or '.' (and not starting with '#')", v);
            return;
        }
        d.Id = v.get<std::string>();
        // The first user keeps the id. If objects 2 and 5 both say "door", the error on 5 names
        // #2, object 5 goes on as "#5", and references to "door" find object 2.
        auto [pos, fresh] = firstWithId.emplace(d.Id, raw.Index);
        if (!fresh) {
            ctx.SetField({});
            ctx.Error("duplicate id (also used by object #" + std::to_string(pos->second) + ")");
            d.Id = "#" + std::to_string(raw.Index);  // the place in the list stands in
        }
        // The id serves as the name until a "name" key turns up; one already read is left alone.
        if (!raw.Keys.count("name")) d.Name = d.Id;
    } else if (key == "name") {
        FieldCodec<std::string>::Decode(v, d.Name, ctx);
    } else if (key == "tag") {
        FieldCodec<std::string>::Decode(v, d.Tag, ctx);
    } else if (key == "layer") {
        ReadLayer(v, d.Layer, ctx);
    } else if (key == "active") {
        FieldCodec<bool>::Decode(v, d.Active, ctx);
    } else if (key == "parent") {
        // Only the form is checked here. The parent may come later in the file or lie inside a
        // template copy, as "enemy.gun" does, so '.' is allowed and CheckParents looks it up after
        // expansion.
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) ctx.Expected("an object id", v);
        else d.ParentId = v.get<std::string>();
    } else if (key == "position") {
        FieldCodec<Vector3>::Decode(v, d.Position, ctx);
    } else if (key == "rotation") {
        FieldCodec<Quaternion>::Decode(v, d.Rotation, ctx);
    } else if (key == "scale") {
        // Decoded into a local, so a refused scale does not reach the description.
        Vector3 scale = d.Scale;
        if (!FieldCodec<Vector3>::Decode(v, scale, ctx)) return;
        const float m = SceneReader::MaxScale;
        // Written as "not within" rather than "beyond", because comparisons with NaN are false: a
        // NaN part fails this test but would slip past fabs(x) > m. Negative parts pass when their
        // size is within the limit.
        if (!(std::fabs(scale.x) <= m && std::fabs(scale.y) <= m && std::fabs(scale.z) <= m))
            ctx.Expected("a scale with each part in -" + std::to_string(static_cast<int>(m)) + ".." +
                             std::to_string(static_cast<int>(m)),
                         v);
        else d.Scale = scale;
    } else if (key == "template") {
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) ctx.Expected("a template name", v);
        else raw.Template = v.get<std::string>();
    }
}

// The "fields" of one component: each must be a field of its type and decode; the good ones are kept as written,
// to be decoded again when the object is built.
void ReadFields(const ContentJson& fields, const ComponentType& type, const std::shared_ptr<FieldOrigin>& origin,
                RawComponent& rc, DecodeContext& ctx) {
    if (!fields.is_object()) {
        ctx.SetField("fields");
        ctx.Expected("an object of field values", fields);
        return;
    }
    for (auto f = fields.begin(); f != fields.end(); ++f) {
        ctx.SetField(f.key());
        const FieldInfo* field = type.FindField(f.key());
        if (!field) {
            ctx.Error("unknown field; expected one of " + JoinNames(type.FieldNames()));
            continue;
        }
        // No component exists yet, so Decode gets null and serves as a check; SceneBuilder decodes
        // the stored value again with the real component.
        if (field->Decode(nullptr, f.value(), ctx)) rc.Description.Fields.push_back({f.key(), f.value(), origin});
    }
}

// One entry of "components"; none when it names no type that can be added (after its line).
std::optional<RawComponent> ReadComponent(const ContentJson& ce, const TypeRegistry& registry,
                                          const std::shared_ptr<FieldOrigin>& origin, DecodeContext& ctx) {
    // The order matters: contains must come before ["type"], since indexing a const JSON object
    // with a missing key is undefined.
    if (!ce.is_object() || !ce.contains("type") || !ce["type"].is_string()) {
        ctx.SetField("components");
        ctx.Expected("a component {\"type\": name, \"enabled\": bool, \"fields\": {...}}", ce);
        return std::nullopt;
    }
    const std::string typeName = ce["type"].get<std::string>();
    const ComponentType* type = registry.FindComponent(typeName);
    if (!type) {
        ctx.Error("unknown component type '" + typeName + "'");
        return std::nullopt;
    }
    if (type->IsAbstract()) {
        ctx.Error("component type '" + typeName + "' is a base type and cannot be added");
        return std::nullopt;
    }
    ctx.SetComponent(typeName);
    RawComponent rc;
    // The description keeps this pointer and SceneBuilder creates the component through it, so the
    // type must outlive the description.
    rc.Description.Type = type;
    for (auto it = ce.begin(); it != ce.end(); ++it) {
        // Clears the field left by the previous key, which an unknown-key error would otherwise
        // name.
        ctx.SetField({});
        if (it.key() == "type") continue;
        if (it.key() == "enabled") {
            ctx.SetField("enabled");
            rc.HasEnabled = FieldCodec<bool>::Decode(*it, rc.Description.Enabled, ctx);
        } else if (it.key() == "fields") {
            ReadFields(*it, *type, origin, rc, ctx);
        } else {
            ctx.Error("unknown key '" + it.key() + "'; expected one of " + JoinNames(ComponentKeys));
        }
    }
    // Returned even when some of its fields failed; the recorded errors reject the file at the
    // end, and reading on lets them be listed together.
    return rc;
}

// One entry of "objects" as the file wrote it; none when it is not an object (after its line).
std::optional<RawObject> ReadObject(const ContentJson& entry, size_t index, const std::string& file,
                                    const TypeRegistry& registry, IdIndex& firstWithId, DecodeContext& ctx) {
    RawObject raw;
    raw.Index = index;
    ObjectDescription& d = raw.Description;
    const std::string indexLabel = "#" + std::to_string(index);
    // Holds unless a valid id replaces it, so the object can be told apart even when its "id" is
    // missing or malformed.
    d.Id = indexLabel;
    d.Label = indexLabel;
    if (!entry.is_object()) {
        ctx.SetLocation(file, indexLabel);
        ctx.Expected("an object", entry);
        return std::nullopt;
    }
    d.Label = LabelOf(entry, indexLabel);
    ctx.SetLocation(file, d.Label);
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(ObjectKeys.begin(), ObjectKeys.end(), key) == ObjectKeys.end()) {
            ctx.SetField({});
            ctx.Error("unknown key '" + key + "'; expected one of " + JoinNames(ObjectKeys));
            continue;
        }
        raw.Keys.insert(key);
        ctx.SetField(key);
        // "components" matches no branch there; it is read below, once the other keys are done.
        ReadObjectKey(key, it.value(), raw, firstWithId, ctx);
    }
    // An id read after the name must not overwrite the authored name; an explicit name wins.
    if (auto n = entry.find("name"); n != entry.end() && n->is_string()) d.Name = n->get<std::string>();

    // One origin serves all fields of this object. Its remaps start empty, as ids in this file are
    // already the final ones unless the file is itself expanded as a template.
    auto origin = std::make_shared<FieldOrigin>(FieldOrigin{file, d.Label, {}});
    if (auto comps = entry.find("components"); comps != entry.end()) {
        ctx.SetLocation(file, d.Label);
        if (!comps->is_array()) {
            ctx.SetField("components");
            ctx.Expected("an array of components", *comps);
        } else {
            for (const ContentJson& ce : *comps) {
                ctx.SetLocation(file, d.Label);
                if (auto rc = ReadComponent(ce, registry, origin, ctx)) raw.Components.push_back(std::move(*rc));
            }
        }
    }
    return raw;
}

// Parents must exist and must not loop. Only this file's own objects are checked; a template's inner hierarchy was
// checked when the template was read.
void CheckParents(const std::vector<RawObject>& raws, const Directory& directory, size_t objectCount,
                  bool isTemplate, const std::string& file, DecodeContext& ctx) {
    // Ids already reported as part of a loop, so that its other members are skipped.
    std::set<std::string> inLoop;
    for (const RawObject& raw : raws) {
        const std::string& parent = raw.Description.ParentId;
        if (parent.empty()) continue;
        ctx.SetLocation(file, raw.Description.Label, {}, "parent");
        if (!directory.Find(parent)) {
            ctx.Error("no object with id '" + parent + "' " + (isTemplate ? "in this template" : "in this scene"));
            continue;
        }
        if (inLoop.count(raw.Description.Id)) continue;
        // Walks up from the parent. For a -> b -> c -> a, the walk from a meets a again at the
        // third step and reports all three. An object d hanging below that loop never meets
        // itself; the step limit ends its walk without an error.
        std::string at = parent;
        std::string chain = raw.Description.Id;
        std::vector<std::string> members{raw.Description.Id};
        for (size_t steps = 0; !at.empty() && steps <= objectCount; ++steps) {
            chain += " -> " + at;
            if (at == raw.Description.Id) {
                // One line per loop, not one per object in it.
                inLoop.insert(members.begin(), members.end());
                ctx.Error("parents loop back to this object (" + chain + ")");
                break;
            }
            members.push_back(at);
            // The lookup covers template copies too, so an instance "enemy" parented to its own
            // "enemy.gun" is found as a loop. An unknown id ends the walk; the object that names
            // it gets its own error.
            const ObjectDescription* p = directory.Find(at);
            at = p ? p->ParentId : std::string();
        }
    }
}

// A template has exactly one root: the object its instances stand for.
void FindTemplateRoot(const std::vector<ObjectDescription>& objects, const std::string& file, SceneDescription& scene,
                      std::vector<std::string>& errors) {
    // Counts after expansion, so a nested instance with a parent is no root. An empty template
    // reports 0.
    std::vector<size_t> roots;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].ParentId.empty()) roots.push_back(i);
    if (roots.size() != 1)
        errors.push_back(file + ": a template needs exactly one root object (one without a parent), found " +
                         std::to_string(roots.size()));
    else
        scene.RootIndex = roots.front();
}

}  // namespace

SceneReader::SceneReader(const TypeRegistry& registry, std::filesystem::path contentRoot)
    : _registry(registry), _root(std::move(contentRoot)) {}

std::optional<SceneDescription> SceneReader::ReadScene(const std::string& name, std::vector<std::string>& errors) {
    return ReadFile(ContentFolder::ScenePath(_root, name), name, false, errors);
}

std::optional<SceneDescription> SceneReader::ReadTemplate(const std::string& name, std::vector<std::string>& errors) {
    std::string problem;
    const size_t before = errors.size();
    auto t = Template(name, errors, problem);
    if (!t) {
        // A template with errors has listed them; one that is missing has said nothing yet.
        if (errors.size() == before && _templates.count(name) == 0)
            errors.push_back("content/templates/" + name + ContentFolder::TemplateSuffix + ": " + problem);
        return std::nullopt;
    }
    // Hands out a copy, leaving the cached template as it was.
    return *t;
}

std::optional<SceneDescription> SceneReader::ReadFile(const std::filesystem::path& path, const std::string& name,
                                                      bool isTemplate, std::vector<std::string>& errors) {
    const std::string file = ContentFolder::DisplayName(_root, path);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(file + ": file not found");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ReadText(text.str(), file, name, isTemplate, errors);
}

std::shared_ptr<const SceneDescription> SceneReader::Template(const std::string& name,
                                                              std::vector<std::string>& errors, std::string& problem) {
    const auto path = ContentFolder::TemplatePath(_root, name);
    if (!ContentFolder::TemplateExists(_root, name)) {
        problem = "template '" + name + "' not found in content/templates";
        return nullptr;
    }
    // Without this, A including B including A would recurse without end. Here the inner request
    // for A fails, which makes B fail, and A then reports that B has errors.
    if (std::find(_reading.begin(), _reading.end(), name) != _reading.end()) {
        problem = "template '" + name + "' includes itself";
        return nullptr;
    }
    // A null entry records a template that failed. Its errors are not listed a second time; the
    // object that names it just gets the short message.
    if (auto it = _templates.find(name); it != _templates.end()) {
        if (!it->second) problem = "template '" + name + "' has errors";
        return it->second;
    }
    // The name must be on the chain for the whole read, because ReadFile can come back here for
    // nested templates and ReadText tells from the chain whether it is at the top.
    _reading.push_back(name);
    auto read = ReadFile(path, name, true, errors);
    _reading.pop_back();
    std::shared_ptr<const SceneDescription> result;
    if (read) result = std::make_shared<const SceneDescription>(std::move(*read));
    else problem = "template '" + name + "' has errors";
    // Stored on failure as well, so a broken template is read once however many instances name it.
    _templates[name] = result;
    return result;
}

std::optional<SceneDescription> SceneReader::ReadText(std::string_view text, const std::string& file,
                                                      const std::string& name, bool isTemplate,
                                                      std::vector<std::string>& errors) {
    // The list may already hold lines from an enclosing read, so only growth counts. Errors of a
    // nested template add to it too, and so fail the file that includes it.
    const size_t errorsBefore = errors.size();
    const bool topLevel = _reading.empty();
    JsonReader json(file, &errors);
    std::optional<ContentJson> doc = json.Parse(text);
    if (!doc) return std::nullopt;
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        json.Expected({}, "an object with an \"objects\" array", *doc);
        return std::nullopt;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "objects") json.Error({}, "unknown key '" + it.key() + "'; expected objects");

    const ContentJson& list = (*doc)["objects"];
    // The parenthesis is left open on purpose: each message that uses this text closes it, one
    // after adding a hint.
    const std::string most = " (expected at most " + std::to_string(MaxObjects) + " objects in one load";
    if (list.size() > MaxObjects) {
        json.Error({}, "\"objects\" lists " + std::to_string(list.size()) + most + ")");
        return std::nullopt;
    }
    // Checks that need the full object list wait here until expansion is done. Each ReadText call
    // has its own queue, so a template's checks run against the template's own objects.
    std::vector<DeferredCheck> deferred;
    DecodeContext ctx(_registry, _root, errors, deferred);
    std::vector<RawObject> raws;
    IdIndex firstWithId;
    for (size_t index = 0; index < list.size(); ++index) {
        if (auto raw = ReadObject(list[index], index, file, _registry, firstWithId, ctx))
            raws.push_back(std::move(*raw));
        // Reported for the outermost file alone. It measures entries read, so 4 objects give 0.25,
        // 0.5, 0.75 and 1, and 1 can come before templates are expanded.
        if (topLevel && _progress && list[index].is_object())
            _progress(static_cast<float>(index + 1) / static_cast<float>(list.size()));
    }

    // Expand templates in file order, so creation order follows the file.
    std::vector<ObjectDescription> objects;
    bool overBound = false;
    for (const RawObject& raw : raws) {
        if (overBound) {
            // Stand-ins keep references resolving, so the one line above stays the only one.
            objects.push_back(raw.Description);
            continue;
        }
        if (raw.Template.empty()) {
            ObjectDescription d = raw.Description;
            for (const auto& rc : raw.Components) d.Components.push_back(rc.Description);
            objects.push_back(std::move(d));
            continue;
        }
        std::string problem;
        auto tmpl = Template(raw.Template, errors, problem);
        // The template's count already includes what is nested in it, and the test comes before
        // any copying. Counts grow fast: if each level is a root plus two instances of the level
        // below, sizes run 1, 3, 7, 15 and reach 1023 at the tenth.
        if (tmpl && objects.size() + tmpl->Objects.size() > MaxObjects) {
            // Said once: the instances after this one would only repeat it.
            ctx.SetLocation(file, raw.Description.Label, {}, "template");
            ctx.Error("template '" + raw.Template + "' brings this file to " +
                      std::to_string(objects.size() + tmpl->Objects.size()) + " objects" + most +
                      "; do templates include each other more than once?)");
            objects.push_back(raw.Description);
            overBound = true;
            continue;
        }
        if (!tmpl) {
            // The context still points at the last entry read in the loop above, so the location
            // has to be set again for this object.
            ctx.SetLocation(file, raw.Description.Label, {}, "template");
            ctx.Error(problem);
            // Stands in for the copy so that references to it do not add errors of their own.
            objects.push_back(raw.Description);
            continue;
        }
        Expand(*tmpl, raw, objects);
    }

    Directory directory(objects, isTemplate);
    CheckParents(raws, directory, objects.size(), isTemplate, file, ctx);
    // Must run while `objects` is still in place, since the directory points into it.
    for (auto& check : deferred) check(directory, errors);

    SceneDescription scene;
    scene.Name = name;
    scene.File = file;
    scene.IsTemplate = isTemplate;
    // Skipped once there are errors: a refused "parent" leaves the object without one, and it
    // would be miscounted as a second root.
    if (isTemplate && errors.size() == errorsBefore) FindTemplateRoot(objects, file, scene, errors);
    if (errors.size() != errorsBefore) return std::nullopt;
    scene.Objects = std::move(objects);
    return scene;
}

}  // namespace platform
