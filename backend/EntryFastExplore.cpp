// Fast exploration in the entry service: "battle" "fastExplore" within the day's allowance (the
// fixture's base count plus the exploration privilege of the logistics services held), the first of
// the day free and later ones paid from the stored badges, the rewards by the fixture's rules from
// the stored chapter and level. The game's day turns at 08:00 at UTC+8 (midnight UTC), when the
// client's daily action clears its count.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "backend/StateEdit.hpp"
#include "engine/core/SafeFile.hpp"

namespace backend {

namespace json = boost::json;
using namespace state;

namespace {

constexpr const char* FIXTURE = "battle/fastExplore.json";
// 65536 bytes, the most that ReadRules asks ReadRegularFile to read.
constexpr std::size_t MAX_FIXTURE_BYTES = 1 << 16;
constexpr std::int64_t LEVELS_PER_CHAPTER = 20;
// Caps each number of the fixture and each single grant; the arithmetic below relies on it to stay
// within 64 bits.
constexpr std::int64_t MAX_COUNT = 1'000'000'000;
constexpr const char* USED_UP = "今日探索次数已用完";
// Battle reward types that are counters of the state: gold, training books, unpurified crystals.
const std::map<std::int64_t, const char*> EXPLORE_COUNTERS{{0, "gold"}, {1, "expBook"}, {2, "unpurifiedSpaceTimeCrystal"}};

// One counter's grant is base + perLevel x progress: base 100 and perLevel 5 at progress 44 give
// 320.
struct ExploreReward {
    std::int64_t rewardType = 0;
    std::int64_t base = 0;
    std::int64_t perLevel = 0;
};

struct ExploreRules {
    std::int64_t baseTimes = 0;
    std::vector<std::int64_t> prices;          // by paid explorations made today, the last repeating
    // Keyed by the service number as text, because the stored dictionary of days left has text
    // keys.
    std::map<std::string, std::int64_t> privileges;  // exploration privilege by logistics service
    std::vector<ExploreReward> rewards;
};

// A missing, negative or too large number throws, so a malformed fixture stops the registration
// instead of changing the rewards.
std::int64_t RuleInt(const json::object& o, const char* key) {
    const auto v = IntIn(o, key, 0, MAX_COUNT);
    if (!v) throw std::runtime_error(std::string("fixture ") + FIXTURE + ": " + key + " is no count");
    return *v;
}

const json::array& RuleList(const json::object& o, const char* key) {
    const json::value* v = o.if_contains(key);
    if (!v || !v->is_array()) throw std::runtime_error(std::string("fixture ") + FIXTURE + ": " + key + " is no list");
    return v->as_array();
}

// The reference points into `v`, so the parsed document has to outlive its use.
const json::object& RuleObject(const json::value& v) {
    if (!v.is_object()) throw std::runtime_error(std::string("fixture ") + FIXTURE + ": an entry is no object");
    return v.as_object();
}

// None when the fixture is absent.
std::shared_ptr<const ExploreRules> ReadRules(const std::string& fixtureDir) {
    engine::FileText file = engine::ReadRegularFile(fixtureDir + "/" + FIXTURE, MAX_FIXTURE_BYTES);
    // An empty error text stands for the absent fixture and leaves the feature closed; any other
    // read failure throws.
    if (!file) {
        if (file.error.empty()) return nullptr;
        throw std::runtime_error(std::string("fixture ") + FIXTURE + ": " + file.error);
    }
    boost::system::error_code ec;
    const json::value doc = json::parse(file.text, ec);
    if (ec || !doc.is_object()) throw std::runtime_error(std::string("fixture ") + FIXTURE + ": no JSON object");
    const json::object& o = doc.as_object();
    auto rules = std::make_shared<ExploreRules>();
    rules->baseTimes = RuleInt(o, "baseTimes");
    for (const json::value& price : RuleList(o, "prices")) {
        // Anything but an integer becomes -1, which the range check then rejects together with
        // real negatives.
        const auto v = price.is_int64() ? price.as_int64() : -1;
        if (v < 0 || v > MAX_COUNT) throw std::runtime_error(std::string("fixture ") + FIXTURE + ": a price is no count");
        rules->prices.push_back(v);
    }
    // PriceAfter indexes up to size() - 1 and needs at least one price.
    if (rules->prices.empty()) throw std::runtime_error(std::string("fixture ") + FIXTURE + ": no prices");
    for (const json::value& entry : RuleList(o, "explorePrivileges")) {
        const json::object& e = RuleObject(entry);
        // A service listed twice keeps the value of its later entry.
        rules->privileges[std::to_string(RuleInt(e, "service"))] = RuleInt(e, "value");
    }
    for (const json::value& entry : RuleList(o, "rewards")) {
        const json::object& e = RuleObject(entry);
        ExploreReward reward{RuleInt(e, "rewardType"), RuleInt(e, "base"), RuleInt(e, "perLevel")};
        // The handler looks the counter up with at(), which would throw on a type let through
        // here.
        if (!EXPLORE_COUNTERS.contains(reward.rewardType))
            throw std::runtime_error(std::string("fixture ") + FIXTURE + ": reward type " +
                                     std::to_string(reward.rewardType) + " is no counter of the game state");
        rules->rewards.push_back(reward);
    }
    return rules;
}

// Explorations allowed today: the base plus the privilege of each service held (days left not 0).
std::int64_t Allowance(const ExploreRules& rules, json::object& flags) {
    // Without a stored dictionary of services only the base remains. Base 2 with two held services
    // worth 1 and 3 allows 6.
    std::int64_t allowed = rules.baseTimes;
    if (const json::value* held = flags.if_contains("logisticsServiceRemainDaysDict"); held && held->is_object())
        for (const auto& [service, days] : held->as_object()) {
            const auto privilege = rules.privileges.find(std::string(service));
            // Any days left but 0 count as held, negative numbers included; services without a
            // privilege add nothing.
            if (privilege != rules.privileges.end() && days.is_int64() && days.as_int64() != 0) allowed += privilege->second;
        }
    return allowed;
}

// `used` counts today's explorations before this one. With prices {20, 40}, 0 used costs 0, 1
// costs 20, 2 costs 40, and 3 or more still cost 40.
std::int64_t PriceAfter(const ExploreRules& rules, std::int64_t used) {
    if (used <= 0) return 0;
    return rules.prices[static_cast<std::size_t>(std::min<std::int64_t>(used - 1, static_cast<std::int64_t>(rules.prices.size()) - 1))];
}

}  // namespace

void EntryService::RegisterFastExplore(const std::string& fixtureDir) {
    // Read once at registration and shared with the handler, so a changed fixture takes effect
    // only when the service registers again.
    const std::shared_ptr<const ExploreRules> rules = ReadRules(fixtureDir);
    RegisterEdit("battle", "fastExplore", [this, rules](const json::object&, json::object& state) -> std::string {
        if (!rules) return Refuse("快速探索未开放");
        const std::int64_t today = std::chrono::floor<std::chrono::days>(Now()).time_since_epoch().count();
        json::object& flags = ObjectMember(state, "flags");
        // The stored count belongs to the stored day: on another day it reads as 0, with no
        // separate reset step. A negative count is raised to 0.
        const std::int64_t used =
            StoredInt(flags, "fastExploreDay", -1) == today ? std::max<std::int64_t>(0, StoredInt(flags, "fastExploreTimes", 0)) : 0;
        // Both refusals come before the count, the badges or a reward counter is written.
        if (used >= Allowance(*rules, flags)) return Refuse(USED_UP);
        const std::int64_t price = PriceAfter(*rules, used);
        const std::int64_t badges = StoredInt(state, "snowFoxBadge", 0);
        if (badges < price) return Refuse(BADGES_SHORT);
        flags["fastExploreTimes"] = used + 1;
        flags["fastExploreDay"] = today;
        // The free exploration leaves the stored badges unwritten.
        if (price > 0) state["snowFoxBadge"] = badges - price;
        // Levels reached as one number: chapter 3, level 4 gives 2 x 20 + 4 = 44. A state without
        // both fields counts as chapter 1, level 1, so 1; a negative result becomes 0.
        const std::int64_t progress = std::max<std::int64_t>(
            0, (StoredInt(state, "currentChapter", 1) - 1) * LEVELS_PER_CHAPTER + StoredInt(state, "currentLevel", 1));
        json::array granted;
        for (const ExploreReward& r : rules->rewards) {
            // Progress is cut at 1,000,000 before the product, which then stays at or below 10^15
            // and cannot overflow; the sum is cut to MAX_COUNT afterwards.
            const std::int64_t count = std::min(MAX_COUNT, r.base + r.perLevel * std::min(progress, MAX_COUNT / 1000));
            const char* counter = EXPLORE_COUNTERS.at(r.rewardType);
            // This counter is kept as an integer that stops at the 32-bit maximum. The others go
            // through CounterText and AddDecimal, whose unsigned argument fits because `count` is
            // never negative.
            if (r.rewardType == 2)
                state[counter] = std::min<std::int64_t>(std::numeric_limits<std::int32_t>::max(), std::max<std::int64_t>(0, StoredInt(state, counter, 0)) + count);
            else
                state[counter] = AddDecimal(CounterText(state, counter), static_cast<std::uint64_t>(count));
            granted.push_back(json::object{{"rewardType", r.rewardType}, {"count", count}, {"itemId", 0}, {"rarity", 0}});
        }
        // The rewards are counters of the state only, so there are no item records to answer.
        return Ok(json::object{{"rewards", std::move(granted)}, {"itemDatas", json::array()}});
    });
}

}  // namespace backend
