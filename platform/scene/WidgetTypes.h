#pragma once
// Registers the UI's interactive types (event system, selectables, button, slider, toggle, scroll view, layout
// groups) with their authored fields, notices and operations. RegisterPlatformTypes calls it.

namespace platform {

class TypeRegistry;

void RegisterWidgetTypes(TypeRegistry& registry);

}  // namespace platform
