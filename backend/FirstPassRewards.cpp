/*
 * Turns a JSON rule list into the rewards of a level. The constructor checks each rule once and
 * throws on a bad one, so For can compute without further checks. Sums and products stop at the
 * 64-bit maximum instead of wrapping.
 */
#include "backend/FirstPassRewards.hpp"

#include <limits>
#include <stdexcept>

#include <boost/json.hpp>

namespace backend {

namespace json = boost::json;

namespace {

// Only a missing key gets the fallback; a key that is present but negative, fractional or no
// number throws.
std::uint64_t CountOf(const json::object& rule, const char* key, std::uint64_t fallback) {
    const json::value* v = rule.if_contains(key);
    if (!v) return fallback;
    if (v->is_uint64()) return v->as_uint64();
    if (v->is_int64() && v->as_int64() >= 0) return static_cast<std::uint64_t>(v->as_int64());
    throw std::runtime_error(std::string("first-pass reward rule: ") + key + " is no count");
}

int SmallOf(const json::object& rule, const char* key) {
    const std::uint64_t v = CountOf(rule, key, 0);
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        throw std::runtime_error(std::string("first-pass reward rule: ") + key + " is out of range");
    return static_cast<int>(v);
}

std::uint64_t Add(std::uint64_t a, std::uint64_t b) {
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}
std::uint64_t Mul(std::uint64_t a, std::uint64_t b) {
    // Dividing the maximum by a finds the overflow before it happens; the test for 0 comes first
    // to avoid a division by zero.
    return a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a ? std::numeric_limits<std::uint64_t>::max()
                                                                       : a * b;
}

}  // namespace

FirstPassRewards::FirstPassRewards(const std::string& rulesJson) {
    const json::value doc = json::parse(rulesJson);
    const json::value* rewards = doc.is_object() ? doc.as_object().if_contains("rewards") : nullptr;
    if (!rewards || !rewards->is_array()) throw std::runtime_error("first-pass reward rules: no \"rewards\" list");
    for (const json::value& v : rewards->as_array()) {
        if (!v.is_object()) throw std::runtime_error("first-pass reward rule: not a record");
        const json::object& o = v.as_object();
        Rule rule;
        rule.rewardType = SmallOf(o, "rewardType");
        rule.itemId = SmallOf(o, "itemId");
        rule.rarity = SmallOf(o, "rarity");
        rule.base = CountOf(o, "base", 0);
        rule.perChapter = CountOf(o, "perChapter", 0);
        rule.perLevel = CountOf(o, "perLevel", 0);
        rule.levelStep = static_cast<std::int64_t>(CountOf(o, "levelStep", 1));
        // Keeps the remainder in For from dividing by zero. It also catches a count too large for
        // the signed type, which the cast has made negative.
        if (rule.levelStep < 1 || rule.levelStep > 1000) throw std::runtime_error("first-pass reward rule: bad levelStep");
        m_Rules.push_back(rule);
    }
}

json::array FirstPassRewards::For(std::int64_t chapter, std::int64_t level) const {
    json::array out;
    const auto c = static_cast<std::uint64_t>(chapter < 0 ? 0 : chapter);
    const auto l = static_cast<std::uint64_t>(level < 0 ? 0 : level);
    for (const Rule& rule : m_Rules) {
        // Level 0 is a multiple of every step. With base 10, perChapter 5, perLevel 2 and
        // levelStep 5, chapter 3 level 10 gives 10 + 15 + 20 = 45, and level 11 gives nothing.
        if (level % rule.levelStep != 0) continue;
        const std::uint64_t count = Add(Add(rule.base, Mul(rule.perChapter, c)), Mul(rule.perLevel, l));
        if (count == 0) continue;
        out.push_back(json::object{
            {"rewardType", rule.rewardType}, {"count", count}, {"itemId", rule.itemId}, {"rarity", rule.rarity}});
    }
    return out;
}

}  // namespace backend
