// The missions page of timed activity 01 (a tab per mission type, member-major cells, the tab dots)
// and the progress sinks other features report to. Member counters change before the report; kills
// are counted at once and reported later in one flush.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/events/missions/EventMissionConfigs.hpp"
#include "game/events/missions/EventMissionPageParts.hpp"
#include "game/events/missions/EventMissionItems.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class BattleUnit;

class TA01MissionPage : public UIPageBase {
public:
    static constexpr std::array<int, 3> targetMemberIds{60008, 81001, 41001};

    // The mission table, loaded on first use and kept.
    static const std::vector<std::shared_ptr<TA01MissionConfig>>& missionConfigs();
    // A mission's counter for member `memberId` (-1 without a member); 0 when absent.
    static int GetProgress(const TA01MissionConfig& row, int memberId);

    // While the activity runs: one kill for each unit of `team` that is a target member, counted
    // at once and kept pending for the flush.
    static void RecordMonsterKilled(const std::vector<BattleUnit*>& team);
    // While the activity runs: reports every pending kill count, in the order first counted, and
    // empties the pending counts. A refused report puts its kills back for a later flush.
    static void ApplyMonsterKilled();
    // The same, done once every report is answered.
    static engine::Task<void> ApplyMonsterKilledAsync();
    // Fire and forget. Values: (member id, value) for the member types, (count) for 累计招募.
    static void ModifyMission(TA01MissionType type, const std::vector<int>& values);
    // Some row has a mission reached and not received.
    static bool CheckRedDot();
    static bool CheckRedDot(const TA01MissionConfig& config);
    // The cells of the shown tab, in the order made, and the page's controls.
    const std::vector<TA01MissionItem*>& missionItems() const { return m_MissionItems; }
    const MissionPageControls& controls() const { return m_Controls; }
    // Kills counted and not yet reported, by member id in the order first counted.
    static const std::vector<std::pair<int, int>>& pendingKills() { return s_MonsterKilledCountDict; }
    // Puts kills back among the pending ones, after their report was refused.
    static void AddPendingKills(int memberId, int count);
    static void Reset();

    // Raised after an accepted change, and after each counted kill.
    static inline engine::Event<TA01MissionType> OnMissionStatusChanged;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    void OnTabChanged(int index);
    void OnMissionStatusChangedHandler();

    MissionPageControls m_Controls;  // tab bar, dates, list and the dots of the tabs
    MissionCellPool<TA01MissionItem> m_MissionItemSpawner;
    std::vector<std::shared_ptr<TA01MissionConfig>> m_CurrentConfigs;
    std::vector<TA01MissionItem*> m_MissionItems;
    std::vector<int> m_CheckedTypes;
    engine::Subscription m_TabListener;
    engine::Subscription m_StatusListener;

    static void Send(TA01MissionType type, int memberId, int value, bool pendingKills);
    static inline std::vector<std::pair<int, int>> s_MonsterKilledCountDict;
};

}  // namespace game
