/*
 * Provides the replay check for the word "character". CheckCharacter finds the character named by
 * the first argument, then lets the second choose which part of its state is compared. The helpers
 * share one result convention: an empty result means the expectation holds, a plain text says what
 * was found instead, and a problem or usage result means the check itself could not be made.
 * CheckCharacter is local to this code and reached through its registration.
 */
#include "game/character/abilities/CharacterReplayExpectations.h"

#include <array>
#include <optional>
#include <string>

#include "game/character/abilities/Character.h"
#include "game/character/abilities/CharacterKeyHolder.h"
#include "game/character/abilities/Health.h"
#include "game/character/controller/CharacterControllerAbility.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/object/GameObject.h"

namespace GameEngine {

namespace {

using platform::ReplayContext;
using platform::ReplayExpectation;
using platform::ReplayProblem;
using platform::ReplayResult;
using platform::ReplayUsage;
using platform::replaywords::Count;

constexpr float DefaultSpeedTolerance = 0.01f;
// The four facings lie 90° apart, so a tolerance this small can match one of them at most.
constexpr float FacingToleranceDegrees = 1.0f;
constexpr const char* Usage =
    "character WHO health N|condition NAME|movement NAME|facing NAME|speed X Y Z [D | DX DY DZ]|grounded|airborne|"
    "key ID|keys N";

// Member names of the enumerations, in the order of their fixed numbers.
constexpr std::array<const char*, 5> ConditionNames = {"Normal", "ControlledMovement", "Frozen", "Paused", "Dead"};
// The state's number is used as the index here, so a change to the enumeration's order needs the
// same change in this list.
constexpr std::array<const char*, 8> MovementNames = {"Null",    "Idle",      "Walking",  "Falling",
                                                      "Jumping", "Pushing",   "Crouching", "FollowingPath"};
// CheckFacing also casts each index to a FacingDirections value, so both the order and the length
// matter.
constexpr std::array<const char*, 4> FacingNames = {"Left", "Right", "Forward", "Back"};

template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, int value) {
    // A number outside the list is shown as digits: with five conditions, 4 gives "Dead" and 5
    // gives "5".
    return value >= 0 && value < static_cast<int>(N) ? names[static_cast<std::size_t>(value)] : std::to_string(value);
}

// Joins the names for a message; the four facings become "Left, Right, Forward or Back".
template <std::size_t N>
std::string Listed(const std::array<const char*, N>& names) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) out += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i]);
    return out;
}

// "condition NAME", "movement NAME", "facing NAME": the state seen against the name wanted.
template <std::size_t N>
ReplayResult CheckNamed(const std::array<const char*, N>& names, int seen, const ReplayExpectation& x,
                        const std::string& who) {
    // Exactly three arguments: who, the kind of state and the wanted name.
    if (x.Args.size() != 3) return ReplayUsage(Usage);
    const std::string& want = x.Args[2];
    bool known = false;
    for (const char* name : names) known = known || want == name;
    // A misspelt name is reported as a problem with the valid choices; otherwise it would look
    // like a character in the wrong state.
    if (!known) return ReplayProblem("unknown " + x.Args[1] + " \"" + want + "\" (expected " + Listed(names) + ")");
    const std::string found = NameOf(names, seen);
    if (found == want) return std::nullopt;
    return who + "'s " + x.Args[1] + " is " + found;
}

// The facing the body shows: the controller turns the transform to one of four facings (Left -90°, Right +90°,
// Forward 0°, Back 180° about the vertical axis); a turn between them has no name and says its angle.
ReplayResult CheckFacing(const Character& character, const ReplayExpectation& x, const std::string& who) {
    const platform::Quaternion rotation = character.GetTransform().Rotation();
    // Stays -1 when no facing is close enough. NameOf turns that into "-1", which equals none of
    // the known names, so the check cannot pass by accident.
    int seen = -1;
    for (int f = 0; f < static_cast<int>(FacingNames.size()); ++f)
        if (platform::Quaternion::Angle(rotation, Character::GetFacingRotation(static_cast<Character::FacingDirections>(
                                                      f))) <= FacingToleranceDegrees)
            seen = f;
    // CheckNamed runs even without a facing, so that an unknown wanted name is still reported as
    // such. Its plain mismatch would read "-1", so that text is replaced by one with the angle: a
    // body turned to 45° reports its yaw, while one at 90.5° counts as Right.
    ReplayResult named = CheckNamed(FacingNames, seen, x, who);
    if (seen >= 0 || !named || named->Problem) return named;
    return who + " faces none of the four directions (yaw " +
           platform::replaywords::Text(character.GetTransform().EulerAngles().y) + ")";
}

// The word "player" is taken before any lookup by name, so an object with that very name cannot be
// addressed. Null covers both no such object and an object without a Character.
Character* FindCharacter(platform::Engine& engine, const std::string& who) {
    if (who == "player") {
        for (Character* character : engine.FindObjectsOfType<Character>(true))
            if (character->CharacterType == Character::CharacterTypes::Player) return character;
        return nullptr;
    }
    platform::GameObject* object = platform::replaywords::FindObject(engine, who);
    return object ? object->GetComponent<Character>() : nullptr;
}

ReplayResult CheckKeys(const platform::GameObject& object, const ReplayExpectation& x, const std::string& who) {
    if (x.Args.size() != 3) return ReplayUsage(Usage);
    const CharacterKeyHolder* holder = object.GetComponent<CharacterKeyHolder>();
    if (!holder) return ReplayProblem(who + " has no key holder");
    // The list of held keys is built before the comparison because both the "key" and the "keys"
    // form use it as their failure text.
    std::string held;
    for (const std::string& key : holder->KeyIDs) held += (held.empty() ? "" : " ") + key;
    const std::string found = who + " holds " + (held.empty() ? std::string("no keys") : "the keys: " + held);
    if (x.Args[1] == "key") return holder->HasKey(x.Args[2]) ? std::nullopt : ReplayResult(found);
    // Count yields nothing for text it cannot read as a number, and that is a usage error, not a
    // mismatch.
    const auto want = Count(x.Args[2]);
    if (!want) return ReplayUsage(Usage);
    return static_cast<int>(holder->KeyIDs.size()) == *want ? std::nullopt : ReplayResult(found);
}

ReplayResult CheckController(const Character& character, const ReplayExpectation& x, const std::string& who) {
    const CharacterControllerAbility* controller = character.Controller();
    if (!controller) return ReplayProblem(who + " has no character controller");
    if (x.Args[1] == "speed") {
        // The wanted values start at index 2, after who and "speed"; the default tolerance applies
        // when the expectation gives none.
        const auto want = platform::replaywords::ReadNear(x, 2, DefaultSpeedTolerance);
        if (!want) return ReplayUsage(Usage);
        return platform::replaywords::CheckNear(controller->Speed(), *want, who + "'s speed is");
    }
    if (x.Args.size() != 2) return ReplayUsage(Usage);
    const bool grounded = controller->State().IsGrounded();
    // One comparison serves both words: for "airborne" the right side is false, so the check
    // passes when the character is not grounded.
    if (grounded == (x.Args[1] == "grounded")) return std::nullopt;
    return who + " is " + (grounded ? "grounded" : "airborne");
}

ReplayResult CheckCharacter(const ReplayContext& context, const ReplayExpectation& x) {
    // Guards the reads of the first two arguments below. Further arguments differ by kind, so each
    // branch checks its own count.
    if (x.Args.size() < 2) return ReplayUsage(Usage);
    Character* character = FindCharacter(context.RunEngine, x.Args[0]);
    if (!character)
        return ReplayProblem(x.Args[0] == "player" ? std::string("there is no player character in the level")
                                                   : "there is no character named \"" + x.Args[0] + "\" in the scenes");
    const std::string who = x.Args[0] == "player" ? std::string("the player") : x.Args[0];
    const std::string& what = x.Args[1];
    if (what == "health") {
        const Health* health = character->CharacterHealth();
        if (!health) return ReplayProblem(who + " has no health");
        // A missing number, an extra word and an unreadable number all end up as an empty value
        // and share one usage answer.
        const auto want = x.Args.size() == 3 ? Count(x.Args[2]) : std::nullopt;
        if (!want) return ReplayUsage(Usage);
        if (health->CurrentHealth == *want) return std::nullopt;
        return who + "'s health is " + std::to_string(health->CurrentHealth);
    }
    if (what == "condition") {
        // The state machine may not exist yet in an early frame; that is told apart from a wrong
        // condition and avoids reading through null.
        if (!character->ConditionState) return ReplayProblem(who + " has no condition yet");
        return CheckNamed(ConditionNames, static_cast<int>(character->ConditionState->CurrentState()), x, who);
    }
    if (what == "movement") {
        if (!character->MovementState) return ReplayProblem(who + " has no movement state yet");
        return CheckNamed(MovementNames, static_cast<int>(character->MovementState->CurrentState()), x, who);
    }
    if (what == "facing") return CheckFacing(*character, x, who);
    // These three words share a helper because each needs the character's controller, whose
    // absence is reported once there.
    if (what == "speed" || what == "grounded" || what == "airborne") return CheckController(*character, x, who);
    if (what == "key" || what == "keys") return CheckKeys(character->GetGameObject(), x, who);
    return ReplayUsage(Usage);
}

}  // namespace

// The word given here must equal the one in UnregisterCharacterReplayExpectations, or the handler
// would stay registered.
void RegisterCharacterReplayExpectations() { platform::ReplayExpectations::Register("character", CheckCharacter); }

void UnregisterCharacterReplayExpectations() { platform::ReplayExpectations::Unregister("character"); }

}  // namespace GameEngine
