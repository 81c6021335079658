// The entry service's event leaderboards and rebates. "activity" "timedActivity02" fetchRanking,
// fetchLeaderboard (players ranked by TA02Data.maxWave) and receiveRankingReward (after the
// event's end, once, for a ranked player with a wave); "soa" fetchRanking, fetchLeaderboard and
// receiveRankingReward {missionType 0 to 3} (ranked by the type's progress, claimed after the end,
// once per type, paid by tier) and receiveRebate {type 0 to 2, level} (inside the tier's window,
// the stored amount reached, once). Every stored player counts, the fixtures' players included: the
// local servers share one store of game states. A refused call changes nothing.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr std::size_t LB_SLOTS = 6;
// Keys into the state's battleTeamDict, whose saved teams the boards show: LB_BONFIRE_FIELD for
// the timedActivity02 board, LB_STORM_FIELD for mission type 1 of the soa board.
constexpr int LB_BONFIRE_FIELD = 102;
constexpr int LB_STORM_FIELD = 7;
constexpr int LB_STORM_MISSION = 1;  // 全力一击
constexpr std::size_t LB_LIST_LENGTH = 100;
constexpr std::uint64_t LB_DAMAGE_UNIT = 1'000'000;
// Both count whole days from the soa event's start: the first is the point where rebate type 1
// gives way to type 2, the second is where types 0 and 2 close.
constexpr int LB_STAGE_1_DAYS = 3, LB_REBATE_DAYS = 7;
// Sent as reachTime when the player's reachTimeDict holds no string for the mission type, so the
// field is always a string.
constexpr const char* LB_MIN_TIME = "0001-01-01T00:00:00+00:00";

constexpr const char* LB_NOT_SETTLED = "排名奖励未结算";
constexpr const char* LB_NOTHING = "没有可领取的奖励";
constexpr const char* LB_RECEIVED = "奖励已领取";
// Reached only when the tier table has no rows, since a rank outside the listed ranges still gets
// the last tier.
constexpr const char* LB_NO_TABLE = "奖励未配置";
constexpr const char* LB_OUT_OF_WINDOW = "不在活动时间内";
constexpr const char* LB_NOT_REACHED = "未达标";

// Both ends belong to the range, so first 2 and last 10 cover nine ranks. Table order counts,
// because the lookup stops at the first match.
struct LbTier {
    std::int64_t first = 0, last = 0;  // last -1: every rank from first on
    std::vector<EntryService::RewardRow> rewards;
};

// One row of SOARebateConfig: totalRecharge is the amount a player must have reached, and type
// picks both the counter it is compared with and the days on which it can be claimed.
struct LbRebate {
    int type = 0, level = 0;
    std::int64_t totalRecharge = 0;
    std::vector<EntryService::RewardRow> rewards;
};

// {"x": first, "y": last}, the form the client's table loader reads.
std::vector<LbTier> LbReadTiers(const std::string& dir, const char* table) {
    std::vector<LbTier> tiers;
    for (const json::value& row : ReadTable(dir, table)) {
        const json::object* o = row.if_object();
        const json::value* range = o ? o->if_contains("rankingRange") : nullptr;
        // A row that is no object, or whose rankingRange is missing or no object, leaves x and y
        // empty and so ends in the same throw as a number out of range. One bad row therefore
        // stops registration instead of being skipped.
        const std::optional<std::int64_t> x = range && range->is_object() ? IntIn(range->as_object(), "x", 0, 2147483647) : std::nullopt;
        const std::optional<std::int64_t> y = range && range->is_object() ? IntIn(range->as_object(), "y", -1, 2147483647) : std::nullopt;
        if (!x || !y) throw std::runtime_error(std::string(table) + ": rankingRange is no {x, y} of ranks");
        // o cannot be null here, as x and y are set only from a range found inside it.
        tiers.push_back({*x, *y, EntryService::RewardsOfRow(*o, table)});
    }
    return tiers;
}

// The first tier holding the rank, else the last one; none for an empty table.
const LbTier* LbTierOf(const std::vector<LbTier>& tiers, std::int64_t ranking) {
    // With tiers 1 to 1, 2 to 10 and 11 to -1, rank 7 fails the first, fits the second and stops
    // there; rank 5000 passes the open end of the third. The pointer returned points into the
    // vector, which must outlive its use.
    for (const LbTier& t : tiers)
        if (t.first <= ranking && (t.last == -1 || ranking <= t.last)) return &t;
    return tiers.empty() ? nullptr : &tiers.back();
}

// Repeats the configured rows in the form the client is sent, with rarity fixed at 0. It credits
// nothing; that is left to CreditRewards.
json::array LbRewardRecords(const std::vector<EntryService::RewardRow>& rewards) {
    json::array list;
    for (const EntryService::RewardRow& r : rewards)
        list.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}});
    return list;
}

// Reads a nested object without inserting anything, so lookups can be chained on a const state: a
// missing or mistyped level yields the shared empty object, and the next lookup simply finds
// nothing. The reference lives no longer than o unless it is that shared one.
const json::object& LbMember(const json::object& o, const char* key) {
    static const json::object none;
    const json::value* v = o.if_contains(key);
    return v && v->is_object() ? v->as_object() : none;
}

json::object& LbRecord(json::object& state, const char* key) { return ObjectMember(state, key); }

bool LbFlag(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    return v && v->is_bool() && v->as_bool();
}

// Reads a count that may exceed the signed range. Boost.JSON parses a whole number as int64 when
// it fits and as uint64 above that, so both kinds are handled, as is a string of decimal digits.
// Negative numbers, fractions, other types and strings with any other character all read as 0,
// which means no score.
std::uint64_t LbUnsigned(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    if (!v) return 0;
    if (v->is_uint64()) return v->as_uint64();
    if (v->is_int64()) return v->as_int64() > 0 ? static_cast<std::uint64_t>(v->as_int64()) : 0;
    if (v->is_string()) {
        std::uint64_t n = 0;
        for (char ch : v->as_string()) {
            // The bound is tested before multiplying, so n * 10 + 9 cannot wrap around. The
            // largest n let through is 1844674407370955160, which gives at most
            // 18446744073709551609.
            if (ch < '0' || ch > '9' || n > (UINT64_MAX - 9) / 10) return 0;
            n = n * 10 + static_cast<std::uint64_t>(ch - '0');
        }
        return n;
    }
    return 0;
}

// The progress a mission type ranks by: the top chapter, the best storm damage, the cleared cold
// area stages, the space-time level.
std::uint64_t LbSOAProgress(const json::object& state, int type) {
    switch (type) {
    case 0:
        // Clamped before the cast, because a negative number turned unsigned would become huge and
        // lead the board.
        return static_cast<std::uint64_t>(std::max<std::int64_t>(0, StoredInt(state, "topChapter", 0)));
    case 1:
        return LbUnsigned(LbMember(state, "statData"), "maxSTSDamage");
    case 2: {
        // The first element under key "0" is one more than the progress: a stored 4 counts as 3,
        // while a stored 1 or 0 counts as 0 and leaves the player unranked.
        const json::value* zone = LbMember(LbMember(state, "flags"), "edgeZoneProgressDict").if_contains("0");
        if (!zone || !zone->is_array() || zone->as_array().empty() || !zone->as_array()[0].is_int64()) return 0;
        return static_cast<std::uint64_t>(std::max<std::int64_t>(0, zone->as_array()[0].as_int64() - 1));
    }
    // Stands for type 3, as the soa handlers let through no type outside 0 to 3.
    default:
        return static_cast<std::uint64_t>(std::max<std::int64_t>(0, StoredInt(state, "spaceTimeLevel", 0)));
    }
}

// What the claim needs of the progress: the storm's damage counts in millions.
std::uint64_t LbSOAClaimProgress(const json::object& state, int type) {
    // The division drops the remainder: 2,500,000 becomes 2 and 999,999 becomes 0. A player with
    // 999,999 is thus ranked, since the board uses the raw damage, yet has nothing to claim.
    const std::uint64_t p = LbSOAProgress(state, type);
    return type == LB_STORM_MISSION ? p / LB_DAMAGE_UNIT : p;
}

json::object LbUserInfo(const std::string& uid, const json::object& state) {
    // Defaults come first and are replaced only by non-empty stored strings, so a player who never
    // set a name or avatar still has a complete record.
    json::object info{{"uid", uid}, {"username", "player_" + uid}, {"avatar", "Avatar01"}, {"renameHistory", json::array{}}};
    const json::object& stored = LbMember(state, "userInfo");
    if (const json::value* v = stored.if_contains("username"); v && v->is_string() && !v->as_string().empty()) info["username"] = *v;
    if (const json::value* v = stored.if_contains("avatar"); v && v->is_string() && !v->as_string().empty()) info["avatar"] = *v;
    return info;
}

// The six slots of the stored team of `field` as member records, null where empty.
json::array LbTeam(const json::object& state, int field) {
    // The parentheses matter: they make an array of six nulls, where braces would make one element
    // holding the number 6. The early return below hands back these nulls when the team or the
    // member list is missing.
    json::array team(LB_SLOTS);
    const json::value* slots = LbMember(state, "battleTeamDict").if_contains(std::to_string(field));
    const json::value* members = state.if_contains("characterDatas");
    if (!slots || !slots->is_array() || !members || !members->is_array()) return team;
    // Bounded by both sizes: a shorter stored team leaves the rest null, and slots past the sixth
    // are ignored.
    for (std::size_t i = 0; i < LB_SLOTS && i < slots->as_array().size(); ++i) {
        const json::value& uuid = slots->as_array()[i];
        if (!uuid.is_string()) continue;
        // Slots hold member uuids, which are swapped for the full records here. A uuid that no
        // member carries leaves its slot null; if two members share one, the later record is
        // shown, as the loop runs on after a match.
        for (const json::value& m : members->as_array())
            if (m.is_object() && m.as_object().if_contains("uuid") && m.as_object().at("uuid") == uuid) team[i] = m;
    }
    return team;
}

// The attribute context the player's members count with: its own lab, research, careers and garage.
json::object LbAttributeContext(const json::object& state) {
    json::object context{{"combatLabLevel", StoredInt(state, "combatLabLevel", 0)}, {"memberLevel", -1}};
    // A key that is absent or no object is left out of the context rather than sent as null.
    for (const char* key : {"spaceTimeIncreaseLevelDict", "careerAdditionDict", "careerRarityDict", "garageData"})
        if (const json::value* v = state.if_contains(key); v && v->is_object()) context[key] = *v;
    return context;
}

// Owns a full copy of the player's state, so the board can be built from it after sorting, and
// later edits to the caller's live state do not show in it.
struct LbEntry {
    std::string uid;
    std::uint64_t score = 0;
    json::object state;
};

// Highest score first, ties by uid; players without a score are not ranked.
void LbSort(std::vector<LbEntry>& entries) {
    // Zero scores go before sorting, so the positions left are the ranks themselves.
    std::erase_if(entries, [](const LbEntry& e) { return e.score == 0; });
    std::sort(entries.begin(), entries.end(), [](const LbEntry& a, const LbEntry& b) {
        // Uids are unique within a list, so the order is total and the same on each call although
        // std::sort is not stable. They compare as text: "10" comes before "9".
        return a.score != b.score ? a.score > b.score : a.uid < b.uid;
    });
}

// Ranks start at 1, and 0 means the player is not in the list. The claims rely on that with their
// rank < 1 test.
std::int64_t LbRankOf(const std::vector<LbEntry>& ranked, const std::string& uid) {
    for (std::size_t i = 0; i < ranked.size(); ++i)
        if (ranked[i].uid == uid) return static_cast<std::int64_t>(i + 1);
    return 0;
}

// Parameters beyond `allowed` are refused by name.
std::optional<std::string> LbUnknownKey(const json::object& p, std::initializer_list<const char*> allowed) {
    for (const auto& kv : p) {
        const std::string key(kv.key());
        // These two name the call itself and come with the request, so no handler needs to list
        // them as allowed.
        if (key == "command" || key == "operation") continue;
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) return key;
    }
    return std::nullopt;
}

}  // namespace

void EntryService::RegisterLeaderboards(const std::string& configDir, const std::string& fixtureDir) {
    (void)fixtureDir;
    // The tables are read once, at registration. The handlers outlive this function, so they share
    // ownership of the rows through the pointers they capture.
    const auto ta02Tiers = std::make_shared<const std::vector<LbTier>>(LbReadTiers(configDir, "TA02RankingRewardConfig"));
    const auto soaTiers = std::make_shared<const std::vector<LbTier>>(LbReadTiers(configDir, "SOARankingRewardConfig"));
    auto rebates = std::make_shared<std::vector<LbRebate>>();
    for (const json::value& row : ReadTable(configDir, "SOARebateConfig")) {
        const json::object* o = row.if_object();
        const std::optional<std::int64_t> type = o ? IntIn(*o, "type", 0, 2) : std::nullopt;
        // The upper limit of 99 is needed by the claim key, type * 100 + level: a level of 100 in
        // type 1 would give 200, the key of type 2 level 0.
        const std::optional<std::int64_t> level = o ? IntIn(*o, "level", 0, 99) : std::nullopt;
        const std::optional<std::int64_t> amount = o ? IntIn(*o, "totalRecharge", 0, 2147483647) : std::nullopt;
        if (!type || !level || !amount) throw std::runtime_error("SOARebateConfig: a row without type, level or totalRecharge");
        rebates->push_back({static_cast<int>(*type), static_cast<int>(*level), *amount, RewardsOfRow(*o, "SOARebateConfig")});
    }

    // Every stored player's state, the caller's as the edit holds it; m_Mutex held.
    auto players = [this](const std::string& self, const json::object& selfState) {
        // The set merges players found in both maps, so nobody is ranked twice. The caller is
        // added by hand in case neither map has them yet.
        std::set<std::string> uids;
        for (const auto& [uid, data] : m_GameData) uids.insert(uid);
        for (const auto& [uid, data] : m_PlayerTemplates) uids.insert(uid);
        uids.insert(self);
        std::vector<LbEntry> entries;
        for (const std::string& uid : uids) {
            if (uid == self) {
                // The caller's state comes from the edit in progress and not from the stored text,
                // so the ranking agrees with the state the handler goes on to check and change.
                entries.push_back({uid, 0, selfState});
                continue;
            }
            auto it = m_GameData.find(uid);
            // Stored data wins over the template. Each ranking parses the state of all other
            // players anew, so the cost of a call grows with the number of players and the size of
            // their states.
            json::value v = json::parse(it != m_GameData.end() ? it->second : TemplateOf(uid));
            if (v.is_object()) entries.push_back({uid, 0, std::move(v.as_object())});
        }
        return entries;
    };
    // The event's start and end; m_Mutex held.
    auto window = [this](const char* command) {
        // Either time may come out empty, so callers must test the one they use before
        // dereferencing it.
        const auto [start, end] = DurationOf(command);
        return std::pair{ParseOffsetTime(start), ParseOffsetTime(end)};
    };
    // Cut to whole seconds, which makes the ranking claims' test now() <= *end cover the whole
    // last second: with an end of 12:00:00, a call at 12:00:00.7 is still too early and 12:00:01
    // is the first to pass.
    auto now = [this] { return std::chrono::time_point_cast<std::chrono::seconds>(Now()); };

    auto ta02Ranked = [players](const std::string& uid, const json::object& state) {
        std::vector<LbEntry> entries = players(uid, state);
        // The clamp keeps a negative wave from turning into a huge unsigned score.
        for (LbEntry& e : entries)
            e.score = static_cast<std::uint64_t>(std::max<std::int64_t>(0, StoredInt(LbMember(e.state, "TA02Data"), "maxWave", 0)));
        LbSort(entries);
        return entries;
    };
    auto soaRanked = [players](const std::string& uid, const json::object& state, int type) {
        std::vector<LbEntry> entries = players(uid, state);
        for (LbEntry& e : entries) e.score = LbSOAProgress(e.state, type);
        LbSort(entries);
        return entries;
    };

    // ---- timed activity 02

    auto ta02 = [this, ta02Ranked](auto op) {
        // Wraps an operation so that it receives the finished ranking along with the editable
        // state. The edit handler is built anew for each call because its function takes only
        // parameters and state, while the operations also need the caller's uid from c.
        return [this, ta02Ranked, op](const CallContext& c) {
            return EditHandler([c, ta02Ranked, op](const json::object& p, json::object& state) -> std::string {
                if (const auto key = LbUnknownKey(p, {})) return BadParameter(key->c_str());
                return op(c, ta02Ranked(c.uid, state), state);
            })(c);
        };
    };
    ServeActivity("timedActivity02", "fetchRanking", ta02([](const CallContext& c, const std::vector<LbEntry>& ranked, json::object&) {
                      // Answers 0 for a player without a score, and the true rank even beyond the
                      // part of the board that fetchLeaderboard lists.
                      return Ok(LbRankOf(ranked, c.uid));
                  }));
    ServeActivity("timedActivity02", "fetchLeaderboard",
                  ta02([](const CallContext&, const std::vector<LbEntry>& ranked, json::object&) {
                      json::array list;
                      for (std::size_t i = 0; i < ranked.size() && i < LB_LIST_LENGTH; ++i) {
                          const LbEntry& e = ranked[i];
                          list.push_back(json::object{{"userInfo", LbUserInfo(e.uid, e.state)},
                                                      {"level", StoredInt(e.state, "commanderLevel", 1)},
                                                      {"ranking", static_cast<std::int64_t>(i + 1)},
                                                      {"maxWave", e.score},
                                                      {"team", LbTeam(e.state, LB_BONFIRE_FIELD)},
                                                      {"attributeOverrideData", LbAttributeContext(e.state)}});
                      }
                      return Ok(list);
                  }));
    ServeActivity("timedActivity02", "receiveRankingReward",
                  ta02([window, now, ta02Tiers](const CallContext& c, const std::vector<LbEntry>& ranked, json::object& state) {
                      const auto [start, end] = window("timedActivity02");
                      // An event without a readable end never counts as settled. Waiting for the
                      // end keeps rewards from being paid on a ranking while the event still runs.
                      if (!end || now() <= *end) return Refuse(LB_NOT_SETTLED);
                      json::object& record = LbRecord(state, "TA02Data");
                      const std::int64_t rank = LbRankOf(ranked, c.uid);
                      if (StoredInt(record, "maxWave", 0) < 1 || rank < 1) return Refuse(LB_NOTHING);
                      if (LbFlag(record, "rankingRewardReceived")) return Refuse(LB_RECEIVED);
                      // The tier is looked up before the flag is set, so a refusal for an empty
                      // table does not use up the player's one claim.
                      const LbTier* tier = LbTierOf(*ta02Tiers, rank);
                      if (!tier) return Refuse(LB_NO_TABLE);
                      // Set before crediting, and record is not touched afterwards: CreditRewards
                      // gets the whole state, and inserting into a Boost.JSON object can move its
                      // members and invalidate references to them.
                      record["rankingRewardReceived"] = true;
                      return Ok(CreditRewards(tier->rewards, state));
                  }));

    // ---- server-opening activity

    auto soa = [this, soaRanked](auto op) {
        return [this, soaRanked, op](const CallContext& c) {
            return EditHandler([c, soaRanked, op](const json::object& p, json::object& state) -> std::string {
                // The type must be known before the ranking is built, since each type ranks the
                // players by a different value.
                const std::optional<std::int64_t> type = IntIn(p, "missionType", 0, 3);
                if (!type) return BadParameter("missionType");
                if (const auto key = LbUnknownKey(p, {"missionType"})) return BadParameter(key->c_str());
                const int t = static_cast<int>(*type);
                return op(c, t, soaRanked(c.uid, state, t), state);
            })(c);
        };
    };
    ServeActivity("soa", "fetchRanking", soa([](const CallContext& c, int, const std::vector<LbEntry>& ranked, json::object&) {
                      return Ok(LbRankOf(ranked, c.uid));
                  }));
    ServeActivity("soa", "fetchLeaderboard", soa([](const CallContext&, int type, const std::vector<LbEntry>& ranked, json::object&) {
                      json::array list;
                      for (std::size_t i = 0; i < ranked.size() && i < LB_LIST_LENGTH; ++i) {
                          const LbEntry& e = ranked[i];
                          // Dictionary keys are the type written as text, so type 2 is looked up
                          // as "2".
                          const json::value* reached = LbMember(LbMember(e.state, "SOAData"), "reachTimeDict").if_contains(std::to_string(type));
                          list.push_back(json::object{
                              {"userInfo", LbUserInfo(e.uid, e.state)},
                              {"level", StoredInt(e.state, "commanderLevel", 1)},
                              {"missionType", type},
                              {"ranking", static_cast<std::int64_t>(i + 1)},
                              {"progress", e.score},
                              {"reachTime", reached && reached->is_string() ? *reached : json::value(LB_MIN_TIME)},
                              {"team", type == LB_STORM_MISSION ? LbTeam(e.state, LB_STORM_FIELD) : json::array(LB_SLOTS)},
                              {"attributeOverrideData", LbAttributeContext(e.state)}});
                      }
                      return Ok(list);
                  }));
    ServeActivity("soa", "receiveRankingReward",
                  soa([window, now, soaTiers](const CallContext& c, int type, const std::vector<LbEntry>& ranked, json::object& state) {
                      const auto [start, end] = window("soa");
                      if (!end || now() <= *end) return Refuse(LB_NOT_SETTLED);
                      const std::int64_t rank = LbRankOf(ranked, c.uid);
                      // Both tests are needed: for type 1 a player with 400,000 damage can hold
                      // rank 1 and still fail here, because the claim counts full millions.
                      if (LbSOAClaimProgress(state, type) < 1 || rank < 1) return Refuse(LB_NOTHING);
                      // One flag per mission type, so claiming type 0 leaves types 1 to 3 open.
                      json::object& received = ObjectMember(LbRecord(state, "SOAData"), "rankingRewardReceivedDict");
                      if (LbFlag(received, std::to_string(type).c_str())) return Refuse(LB_RECEIVED);
                      const LbTier* tier = LbTierOf(*soaTiers, rank);
                      if (!tier) return Refuse(LB_NO_TABLE);
                      received[std::to_string(type)] = true;
                      json::array items = CreditRewards(tier->rewards, state);
                      return Ok(json::object{{"rewards", LbRewardRecords(tier->rewards)}, {"itemDatas", std::move(items)}});
                  }));

    // Needs neither the caller's uid nor a ranking, so one handler built at registration serves
    // all calls.
    ServeActivity("soa", "receiveRebate", EditHandler([window, now, rebates](const json::object& p, json::object& state) -> std::string {
                      const std::optional<std::int64_t> type = IntIn(p, "type", 0, 2);
                      if (!type) return BadParameter("type");
                      const std::optional<std::int64_t> level = IntIn(p, "level", 0, 99);
                      auto row = std::find_if(rebates->begin(), rebates->end(), [&](const LbRebate& r) {
                          // A missing or out-of-range level matches no row, so it meets the same
                          // refusal as a level the table does not list.
                          return level && r.type == *type && r.level == *level;
                      });
                      if (row == rebates->end()) return BadParameter("level");
                      if (const auto key = LbUnknownKey(p, {"type", "level"})) return BadParameter(key->c_str());
                      const auto [start, end] = window("soa");
                      // The rebate days are counted from the start alone; the event's end plays no
                      // part in this claim.
                      if (!start) return Refuse(LB_OUT_OF_WINDOW);
                      const auto t = now();
                      const auto half = *start + std::chrono::days(LB_STAGE_1_DAYS), last = *start + std::chrono::days(LB_REBATE_DAYS);
                      // Starts are included and ends are not. Counted from the start, type 1 is
                      // open from hour 0 up to 72, type 2 from 72 up to 168 and type 0 from 0 up
                      // to 168, so at exactly hour 72 type 1 has closed and type 2 is open.
                      const bool open = row->type == 1 ? t >= *start && t < half
                                        : row->type == 2 ? t >= half && t < last
                                                         : t >= *start && t < last;
                      if (!open) return Refuse(LB_OUT_OF_WINDOW);
                      json::object& record = LbRecord(state, "SOAData");
                      // Type 0 is measured by a counter in statData, types 1 and 2 by their own
                      // entry in SOAData's totalRechargeDict. A missing counter reads as 0.
                      const std::int64_t amount =
                          row->type == 0 ? StoredInt(LbMember(state, "statData"), "dailyRecharge", 0)
                                         : StoredInt(LbMember(record, "totalRechargeDict"), std::to_string(row->type).c_str(), 0);
                      // Reaching the amount exactly is enough. Nothing is deducted, so one total
                      // can satisfy several levels, each claimed by its own call.
                      if (amount < row->totalRecharge) return Refuse(LB_NOT_REACHED);
                      // Packs both numbers into one: type 2 level 5 is stored as 205. Saved states
                      // hold these keys, so a changed formula would no longer recognise claims
                      // already made.
                      const std::int64_t key = row->type * 100 + row->level;
                      json::value& claimed = record["receivedRebates"];
                      // A new member starts as null, so the first claim turns it into an empty
                      // list before the scan.
                      if (!claimed.is_array()) claimed = json::array{};
                      for (const json::value& k : claimed.as_array())
                          if (k.is_int64() && k.as_int64() == key) return Refuse(LB_RECEIVED);
                      // Added only after all checks have passed and before crediting, for claimed
                      // points into the state that CreditRewards is about to change.
                      claimed.as_array().push_back(key);
                      return Ok(CreditRewards(row->rewards, state));
                  }));
}

}  // namespace backend
