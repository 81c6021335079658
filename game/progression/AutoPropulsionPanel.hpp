// The automatic advance through the chapter levels: the rules (state, speed, the target a team reaches,
// the monsters it meets) and the operations start, stop, boost, buy fuel and fetch; the sub-panel of
// the battle entrance that shows a running advance.
#pragma once

#include <chrono>
#include <optional>
#include <utility>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Image;
class Text;
class Button;
}  // namespace engine

namespace game {

struct GameData;
struct PropulsionData;

class AutoPropulsionPanel : public UISubPanelBase {
public:
    static constexpr int PRIMARY_BOOST_FUEL_ID = 409023;
    static constexpr int ADVANCED_BOOST_FUEL_ID = 409024;
    static constexpr float BASE_SPEED = 0.5F;  // levels a minute at 0 % addition
    static constexpr int LEVELS_PER_CHAPTER = 20;
    static constexpr int LevelIndex(int chapter, int level) { return (chapter - 1) * LEVELS_PER_CHAPTER + level - 1; }

    static bool isAutoPropeling();
    // Percent: the space-time engine research, the collected cars, and both (with the privilege).
    static int currentEngineAddition();
    static int currentCarAddition();
    static int currentAddition();
    // Levels a minute, in single precision.
    static float currentSpeed();
    static float SpeedOf(int addition);

    // Raised when the player's current chapter or level changes through the advance.
    static engine::Event<> OnLevelChanged;

    // Fire and forget.
    static void StartPropulsion(const DataBridge::Team& team, int targetChapter, int targetLevel);
    static void StopPropulsion();
    static void BoostPropulsion(int fuelId);
    static engine::Task<void> BuyFuelItem(int fuelId);
    // While an advance runs, the level it reached into the game data; a failed call changes nothing.
    static engine::Task<void> FetchLevelInfoAsync();

    // The level 90 % of the way to the furthest level the saved team of the advance beats; (0, 0) for none.
    static std::pair<int, int> GetTargetChapterLevelInfo();
    // The monsters of a level met by the advance, a record of its own per call (the target walk keeps
    // none, and a caller holding one is never overwritten behind its back).
    static MonsterSpawnConfig GetActualMonsterSpawnConfig(const MonsterSpawnConfig& initConfig, int chapter, int floor);
    // Where a run stands at `now`: target minus the levels still to go; none in its first second.
    static std::optional<std::pair<int, int>> PositionAt(const PropulsionData& data,
                                                         std::chrono::system_clock::time_point now);

    void UpdateCurrentLevel();
    void RefreshPanel();
    void OnStopClicked();
    void OnBoostClicked();

    engine::Text* m_SpeedAdditionText = nullptr;
    engine::Text* m_CurrentLevelText = nullptr;
    engine::Text* m_RestTimeText = nullptr;
    engine::Text* m_BaseSpeedText = nullptr;
    engine::Image* m_ProcessImage = nullptr;
    engine::Button* m_BoostButton = nullptr;
    engine::Button* m_StopButton = nullptr;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Disposable m_Timer;  // the one-second tick while shown
    GameData* m_GameData = nullptr;
    engine::Subscription m_BoostClick;
    engine::Subscription m_StopClick;
};

}  // namespace game
