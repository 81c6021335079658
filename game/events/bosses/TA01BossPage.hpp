// The boss page of timed activity 01: the boss team and its attribute context.
#pragma once

#include <memory>
#include <vector>

#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterTeam.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class TA01BossPage : public UIPageBase {
public:
    static inline std::shared_ptr<AttributeOverrideData> attributeOverrideData;
    // The boss team by slot, as members.
    static inline CharacterTeam bossTeam{};
    static void Reset();
    // The boss's one item reward, its count set when the challenge starts.
    static inline std::vector<Reward> rewards;
};

}  // namespace game
