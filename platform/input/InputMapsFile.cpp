/*
 * Turns JSON text into checked input definitions and controller maps, and turns live maps back
 * into JSON. Parse yields the root object, ReadDefinitions builds the tables of categories,
 * players, layouts, actions and custom controllers, and ReadMaps resolves the names in a map list
 * against those tables, so the definitions have to be read first. Problems go into the caller's
 * error list as they are met and reading carries on with the next entry, so one pass can report
 * many of them. WriteMaps goes the other way and writes names where the definitions know them, ids
 * otherwise.
 */
#include "platform/input/InputMapsFile.h"

#include <set>

#include "platform/input/Gamepad.h"
#include "platform/input/Mouse.h"

namespace platform {

using nlohmann::json;

namespace {

// Collects errors with the file name in front.
class Reader {
public:
    // Borrows the source name and the error list, so both have to outlive the reader.
    // ReadDefinitions and ReadMaps each keep one on the stack for the length of the call.
    Reader(std::string_view source, std::vector<std::string>& errors) : _source(source), _errors(errors) {}
    // An empty `where` stands for the root and drops out of the line: source "maps.json" with
    // where "maps[2]" starts "maps.json: maps[2]: ", with an empty one just "maps.json: ".
    void Error(const std::string& where, const std::string& what) {
        _errors.push_back(std::string(_source) + ": " + (where.empty() ? "" : where + ": ") + what);
    }

private:
    std::string_view _source;
    std::vector<std::string>& _errors;
};

// dump() keeps the JSON quotes around a text, so an error shows "5" and 5 as different values.
std::string Quoted(const json& v) { return v.dump(); }

// Numbers and texts carry their value, lists and objects are only named, which keeps the message
// short. dump() escapes line breaks inside a text, so an error stays on one line.
std::string TypeNameOf(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number()) return "a number " + v.dump();
    if (v.is_string()) return "the text " + v.dump();
    if (v.is_array()) return "a list";
    return "an object";
}

// The result points into `object` and holds only while that JSON lives unchanged. A member set to
// null is still found, so it meets the caller's type check instead of counting as absent.
const json* Member(const json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// A list member; absent is an empty list when `required` is false.
const json* ListMember(Reader& r, const json& object, const char* name, const std::string& where, bool required) {
    const json* v = Member(object, name);
    // `required` silences only the absent case; a member of the wrong type is reported either way.
    // Both give nullptr, so callers need a single test.
    if (!v) {
        if (required) r.Error(where, std::string("missing \"") + name + "\" (expected a list)");
        return nullptr;
    }
    if (!v->is_array()) {
        r.Error(where, std::string("\"") + name + "\" is " + TypeNameOf(*v) + " (expected a list)");
        return nullptr;
    }
    return v;
}

std::optional<std::string> StringMember(Reader& r, const json& object, const char* name, const std::string& where) {
    const json* v = Member(object, name);
    if (!v) {
        r.Error(where, std::string("missing \"") + name + "\" (expected a text)");
        return std::nullopt;
    }
    // The type test has to come first, because get_ref on a value that is not a text throws.
    if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
        r.Error(where, std::string("\"") + name + "\" is " + TypeNameOf(*v) + " (expected a non-empty text)");
        return std::nullopt;
    }
    return v->get<std::string>();
}

// Without a fallback the member is required. With one, only absence is forgiven: for fallback 0 a
// missing "controllerId" gives 0, but a "controllerId" holding the text "0" is an error and gives
// none.
std::optional<int> IntMember(Reader& r, const json& object, const char* name, const std::string& where,
                             std::optional<int> fallback = std::nullopt) {
    const json* v = Member(object, name);
    if (!v) {
        if (fallback) return fallback;
        r.Error(where, std::string("missing \"") + name + "\" (expected a whole number)");
        return std::nullopt;
    }
    // The range is tested in 64 bits before narrowing, so 2147483648 is refused instead of
    // wrapping to a negative int. 3.0 is stored as a floating-point number and fails the first
    // test.
    if (!v->is_number_integer() || v->get<int64_t>() < 0 || v->get<int64_t>() > 0x7fffffff) {
        r.Error(where, std::string("\"") + name + "\" is " + TypeNameOf(*v) + " (expected a whole number from 0)");
        return std::nullopt;
    }
    return static_cast<int>(v->get<int64_t>());
}

// Keeps the order of the list. Ids and names must each be unique, since entries are looked up by
// either; the first holder wins, so after {0, "A"} an entry {1, "A"} is left out.
std::vector<InputNamedId> ReadNamedIds(Reader& r, const json& list, const std::string& where) {
    std::vector<InputNamedId> out;
    std::set<int> ids;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            r.Error(at, "is " + TypeNameOf(list[i]) + " (expected an object with \"id\" and \"name\")");
            continue;
        }
        // Both members are read before either is tested, so an entry lacking both gives two errors
        // in one pass.
        auto id = IntMember(r, list[i], "id", at);
        auto name = StringMember(r, list[i], "name", at);
        if (!id || !name) continue;
        if (!ids.insert(*id).second || !names.insert(*name).second) {
            r.Error(at, "id " + std::to_string(*id) + " or name \"" + *name + "\" is used twice (expected unique ones)");
            continue;
        }
        out.push_back({*id, *name});
    }
    return out;
}

// A name or a number naming one of `count` elements.
std::optional<int> ElementNumber(const json& v, int count, std::optional<int> (*byName)(std::string_view)) {
    // With a count of 5 the numbers 0 to 4 pass, while -1 and 5 give none. A number written as a
    // text goes to the name lookup instead.
    if (v.is_number_integer()) {
        const auto n = v.get<int64_t>();
        if (n >= 0 && n < count) return static_cast<int>(n);
        return std::nullopt;
    }
    if (v.is_string() && byName) return byName(v.get_ref<const std::string&>());
    return std::nullopt;
}

// This wrapper and the two after it turn enum results into plain ints, so that they share the one
// function pointer type ElementNumber takes.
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

// The position in this table is the element index kept in a binding ("Wheel" is 2), and map files
// may use the number too, so reordering the names would change what existing bindings mean.
// WriteElement reads the same table backwards. MouseAxisCount bounds both uses and must match the
// table's length.
constexpr std::string_view MouseAxisNames[] = {"X", "Y", "Wheel", "WheelX"};
constexpr int MouseAxisCount = 4;
std::optional<int> MouseAxisByName(std::string_view n) {
    for (int i = 0; i < MouseAxisCount; ++i)
        if (MouseAxisNames[i] == n) return i;
    return std::nullopt;
}

// Resolves the action first, then contribution and invert, then the element that the controller
// kind calls for. The first problem ends the binding, so a bad one adds exactly one error line.
// `custom` is used for Custom controllers only; when it is null no element can be found.
std::optional<ActionElementMap> ReadElement(Reader& r, const json& e, const std::string& at, ControllerType controller,
                                            const InputCustomControllerDefinition* custom,
                                            const InputDefinitions& defs) {
    if (!e.is_object()) {
        r.Error(at, "is " + TypeNameOf(e) + " (expected an object with \"action\" and an element)");
        return std::nullopt;
    }
    ActionElementMap m;
    const json* action = Member(e, "action");
    const InputAction* found = nullptr;
    if (!action) {
        r.Error(at, "missing \"action\" (expected an action name or id)");
        return std::nullopt;
    }
    // An id is accepted as well as a name, which also covers the bindings WriteElement writes by
    // id. Any other JSON type leaves `found` null and ends in the unknown-action error.
    if (action->is_string()) found = defs.FindAction(std::string_view(action->get_ref<const std::string&>()));
    else if (action->is_number_integer()) found = defs.FindAction(static_cast<int>(action->get<int64_t>()));
    if (!found) {
        r.Error(at, "unknown action " + Quoted(*action) + " (expected a name or id from the actions table)");
        return std::nullopt;
    }
    m.ActionId = found->Id;

    // An absent contribution keeps the default of ActionElementMap. A value that is not a text
    // becomes none before get_ref could throw, so it shares the error of an unknown word.
    if (const json* c = Member(e, "contribution")) {
        auto v = c->is_string() ? InputMappingNames::ParseContribution(c->get_ref<const std::string&>()) : std::nullopt;
        if (!v) {
            r.Error(at, "\"contribution\" is " + TypeNameOf(*c) + " (expected \"Positive\" or \"Negative\")");
            return std::nullopt;
        }
        m.Contribution = *v;
    }
    if (const json* inv = Member(e, "invert")) {
        if (!inv->is_boolean()) {
            r.Error(at, "\"invert\" is " + TypeNameOf(*inv) + " (expected true or false)");
            return std::nullopt;
        }
        m.Invert = inv->get<bool>();
    }
    // Used for axes only. A missing "range" counts as success and leaves m.Range as it was, which
    // the Custom case relies on when it sets Full beforehand. A false result means the error has
    // already been reported.
    auto readRange = [&]() -> bool {
        const json* rg = Member(e, "range");
        if (!rg) return true;
        auto v = rg->is_string() ? InputMappingNames::ParseRange(rg->get_ref<const std::string&>()) : std::nullopt;
        if (!v) {
            r.Error(at, "\"range\" is " + TypeNameOf(*rg) + " (expected \"Full\", \"Positive\" or \"Negative\")");
            return false;
        }
        m.Range = *v;
        return true;
    };

    switch (controller) {
        case ControllerType::Keyboard: {
            const json* key = Member(e, "key");
            if (!key) {
                r.Error(at, "missing \"key\" (expected a key name such as A, 7, Space, LeftArrow)");
                return std::nullopt;
            }
            // Keys go by name alone, unlike buttons and axes: the digit key has to be written as
            // the text "7", and the bare number 7 is refused.
            auto code = key->is_string() ? KeyCodes::FromName(key->get_ref<const std::string&>()) : std::nullopt;
            if (!code) {
                r.Error(at, "unknown key " + Quoted(*key) + " (expected a key name such as A, 7, Space, LeftArrow)");
                return std::nullopt;
            }
            // A key is a button, so its range is fixed and a "range" member is not looked at. The
            // direction it pushes an axis action comes from the contribution: D can be Positive
            // and A Negative on the same action. ElementIndex repeats the key code, so both fields
            // name the same key and must change together.
            m.Type = ElementType::Button;
            m.Key = *code;
            m.ElementIndex = static_cast<int>(*code);
            m.Range = AxisRange::Positive;
            return m;
        }
        case ControllerType::Joystick:
        case ControllerType::Mouse: {
            const bool pad = controller == ControllerType::Joystick;
            const json* button = Member(e, "button");
            const json* axis = Member(e, "axis");
            // Comparing the two presence tests refuses both bad cases at once: neither member
            // (false == false) and both (true == true). Below this point exactly one of the
            // pointers is set.
            if ((button != nullptr) == (axis != nullptr)) {
                r.Error(at, std::string("expected exactly one of \"button\" and \"axis\"") +
                                (pad ? " (a pad button such as A, LB, DpadUp, or an axis such as LeftX, LT)"
                                     : " (a mouse button such as Left, or an axis X, Y, Wheel, WheelX)"));
                return std::nullopt;
            }
            if (button) {
                auto n = pad ? ElementNumber(*button, Gamepad::ButtonCount, &PadButtonByName)
                             : ElementNumber(*button, Mouse::ButtonCount, &MouseButtonByName);
                if (!n) {
                    r.Error(at, "unknown button " + Quoted(*button) +
                                    (pad ? " (expected A, B, X, Y, LB, RB, Back, Start, Guide, LS, RS, DpadUp, DpadDown, "
                                           "DpadLeft, DpadRight or 0..14)"
                                         : " (expected Left, Right, Middle, Back, Forward or 0..4)"));
                    return std::nullopt;
                }
                // The button path returns from here, so a "range" given beside a button has no
                // effect.
                m.Type = ElementType::Button;
                m.ElementIndex = *n;
                m.Range = AxisRange::Positive;
                return m;
            }
            auto n = pad ? ElementNumber(*axis, Gamepad::AxisCount, &PadAxisByName)
                         : ElementNumber(*axis, MouseAxisCount, &MouseAxisByName);
            if (!n) {
                r.Error(at, "unknown axis " + Quoted(*axis) +
                                (pad ? " (expected LeftX, LeftY, RightX, RightY, LT, RT or 0..5)"
                                     : " (expected X, Y, Wheel, WheelX or 0..3)"));
                return std::nullopt;
            }
            m.Type = ElementType::Axis;
            m.ElementIndex = *n;
            // Lets a binding use half an axis, such as "LeftX" with range "Positive". A bad range
            // drops the whole binding, not just the range.
            if (!readRange()) return std::nullopt;
            return m;
        }
        case ControllerType::Custom: {
            const json* el = Member(e, "element");
            // Hides the outer `found`, whose action id is already stored in `m`. The search runs
            // to the end of the list, so a later match replaces an earlier one.
            const InputCustomElement* found = nullptr;
            if (el && custom)
                for (const auto& ce : custom->Elements)
                    if ((el->is_string() && ce.Name == el->get_ref<const std::string&>()) ||
                        (el->is_number_integer() && ce.Id == el->get<int64_t>()))
                        found = &ce;
            if (!found) {
                r.Error(at, (el ? "unknown element " + Quoted(*el) : std::string("missing \"element\"")) +
                                " (expected an element name or id of the custom controller)");
                return std::nullopt;
            }
            m.Type = found->Type;
            // The index stored is the element's id, not its place in the list: for elements with
            // ids 10 and 11 the second is kept as 11. Reordering the definition therefore leaves
            // the bindings intact.
            m.ElementIndex = found->Id;
            // The type comes from the definition, not from the binding. A button keeps Positive,
            // while an axis starts at Full and may be narrowed by "range" on the next line.
            m.Range = found->Type == ElementType::Button ? AxisRange::Positive : AxisRange::Full;
            if (found->Type == ElementType::Axis && !readRange()) return std::nullopt;
            return m;
        }
    }
    return std::nullopt;
}

// The counterpart of ReadElement: the member names and element names here have to stay the ones it
// accepts. Range and invert are written for axes only, and a Full range, a false invert and a
// Positive contribution are left out to keep entries short.
json WriteElement(const ActionElementMap& m, ControllerType controller, const InputDefinitions& defs,
                  const InputCustomControllerDefinition* custom) {
    json e = json::object();
    const InputAction* action = defs.FindAction(m.ActionId);
    // An action the definitions do not know is written by its number, so the binding still appears
    // in the output.
    e["action"] = action ? json(action->Name) : json(m.ActionId);
    switch (controller) {
        case ControllerType::Keyboard: e["key"] = std::string(KeyCodes::Name(m.Key)); break;
        case ControllerType::Joystick:
            if (m.Type == ElementType::Button) e["button"] = std::string(Gamepad::ButtonName(static_cast<GamepadButton>(m.ElementIndex)));
            else e["axis"] = std::string(Gamepad::AxisName(static_cast<GamepadAxis>(m.ElementIndex)));
            break;
        // The index is checked before it reaches the axis table, since reading past its end would
        // be undefined; an index outside 0..3, such as 4, is written as "X".
        case ControllerType::Mouse:
            if (m.Type == ElementType::Button) e["button"] = std::string(Mouse::ButtonName(static_cast<MouseButton>(m.ElementIndex)));
            else e["axis"] = std::string(MouseAxisNames[m.ElementIndex >= 0 && m.ElementIndex < MouseAxisCount ? m.ElementIndex : 0]);
            break;
        case ControllerType::Custom: {
            // An empty name doubles as "not found": without a definition, or with no element of
            // that id, the number is written, which ReadElement accepts as well.
            std::string name;
            if (custom)
                for (const auto& ce : custom->Elements)
                    if (ce.Id == m.ElementIndex) name = ce.Name;
            e["element"] = name.empty() ? json(m.ElementIndex) : json(name);
            break;
        }
    }
    if (m.Type == ElementType::Axis && m.Range != AxisRange::Full) e["range"] = std::string(InputMappingNames::Of(m.Range));
    if (m.Type == ElementType::Axis && m.Invert) e["invert"] = true;
    if (m.Contribution == AxisContribution::Negative) e["contribution"] = "Negative";
    return e;
}

}  // namespace

// The first attempt runs with exceptions off and marks bad text by a discarded value, so only text
// that is already known to be bad reaches the throwing parse.
std::optional<json> InputMapsFile::Parse(std::string_view text, std::string_view source, std::vector<std::string>& errors) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        // Ask again for the parser's own words on where it stopped; only this reader sees the exception.
        std::string why = "not valid JSON";
        try {
            const json again = json::parse(text);
            (void)again;
        } catch (const json::parse_error& e) {
            why = e.what();
            if (auto pos = why.find("] "); pos != std::string::npos) why = why.substr(pos + 2);
        }
        errors.push_back(std::string(source) + ": " + why);
        return std::nullopt;
    }
    // A bare list or number is valid JSON too. Refusing it here lets the readers look up members
    // of the root without testing its type again.
    if (!root.is_object()) {
        errors.push_back(std::string(source) + ": the file holds " + TypeNameOf(root) + " (expected an object)");
        return std::nullopt;
    }
    return root;
}

// Returns whatever could be read, even after errors, so a caller that wants all or nothing has to
// look at the error list. Categories are read ahead of the actions because each action's category
// is looked up among them.
InputDefinitions InputMapsFile::ReadDefinitions(const json& root, std::string_view source, std::vector<std::string>& errors) {
    Reader r(source, errors);
    InputDefinitions d;
    if (const json* list = ListMember(r, root, "categories", "", true)) d.Categories = ReadNamedIds(r, *list, "categories");
    if (const json* players = ListMember(r, root, "players", "", true)) d.Players = ReadNamedIds(r, *players, "players");

    // Layouts are optional. Each key is a controller name, and a bad key or list costs only that
    // controller its layouts; the fill-in step below then gives it "Default" with id 0.
    if (const json* layouts = Member(root, "layouts")) {
        if (!layouts->is_object()) {
            r.Error("", "\"layouts\" is " + TypeNameOf(*layouts) + " (expected an object of lists per controller)");
        } else {
            for (auto it = layouts->begin(); it != layouts->end(); ++it) {
                auto controller = InputMappingNames::ParseController(it.key());
                if (!controller) {
                    r.Error("layouts", "unknown controller \"" + it.key() + "\" (expected Keyboard, Mouse, Joystick or Custom)");
                    continue;
                }
                if (!it->is_array()) {
                    r.Error("layouts." + it.key(), "is " + TypeNameOf(*it) + " (expected a list)");
                    continue;
                }
                // The enum value is the array index, Keyboard 0 to Custom 3, so a new controller
                // kind needs a slot in the array as well.
                d.Layouts[static_cast<std::size_t>(*controller)] = ReadNamedIds(r, *it, "layouts." + it.key());
            }
        }
    }
    // Every controller has at least its "Default" layout.
    for (auto& list : d.Layouts)
        if (list.empty()) list.push_back({0, "Default"});

    if (const json* actions = ListMember(r, root, "actions", "", true)) {
        std::set<int> ids;
        std::set<std::string> names;
        for (std::size_t i = 0; i < actions->size(); ++i) {
            const json& a = (*actions)[i];
            const std::string at = "actions[" + std::to_string(i) + "]";
            if (!a.is_object()) {
                r.Error(at, "is " + TypeNameOf(a) + " (expected an object with \"id\", \"name\", \"type\", \"category\")");
                continue;
            }
            auto id = IntMember(r, a, "id", at);
            auto name = StringMember(r, a, "name", at);
            auto type = StringMember(r, a, "type", at);
            auto category = StringMember(r, a, "category", at);
            // The four members are read before this test so that each missing one is reported in
            // the same pass.
            if (!id || !name || !type || !category) continue;
            auto parsedType = InputMappingNames::ParseActionType(*type);
            if (!parsedType) {
                r.Error(at, "\"type\" is \"" + *type + "\" (expected \"Axis\" or \"Button\")");
                continue;
            }
            const InputNamedId* cat = d.FindCategory(std::string_view(*category));
            if (!cat) {
                r.Error(at, "unknown category \"" + *category + "\" (expected one of the \"categories\")");
                continue;
            }
            // Comes after the type and category checks, so an action refused by those does not
            // reserve its id or name: after an action 5 with an unknown type, a later action may
            // still use 5.
            if (!ids.insert(*id).second || !names.insert(*name).second) {
                r.Error(at, "id " + std::to_string(*id) + " or name \"" + *name + "\" is used twice (expected unique ones)");
                continue;
            }
            InputAction action;
            action.Id = *id;
            action.Name = *name;
            action.Type = *parsedType;
            action.CategoryId = cat->Id;
            // The name is the label until a "descriptiveName" text replaces it. The two optional
            // members are taken only when they have the right type; otherwise the defaults stay
            // and no error is added.
            action.DescriptiveName = *name;
            if (const json* dn = Member(a, "descriptiveName"); dn && dn->is_string()) action.DescriptiveName = dn->get<std::string>();
            if (const json* ua = Member(a, "userAssignable"); ua && ua->is_boolean()) action.UserAssignable = ua->get<bool>();
            d.Actions.push_back(std::move(action));
        }
    }

    if (const json* customs = ListMember(r, root, "customControllers", "", false)) {
        for (std::size_t i = 0; i < customs->size(); ++i) {
            const json& c = (*customs)[i];
            const std::string at = "customControllers[" + std::to_string(i) + "]";
            if (!c.is_object()) {
                r.Error(at, "is " + TypeNameOf(c) + " (expected an object with \"id\", \"name\", \"elements\")");
                continue;
            }
            auto id = IntMember(r, c, "id", at);
            auto name = StringMember(r, c, "name", at);
            const json* elements = ListMember(r, c, "elements", at, true);
            // Without an id, a name or an element list the whole controller is dropped. An empty
            // list is accepted, and a bad element further down costs only itself.
            if (!id || !name || !elements) continue;
            InputCustomControllerDefinition def{*id, *name, {}};
            for (std::size_t k = 0; k < elements->size(); ++k) {
                const json& el = (*elements)[k];
                const std::string eat = at + ".elements[" + std::to_string(k) + "]";
                if (!el.is_object()) {
                    r.Error(eat, "is " + TypeNameOf(el) + " (expected an object with \"id\", \"name\", \"type\")");
                    continue;
                }
                auto eid = IntMember(r, el, "id", eat);
                auto ename = StringMember(r, el, "name", eat);
                auto etype = StringMember(r, el, "type", eat);
                if (!eid || !ename || !etype) continue;
                auto t = InputMappingNames::ParseElementType(*etype);
                if (!t) {
                    r.Error(eat, "\"type\" is \"" + *etype + "\" (expected \"Axis\" or \"Button\")");
                    continue;
                }
                def.Elements.push_back({*eid, *ename, *t});
            }
            d.CustomControllers.push_back(std::move(def));
        }
    }
    return d;
}

// Turns the names in each map into ids. A problem with the map itself drops the map, a bad binding
// drops only that binding, and the maps that remain keep the order of the file.
std::vector<InputMapData> InputMapsFile::ReadMaps(const json& root, const InputDefinitions& defs, std::string_view source,
                                                  std::vector<std::string>& errors) {
    Reader r(source, errors);
    std::vector<InputMapData> out;
    // A missing version passes. A different one adds an error but does not stop the reading, so
    // refusing the file on that ground is up to the caller.
    if (const json* v = Member(root, "version"); v && !(v->is_number_integer() && v->get<int64_t>() == Version))
        r.Error("", "\"version\" is " + TypeNameOf(*v) + " (expected " + std::to_string(Version) + ")");
    const json* maps = ListMember(r, root, "maps", "", true);
    if (!maps) return out;
    for (std::size_t i = 0; i < maps->size(); ++i) {
        const json& m = (*maps)[i];
        const std::string at = "maps[" + std::to_string(i) + "]";
        if (!m.is_object()) {
            r.Error(at, "is " + TypeNameOf(m) + " (expected an object with \"player\", \"controller\", \"category\", "
                                                "\"layout\", \"elements\")");
            continue;
        }
        auto player = StringMember(r, m, "player", at);
        auto controllerName = StringMember(r, m, "controller", at);
        auto category = StringMember(r, m, "category", at);
        auto layout = StringMember(r, m, "layout", at);
        // Falls back to 0, matching WriteMaps, which leaves the member out when the id is 0.
        auto controllerId = IntMember(r, m, "controllerId", at, 0);
        const json* elements = ListMember(r, m, "elements", at, true);
        if (!player || !controllerName || !category || !layout || !controllerId || !elements) continue;
        const InputNamedId* p = defs.FindPlayer(std::string_view(*player));
        if (!p) {
            r.Error(at, "unknown player \"" + *player + "\" (expected one of the players of the actions table)");
            continue;
        }
        auto controller = InputMappingNames::ParseController(*controllerName);
        if (!controller) {
            r.Error(at, "unknown controller \"" + *controllerName + "\" (expected Keyboard, Mouse, Joystick or Custom)");
            continue;
        }
        const InputNamedId* cat = defs.FindCategory(std::string_view(*category));
        if (!cat) {
            r.Error(at, "unknown category \"" + *category + "\" (expected one of the categories of the actions table)");
            continue;
        }
        const InputNamedId* lay = defs.FindLayout(*controller, std::string_view(*layout));
        if (!lay) {
            r.Error(at, "unknown " + *controllerName + " layout \"" + *layout + "\" (expected one of the layouts of the "
                        "actions table)");
            continue;
        }
        // Stays null for every kind but Custom. When set it points into `defs`, which is not
        // changed while the elements are read.
        const InputCustomControllerDefinition* custom = nullptr;
        if (*controller != ControllerType::Custom && *controllerId != 0) {
            r.Error(at, "\"controllerId\" is " + std::to_string(*controllerId) + " (expected 0: one " + *controllerName +
                        " map serves every device of that kind)");
            continue;
        }
        if (*controller == ControllerType::Custom) {
            custom = defs.FindCustomController(*controllerId);
            if (!custom) {
                r.Error(at, "no custom controller with id " + std::to_string(*controllerId) + " (expected one of "
                            "\"customControllers\")");
                continue;
            }
        }
        InputMapData data;
        data.Key = {p->Id, *controller, *controllerId, cat->Id, lay->Id};
        data.CategoryName = cat->Name;
        data.LayoutName = lay->Name;
        // Maps are compared by resolved ids and only with those already accepted, so the first one
        // wins and a map refused earlier does not block a later one. Testing before the elements
        // are read keeps a duplicate's bindings from adding errors of their own.
        bool duplicate = false;
        for (const auto& earlier : out) duplicate = duplicate || earlier.Key == data.Key;
        if (duplicate) {
            r.Error(at, "a second " + *controllerName + " map for " + *player + ", " + *category + ", " + *layout +
                        " (expected one map per player, controller, category and layout)");
            continue;
        }
        for (std::size_t k = 0; k < elements->size(); ++k) {
            auto e = ReadElement(r, (*elements)[k], at + ".elements[" + std::to_string(k) + "]", *controller, custom, defs);
            if (e) data.Elements.push_back(*e);
        }
        // A map whose bindings were all refused, or that had none, is still returned with an empty
        // element list.
        out.push_back(std::move(data));
    }
    return out;
}

// Keeps the given order of maps and bindings. The pointers must not be null and are used only
// during the call. The library's json object sorts its members by key, so the order of the
// assignments below does not show in the output.
json InputMapsFile::WriteMaps(const std::vector<const ControllerMap*>& maps, const InputDefinitions& defs) {
    json list = json::array();
    for (const ControllerMap* map : maps) {
        json m = json::object();
        const InputNamedId* player = defs.FindPlayer(map->PlayerId());
        // A player missing from the definitions is written as its id in text form, since this
        // member is a text in the file.
        m["player"] = player ? player->Name : std::to_string(map->PlayerId());
        m["controller"] = std::string(InputMappingNames::Of(map->Controller()));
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
    return root;
}

}  // namespace platform
