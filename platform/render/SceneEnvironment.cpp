/*
 * Adds the component to the current engine's RenderWorld on enable and removes it on disable; with
 * no current engine both do nothing.
 */
#include "platform/render/SceneEnvironment.h"

#include "platform/object/Engine.h"
#include "platform/render/RenderWorld.h"

namespace platform {

void SceneEnvironment::OnEnable() {
    if (Engine* e = Engine::Current()) e->GetSystem<RenderWorld>().Add(*this);
}

void SceneEnvironment::OnDisable() {
    if (Engine* e = Engine::Current())
        if (auto* w = e->FindSystem<RenderWorld>()) w->Remove(*this);
}

}  // namespace platform
