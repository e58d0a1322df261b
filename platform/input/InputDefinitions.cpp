/*
 * Looks up entries of the input definitions by id or by name. All the finders go through one
 * linear search that returns a pointer into the list itself, or null when nothing matches, so a
 * result is good only until that list is changed.
 */
#include "platform/input/InputDefinitions.h"

#include <type_traits>

namespace platform {

namespace {
// The key's type picks the field: int compares Id, anything else compares Name. With duplicates
// the first entry in the list wins.
template <class T, class K>
const T* FindIn(const std::vector<T>& list, const K& key) {
    for (const auto& item : list) {
        // Has to be decided at compile time, as comparing an int with a Name would not compile.
        if constexpr (std::is_same_v<K, int>) {
            if (item.Id == key) return &item;
        } else {
            if (item.Name == key) return &item;
        }
    }
    return nullptr;
}
const std::vector<InputNamedId>& LayoutsOf(const InputDefinitions& d, ControllerType c) {
    // Static because a reference to it is returned.
    static const std::vector<InputNamedId> none;
    const auto i = static_cast<std::size_t>(c);
    // The 4 is the size of the Layouts array; a kind beyond it finds nothing.
    return i < 4 ? d.Layouts[i] : none;
}
}  // namespace

const InputAction* InputDefinitions::FindAction(int id) const { return FindIn(Actions, id); }
const InputAction* InputDefinitions::FindAction(std::string_view name) const { return FindIn(Actions, name); }
const InputNamedId* InputDefinitions::FindCategory(int id) const { return FindIn(Categories, id); }
const InputNamedId* InputDefinitions::FindCategory(std::string_view name) const { return FindIn(Categories, name); }
const InputNamedId* InputDefinitions::FindLayout(ControllerType c, int id) const { return FindIn(LayoutsOf(*this, c), id); }
const InputNamedId* InputDefinitions::FindLayout(ControllerType c, std::string_view name) const {
    return FindIn(LayoutsOf(*this, c), name);
}
const InputNamedId* InputDefinitions::FindPlayer(int id) const { return FindIn(Players, id); }
const InputNamedId* InputDefinitions::FindPlayer(std::string_view name) const { return FindIn(Players, name); }
const InputCustomControllerDefinition* InputDefinitions::FindCustomController(int id) const {
    return FindIn(CustomControllers, id);
}
const InputCustomControllerDefinition* InputDefinitions::FindCustomController(std::string_view name) const {
    return FindIn(CustomControllers, name);
}

}  // namespace platform
