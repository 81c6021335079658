// The intelligence collection of "member" in the entry service: one or ten collections drawn by the
// weights of the client's collection table, with a big bundle (60 pieces or more) at the latest on
// the 40th collection since the last one; paid with intelligence badges or else snow-fox badges
// (the server-opening price while that activity runs on a server opened at its start); the focus
// target that a special draw gives, and the list of items that may be the focus. Every parameter is
// checked and a refusal changes nothing.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/core/SafeFile.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr int INTELLIGENCE_BADGE_ID = 409012;
constexpr std::int64_t COLLECT_ONCE_COST = 400;
constexpr std::int64_t SOA_SINGLE_COST = 320;
// Each of a ten; no logistics service grants a ten-draw privilege in this backend.
constexpr std::int64_t COLLECT_TEN_UNIT_COST = 360;
constexpr std::int64_t SOA_TEN_UNIT_COST = 288;  // 360 x 0.8
constexpr float SOA_TEN_FACTOR = 0.8f;
constexpr std::int64_t SOA_COLLECT_LIMIT = 100;
constexpr std::int64_t FALL_BACK_TIMES = 40;
constexpr int FIRST_BUNDLE_ID = 500001, LAST_BUNDLE_ID = 500098;
constexpr std::int64_t BIG_BUNDLE_COUNT = 60;
constexpr int PROP_TYPE_MEMBER_INTELLIGENCE = 1;  // 指定角色情报: useParams[0] names the member
constexpr std::size_t KIND_COUNT = 3;             // 三星角色情报, 四星角色情报, 特殊角色情报
constexpr std::size_t SPECIAL = 2;
constexpr std::size_t MAX_FIXTURE_BYTES = 1 << 20;

constexpr const char* NOTHING_TO_COLLECT = "没有可收集的情报";
constexpr const char* NOT_FOCUSABLE = "该情报不可重点关注";

struct CollectRow {
    std::size_t kind = 0;
    std::int64_t count = 0;
    std::int64_t weight = 0;
};

struct IntelligenceTables {
    std::vector<CollectRow> rows;
    std::array<std::vector<int>, KIND_COUNT> pools;  // item ids by intelligence kind, table order
    std::optional<std::int64_t> openingTimeMs;       // the servers' opening instant
};

std::int64_t RowInt(const json::object& row, const char* key, const char* table) {
    const json::value* v = row.if_contains(key);
    if (!v || !v->is_int64()) throw std::runtime_error(std::string("table ") + table + ": bad " + key);
    return v->as_int64();
}

// A rare character has 1 as the thousands digit of its id.
bool IsRare(std::int64_t id) { return (id / 1000) % 10 == 1; }

IntelligenceTables ReadTables(const std::string& configDir, const std::string& fixtureDir) {
    IntelligenceTables tables;
    for (const json::value& v : ReadTable(configDir, "IntelligenceCollectConfig")) {
        if (!v.is_object()) throw std::runtime_error("table IntelligenceCollectConfig: a row is no object");
        const json::object& o = v.as_object();
        const std::int64_t kind = RowInt(o, "intelligenceType", "IntelligenceCollectConfig");
        const std::int64_t count = RowInt(o, "intelligenceCount", "IntelligenceCollectConfig");
        const std::int64_t weight = RowInt(o, "weight", "IntelligenceCollectConfig");
        if (kind < 0 || kind >= static_cast<std::int64_t>(KIND_COUNT) || count < 1 || weight < 0)
            throw std::runtime_error("table IntelligenceCollectConfig: a row is out of range");
        tables.rows.push_back({static_cast<std::size_t>(kind), count, weight});
    }
    std::map<std::int64_t, std::int64_t> rarityById;
    for (const json::value& v : ReadTable(configDir, "CharacterConfig"))
        if (v.is_object()) rarityById[StoredInt(v.as_object(), "id", 0)] = StoredInt(v.as_object(), "rarity", 0);
    for (const json::value& v : ReadTable(configDir, "PropData")) {
        if (!v.is_object()) continue;
        const json::object& o = v.as_object();
        const std::int64_t id = StoredInt(o, "id", 0);
        const json::value* params = o.if_contains("useParams");
        if (StoredInt(o, "propType", -1) != PROP_TYPE_MEMBER_INTELLIGENCE || id < FIRST_BUNDLE_ID || id > LAST_BUNDLE_ID ||
            !params || !params->is_array() || params->as_array().empty() || !params->as_array()[0].is_int64())
            continue;
        const std::int64_t member = params->as_array()[0].as_int64();
        const auto rarity = rarityById.find(member);
        if (rarity == rarityById.end()) continue;
        tables.pools[rarity->second >= 4 ? 1 : 0].push_back(static_cast<int>(id));
        if (IsRare(member)) tables.pools[SPECIAL].push_back(static_cast<int>(id));
    }
    // The instant every server opened at, as the client reads it from the server configuration.
    if (engine::FileText file = engine::ReadRegularFile(fixtureDir + "/server_config/main.json", MAX_FIXTURE_BYTES)) {
        boost::system::error_code ec;
        const json::value config = json::parse(file.text, ec);
        const json::value* opening = !ec && config.is_object() ? config.as_object().if_contains("openingTime") : nullptr;
        const json::value* ms = opening && opening->is_object() ? opening->as_object().if_contains("$date") : nullptr;
        if (ms && ms->is_int64()) tables.openingTimeMs = ms->as_int64();
    }
    return tables;
}

// "YYYY-MM-DDThh:mm:ss+hh:mm" as milliseconds since 1970; none for another text.
std::optional<std::int64_t> IsoMilliseconds(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, oh = 0, om = 0;
    char sign = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d", &y, &mo, &d, &h, &mi, &s, &sign, &oh, &om) != 9 ||
        (sign != '+' && sign != '-'))
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    if (!date.ok()) return std::nullopt;
    const minutes offset = (sign == '+' ? 1 : -1) * (hours(oh) + minutes(om));
    const auto local = sys_days(date) + hours(h) + minutes(mi) + seconds(s);
    return duration_cast<milliseconds>((local - offset).time_since_epoch()).count();
}

std::int64_t NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

json::object* FindItem(json::object& state, int id) {
    for (json::value& item : ItemList(state, id / 100000))
        if (item.is_object() && StoredInt(item.as_object(), "id", 0) == id) return &item.as_object();
    return nullptr;
}

std::int64_t Held(json::object& state, int id) {
    const json::object* item = FindItem(state, id);
    return item ? std::max<std::int64_t>(0, StoredInt(*item, "count", 0)) : 0;
}

bool IsFocusable(const IntelligenceTables& tables, std::int64_t id) {
    const std::vector<int>& pool = tables.pools[SPECIAL];
    return std::find(pool.begin(), pool.end(), id) != pool.end();
}

// Draws one collection and counts the pity as the client does: a big bundle starts it again. The
// flags are looked up at each draw: a reference into the state ends when the state gains a key.
class Collector {
public:
    Collector(const IntelligenceTables& tables, std::mt19937_64& random) : m_Tables(tables), m_Random(random) {}

    // A row whose kind has items; none when no row has.
    bool CanDraw() const {
        return std::any_of(m_Tables.rows.begin(), m_Tables.rows.end(),
                           [&](const CollectRow& row) { return !m_Tables.pools[row.kind].empty(); });
    }

    json::object Draw(json::object& state) {
        json::object& flags = ObjectMember(state, "flags");
        const std::int64_t pity = StoredInt(flags, "collectCount", 0);
        const CollectRow& row = PickRow(pity >= FALL_BACK_TIMES - 1);
        const std::vector<int>& pool = m_Tables.pools[row.kind];
        const std::int64_t focus = StoredInt(flags, "attentionIntelligenceId", 0);
        const int id = row.kind == SPECIAL && IsFocusable(m_Tables, focus)
                           ? static_cast<int>(focus)
                           : pool[static_cast<std::size_t>(m_Random() % pool.size())];
        flags["collectCount"] = row.count >= BIG_BUNDLE_COUNT ? 0 : pity + 1;
        return json::object{{"$type", "PropData"}, {"id", id}, {"count", row.count}};
    }

private:
    // By weight among the drawable rows (only big ones when the pity is due, if there are any);
    // rows whose weights are all 0 give the first of them.
    const CollectRow& PickRow(bool bigOnly) {
        std::vector<const CollectRow*> rows;
        for (const CollectRow& row : m_Tables.rows)
            if (!m_Tables.pools[row.kind].empty() && (!bigOnly || row.count >= BIG_BUNDLE_COUNT)) rows.push_back(&row);
        if (rows.empty()) return PickRow(false);
        std::uint64_t total = 0;
        for (const CollectRow* row : rows) total += static_cast<std::uint64_t>(row->weight);
        if (total == 0) return *rows.front();
        std::uint64_t roll = m_Random() % total;
        for (const CollectRow* row : rows) {
            if (roll < static_cast<std::uint64_t>(row->weight)) return *row;
            roll -= static_cast<std::uint64_t>(row->weight);
        }
        return *rows.back();
    }

    const IntelligenceTables& m_Tables;
    std::mt19937_64& m_Random;
};

// Snow-fox price of `count` collections and how many of them are bought at the discount; a ten's
// unit price less the logistics services' ten discount (`percent`), as the client reckons it.
std::pair<std::int64_t, std::int64_t> SnowFoxPrice(std::int64_t count, bool discount, std::int64_t soaCount,
                                                   std::int64_t percent) {
    const std::int64_t discounted = discount ? std::clamp<std::int64_t>(SOA_COLLECT_LIMIT - soaCount, 0, count) : 0;
    if (count == 1) return {discounted ? SOA_SINGLE_COST : COLLECT_ONCE_COST, discounted};
    const std::int64_t unit = Discounted(COLLECT_TEN_UNIT_COST, percent);
    const std::int64_t soaUnit =
        percent < 1 ? SOA_TEN_UNIT_COST
                    : static_cast<std::int64_t>(engine::RoundHalfEven(static_cast<float>(unit) * SOA_TEN_FACTOR));
    return {(count - discounted) * unit + discounted * soaUnit, discounted};
}

}  // namespace

void EntryService::RegisterIntelligence(const std::string& configDir, const std::string& fixtureDir) {
    auto tables = std::make_shared<const IntelligenceTables>(ReadTables(configDir, fixtureDir));
    auto random = std::make_shared<std::mt19937_64>(NextSeed());

    auto logistics = std::make_shared<const json::array>(ReadTable(configDir, "LogisticsServiceConfig"));
    RegisterEdit("member", "collect", [this, tables, random, logistics](const json::object& p, json::object& state) {
        const std::optional<std::int64_t> count = IntIn(p, "count", 1, 10);
        if (!count || (*count != 1 && *count != 10)) return BadParameter("count");
        Collector collector(*tables, *random);
        if (!collector.CanDraw()) return Refuse(NOTHING_TO_COLLECT);

        if (Held(state, INTELLIGENCE_BADGE_ID) >= *count) {
            TakeItems(state, INTELLIGENCE_BADGE_ID, *count);
        } else {
            const std::int64_t soaCount = StoredInt(ObjectMember(state, "SOAData"), "collectCount", 0);
            // The discount of a server opened at the activity's start, while the activity runs.
            const auto [start, end] = DurationOf("soa");
            const std::optional<std::int64_t> from = IsoMilliseconds(start), to = IsoMilliseconds(end);
            const std::int64_t now = NowMilliseconds();
            const bool discount = from && to && tables->openingTimeMs == *from && *from <= now && now <= *to &&
                                  soaCount < SOA_COLLECT_LIMIT;
            const auto [price, discounted] = SnowFoxPrice(*count, discount, soaCount, TenDrawDiscount(state, *logistics));
            const std::int64_t snowFox = StoredInt(state, "snowFoxBadge", 0);
            if (snowFox < price) return Refuse(BADGES_SHORT);
            state["snowFoxBadge"] = snowFox - price;
            if (discounted > 0) ObjectMember(state, "SOAData")["collectCount"] = soaCount + discounted;
        }
        json::array items;
        for (std::int64_t i = 0; i < *count; ++i) {
            json::object item = collector.Draw(state);
            StackItem(state, static_cast<int>(item.at("id").as_int64()), item.at("count").as_int64(), "PropData");
            items.push_back(std::move(item));
        }
        return Ok(items);
    });

    RegisterEdit("member", "fetchIntelligenceConfigs", [tables](const json::object&, json::object&) {
        json::array list;
        for (int id : tables->pools[SPECIAL]) list.push_back(json::object{{"$type", "PropData"}, {"id", id}, {"count", 1}});
        return Ok(list);
    });

    RegisterEdit("member", "changeAttentionIntelligenceId", [tables](const json::object& p, json::object& state) {
        const std::optional<std::int64_t> id = IntIn(p, "attentionIntelligenceId", 0, LAST_BUNDLE_ID);
        if (!id) return BadParameter("attentionIntelligenceId");
        if (*id != 0 && !IsFocusable(*tables, *id)) return Refuse(NOT_FOCUSABLE);
        ObjectMember(state, "flags")["attentionIntelligenceId"] = *id;
        return Ok(*id);
    });
}

}  // namespace backend
