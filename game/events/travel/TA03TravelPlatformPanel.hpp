// The travel platform of event TA03: three map entries of which the backend names today's, a detail
// display with the map's treasure rewards that starts the timed run on the driving map, and the
// statics the drive reads (the map chosen, its time limit, the box rewards).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/text/Time.hpp"
#include "game/events/travel/TA03TravelRewardConfig.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace engine {
class Animator;
class Button;
class TextBase;
}  // namespace engine

namespace game {

class RedDot;
class RewardItem;

// The one detail display of the platform, moved to the tapped entry; it hides itself 5 s after the last tap.
class TA03TravelDetailDisplay : public engine::Component {
public:
    static constexpr float AUTO_HIDE_SECONDS = 5;
    static constexpr const char* ENTER_BUTTON = "EnterButton";
    static constexpr const char* REWARDS = "Rewards";

    TA03TravelDetailDisplay* SetData(int mapId);
    void StartEvent();
    int currentMapId() const { return m_CurrentMapId; }
    const std::vector<engine::Ref<RewardItem>>& rewardItems() const { return m_RewardItems; }
    engine::Button* enterButton() const { return m_EnterButton.Get(); }

protected:
    void Awake() override;
    void OnDisable() override { m_Timer.Dispose(); }

private:
    engine::Ref<engine::Button> m_EnterButton;
    engine::Ref<engine::TextBase> m_EnterButtonLabel;
    engine::Ref<engine::GameObject> m_PrefabSpawner;
    std::vector<engine::Ref<RewardItem>> m_RewardItems;
    engine::Disposable m_Timer;
    engine::Subscription m_EnterClick;
    int m_CurrentMapId = 0;
};

class TA03TravelPlatformPanel : public UIPanelBase {
public:
    static constexpr int BOTTLE_FOG_ID = 409037;
    static constexpr int MAP_COUNT = 3;
    static constexpr const char* POINT_COUNT_LABEL = "Window/PointCountLabel";
    static constexpr const char* TIME_TITLE = "Window/TimeTitle";
    static constexpr const char* NEXT_UPDATE_LABEL = "Window/NextUpdateLabel";
    static constexpr const char* ENTRIES = "Window/Entries";
    static constexpr const char* DETAIL_DISPLAY = "Window/Entries/DetailDisplay";

    // Today's 1-based map as the backend gave it; -1 until the first successful fetch.
    static inline int currentMapId = -1;
    // Seconds of a run per map index (maps 1, 2, 3).
    static constexpr std::array<float, MAP_COUNT> s_MapLimitedSeconds{120, 120, 150};
    static float GetMapLimitedSeconds(int mapIndex) {
        return mapIndex >= 0 && mapIndex < MAP_COUNT ? s_MapLimitedSeconds[static_cast<std::size_t>(mapIndex)] : 0.0f;
    }
    // The travel maps' treasure box rows: the table, loaded on first use and kept (the drive reads it).
    static inline std::vector<std::shared_ptr<TA03TravelRewardConfig>> rewardConfigs;
    static const std::vector<std::shared_ptr<TA03TravelRewardConfig>>& LoadRewardConfigs();
    // The first row of box `index` on travel map `mapId`; null when there is none.
    static std::shared_ptr<TA03TravelRewardConfig> GetRewardConfig(int mapId, int index);
    // "{0:00}:{1:00}:{2:00}" of the time left to the next local midnight.
    static std::string NextUpdateText(const engine::text::DateTime& localNow);
    static void Reset();

    engine::Task<void> FetchMapId();
    void ShowDetail(int index);
    TA03TravelDetailDisplay* detailDisplay() const { return m_DetailDisplay.Get(); }
    const std::vector<engine::Ref<engine::Button>>& entryButtons() const { return m_EntryButtons; }
    const std::vector<engine::Ref<RedDot>>& entryRedDots() const { return m_EntryRedDots; }
    const std::vector<engine::Ref<engine::Animator>>& entryAnimators() const { return m_EntryAnimators; }

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;
    void OnRefresh() override;

private:
    void RefreshEntries();

    engine::Ref<engine::TextBase> m_PointCountLabel;
    engine::Ref<engine::TextBase> m_TimeTitle;
    engine::Ref<engine::TextBase> m_NextUpdateLabel;
    engine::Ref<TA03TravelDetailDisplay> m_DetailDisplay;
    std::vector<engine::Ref<engine::Button>> m_EntryButtons;
    std::vector<engine::Ref<engine::GameObject>> m_DetailDisplayRoots;
    std::vector<engine::Ref<RedDot>> m_EntryRedDots;
    std::vector<engine::Ref<engine::Animator>> m_EntryAnimators;
    std::vector<engine::Subscription> m_Clicks;
    engine::Disposable m_ItemDataChangedListener;
    engine::Disposable m_TextRefresher;
};

// The platforms' screens: TA04's and TA03's panels, and the travel buttons of the event panels.
void RegisterTravelContent();
// A "TravelButton" in the event panel's window that opens the platform `platformPanel`.
void AddTravelButton(engine::GameObject* eventPanelRoot, const std::string& platformPanel);

}  // namespace game
