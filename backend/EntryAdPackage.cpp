// The ad packages of the entry service: "data" "adPackage" with the operation receiveBadge or
// receiveChip takes the next package of that series in the client's AdPackageConfig table once the
// stored next time has passed, credits its rewards and sets the next time from its own cooldown.
// A cycle's new series is not dealt here: the counts only grow.
#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr const char* TABLE = "AdPackageConfig";
constexpr std::int64_t MAX_COOLDOWN_MINUTES = 366 * 24 * 60;
constexpr const char* SERIES_USED_UP = "广告礼包已全部领取";
constexpr const char* COOLING_DOWN = "礼包冷却中";

struct AdPackage {
    std::int64_t index = 0;
    std::int64_t cooldownMinutes = 0;
    std::vector<EntryService::RewardRow> rewards;
};
using AdSeries = std::array<std::vector<AdPackage>, 2>;  // by package type

struct AdKind {
    const char* operation;
    std::size_t type;
    const char* countKey;
    const char* nextKey;
};
constexpr std::array<AdKind, 2> AD_KINDS{{{"receiveBadge", 0, "badgeAdReceiveCount", "badgeAdNextTime"},
                                          {"receiveChip", 1, "chipAdReceiveCount", "chipAdNextTime"}}};

std::int64_t RowInt(const json::object& row, const char* key, std::int64_t low, std::int64_t high) {
    const auto v = IntIn(row, key, low, high);
    if (!v) throw std::runtime_error(std::string("table ") + TABLE + ": " + key + " is no integer in range");
    return *v;
}

// Rows of a type in ascending index, as the client counts its series.
AdSeries ReadSeries(const std::string& configDir) {
    AdSeries series;
    for (const json::value& value : ReadTable(configDir, TABLE)) {
        if (!value.is_object()) throw std::runtime_error(std::string("table ") + TABLE + ": a row is no object");
        const json::object& row = value.as_object();
        std::vector<AdPackage>& rows = series.at(static_cast<std::size_t>(RowInt(row, "type", 0, 1)));
        AdPackage package{RowInt(row, "index", 1, 1000), RowInt(row, "cooldownMinutes", 0, MAX_COOLDOWN_MINUTES),
                          EntryService::RewardsOfRow(row, TABLE)};
        if (!rows.empty() && package.index <= rows.back().index)
            throw std::runtime_error(std::string("table ") + TABLE + ": indexes of a type are not ascending");
        rows.push_back(std::move(package));
    }
    return series;
}

json::array RewardRecords(const std::vector<EntryService::RewardRow>& rewards) {
    json::array out;
    for (const EntryService::RewardRow& r : rewards)
        out.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}});
    return out;
}

}  // namespace

void EntryService::RegisterAdPackage(const std::string& configDir) {
    const auto series = std::make_shared<const AdSeries>(ReadSeries(configDir));
    RegisterEdit("data", "adPackage", [this, series](const json::object& p, json::object& state) -> std::string {
        const json::value* operation = p.if_contains("operation");
        const auto kind = std::find_if(AD_KINDS.begin(), AD_KINDS.end(), [operation](const AdKind& k) {
            return operation && operation->is_string() && operation->as_string() == k.operation;
        });
        if (kind == AD_KINDS.end()) return BadParameter("operation");
        const std::vector<AdPackage>& rows = (*series)[kind->type];
        const json::object& ad = ObjectMember(state, "adData");
        const std::int64_t count = std::max<std::int64_t>(0, StoredInt(ad, kind->countKey, 0));
        if (rows.empty() || count >= rows.back().index) return Refuse(SERIES_USED_UP);
        const auto now = Now();
        if (const auto next = ParseIso(ad.if_contains(kind->nextKey)); next && *next > now) return Refuse(COOLING_DOWN);
        const auto taken = std::find_if(rows.begin(), rows.end(), [count](const AdPackage& r) { return r.index == count + 1; });
        if (taken == rows.end()) return Refuse(SERIES_USED_UP);  // a gap in the table's indexes
        json::array items = CreditRewards(taken->rewards, state);
        // Crediting may add members to the state, so the record is looked up again.
        json::object& stored = ObjectMember(state, "adData");
        stored[kind->countKey] = count + 1;
        stored[kind->nextKey] = IsoText(now + std::chrono::minutes(taken->cooldownMinutes));
        return Ok(json::object{{"rewards", RewardRecords(taken->rewards)}, {"itemDatas", std::move(items)}});
    });
}

}  // namespace backend
