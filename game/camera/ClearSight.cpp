/*
 * Fades whatever stands between the camera and the player by comparing two lists of hits. Each
 * update casts a ray, fades out the AutoTransparent objects it meets and fades in those from the
 * previous list that it no longer meets. The player is looked up at start, at the level start
 * event and whenever the reference is empty.
 */
#include "game/camera/ClearSight.h"

#include <algorithm>

#include "game/camera/AutoTransparent.h"
#include "game/camera/CameraPlayer.h"
#include "game/core/EventRegister.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace GameEngine {

using platform::Vector3;

void ClearSight::OnKelEvent(EngineEvent engineEvent) {
    if (engineEvent.EventType == EngineEventTypes::LevelStart) FindPlayer();
}

void ClearSight::OnEnable() { EventRegister::KelEventStartListening<EngineEvent>(this); }

void ClearSight::OnDisable() { EventRegister::KelEventStopListening<EngineEvent>(this); }

void ClearSight::Start() { FindPlayer(); }

void ClearSight::FindPlayer() { _player = CameraPlayer::Find(); }

void ClearSight::Update() {
    _currentHits.clear();
    // The level makes its player after the camera started; look again until it is there.
    if (!_player) FindPlayer();
    platform::GameObject* player = _player.Get();
    // Leaving here keeps the previous hits, so they are still compared in the next frame that has
    // a player.
    if (!player) return;

    // The rig keeps its camera on a child of the object this sits on.
    const platform::Camera* camera = GetComponent<platform::Camera>();
    if (!camera) camera = GetComponentInChildren<platform::Camera>();
    const Vector3 from = camera ? camera->GetTransform().Position() : GetTransform().Position();
    // The vector's length doubles as the ray's reach, so objects behind the player are not hit:
    // from (0, 3, 0) to (4, 0, 0) it is 5.
    const Vector3 towards = player->GetTransform().Position() - from;
    _hits.clear();
    platform::Physics::RaycastAll(from, towards, _hits, towards.Magnitude(), RayLayers);

    for (const platform::RaycastHit& hit : _hits) {
        if (!hit.Collider) continue;
        platform::GameObject& object = hit.Collider->GetGameObject();
        AutoTransparent* fading = object.GetComponent<AutoTransparent>();
        if (!fading || !object.GetComponent<platform::Renderer>()) continue;
        // An object with several colliders can be hit more than once; it is entered and faded
        // once.
        if (std::find(_currentHits.begin(), _currentHits.end(), fading) != _currentHits.end()) continue;
        // Both durations are set before the fade starts, and the fade-in one stays on the object
        // for its later return.
        fading->FadeInDuration = FadeInDuration;
        fading->FadeOutDuration = FadeOutDuration;
        _currentHits.emplace_back(fading);
        fading->FadeOut();
    }
    for (const auto& previous : _previousHits) {
        AutoTransparent* fading = previous.Get();
        if (!fading) continue;
        if (std::find(_currentHits.begin(), _currentHits.end(), fading) == _currentHits.end()) fading->FadeIn();
    }
    _previousHits = _currentHits;
}

}  // namespace GameEngine
