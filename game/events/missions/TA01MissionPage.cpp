/*
 * Counts mission progress in the current game record, reports it to the backend and shows it on a
 * tabbed page. Kills take a path of their own: RecordMonsterKilled raises both the record's
 * counter and a static pending list, and ApplyMonsterKilled later sends that list. Other progress
 * goes through ModifyMission, which changes the record and reports at once. Both paths meet in
 * ReportAsync, whose event makes the open page refresh its cells.
 */
#include "game/events/missions/TA01MissionPage.hpp"

#include <algorithm>

#include "engine/core/ResetRegistry.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/events/core/TimedActivity01Entry.hpp"
#include "game/events/missions/EventMissionRequest.hpp"

namespace game {

namespace {
// Pending kills are static and outlive any page, so they are cleared through the reset registry.
const engine::ResetHook s_TA01MissionPageReset{"TA01MissionPage", &TA01MissionPage::Reset};

bool IsTarget(int id) { return MemberIndex(TA01MissionPage::targetMemberIds, id) >= 0; }

// Finds or appends the entry for id. A vector keeps the order of first counting, which the flush
// follows. The returned reference is valid only until the next append, so use it at once.
int& Counter(std::vector<std::pair<int, int>>& counts, int id) {
    auto it = std::find_if(counts.begin(), counts.end(), [id](const auto& e) { return e.first == id; });
    if (it != counts.end()) return it->second;
    return counts.emplace_back(id, 0).second;
}

engine::Task<void> ReportAsync(TA01MissionType type, int memberId, int value, bool pendingKills) {
    engine::Task<bool> send = SendMissionReportAsync(
        {"timedActivity01", static_cast<int>(type), value, MissionReport::Member::Id, memberId});
    const bool ok = co_await std::move(send);
    if (ok) {
        TA01MissionPage::OnMissionStatusChanged.Invoke(type);
    } else if (pendingKills) {
        // The local counter already holds these kills; only the report is owed again.
        TA01MissionPage::AddPendingKills(memberId, value);
    }
}
}  // namespace

// The member enters the mission id through its MemberIndex result, not its raw id, so changing
// targetMemberIds can change the ids compared with the received rewards.
int TA01MissionConfig::CalculateID(int memberId) const {
    return MemberMissionId(static_cast<int>(type), progress, MemberIndex(TA01MissionPage::targetMemberIds, memberId));
}

const std::vector<std::shared_ptr<TA01MissionConfig>>& TA01MissionPage::missionConfigs() {
    return ConfigLoader::Shared<TA01MissionConfig>();
}

int TA01MissionPage::GetProgress(const TA01MissionConfig& row, int memberId) {
    if (!GameData::current) return 0;
    const TimedActivity01Data& data = GameData::current->TA01Data;
    // Hiring has a single total, so memberId plays no part here.
    if (row.type == TA01MissionType::累计招募) return data.hireCount;
    auto type = data.progressDict.find(row.type);
    if (type == data.progressDict.end()) return 0;
    auto member = type->second.find(memberId);
    return member == type->second.end() ? 0 : member->second;
}

void TA01MissionPage::RecordMonsterKilled(const std::vector<BattleUnit*>& team) {
    if (!TimedActivity01Entry::isInProgress() || !GameData::current) return;
    auto& counters = GameData::current->TA01Data.progressDict[TA01MissionType::累计破敌];
    for (const BattleUnit* unit : team) {
        if (!unit || !unit->characterData || !IsTarget(unit->characterData->id)) continue;
        const int id = unit->characterData->id;
        // The same kill goes into two counters: the pending one, which the flush empties, and the
        // record's, which GetProgress reads. With 60008 and 81001 both in the team, one call adds
        // 1 to each of them.
        ++Counter(s_MonsterKilledCountDict, id);
        ++counters[id];
    }
    // Raised once per call, however many units counted.
    OnMissionStatusChanged.Invoke(TA01MissionType::累计破敌);
}

void TA01MissionPage::AddPendingKills(int memberId, int count) { Counter(s_MonsterKilledCountDict, memberId) += count; }

void TA01MissionPage::ApplyMonsterKilled() { ApplyMonsterKilledAsync().Forget(); }

engine::Task<void> TA01MissionPage::ApplyMonsterKilledAsync() {
    if (s_MonsterKilledCountDict.empty() || !TimedActivity01Entry::isInProgress()) co_return;
    // The list is taken out before the first wait, so kills recorded meanwhile start a new one and
    // a second flush cannot send these again. If 60008 has 3 kills in flight and gains 1, a
    // refusal adds the 3 back and leaves 4 pending.
    const std::vector<std::pair<int, int>> pending = std::move(s_MonsterKilledCountDict);
    s_MonsterKilledCountDict.clear();
    // One report after another, so that the backend counts them in the order counted.
    for (const std::pair<int, int>& entry : pending) {
        engine::Task<void> report = ReportAsync(TA01MissionType::累计破敌, entry.first, entry.second, true);
        co_await report;
    }
}

void TA01MissionPage::ModifyMission(TA01MissionType type, const std::vector<int>& values) {
    if (!TimedActivity01Entry::isInProgress() || !GameData::current) return;
    TimedActivity01Data& data = GameData::current->TA01Data;
    int memberId = -1;
    int value = 0;
    if (type == TA01MissionType::累计招募) {
        // For hiring the value is an increment, added to the total.
        value = values.empty() ? 0 : values[0];
        data.hireCount += value;
    } else if (values.size() >= 2) {
        memberId = values[0];
        if (!IsTarget(memberId)) return;
        value = values[1];
        auto& counters = data.progressDict[type];
        // 累计破敌 was already counted kill by kill.
        auto stored = counters.find(memberId);
        // For the other member types the value is a level reached, and the record keeps the
        // highest. With 40 stored, 35 changes nothing and 45 replaces it.
        if (type != TA01MissionType::累计破敌 && value > (stored == counters.end() ? 0 : stored->second))
            counters[memberId] = value;
    }
    Send(type, memberId, value, false);
}

void TA01MissionPage::Send(TA01MissionType type, int memberId, int value, bool pendingKills) {
    ReportAsync(type, memberId, value, pendingKills).Forget();
}

void TA01MissionPage::Reset() { s_MonsterKilledCountDict.clear(); }

}  // namespace game

namespace game {

// ---- the page

bool TA01MissionPage::CheckRedDot(const TA01MissionConfig& config) {
    if (!GameData::current) return false;
    const std::vector<int>& received = GameData::current->TA01Data.rewardReceivedIds;
    // Progress and mission id must both use -1 here, since this type has no member.
    if (config.type == TA01MissionType::累计招募)
        return GetProgress(config, -1) >= config.progress && !MissionReceived(received, config.CalculateID(-1));
    // One target member with an unclaimed reward is enough to light the dot.
    return std::any_of(targetMemberIds.begin(), targetMemberIds.end(), [&](int m) {
        return GetProgress(config, m) >= config.progress && !MissionReceived(received, config.CalculateID(m));
    });
}

bool TA01MissionPage::CheckRedDot() {
    const auto& rows = missionConfigs();
    return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row && CheckRedDot(*row); });
}

void TA01MissionPage::OnInit() {
    // The labels must stand in the order of the enum values, because OnTabChanged compares the tab
    // index with the row's type. The tree is built first since the listener below needs its tab
    // switcher.
    m_Controls = BuildMissionPageTree(GetGameObject(), {"等级提升", "累计破敌", "队员进阶", "累计招募"},
                                      TimedActivity01Entry::duration());
    m_TabListener = m_Controls.tabSwitcher->onTabChanged().AddListener([this](int index) { OnTabChanged(index); });
    m_StatusListener = OnMissionStatusChanged.AddListener([this](TA01MissionType) { OnMissionStatusChangedHandler(); });
}

void TA01MissionPage::OnShow() {
    // Starts the flush without waiting for it. The dots below are worked out from the record,
    // which already includes the pending kills.
    ApplyMonsterKilled();
    m_CheckedTypes.clear();
    ClearMissionTabDots(m_Controls, false);
    for (const auto& row : missionConfigs()) {
        const int type = static_cast<int>(row->type);
        // One dot serves a whole tab, so further rows of a type that already has one are skipped.
        if (std::find(m_CheckedTypes.begin(), m_CheckedTypes.end(), type) != m_CheckedTypes.end()) continue;
        if (!CheckRedDot(*row)) continue;
        ShowMissionTabDot(m_Controls, type);
        m_CheckedTypes.push_back(type);
    }
}

void TA01MissionPage::OnTabChanged(int index) {
    m_CurrentConfigs.clear();
    for (const auto& row : missionConfigs())
        if (static_cast<int>(row->type) == index) m_CurrentConfigs.push_back(row);
    // Every type except hiring is tracked per target member.
    const bool memberTab = index != static_cast<int>(TA01MissionType::累计招募);
    FillMissionTab(m_Controls, m_MissionItemSpawner, m_MissionItems, m_CurrentConfigs, memberTab, targetMemberIds, index);
}

void TA01MissionPage::OnMissionStatusChangedHandler() {
    for (TA01MissionItem* cell : m_MissionItems) cell->Refresh();
}

}  // namespace game
