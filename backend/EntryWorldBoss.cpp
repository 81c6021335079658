// The space-time storm of the entry service: "data" "STS" with the operations fetchBossInfo,
// fetchRanking, fetchLeaderboard, startChallenge, finishChallenge and receiveDailyReward. One boss
// per server from the fixture "STS/boss.json": a finished challenge takes its damages from the
// shared hit points (never below 0), a killed boss comes back at its revive time one level stronger,
// the damage is ranked per week, and each finish is pushed as an STSDamageInfo frame to the other
// players of the server who opened the storm. A player has three challenges and one box a day
// (UTC+8); a refused call changes nothing.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/Protocol.hpp"
#include "backend/StateEdit.hpp"
#include "engine/core/SafeFile.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

// Counts both the boss's parts and the slots of a player's team; hit point lists are padded to
// this length, so a damage index below it is a valid part index.
constexpr std::size_t PARTS = 6;
constexpr std::int64_t DAILY_CHALLENGES = 3;
constexpr std::size_t LOG_LINES = 20;
// The largest 64-bit value, 18446744073709551615, has 20 digits; leading zeros count towards the
// limit too.
constexpr std::size_t MAX_DAMAGE_DIGITS = 20;
// The storm team's key in battleTeamDict, looked up as the text "7".
constexpr int STORM_FIELD = 7;
constexpr std::size_t MAX_FIXTURE_BYTES = 1 << 20;
constexpr std::chrono::hours GAME_OFFSET{8};

constexpr const char* NO_CHALLENGES = "挑战次数不足";
constexpr const char* REVIVING = "时空风暴正在刷新";
constexpr const char* NO_TEAM = "出战人数错误";
constexpr const char* BOX_EARLY = "挑战次数未达标";
constexpr const char* BOX_OPENED = "今日宝箱已开启";
constexpr const char* NOT_STARTED = "没有进行中的挑战";
constexpr const char* TOO_MANY_DAMAGES = "伤害数量超过Boss部位数";
constexpr const char* DAMAGE_OVER_HP = "伤害超过Boss剩余生命值";
constexpr const char* UNKNOWN_OPERATION = "未知的操作";

using Clock = std::chrono::system_clock;
using Seconds = std::chrono::sys_seconds;

// The day and the week of the game clock (UTC+8), the weeks counted from a Monday.
std::int64_t GameDay(Clock::time_point t) {
    // The shift comes before the rounding, so a day turns at 16:00 UTC: 1970-01-01 15:59 UTC is
    // day 0 and 16:00 UTC is day 1.
    return std::chrono::floor<std::chrono::days>(t + GAME_OFFSET).time_since_epoch().count();
}
// Day 3, a Sunday, gives 6 / 7 = 0 and day 4, a Monday, gives 7 / 7 = 1, so the week changes at
// Monday 00:00 of the game clock.
std::int64_t GameWeek(Clock::time_point t) { return (GameDay(t) + 3) / 7; }  // 1970-01-01 was a Thursday

// One server's boss. An empty maxHps marks a boss not made yet; once made, both lists hold PARTS
// entries.
struct Boss {
    std::vector<std::uint64_t> maxHps, currentHps;
    // Goes up at the revival, not at the kill, so a boss that lies dead is not counted yet.
    int deadCount = 0;
    std::int64_t spawnDay = 0;
    Seconds spawnTime{};
    std::optional<Seconds> reviveAt;  // set while killed
    std::deque<json::object> log;     // newest last

    // Parts padded with 0 count as dead, so a boss with fewer than six real parts can still be
    // killed.
    bool Dead() const {
        return std::all_of(currentHps.begin(), currentHps.end(), [](std::uint64_t hp) { return hp == 0; });
    }
};

// The week tells which week current belongs to. Nothing runs at the week's turn; the first storm
// call after it moves the lists along.
struct Board {
    std::int64_t week = 0;
    std::map<std::string, std::uint64_t> current, previous;  // damage by uid
};

// The part of a player's progress held in memory. The challenge count and the box flag live in the
// stored state and are believed only while day equals today.
struct Player {
    std::int64_t day = 0;  // the game day its counters belong to
    bool challengeOpen = false;
    // Copied at startChallenge, because other players may lower the shared hit points before this
    // player finishes.
    std::vector<std::uint64_t> startHps;  // the parts' hit points when the open challenge began
};

// Everything the storm handler shares between calls. It is held in memory only, and the handler
// touches it with the service's mutex locked.
struct WorldBoss {
    json::object templateInfo;  // bossIndex, spawnConfig, weeklyBonusCareers, weeklyBossBuff
    std::vector<std::uint64_t> maxHps;
    int reviveSeconds = 3600;
    std::vector<EntryService::RewardRow> finishRewards, dailyRewards;
    std::map<std::string, Boss> bosses;   // by environment
    std::map<std::string, Board> boards;  // by environment
    std::map<std::string, std::set<std::string>> players;  // who opened the storm, by environment
    std::map<std::string, Player> counters;                // by uid
};

// Compares b with the room left above a, since a + b itself could wrap round; a sum that does not
// fit becomes the 64-bit maximum.
std::uint64_t Saturated(std::uint64_t a, std::uint64_t b) {
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// A damage as the client sends it: decimal digits (or a non-negative integer) within 64 bits.
std::optional<std::uint64_t> DamageOf(const json::value& v) {
    if (v.is_uint64()) return v.as_uint64();
    // A parsed number that fits a signed 64-bit integer arrives as int64, so this is the usual
    // numeric case. A negative number is rejected, and so is a fraction, which falls through to
    // the text test.
    if (v.is_int64()) return v.as_int64() >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(v.as_int64()))
                                               : std::nullopt;
    if (!v.is_string()) return std::nullopt;
    const json::string& s = v.as_string();
    if (s.empty() || s.size() > MAX_DAMAGE_DIGITS) return std::nullopt;
    std::uint64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, so n never wraps. With n = 1844674407370955161, a next digit 5
        // just fits the maximum, while 6 lowers the bound to 1844674407370955160 and is rejected.
        if (n > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        n = n * 10 + digit;
    }
    return n;
}

// Reads the fixture's hit points and throws on a missing, empty, overlong or unreadable list, so a
// bad fixture stops the registration. Counts may be numbers or digit texts, as for damages.
std::vector<std::uint64_t> HpList(const json::value* v) {
    if (!v || !v->is_array() || v->as_array().empty() || v->as_array().size() > PARTS)
        throw std::runtime_error("fixture STS/boss.json: maxHps is no list of 1 to 6 counts");
    std::vector<std::uint64_t> hps;
    for (const json::value& hp : v->as_array()) {
        const std::optional<std::uint64_t> n = DamageOf(hp);
        if (!n) throw std::runtime_error("fixture STS/boss.json: a maximum hit point count is no count");
        hps.push_back(*n);
    }
    // Pads the list so that every part index is valid: a fixture with two parts of 500 becomes
    // 500, 500, 0, 0, 0, 0.
    hps.resize(PARTS, 0);
    return hps;
}

json::array Numbers(const std::vector<std::uint64_t>& values) {
    json::array list;
    for (std::uint64_t v : values) list.push_back(v);
    return list;
}

json::array RewardReply(const std::vector<EntryService::RewardRow>& rewards) {
    json::array list;
    for (const EntryService::RewardRow& r : rewards)
        list.push_back(json::object{{"rewardType", r.rewardType}, {"itemId", r.itemId}, {"rarity", 0}, {"count", r.count}});
    return list;
}

// The result refers into the given state, so writes through it change that state; they last only
// if the handler serializes the state after a success.
json::object& StormData(json::object& state) { return ObjectMember(state, "STSData"); }

// Starts from defaults made from the uid and replaces name and avatar only by non-empty stored
// texts, so the fields that DamageFrame reads are present as texts even for an empty state.
json::object UserInfoOf(const std::string& uid, const json::object& state) {
    json::object info{{"uid", uid}, {"username", "player_" + uid}, {"avatar", "Avatar01"}, {"renameHistory", json::array{}}};
    if (const json::value* stored = state.if_contains("userInfo"); stored && stored->is_object()) {
        const json::object& o = stored->as_object();
        if (const json::value* name = o.if_contains("username"); name && name->is_string() && !name->as_string().empty())
            info["username"] = *name;
        if (const json::value* avatar = o.if_contains("avatar"); avatar && avatar->is_string() && !avatar->as_string().empty())
            info["avatar"] = *avatar;
    }
    return info;
}

// The six slots of the stored storm team as member records, null where empty.
json::array TeamOf(const json::object& state) {
    json::array team(PARTS);
    const json::value* dict = state.if_contains("battleTeamDict");
    const json::value* slots = dict && dict->is_object() ? dict->as_object().if_contains(std::to_string(STORM_FIELD)) : nullptr;
    const json::value* members = state.if_contains("characterDatas");
    if (!slots || !slots->is_array() || !members || !members->is_array()) return team;
    // Stops at the shorter of the two lengths: slots missing from the stored list stay null, and
    // slots after the sixth are ignored.
    for (std::size_t i = 0; i < PARTS && i < slots->as_array().size(); ++i) {
        const json::value& uuid = slots->as_array()[i];
        // A slot that is no text counts as empty. A uuid that matches no stored member also leaves
        // its slot null; if several members share a uuid, the last one is taken.
        if (!uuid.is_string()) continue;
        for (const json::value& m : members->as_array())
            if (m.is_object() && m.as_object().if_contains("uuid") && m.as_object().at("uuid") == uuid) team[i] = m;
    }
    return team;
}

// Counts resolved members, not filled slots, so a team made up only of unknown uuids is no team.
bool HasStormTeam(const json::object& state) {
    const json::array team = TeamOf(state);
    return std::any_of(team.begin(), team.end(), [](const json::value& slot) { return !slot.is_null(); });
}

// Frame of the push channel: the 16-bit id of "Proto.STSDamageInfo" (little-endian), then the message.
class Writer {
public:
    // Writes seven bits a byte, lowest first, with the top bit set on all but the last: 300
    // becomes AC 02, and 0 is the single byte 00.
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    // The key holds the field number above the three bits of the wire type: field 2 with type 2
    // (length-delimited) is 0x12, field 3 with type 0 (varint) is 0x18.
    void Tag(int field, int wireType) { Varint(static_cast<std::uint64_t>(field << 3 | wireType)); }
    void Bytes(int field, const std::vector<std::uint8_t>& data) {
        Tag(field, 2);
        Varint(data.size());
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    void Text(int field, const std::string& text) {
        // An empty text is left out, which a protobuf reader takes as the default value, again the
        // empty text.
        if (text.empty()) return;
        Bytes(field, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    std::vector<std::uint8_t> bytes;
};

std::uint16_t MessageId(std::u16string_view name) {
    std::uint16_t h = 0;
    // The cast keeps the low 16 bits at each step. For "AB": A gives 65 * 129 = 8385, then 8385 *
    // 33 + 66 * 129 = 285219, which leaves 23075.
    for (char16_t c : name) h = static_cast<std::uint16_t>(h * 33 + c * 129);
    return h;
}

// Builds the push from a log entry, so the pushed and the logged finish agree. The lengths must be
// known before they are written, hence the user record and the damages get writers of their own.
// An entry without one of the fields read here makes at() throw.
std::vector<std::uint8_t> DamageFrame(const json::object& entry) {
    const json::object& source = entry.at("source").as_object();
    Writer user;
    user.Text(1, std::string(source.at("uid").as_string()));
    user.Text(2, std::string(source.at("username").as_string()));
    user.Text(3, std::string(source.at("avatar").as_string()));
    Writer packed;
    // The damages go out packed and zeros are kept, because the position names the part: 300 and 0
    // become AC 02 00 after the key 12 and the length 03.
    for (const json::value& d : entry.at("damages").as_array()) packed.Varint(d.to_number<std::uint64_t>());
    Writer message;
    message.Bytes(1, user.bytes);
    if (!packed.bytes.empty()) message.Bytes(2, packed.bytes);
    // Only the finish that kills the boss carries a revive time; 0 means none and is left out.
    if (const std::int64_t revive = entry.at("reviveTimestamp").to_number<std::int64_t>(); revive != 0) {
        message.Tag(3, 0);
        message.Varint(static_cast<std::uint64_t>(revive));
    }
    const std::uint16_t id = MessageId(u"Proto.STSDamageInfo");
    std::vector<std::uint8_t> frame{static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8)};
    frame.insert(frame.end(), message.bytes.begin(), message.bytes.end());
    return frame;
}

std::int64_t Millis(Seconds t) { return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count(); }

// Ranking 1 for the largest damage; 0 for a player without damage.
int RankingOf(const std::map<std::string, std::uint64_t>& damages, const std::string& uid) {
    auto it = damages.find(uid);
    if (it == damages.end() || it->second == 0) return 0;
    // Counts the players ahead, with equal damage ordered by the smaller uid, so no two ranked
    // players share a place: a 50, b 70, c 50 gives b 1, a 2, c 3.
    int ranking = 1;
    for (const auto& [other, damage] : damages)
        if (damage > it->second || (damage == it->second && other < uid)) ++ranking;
    return ranking;
}

}  // namespace

// Loads the fixture once and serves all storm operations through one handler. A missing file only
// leaves the storm out, but a malformed one throws.
void EntryService::RegisterWorldBoss(const std::string& fixtureDir) {
    engine::FileText file = engine::ReadRegularFile(fixtureDir + "/STS/boss.json", MAX_FIXTURE_BYTES);
    if (!file) return;  // no storm fixture: every storm call is answered as unknown
    // The handler below keeps a copy of this pointer, so the storm's data lives as long as the
    // handler does.
    auto boss = std::make_shared<WorldBoss>();
    const json::value fixture = json::parse(file.text);
    if (!fixture.is_object()) throw std::runtime_error("fixture STS/boss.json is no object");
    const json::object& f = fixture.as_object();
    boss->maxHps = HpList(f.if_contains("maxHps"));
    // Only these keys are passed on to the client; one absent from the fixture is absent from the
    // reply as well.
    for (const char* key : {"bossIndex", "spawnConfig", "weeklyBonusCareers", "weeklyBossBuff"})
        if (const json::value* v = f.if_contains(key)) boss->templateInfo[key] = *v;
    // Without this key the default of 3600 seconds stands. The lower bound of 1 puts a revival
    // after its kill, and the upper bound of 604800 fits an int.
    if (const json::value* revive = f.if_contains("reviveSeconds")) {
        if (!revive->is_int64() || revive->as_int64() < 1 || revive->as_int64() > 7 * 24 * 3600)
            throw std::runtime_error("fixture STS/boss.json: reviveSeconds is no count of seconds up to a week");
        boss->reviveSeconds = static_cast<int>(revive->as_int64());
    }
    if (const json::value* rewards = f.if_contains("finishChallenge"); rewards && rewards->is_object())
        boss->finishRewards = RewardsOfRow(rewards->as_object(), "STS/boss.json");
    if (const json::value* rewards = f.if_contains("dailyReward"); rewards && rewards->is_object())
        boss->dailyRewards = RewardsOfRow(rewards->as_object(), "STS/boss.json");

    Serve("data", "STS", [this, boss](const CallContext& c) {
        Note(c);
        const std::optional<json::object> params = ParamsOf(c);
        if (!params) return Refuse(BAD_PARAMETER);
        // A missing operation, or one that is no text, becomes the empty text and ends in the last
        // branch as unknown.
        const std::string operation = [&] {
            const json::value* op = params->if_contains("operation");
            return op && op->is_string() ? std::string(op->as_string()) : std::string();
        }();
        // Filled under the lock and sent after it is released.
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> pushes;
        std::string reply;
        {
            // Held from reading the player's data to writing it back, so two finishes cannot both
            // work from the same challenge count or the same hit points.
            std::lock_guard lock(m_Mutex);
            const Clock::time_point now = Now();
            const Seconds nowSeconds = std::chrono::floor<std::chrono::seconds>(now);
            const std::int64_t today = GameDay(now);

            // The server's boss, made on first use and revived when its time has come.
            Boss& b = boss->bosses[c.envId];
            // HpList never returns an empty list, so this runs once for each environment.
            if (b.maxHps.empty()) {
                b.maxHps = b.currentHps = boss->maxHps;
                b.spawnDay = today;
                b.spawnTime = nowSeconds;
            }
            // No timer revives the boss; the first storm call at or after the time does it,
            // whatever its operation. It must come before the operations, so that they see full
            // hit points and no pending revival.
            if (b.reviveAt && nowSeconds >= *b.reviveAt) {
                b.currentHps = b.maxHps;
                ++b.deadCount;
                b.spawnDay = today;
                // Takes the planned time rather than the time of the call: a boss due at 12:00 and
                // first asked for at 12:30 has spawned at 12:00.
                b.spawnTime = *b.reviveAt;
                b.reviveAt.reset();
            }
            Board& board = boss->boards[c.envId];
            if (const std::int64_t week = GameWeek(now); board.week != week) {
                // The old list is last week's only if exactly one week has passed. From week 2800
                // to 2801 it is kept as previous; from 2800 to 2802 nobody played in 2801, so
                // previous becomes empty.
                board.previous = board.week == week - 1 ? std::move(board.current) : std::map<std::string, std::uint64_t>{};
                // Needed after the move too, as a moved-from map has no guaranteed content.
                board.current.clear();
                board.week = week;
            }

            std::string& stored = GameDataOf(c.uid);
            json::value stateValue = json::parse(stored);
            if (!stateValue.is_object()) stateValue.emplace_object();
            json::object& state = stateValue.as_object();
            Player& player = boss->counters[c.uid];
            // Computed once, before keepDay changes player.day; the later branches and keepDay
            // rely on this first answer.
            const bool newDay = player.day != today;
            // Yesterday's stored count reads as 0 without being rewritten; the state gets today's
            // count only when keepDay runs.
            const std::int64_t count = newDay ? 0 : StoredInt(StormData(state), "challengeCount", 0);
            const bool received = !newDay && [&] {
                const json::value* v = StormData(state).if_contains("dailyRewardReceived");
                return v && v->is_bool() && v->as_bool();
            }();
            // The day's counters as the state keeps them, written with a success.
            auto keepDay = [&](std::int64_t challengeCount, bool rewardReceived) {
                json::object& data = StormData(state);
                data["challengeCount"] = challengeCount;
                data["dailyRewardReceived"] = rewardReceived;
                if (!data.contains("damage")) data["damage"] = 0;
                player.day = today;
                // Drops a challenge left open from an earlier day. Only startChallenge can get
                // here on a new day, since finishing and the box are refused then, and so it opens
                // its challenge after this call.
                if (newDay) player.challengeOpen = false;
            };

            if (operation == "fetchBossInfo") {
                // From here on the player receives the damage frames of the others on this server.
                boss->players[c.envId].insert(c.uid);
                json::object info = boss->templateInfo;
                info["maxHps"] = Numbers(b.maxHps);
                info["currentHps"] = Numbers(b.currentHps);
                // A dead boss shows 0 days; a living one shows 0 on its spawn day and 1 on the
                // next.
                info["aliveDays"] = b.reviveAt ? 0 : today - b.spawnDay;
                info["deadCount"] = b.deadCount;
                json::array log;
                for (const json::object& entry : b.log) log.push_back(entry);
                info["damageInfos"] = std::move(log);
                // Has two meanings: the coming revival while the boss is dead, otherwise the time
                // the present one appeared.
                info["reviveTime"] = IsoText(b.reviveAt ? *b.reviveAt : b.spawnTime);
                reply = Ok(info);
            } else if (operation == "fetchRanking") {
                auto it = board.current.find(c.uid);
                reply = Ok(json::object{{"ranking", RankingOf(board.current, c.uid)},
                                        {"damage", it == board.current.end() ? 0 : it->second}});
            } else if (operation == "fetchLeaderboard") {
                const json::value* previous = params->if_contains("isPrevious");
                if (!previous || !previous->is_bool()) {
                    reply = BadParameter("isPrevious");
                } else {
                    const auto& damages = previous->as_bool() ? board.previous : board.current;
                    json::array list;
                    for (const auto& [uid, damage] : damages) {
                        // A finish whose damages are all 0 still makes a board entry; it has
                        // ranking 0 and would sort ahead of the first place.
                        if (damage == 0) continue;
                        const json::value other = json::parse(uid == c.uid ? stored : GameDataOf(uid));
                        const json::object& o = other.is_object() ? other.as_object() : json::object{};
                        list.push_back(json::object{{"userInfo", UserInfoOf(uid, o)},
                                                    {"level", StoredInt(o, "commanderLevel", 1)},
                                                    {"ranking", RankingOf(damages, uid)},
                                                    {"damage", damage},
                                                    {"team", TeamOf(o)}});
                    }
                    // The list comes in uid order from the map. The rankings are distinct, so the
                    // sorted order does not depend on the sort being stable.
                    std::sort(list.begin(), list.end(), [](const json::value& x, const json::value& y) {
                        return x.at("ranking").as_int64() < y.at("ranking").as_int64();
                    });
                    reply = Ok(list);
                }
            } else if (operation == "startChallenge") {
                if (count >= DAILY_CHALLENGES) reply = Refuse(NO_CHALLENGES);
                else if (b.reviveAt) reply = Refuse(REVIVING);
                else if (!HasStormTeam(state)) reply = Refuse(NO_TEAM);
                else {
                    // Starting uses up no challenge; the count goes up only at the finish. This
                    // call must precede the next line, because on a new day it clears
                    // challengeOpen.
                    keepDay(count, received);
                    player.challengeOpen = true;
                    // Starting again while a challenge is open replaces these values with the
                    // present ones.
                    player.startHps = b.currentHps;
                    reply = Ok(StormData(state));
                }
            } else if (operation == "finishChallenge") {
                const json::value* damagesValue = params->if_contains("damages");
                std::vector<std::uint64_t> damages;
                // An empty list is refused as a bad parameter, so a finish always names at least
                // one part.
                bool readable = damagesValue && damagesValue->is_array() && !damagesValue->as_array().empty();
                if (readable)
                    for (const json::value& d : damagesValue->as_array()) {
                        const std::optional<std::uint64_t> n = DamageOf(d);
                        if (!n) readable = false;
                        else damages.push_back(*n);
                    }
                // The refusals run from the form of the request to the player's progress. The size
                // test must pass before the damages are applied, as it keeps their index inside
                // currentHps.
                if (!readable) reply = BadParameter("damages");
                else if (damages.size() > PARTS) reply = Refuse(TOO_MANY_DAMAGES);
                else if (count >= DAILY_CHALLENGES) reply = Refuse(NO_CHALLENGES);
                else if (newDay || !player.challengeOpen) reply = Refuse(NOT_STARTED);
                else if ([&] {
                             // No part takes more than it had when the challenge began.
                             for (std::size_t i = 0; i < damages.size(); ++i)
                                 if (damages[i] > (i < player.startHps.size() ? player.startHps[i] : i < b.currentHps.size() ? b.currentHps[i] : 0))
                                     return true;
                             return false;
                         }())
                    reply = Refuse(DAMAGE_OVER_HP);
                else {
                    std::uint64_t sum = 0;
                    for (std::size_t i = 0; i < damages.size(); ++i) {
                        // Adds the damage as reported, not what the part had left, so a player is
                        // ranked in full even when others were faster.
                        sum = Saturated(sum, damages[i]);
                        std::uint64_t& hp = b.currentHps[i];
                        // The part may have fallen since the start: with 1000 at the start and 400
                        // now, a damage of 500 is accepted and leaves 0, where plain subtraction
                        // would wrap round.
                        hp = damages[i] >= hp ? 0 : hp - damages[i];
                    }
                    std::int64_t reviveTimestamp = 0;
                    // A challenge begun before the kill may finish while the boss is dead. The
                    // reviveAt test keeps such a late finish from pushing the revival back.
                    if (!b.reviveAt && b.Dead()) {
                        b.reviveAt = nowSeconds + std::chrono::seconds(boss->reviveSeconds);
                        reviveTimestamp = Millis(*b.reviveAt);
                    }
                    board.current[c.uid] = Saturated(board.current[c.uid], sum);
                    json::object& data = StormData(state);
                    // This total is not cleared with the week or the day, unlike the board's. A
                    // negative stored value is raised to 0 first, as the cast would turn -1 into
                    // the 64-bit maximum.
                    data["damage"] = Saturated(static_cast<std::uint64_t>(std::max<std::int64_t>(
                                                   0, StoredInt(data, "damage", 0))),
                                               sum);
                    keepDay(count + 1, received);
                    // Closes the challenge, so the same start cannot be finished twice.
                    player.challengeOpen = false;
                    json::object entry{{"source", UserInfoOf(c.uid, state)},
                                       {"damages", Numbers(damages)},
                                       {"reviveTimestamp", reviveTimestamp}};
                    b.log.push_back(entry);
                    // One entry is added at a time, so dropping one is enough to stay at
                    // LOG_LINES.
                    if (b.log.size() > LOG_LINES) b.log.pop_front();
                    // After a restart, a player may finish without having fetched the boss first;
                    // this adds them to the receivers as well.
                    boss->players[c.envId].insert(c.uid);
                    const std::vector<std::uint8_t> frame = DamageFrame(entry);
                    for (const std::string& other : boss->players[c.envId])
                        if (other != c.uid) pushes.emplace_back(other, frame);
                    // Credits into the parsed state, which is written back below together with the
                    // count, so rewards and count are stored as one.
                    CreditRewards(boss->finishRewards, state);
                    reply = Ok(RewardReply(boss->finishRewards));
                }
            } else if (operation == "receiveDailyReward") {
                // The count goes up only at a finish, so the box needs three finished challenges
                // today, not three started ones.
                if (count < DAILY_CHALLENGES) reply = Refuse(BOX_EARLY);
                else if (received) reply = Refuse(BOX_OPENED);
                else {
                    keepDay(count, true);
                    CreditRewards(boss->dailyRewards, state);
                    reply = Ok(RewardReply(boss->dailyRewards));
                }
            } else {
                reply = Refuse(UNKNOWN_OPERATION);
            }
            // The only place where the player's state is written; after a refusal the edited copy
            // is simply dropped.
            if (Succeeded(reply)) stored = json::serialize(state);
        }
        // Runs without the lock, so sending to many players does not hold up other calls that need
        // it.
        for (auto& [uid, frame] : pushes) m_Server.PushToUser(uid, std::move(frame));
        return reply;
    });
}

}  // namespace backend
