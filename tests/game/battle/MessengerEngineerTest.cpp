/*
 * Exercises the behaviours attached to two careers through the events and hooks a battle would
 * use: onNormalAttack, onDead, OnActionStarted, OnActionEnded and ProcessBuff. Most checks raise
 * an event or call a hook directly, run simulated frames so that the tasks it started can finish,
 * then read buffs, attributes and hp. One group covers marks and formation buffs, where the
 * outcome depends on rarity, passive level and who is alive and wearing a suit. The other covers
 * deployed devices, whose shots are tied to one normal attack and hold back the end of the action.
 * Both fixtures share the same base, but the device tests swap in an executer at another scale
 * before spawning units.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/i18n/Localization.hpp"
#include "game/battle/actors/AttackDevices.hpp"
#include "game/battle/actors/EngineerBehaviour.hpp"
#include "game/battle/actors/MessengerBehaviour.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/AngerCareerFixture.hpp"

using game::BattleUnit;
using game::BuffType;
using game::Career;

namespace {

class MessengerTest : public battletest::AngerCareerTest {};

// The mark's value depends on the attacker's rarity: 10 gives 40, 8 gives 30 and 5 gives 10. No
// attack is played here; raising the event by hand is enough to place the mark.
TEST_F(MessengerTest, NormalAttacksMarkALivingTargetForOneRound) {
    struct Case {
        int rarity, value;
    };
    for (Case c : {Case{10, 40}, Case{8, 30}, Case{5, 10}}) {
        BattleUnit* messenger = Unit(Career::传令兵, c.rarity);
        BattleUnit* target = Unit(Career::突击兵, 1, game::UnitForce::Red, 0);
        messenger->onNormalAttack.Invoke(messenger, target);
        // The mark is not expected at once after the event, so frames have to run before the
        // lookup.
        RunFor(0.3, 0.05f);
        const game::BuffBase* mark = target->FindBuff(BuffType::标记, false);
        ASSERT_NE(mark, nullptr) << c.rarity;
        EXPECT_EQ(mark->value, c.value) << c.rarity;
        EXPECT_EQ(mark->leftRound, 1) << c.rarity;
    }
}

// A second mark updates the buff that is already there instead of stacking a new one. The earlier
// mark holds value 10 for 3 rounds; afterwards the same object holds 40 for 1 round, so the newer
// round count wins even though it is shorter.
TEST_F(MessengerTest, AnExistingMarkIsRefreshedAndADeadTargetGetsNone) {
    BattleUnit* messenger = Unit(Career::传令兵, 10);
    BattleUnit* target = Unit(Career::突击兵, 1, game::UnitForce::Red, 0);
    BattleUnit* dead = Unit(Career::突击兵, 1, game::UnitForce::Red, 1);
    dead->ChangeHp(0, true);
    auto earlier = target->AddBuff(BuffType::标记, 3, 10, false, false, 0);
    Finish(earlier);
    // The pointer is kept to prove identity later: a mark that was removed and added again would
    // fail the comparison with it.
    const game::BuffBase* held = target->FindBuff(BuffType::标记, false);
    messenger->onNormalAttack.Invoke(messenger, target);
    messenger->onNormalAttack.Invoke(messenger, dead);
    RunFor(0.3, 0.05f);
    EXPECT_EQ(target->FindBuff(BuffType::标记, false), held);
    EXPECT_EQ(held->value, 40);
    EXPECT_EQ(held->leftRound, 1);
    EXPECT_TRUE(dead->buffs().empty());
}

// The mark lowers four stats at once, and the cuts are worked out from the stats as they stand
// when it lands. At 1000 each, both defences drop by 400 to 600 in every case, while passive level
// 5 takes 90 from both damages and leaves 910. Passive level 0 leaves the damages alone.
TEST_F(MessengerTest, TheMarkTakesDamagesByItsMessengersPassiveLevel) {
    struct Case {
        int passive;
        std::uint64_t physicalDamage, energyDamage;
    };
    // 40 % of both defences at rarity 10; of the damages 0 and 3 % at passive level 1, 9 and 9 % at 5.
    for (Case c : {Case{0, 1000, 1000}, Case{1, 1000, 970}, Case{5, 910, 910}}) {
        BattleUnit* messenger = Unit(Career::传令兵, 10, game::UnitForce::Blue, 0, 1, nullptr, c.passive);
        BattleUnit* target = Unit(Career::突击兵, 1, game::UnitForce::Red, 0);
        game::UnitAttribute& stats = target->attribute();
        stats.physicalDef = stats.energyDef = stats.physicalDamage = stats.energyDamage = 1000;
        messenger->onNormalAttack.Invoke(messenger, target);
        RunFor(0.3, 0.05f);
        EXPECT_EQ(stats.physicalDef, 600u) << c.passive;
        EXPECT_EQ(stats.energyDef, 600u) << c.passive;
        EXPECT_EQ(stats.physicalDamage, c.physicalDamage) << c.passive;
        EXPECT_EQ(stats.energyDamage, c.energyDamage) << c.passive;
        // Removal must give back exactly what was taken. A restore computed as a percentage of the
        // lowered stat would miss: 40 % of 600 is 240, which would end at 840 instead of 1000.
        target->RemoveBuff(BuffType::标记, false);
        for (std::uint64_t stat : {stats.physicalDef, stats.energyDef, stats.physicalDamage, stats.energyDamage})
            EXPECT_EQ(stat, 1000u) << c.passive;
    }
}

// The formation covers the whole own side, including a member without the suit, and lasts as long
// as one living member wears it. The messenger wears it here too, which is why the first death
// changes nothing and the second one ends the buff.
TEST_F(MessengerTest, HoldFormationStaysWhileALivingMemberWearsTheSuit) {
    BattleUnit* messenger = Unit(Career::传令兵, 10, game::UnitForce::Blue, 0, 1, Wearing(60001, 5));
    BattleUnit* wearer = Unit(Career::突击兵, 1, game::UnitForce::Blue, 1, 1, Wearing(10001, 5));
    BattleUnit* plain = Unit(Career::突击兵, 1, game::UnitForce::Blue, 2, 1, Wearing(10002, -1));
    BattleUnit* enemy = Unit(Career::突击兵, 1, game::UnitForce::Red, 0);
    auto* behaviour = Behaviour<game::BB_传令兵>(messenger);
    behaviour->ProcessBuff(true);
    RunFor(0.3, 0.05f);
    for (BattleUnit* ally : {messenger, wearer, plain}) {
        const game::BuffBase* formation = ally->FindBuff(BuffType::坚守阵型, false);
        ASSERT_NE(formation, nullptr);
        EXPECT_EQ(formation->value, 25);
        EXPECT_EQ(formation->leftRound, game::BuffBase::ENDLESS_ROUND);
    }
    EXPECT_FALSE(enemy->HasBuff(BuffType::坚守阵型, false));

    // Setting hp to 0 marks the wearer dead, and the following ProcessBuff call makes the
    // behaviour look again at who is left.
    wearer->ChangeHp(0, true);
    behaviour->ProcessBuff(false);
    EXPECT_TRUE(messenger->HasBuff(BuffType::坚守阵型, false));
    EXPECT_TRUE(plain->HasBuff(BuffType::坚守阵型, false));
    // The messenger's own death runs the check: no living wearer is left.
    messenger->ChangeHp(0, true);
    // The hp is set to 0 before the event is raised, so the check it triggers already counts the
    // messenger as dead. In the opposite order it would still find a living wearer and keep the
    // formation.
    messenger->onDead.Invoke(messenger);
    EXPECT_FALSE(plain->HasBuff(BuffType::坚守阵型, false));
}

// The messenger itself does not wear the suit, so the search has to go on to the next member, yet
// both receive the buff. The buff's own value stays 0; its effect shows in hpRecover instead.
TEST_F(MessengerTest, RecoveryFormationComesFromTheFirstLivingWearerAndAMonsterTouchesNone) {
    BattleUnit* messenger = Unit(Career::传令兵, 10, game::UnitForce::Blue, 0, 1, Wearing(60001, -1));
    BattleUnit* wearer = Unit(Career::突击兵, 1, game::UnitForce::Blue, 1, 1, Wearing(10001, 16));
    BattleUnit* monster = Unit(Career::传令兵, 10, game::UnitForce::Red, 0);
    BattleUnit* monsterAlly = Unit(Career::突击兵, 1, game::UnitForce::Red, 1, 1, Wearing(10003, 16));
    auto started = Behaviour<game::BB_传令兵>(messenger)->OnActionStarted(false);
    Finish(started);
    for (BattleUnit* ally : {messenger, wearer}) {
        const game::BuffBase* formation = ally->FindBuff(BuffType::恢复阵型, false);
        ASSERT_NE(formation, nullptr);
        EXPECT_EQ(formation->value, 0);
        EXPECT_EQ(formation->leftRound, game::BuffBase::ENDLESS_ROUND);
    }
    // The suit's 3.5 makes 3 % of the maximum hp at each action of a wounded wearer.
    EXPECT_EQ(wearer->attribute().hpRecover, 3.0f);
    // With 10000 maximum hp and 5000 left, 3 % of the maximum is 300, so the next action starts at
    // 5300. A share of the current hp would give only 5150.
    wearer->maxHp = 10000;
    wearer->ChangeHp(5000, true);
    auto healing = wearer->OnActionStarted();
    Finish(healing);
    EXPECT_EQ(wearer->hp, 5300u);
    wearer->RemoveBuff(BuffType::恢复阵型, false);
    EXPECT_EQ(wearer->attribute().hpRecover, 0.0f);

    // The clock is read around the task because a missing buff alone would not show whether the
    // Red messenger still spent the waiting time. Its ally wears the suit, so the lack of a buff
    // comes from the side and not from a lack of wearers.
    const double before = engine::Time::UnscaledTime();
    auto monsterStarted = Behaviour<game::BB_传令兵>(monster)->OnActionStarted(false);
    Finish(monsterStarted);
    EXPECT_LT(engine::Time::UnscaledTime() - before, 0.05);  // no 300 ms wait
    EXPECT_FALSE(monsterAlly->HasBuff(BuffType::恢复阵型, false));
}

class EngineerTest : public battletest::AngerCareerTest {
protected:
    // The base set-up runs first, and its executer is then replaced before a test spawns a unit.
    void SetUp() override {
        AngerCareerTest::SetUp();
        // Shots cross a few world units, as on the phone's scaled canvas.
        executer = ExecuterOnPhoneScale();
    }
    // Returns an engineer whose devices are all out and idle. Deployment takes frames, so the
    // helper waits up to 10 seconds for the device count to reach entityCount, which a count of 0
    // satisfies at once. A timeout is not reported here, so callers check the number of devices
    // themselves.
    BattleUnit* Engineer(int rarity, int passive) {
        BattleUnit* engineer = Unit(Career::工程兵, rarity, game::UnitForce::Blue, 0, 1, nullptr, passive);
        GiveFigure(engineer, true);
        auto* behaviour = Behaviour<game::BB_工程兵>(engineer);
        RunUntil([&] { return static_cast<int>(behaviour->entities().size()) >= behaviour->entityCount(); }, 10, 0.02f);
        RunFor(1.5, 0.02f);  // every deployment show ended
        return engineer;
    }
};

// Rarity sets the number of devices: 2 at 8, 3 at 10 and none at 5. Their mdp is 15 plus the
// passive level, capped at 3 extra: level 2 gives 17, and level 5 gives 18 instead of 20. The mdp
// in the rarity 5 case is not compared, as there is no device to read it from.
TEST_F(EngineerTest, DeploysDevicesByTheBonusLevelWithTheCappedPassiveBonus) {
    struct Case {
        int rarity, passive;
        std::size_t count;
        float mdp;
    };
    for (Case c : {Case{8, 0, 2, 15}, Case{8, 5, 2, 18}, Case{10, 2, 3, 17}, Case{5, 3, 0, 0}}) {
        BattleUnit* engineer = Engineer(c.rarity, c.passive);
        auto* behaviour = Behaviour<game::BB_工程兵>(engineer);
        ASSERT_EQ(behaviour->entities().size(), c.count) << c.rarity;
        // The devices are listed both in the behaviour and in the unit, and the two lists have to
        // agree.
        EXPECT_EQ(engineer->battleEntities().size(), c.count) << c.rarity;
        for (const auto& device : behaviour->entities()) {
            ASSERT_TRUE(device);
            EXPECT_EQ(device->mdp, c.mdp) << c.rarity << " " << c.passive;
            EXPECT_EQ(device->uuid, behaviour->entities().front()->uuid);
        }
        // Clearing the behaviours must also take the devices off the unit, or they would outlive
        // the behaviour that steers them.
        engineer->behaviourRunner()->Clear();
        EXPECT_TRUE(engineer->battleEntities().empty()) << c.rarity;
    }
}

// The event only starts the volley, so attackCompleted is false right after it and OnActionEnded
// has to wait. With three devices the hits come about 0.5 seconds apart, and the action ends no
// sooner than about 1.5 seconds after the first one. The shared uuid makes the three hits count as
// one attack.
TEST_F(EngineerTest, TheActionEndsOnlyAfterTheVolleyOfTheNormalAttack) {
    BattleUnit* engineer = Engineer(10, 0);
    BattleUnit* target = Unit(Career::突击兵, 1, game::UnitForce::Red, 0);
    // The target gets far more hp than three shots can take, so it lives through the whole volley.
    target->maxHp = 100000;
    target->ChangeHp(100000, true);
    engineer->attribute().physicalDamage = 100;
    engineer->attribute().energyDamage = 100;
    engineer->attribute().hit = 1000;
    auto* behaviour = Behaviour<game::BB_工程兵>(engineer);
    ASSERT_EQ(behaviour->entities().size(), 3u);
    std::vector<double> hits;
    std::vector<std::int64_t> uuids;
    engine::Subscription recording = target->onInjured.AddListener([&](BattleUnit*, game::DamageInfo& hit) {
        hits.push_back(engine::Time::UnscaledTime());
        uuids.push_back(hit.uuid);
    });
    engineer->onNormalAttack.Invoke(engineer, target);
    EXPECT_FALSE(behaviour->attackCompleted());
    auto ended = behaviour->OnActionEnded(false);
    double endedAt = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Stores the time of the first frame on which the end task is done; it is compared
            // with the last hit below.
            if (ended.IsDone() && endedAt == 0) endedAt = engine::Time::UnscaledTime();
            return ended.IsDone();
        },
        10, 0.01f));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(uuids[0], uuids[1]);
    EXPECT_EQ(uuids[1], uuids[2]);
    // Each shot starts 500 ms after the one before; the end waits 500 ms after the last hit.
    EXPECT_NEAR(hits[1] - hits[0], 0.5, 0.03);
    EXPECT_NEAR(hits[2] - hits[1], 0.5, 0.03);
    // The tolerance of 0.02 covers the 0.01 second steps in which time advances here.
    EXPECT_GE(endedAt, hits[2] + 0.5 - 0.02);
    EXPECT_TRUE(behaviour->attackCompleted());
}

// With the devices gone there is no shot whose landing could complete the attack. The flag
// therefore has to be true directly after the event, before another frame runs, because the
// action's end waits for the volley.
TEST_F(EngineerTest, AVolleyWithoutAnyDeviceLeftCompletesAtOnce) {
    BattleUnit* engineer = Engineer(8, 0);
    BattleUnit* target = Unit(Career::突击兵, 1, game::UnitForce::Red, 0);
    auto* behaviour = Behaviour<game::BB_工程兵>(engineer);
    ASSERT_EQ(behaviour->entities().size(), 2u);
    engineer->DespawnAllEntities();
    RunFor(0.5, 0.05f);
    engineer->onNormalAttack.Invoke(engineer, target);
    EXPECT_TRUE(behaviour->attackCompleted());
    EXPECT_EQ(target->hp, ACTING_UNIT_HP);
}

// The table supplies short templates, so the expected text depends on the inserted value and its
// colour alone. Rarity 6 gives a mark of 20 %, shown in the debuff colour; the device count of 2
// at rarity 8 is inserted plain.
TEST_F(MessengerTest, DescriptionsColourTheBonusValues) {
    ASSERT_TRUE(
        engine::Localization::LoadTable("test", R"({"职业说明-传令兵":"mark {0}","职业说明-工程兵":"{0} devices"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    BattleUnit* messenger = Unit(Career::传令兵, 6, game::UnitForce::Blue, 1);
    BattleUnit* engineer = Unit(Career::工程兵, 8, game::UnitForce::Blue, 2);
    EXPECT_EQ(Behaviour<game::BB_传令兵>(messenger)->GetDescription(),
              "mark " + game::StringExtensions::Colorful("20%", game::ColorDefine::DEBUFF_COLOR));
    EXPECT_EQ(Behaviour<game::BB_工程兵>(engineer)->GetDescription(), "2 devices");
}

}  // namespace
