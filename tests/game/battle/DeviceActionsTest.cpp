/*
 * Plays the actions of deployed devices against live units: the simple attack device, the attack
 * device, 小美一号 and the healing device. The fixture spawns units, deploys a device through its
 * owner and steps the game clock until the returned task is done; hits are then read from
 * listeners on the targets, and effects from the sandbox's list of spawned names. Hits are told
 * apart by their uuid, which shows which shots belong to one attack. At the end of a test the
 * captured log is searched for failures that the results alone might not show.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/actors/AttackDevices.hpp"
#include "game/battle/actors/SupportDevices.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/CharacterData.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleEntityBase;
using game::BattleUnit;

namespace {

class DeviceActionsTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        executer = ExecuterOnPhoneScale();
        // A fatal failure in SetUp keeps the test body from running, so the tests use executer
        // without checking it.
        ASSERT_NE(executer, nullptr);
    }
    void TearDown() override {
        // Every shot waited for its own "OnShoot", and no script failed.
        for (const auto& entry : logs.Entries())
            EXPECT_TRUE(entry.type != engine::LogType::Exception && entry.message.find("waiting for") == std::string::npos)
                << entry.message;
        BattleSandbox::TearDown();
    }

    BattleUnit* Unit(game::UnitForce force, int slot, game::Career career = game::Career::突击兵) {
        BattleUnit* unit = SpawnActingUnit(executer, force, slot, career, game::SkillType::普通攻击);
        GiveFigure(unit, true);
        unit->attribute().physicalDamage = 100;
        unit->attribute().energyDamage = 100;
        executer->AddUnit(unit);
        return unit;
    }

    template <class T>
    T* Deploy(BattleUnit* owner, int round = BattleEntityBase::ENDLESS_ROUND) {
        // Spawning is asynchronous, so the clock is stepped by 0.01 s for up to 5 s. A timeout is
        // reported without ending the test, and a spawn that did not complete gives null, so
        // callers check the result before using it.
        auto spawn = owner->SpawnEntityAsync<T>(round);
        EXPECT_TRUE(RunUntil([&] { return spawn.IsDone(); }, 5, 0.01f));
        return spawn.IsCompletedSuccessfully() ? spawn.Result() : nullptr;
    }

    template <class Task>
    void Finish(Task& task, double seconds = 1.5) {
        // These assertions leave only this helper, not the test that called it: after a timeout
        // the test body goes on with the task unfinished. The time limit is game time.
        ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }, seconds, 0.01f));
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }

    // Every hit a unit takes, with its attack identity.
    struct Hits {
        // Declared before the subscription and therefore destroyed after it, so the list outlives
        // the handle of the listener that fills it.
        std::vector<std::int64_t> uuids;
        engine::Subscription subscription;
    };
    static std::unique_ptr<Hits> Record(BattleUnit* unit) {
        // The listener holds a raw pointer to the record, so the record needs a fixed address. On
        // the heap it keeps one even when a vector of these pointers grows.
        auto hits = std::make_unique<Hits>();
        Hits* raw = hits.get();
        hits->subscription =
            unit->onInjured.AddListener([raw](BattleUnit*, game::DamageInfo& hit) { raw->uuids.push_back(hit.uuid); });
        return hits;
    }

    int Spawned(const std::string& name) const {
        // Counts objects built, not uses: an effect taken again from the pool adds nothing.
        return static_cast<int>(std::count(spawnedEffects.begin(), spawnedEffects.end(), name));
    }

    game::BattleExecuter* executer = nullptr;
    testsupport::LogCapture logs;
};

TEST_F(DeviceActionsTest, SimpleDeviceAngerChanceByPassiveLevel) {
    BattleUnit* engineer = Unit(game::UnitForce::Blue, 0, game::Career::工程兵);
    // Levels below 4 give the base chance of 30, level 4 adds 1, and from level 5 on it adds 3.
    // Level 7 checks that the raise stops there.
    const std::pair<int, int> cases[] = {{0, 30}, {3, 30}, {4, 31}, {5, 33}, {7, 33}};
    for (auto [level, chance] : cases) {
        engineer->careerRarityPassiveLevel = level;
        EXPECT_EQ(game::BE_简易攻击装置::AngerChance(*engineer), chance) << level;
    }
}

TEST_F(DeviceActionsTest, SuitsRaiseTheAngerChanceAndFlashEvenAMissedTarget) {
    battletest::UseConfigFolder(DataPath());
    // Three pieces of rank 10 wear a suit at level 2 and take its third value.
    battletest::WriteConfigTable(DataPath(), "EquipmentSuitConfig", R"([
        {"suitName": 17, "career": -1, "equipments": [601], "level2Values": [5.5, 6.5, 7.5]},
        {"suitName": 6, "career": -1, "equipments": [602], "level2Values": [100, 100, 100]}])");
    const auto wearing = [](int pieceId) {
        std::shared_ptr<game::CharacterData> member = Member(10001, false);
        // The same piece id in three slots is enough for a full suit, so the table needs only one
        // id per suit.
        for (std::size_t slot = 0; slot < 3; ++slot) {
            auto piece = std::make_shared<game::ArmorData>();
            piece->id = pieceId;
            piece->rank = 10;
            member->equipments[slot] = piece;
        }
        return member;
    };
    BattleUnit* shrunk = Unit(game::UnitForce::Blue, 0, game::Career::工程兵);
    shrunk->characterData = wearing(601);
    shrunk->careerRarityPassiveLevel = 5;
    EXPECT_EQ(game::BE_简易攻击装置::AngerChance(*shrunk), 40);  // 33 and the truncated 7.5

    BattleUnit* flashing = Unit(game::UnitForce::Blue, 1, game::Career::工程兵);
    flashing->characterData = wearing(602);
    // The other suit leaves the chance at its base, so only suitName 17 raises it.
    EXPECT_EQ(game::BE_简易攻击装置::AngerChance(*flashing), 30);
    BattleUnit* dodger = Unit(game::UnitForce::Red, 0);
    dodger->attribute().dodge = 1000;
    auto* device = Deploy<game::BE_简易攻击装置>(flashing);
    ASSERT_NE(device, nullptr);
    auto attack = device->Attack(dodger, false);
    Finish(attack);
    // Gives late effects time to arrive before the health is found unchanged.
    RunFor(0.2, 0.01f);
    // The miss costs no health, yet the debuff is there: the suit's effect does not wait for a
    // hit.
    EXPECT_EQ(dodger->hp, ACTING_UNIT_HP);
    EXPECT_TRUE(dodger->HasBuff(game::BuffType::命中率下降, false));
}

TEST_F(DeviceActionsTest, SimpleDevicesStampTheEngineersIdentityAndAMissStillRollsTheAnger) {
    BattleUnit* engineer = Unit(game::UnitForce::Blue, 0, game::Career::工程兵);
    BattleUnit* target = Unit(game::UnitForce::Red, 0);
    BattleUnit* dodger = Unit(game::UnitForce::Red, 1);
    dodger->attribute().dodge = 1000;
    std::vector<game::BE_简易攻击装置*> devices;
    for (int i = 0; i < 3; ++i) {
        devices.push_back(Deploy<game::BE_简易攻击装置>(engineer));
        ASSERT_NE(devices.back(), nullptr);
        devices.back()->mdp = 50;
        devices.back()->uuid = 4242;
    }
    // Placed from the device's own set, without the owner's cast.
    EXPECT_EQ(devices[0]->rectTransform()->AnchoredPosition(), (engine::Vector2{-80, 10}));
    EXPECT_EQ(devices[1]->rectTransform()->AnchoredPosition(), (engine::Vector2{-50, -20}));
    EXPECT_EQ(Spawned("CastFX01"), 0);

    auto hits = Record(target);
    for (std::size_t i = 0; i < devices.size(); ++i) {
        // The flag is true while another device is still to fire and false for the last one. The
        // shots follow one another, and all three must carry the uuid set on the devices.
        auto attack = devices[i]->Attack(target, i + 1 < devices.size());
        Finish(attack);
    }
    EXPECT_EQ(hits->uuids, (std::vector<std::int64_t>{4242, 4242, 4242}));
    EXPECT_LT(target->hp, ACTING_UNIT_HP);

    game::BattleBehaviourRunner* runner = engineer->behaviourRunner();
    runner->SetMaxAnger(100);
    int rises = 0;
    constexpr int SHOTS = 40;
    for (int shot = 0; shot < SHOTS; ++shot) {
        // Starting from 0 each time, the anger left after a shot comes from that shot's roll
        // alone: either nothing or one full gain.
        runner->SetAnger(0);
        auto attack = devices[0]->Attack(dodger, false);
        Finish(attack);
        ASSERT_TRUE(runner->anger() == 0 || runner->anger() == game::BE_简易攻击装置::ANGER_GAIN);
        rises += runner->anger() != 0;
    }
    EXPECT_EQ(dodger->hp, ACTING_UNIT_HP);
    // The roll is random, so only the extremes are ruled out. At a chance of 30 in 100, forty
    // shots without a rise have a probability of 0.7 to the 40th, less than one in a million, and
    // forty rises are far rarer still.
    EXPECT_GT(rises, 0);
    EXPECT_LT(rises, SHOTS);
}

TEST_F(DeviceActionsTest, SimpleDeviceNeverShootsAtTheEndOfItsOwnersTurn) {
    BattleUnit* engineer = Unit(game::UnitForce::Blue, 0, game::Career::工程兵);
    BattleUnit* enemy = Unit(game::UnitForce::Red, 0);
    game::BE_简易攻击装置* device = Deploy<game::BE_简易攻击装置>(engineer);
    ASSERT_NE(device, nullptr);
    device->mdp = 100;
    // Both the device and a living enemy are ready, so a shot at the end of the turn would be
    // seen. Two turns also show that the endless round count is not worn down.
    for (int turn = 0; turn < 2; ++turn) {
        auto ending = engineer->OnActionEnded();
        Finish(ending);
    }
    RunFor(1, 0.05f);
    EXPECT_EQ(enemy->hp, ACTING_UNIT_HP);
    EXPECT_EQ(Spawned("BulletFX01"), 0);
    EXPECT_EQ(device->roundRemain(), BattleEntityBase::ENDLESS_ROUND);
}

TEST_F(DeviceActionsTest, AttackDeviceShootsALivingEnemyWithTheTimeItsActionStarted) {
    BattleUnit* owner = Unit(game::UnitForce::Blue, 0);
    std::vector<BattleUnit*> enemies;
    std::vector<std::unique_ptr<Hits>> hits;
    for (int slot = 0; slot < 3; ++slot) {
        enemies.push_back(Unit(game::UnitForce::Red, slot));
        hits.push_back(Record(enemies.back()));
    }
    enemies[1]->ChangeHp(0, true);
    auto* device = Deploy<game::BE_攻击装置>(owner);
    ASSERT_NE(device, nullptr);
    device->pdp = 100;
    constexpr int ACTIONS = 8;
    for (int action = 0; action < ACTIONS; ++action) {
        SCOPED_TRACE(action);
        // Counts before the action, to tell this action's hit from earlier ones.
        std::vector<std::size_t> before;
        for (const auto& h : hits) before.push_back(h->uuids.size());
        // The action starts at once, so it reads the clock as it stands now.
        const std::int64_t started = engine::Clock::UtcNowMilliseconds();
        auto run = device->Execute();
        Finish(run);
        // The clock has moved on by the end of the action, so a uuid equal to the starting time
        // cannot have been read then.
        EXPECT_GT(engine::Clock::UtcNowMilliseconds(), started);
        int hitUnits = 0;
        for (std::size_t i = 0; i < hits.size(); ++i) {
            if (hits[i]->uuids.size() == before[i]) continue;
            ++hitUnits;
            EXPECT_EQ(hits[i]->uuids.size(), before[i] + 1);
            EXPECT_EQ(hits[i]->uuids.back(), started);
        }
        // One target per action, whichever of the two living enemies it is.
        EXPECT_EQ(hitUnits, 1);
    }
    EXPECT_EQ(Spawned("MuzzleFX01"), 1);  // built once, then reused from the pool
    EXPECT_EQ(Spawned("BulletFX01"), 1);
    // Over the eight actions the dead enemy is never chosen, and both living ones are hit at least
    // once.
    EXPECT_TRUE(hits[1]->uuids.empty());
    EXPECT_FALSE(hits[0]->uuids.empty());
    EXPECT_FALSE(hits[2]->uuids.empty());
}

TEST_F(DeviceActionsTest, AttackDeviceWithoutALivingEnemyDoesNothingAndStillCountsItsRound) {
    BattleUnit* owner = Unit(game::UnitForce::Blue, 0);
    BattleUnit* enemy = Unit(game::UnitForce::Red, 0);
    enemy->ChangeHp(0, true);
    auto* device = Deploy<game::BE_攻击装置>(owner, 3);
    ASSERT_NE(device, nullptr);
    auto run = device->Execute();
    Finish(run, 1);
    // The round is used up even though nothing was fired: 3 becomes 2.
    EXPECT_EQ(device->roundRemain(), 2);
    EXPECT_EQ(Spawned("BulletFX01"), 0);
}

TEST_F(DeviceActionsTest, RobotOneFiresAtTheLivingFrontRowThenAtTheBackRow) {
    BattleUnit* owner = Unit(game::UnitForce::Blue, 0);
    std::vector<BattleUnit*> enemies;
    std::vector<std::unique_ptr<Hits>> hits;
    // Slots 0 to 2 are the front row and 3 to 5 the back row; enemies and hits share the slot as
    // index.
    for (int slot = 0; slot < 6; ++slot) {
        enemies.push_back(Unit(game::UnitForce::Red, slot));
        hits.push_back(Record(enemies.back()));
    }
    auto* device = Deploy<game::BE_小美一号>(owner);
    ASSERT_NE(device, nullptr);
    device->pdp = 10;
    // The muzzle is the skeleton's "ShootPoint", not the device's own position.
    EXPECT_NE(device->GetMuzzlePosition(), device->GetTransform()->Position());
    const auto hitCounts = [&] {
        std::vector<std::size_t> counts;
        for (const auto& h : hits) counts.push_back(h->uuids.size());
        return counts;
    };
    auto volley = device->Execute();
    Finish(volley);
    RunFor(0.5, 0.01f);  // bullets to farther targets may still fly
    EXPECT_EQ(hitCounts(), (std::vector<std::size_t>{1, 1, 1, 0, 0, 0}));
    // The attack device gets by with one bullet object because it fires one at a time; here three
    // are needed together.
    EXPECT_EQ(Spawned("BulletFX01"), 3);  // three bullets in the air at once
    EXPECT_EQ(Spawned("MuzzleFX01"), 1);
    // One volley, one identity.
    EXPECT_EQ(hits[0]->uuids[0], hits[1]->uuids[0]);
    EXPECT_EQ(hits[0]->uuids[0], hits[2]->uuids[0]);

    enemies[0]->ChangeHp(0, true);
    enemies[2]->ChangeHp(0, true);
    auto second = device->Execute();
    Finish(second);
    RunFor(0.5, 0.01f);
    // One living unit in front still covers the whole back row, and the shots meant for its dead
    // neighbours are not turned on it: it takes a single hit.
    EXPECT_EQ(hitCounts(), (std::vector<std::size_t>{1, 2, 1, 0, 0, 0}));
    enemies[1]->ChangeHp(0, true);
    auto third = device->Execute();
    Finish(third);
    RunFor(0.5, 0.01f);
    EXPECT_EQ(hitCounts(), (std::vector<std::size_t>{1, 2, 1, 1, 1, 1}));
}

TEST_F(DeviceActionsTest, RobotOneStunsAHitBeforeItsDamageAndNeverAMiss) {
    BattleUnit* owner = Unit(game::UnitForce::Blue, 0);
    BattleUnit* target = Unit(game::UnitForce::Red, 0);
    BattleUnit* dodger = Unit(game::UnitForce::Red, 1);
    dodger->attribute().dodge = 1000;
    auto* device = Deploy<game::BE_小美一号>(owner);
    ASSERT_NE(device, nullptr);
    device->pdp = 10;
    device->prop = 100;
    device->buffRound = 2;
    std::vector<bool> stunnedAtHit;
    // Looks at the stun at the very moment the damage is reported, which a check after the volley
    // could not tell apart from a stun that came later.
    const engine::Subscription seen = target->onInjured.AddListener(
        [&](BattleUnit* unit, game::DamageInfo&) { stunnedAtHit.push_back(unit->HasBuff(game::BuffType::眩晕, false)); });
    auto volley = device->Execute();
    Finish(volley);
    RunFor(0.5, 0.01f);
    // A single entry of true says two things: the target was hit once, and it was already stunned.
    EXPECT_EQ(stunnedAtHit, (std::vector<bool>{true}));
    EXPECT_LT(target->hp, ACTING_UNIT_HP);
    EXPECT_EQ(dodger->hp, ACTING_UNIT_HP);
    EXPECT_FALSE(dodger->HasBuff(game::BuffType::眩晕, false));
}

TEST_F(DeviceActionsTest, HealingDeviceHealsEveryLivingAllyByOneAmount) {
    BattleUnit* owner = Unit(game::UnitForce::Blue, 0);
    owner->attribute().energyDamage = 200;
    owner->attribute().energyDef = 1000;
    // Keeps a critical roll from altering the expected amounts.
    owner->attribute().cri = 0;
    std::vector<BattleUnit*> allies{owner, Unit(game::UnitForce::Blue, 1), Unit(game::UnitForce::Blue, 2)};
    BattleUnit* enemy = Unit(game::UnitForce::Red, 0);
    for (BattleUnit* unit : {allies[0], allies[1], enemy}) unit->ChangeHp(500, true);
    // The dead ally has to stay at 0, so the healing must not revive it.
    allies[2]->ChangeHp(0, true);
    auto* device = Deploy<game::BE_治疗装置>(owner, 2);
    ASSERT_NE(device, nullptr);
    device->healPercent = 50;
    auto heal = device->Execute();
    Finish(heal);
    RunFor(0.5, 0.01f);
    // A monster owner heals with 50 % of its energy damage alone.
    EXPECT_EQ(allies[0]->hp, 600u);
    EXPECT_EQ(allies[1]->hp, 600u);
    EXPECT_EQ(allies[2]->hp, 0u);
    EXPECT_EQ(enemy->hp, 500u);
    EXPECT_EQ(Spawned("HealNovaFX"), 1);
    EXPECT_EQ(device->roundRemain(), 1);

    // With exclusive gear the exclusive value's share of the energy defence is added.
    owner->characterData = Member(10001, true);
    const float exclusive = owner->characterData->GetExclusiveValue();
    // With a value of 0 the added part would vanish and the next check would prove nothing.
    ASSERT_GT(exclusive, 0);
    // An exclusive value of 5, for instance, would add 0.05 × 1000 = 50 to the 100. The gear's
    // part is cut to a whole number, and the expectation multiplies in single precision, so a
    // different order of factors could end up one lower.
    EXPECT_EQ(game::BE_治疗装置::HealAmount(*owner, 50),
              100u + static_cast<std::uint64_t>(exclusive * 0.01f * 1000.0f));
}

}  // namespace
