// The logistics services of the entry service: "data" "redeemLogisticsService" takes 30 logistics
// experience for days of material turnover (7 onto a held service, else 6, as the client adds them)
// and sends the player a mail of it, pushed after the reply's state is stored. A refusal changes
// nothing and sends nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr std::int64_t LOGISTICS_REDEEM_EXP = 30;
constexpr const char* LOGISTICS_EXP_SHORT = "后勤经验不足";
constexpr const char* LOGISTICS_MATERIAL_TURNOVER = "0";  // LogisticsServiceType 物资周转

}  // namespace

void EntryService::RegisterLogistics() {
    // The days granted by the last successful redeem, read once its edit is stored.
    auto granted = std::make_shared<std::optional<std::int64_t>>();
    auto edit = EditHandler([granted](const json::object& p, json::object& state) -> std::string {
        if (p.size() != 1) return BadParameter("command");
        const std::int64_t exp = StoredInt(state, "logisticsExp", 0);
        if (exp < LOGISTICS_REDEEM_EXP) return Refuse(LOGISTICS_EXP_SHORT);
        json::object& days = ObjectMember(ObjectMember(state, "flags"), "logisticsServiceRemainDaysDict");
        const json::value* held = days.if_contains(LOGISTICS_MATERIAL_TURNOVER);
        const std::int64_t before = held && held->is_int64() ? held->as_int64() : 0;
        // A permanent service (-1) stays permanent.
        const std::int64_t added = before != 0 ? 7 : 6;
        if (before >= 0) days[LOGISTICS_MATERIAL_TURNOVER] = before + added;
        state["logisticsExp"] = exp - LOGISTICS_REDEEM_EXP;
        *granted = added;
        return Ok("");
    });
    Serve("data", "redeemLogisticsService", [this, granted, edit = std::move(edit)](const CallContext& c) {
        Note(c);
        granted->reset();
        std::string reply = edit(c);
        if (Succeeded(reply) && *granted) {
            const std::string count = std::to_string(**granted);
            json::object mail{{"title", "后勤服务兑换"},
                              {"content", "已为您兑换{0}天物资周转服务"},
                              {"contentParams", json::array{json::string(count)}}};
            SendMail(c.uid, json::serialize(mail));
        }
        return reply;
    });
}

}  // namespace backend
