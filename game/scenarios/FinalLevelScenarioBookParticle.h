#pragma once
// One particle effect of the final reading: the system to play and whether it is brought to the player first.

#include "platform/object/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace GameEngine {

struct FinalLevelScenarioBookParticle {
    /// The effect; an unset entry is skipped.
    platform::Ref<platform::ParticleSystem> Particle;
    /// Move the effect under the player (its own height kept) before it plays.
    bool ShowOnPlayer = false;
};

}  // namespace GameEngine
