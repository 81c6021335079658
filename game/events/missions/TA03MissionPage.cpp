/*
 * Reports mission progress first and changes the game record once the backend agrees.
 * ModifyMission decides whether a value is worth reporting and passes along a small function that
 * makes the change; TA03MissionPageReportAsync runs it after acceptance and then raises the event
 * that refreshes an open page. Counters share one flat map, keyed by mission type and member
 * through CalculateKey. Recharge is the exception and is added locally at once.
 */
#include "game/events/missions/TA03MissionPage.hpp"

#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/events/core/TA03Entry.hpp"
#include "game/events/missions/EventMissionRequest.hpp"

namespace game {

namespace {
int TA03MissionPageStored(const std::map<int, int>& counters, int key) {
    auto it = counters.find(key);
    return it == counters.end() ? 0 : it->second;
}

// Sends the report; on success `apply` changes the counters of the record then current.
template <class Apply>
engine::Task<void> TA03MissionPageReportAsync(TA03MissionType type, int value, MissionReport::Member form, int memberIndex, Apply apply) {
    engine::Task<bool> send = SendMissionReportAsync({"ta03", static_cast<int>(type), value, form, memberIndex});
    // The record is looked up again after the wait because it may have been cleared or replaced
    // meanwhile. The change is therefore applied to the map passed in here, not to a reference
    // taken before sending.
    if (!co_await std::move(send) || !GameData::current) co_return;
    apply(GameData::current->TA03Data.progressDict);
    TA03MissionPage::OnMissionStatusChanged.Invoke(type);
}
}  // namespace

const std::vector<std::shared_ptr<TA03MissionConfig>>& TA03MissionPage::missionConfigs() {
    return ConfigLoader::Shared<TA03MissionConfig>();
}

int TA03MissionPage::GetProgress(const TA03MissionConfig& row, int memberId) {
    if (!GameData::current) return 0;
    // Reading and writing must build the key the same way, with -1 for types without a member, or
    // progress would appear as 0.
    return TA03MissionPageStored(GameData::current->TA03Data.progressDict, TA03MissionConfig::CalculateKey(row.type, memberId));
}

void TA03MissionPage::ModifyMission(TA03MissionType type, int value, const std::vector<int>& args) {
    if (!TA03Entry::isInProgress() || !GameData::current) return;
    // Used only before a report starts. The lambdas below capture key and value by copy and get
    // their map as an argument, so they do not hold this reference across the wait.
    std::map<int, int>& counters = GameData::current->TA03Data.progressDict;
    using Member = MissionReport::Member;
    switch (type) {
    case TA03MissionType::车辆升级: {
        const int key = TA03MissionConfig::CalculateKey(type, -1);
        // The value is a level reached, so one that is not higher needs no report: with 10 stored,
        // 10 and 8 stop here while 11 is sent.
        if (TA03MissionPageStored(counters, key) >= value) return;
        TA03MissionPageReportAsync(type, value, Member::None, -1, [key, value](std::map<int, int>& c) { c[key] = value; }).Forget();
        return;
    }
    case TA03MissionType::队员进阶: {
        if (args.empty()) return;
        const int member = args[0];
        // The request identifies the member by this index, while the local key is built from the
        // member id. Reordering the target list would change what is sent.
        const int index = MemberIndex(TA03MissionConfig::targetMemberIds, member);
        if (index < 0) return;
        if (!HasThreshold(missionConfigs(), type, value)) return;  // only the table's thresholds count
        const int key = TA03MissionConfig::CalculateKey(type, member);
        if (TA03MissionPageStored(counters, key) >= value) return;
        TA03MissionPageReportAsync(type, value, Member::Index, index, [key, value](std::map<int, int>& c) { c[key] = value; }).Forget();
        return;
    }
    // Adds the amount without a report, so no event is raised either.
    case TA03MissionType::累计充值: counters[TA03MissionConfig::CalculateKey(type, -1)] += value; return;
    default: {
        const int key = TA03MissionConfig::CalculateKey(type, -1);
        // 核心研发 and 累计招募 send increments. Adding on acceptance lets overlapping reports both count:
        // from 5, accepted reports of 2 and 3 give 10 in either order.
        TA03MissionPageReportAsync(type, value, Member::None, -1, [key, value](std::map<int, int>& c) { c[key] += value; }).Forget();
        return;
    }
    }
}

}  // namespace game

namespace game {

// ---- the page

bool TA03MissionPage::CheckRedDot(const TA03MissionConfig& config) {
    if (!GameData::current) return false;
    const std::vector<int>& received = GameData::current->TA03Data.rewardReceivedIds;
    // Types other than 队员进阶 have one shared counter, so a single check with -1 covers them.
    if (config.type != TA03MissionType::队员进阶)
        return GetProgress(config, -1) >= config.progress && !MissionReceived(received, config.CalculateID(-1));
    const auto& targets = TA03MissionConfig::targetMemberIds;
    return std::any_of(targets.begin(), targets.end(), [&](int m) {
        // A reward counts as waiting when the threshold is reached, equality included, and its id
        // is not among the received ones.
        return GetProgress(config, m) >= config.progress && !MissionReceived(received, config.CalculateID(m));
    });
}

bool TA03MissionPage::CheckRedDot() {
    const auto& rows = missionConfigs();
    return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row && CheckRedDot(*row); });
}

void TA03MissionPage::OnInit() {
    // The position of each label is its enum value, which OnTabChanged relies on to pick the rows.
    m_Controls = BuildMissionPageTree(GetGameObject(), {"车辆升级", "核心研发", "队员进阶", "累计招募", "累计充值"},
                                      TA03Entry::duration());
    m_TabListener = m_Controls.tabSwitcher->onTabChanged().AddListener([this](int index) { OnTabChanged(index); });
    // Fills the first tab during setup, without waiting for a tab change. It needs the controls
    // built above.
    OnTabChanged(0);
    m_StatusListener = OnMissionStatusChanged.AddListener([this](TA03MissionType) { OnMissionStatusChangedHandler(); });
}

void TA03MissionPage::OnShow() {
    m_CheckedTypes.clear();
    ClearMissionTabDots(m_Controls, false);
    for (const auto& row : missionConfigs()) {
        const int type = static_cast<int>(row->type);
        // Skips types already marked, since one claimable row is enough for the tab's dot.
        if (std::find(m_CheckedTypes.begin(), m_CheckedTypes.end(), type) != m_CheckedTypes.end()) continue;
        if (!CheckRedDot(*row)) continue;
        ShowMissionTabDot(m_Controls, type);
        m_CheckedTypes.push_back(type);
    }
}

void TA03MissionPage::OnTabChanged(int index) {
    // Rebuilt from the whole table on each change, keeping the table's row order within the tab.
    m_CurrentConfigs.clear();
    for (const auto& row : missionConfigs())
        if (static_cast<int>(row->type) == index) m_CurrentConfigs.push_back(row);
    const bool memberTab = index == static_cast<int>(TA03MissionType::队员进阶);
    FillMissionTab(m_Controls, m_MissionItemSpawner, m_MissionItems, m_CurrentConfigs, memberTab,
                   TA03MissionConfig::targetMemberIds, index);
}

void TA03MissionPage::OnMissionStatusChangedHandler() {
    for (TA03MissionItem* cell : m_MissionItems) cell->Refresh();
}

}  // namespace game
