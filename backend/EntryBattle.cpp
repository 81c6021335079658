// The main field's battle commands of the entry service: the battle speed, the uploaded team and
// progress, and the wave rewards, calculated here from the stored chapter, kept until claimed and
// then credited to the stored game state.
#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr int MAIN_FIELD = 0;
constexpr int MAX_SPEED = 3;
constexpr std::size_t TEAM_SLOTS = 6;
constexpr std::size_t MAX_UUID_LENGTH = 64;
constexpr std::int64_t MAX_PROGRESS = 1'000'000;
// The battle field types the client knows: 0 to 11, the timed activities and the test scene.
const std::set<std::int64_t> FIELD_TYPES{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 101, 102, 103, 200};
// Rewards that are counters of the game state, by reward type; commander energy is taken in battle.
constexpr int ENERGY = 9;
const std::map<int, const char*> COUNTERS{{0, "gold"}, {1, "expBook"}, {7, "commanderExp"}};
// Unpurified space-time crystals, a 32-bit counter of the state: a claim saturates it.
constexpr int CRYSTALS = 2;
constexpr const char* CRYSTAL_KEY = "unpurifiedSpaceTimeCrystal";

std::optional<bool> BoolOf(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    if (!v || !v->is_bool()) return std::nullopt;
    return v->as_bool();
}

std::uint64_t UnsignedOf(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    if (v && v->is_uint64()) return v->as_uint64();
    if (v && v->is_int64() && v->as_int64() >= 0) return static_cast<std::uint64_t>(v->as_int64());
    throw std::runtime_error(std::string("wave reward rule: ") + key + " is no count");
}

std::uint64_t SaturatedAdd(std::uint64_t a, std::uint64_t b) {
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}
std::uint64_t SaturatedMul(std::uint64_t a, std::uint64_t b) {
    return a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a ? std::numeric_limits<std::uint64_t>::max()
                                                                       : a * b;
}

// Levels passed since the stored top by their level-end wave claims; an upload spends them.
constexpr const char* LEVEL_END_CLAIMS = "levelEndClaims";
constexpr const char* PROGRESS_UNEARNED = "关卡进度超出已通过的关卡";
constexpr std::int64_t LEVELS_PER_CHAPTER = 20;
constexpr std::int64_t CHAPTERS_PER_TIMELINE_LEVEL = 100;

// A main-field level's place in the order of play: consecutive levels differ by one, across chapters
// and timeline levels too.
std::int64_t LevelRank(std::int64_t timelineLevel, std::int64_t chapter, std::int64_t level) {
    return (chapter + CHAPTERS_PER_TIMELINE_LEVEL * timelineLevel) * LEVELS_PER_CHAPTER + level;
}

json::object RewardRecord(int rewardType, std::uint64_t count) {
    return json::object{{"rewardType", rewardType}, {"count", count}, {"itemId", 0}, {"rarity", 0}};
}

}  // namespace

// Each handler edits the caller's stored state under the lock; a refusal leaves it untouched.
void EntryService::RegisterEdit(const char* function, const char* command, StateEdit edit) {
    Serve(function, command, [this, handler = EditHandler(std::move(edit))](const CallContext& c) {
        Note(c);
        return handler(c);
    });
}

std::function<std::string(const CallContext&)> EntryService::EditHandler(StateEdit edit) {
    return [this, edit = std::move(edit)](const CallContext& c) {
        const std::optional<json::object> params = ParamsOf(c);
        if (!params) return Refuse(BAD_PARAMETER);
        std::lock_guard lock(m_Mutex);
        std::string& stored = GameDataOf(c.uid);
        json::value state = json::parse(stored);
        if (!state.is_object()) state.emplace_object();
        json::object& o = state.as_object();
        const std::string before = json::serialize(o);
        std::string reply = edit(*params, o);
        if (Succeeded(reply) && json::serialize(o) != before) stored = json::serialize(o);
        return reply;
    };
}

void EntryService::RegisterBattle(const std::string& waveRewardsJson) {
    const json::value rules = json::parse(waveRewardsJson);
    for (const json::value& row : rules.at("rewards").as_array()) {
        const json::object& o = row.as_object();
        WaveReward rule;
        rule.scene = static_cast<int>(o.at("scene").to_number<std::int64_t>());
        rule.rewardType = static_cast<int>(o.at("rewardType").to_number<std::int64_t>());
        if (rule.scene < 0 || rule.scene > 2) throw std::runtime_error("wave reward rule: scene out of range");
        if (rule.rewardType != ENERGY && !COUNTERS.contains(rule.rewardType))
            throw std::runtime_error("wave reward rule: reward type " + std::to_string(rule.rewardType) +
                                     " is no counter of the game state");
        rule.base = UnsignedOf(o, "base");
        rule.perChapter = UnsignedOf(o, "perChapter");
        m_WaveRewards.push_back(rule);
    }

    auto reg = [this](const char* command, StateEdit edit) { RegisterEdit("battle", command, std::move(edit)); };

    reg("changeBattleSpeed", [](const json::object& p, json::object& state) {
        const auto speed = IntIn(p, "speed", 1, MAX_SPEED);
        if (!speed) return BadParameter("speed");
        state["battleSpeed"] = *speed;
        return Ok(*speed);
    });

    // Slots hold members of the player, each at most once; the answer is the stored team.
    reg("uploadBattleTeam", [](const json::object& p, json::object& state) {
        const auto field = IntIn(p, "battleFieldType", 0, 1000);
        if (!field || !FIELD_TYPES.contains(*field)) return BadParameter("battleFieldType");
        const json::value* team = p.if_contains("team");
        if (!team || !team->is_array() || team->as_array().size() != TEAM_SLOTS) return BadParameter("team");
        std::set<std::string> owned;
        if (const json::value* members = state.if_contains("characterDatas"); members && members->is_array())
            for (const json::value& member : members->as_array())
                if (const json::value* uuid = member.is_object() ? member.as_object().if_contains("uuid") : nullptr;
                    uuid && uuid->is_string())
                    owned.insert(std::string(uuid->as_string()));
        std::set<std::string> seen;
        for (const json::value& slot : team->as_array()) {
            if (slot.is_null()) continue;
            if (!slot.is_string() || slot.as_string().size() > MAX_UUID_LENGTH) return BadParameter("team");
            const std::string uuid(slot.as_string());
            if (!owned.contains(uuid) || !seen.insert(uuid).second) return BadParameter("team");
        }
        ObjectMember(state, "battleTeamDict")[std::to_string(*field)] = *team;
        return Ok(*team);  // the stored team, as the client awaits it
    });

    // The wave's rewards from the stored chapter; all but the energy wait in the state to be claimed.
    reg("calculateRewards", [this](const json::object& p, json::object& state) {
        if (p.contains("chapter") && !p.contains("isInBattle") && !p.contains("isFirstPass")) return m_BattlePreview(p);
        if (p.contains("isFirstPass")) return FirstPassEdit(p, state);
        const auto scene = IntIn(p, "scene", 0, 2);
        if (!scene) return BadParameter("scene");
        const auto inBattle = BoolOf(p, "isInBattle");
        if (!inBattle || !*inBattle) return BadParameter("isInBattle");
        const auto energyOnly = BoolOf(p, "commanderEnergyOnly");
        if (!energyOnly) return BadParameter("commanderEnergyOnly");
        const auto field = IntIn(p, "battleFieldType", 0, 1000);
        if (!field || !FIELD_TYPES.contains(*field)) return BadParameter("battleFieldType");
        if (*field != MAIN_FIELD) return Refuse(MAIN_FIELD_ONLY);
        const auto chapter = IntIn(state, "currentChapter", 1, MAX_PROGRESS).value_or(1);
        json::array rewards;
        json::value& pendingValue = state["battleRewards"];
        json::array& pending = pendingValue.is_array() ? pendingValue.as_array() : pendingValue.emplace_array();
        for (const WaveReward& rule : m_WaveRewards) {
            if (rule.scene != *scene || (*energyOnly && rule.rewardType != ENERGY)) continue;
            const std::uint64_t count =
                SaturatedAdd(rule.base, SaturatedMul(rule.perChapter, static_cast<std::uint64_t>(chapter)));
            rewards.push_back(RewardRecord(rule.rewardType, count));
            if (rule.rewardType == ENERGY) continue;
            auto same = std::find_if(pending.begin(), pending.end(), [&](const json::value& r) {
                return r.at("rewardType").to_number<int>() == rule.rewardType;
            });
            if (same == pending.end()) pending.push_back(RewardRecord(rule.rewardType, count));
            else same->as_object()["count"] = SaturatedAdd(same->at("count").to_number<std::uint64_t>(), count);
        }
        if (pending.empty()) state["battleRewards"] = nullptr;
        // An elite or boss wave ends its level: the next upload may move the top one level further.
        if (*scene != 0 && !*energyOnly) state[LEVEL_END_CLAIMS] = StoredInt(state, LEVEL_END_CLAIMS, 0) + 1;
        return Ok(rewards);
    });

    // The waiting rewards, credited to the stored counters once; a second claim gets none.
    reg("receiveBattleRewards", [](const json::object&, json::object& state) {
        json::array claimed;
        if (json::value* pending = state.if_contains("battleRewards"); pending && pending->is_array())
            claimed = std::move(pending->as_array());
        for (const json::value& reward : claimed) {
            const json::value* type = reward.is_object() ? reward.as_object().if_contains("rewardType") : nullptr;
            const json::value* count = reward.is_object() ? reward.as_object().if_contains("count") : nullptr;
            if (type && type->is_int64() && type->as_int64() == CRYSTALS && count && count->is_number()) {
                constexpr std::int64_t TOP = std::numeric_limits<std::int32_t>::max();
                const std::int64_t held = std::clamp<std::int64_t>(StoredInt(state, CRYSTAL_KEY, 0), 0, TOP);
                const std::uint64_t added = std::min(static_cast<std::uint64_t>(TOP - held), count->to_number<std::uint64_t>());
                state[CRYSTAL_KEY] = held + static_cast<std::int64_t>(added);
                continue;
            }
            auto counter =
                type && type->is_int64() ? COUNTERS.find(static_cast<int>(type->as_int64())) : COUNTERS.end();
            if (counter == COUNTERS.end() || !count || !count->is_number()) continue;
            state[counter->second] = AddDecimal(CounterText(state, counter->second), count->to_number<std::uint64_t>());
        }
        state["battleRewards"] = nullptr;
        return Ok(json::object{{"rewards", claimed}, {"itemDatas", json::array{}}});
    });

    // The progress as the client reached it; the timeline levels go under the current timeline.
    reg("uploadLevelInfo", [](const json::object& p, json::object& state) {
        struct Field {
            const char* key;
            std::int64_t low;
        };
        constexpr std::array<Field, 8> FIELDS{{{"currentChapter", 1},
                                               {"currentLevel", 1},
                                               {"currentTimeline", 0},
                                               {"currentTimelineLevel", 0},
                                               {"topChapter", 0},
                                               {"topLevel", 0},
                                               {"topTimelineLevel", 0},
                                               {"speedEngineRemainTime", 0}}};
        std::map<std::string, std::int64_t> values;
        for (const Field& f : FIELDS) {
            const auto value = IntIn(p, f.key, f.low, MAX_PROGRESS);
            if (!value) return BadParameter(f.key);
            values[f.key] = *value;
        }
        // The top moves at most one level per level end claimed since the stored top, and the level
        // played at most one past it (the administrator's "jumpLevel" is the only jump).
        const std::string timelineKey = std::to_string(values["currentTimeline"]);
        std::int64_t storedTimelineTop = 0;
        if (const json::value* tops = state.if_contains("timelineTopLevelDict"); tops && tops->is_object())
            storedTimelineTop = StoredInt(tops->as_object(), timelineKey.c_str(), 0);
        const std::int64_t storedTop = LevelRank(storedTimelineTop, StoredInt(state, "topChapter", 0), StoredInt(state, "topLevel", 0));
        const std::int64_t top = LevelRank(values["topTimelineLevel"], values["topChapter"], values["topLevel"]);
        const std::int64_t current =
            LevelRank(values["currentTimelineLevel"], values["currentChapter"], values["currentLevel"]);
        const std::int64_t reach = storedTop + std::max<std::int64_t>(0, StoredInt(state, LEVEL_END_CLAIMS, 0));
        if (top > reach || current > std::max(top, storedTop) + 1) return Refuse(PROGRESS_UNEARNED);
        state[LEVEL_END_CLAIMS] = 0;
        for (const char* key :
             {"currentChapter", "currentLevel", "currentTimeline", "topChapter", "topLevel", "speedEngineRemainTime"})
            state[key] = values[key];
        const std::string timeline = std::to_string(values["currentTimeline"]);
        ObjectMember(state, "timelineLevelDict")[timeline] = values["currentTimelineLevel"];
        ObjectMember(state, "timelineTopLevelDict")[timeline] = values["topTimelineLevel"];
        return Ok("");
    });
}

}  // namespace backend
