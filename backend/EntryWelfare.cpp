// The daily welfare of the entry service: "data" "receiveDailyWelfare" claims the reel cell `index`
// of the welfare table, once a day (the daily reset clears the flag), or while one of the six claims
// of the "BT" edition is left; "data" "ce" "recoverDailyWelfareCount" gives one BT claim back, at most
// one per ten minutes.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/Protocol.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr std::int64_t WELFARE_BT_CLAIMS = 6;
constexpr auto WELFARE_RECOVER_PERIOD = std::chrono::minutes(10);
// The client's timer ticks from its own start; its calls may come a little before ten minutes of ours.
constexpr auto WELFARE_RECOVER_SLACK = std::chrono::seconds(30);
// Backend-only: when the last BT claim came back (or the first of the claims in use was made).
constexpr const char* WELFARE_RECOVER_TIME = "dailyWelfareRecoverTime";

}  // namespace

void EntryService::RegisterWelfare(const std::string& configDir) {
    std::vector<std::vector<RewardRow>> reel;
    for (const json::value& row : ReadTable(configDir, "DailyWelfareConfig")) {
        if (!row.is_object() || !row.as_object().contains("reward"))
            throw std::runtime_error("table DailyWelfareConfig: a row is no object with a reward");
        json::object asList{{"rewards", json::array{row.as_object().at("reward")}}};
        reel.push_back(RewardsOfRow(asList, "DailyWelfareConfig"));
    }

    RegisterEdit("data", "receiveDailyWelfare", [this, reel](const json::object& p, json::object& state) -> std::string {
        if (reel.empty()) return Refuse("每日福利未开放");
        const auto index = IntIn(p, "index", 0, static_cast<std::int64_t>(reel.size()) - 1);
        if (!index) return BadParameter("index");
        if (m_WelfareBTEdition) {
            json::object& cheat = ObjectMember(state, "cheatEngineData");
            const std::int64_t used = std::max<std::int64_t>(0, StoredInt(cheat, "dailyWelfareReceivedCount", 0));
            if (used >= WELFARE_BT_CLAIMS) return Refuse("今日领取次数已用完");
            cheat["dailyWelfareReceivedCount"] = used + 1;
            if (used == 0) state[WELFARE_RECOVER_TIME] = IsoText(Now());
        } else {
            json::object& flags = ObjectMember(state, "flags");
            const json::value* done = flags.if_contains("dailyWelfareReceived");
            if (done && done->is_bool() && done->as_bool()) return Refuse("今日已领取");
            flags["dailyWelfareReceived"] = true;
        }
        return Ok(CreditRewards(reel[static_cast<std::size_t>(*index)], state));
    });

    ServeOperation("data", "ce", "recoverDailyWelfareCount", EditHandler([this](const json::object&, json::object& state) -> std::string {
        if (!m_WelfareBTEdition) return Refuse("当前版本无需恢复次数");
        const std::int64_t used = StoredInt(ObjectMember(state, "cheatEngineData"), "dailyWelfareReceivedCount", 0);
        if (used < 1) return Refuse("没有可恢复的次数");
        const auto now = Now();
        const std::optional<std::chrono::sys_seconds> last = ParseIso(state.if_contains(WELFARE_RECOVER_TIME));
        if (last && now + WELFARE_RECOVER_SLACK < *last + WELFARE_RECOVER_PERIOD) return Refuse("恢复时间未到");
        ObjectMember(state, "cheatEngineData")["dailyWelfareReceivedCount"] = used - 1;
        state[WELFARE_RECOVER_TIME] = IsoText(now);
        return Ok(json::string(""));
    }));
}

}  // namespace backend
