/*
 * Answers a "pool" expectation by checking its three arguments, finding the named object and
 * comparing a count from its pooler with the wanted number. It works through the ObjectPooler
 * base, so either kind of pool will do. Malformed arguments give the usage text, and a missing
 * object or pool gives a problem.
 */
#include "game/projectiles/ProjectileReplayExpectations.h"

#include <cmath>
#include <string>

#include "game/projectiles/ObjectPooler.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

namespace {

platform::ReplayResult CheckPool(const platform::ReplayContext&, const platform::ReplayExpectation& x) {
    static constexpr const char* Usage = "pool OBJECT out|copies N";
    if (x.Args.size() != 3 || (x.Args[1] != "out" && x.Args[1] != "copies")) return platform::ReplayUsage(Usage);
    const auto want = platform::replaywords::Number(x.Args[2]);
    // Only whole numbers from 0 up pass: 2.5 fails because its floor is 2. This keeps the later
    // cast to int from dropping a fraction.
    if (!want || *want < 0.0f || std::floor(*want) != *want) return platform::ReplayUsage(Usage);
    platform::GameObject* object = platform::GameObject::Find(x.Args[0]);
    if (!object) return platform::ReplayProblem("there is no active object named \"" + x.Args[0] + "\"");
    const ObjectPooler* pool = object->GetComponent<ObjectPooler>();
    if (!pool) return platform::ReplayProblem("\"" + x.Args[0] + "\" has no object pool");
    const bool out = x.Args[1] == "out";
    const int seen = out ? pool->OutCount() : pool->CopyCount();
    // An empty result means the expectation is met; a string is the failure message.
    if (seen == static_cast<int>(*want)) return std::nullopt;
    return "\"" + x.Args[0] + "\" has " + std::to_string(seen) + (out ? " copies out" : " copies");
}

}  // namespace

void RegisterProjectileReplayExpectations() { platform::ReplayExpectations::Register("pool", CheckPool); }

void UnregisterProjectileReplayExpectations() { platform::ReplayExpectations::Unregister("pool"); }

}  // namespace GameEngine
