// The daily and weekly pages of the mission panel: one behaviour over the race type's missions, its
// reward boxes and its points bar.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

struct ActivityMissionRewardConfig;
class ActivityMissionItem;
class ActivityMissionRewardItem;

// Shared base of the two pages. A subclass supplies just its race and its unlock type; the race
// selects the configs and flag lists, and the unlock type decides whether a refresh runs.
class ActivityMissionPageBase : public UIPageBase {
public:
    static constexpr const char* TOTAL_LABEL = "TotalActivityLabel";
    static constexpr const char* SLIDER = "Slider";
    static constexpr const char* BOXES = "Boxes";  // the boxes' container, its width the bar's
    static constexpr const char* MISSIONS = "Missions";

    virtual MissionRaceType raceType() const = 0;
    virtual UnlockType unlockType() const = 0;
    // The race type's lists in FlagCollection.
    std::vector<int>& receivedList() const;
    // Holds indices of claimed missions, not ids: each value is a position in the race's mission
    // config list.
    std::vector<int>& completedList() const;

    // True from construction until InitAsync has created the boxes and rows, including the time
    // spent waiting for the server.
    bool isBuilding() const { return m_Building; }
    // The total set by the latest refresh, 0 before the first. A refresh of a locked page leaves
    // it unchanged.
    int currentActivity() const { return m_CurrentActivity.Value(); }
    const std::vector<engine::Ref<ActivityMissionRewardItem>>& rewardItems() const { return m_RewardItems; }
    const std::vector<engine::Ref<ActivityMissionItem>>& missionItems() const { return m_MissionItems; }

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    engine::Task<void> InitAsync();
    engine::Task<void> RefreshAsync();
    void SetVisible(bool visible);

    engine::Ref<engine::Text> m_TotalActivityLabel;
    engine::Ref<engine::Slider> m_Slider;
    // The template box, which also serves as box 0. It is hidden when there are no reward rows.
    engine::Ref<engine::GameObject> m_FirstItem;
    engine::Ref<engine::GameObject> m_FirstMissionItem;
    // Filled once in row order, so an element's position equals the box index stored in the
    // received list.
    std::vector<engine::Ref<ActivityMissionRewardItem>> m_RewardItems;
    std::vector<engine::Ref<ActivityMissionItem>> m_MissionItems;
    engine::ReactiveProperty<int> m_CurrentActivity{0};
    // Starts true so that a refresh arriving before the build has begun also waits.
    bool m_Building = true;
};

class ActivityMissionPageDaily : public ActivityMissionPageBase {
public:
    MissionRaceType raceType() const override { return MissionRaceType::日常; }
    UnlockType unlockType() const override { return UnlockType::日常任务; }
};

class ActivityMissionPageWeekly : public ActivityMissionPageBase {
public:
    MissionRaceType raceType() const override { return MissionRaceType::周常; }
    UnlockType unlockType() const override { return UnlockType::周常任务; }
};

}  // namespace game
