/*
 * Enters a volume into the engine's RenderWorld while it is enabled and takes it out again.
 */
#include "platform/render/PostProcessVolume.h"

#include "platform/object/Engine.h"
#include "platform/render/RenderWorld.h"

namespace platform {

PostProcessProfile& PostProcessVolume::GetProfile() {
    if (!Profile) Profile = PostProcessProfile::Create();
    return *Profile;
}

void PostProcessVolume::OnEnable() {
    if (Engine* e = Engine::Current()) e->GetSystem<RenderWorld>().Add(*this);
}

void PostProcessVolume::OnDisable() {
    // FindSystem may give null, and with no RenderWorld there is nothing to remove.
    if (Engine* e = Engine::Current())
        if (auto* w = e->FindSystem<RenderWorld>()) w->Remove(*this);
}

}  // namespace platform
