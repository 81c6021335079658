/*
 * Takes progress values for event TA04 and draws its missions page from the same counters. Apart
 * from 累计充值, a value is sent to the backend first and reaches the current record's progressDict
 * only after it was accepted; the status event can then make a listening page refresh its cells.
 * Counters are addressed by a key made from type, member id and a daily flag, so writers and
 * readers must build it alike. OnInit has to build the controls before the tab and dot code use
 * them.
 */
#include "game/events/missions/TA04MissionPage.hpp"

#include <algorithm>

#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/events/core/TA04Entry.hpp"
#include "game/events/missions/EventMissionRequest.hpp"

namespace game {

namespace {
using Member = MissionReport::Member;
using Counters = std::map<int, int>;

// Uses find rather than operator[], so reading a missing key gives 0 without adding it to the
// dictionary.
int TA04MissionPageStored(const Counters& counters, int key) {
    auto it = counters.find(key);
    return it == counters.end() ? 0 : it->second;
}

// Sends the report; on success `apply` changes the counters of the record then current, and the
// event is raised when `raise` holds.
template <class Apply>
engine::Task<void> TA04MissionPageReportAsync(TA04MissionType type, int value, Member form, int memberIndex, bool raise, Apply apply) {
    engine::Task<bool> send = SendMissionReportAsync({"ta04", static_cast<int>(type), value, form, memberIndex});
    // The record is tested after the wait because it may have been replaced or dropped while the
    // report was under way. On a refusal or without a record nothing changes and no event is
    // raised.
    if (!co_await std::move(send) || !GameData::current) co_return;
    apply(GameData::current->TA04Data.progressDict);
    if (raise) TA04MissionPage::OnMissionStatusChanged.Invoke(type);
}

int Key(TA04MissionType type, int memberId, bool daily = false) {
    return TA04MissionConfig::CalculateKey(type, memberId, daily);
}
}  // namespace

const std::vector<std::shared_ptr<TA04MissionConfig>>& TA04MissionPage::missionConfigs() {
    return ConfigLoader::Shared<TA04MissionConfig>();
}

int TA04MissionPage::GetProgress(const TA04MissionConfig& row, int memberId) {
    if (!GameData::current) return 0;
    return TA04MissionPageStored(GameData::current->TA04Data.progressDict, Key(row.type, memberId, row.isDaily));
}

void TA04MissionPage::ModifyMission(TA04MissionType type, int value, const std::vector<int>& args) {
    if (!TA04Entry::isInProgress() || !GameData::current) return;
    Counters& counters = GameData::current->TA04Data.progressDict;
    // The callback runs after ModifyMission may have returned, so it holds key and value by copy
    // and gets the dictionary as an argument instead of using `counters`.
    const auto set = [](int key, int v) { return [key, v](Counters& c) { c[key] = v; }; };
    switch (type) {
    case TA04MissionType::队员进阶: {
        if (args.empty()) return;
        const int member = args[0];
        // The report carries the member's position in targetMemberIds, while the counter key uses
        // the member id itself. A negative position means the member is not a target, and nothing
        // is sent.
        const int index = MemberIndex(TA04MissionConfig::targetMemberIds, member);
        if (index < 0) return;
        if (!HasThreshold(missionConfigs(), type, value)) return;  // only the table's thresholds count
        const int key = Key(type, member);
        // This counter only rises here: with 5 stored, a value of 3 or 5 sends nothing.
        if (TA04MissionPageStored(counters, key) >= value) return;
        TA04MissionPageReportAsync(type, value, Member::Index, index, true, set(key, value)).Forget();
        return;
    }
    // Adds at once, with no report and no event; a missing key starts from 0.
    case TA04MissionType::累计充值: counters[Key(type, -1)] += value; return;
    case TA04MissionType::最高积分: {
        const int dailyKey = Key(type, -1, true);
        const int key = Key(type, -1);
        const int daily = TA04MissionPageStored(counters, dailyKey);
        const int best = TA04MissionPageStored(counters, key);
        // Skipped only when neither maximum can rise. With 300 for the day and 900 overall, a
        // value of 500 is still sent; the daily counter becomes 500 and the overall one stays 900.
        if (daily >= value && best >= value) return;
        // The maxima are taken over the counters as read now.
        TA04MissionPageReportAsync(type, value, Member::None, -1, true, [=](Counters& c) {
            c[dailyKey] = std::max(daily, value);
            c[key] = std::max(best, value);
        }).Forget();
        return;
    }
    case TA04MissionType::最高连击: {
        const int key = Key(type, -1);
        if (TA04MissionPageStored(counters, key) >= value) return;
        TA04MissionPageReportAsync(type, value, Member::None, -1, true, set(key, value)).Forget();
        return;
    }
    default: {
        const int key = Key(type, -1);
        // Here `value` is an increment, not a new total: 4 stored and 2 reported give 6. The
        // addition reads the counter when the reply arrives, so two overlapping reports both
        // count.
        TA04MissionPageReportAsync(type, value, Member::None, -1, true, [key, value](Counters& c) { c[key] += value; }).Forget();
        return;
    }
    }
}

void TA04MissionPage::ModifyMissionForcibly(TA04MissionType type, int value, const std::vector<int>& args) {
    if (!TA04Entry::isInProgress() || args.empty()) return;
    const int member = args[0];
    const int index = MemberIndex(TA04MissionConfig::targetMemberIds, member);
    if (index < 0) return;
    const int key = Key(type, member);
    // The record is not read before sending, so its null test is left to the report helper.
    // Passing false for `raise` keeps listeners of the status event from being called.
    TA04MissionPageReportAsync(type, value, Member::Index, index, false, [key, value](Counters& c) { c[key] = value; }).Forget();
}

}  // namespace game

namespace game {

// ---- the page

namespace {
// Tab 0 gathers 异元入侵 and the two friend types.
int TA04TabOf(TA04MissionType type) {
    // For the other types the enum's number is also the tab index, so the enum values and the
    // order of the titles in OnInit have to agree.
    switch (type) {
    case TA04MissionType::好友助力:
    case TA04MissionType::好友获力: return 0;
    default: return static_cast<int>(type);
    }
}
}  // namespace

bool TA04MissionPage::CheckRedDot(const TA04MissionConfig& config) {
    if (!GameData::current) return false;
    if (config.type == TA04MissionType::最高积分 || config.type == TA04MissionType::最高连击) return false;
    const TA04Data& data = GameData::current->TA04Data;
    // The counter with the daily flag cleared; the received test with the row's own id.
    auto reached = [&](int member) {
        // A row with progress 10 gives a dot from a counter of 10 upward, until its reward id for
        // that member is in the received list.
        return TA04MissionPageStored(data.progressDict, Key(config.type, member, false)) >= config.progress &&
               !MissionReceived(data.rewardReceivedIds, config.CalculateID(member));
    };
    // Types without members use -1 as member id; for 队员进阶 one target with an unclaimed reward is
    // enough.
    if (config.type != TA04MissionType::队员进阶) return reached(-1);
    const auto& targets = TA04MissionConfig::targetMemberIds;
    return std::any_of(targets.begin(), targets.end(), reached);
}

bool TA04MissionPage::CheckRedDot() {
    const auto& rows = missionConfigs();
    return std::any_of(rows.begin(), rows.end(), [](const auto& row) { return row && CheckRedDot(*row); });
}

void TA04MissionPage::OnInit() {
    m_Controls = BuildMissionPageTree(GetGameObject(), {"异元入侵", "资源收集", "队员进阶", "累计招募", "累计充值"},
                                      TA04Entry::duration());
    m_TabListener = m_Controls.tabSwitcher->onTabChanged().AddListener([this](int index) { OnTabChanged(index); });
    // Fills the first tab directly, without relying on the switcher to report its initial tab.
    OnTabChanged(0);
    // The event is static and can outlive a page, and the handler captures `this`, so the
    // subscription is kept with the page.
    m_StatusListener = OnMissionStatusChanged.AddListener([this](TA04MissionType) { OnMissionStatusChangedHandler(); });
}

void TA04MissionPage::OnShow() {
    m_CheckedTypes.clear();
    ClearMissionTabDots(m_Controls, false);
    for (const auto& row : missionConfigs()) {
        const int type = static_cast<int>(row->type);
        if (row->type == TA04MissionType::最高积分 || row->type == TA04MissionType::最高连击) continue;
        // A type enters the list only once one of its rows gave a dot. Later rows of that type are
        // then skipped, while a type whose first row has nothing to claim is tested again with its
        // next row.
        if (std::find(m_CheckedTypes.begin(), m_CheckedTypes.end(), type) != m_CheckedTypes.end()) continue;
        if (!CheckRedDot(*row)) continue;
        ShowMissionTabDot(m_Controls, TA04TabOf(row->type));
        m_CheckedTypes.push_back(type);
    }
}

void TA04MissionPage::OnRefresh() {
    for (TA04MissionItem* cell : m_MissionItems) cell->Refresh();
}

void TA04MissionPage::OnTabChanged(int index) {
    // The rows are collected anew for the tab; the score and combo types are left out even if
    // their number equals the index.
    m_CurrentConfigs.clear();
    for (const auto& row : missionConfigs())
        if (TA04TabOf(row->type) == index && row->type != TA04MissionType::最高积分 &&
            row->type != TA04MissionType::最高连击)
            m_CurrentConfigs.push_back(row);
    const bool memberTab = index == static_cast<int>(TA04MissionType::队员进阶);
    FillMissionTab(m_Controls, m_MissionItemSpawner, m_MissionItems, m_CurrentConfigs, memberTab,
                   TA04MissionConfig::targetMemberIds, index);
}

void TA04MissionPage::OnMissionStatusChangedHandler() { Refresh(); }

}  // namespace game
