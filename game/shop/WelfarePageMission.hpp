// The commander (welfare) missions: their page in the welfare panel; features count their progress here.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/events/core/DateTimeDuration.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

// The value names are part of the missions' title keys ("指挥官任务-通过关卡").
enum class CommanderMissionType : int {
    通过关卡 = 0, 极寒区域 = 1, 联合训练 = 2, 特训关卡 = 3, 时空风暴 = 4, 探测计划 = 5, 队员升级 = 6, 队员升星 = 7,
    打造装备 = 8, 装备升级 = 9, 累计招募 = 10, 时空门升级 = 11, 车辆升级 = 12, 职业增幅 = 13, 战线推进 = 14, 战线战利品 = 15
};
BOOST_DESCRIBE_ENUM(CommanderMissionType, 通过关卡, 极寒区域, 联合训练, 特训关卡, 时空风暴, 探测计划, 队员升级, 队员升星,
                    打造装备, 装备升级, 累计招募, 时空门升级, 车辆升级, 职业增幅, 战线推进, 战线战利品)

struct CommanderMissionConfig;
struct CommanderRewardConfig;
class CommanderMissionScrollRect;
class CommanderRewardItem;
class LockableUIItem;

// The commander-mission page of the welfare panel: the point rewards, a tab per event day, the
// chosen day's missions and the countdown. It owns the event's timing and reports mission progress.
class WelfarePageMission : public UIPageBase {
public:
    using MissionList = std::vector<std::shared_ptr<CommanderMissionConfig>>;
    static constexpr int EVENT_DAYS = 14;
    // Names of the page's elements.
    static constexpr const char* POINT_LABEL = "PointLabel";
    static constexpr const char* TIME_LABEL = "TimeLabel";
    static constexpr const char* DAY_TABS = "DayTabs";  // toggles "Day1" ... with a "RedDot" each
    static constexpr const char* REWARD_ITEMS = "RewardItems";
    static constexpr const char* INFO_BUTTON = "InfoButton";

    // The event window: 00:00 UTC of the account's creation date, for the event days.
    static DateTimeDuration duration();
    // One day after the window: missions and point rewards can be received until then.
    static std::chrono::system_clock::time_point completelyEndTime();
    // Missions can progress now: the account takes part and now lies in the window.
    static bool isInProgress();
    // The account was created before the event went live, or its last receiving day has passed.
    static bool isCompletelyEnded();
    // The event day of now, 1 to the event days; a started day counts whole.
    static int currentDay();

    // The tables, read once and kept; the missions grouped by day in table order.
    static const std::vector<std::shared_ptr<CommanderMissionConfig>>& commanderMissionConfigs();
    static const std::map<int, MissionList>& dailyConfig();
    static const std::vector<std::shared_ptr<CommanderRewardConfig>>& commanderRewardConfig();

    // Types measured from the game state: never sent to the backend.
    static bool IsStateMeasured(CommanderMissionType type);
    // Fire and forget: reports one countable step of `type` (see ModifyMissionAsync).
    static void ModifyMission(CommanderMissionType type, int value, const std::vector<int>& args = {});
    // Within the window, uploads the step for each mission of the type and `param` (type 9: each level
    // passed from args[0] to args[1]) and counts it locally once accepted; refreshes the main view's dot.
    static engine::Task<void> ModifyMissionAsync(CommanderMissionType type, int value, std::vector<int> args);
    // Raised by each report as it is made, before the window is checked.
    static engine::Event<CommanderMissionType, int, const std::vector<int>&> onMissionModified;

    // A point reward within the points and not received, or a day's dot; off once the event is over.
    static bool CheckRedDot();
    // An open day with a reached mission not received.
    static bool CheckDailyRedDot(int day);
    // Not received first, then reached first, then ascending id.
    static bool SortComparison(const CommanderMissionConfig& x, const CommanderMissionConfig& y);
    // The day's missions in list order.
    static MissionList SortedMissions(int day);

    // Seeds the member, rarity and equipment counters of a fresh record and sends them; a refused
    // seed is taken back, so the next showing seeds and sends again.
    engine::Task<void> InitMission();
    void UpdateTimer();
    void UpdateGridView();

    int selectedDay() const { return m_CurrentDay; }
    void SelectDay(int day);

    engine::Ref<engine::Text> m_PointLabel;  // the points earned
    engine::Ref<engine::Text> m_TimeLabel;
    engine::Ref<CommanderMissionScrollRect> m_ScrollRect;
    std::vector<engine::Ref<CommanderRewardItem>> m_RewardItems;
    std::vector<engine::Ref<engine::Toggle>> m_DailyToggles;
    std::vector<engine::Ref<LockableUIItem>> m_ToggleLocks;
    std::vector<engine::Ref<engine::GameObject>> m_ToggleRedDots;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnRefresh() override;

private:
    int m_CurrentDay = 1;
    std::vector<engine::Subscription> m_Listeners;
    engine::Disposable m_Timer;
};

// The page's tree under `parent`, with its list, reward items and countdown; the day tabs come at init.
WelfarePageMission* BuildWelfarePageMission(engine::GameObject* parent);

}  // namespace game
