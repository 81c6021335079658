// The first-pass form of "battle" "calculateRewards": the rewards of the stored top level, by the
// fixture's rules, given once per level and added to the pending battle rewards that
// "receiveBattleRewards" claims.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/FirstPassRewards.hpp"
#include "backend/StateEdit.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr std::int64_t MAX_PROGRESS = 1'000'000;
constexpr int EQUIPMENT = 4;  // never stacked: each piece is its own line
constexpr const char* PENDING = "battleRewards";
// "chapter-level" of every level whose first pass was given.
constexpr const char* REWARDED = "firstPassRewardedLevels";
constexpr const char* NOT_TOP_LEVEL = "只能计算最高关卡的首通奖励";
constexpr const char* ALREADY_GIVEN = "该关卡的首通奖励已发放";
constexpr const char* NO_RULES = "首通奖励未配置";

bool IsTrue(const json::object& p, const char* key) {
    const json::value* v = p.if_contains(key);
    return v && v->is_bool() && v->as_bool();
}

// Gives -1 for a reward that is not an object, a missing field or a value not held as int64, so a
// malformed pending line simply fails to match in AddPending.
int IntOf(const json::value& reward, const char* key) {
    const json::value* v = reward.is_object() ? reward.as_object().if_contains(key) : nullptr;
    return v && v->is_int64() ? static_cast<int>(v->as_int64()) : -1;
}

// Merges by type and item: a pending line of type 2, item 5, count 10 and a reward of the same
// type and item with count 3 become one line of count 13. A reward lacking one of the three fields
// throws.
void AddPending(json::array& pending, const json::object& reward) {
    const int type = reward.at("rewardType").to_number<int>();
    const int itemId = reward.at("itemId").to_number<int>();
    const std::uint64_t count = reward.at("count").to_number<std::uint64_t>();
    auto same = type == EQUIPMENT ? pending.end() : std::find_if(pending.begin(), pending.end(), [&](const json::value& r) {
        // A pending line without an itemId reads as -1 and is raised to 0, so it still merges with
        // a reward whose itemId is 0.
        return IntOf(r, "rewardType") == type && std::max(IntOf(r, "itemId"), 0) == itemId;
    });
    if (same == pending.end()) {
        pending.push_back(reward);
        return;
    }
    json::object& line = same->as_object();
    const json::value* held = line.if_contains("count");
    const std::uint64_t before = held && held->is_number() ? held->to_number<std::uint64_t>() : 0;
    // Saturates instead of wrapping: with 5 to add and room for only 2, the line ends at
    // UINT64_MAX.
    line["count"] = count > UINT64_MAX - before ? UINT64_MAX : before + count;
}

}  // namespace

void EntryService::RegisterBattleFirstPass(const std::string& fixtureDir) {
    const std::filesystem::path path = std::filesystem::path(fixtureDir) / "battle" / "firstPassRewards.json";
    std::ifstream file(path, std::ios::binary);
    // Without the file m_FirstPassRules stays unset and FirstPassEdit answers NO_RULES.
    if (!file) return;
    std::ostringstream text;
    text << file.rdbuf();
    m_FirstPassRules = std::make_shared<const FirstPassRewards>(text.str());
}

// Every refusal returns before the first write, so a refused call leaves the state as it was.
std::string EntryService::FirstPassEdit(const json::object& p, json::object& state) const {
    const auto chapter = IntIn(p, "chapter", 1, MAX_PROGRESS);
    if (!chapter) return BadParameter("chapter");
    const auto level = IntIn(p, "level", 1, MAX_PROGRESS);
    if (!level) return BadParameter("level");
    if (!IsTrue(p, "isInBattle")) return BadParameter("isInBattle");
    if (!IsTrue(p, "isFirstPass")) return BadParameter("isFirstPass");
    if (*chapter != StoredInt(state, "topChapter", 0) || *level != StoredInt(state, "topLevel", 0))
        return Refuse(NOT_TOP_LEVEL);
    if (!m_FirstPassRules) return Refuse(NO_RULES);
    // Chapter 3, level 12 gives "3-12"; the dash keeps 1-12 and 11-2 apart.
    const std::string key = std::to_string(*chapter) + "-" + std::to_string(*level);
    const json::value* given = state.if_contains(REWARDED);
    if (given && given->is_array())
        for (const json::value& done : given->as_array())
            if (done.is_string() && done.as_string() == key) return Refuse(ALREADY_GIVEN);

    const json::array rewards = m_FirstPassRules->For(*chapter, *level);
    json::value& pendingValue = state[PENDING];
    // A key that was missing has just been inserted as null; null or any other non-array value is
    // replaced by an empty array.
    json::array& pending = pendingValue.is_array() ? pendingValue.as_array() : pendingValue.emplace_array();
    for (const json::value& reward : rewards) AddPending(pending, reward.as_object());
    // Nothing pending is stored as null, not as an empty array. This destroys the array behind
    // `pending`, and the insertion below may move the object's values, so neither reference may be
    // used from here on.
    if (pending.empty()) state[PENDING] = nullptr;
    json::value& doneValue = state[REWARDED];
    json::array& done = doneValue.is_array() ? doneValue.as_array() : doneValue.emplace_array();
    // Recorded even when the level gives no rewards, so a repeat is refused all the same.
    done.push_back(json::string(key));
    return Ok(rewards);
}

}  // namespace backend
