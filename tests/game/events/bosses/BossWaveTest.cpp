// The TA02 boss battle (field 102) on the battle sandbox: the wave's six slots drawn from the page's
// monster list with the battle's own random source, so one seed fights the same wave again.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/RoundLoopFixture.hpp"

namespace {

using game::BattleFieldType;
using game::TA02BossPage;

class BossWaveTest : public battletest::RoundLoopFixture {
protected:
    void SetUp() override {
        RoundLoopFixture::SetUp();
        std::string monsters = "[";
        for (int id : TA02BossPage::s_MonsterList)
            monsters += std::string(monsters.size() > 1 ? "," : "") + R"({"id": )" + std::to_string(id) +
                        R"(, "name": "Boss", "rarity": 1, "career": 101, "resPath": "Monster_Loop",
                            "baseAttribute": {"hp": 50000, "physicalDamage": 100000, "speed": 200}})";
        Write("MonsterConfig", monsters + "]");
        LoadWaves(1);
        Team(BattleFieldType::仲夏之火, 3);
    }
    // The monster ids and levels of the first `waves` waves of a battle of `seed`.
    std::vector<std::string> Fight(std::uint64_t seed, int waves) {
        std::vector<std::string> seen;
        game::BattleExecuter::SetNextSeed(seed);
        game::SeedDefaultRandom(7);  // the game's own source stays the same between the fights
        game::BattleExecuter* executer = Start(BattleFieldType::仲夏之火);
        EXPECT_NE(executer, nullptr);
        if (!executer) return seen;
        int last = 0;
        Until([&] {
            if (executer->isInBattle && executer->hasEnemy && executer->currentWave.Value() != last) {
                last = executer->currentWave.Value();
                std::string wave = std::to_string(last) + ":";
                for (const game::BattleUnit* unit : executer->redTeam)
                    wave += " " + std::to_string(unit->unitConfig() ? unit->unitConfig()->id : 0);
                seen.push_back(wave);
            }
            return last >= waves || !executer->IsRunning();
        });
        // The first wave wipes the team out: the endless battle ends there.
        EXPECT_TRUE(Ended(executer, 600));
        ReleaseAfterBattle(BattleFieldType::仲夏之火);
        return seen;
    }
};

TEST_F(BossWaveTest, OneSeedFightsTheSameWaveFromTheMonsterList) {
    const std::vector<std::string> first = Fight(102, 1);
    ASSERT_EQ(first.size(), 1u);
    for (const std::string& wave : first) {
        SCOPED_TRACE(wave);
        std::size_t units = 0;
        for (std::size_t at = wave.find(' '); at != std::string::npos; at = wave.find(' ', at + 1)) {
            const int id = std::stoi(wave.substr(at + 1));
            EXPECT_NE(std::find(TA02BossPage::s_MonsterList.begin(), TA02BossPage::s_MonsterList.end(), id),
                      TA02BossPage::s_MonsterList.end());
            ++units;
        }
        EXPECT_EQ(units, 6u);
    }
    EXPECT_EQ(Fight(102, 1), first);
    std::mt19937_64 random(1);
    EXPECT_EQ(TA02BossPage::GenerateSpawnConfig(1, random).level, 150);
    EXPECT_EQ(TA02BossPage::GenerateSpawnConfig(10, random).level, 222);
    EXPECT_EQ(&TA02BossPage::GenerateSpawnConfig(2, random), &TA02BossPage::GenerateSpawnConfig(3, random));
    EXPECT_NE(Fight(103, 1), first);
}

}  // namespace
