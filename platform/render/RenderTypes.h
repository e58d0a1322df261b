#pragma once
// Registers the render model's component types for content: their authored fields, the operations actions
// may bind, their enumerations and nested settings, and the loaders of materials, animator controllers and
// post-processing profiles named by path. Called with the platform's other registrations before any load.

namespace platform {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace platform
