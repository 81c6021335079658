/*
 * Tests the buff 数据分享, which one unit carries for a list of receivers, and the 数据分享增幅 it hands to
 * the carrier and to each receiver. Adding the share gives out the amplifications and shows the
 * effects; a receiver's death takes only that receiver out, and removing the share takes back the
 * rest. The fixture builds a sharer and two receivers of the same force, and a derived fixture
 * adds a suit table for the healing that the amplification does at its carrier's tick. Receivers
 * and lines are kept in the same order, so an index fits both lists.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/buffs/DataShare.hpp"
#include "game/battle/buffs/DataShareAmplification.hpp"
#include "game/battle/view/ParabolaLine.hpp"
#include "game/data/ArmorData.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/game/battle/BuffFamilyFixture.hpp"

using game::BattleUnit;
using game::BuffType;

namespace {

constexpr int RAIN_SUIT = 7;  // 雨中泪

class DataShareBuffsTest : public bufftest::BuffFamilyTest {
protected:
    void SetUp() override {
        BuffFamilyTest::SetUp();
        first = Unit(game::UnitForce::Blue, 1);
        second = Unit(game::UnitForce::Blue, 2);
    }

    // Builds a share in the order Init, receivers, Add, so the receivers are already known when
    // the buff starts and gives out its amplifications. The returned pointer keeps the buff object
    // readable after the unit has dropped it.
    std::shared_ptr<game::数据分享> Share(std::int64_t value, const std::vector<BattleUnit*>& receivers) {
        auto share = std::make_shared<game::数据分享>();
        share->Init(ally);
        share->AddReceivers(receivers);
        Add(ally, share, game::BuffBase::ENDLESS_ROUND, value);
        return share;
    }

    static game::数据分享增幅* Amplification(const BattleUnit* unit) {
        return unit->FindBuff<game::数据分享增幅>(false);
    }

    // The unit whose figure is nearest to the point.
    BattleUnit* NearestOf(engine::Vector3 point, const std::vector<BattleUnit*>& units) const {
        // Compares squared distances in x and y only, which rank the same as real distances
        // without a root; z is ignored. On a tie the earlier unit wins, and an empty list gives
        // null.
        BattleUnit* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (BattleUnit* unit : units) {
            const engine::Vector3 d = unit->moveableTransform()->Position() - point;
            const float distance = d.x * d.x + d.y * d.y;
            if (distance < best) best = distance, nearest = unit;
        }
        return nearest;
    }

    BattleUnit* first = nullptr;
    BattleUnit* second = nullptr;
};

TEST_F(DataShareBuffsTest, ShareAmplifiesTheSharerThenEachReceiverOnceAndDrawsALineToEach) {
    auto share = std::make_shared<game::数据分享>();
    share->Init(ally);
    share->AddReceivers({first, second, first});  // the same receiver twice keeps one entry
    EXPECT_EQ(share->GetReceivers(), (std::vector<BattleUnit*>{first, second}));
    // The lines exist as soon as the receivers are added, before the unit has the buff.
    ASSERT_EQ(share->lines().size(), 2u);
    EXPECT_EQ(Count(game::数据分享::LINE_FX), 2);
    auto adding = ally->AddBuff(share, game::BuffBase::ENDLESS_ROUND, 15, false);

    // Each amplification is announced at its unit as it is given, then the share itself.
    std::vector<BattleUnit*> order;
    for (const auto& effect : executer->activeEffects())
        if (effect && effect->GetGameObject()->Name() == "BuffFX")
            order.push_back(NearestOf(effect->Position(), {ally, first, second}));
    // The ally appears twice: first for its own amplification, last for the share. The task is
    // waited for only after this, so the effects are read while still active.
    EXPECT_EQ(order, (std::vector<BattleUnit*>{ally, first, second, ally}));
    ASSERT_TRUE(RunUntil([&] { return adding.IsDone(); }, 2));

    for (BattleUnit* unit : {ally, first, second}) {
        ASSERT_NE(Amplification(unit), nullptr);
        EXPECT_EQ(Amplification(unit)->source, ally);
        EXPECT_EQ(Amplification(unit)->value, 15);
        EXPECT_EQ(Amplification(unit)->leftRound, game::BuffBase::ENDLESS_ROUND);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        game::ParabolaLine* line = share->lines()[i].Get();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->beginPoint.Get(), ally->moveableTransform());
        EXPECT_EQ(line->endPoint.Get(), share->GetReceivers()[i]->moveableTransform());
    }
    ASSERT_TRUE(Spawned(share->shareFX()));
    EXPECT_EQ(share->shareFX()->Parent(), ally->moveableTransform());
}

TEST_F(DataShareBuffsTest, AmplificationRaisesDamageAdditionsAndByTheSharersLevelDefences) {
    struct Case {
        int level;
        std::uint64_t physicalDef, energyDef;
    };
    // The sharer's level 3 adds 3 % to physical and 6 % to energy defence, level 5 adds 9 % to
    // both, and level 0 adds nothing. The receivers' own levels are left alone, yet they get the
    // same raise.
    const Case cases[] = {{3, 1030, 1060}, {0, 1000, 1000}, {5, 1090, 1090}};
    for (const Case& c : cases) {
        ally->careerRarityPassiveLevel = c.level;
        for (BattleUnit* unit : {ally, first, second}) {
            unit->attribute().physicalDef = 1000;
            unit->attribute().energyDef = 1000;
            unit->attribute().physicalDamageAddition = 4;
            unit->attribute().energyDamageAddition = 2;
        }
        Share(15, {first, second});
        for (BattleUnit* unit : {ally, first, second}) {
            const game::UnitAttribute& a = unit->attribute();
            EXPECT_FLOAT_EQ(a.physicalDamageAddition, 19) << c.level;
            EXPECT_FLOAT_EQ(a.energyDamageAddition, 17) << c.level;
            EXPECT_EQ(a.physicalDef, c.physicalDef) << c.level;
            EXPECT_EQ(a.energyDef, c.energyDef) << c.level;
        }
        // Removal must restore the exact starting figures; a remainder would show up here.
        ally->RemoveBuff(BuffType::数据分享, false);
        for (BattleUnit* unit : {ally, first, second}) {
            EXPECT_EQ(Amplification(unit), nullptr);
            const game::UnitAttribute& a = unit->attribute();
            EXPECT_FLOAT_EQ(a.physicalDamageAddition, 4) << c.level;
            EXPECT_FLOAT_EQ(a.energyDamageAddition, 2) << c.level;
            EXPECT_EQ(a.physicalDef, 1000u) << c.level;
            EXPECT_EQ(a.energyDef, 1000u) << c.level;
        }
    }
}

TEST_F(DataShareBuffsTest, DeadReceiverLeavesWithItsLineAndRemovingTheShareUndoesTheRest) {
    auto share = Share(15, {first, second});
    // The pointers are taken before the death, because the dead receiver's line then leaves the
    // list and the second line moves to index 0.
    game::ParabolaLine* firstLine = share->lines()[0].Get();
    game::ParabolaLine* secondLine = share->lines()[1].Get();
    engine::Transform* fx = share->shareFX();
    first->ChangeHp(0, false);
    EXPECT_EQ(share->GetReceivers(), (std::vector<BattleUnit*>{second}));
    ASSERT_EQ(share->lines().size(), 1u);
    EXPECT_EQ(share->lines()[0].Get(), secondLine);
    EXPECT_FALSE(Spawned(firstLine->GetTransform()));
    EXPECT_EQ(Amplification(first), nullptr);  // cleared with its death
    EXPECT_NE(Amplification(second), nullptr);
    EXPECT_EQ(first->onDead.ListenerCount(), 0u);

    ally->RemoveBuff(BuffType::数据分享, false);
    EXPECT_EQ(Amplification(ally), nullptr);
    EXPECT_EQ(Amplification(second), nullptr);
    EXPECT_TRUE(share->GetReceivers().empty());
    EXPECT_FALSE(Spawned(secondLine->GetTransform()));
    EXPECT_FALSE(Spawned(fx));
    EXPECT_EQ(second->onDead.ListenerCount(), 0u);
    // Runs on so that anything still pending after the removal happens within the test.
    RunFor(3);
}

TEST_F(DataShareBuffsTest, ReceiverGivenWhileTheShareIsCarriedIsLinkedAtOnce) {
    auto share = Share(15, {first});
    share->AddReceiver(second);
    ASSERT_NE(Amplification(second), nullptr);
    EXPECT_EQ(share->lines()[1]->beginPoint.Get(), ally->moveableTransform());
    // A receiver added late must have its death watched too, not just those known at the start.
    second->ChangeHp(0, false);
    EXPECT_EQ(share->GetReceivers(), (std::vector<BattleUnit*>{first}));
}

// A table with the suit 雨中泪 (pieces 71 to 73, level-2 values 5, 10 and 25).
class DataShareSuitTest : public DataShareBuffsTest {
protected:
    void SetUp() override {
        DataShareBuffsTest::SetUp();
        battletest::UseConfigFolder(DataPath());
        battletest::WriteConfigTable(
            DataPath(), "EquipmentSuitConfig",
            R"([{"suitName":7,"career":-1,"equipments":[71,72,73],"materialId":0,"level1Values":[0],"level2Values":[5,10,25]}])");
    }

    // Member data wearing `pieces` of the suit at that rank.
    static std::shared_ptr<game::CharacterData> Wearing(int pieces, int rank) {
        auto member = std::make_shared<game::CharacterData>();
        for (int piece = 0; piece < pieces; ++piece) {
            auto item = std::make_shared<game::ArmorData>();
            // Gives the ids 71, 72 and 73 that the table lists; fewer than three pieces leave the
            // suit incomplete.
            item->id = RAIN_SUIT * 10 + piece + 1;
            item->rank = rank;
            member->equipments[static_cast<std::size_t>(piece)] = item;
        }
        return member;
    }
};

TEST_F(DataShareSuitTest, AmplificationHealsByTheCarriersSuitRankWhenTheSharerWearsTheSuit) {
    struct Case {
        const char* name;
        std::shared_ptr<game::CharacterData> sharer, carrier;
        std::uint64_t healed;
    };
    // The sharer's suit decides whether there is healing, the carrier's rank how much. Rank 10
    // takes the third value, 25, and heals 2500; rank 8 takes the second, 10, which would be 1000
    // but is cut to 999. An incomplete suit on the sharer, or either side without member data,
    // gives 0.
    const Case cases[] = {
        {"both wear it, the carrier at rank 10", Wearing(3, 10), Wearing(3, 10), 2500},
        {"the carrier at rank 8", Wearing(3, 10), Wearing(3, 8), 999},  // 0.01 x 10 is just below 0.1
        {"the sharer wears two pieces", Wearing(2, 10), Wearing(3, 10), 0},
        {"a carrier without member data", Wearing(3, 10), nullptr, 0},
        {"a sharer without member data", nullptr, Wearing(3, 10), 0},
    };
    for (const Case& c : cases) {
        ally->characterData = c.sharer;
        first->characterData = c.carrier;
        // Half health leaves room, so the healing is not cut off at the maximum. The share's own
        // value is 0 because the healing does not depend on it.
        first->ChangeHp(MAX_HP / 2, true);
        Share(0, {first});
        first->UpdateBuffs();
        RunFor(1);
        EXPECT_EQ(first->hp, MAX_HP / 2 + c.healed) << c.name;
        ally->RemoveBuff(BuffType::数据分享, false);
    }
}

TEST_F(DataShareSuitTest, AmplificationOfADeadCarrierClearsItsBuffsAtItsTick) {
    Share(15, {first});
    // An unrelated buff with rounds to spare, so an empty list proves that everything was cleared
    // and not the amplification alone.
    Add(first, BuffType::速度下降, 3, 10);
    first->ChangeHp(0, true);
    first->UpdateBuffs();
    EXPECT_TRUE(first->buffs().empty());
}

}  // namespace
