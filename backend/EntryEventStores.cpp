// The entry service's "activity" "buyStoreItem" {index} of the four timed activities and of the
// activity centre. A purchase names a row of the event's store table; it is refused for an unknown
// row, a row whose limit for the event is reached or too little of the event's currency, and
// otherwise takes the price, counts the purchase in the event record's storeBoughtCountDict and
// grants the row's goods. The timed activities answer the granted item records (the goods first);
// the centre sells the alternative of its row that the period's choices name (storeIndexs of the
// fixture "activity/center.json") and answers a reward response. The timed activities sell while
// their panels open: from the start until a day after the end.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "backend/StateRewards.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr std::int64_t STORE_INT_MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t STORE_INT_MIN = std::numeric_limits<std::int32_t>::min();
constexpr int STORE_ITEM_REWARD = 4;
constexpr const char* STORE_NO_ROW = "商品不存在";
constexpr const char* STORE_SOLD_OUT = "已达购买上限";
constexpr const char* STORE_NOT_STARTED = "活动尚未开始";
constexpr const char* STORE_ENDED = "活动已结束";

struct StoreRow {
    std::int64_t price = 0;
    std::int64_t limitCount = 0;  // below 1: no limit
    std::vector<std::vector<EntryService::RewardRow>> goods;  // the alternatives; one for the timed activities
};

struct StoreMember {
    const char* command;
    const char* table;
    const char* record;  // the event record's key in the stored state
    int currency;
    const char* shortage;
    bool center;
};

constexpr StoreMember STORE_MEMBERS[] = {
    {"timedActivity01", "TA01StoreConfig", "TA01Data", 409018, "助战积分数量不足", false},
    {"timedActivity02", "TA02StoreConfig", "TA02Data", 409021, "永冻冰块数量不足", false},
    {"ta03", "TA03StoreConfig", "TA03Data", 409037, "迷雾罗盘数量不足", false},
    {"ta04", "TA04StoreConfig", "TA04Data", 409039, "道具数量不足", false},
    {"center", "ActivityCenterStoreConfig", "activityCenterData", 409042, "道具数量不足", true},
};

std::int64_t StoreRowInt(const json::object& row, const char* key, std::int64_t low, const char* table) {
    const auto v = IntIn(row, key, low, STORE_INT_MAX);
    if (!v) throw std::runtime_error(std::string("table ") + table + ": " + key + " is no integer in range");
    return *v;
}

std::vector<EntryService::RewardRow> StoreGoods(const json::value& goods, const StoreMember& m) {
    json::object asRow{{"rewards", json::array{goods}}};
    std::vector<EntryService::RewardRow> rewards = TableRewards(asRow, m.table);
    // The timed activities answer item records only: every goods of theirs must be one.
    if (!m.center && rewards.front().rewardType != STORE_ITEM_REWARD)
        throw std::runtime_error(std::string("table ") + m.table + ": goods is no item");
    return rewards;
}

std::map<std::int64_t, StoreRow> ReadStore(const std::string& configDir, const StoreMember& m) {
    std::map<std::int64_t, StoreRow> rows;
    for (const json::value& v : ReadTable(configDir, m.table)) {
        if (!v.is_object()) throw std::runtime_error(std::string("table ") + m.table + ": a row is no object");
        const json::object& o = v.as_object();
        StoreRow row;
        const std::int64_t index = StoreRowInt(o, "index", m.center ? 1 : 0, m.table);
        row.price = StoreRowInt(o, "price", 0, m.table);
        row.limitCount = IntIn(o, "limitCount", STORE_INT_MIN, STORE_INT_MAX).value_or(0);
        const json::value* goods = o.if_contains("goods");
        if (!goods || (m.center ? !goods->is_array() : !goods->is_object()))
            throw std::runtime_error(std::string("table ") + m.table + ": goods is missing or of another form");
        if (m.center)
            for (const json::value& g : goods->as_array()) row.goods.push_back(StoreGoods(g, m));
        else
            row.goods.push_back(StoreGoods(*goods, m));
        if (!rows.emplace(index, std::move(row)).second)
            throw std::runtime_error(std::string("table ") + m.table + ": index " + std::to_string(index) + " twice");
    }
    return rows;
}

// The period's choice per centre row position; none without the fixture.
std::vector<std::int64_t> ReadCenterChoices(const std::string& fixtureDir) {
    std::ifstream in(fixtureDir + "/activity/center.json", std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    const json::value doc = json::parse(text.str());
    const json::value* list = doc.is_object() ? doc.as_object().if_contains("storeIndexs") : nullptr;
    if (!list || !list->is_array()) throw std::runtime_error("activity/center.json: storeIndexs is no list");
    std::vector<std::int64_t> choices;
    for (const json::value& v : list->as_array()) {
        if (!v.is_int64()) throw std::runtime_error("activity/center.json: a store index is no integer");
        choices.push_back(v.as_int64());
    }
    return choices;
}

json::array StoreRewardRecords(const std::vector<EntryService::RewardRow>& rewards) {
    json::array out;
    for (const EntryService::RewardRow& r : rewards)
        out.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}});
    return out;
}

// The checks and the purchase over the caller's stored state.
std::string BuyStoreItem(const StoreMember& m, const std::map<std::int64_t, StoreRow>& rows,
                         const std::vector<std::int64_t>& choices, const json::object& p, json::object& state) {
    const auto index = IntIn(p, "index", STORE_INT_MIN, STORE_INT_MAX);
    if (!index) return BadParameter("index");
    const auto row = rows.find(*index);
    if (row == rows.end()) return Refuse(STORE_NO_ROW);
    std::size_t alternative = 0;
    if (m.center) {
        // A row outside the period's choices, or a choice outside the row's goods, is not on offer.
        const std::int64_t position = *index - 1;
        if (position < 0 || position >= static_cast<std::int64_t>(choices.size())) return Refuse(STORE_NO_ROW);
        const std::int64_t choice = choices[static_cast<std::size_t>(position)];
        if (choice < 0 || choice >= static_cast<std::int64_t>(row->second.goods.size())) return Refuse(STORE_NO_ROW);
        alternative = static_cast<std::size_t>(choice);
    }
    const std::string key = std::to_string(*index);
    const std::int64_t bought = StoredInt(ObjectMember(ObjectMember(state, m.record), "storeBoughtCountDict"), key.c_str(), 0);
    if (row->second.limitCount >= 1 && bought >= row->second.limitCount) return Refuse(STORE_SOLD_OUT);
    if (HeldCount(state, m.currency) < row->second.price) return Refuse(m.shortage);
    TakeItems(state, m.currency, row->second.price);
    const std::vector<EntryService::RewardRow>& goods = row->second.goods[alternative];
    json::array granted = Credit(goods, state);
    // Crediting may add members to the state, so the record is looked up again.
    ObjectMember(ObjectMember(state, m.record), "storeBoughtCountDict")[key] = bought + 1;
    if (!m.center) return Ok(std::move(granted));
    return Ok(json::object{{"rewards", StoreRewardRecords(goods)}, {"itemDatas", std::move(granted)}});
}

}  // namespace

void EntryService::RegisterEventStores(const std::string& configDir, const std::string& fixtureDir) {
    const auto choices = std::make_shared<const std::vector<std::int64_t>>(ReadCenterChoices(fixtureDir));
    for (const StoreMember& m : STORE_MEMBERS) {
        const auto rows = std::make_shared<const std::map<std::int64_t, StoreRow>>(ReadStore(configDir, m));
        const StoreMember* member = &m;
        ServeActivity(m.command, "buyStoreItem", EditHandler([this, member, rows, choices](const json::object& p, json::object& state) {
            if (!member->center) {
                // m_Mutex is held by the edit.
                const auto [start, end] = DurationOf(member->command);
                const auto from = ParseOffsetTime(start), to = ParseOffsetTime(end);
                const auto now = std::chrono::time_point_cast<std::chrono::seconds>(Now());
                if (!from || !to) return Refuse(STORE_ENDED);
                if (now < *from) return Refuse(STORE_NOT_STARTED);
                if (now > *to + std::chrono::days(1)) return Refuse(STORE_ENDED);
            }
            return BuyStoreItem(*member, *rows, *choices, p, state);
        }));
    }
}

}  // namespace backend
