// Whole battles in which the blue side wears the fire suit: the same seed plays the same way, and
// the hits read the second-level value of the wearers' suit rank.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/CharacterData.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/game/battle/TurnByTurn.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;

namespace {

constexpr int FIRE = 10;  // EquipmentSuitName::火焰之力

class SuitBattleTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        // The shipped tables, with a fire suit of three pieces whose two upper tiers are equal.
        std::filesystem::copy("assets/Configs", std::filesystem::path(DataPath()) / "Configs",
                              std::filesystem::copy_options::recursive);
        battletest::UseConfigFolder(DataPath());
        battletest::WriteConfigTable(DataPath(), "EquipmentSuitConfig",
                                     R"([{"suitName": 10, "career": -1, "equipments": [101, 102, 103],
                                          "materialId": 0, "level1Values": [0], "level2Values": [5, 60, 60]}])");
    }

    // A member wearing `pieces` pieces of the fire suit at `rank`.
    static std::shared_ptr<game::CharacterData> Wearer(int pieces, int rank) {
        auto member = std::make_shared<game::CharacterData>();
        for (int piece = 0; piece < pieces; ++piece) {
            auto item = std::make_shared<game::ArmorData>();
            item->id = 101 + piece;
            item->rank = rank;
            member->equipments[static_cast<std::size_t>(piece)] = item;
        }
        return member;
    }

    // Assault soldiers in fire-suit pieces of `rank` against gunners; every turn's unit and hit points.
    std::vector<std::string> Fight(int rank) {
        std::vector<std::string> turns;
        game::BattleExecuter* executer = Executer();
        EXPECT_NE(executer, nullptr);
        if (!executer) return turns;
        executer->timeScale = 1;
        executer->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
        for (int slot = 0; slot < 3; ++slot)
            for (game::UnitForce force : {game::UnitForce::Blue, game::UnitForce::Red}) {
                const bool blue = force == game::UnitForce::Blue;
                BattleUnit* unit = SpawnActingUnit(executer, force, slot,
                                                   blue ? game::Career::突击兵 : game::Career::枪炮手,
                                                   game::SkillType::碎冰击, 1, blue ? Wearer(3, rank) : nullptr);
                GiveFigure(unit, !blue);
                battletest::FighterAttributes(unit->attribute(), blue, slot, blue ? 100 : 120);
                executer->AddUnit(unit);
            }
        game::SeedDefaultRandom(SEED);
        battletest::PlayRounds(*executer, battletest::ActingOrder(*executer), 40, turns);
        ReleaseAfterBattle();
        return turns;
    }
};

TEST_F(SuitBattleTest, TheSameSeedPlaysTheSameAndHitsReadTheTierOfTheSuitRank) {
    ASSERT_TRUE(Wearer(3, 8)->CheckSuitAvailable(static_cast<game::EquipmentSuitName>(FIRE),
                                                 game::EquipmentSuitBuffLevel::Level2));
    const std::vector<std::string> rank8 = Fight(8);
    ASSERT_GT(rank8.size(), 6u);
    EXPECT_EQ(Fight(8), rank8) << "the same seed";
    EXPECT_EQ(Fight(10), rank8) << "ranks 8 and 10 reach tiers of one value";
    EXPECT_NE(Fight(6), rank8) << "rank 6 reaches the lower tier";
}

}  // namespace
