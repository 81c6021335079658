// The driving game's manager: the mode and run context that features set before a drive and read
// after it (process-wide), and the one component that owns the car, the joystick, the map root,
// the camera bounds and the map templates. It builds the map of each mode (the detect plan's strip
// of blocks, one whole-map template otherwise), runs the start and quit flows, the back key and the
// pause, and uploads the run state.
#pragma once

#include <random>
#include <string>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics2d/CameraConfiner2D.hpp"
#include "engine/physics2d/Physics2D.hpp"
#include "engine/physics2d/Tilemap.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/driving/game/MapPoints.hpp"
#include "game/modes/surface/DetectPlanData.hpp"
#include "game/ui/Joystick.hpp"

namespace game {

class Car;

// The modes of the driving game; `SpeciaEvent` is spelt so.
enum class DrivingGameMode : int { SpeciaEvent = 0, Detect = 1, FormulaSF = 2, Travel = 3, ActivityCenter = 4 };
BOOST_DESCRIBE_ENUM(DrivingGameMode, SpeciaEvent, Detect, FormulaSF, Travel, ActivityCenter)

class DrivingGameManager : public engine::Component {
public:
    // Width and height of one block of the detect plan's strip.
    static constexpr engine::Vector2Int SINGLE_MAP_BLOCK_SIZE{9, 16};
    static constexpr const char* TEMPLATE_ADDRESS = "DrivingGame";

    // ---- the run context ----
    static inline DrivingGameMode gameMode = DrivingGameMode::Detect;
    static inline DetectPlanData detectPlanData;
    // Crystals picked in the running travel drive and not yet granted.
    static inline std::vector<int> travelUSTCReceivedIds;
    static inline int specialEventId = 1;
    // The battle point the car touched last.
    static inline engine::Ref<BattlePoint> battlePointComponent;
    // From the first step of a start to the last step of a quit.
    static inline bool isDriving = false;
    static int activityCenterPoint() { return s_ActivityCenterPoint.Value(); }
    static void SetActivityCenterPoint(int points) { s_ActivityCenterPoint.SetValue(points); }
    static engine::ReactiveProperty<int>& activityCenterPointProperty() { return s_ActivityCenterPoint; }
    // A driving game runs in the special event's mode, whose battles and lists carry its hit points.
    static bool IsSpecialEventDriving() { return isDriving && gameMode == DrivingGameMode::SpeciaEvent; }

    static DrivingGameManager* instance() { return s_Instance.Get(); }
    // The manager's car; null while no manager exists.
    static Car* car();

    // ---- flows ----
    static void StartGame(DrivingGameMode targetGameMode);
    static void QuitGame();
    static engine::Task<void> StartGameAsync(DrivingGameMode targetGameMode);
    static engine::Task<void> QuitGameAsync();
    // The back key and the HUD's quit button.
    static void CheckQuit();
    // Time scale 0 while paused (physics, scaled timers and waits stand still); counts the joystick.
    static bool isPaused() { return s_IsPaused; }
    static void SetIsPaused(bool paused);
    // Counted: every false is matched by a true. Nothing while no manager exists.
    static void SetJoysticksActive(bool active);
    // The start point of the map built last, else (4.5, 2.5).
    static engine::Vector2 GetStartPoint();
    // The decimal at name positions 9 and 10 of a connector block; 0 when the name is shorter.
    static int GetConnectorDifficultyRatio(const engine::GameObject& mapObject);

    // ---- uploads ----
    // The car's place into the special-event record, each value to 2 places (halves to even).
    static void RecordCarPosition();
    static void UploadSpecialEventData(bool recordCardPosition);
    static engine::Task<void> UploadSpecialEventDataAsync(bool recordCardPosition);
    static void UploadTravelUSTC();
    static engine::Task<void> UploadTravelUSTCAsync();

    // The random source of map building and opponents: one seed, one map.
    static std::mt19937& Random() { return s_Random; }
    static void SetRandomSeed(std::uint32_t seed) { s_Random.seed(seed); }
    // Instantiates an effect by address at a place for a while (nothing when it is not content).
    static void SpawnEffect(const std::string& address, engine::Vector3 position, float seconds);

    // Builds the map of the current mode and places the car.
    void Initialize();
    engine::Rect mapRect() const { return m_MapRect; }
    int joystickActiveCounter() const { return m_JoystickActiveCounter.Value(); }

    // ---- content ----
    engine::Ref<Car> m_Car;
    engine::Ref<Joystick> m_InputJoystick;
    engine::Ref<engine::GameObject> m_MapRoot;
    engine::Ref<engine::CameraConfiner2D> m_CameraConfiner;
    engine::Ref<engine::PolygonCollider2D> m_CameraCollider;
    engine::Ref<engine::EdgeCollider2D> m_MapEdgeCollider;
    // Connectors are ordered by difficulty, lowest first.
    std::vector<engine::Ref<engine::GameObject>> m_BeginMapBlocks, m_ConnectorMapBlocks, m_EndMapBlocks;
    std::vector<engine::Ref<engine::GameObject>> m_SpecialMaps, m_RaceMaps, m_TravelMaps, m_ActivityMaps;
    engine::Ref<StartPoint> m_CurrentStartPoint;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::GameObject* Place(const engine::GameObject& original, engine::Vector2 at);
    void BuildStrip();
    void BuildWholeMap(const std::vector<engine::Ref<engine::GameObject>>& maps, int index);
    void SetBounds(engine::Rect rect);
    void PlaceCar();
    void ClearMap();
    void SetCounter(int value);

    static inline engine::Ref<DrivingGameManager> s_Instance;
    static inline bool s_IsPaused = false;
    static inline engine::ReactiveProperty<int> s_ActivityCenterPoint{0};
    static inline std::mt19937 s_Random{0};

    engine::ReactiveProperty<int> m_JoystickActiveCounter{1};
    engine::Disposable m_CounterWatch;
    engine::Rect m_MapRect{};
};

// The template "DrivingGame": the manager with the car, the joystick, the camera and its bounds,
// the map root and the map templates.
void RegisterDrivingGameContent();

}  // namespace game
