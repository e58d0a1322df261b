/*
 * Backs the "camera" and "transparency" replay expectations. A CameraWatcher collects controller
 * notices and the player's positions as the frames run, then answers camera checks from that
 * record or from the controller's present state. Transparency needs no history, so a plain
 * function reads the object's materials when asked. In both, an empty result means the expectation
 * holds. Otherwise the result tells what was found, that the level cannot answer, or how the words
 * should have been written.
 */
#include "game/camera/CameraReplayExpectations.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/camera/AutoTransparent.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraPlayer.h"
#include "game/core/EventListener.h"
#include "game/core/EventRegister.h"
#include "game/core/events/CameraControllerEvent.h"
#include "platform/input/ReplayExpectations.h"
#include "platform/math/Mathf.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"

namespace GameEngine {

namespace {

using platform::ReplayContext;
using platform::ReplayExpectation;
using platform::Vector3;
using Found = platform::ReplayResult;

// In degrees. It is also the per-axis limit for cumulative and lastend, which hold angles too.
constexpr float AngleTolerance = 0.01f;
constexpr float AlphaTolerance = 0.01f;
// Wide on purpose next to the others: it decides which of four directions a move took, and 15
// degrees to either side leaves gaps between them, so a diagonal move matches none.
constexpr float HeadingToleranceDegrees = 15.0f;

using platform::ReplayProblem;
using platform::ReplayUsage;
using platform::replaywords::Number;
using platform::replaywords::Text;

// Reads three numbers starting at argument first, and insists they are the last ones. With first =
// 1, "lastend 0 360 0" has four arguments and passes, while a missing or extra word gives nullopt,
// which callers answer with the usage text.
std::optional<Vector3> Vector(const ReplayExpectation& x, std::size_t first) {
    if (x.Args.size() != first + 3) return std::nullopt;
    const auto a = Number(x.Args[first]), b = Number(x.Args[first + 1]), c = Number(x.Args[first + 2]);
    if (!a || !b || !c) return std::nullopt;
    return Vector3{*a, *b, *c};
}

// The shorter way round between two angles in degrees, from 0 to 180. For 350 and 10 the
// difference is 340, so the gap is 360 - 340 = 20; for 0 and 720, fmod drops the two whole turns
// and the gap is 0.
float AngleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

// Compares axis by axis without wrapping, so 0 and 360 differ here. Cumulative and end values
// count whole turns, which AngleGap would hide.
bool Near(Vector3 a, Vector3 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

// Counts the controller's notices and keeps the last end value; sees the player's moves frame to frame.
class CameraWatcher : public platform::ReplayWatcher, public EventListener<CameraControllerEvent> {
public:
    // The register is handed this object's address, so the watcher must stay where it is until the
    // destructor takes it off again. That is also why copying is deleted: a copy would not be
    // listening, yet would unsubscribe when destroyed.
    explicit CameraWatcher(platform::Engine& engine) : _engine(engine) {
        EventRegister::KelEventStartListening<CameraControllerEvent>(this);
    }
    ~CameraWatcher() override { EventRegister::KelEventStopListening<CameraControllerEvent>(this); }
    CameraWatcher(const CameraWatcher&) = delete;
    CameraWatcher& operator=(const CameraWatcher&) = delete;

    void OnKelEvent(CameraControllerEvent e) override {
        if (e.EventType == CameraControllerEventTypes::RotationStart) {
            _starts.push_back(_frame);
        } else {
            // Whatever is not a RotationStart counts as an end.
            _ends.push_back(_frame);
            // The pointer form of any_cast gives null instead of throwing when the value is not a
            // Vector3. The end is then still counted and the earlier _lastEnd stays.
            if (const auto* value = std::any_cast<Vector3>(&e.EventValue)) _lastEnd = *value;
        }
    }

    void AfterFrame(const ReplayContext& context) override {
        _frame = context.Frame + 1;   // notices raised from now on belong to the next frame
        // Shift before the new lookup, so the two positions belong to consecutive frames. Clearing
        // _player first means a frame without a player leaves a gap, and no move is ever measured
        // across it.
        _previousPlayer = _player;
        _player.reset();
        if (platform::GameObject* player = CameraPlayer::Find()) _player = player->GetTransform().Position();
    }

    // Notices are answered first because they come from the record and need no controller in the
    // level. The remaining words look at the controller as it is now.
    Found Check(const ReplayContext&, const ReplayExpectation& x) override {
        const char* usage =
            "camera yaw D, camera rotating|resting, camera cumulative X Y Z, camera starts|ends N [since F], "
            "camera lastend X Y Z, or camera heading away|toward|right|left";
        if (x.Args.empty()) return ReplayUsage(usage);
        const std::string& what = x.Args[0];
        if (what == "starts" || what == "ends") {
            const auto want = platform::replaywords::ReadCountSince(x, 1);
            if (!want) return ReplayUsage(usage);
            const std::vector<int>& frames = what == "starts" ? _starts : _ends;
            // The frame named by "since" is included: with notices in frames 10, 40 and 70, "since
            // 40" counts two.
            const auto seen = static_cast<int>(
                std::count_if(frames.begin(), frames.end(), [&](int frame) { return frame >= want->From; }));
            if (seen == want->Count) return std::nullopt;
            return "the camera raised " + std::to_string(seen) + (what == "starts" ? " RotationStart" : " RotationEnd") +
                   " notices" + want->Suffix();
        }
        if (what == "lastend") {
            const auto want = Vector(x, 1);
            if (!want) return ReplayUsage(usage);
            if (!_lastEnd) return ReplayProblem("the camera raised no RotationEnd notice");
            if (Near(*_lastEnd, *want, AngleTolerance)) return std::nullopt;
            return "the last RotationEnd value is " + Text(*_lastEnd);
        }
        // Unknown words are turned away before the controller is looked up, so a misspelt
        // expectation gets the usage text even in a level without a controller.
        if (what != "yaw" && what != "rotating" && what != "resting" && what != "cumulative" && what != "heading")
            return ReplayUsage(usage);
        CameraController* controller = _engine.FindObjectOfType<CameraController>();
        if (!controller) return ReplayProblem("there is no camera controller in the level");
        if (what == "yaw") {
            const auto want = x.Args.size() == 2 ? Number(x.Args[1]) : std::nullopt;
            if (!want) return ReplayUsage(usage);
            const platform::GameObject* pivot = controller->ParentToRotate.Get();
            // Falls back to the controller's own transform when no pivot is set. The angle is
            // local, so a turned parent does not show in it.
            const float yaw = (pivot ? pivot->GetTransform() : controller->GetTransform()).LocalEulerAngles().y;
            if (AngleGap(yaw, *want) <= AngleTolerance) return std::nullopt;
            return "the camera pivot's yaw is " + Text(yaw);
        }
        if (what == "rotating" || what == "resting") {
            if (x.Args.size() != 1) return ReplayUsage(usage);
            if (controller->IsRotating() == (what == "rotating")) return std::nullopt;
            return std::string(controller->IsRotating() ? "the camera is turning" : "the camera is at rest");
        }
        if (what == "cumulative") {
            const auto want = Vector(x, 1);
            if (!want) return ReplayUsage(usage);
            if (Near(controller->CumulativeRotation(), *want, AngleTolerance)) return std::nullopt;
            return "the cumulative rotation is " + Text(controller->CumulativeRotation());
        }
        if (what == "heading") return CheckHeading(*controller, x, usage);
        return ReplayUsage(usage);
    }

private:
    // Compares the player's last step with one of the camera's four ground directions. Both are
    // flattened to y = 0 and brought to length 1, so camera pitch, jumps and walking speed have no
    // say in the result.
    Found CheckHeading(const CameraController& controller, const ReplayExpectation& x, const char* usage) const {
        if (x.Args.size() != 2) return ReplayUsage(usage);
        const platform::Camera* camera = controller.GetCamera();
        // The controller's own transform stands in when it has no camera.
        const platform::Transform& view = camera ? camera->GetTransform() : controller.GetTransform();
        Vector3 forward = view.Forward();
        forward.y = 0.0f;
        forward = forward.Normalized();
        const Vector3 right{forward.z, 0.0f, -forward.x};   // forward turned a quarter clockwise seen from above
        Vector3 want;
        const std::string& side = x.Args[1];
        if (side == "away") want = forward;
        else if (side == "toward") want = forward * -1.0f;
        else if (side == "right") want = right;
        else if (side == "left") want = right * -1.0f;
        else return ReplayUsage(usage);
        // Two positions are needed for a step, so this also fails in the first frame after the
        // player appears.
        if (!_player || !_previousPlayer) return ReplayProblem("there was no player in the last two frames");
        Vector3 moved = *_player - *_previousPlayer;
        moved.y = 0.0f;
        // A step this short has no usable direction, and normalizing it would make noise look like
        // a heading.
        if (moved.Magnitude() < 1e-5f) return ReplayProblem("the player did not move in the last frame");
        const float cosine = Vector3::Dot(moved.Normalized(), want);
        // The cosine falls as the angle grows, so at least cos 15°, about 0.966, means within 15
        // degrees. Facing +z, a step of (1, 0, 3.9) gives about 0.969 and counts as away; (1, 0,
        // 1) gives 0.707 and does not.
        if (cosine >= std::cos(HeadingToleranceDegrees * platform::Mathf::Deg2Rad)) return std::nullopt;
        return "the player moved " + Text(moved) + " on the ground while the camera faces " + Text(forward);
    }

    platform::Engine& _engine;
    // Starts at 1 so that notices raised before the first AfterFrame count for the first frame.
    int _frame = 1;                 ///< the frame now running (1 is the replay's first)
    std::vector<int> _starts;       ///< the frame of each RotationStart notice
    std::vector<int> _ends;         ///< the frame of each RotationEnd notice
    std::optional<Vector3> _lastEnd;
    std::optional<Vector3> _player;
    std::optional<Vector3> _previousPlayer;
};

// Works out the wanted alpha, and for faded and opaque also the blend mode, then holds every
// material against them. The first one that differs ends the check and is the one reported.
Found CheckTransparency(const ReplayContext&, const ReplayExpectation& x) {
    const char* usage = "transparency OBJECT faded|opaque, or transparency OBJECT alpha A";
    if (x.Args.size() < 2) return ReplayUsage(usage);
    platform::GameObject* object = platform::GameObject::Find(x.Args[0]);
    if (!object) return ReplayProblem("there is no active object named \"" + x.Args[0] + "\"");
    const AutoTransparent* fading = object->GetComponent<AutoTransparent>();
    if (!fading) return ReplayProblem("\"" + x.Args[0] + "\" has no AutoTransparent");
    // Without this an empty list would pass the loop below with nothing compared.
    if (fading->Materials().empty()) return ReplayProblem("\"" + x.Args[0] + "\" has no material to fade");

    std::optional<float> alpha;
    // Stays empty for the alpha form, which then accepts either blend mode.
    std::optional<platform::BlendMode> mode;
    if (x.Args[1] == "faded" && x.Args.size() == 2) {
        alpha = fading->FadeOutTransparency;
        mode = platform::BlendMode::Fade;
    } else if (x.Args[1] == "opaque" && x.Args.size() == 2) {
        alpha = fading->FadeInTransparency;
        mode = platform::BlendMode::Opaque;
    } else if (x.Args[1] == "alpha" && x.Args.size() == 3) {
        alpha = Number(x.Args[2]);
    }
    // One test catches an unknown word, a wrong number of arguments and an alpha that is not a
    // number, since each leaves alpha empty.
    if (!alpha) return ReplayUsage(usage);
    for (const platform::MaterialPtr& material : fading->Materials()) {
        const float seen = material->MainColor().a;
        if (std::fabs(seen - *alpha) > AlphaTolerance)
            return "\"" + x.Args[0] + "\" has a material at alpha " + Text(seen);
        // Alpha alone is not enough: a material can carry the right alpha while still drawn in the
        // other mode.
        if (mode && material->GetBlendMode() != *mode)
            return "\"" + x.Args[0] + "\" has a material in the " +
                   (material->GetBlendMode() == platform::BlendMode::Opaque ? "opaque" : "blended") + " mode";
    }
    return std::nullopt;
}

}  // namespace

void RegisterCameraReplayExpectations() {
    // Registered as a factory because the camera kind has to listen from frame to frame and is
    // bound to an engine. The transparency kind keeps nothing between checks, so a function will
    // do.
    platform::ReplayExpectations::RegisterWatcher(
        "camera", [](platform::Engine& engine) { return std::make_unique<CameraWatcher>(engine); });
    platform::ReplayExpectations::Register("transparency", CheckTransparency);
}

// The two names must match those registered above.
void UnregisterCameraReplayExpectations() {
    platform::ReplayExpectations::Unregister("camera");
    platform::ReplayExpectations::Unregister("transparency");
}

}  // namespace GameEngine
