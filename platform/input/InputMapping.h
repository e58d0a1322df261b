#pragma once
// The action-mapping service of an engine: the players, the actions, the default controller maps and each player's
// own maps, and the per-frame state of every action. It is an engine system, created on first use by Current(),
// which reads the definitions and default maps from content (resources/Input/InputActions.json and
// DefaultMaps.json) and then the player's saved maps from the application data folder. One engine runs the whole
// game, so the maps live as long as the game; tests get a fresh service with each engine.
// The input system updates it in frame step 2 right after the devices, so every reader in a frame sees the same
// state.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputDefinitions.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputUserDataStore.h"
#include "platform/object/Engine.h"

namespace platform {

class InputSystem;
class InputAssignment;
struct InputElementCandidate;
struct InputMapData;

struct InputMappingSettings {
    float ButtonThreshold = 0.5f;   ///< |raw action value| at which an action counts as a held button (0..1)
    float AxisSensitivity = 3.0f;   ///< 1/s: smoothed axes follow their input at this rate; 3 reaches full in 1/3 s
    float AxisGravity = 3.0f;       ///< 1/s: smoothed axes fall back to 0 at this rate once released
    bool AxisSnap = true;           ///< a smoothed axis jumps to 0 when its input turns the other way
    float MouseAxisScale = 0.1f;    ///< action units per pixel of mouse movement (mouse axes X and Y)
};

class InputMapping : public EngineSystem {
public:
    static constexpr int Player1Id = 0;
    static constexpr int SystemPlayerId = 9999999;
    static constexpr const char* ActionsFile = "Input/InputActions.json";     ///< under content resources
    static constexpr const char* DefaultMapsFile = "Input/DefaultMaps.json";  ///< under content resources

    // Reads the content named above and the player's saved maps.
    InputMapping();
    ~InputMapping() override;

    // The current engine's service (created on first use), or nullptr when no engine runs.
    static InputMapping* Current();

    // Every problem of the input content under `contentRoot`, one line each, as loading would log them (for
    // `tesmora check`). Empty when the actions table and default maps are sound.
    static std::vector<std::string> CheckContent(const std::filesystem::path& contentRoot);

    // True when the actions table was read: players and actions exist. When false every read is 0 / false.
    bool IsReady() const { return _ready; }

    // Replaces all definitions and default maps with these texts (tests, tools); every player gets the defaults.
    // Errors are logged one line each; bad entries are left out. False when the actions table is unusable.
    bool LoadDefinitions(std::string_view actionsJson, std::string_view mapsJson, std::string_view source = "input maps");

    const InputDefinitions& Definitions() const { return _definitions; }
    const std::vector<InputAction>& Actions() const { return _definitions.Actions; }
    const InputAction* GetAction(int id) const { return _definitions.FindAction(id); }
    const InputAction* GetAction(std::string_view name) const;
    // Index of the action in Actions(), or -1 (allocation-free, for per-frame reads).
    int ActionIndex(std::string_view name) const;
    int ActionIndex(int id) const;

    InputPlayer* GetPlayer(int id);
    InputPlayer* GetPlayer(std::string_view name);
    InputPlayer* SystemPlayer() { return GetPlayer(SystemPlayerId); }
    const std::vector<std::unique_ptr<InputPlayer>>& Players() const { return _players; }
    // The map with that key among all players' maps, or nullptr.
    ControllerMap* FindMap(const ControllerMapKey& key);

    // The content default of the map with that key, or nullptr.
    const ControllerMap* DefaultMap(const ControllerMapKey& key) const;
    // Puts the content defaults back into every map of every player (map objects stay; binding ids restart).
    void ReloadDefaults();
    // The same for one player's maps of one controller kind (a menu's "reset").
    void ReloadDefaults(int playerId, ControllerType controller);

    // The player's maps on disk.
    InputUserDataStore& UserDataStore() { return _userData; }

    // Custom controller elements are set by code (on-screen controls) and keep their value until set again.
    void SetCustomElementValue(int controllerId, int elementId, float value);
    float CustomElementValue(int controllerId, int elementId) const;

    // Heard when a pad connects or disconnects (controller kind, pad slot, connected), in the input step.
    using ControllerListener = std::function<void(ControllerType controller, int id, bool connected)>;
    int AddControllerListener(ControllerListener listener);
    void RemoveControllerListener(int token);

    InputMappingSettings Settings;

    // Called by the input system after the devices are updated: polls listening assignments, then recomputes
    // every action of every player.
    void Update(InputSystem& devices);

private:
    friend class InputAssignment;
    friend class InputUserDataStore;

    struct Swallowed {
        ControllerType Controller;
        int ControllerId;
        ElementType Type;
        int ElementIndex;
        AxisRange Half;
    };
    void Rebuild(InputDefinitions definitions, std::vector<InputMapData> defaults);
    void LoadFromContent();
    // Reads both content files; false when the actions table is missing (the one error says so).
    static bool ReadContent(const std::filesystem::path& root, InputDefinitions& definitions,
                            std::vector<InputMapData>& defaults, std::vector<std::string>& errors);
    // Moves each map of `player` (by key) to the content defaults; creates missing ones.
    void ApplyDefaults(InputPlayer& player, const ControllerType* only);
    void Swallow(const InputElementCandidate& c);
    bool IsSwallowed(ControllerType controller, int controllerId, ElementType type, int index) const;
    void ReleaseSwallowed(InputSystem& devices);
    float ReadBinding(InputSystem& devices, const ControllerMap& map, const ActionElementMap& binding) const;
    void PollAssignments(InputSystem& devices);
    void NotifyControllers(InputSystem& devices);

    bool _ready = false;
    InputDefinitions _definitions;
    std::map<std::string, int, std::less<>> _indexByName;
    std::map<int, int> _indexById;
    std::vector<std::unique_ptr<ControllerMap>> _defaults;
    std::vector<std::unique_ptr<InputPlayer>> _players;
    std::vector<Swallowed> _swallowed;
    std::map<std::pair<int, int>, float> _customValues;
    std::vector<float> _sums;   // per action, reused each frame

    std::array<bool, 8> _padsConnected{};
    std::vector<std::array<float, 6>> _lastAxes;   // per pad slot, dead-zoned, for the assignments' press test
    struct Listener {
        int Token;
        ControllerListener Call;
    };
    std::vector<Listener> _controllerListeners;
    int _nextToken = 1;

    InputUserDataStore _userData;
};

}  // namespace platform
