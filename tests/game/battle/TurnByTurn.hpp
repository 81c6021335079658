// Whole battles turn by turn without the round loop: every living unit acts in speed order, round
// after round, until one side is down, on the hand-driven clock.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"

namespace battletest {

inline bool AllDead(const std::vector<game::BattleUnit*>& team) {
    return std::all_of(team.begin(), team.end(), [](game::BattleUnit* unit) { return unit->isDead(); });
}

// A fighter of the turn-by-turn battles: the red side three points faster, with misses and critical hits.
inline void FighterAttributes(game::UnitAttribute& attribute, bool blue, int slot, std::uint64_t physicalDamage) {
    attribute.physicalDamage = physicalDamage;
    attribute.physicalDef = 20;
    attribute.speed = 10 + slot + (blue ? 0 : 3);
    attribute.cri = 25;
    attribute.criDamage = 150;
    attribute.dodge = 15;
}

// The executer's units in acting order.
inline std::vector<game::BattleUnit*> ActingOrder(const game::BattleExecuter& executer) {
    std::vector<game::BattleUnit*> order = executer.allUnits();
    std::sort(order.begin(), order.end(),
              [](game::BattleUnit* a, game::BattleUnit* b) { return a->CompareTo(*b) < 0; });
    return order;
}

// "actor:" and every unit's hp in `order`.
inline std::string HpLine(const std::string& head, const std::vector<game::BattleUnit*>& order) {
    std::string line = head + ":";
    for (game::BattleUnit* unit : order) line += " " + std::to_string(unit->hp);
    return line;
}

// At most `maxRounds` rounds; the line of each turn goes to `turns`, and `afterRound` runs after each
// round. False when a turn did not end.
inline bool PlayRounds(game::BattleExecuter& executer, const std::vector<game::BattleUnit*>& order, int maxRounds,
                       std::vector<std::string>& turns, const std::function<void(int)>& afterRound = {}) {
    for (int round = 0; round < maxRounds && !AllDead(executer.blueTeam) && !AllDead(executer.redTeam); ++round) {
        for (std::size_t actor = 0; actor < order.size(); ++actor) {
            game::BattleUnit* unit = order[actor];
            if (unit->isDead() || AllDead(executer.blueTeam) || AllDead(executer.redTeam)) continue;
            auto turn = unit->ExecuteAction();
            const bool done = engine::Engine::RunUntil([&] { return turn.IsDone(); }, 10, 0.02f);
            EXPECT_TRUE(done && turn.IsCompletedSuccessfully());
            if (!done) return false;
            turns.push_back(HpLine(std::to_string(actor), order));
        }
        if (afterRound) afterRound(round);
    }
    return true;
}

}  // namespace battletest
