// The commander (welfare) missions: their page in the welfare panel; features count their progress here.
#pragma once

#include <memory>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

// The value names are part of the missions' title keys ("指挥官任务-通过关卡").
enum class CommanderMissionType : int {
    通过关卡 = 0, 极寒区域 = 1, 联合训练 = 2, 特训关卡 = 3, 时空风暴 = 4, 探测计划 = 5, 队员升级 = 6, 队员升星 = 7,
    打造装备 = 8, 装备升级 = 9, 累计招募 = 10, 时空门升级 = 11, 车辆升级 = 12, 职业增幅 = 13, 战线推进 = 14, 战线战利品 = 15
};
BOOST_DESCRIBE_ENUM(CommanderMissionType, 通过关卡, 极寒区域, 联合训练, 特训关卡, 时空风暴, 探测计划, 队员升级, 队员升星,
                    打造装备, 装备升级, 累计招募, 时空门升级, 车辆升级, 职业增幅, 战线推进, 战线战利品)

struct CommanderMissionConfig;
class CommanderMissionScrollRect;
class CommanderRewardItem;

// The commander-mission page of the welfare panel: the points, the point rewards, a tab per event
// day and the chosen day's missions. It owns the event's timing and reports mission progress.
class WelfarePageMission : public engine::Component {
public:
    static constexpr int EVENT_DAYS = 14;
    // Names of the page's elements.
    static constexpr const char* POINT_LABEL = "PointLabel";
    static constexpr const char* DAY_TABS = "DayTabs";  // buttons "Day1" ... "Day14"
    static constexpr const char* REWARD_ITEMS = "RewardItems";

    // Fire and forget: uploads the progress of missions of `type`; a value of 0 only refreshes the
    // main view's dot, and nothing is sent while the event is over.
    static void ModifyMission(CommanderMissionType type, int value, const std::vector<int>& args = {});
    // Raised by each report, before its upload.
    static engine::Event<CommanderMissionType, int, const std::vector<int>&> onMissionModified;
    // The account was created before the event went live, or the account's creation day (UTC) plus
    // the event days and one more day has passed.
    static bool isCompletelyEnded();
    // The event day of now, from 1; past the last day it is the last.
    static int currentDay();
    // The day's missions: unclaimed first, then reached first, then by id.
    static std::vector<std::shared_ptr<CommanderMissionConfig>> SortedMissions(int day);

    int selectedDay() const { return m_Day; }
    void SelectDay(int day);
    void Refresh();

    engine::Ref<engine::Text> m_PointLabel;
    engine::Ref<CommanderMissionScrollRect> m_ScrollRect;
    std::vector<engine::Ref<CommanderRewardItem>> m_RewardItems;

protected:
    void Awake() override;

private:
    int m_Day = 1;
    std::vector<engine::Subscription> m_DayClicks;
};

// The page's tree under `parent`, with its list, reward items and day tabs.
WelfarePageMission* BuildWelfarePageMission(engine::GameObject* parent);

}  // namespace game
