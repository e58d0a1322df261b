#pragma once
// The bindings of one player for one controller, in one map category and layout: an ordered list of element maps.
// The order matters: the first binding of an action that shows for a direction is the one a menu shows. A map can
// be switched off (a menu switches the UI map off while it listens for a new key).

#include <string>
#include <vector>

#include "platform/input/ActionElementMap.h"
#include "platform/input/InputMappingTypes.h"

namespace platform {

struct ControllerMapKey {
    int PlayerId = 0;
    ControllerType Controller = ControllerType::Keyboard;
    int ControllerId = 0;
    int CategoryId = 0;
    int LayoutId = 0;
    bool operator==(const ControllerMapKey&) const = default;
};

class ControllerMap {
public:
    ControllerMap(ControllerMapKey key, std::string categoryName, std::string layoutName);

    const ControllerMapKey& Key() const { return _key; }
    int PlayerId() const { return _key.PlayerId; }
    ControllerType Controller() const { return _key.Controller; }
    int ControllerId() const { return _key.ControllerId; }
    int CategoryId() const { return _key.CategoryId; }
    int LayoutId() const { return _key.LayoutId; }
    const std::string& CategoryName() const { return _categoryName; }
    const std::string& LayoutName() const { return _layoutName; }

    bool Enabled = true;

    const std::vector<ActionElementMap>& ElementMaps() const { return _elements; }
    // Bindings of the action, in map order.
    std::vector<ActionElementMap> ElementMapsWithAction(int actionId) const;
    // The first binding of the action that shows for `direction`, or nullptr.
    const ActionElementMap* FirstElementMapShownFor(int actionId, AxisRange direction) const;
    // Bindings of the same physical element as `element` (its id is not compared).
    std::vector<ActionElementMap> ElementMapsForElement(const ActionElementMap& element) const;
    const ActionElementMap* GetElementMap(int elementMapId) const;
    bool ContainsElementMap(int elementMapId) const { return GetElementMap(elementMapId) != nullptr; }
    bool ContainsAction(int actionId) const;

    // Appends a binding with a fresh id; returns the id.
    int AddElementMap(ActionElementMap element);
    // Puts `element` in place of the binding with that id, keeping the id and the position. False when absent.
    bool ReplaceElementMap(int elementMapId, ActionElementMap element);
    bool DeleteElementMap(int elementMapId);
    // Removes every binding of the action; returns how many.
    int DeleteElementMapsWithAction(int actionId);
    void ClearElementMaps() { _elements.clear(); }
    // Takes the bindings of `other` (ids renumbered from 1); the key, names and Enabled flag stay.
    void CopyElementsFrom(const ControllerMap& other);

private:
    ControllerMapKey _key;
    std::string _categoryName;
    std::string _layoutName;
    std::vector<ActionElementMap> _elements;
    int _nextId = 1;
};

}  // namespace platform
