/*
 * Keeps the counters of this activity in the current game record, reports changes and shows them
 * on a tabbed page. ModifyMission is the entry point for progress: it updates the local counter by
 * a rule that depends on the mission type, then usually starts a report in the background. An
 * accepted report raises OnMissionStatusChanged, which refreshes the cells of an open page.
 * GetProgress reads the same counters for the red dots.
 */
#include "game/events/missions/TA02MissionPage.hpp"

#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"
#include "game/events/missions/EventMissionRequest.hpp"

namespace game {

namespace {
engine::Task<void> TA02MissionPageReportAsync(TA02MissionType type, int memberId, int value) {
    engine::Task<bool> send = SendMissionReportAsync(
        {"timedActivity02", static_cast<int>(type), value, MissionReport::Member::Id, memberId});
    // The event waits for acceptance, although the counter has already changed by then.
    if (co_await std::move(send)) TA02MissionPage::OnMissionStatusChanged.Invoke(type);
}

// Looks up without inserting, so reading an absent counter leaves the map as it was.
int Stored(const std::map<int, int>& counters, int memberId) {
    auto it = counters.find(memberId);
    return it == counters.end() ? 0 : it->second;
}
}  // namespace

int TA02MissionConfig::CalculateID(int memberId) const {
    return MemberMissionId(static_cast<int>(type), progress, MemberIndex(TA02MissionPage::targetMemberIds, memberId));
}

const std::vector<std::shared_ptr<TA02MissionConfig>>& TA02MissionPage::missionConfigs() {
    return ConfigLoader::Shared<TA02MissionConfig>();
}

int TA02MissionPage::GetProgress(const TA02MissionConfig& row, int memberId) {
    if (!GameData::current) return 0;
    const TimedActivity02Data& data = GameData::current->TA02Data;
    // Recharge and hiring totals live in fields of their own, outside progressDict, and ignore
    // memberId.
    if (row.type == TA02MissionType::累计充值) return data.totalRecharge;
    if (row.type == TA02MissionType::累计招募) return data.hireCount;
    auto type = data.progressDict.find(row.type);
    // Types without a member store their counter under key -1, so callers must pass -1 for them.
    return type == data.progressDict.end() ? 0 : Stored(type->second, memberId);
}

void TA02MissionPage::ModifyMission(TA02MissionType type, const std::vector<int>& values) {
    // values[0] is read below for every type, so an empty list has to stop here.
    if (!TimedActivity02Entry::isInProgress() || !GameData::current || values.empty()) return;
    TimedActivity02Data& data = GameData::current->TA02Data;
    const int v = values[0];
    std::map<int, int>& counters = data.progressDict[type];
    int memberId = -1;
    int value = v;
    switch (type) {
    case TA02MissionType::强者之战:
        // Keeps the best result: with 1200 stored, 900 leaves it alone and 1500 replaces it.
        if (v > Stored(counters, -1)) counters[-1] = v;
        break;
    case TA02MissionType::队员进阶:
        if (values.size() >= 2) {
            memberId = values[0];
            // A member outside the targets ends the call, with no counter changed and no report
            // sent.
            if (MemberIndex(targetMemberIds, memberId) < 0) return;
            value = values[1];
            if (value > Stored(counters, memberId)) counters[memberId] = value;
        }
        break;
    case TA02MissionType::累计招募: data.hireCount += v; break;
    // Returns instead of breaking, which skips the report and therefore the event too.
    case TA02MissionType::累计充值: data.totalRecharge += v; return;
    // 众人拾柴 and 护焰使者 add up. With 5 stored, a value of 2 makes 7 locally, while the report carries
    // just the 2.
    default: counters[-1] += v; break;
    }
    TA02MissionPageReportAsync(type, memberId, value).Forget();
}

}  // namespace game

namespace game {

// ---- the page

bool TA02MissionPage::CheckRedDot(const TA02MissionConfig& config) {
    if (!GameData::current) return false;
    const std::vector<int>& received = GameData::current->TA02Data.rewardReceivedIds;
    // Only 队员进阶 is tracked per member; the other types are checked once, with -1.
    if (config.type != TA02MissionType::队员进阶)
        return GetProgress(config, -1) >= config.progress && !MissionReceived(received, config.CalculateID(-1));
    return std::any_of(targetMemberIds.begin(), targetMemberIds.end(), [&](int m) {
        return GetProgress(config, m) >= config.progress && !MissionReceived(received, config.CalculateID(m));
    });
}

bool TA02MissionPage::CheckRedDot() {
    const auto& rows = missionConfigs();
    return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row && CheckRedDot(*row); });
}

void TA02MissionPage::OnInit() {
    // Label order must match the enum values, as the tab index is compared with them.
    m_Controls = BuildMissionPageTree(GetGameObject(), {"众人拾柴", "护焰使者", "强者之战", "队员进阶", "累计招募", "累计充值"},
                                      TimedActivity02Entry::duration());
    m_TabListener = m_Controls.tabSwitcher->onTabChanged().AddListener([this](int index) { OnTabChanged(index); });
    m_StatusListener = OnMissionStatusChanged.AddListener([this](TA02MissionType) { OnMissionStatusChangedHandler(); });
}

void TA02MissionPage::OnShow() {
    m_CheckedTypes.clear();
    ClearMissionTabDots(m_Controls, false);
    for (const auto& row : missionConfigs()) {
        const int type = static_cast<int>(row->type);
        // A tab needs a single dot, so once its type is marked the remaining rows need no check.
        if (std::find(m_CheckedTypes.begin(), m_CheckedTypes.end(), type) != m_CheckedTypes.end()) continue;
        if (!CheckRedDot(*row)) continue;
        ShowMissionTabDot(m_Controls, type);
        m_CheckedTypes.push_back(type);
    }
}

void TA02MissionPage::OnTabChanged(int index) {
    m_CurrentConfigs.clear();
    for (const auto& row : missionConfigs())
        if (static_cast<int>(row->type) == index) m_CurrentConfigs.push_back(row);
    // Tells FillMissionTab whether this tab's missions belong to members.
    const bool memberTab = index == static_cast<int>(TA02MissionType::队员进阶);
    FillMissionTab(m_Controls, m_MissionItemSpawner, m_MissionItems, m_CurrentConfigs, memberTab, targetMemberIds, index);
}

void TA02MissionPage::OnMissionStatusChangedHandler() {
    // Refreshes every shown cell, whichever type the event names.
    for (TA02MissionItem* cell : m_MissionItems) cell->Refresh();
}

}  // namespace game
