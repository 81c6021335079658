// The missions page of timed activity 01 and the progress sinks other features report to. Member
// counters change before the report; kills are counted at once and reported later in one flush.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/events/missions/EventMissionConfigs.hpp"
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
    // Fire and forget. Values: (member id, value) for the member types, (count) for 累计招募.
    static void ModifyMission(TA01MissionType type, const std::vector<int>& values);
    // The missions tab's dot; the page's own test comes with its cells.
    static bool CheckRedDot() { return false; }
    // Kills counted and not yet reported, by member id in the order first counted.
    static const std::vector<std::pair<int, int>>& pendingKills() { return s_MonsterKilledCountDict; }
    // Puts kills back among the pending ones, after their report was refused.
    static void AddPendingKills(int memberId, int count);
    static void Reset();

    // Raised after an accepted change, and after each counted kill.
    static inline engine::Event<TA01MissionType> OnMissionStatusChanged;

protected:
    // Showing the page flushes the pending kills.
    void OnShow() override { ApplyMonsterKilled(); }

private:
    static void Send(TA01MissionType type, int memberId, int value, bool pendingKills);
    static inline std::vector<std::pair<int, int>> s_MonsterKilledCountDict;
};

}  // namespace game
