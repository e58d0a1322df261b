/*
 * Turns JSON text into the tables and bindings the action maps run on, and turns live controller
 * maps back into the same JSON. Text is parsed first, then the definitions are read from it, and
 * the maps can be read only against finished definitions, because they refer to players, actions,
 * categories and layouts by name and are stored by id. Readers report problems through a
 * JsonReader that is given the caller's error list, and they drop the entry at fault while its
 * neighbours still load. The writer uses the words the readers accept and omits values that the
 * readers fill in themselves.
 */
#include "platform/input/InputMapsFile.h"

#include <cstdint>
#include <set>

#include "platform/input/Gamepad.h"
#include "platform/input/Mouse.h"

namespace platform {

using json = ContentJson;

namespace {

using Need = JsonReader::Need;
// Lets the functions below build the path of a field for an error line without naming the class at
// each use.
constexpr auto Member = &JsonReader::Member;

// The largest 32-bit signed int, 2147483647. Ids are read as 64-bit numbers and checked against
// this bound, so the later casts to int can't lose digits.
constexpr std::int64_t MaxId = 0x7fffffff;
constexpr std::string_view Nonempty = "a non-empty text";
constexpr std::string_view Controllers = "Keyboard, Mouse, Joystick or Custom";

// "id" and "name" of an entry; both are checked, so one pass names every problem of the entry.
bool ReadIdAndName(JsonReader& r, const json& e, const std::string& at, std::int64_t& id, std::string& name) {
    // The result is held in a variable rather than chained, and on the next line the name is read
    // before idOk is tested. With the operands swapped, a bad id would short-circuit and a bad
    // name in the same entry would go unreported.
    const bool idOk = r.Whole(e, at, "id", id, 0, MaxId, Need::Required);
    return r.Name(e, at, "name", name, Nonempty, Need::Required) && idOk;
}

// "type": "Axis" or "Button", parsed by `parse` into the kind of its entry.
template <class Parse>
auto ReadAxisOrButton(JsonReader& r, const json& e, const std::string& at, Parse parse, bool& ok) {
    // Takes ok as the caller has it so far and only ever lowers it. The field itself is read even
    // if the id or name was bad, but its word is parsed only while ok still holds. The returned
    // optional is empty whenever ok ends up false, so callers must test ok before they dereference
    // it.
    std::string type;
    ok = r.Name(e, at, "type", type, Nonempty, Need::Required) && ok;
    decltype(parse(type)) parsed;
    if (ok && !(parsed = parse(type))) ok = r.Expected(Member(at, "type"), "\"Axis\" or \"Button\"", json(type));
    return parsed;
}

// A list of {"id", "name"} entries, each id and name used once; bad entries are left out.
std::vector<InputNamedId> ReadNamedIds(JsonReader& r, const json& list, const std::string& where) {
    std::vector<InputNamedId> out;
    std::set<std::int64_t> ids;
    std::set<std::string> names;
    // Entries keep the order of the list, and an empty list gives an empty result without an
    // error.
    r.ForEachObject(list, where, "an object with \"id\" and \"name\"", [&](const json& e, const std::string& at) {
        std::int64_t id = 0;
        std::string name;
        if (!ReadIdAndName(r, e, at, id, name)) return;
        // The id is claimed before the name is tried, and the name is not tried at all if the id
        // is taken. So after {1, "A"}, an entry {1, "B"} is refused and leaves "B" free, while {2,
        // "A"} is refused but still uses up id 2 for the entries that follow.
        if (!ids.insert(id).second || !names.insert(name).second) {
            r.Error(at, "expected an id and a name no earlier entry has, got id " + std::to_string(id) +
                            " and name \"" + name + "\"");
            return;
        }
        out.push_back({static_cast<int>(id), name});
    });
    return out;
}

// A name or a number naming one of `count` elements.
std::optional<int> ElementNumber(const ContentJson& v, int count, std::optional<int> (*byName)(std::string_view)) {
    // Only whole numbers from 0 to count - 1 pass, so with a count of 4 the value 3 is taken and 4
    // or -1 is not. A number written as 2.0 is a floating-point value in JSON terms and ends in
    // the empty result at the bottom.
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if (n >= 0 && n < count) return static_cast<int>(n);
        return std::nullopt;
    }
    // Without a name lookup only numbers are accepted. Text that the lookup doesn't know comes
    // back empty, just like a number out of range.
    if (v.is_string() && byName) return byName(v.get_ref<const std::string&>());
    return std::nullopt;
}

// This and the two functions after it bring differently typed enum lookups to one signature, so
// that ElementNumber can take any of them as a plain function pointer.
std::optional<int> PadButtonByName(std::string_view n) {
    auto b = Gamepad::ButtonFromName(n);
    return b ? std::optional<int>(static_cast<int>(*b)) : std::nullopt;
}
std::optional<int> PadAxisByName(std::string_view n) {
    auto a = Gamepad::AxisFromName(n);
    return a ? std::optional<int>(static_cast<int>(*a)) : std::nullopt;
}
std::optional<int> MouseButtonByName(std::string_view n) {
    auto b = Mouse::ButtonFromName(n);
    return b ? std::optional<int>(static_cast<int>(*b)) : std::nullopt;
}

// The position in this list is the element index kept in a binding: X is 0 and WheelX is 3.
// Reordering the names would change what numeric axes in existing map files mean, and
// MouseAxisCount must grow along with the list.
constexpr std::string_view MouseAxisNames[] = {"X", "Y", "Wheel", "WheelX"};
constexpr int MouseAxisCount = 4;
std::optional<int> MouseAxisByName(std::string_view n) {
    for (int i = 0; i < MouseAxisCount; ++i)
        if (MouseAxisNames[i] == n) return i;
    return std::nullopt;
}

// "action": a name or an id of the actions table.
bool ReadAction(JsonReader& r, const json& e, const std::string& at, const InputDefinitions& defs,
                ActionElementMap& m) {
    const json* action = JsonReader::Find(e, "action");
    if (!action) return r.Missing(Member(at, "action"), "an action name or id");
    // A value that is neither text nor an integer leaves this null, so it ends in the same error
    // as an unknown name.
    const InputAction* found = nullptr;
    if (action->is_string()) found = defs.FindAction(std::string_view(action->get_ref<const std::string&>()));
    else if (action->is_number_integer()) found = defs.FindAction(static_cast<int>(action->get<std::int64_t>()));
    if (!found) return r.Expected(Member(at, "action"), "a name or id from the actions table", *action);
    // The binding keeps the id even if the file gave a name, so the lookup by name happens once,
    // while loading.
    m.ActionId = found->Id;
    return true;
}

// "contribution" and "invert", which every kind of element may carry.
bool ReadModifiers(JsonReader& r, const json& e, const std::string& at, ActionElementMap& m) {
    // An absent field leaves the contribution the binding was created with. A value of the wrong
    // JSON type is turned into an empty result first, so it shares the error for an unknown word.
    if (const json* c = JsonReader::Find(e, "contribution")) {
        auto v = c->is_string() ? InputMappingNames::ParseContribution(c->get_ref<const std::string&>()) : std::nullopt;
        if (!v) return r.Expected(Member(at, "contribution"), "\"Positive\" or \"Negative\"", *c);
        m.Contribution = *v;
    }
    return r.Flag(e, at, "invert", m.Invert);
}

// "range" of an axis; absent is the whole axis.
bool ReadRange(JsonReader& r, const json& e, const std::string& at, ActionElementMap& m) {
    const json* rg = JsonReader::Find(e, "range");
    // Leaves the range as the caller prepared it, so a caller that needs a particular default has
    // to set it before the call.
    if (!rg) return true;
    auto v = rg->is_string() ? InputMappingNames::ParseRange(rg->get_ref<const std::string&>()) : std::nullopt;
    if (!v) return r.Expected(Member(at, "range"), "\"Full\", \"Positive\" or \"Negative\"", *rg);
    m.Range = *v;
    return true;
}

bool ReadKeyboardElement(JsonReader& r, const json& e, const std::string& at, ActionElementMap& m) {
    constexpr std::string_view What = "a key name such as A, 7, Space, LeftArrow";
    const json* key = JsonReader::Find(e, "key");
    if (!key) return r.Missing(Member(at, "key"), What);
    auto code = key->is_string() ? KeyCodes::FromName(key->get_ref<const std::string&>()) : std::nullopt;
    if (!code) return r.Expected(Member(at, "key"), What, *key);
    m.Type = ElementType::Button;
    // The key is stored twice, as a KeyCode and as the element index. WriteElement takes the name
    // from Key, so a change to one must be made to the other as well.
    m.Key = *code;
    m.ElementIndex = static_cast<int>(*code);
    // A key is a button and has no second half, so its range is fixed here and a "range" field in
    // the entry is not looked at.
    m.Range = AxisRange::Positive;
    return true;
}

// A pad's or the mouse's "button" or "axis", by name or number.
bool ReadDeviceElement(JsonReader& r, const json& e, const std::string& at, bool pad, ActionElementMap& m) {
    const json* button = JsonReader::Find(e, "button");
    const json* axis = JsonReader::Find(e, "axis");
    // Compares the two presence tests: they are equal when both fields are there and also when
    // neither is, and both cases are refused. Past this point exactly one pointer is set, which is
    // why the axis is dereferenced further down without a test of its own.
    if ((button != nullptr) == (axis != nullptr))
        return r.Error(at, std::string("expected exactly one of \"button\" and \"axis\"") +
                               (pad ? " (a pad button such as A, LB, DpadUp, or an axis such as LeftX, LT)"
                                    : " (a mouse button such as Left, or an axis X, Y, Wheel, WheelX)") +
                               (button ? ", got both" : ", got neither"));
    if (button) {
        auto n = pad ? ElementNumber(*button, Gamepad::ButtonCount, &PadButtonByName)
                     : ElementNumber(*button, Mouse::ButtonCount, &MouseButtonByName);
        if (!n)
            return r.Expected(Member(at, "button"),
                              pad ? "A, B, X, Y, LB, RB, Back, Start, Guide, LS, RS, DpadUp, DpadDown, DpadLeft, "
                                    "DpadRight or 0..14"
                                  : "Left, Right, Middle, Back, Forward or 0..4",
                              *button);
        m.Type = ElementType::Button;
        m.ElementIndex = *n;
        m.Range = AxisRange::Positive;
        return true;
    }
    auto n = pad ? ElementNumber(*axis, Gamepad::AxisCount, &PadAxisByName)
                 : ElementNumber(*axis, MouseAxisCount, &MouseAxisByName);
    if (!n)
        return r.Expected(Member(at, "axis"),
                          pad ? "LeftX, LeftY, RightX, RightY, LT, RT or 0..5" : "X, Y, Wheel, WheelX or 0..3", *axis);
    m.Type = ElementType::Axis;
    m.ElementIndex = *n;
    // Only an axis gets its range from the entry. The button branch has already returned by now.
    return ReadRange(r, e, at, m);
}

// An "element" of a custom controller, by name or id.
bool ReadCustomElement(JsonReader& r, const json& e, const std::string& at,
                       const InputCustomControllerDefinition* custom, ActionElementMap& m) {
    constexpr std::string_view What = "an element name or id of the custom controller";
    const json* el = JsonReader::Find(e, "element");
    if (!el) return r.Missing(Member(at, "element"), What);
    // Stays null if the map has no custom controller, which then gives the same error as an
    // unknown element. The search doesn't stop at the first hit, so if several elements match, the
    // last one counts.
    const InputCustomElement* found = nullptr;
    if (custom)
        for (const auto& ce : custom->Elements)
            if ((el->is_string() && ce.Name == el->get_ref<const std::string&>()) ||
                (el->is_number_integer() && ce.Id == el->get<std::int64_t>()))
                found = &ce;
    if (!found) return r.Expected(Member(at, "element"), What, *el);
    m.Type = found->Type;
    // For custom controllers the index is the element's id, not its position in the list, so
    // definitions can be reordered without breaking bindings.
    m.ElementIndex = found->Id;
    // The kind comes from the definition, not from the binding's entry. An axis starts as Full so
    // that a missing "range" means the whole axis, and for a button "range" is never read.
    m.Range = found->Type == ElementType::Button ? AxisRange::Positive : AxisRange::Full;
    return found->Type != ElementType::Axis || ReadRange(r, e, at, m);
}

// One binding of a map: the action, then the element in the words of the map's controller.
std::optional<ActionElementMap> ReadElement(JsonReader& r, const json& e, const std::string& at,
                                            ControllerType controller, const InputCustomControllerDefinition* custom,
                                            const InputDefinitions& defs) {
    // ReadMaps walks the elements itself instead of using ForEachObject, so the check that the
    // entry is an object has to be made here, before fields are looked up in it.
    if (!e.is_object()) {
        r.Expected(at, "an object with \"action\" and an element", e);
        return std::nullopt;
    }
    ActionElementMap m;
    // The steps stop at the first one that fails: an unknown action hides problems in the
    // modifiers and the element until it is corrected.
    if (!ReadAction(r, e, at, defs, m) || !ReadModifiers(r, e, at, m)) return std::nullopt;
    bool ok = false;
    // The controller kind decides which fields are looked for: "key" for a keyboard, "button" or
    // "axis" for a pad or the mouse, "element" for a custom controller. A new kind needs a case
    // here and one in WriteElement; without it ok stays false and the binding is dropped.
    switch (controller) {
        case ControllerType::Keyboard: ok = ReadKeyboardElement(r, e, at, m); break;
        case ControllerType::Joystick: ok = ReadDeviceElement(r, e, at, true, m); break;
        case ControllerType::Mouse: ok = ReadDeviceElement(r, e, at, false, m); break;
        case ControllerType::Custom: ok = ReadCustomElement(r, e, at, custom, m); break;
    }
    if (!ok) return std::nullopt;
    return m;
}

// The "layouts" object: a list of named layouts per controller, in the author's order.
void ReadLayouts(JsonReader& r, const json& root, InputDefinitions& d) {
    // The object may be missing altogether. A controller with an unknown name or a value that
    // isn't a list is reported and passed over, and the loop at the end still gives it a layout,
    // so later layout lookups have at least one entry to search.
    if (const json* layouts = r.Object(root, {}, "layouts")) {
        for (auto it = layouts->begin(); it != layouts->end(); ++it) {
            const std::string at = Member("layouts", it.key());
            auto controller = InputMappingNames::ParseController(it.key());
            if (!controller) {
                r.Expected(at, "a controller (" + std::string(Controllers) + ")", json(it.key()));
                continue;
            }
            if (!it->is_array()) {
                r.Expected(at, "a list", *it);
                continue;
            }
            // The enum value is used directly as the index, so its values 0 to 3 must match the
            // four slots of Layouts.
            d.Layouts[static_cast<std::size_t>(*controller)] = ReadNamedIds(r, *it, at);
        }
    }
    // Every controller has at least its "Default" layout.
    for (auto& list : d.Layouts)
        if (list.empty()) list.push_back({0, "Default"});
}

void ReadActions(JsonReader& r, const json& root, InputDefinitions& d) {
    const json* actions = r.List(root, {}, "actions", Need::Required);
    if (!actions) return;
    std::set<int> ids;
    std::set<std::string> names;
    r.ForEachObject(*actions, "actions", "an object with \"id\", \"name\", \"type\", \"category\"",
                    [&](const json& a, const std::string& at) {
        std::int64_t id = 0;
        std::string name, category;
        bool ok = ReadIdAndName(r, a, at, id, name);
        auto parsedType = ReadAxisOrButton(r, a, at, &InputMappingNames::ParseActionType, ok);
        ok = r.Name(a, at, "category", category, Nonempty, Need::Required) && ok;
        if (!ok) return;
        // Looks in the categories already stored in d, so those must have been read before the
        // actions.
        const InputNamedId* cat = d.FindCategory(std::string_view(category));
        if (!cat) {
            r.Expected(Member(at, "category"), "one of the \"categories\"", json(category));
            return;
        }
        // Comes after the category check on purpose of order: an action refused for its category
        // has not claimed its id or name, and a later action may still use them.
        if (!ids.insert(static_cast<int>(id)).second || !names.insert(name).second) {
            r.Error(at, "expected an id and a name no earlier action has, got id " + std::to_string(id) +
                            " and name \"" + name + "\"");
            return;
        }
        InputAction action;
        action.Id = static_cast<int>(id);
        action.Name = name;
        action.Type = *parsedType;
        action.CategoryId = cat->Id;
        // The name is put in first, so a missing or unusable "descriptiveName" leaves something to
        // show in a menu.
        action.DescriptiveName = name;
        r.Text(a, at, "descriptiveName", action.DescriptiveName, Need::Optional, "using the name");
        // This flag and the text above are optional extras: their results are not tested, so a bad
        // value costs the action only that setting. The last argument words the message after the
        // default still held at this moment.
        r.Flag(a, at, "userAssignable", action.UserAssignable, Need::Optional,
               action.UserAssignable ? "keeping true" : "keeping false");
        d.Actions.push_back(std::move(action));
    });
}

// The elements of one custom controller: each an id, a name and "Axis" or "Button".
void ReadCustomElements(JsonReader& r, const json& elements, const std::string& where,
                        InputCustomControllerDefinition& def) {
    r.ForEachObject(elements, where, "an object with \"id\", \"name\", \"type\"",
                    [&](const json& el, const std::string& at) {
        std::int64_t id = 0;
        std::string name;
        // The same pattern as for actions: id, name and type are each read before ok decides, and
        // the type is dereferenced only after that.
        bool ok = ReadIdAndName(r, el, at, id, name);
        auto t = ReadAxisOrButton(r, el, at, &InputMappingNames::ParseElementType, ok);
        if (!ok) return;
        def.Elements.push_back({static_cast<int>(id), name, *t});
    });
}

void ReadCustomControllers(JsonReader& r, const json& root, InputDefinitions& d) {
    const json* customs = r.List(root, {}, "customControllers");
    if (!customs) return;
    r.ForEachObject(*customs, "customControllers", "an object with \"id\", \"name\", \"elements\"",
                    [&](const json& c, const std::string& at) {
        std::int64_t id = 0;
        std::string name;
        const bool ok = ReadIdAndName(r, c, at, id, name);
        // The list is fetched before ok is tested, so that a missing "elements" is reported
        // together with a bad id or name.
        const json* elements = r.List(c, at, "elements", Need::Required);
        if (!ok || !elements) return;
        InputCustomControllerDefinition def{static_cast<int>(id), name, {}};
        // Bad elements are left out one by one and don't reject the controller, which may
        // therefore end up with fewer elements than the file lists, or none.
        ReadCustomElements(r, *elements, Member(at, "elements"), def);
        d.CustomControllers.push_back(std::move(def));
    });
}

// The head of one map: whose it is, for which controller, category and layout. None (after its line) when any
// of them is unknown.
std::optional<InputMapData> ReadMapKey(JsonReader& r, const json& m, const std::string& at,
                                       const InputDefinitions& defs, const InputCustomControllerDefinition*& custom) {
    // Works in two stages. The fields are first read together, so that one pass reports the
    // malformed ones; then the names are resolved one after another, and the first unknown one
    // ends the map. An absent "controllerId" keeps the 0 set here.
    std::string player, controllerName, category, layout;
    std::int64_t controllerId = 0;
    bool ok = r.Name(m, at, "player", player, Nonempty, Need::Required);
    ok = r.Name(m, at, "controller", controllerName, Nonempty, Need::Required) && ok;
    ok = r.Name(m, at, "category", category, Nonempty, Need::Required) && ok;
    ok = r.Name(m, at, "layout", layout, Nonempty, Need::Required) && ok;
    ok = r.Whole(m, at, "controllerId", controllerId, 0, MaxId) && ok;
    if (!ok) return std::nullopt;
    const InputNamedId* p = defs.FindPlayer(std::string_view(player));
    if (!p) {
        r.Expected(Member(at, "player"), "one of the players of the actions table", json(player));
        return std::nullopt;
    }
    auto controller = InputMappingNames::ParseController(controllerName);
    if (!controller) {
        r.Expected(Member(at, "controller"), Controllers, json(controllerName));
        return std::nullopt;
    }
    const InputNamedId* cat = defs.FindCategory(std::string_view(category));
    if (!cat) {
        r.Expected(Member(at, "category"), "one of the categories of the actions table", json(category));
        return std::nullopt;
    }
    // Layouts are listed per controller kind, so the controller must be resolved first. A layout
    // that exists only for the keyboard is unknown to a mouse map.
    const InputNamedId* lay = defs.FindLayout(*controller, std::string_view(layout));
    if (!lay) {
        r.Expected(Member(at, "layout"), "one of the " + controllerName + " layouts of the actions table",
                   json(layout));
        return std::nullopt;
    }
    custom = nullptr;
    // Non-custom maps are shared by the devices of their kind, so a Joystick map with controllerId
    // 1 is refused. For a custom controller the number is a real id, and a missing field means the
    // controller with id 0.
    if (*controller != ControllerType::Custom && controllerId != 0) {
        r.Expected(Member(at, "controllerId"), "0: one " + controllerName + " map serves every device of that kind",
                   json(controllerId));
        return std::nullopt;
    }
    if (*controller == ControllerType::Custom) {
        // Handed back through the reference parameter, because the map's elements can be resolved
        // only against this definition. It points into defs and is valid only as long as defs is
        // left unchanged.
        custom = defs.FindCustomController(static_cast<int>(controllerId));
        if (!custom) {
            r.Expected(Member(at, "controllerId"), "the id of one of the \"customControllers\"", json(controllerId));
            return std::nullopt;
        }
    }
    InputMapData data;
    data.Key = {p->Id, *controller, static_cast<int>(controllerId), cat->Id, lay->Id};
    data.CategoryName = cat->Name;
    data.LayoutName = lay->Name;
    return data;
}

json WriteElement(const ActionElementMap& m, ControllerType controller, const InputDefinitions& defs,
                  const InputCustomControllerDefinition* custom) {
    // The counterpart of ReadElement: what is written here has to be readable there, so field
    // names and spellings must change in both together.
    json e = json::object();
    const InputAction* action = defs.FindAction(m.ActionId);
    e["action"] = action ? json(action->Name) : json(m.ActionId);
    switch (controller) {
        case ControllerType::Keyboard: e["key"] = std::string(KeyCodes::Name(m.Key)); break;
        case ControllerType::Joystick:
            if (m.Type == ElementType::Button) e["button"] = std::string(Gamepad::ButtonName(static_cast<GamepadButton>(m.ElementIndex)));
            else e["axis"] = std::string(Gamepad::AxisName(static_cast<GamepadAxis>(m.ElementIndex)));
            break;
        case ControllerType::Mouse:
            // Both forms go out as names. An axis index outside the table is written as the first
            // name, X, which keeps the array access in bounds.
            if (m.Type == ElementType::Button) e["button"] = std::string(Mouse::ButtonName(static_cast<MouseButton>(m.ElementIndex)));
            else e["axis"] = std::string(MouseAxisNames[m.ElementIndex >= 0 && m.ElementIndex < MouseAxisCount ? m.ElementIndex : 0]);
            break;
        case ControllerType::Custom: {
            // Stays empty if the controller or the element isn't in the definitions, and then the
            // bare id is written instead of a name.
            std::string name;
            if (custom)
                for (const auto& ce : custom->Elements)
                    if (ce.Id == m.ElementIndex) name = ce.Name;
            e["element"] = name.empty() ? json(m.ElementIndex) : json(name);
            break;
        }
    }
    // Only what differs from the reader's defaults is written. Mouse axis 2 with range Positive,
    // not inverted and adding to its action, gives "axis": "Wheel" and "range": "Positive" and
    // nothing more besides the action. Range and invert are limited to axes, while a negative
    // contribution is written for buttons too.
    if (m.Type == ElementType::Axis && m.Range != AxisRange::Full) e["range"] = std::string(InputMappingNames::Of(m.Range));
    if (m.Type == ElementType::Axis && m.Invert) e["invert"] = true;
    if (m.Contribution == AxisContribution::Negative) e["contribution"] = "Negative";
    return e;
}

}  // namespace

// Only checks that the text is a JSON object. The fields are judged by the Read functions, which
// take the result as their root.
std::optional<json> InputMapsFile::Parse(std::string_view text, std::string_view source, std::vector<std::string>& errors) {
    JsonReader r(source, &errors);
    return r.ParseObject(text, "an object");
}

// A missing list is reported but doesn't stop the rest, so the result can be partly empty. The
// caller has to decide whether it is usable, for example by looking for actions.
InputDefinitions InputMapsFile::ReadDefinitions(const json& root, std::string_view source, std::vector<std::string>& errors) {
    JsonReader r(source, &errors);
    InputDefinitions d;
    if (const json* list = r.List(root, {}, "categories", Need::Required))
        d.Categories = ReadNamedIds(r, *list, "categories");
    if (const json* players = r.List(root, {}, "players", Need::Required))
        d.Players = ReadNamedIds(r, *players, "players");
    ReadLayouts(r, root, d);
    // Must follow the categories, since each action is matched to one of them. Read earlier, every
    // action would be refused.
    ReadActions(r, root, d);
    ReadCustomControllers(r, root, d);
    return d;
}

// Expects defs to be complete, since a map that names something absent from it is dropped. The
// returned data holds ids and copied names, not pointers into defs.
std::vector<InputMapData> InputMapsFile::ReadMaps(const json& root, const InputDefinitions& defs, std::string_view source,
                                                  std::vector<std::string>& errors) {
    JsonReader r(source, &errors);
    std::vector<InputMapData> out;
    // A missing version is accepted, and a different one is only reported: the maps are still read
    // as if it matched.
    const json* version = JsonReader::Find(root, "version");
    if (version && !(version->is_number_integer() && version->get<std::int64_t>() == Version))
        r.Expected("version", std::to_string(Version), *version);
    const json* maps = r.List(root, {}, "maps", Need::Required);
    if (!maps) return out;
    constexpr std::string_view What = "an object with \"player\", \"controller\", \"category\", \"layout\", \"elements\"";
    r.ForEachObject(*maps, "maps", What, [&](const json& m, const std::string& at) {
        const InputCustomControllerDefinition* custom = nullptr;
        std::optional<InputMapData> data = ReadMapKey(r, m, at, defs, custom);
        // Fetched before the key's result is tested, so that a bad key and a missing element list
        // are both reported in one pass.
        const json* elements = r.List(m, at, "elements", Need::Required);
        if (!data || !elements) return;
        bool duplicate = false;
        // Compares with accepted maps only, so the first good map for a key wins and a rejected
        // one doesn't block its successor. The player lookup in the message can be dereferenced
        // because the id was taken from defs in ReadMapKey.
        for (const auto& earlier : out) duplicate = duplicate || earlier.Key == data->Key;
        if (duplicate) {
            r.Error(at, "expected one map per player, controller, category and layout, got a second " +
                            std::string(InputMappingNames::Of(data->Key.Controller)) + " map for " +
                            defs.FindPlayer(data->Key.PlayerId)->Name + ", " + data->CategoryName + ", " +
                            data->LayoutName);
            return;
        }
        const std::string elementsAt = Member(at, "elements");
        // The index counts bad elements too, so an error path gives the position in the file. A
        // map whose elements are all refused is still kept, with no bindings.
        for (std::size_t k = 0; k < elements->size(); ++k)
            if (auto e = ReadElement(r, (*elements)[k], JsonReader::Index(elementsAt, k), data->Key.Controller,
                                     custom, defs))
                data->Elements.push_back(*e);
        out.push_back(std::move(*data));
    });
    return out;
}

std::optional<std::set<int>> InputMapsFile::ReadKnownActions(const json& root, const InputDefinitions& defs,
                                                            std::string_view source, std::vector<std::string>& errors) {
    JsonReader r(source, &errors);
    const json* names = r.List(root, {}, "actions");
    // No list and an empty list are different answers: the first means that the file doesn't say
    // which actions it knew, the second that it knew none.
    if (!names) return std::nullopt;
    std::set<int> known;
    for (std::size_t i = 0; i < names->size(); ++i) {
        const json& name = (*names)[i];
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            r.Expected(JsonReader::Index("actions", i), "the name of an action", name);
            continue;
        }
        // A name that defs doesn't have is skipped without an error, so a file written with an
        // action that has since been removed still reads cleanly.
        if (const InputAction* action = defs.FindAction(std::string_view(name.get_ref<const std::string&>())))
            known.insert(action->Id);
    }
    return known;
}

// The pointers are dereferenced without a test, so the list must not contain null. Maps and
// bindings are written in the order given.
json InputMapsFile::WriteMaps(const std::vector<const ControllerMap*>& maps, const InputDefinitions& defs) {
    json list = json::array();
    for (const ControllerMap* map : maps) {
        json m = json::object();
        const InputNamedId* player = defs.FindPlayer(map->PlayerId());
        m["player"] = player ? player->Name : std::to_string(map->PlayerId());
        m["controller"] = std::string(InputMappingNames::Of(map->Controller()));
        // Left out when 0, which is what ReadMapKey assumes for a missing field.
        if (map->ControllerId() != 0) m["controllerId"] = map->ControllerId();
        m["category"] = map->CategoryName();
        m["layout"] = map->LayoutName();
        const InputCustomControllerDefinition* custom =
            map->Controller() == ControllerType::Custom ? defs.FindCustomController(map->ControllerId()) : nullptr;
        json elements = json::array();
        for (const auto& e : map->ElementMaps()) elements.push_back(WriteElement(e, map->Controller(), defs, custom));
        m["elements"] = std::move(elements);
        list.push_back(std::move(m));
    }
    json root = json::object();
    root["version"] = Version;
    root["maps"] = std::move(list);
    // Lists the names of the whole actions table, bound or not. This is what ReadKnownActions
    // reads back: an action listed here but used in no map had no binding at the time of writing,
    // while one missing from the list was not in the table then.
    json actions = json::array();
    for (const InputAction& action : defs.Actions) actions.push_back(action.Name);
    root["actions"] = std::move(actions);
    return root;
}

}  // namespace platform
