// The run record of a detect-plan drive (also counts the crystals of a travel drive).
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "game/data/reward/Reward.hpp"

namespace game {

struct DetectPlanData {
    int levelCount = 0;  // connector blocks of the strip
    int USTCCount = 0;   // crystals picked since the last claim
    int rewardIndex = 0;
    std::vector<Reward> rewards;  // collected on this run

    void Reset() {
        levelCount = 0;
        USTCCount = 0;
        rewardIndex = 0;
        rewards.clear();
    }
    // Each reward joins the collected one of its kind and item, or is appended as a copy.
    void AppendRewards(const std::vector<Reward>& added) {
        for (const Reward& a : added) {
            Reward* same = nullptr;
            for (Reward& r : rewards)
                if (r.rewardType == a.rewardType && r.itemId == a.itemId) {
                    same = &r;
                    break;
                }
            if (same) same->count = Saturated(static_cast<std::int64_t>(same->count) + a.count);
            else rewards.push_back(a);
        }
    }
    // The crystals join the count and the collected unpurified-crystal reward (made first when none).
    void AddUSTC(int count) {
        USTCCount = Saturated(static_cast<std::int64_t>(USTCCount) + count);
        for (Reward& r : rewards)
            if (r.rewardType == RewardType::未净化的时空结晶) {
                r.count = Saturated(static_cast<std::int64_t>(r.count) + count);
                return;
            }
        Reward r;
        r.rewardType = RewardType::未净化的时空结晶;
        r.count = count;
        rewards.insert(rewards.begin(), r);
    }
    // 32-bit counts stop at their bounds rather than wrap.
    static int Saturated(std::int64_t v) {
        constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min(), high = std::numeric_limits<std::int32_t>::max();
        return static_cast<int>(v < low ? low : v > high ? high : v);
    }
};

}  // namespace game
