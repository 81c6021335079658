// The rewards of a main level's first pass, by fixture rules: the chapter map's preview and the
// claim after the win read the same list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/json/array.hpp>

namespace backend {

class FirstPassRewards {
public:
    // `rulesJson`: {"rewards": [{"rewardType", "itemId", "rarity", "base", "perChapter", "perLevel",
    // "levelStep"}]}; a rule gives base + perChapter x chapter + perLevel x level on the levels that
    // are a multiple of levelStep (1: every level). Throws std::runtime_error on a malformed rule.
    explicit FirstPassRewards(const std::string& rulesJson);
    // The `BattleReward` records of that level, in the rules' order; counts saturate.
    boost::json::array For(std::int64_t chapter, std::int64_t level) const;

private:
    struct Rule {
        int rewardType = 0;
        int itemId = 0;
        int rarity = 0;
        std::uint64_t base = 0;
        std::uint64_t perChapter = 0;
        std::uint64_t perLevel = 0;
        std::int64_t levelStep = 1;
    };
    std::vector<Rule> m_Rules;
};

}  // namespace backend
