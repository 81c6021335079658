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
    return TA03MissionPageStored(GameData::current->TA03Data.progressDict, TA03MissionConfig::CalculateKey(row.type, memberId));
}

void TA03MissionPage::ModifyMission(TA03MissionType type, int value, const std::vector<int>& args) {
    if (!TA03Entry::isInProgress() || !GameData::current) return;
    std::map<int, int>& counters = GameData::current->TA03Data.progressDict;
    using Member = MissionReport::Member;
    switch (type) {
    case TA03MissionType::车辆升级: {
        const int key = TA03MissionConfig::CalculateKey(type, -1);
        if (TA03MissionPageStored(counters, key) >= value) return;
        TA03MissionPageReportAsync(type, value, Member::None, -1, [key, value](std::map<int, int>& c) { c[key] = value; }).Forget();
        return;
    }
    case TA03MissionType::队员进阶: {
        if (args.empty()) return;
        const int member = args[0];
        const int index = MemberIndex(TA03MissionConfig::targetMemberIds, member);
        if (index < 0) return;
        if (!HasThreshold(missionConfigs(), type, value)) return;  // only the table's thresholds count
        const int key = TA03MissionConfig::CalculateKey(type, member);
        if (TA03MissionPageStored(counters, key) >= value) return;
        TA03MissionPageReportAsync(type, value, Member::Index, index, [key, value](std::map<int, int>& c) { c[key] = value; }).Forget();
        return;
    }
    case TA03MissionType::累计充值: counters[TA03MissionConfig::CalculateKey(type, -1)] += value; return;
    default: {
        const int key = TA03MissionConfig::CalculateKey(type, -1);
        TA03MissionPageReportAsync(type, value, Member::None, -1, [key, value](std::map<int, int>& c) { c[key] += value; }).Forget();
        return;
    }
    }
}

}  // namespace game
