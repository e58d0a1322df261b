#pragma once
// Sound instructions carried as the datum of an UnPause notice. A level change resumes time just before it
// loads the next scene and sends UnmuteSfx false so that the effects stay muted through the load.

namespace GameEngine {

struct SoundManagerSettings {
    bool UnmuteSfx = true;  ///< false keeps the sound effects muted although the game resumes
};

}  // namespace GameEngine
