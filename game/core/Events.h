#pragma once
// Every record the bus carries, for files that publish or hear several of them.
// StateChangeEvent<T> lives with the state machine (game/core/StateChangeEvent.h).

#include "game/core/events/AchievementUnlockedEvent.h"
#include "game/core/events/CameraControllerEvent.h"
#include "game/core/events/CharacterEvent.h"
#include "game/core/events/DamageTakenEvent.h"
#include "game/core/events/EngineEvent.h"
#include "game/core/events/EnginePointsEvent.h"
#include "game/core/events/FadeEvent.h"
#include "game/core/events/FadeInEvent.h"
#include "game/core/events/FadeOutEvent.h"
#include "game/core/events/FreezeFrameEvent.h"
#include "game/core/events/GameEvent.h"
#include "game/core/events/GESwipeEvent.h"
#include "game/core/events/KeybindingEvent.h"
#include "game/core/events/MovementEvent.h"
#include "game/core/events/SfxEvent.h"
#include "game/core/events/SoundManagerSettings.h"
#include "game/core/events/TimeScaleEvent.h"
