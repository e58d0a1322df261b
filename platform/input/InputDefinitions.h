#pragma once
// Everything the action maps are built on, read from content: map categories, layouts per controller kind, the
// players, the actions, and custom controllers (elements set by code, such as on-screen touch controls).

#include <string>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputMappingTypes.h"

namespace platform {

struct InputNamedId {
    int Id = 0;
    std::string Name;
};

struct InputCustomElement {
    int Id = 0;
    std::string Name;
    ElementType Type = ElementType::Button;
};

struct InputCustomControllerDefinition {
    int Id = 0;
    std::string Name;
    std::vector<InputCustomElement> Elements;
};

struct InputDefinitions {
    std::vector<InputNamedId> Categories;
    std::vector<InputNamedId> Layouts[4];   ///< per ControllerType
    std::vector<InputNamedId> Players;
    std::vector<InputAction> Actions;
    std::vector<InputCustomControllerDefinition> CustomControllers;

    const InputAction* FindAction(int id) const;
    const InputAction* FindAction(std::string_view name) const;
    const InputNamedId* FindCategory(int id) const;
    const InputNamedId* FindCategory(std::string_view name) const;
    const InputNamedId* FindLayout(ControllerType controller, int id) const;
    const InputNamedId* FindLayout(ControllerType controller, std::string_view name) const;
    const InputNamedId* FindPlayer(int id) const;
    const InputNamedId* FindPlayer(std::string_view name) const;
    const InputCustomControllerDefinition* FindCustomController(int id) const;
    const InputCustomControllerDefinition* FindCustomController(std::string_view name) const;
};

}  // namespace platform
