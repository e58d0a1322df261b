/*
 * Keeps bindings in an ordered vector and searches it linearly by id, action or physical element.
 * Ids come from a counter that deletions do not lower, so a deleted id is not handed out again
 * until CopyElementsFrom restarts the numbering. Some lookups return copies, others a pointer into
 * the vector, which must not be kept across an add, a delete or a copy into this map.
 */
#include "platform/input/ControllerMap.h"

#include <algorithm>

namespace platform {

ControllerMap::ControllerMap(ControllerMapKey key, std::string categoryName, std::string layoutName)
    : _key(key), _categoryName(std::move(categoryName)), _layoutName(std::move(layoutName)) {}

std::vector<ActionElementMap> ControllerMap::ElementMapsWithAction(int actionId) const {
    std::vector<ActionElementMap> out;
    for (const auto& e : _elements)
        if (e.ActionId == actionId) out.push_back(e);
    return out;
}

const ActionElementMap* ControllerMap::FirstElementMapShownFor(int actionId, AxisRange direction) const {
    for (const auto& e : _elements)
        if (e.ActionId == actionId && e.ShowsFor(direction)) return &e;
    return nullptr;
}

std::vector<ActionElementMap> ControllerMap::ElementMapsForElement(const ActionElementMap& element) const {
    std::vector<ActionElementMap> out;
    // A whole-axis element matches bindings on either half, so one query can return several.
    for (const auto& e : _elements)
        if (e.SameElementAs(element)) out.push_back(e);
    return out;
}

const ActionElementMap* ControllerMap::GetElementMap(int elementMapId) const {
    for (const auto& e : _elements)
        if (e.Id == elementMapId) return &e;
    return nullptr;
}

bool ControllerMap::ContainsAction(int actionId) const {
    return std::any_of(_elements.begin(), _elements.end(), [&](const ActionElementMap& e) { return e.ActionId == actionId; });
}

int ControllerMap::AddElementMap(ActionElementMap element) {
    // Any id the caller's element carries is overwritten, so a binding taken from another map
    // cannot bring in a clashing one.
    element.Id = _nextId++;
    _elements.push_back(element);
    return element.Id;
}

bool ControllerMap::ReplaceElementMap(int elementMapId, ActionElementMap element) {
    for (auto& e : _elements)
        if (e.Id == elementMapId) {
            // Set before the assignment, which overwrites the whole stored element, its id
            // included.
            element.Id = elementMapId;
            e = element;
            return true;
        }
    return false;
}

bool ControllerMap::DeleteElementMap(int elementMapId) {
    auto it = std::find_if(_elements.begin(), _elements.end(), [&](const ActionElementMap& e) { return e.Id == elementMapId; });
    if (it == _elements.end()) return false;
    _elements.erase(it);
    return true;
}

int ControllerMap::DeleteElementMapsWithAction(int actionId) {
    const auto before = _elements.size();
    std::erase_if(_elements, [&](const ActionElementMap& e) { return e.ActionId == actionId; });
    return static_cast<int>(before - _elements.size());
}

void ControllerMap::CopyElementsFrom(const ControllerMap& other) {
    // Copying from itself would clear the source before it is read.
    if (&other == this) return;
    _elements.clear();
    _nextId = 1;
    // Source ids 3, 7 and 9 become 1, 2 and 3, so ids held from before the copy no longer identify
    // the same bindings.
    for (const auto& e : other._elements) AddElementMap(e);
}

}  // namespace platform
