/*
 * Runs single turns, device actions, moves, aims and casts of battle units in a sandbox battle and
 * checks the state left behind. SetUp registers a fake skill, a fake normal attack and a device
 * builder before any test body spawns a unit. Both fakes write a word into one shared list, so a
 * test reads there whether a unit acted and by which route. The calls under test return tasks,
 * which the helpers advance in steps of 0.01 until they finish or a limit runs out.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/actors/BattleEntityBase.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/skills/NormalAttack.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;
using game::BuffType;

namespace {

// The fake skill is registered under this type and Unit() spawns with the same constant, which is
// how a unit's skill reaches the fake.
constexpr auto TEST_SKILL = static_cast<game::SkillType>(5);

// A device that counts its actions; optionally its action fails.
class CountingDevice : public game::BattleEntityBase {
public:
    static constexpr const char* ASSET_NAME = "CountingDevice";
    int executed = 0;
    bool fails = false;

protected:
    engine::Task<void> OnExecute() override {
        // Counted before the throw, so a failing action still shows up as executed.
        ++executed;
        if (fails) throw std::runtime_error("device jammed");
        // The co_return makes this body a coroutine; without it the function would have to build
        // and return a Task itself.
        co_return;
    }
};

class ActingSkill : public game::SkillBase {
public:
    // The list is kept by reference, so it has to be alive whenever the registered skill runs.
    explicit ActingSkill(std::vector<std::string>& calls) : SkillBase(TEST_SKILL), m_Calls(calls) {}
    engine::Task<void> OnExecute(BattleUnit*) override {
        m_Calls.push_back("skill");
        co_return;
    }

private:
    std::vector<std::string>& m_Calls;
};

// Overrides just the Attack step of the inherited normal attack, so the base class still decides
// when that step is reached. The override ignores its target and damages nobody.
class ActingAttack : public game::普通攻击 {
public:
    explicit ActingAttack(std::vector<std::string>& calls) : m_Calls(calls) {}

protected:
    engine::Task<void> Attack(BattleUnit*, float, bool, bool, bool) override {
        m_Calls.push_back("attack");
        co_return;
    }

private:
    std::vector<std::string>& m_Calls;
};

class UnitTurnTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        // The sandbox is set up first, because the executer is taken from it on the next line.
        BattleSandbox::SetUp();
        executer = ExecuterAtScaleOne();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the executer without checking it again.
        ASSERT_NE(executer, nullptr);
        game::SkillFactory::Register(std::make_unique<ActingSkill>(calls));
        game::SkillFactory::Register(std::make_unique<ActingAttack>(calls));
        // The device is built in code under its asset name; later tests count its live instances
        // by the same name.
        engine::Content::Register(CountingDevice::ASSET_NAME, [](engine::GameObject* parent) {
            engine::GameObject* go = engine::GameObject::CreateUI(CountingDevice::ASSET_NAME, parent);
            go->AddComponent<CountingDevice>();
            return go;
        });
    }

    // Spawns a unit that carries the fake skill. A null member leaves the unit without a character
    // record, which the tests on gear and hunters replace with their own.
    BattleUnit* Unit(game::UnitForce force, int slot, game::Career baseCareer = game::Career::突击兵,
                     std::shared_ptr<game::CharacterData> member = nullptr) {
        return SpawnActingUnit(executer, force, slot, baseCareer, TEST_SKILL, 1, std::move(member));
    }

    // Waits for the adding to finish, not for the buff to be present: a refused buff ends the task
    // too, and the test with the dead unit relies on that.
    void Give(BattleUnit* unit, BuffType type, int round = 3) {
        auto adding = unit->AddBuff(type, round, 1, false, false, 0);
        ASSERT_TRUE(RunUntil([&] { return adding.IsDone(); }, 2, 0.01f));
    }

    // Returns null when the spawn fails or takes too long. It uses EXPECT because ASSERT needs a
    // function that returns void, and it reads the result only after the success check.
    CountingDevice* Deploy(BattleUnit* unit, int round) {
        auto spawn = unit->SpawnEntityAsync<CountingDevice>(round);
        EXPECT_TRUE(RunUntil([&] { return spawn.IsDone(); }, 2, 0.01f));
        return spawn.IsCompletedSuccessfully() ? spawn.Result() : nullptr;
    }

    void Turn(BattleUnit* unit) {
        auto turn = unit->ExecuteAction();
        // A turn may end within the call itself, and then the flag is already down, so either
        // state is accepted.
        EXPECT_TRUE(unit->isInAction || turn.IsDone());
        ASSERT_TRUE(RunUntil([&] { return turn.IsDone(); }, 5, 0.01f));
        // The task has to succeed even when something inside the turn throws; the error test below
        // uses this same helper.
        ASSERT_TRUE(turn.IsCompletedSuccessfully());
        EXPECT_FALSE(unit->isInAction);
    }

    game::BattleExecuter* executer = nullptr;
    std::vector<std::string> calls;
    testsupport::LogCapture logs;
};

TEST_F(UnitTurnTest, StunnedUnitRegeneratesKeepsConcealmentAndItsDevicesStillAct) {
    BattleUnit* unit = Unit(game::UnitForce::Blue, 0);
    unit->attribute().hpRecover = 25;
    // Half of the maximum of 1000, so the 25 percent heal adds 250 and ends at 750, clear of the
    // upper limit.
    unit->ChangeHp(500, true);
    Give(unit, BuffType::眩晕);
    Give(unit, BuffType::隐蔽);
    CountingDevice* device = Deploy(unit, 3);
    ASSERT_NE(device, nullptr);
    Turn(unit);
    EXPECT_EQ(unit->hp, 750u);  // 25 % of the maximum
    // An empty list shows that the stunned unit used neither its skill nor its normal attack.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(unit->HasBuff(BuffType::隐蔽, false));
    EXPECT_EQ(device->executed, 1);
    // The one action used up one of the three rounds.
    EXPECT_EQ(device->roundRemain(), 2);
    EXPECT_FALSE(unit->isActionable);
}

TEST_F(UnitTurnTest, NoStartOfTurnHealAtFullHitPointsOrWhenDead) {
    BattleUnit* full = Unit(game::UnitForce::Blue, 0);
    full->attribute().hpRecover = 5;
    Turn(full);
    // Already at the maximum, so a further 5 percent must not push the value above 1000.
    EXPECT_EQ(full->hp, 1000u);
    BattleUnit* dead = Unit(game::UnitForce::Blue, 1);
    dead->attribute().hpRecover = 5;
    dead->ChangeHp(0, true);
    Give(dead, BuffType::眩晕);  // refused: a dead unit takes no buff, so the unit would act
    Turn(dead);
    // A heal of 5 percent would have brought the dead unit back to 50.
    EXPECT_EQ(dead->hp, 0u);
}

TEST_F(UnitTurnTest, ActingRemovesConcealmentUnlessTheMemberKeepsItWithExclusiveGear) {
    struct Case {
        int id;
        bool gear;
        BuffType buff;
        bool kept;
    };
    // Neither gear nor the right member is enough alone: 1001 has gear and loses the buff, 90002
    // without gear loses it too. The kind of buff counts as well, since 61001 keeps 战术隐蔽 but not
    // 隐蔽, and 90002 the reverse.
    const Case cases[] = {
        {1001, true, BuffType::隐蔽, false},       {90002, false, BuffType::隐蔽, false},
        {90002, true, BuffType::隐蔽, true},       {20002, true, BuffType::隐蔽, true},
        {61001, true, BuffType::隐蔽, false},      {61001, true, BuffType::战术隐蔽, true},
        {61001, false, BuffType::战术隐蔽, false}, {90002, true, BuffType::战术隐蔽, false},
    };
    int slot = 0;
    for (const Case& c : cases) {
        // Eight cases share six slots, so the last two go back to slots 0 and 1.
        BattleUnit* unit = Unit(game::UnitForce::Blue, slot++ % 6, game::Career::突击兵, Member(c.id, c.gear));
        Give(unit, c.buff);
        Turn(unit);
        EXPECT_EQ(unit->HasBuff(c.buff, false), c.kept) << c.id << " gear " << c.gear;
    }
    EXPECT_EQ(calls.size(), std::size(cases));  // every one of them acted
}

TEST_F(UnitTurnTest, HunterSpendsNormalBulletsPreparingAndActsOnTheSpecialOne) {
    BattleUnit* unit = Unit(game::UnitForce::Blue, 0, game::Career::枪炮手, Member(20008, false));
    game::BattleBehaviourRunner* runner = unit->behaviourRunner();
    // Starting at bullet 1 gives a preparation of 2; the next test starts at bullet 2 and gets 1.
    runner->currentBulletIndex = 1;
    Turn(unit);
    EXPECT_TRUE(calls.empty());
    // Turn() waits for the turn's own task alone, so some more time passes before the buff is
    // looked up.
    RunFor(0.5, 0.01f);
    game::BuffBase* preparation = unit->FindBuff(BuffType::狩猎准备, false);
    ASSERT_NE(preparation, nullptr);
    EXPECT_EQ(preparation->value, 2);
    EXPECT_EQ(preparation->leftRound, game::BuffBase::ENDLESS_ROUND);
    EXPECT_FALSE(unit->HasBuff(BuffType::闪避率上升, false));  // no exclusive gear
    EXPECT_EQ(runner->currentBulletIndex, 2);
    // The bullet at the index where the turn began is the one that was spent.
    EXPECT_FALSE(runner->bulletItems()[1]->isFilled());

    Turn(unit);
    EXPECT_TRUE(calls.empty());
    // A fresh buff from bullet 2 would have the value 1, so the unchanged 2 shows that the first
    // buff was left as it was.
    EXPECT_EQ(unit->FindBuff(BuffType::狩猎准备, false)->value, 2);  // held: none added
    EXPECT_EQ(runner->currentBulletIndex, 3);
    EXPECT_TRUE(runner->isReloading());

    RunFor(0.7, 0.01f);  // other units act while the magazine reloads
    Turn(unit);          // at the special bullet: it acts
    // The whole list is compared: one skill over three turns, and no normal attack in the first
    // two.
    EXPECT_EQ(calls, (std::vector<std::string>{"skill"}));
}

TEST_F(UnitTurnTest, HunterWithExclusiveGearAlsoGainsDodgeAndCountsFromItsBullet) {
    BattleUnit* unit = Unit(game::UnitForce::Blue, 0, game::Career::枪炮手, Member(20008, true));
    unit->behaviourRunner()->currentBulletIndex = 2;
    // The check alone starts the buffs, without a full turn; false means that the unit does not go
    // on to act.
    EXPECT_FALSE(unit->CheckAction());
    RunFor(0.5, 0.01f);
    ASSERT_TRUE(unit->HasBuff(BuffType::狩猎准备, false));
    EXPECT_EQ(unit->FindBuff(BuffType::狩猎准备, false)->value, 1);
    game::BuffBase* dodge = unit->FindBuff(BuffType::闪避率上升, false);
    ASSERT_NE(dodge, nullptr);
    EXPECT_EQ(dodge->value, 25);
    EXPECT_EQ(dodge->leftRound, 1);
    EXPECT_TRUE(dodge->justAddBySelf);
}

TEST_F(UnitTurnTest, ErrorInATurnIsLoggedAndTheTurnEnds) {
    BattleUnit* unit = Unit(game::UnitForce::Blue, 0);
    CountingDevice* device = Deploy(unit, 3);
    device->fails = true;
    // Set as a marker before the turn, so the check afterwards can tell whether the end step got
    // as far as changing it.
    unit->m_DodgeSucceed = true;
    Turn(unit);
    EXPECT_TRUE(logs.Contains("device jammed"));
    EXPECT_TRUE(unit->m_DodgeSucceed);  // the end step stopped at the error
    // The unit's own attack still happened; the device's failure did not cancel it.
    EXPECT_EQ(calls, (std::vector<std::string>{"attack"}));
}

TEST_F(UnitTurnTest, DeviceRunsOutOfRoundsAndIsRemoved) {
    BattleUnit* unit = Unit(game::UnitForce::Blue, 0);
    CountingDevice* device = Deploy(unit, 1);
    Turn(unit);
    EXPECT_EQ(device->executed, 1);
    // The device leaves the list as soon as its last round is used, while its object goes later.
    // That is why the instance count is checked only after more time has passed.
    EXPECT_TRUE(unit->battleEntities().empty());
    RunFor(0.6, 0.01f);
    EXPECT_EQ(engine::Content::InstanceCount(CountingDevice::ASSET_NAME), 0);
}

TEST_F(UnitTurnTest, DespawnAllEntitiesEmptiesTheListAtOnceAndFadesThemOut) {
    BattleUnit* unit = Unit(game::UnitForce::Blue, 0);
    std::vector<engine::CanvasGroup*> groups;
    // Endless devices cannot run out by themselves, so the despawn call is what removes them. The
    // canvas groups are raw pointers and may be read only while the instances exist.
    for (int i = 0; i < 3; ++i) groups.push_back(Deploy(unit, game::BattleEntityBase::ENDLESS_ROUND)->canvasGroup());
    unit->DespawnAllEntities();
    EXPECT_TRUE(unit->battleEntities().empty());
    RunFor(0.25, 0.01f);
    // After 0.25 seconds all three objects are still there although the list is empty; after 0.55
    // seconds in total they are gone.
    EXPECT_EQ(engine::Content::InstanceCount(CountingDevice::ASSET_NAME), 3);
    for (engine::CanvasGroup* group : groups) {
        EXPECT_GT(group->Alpha(), 0.0f);  // still fading
        EXPECT_LT(group->Alpha(), 1.0f);
    }
    RunFor(0.3, 0.01f);
    EXPECT_EQ(engine::Content::InstanceCount(CountingDevice::ASSET_NAME), 0);
}

TEST_F(UnitTurnTest, LocationsAndDistanceOnTheGrid) {
    struct Case {
        game::UnitForce force;
        int slot;
        game::UnitLocation location;
    };
    // The four cases fit one pattern: the row is slot % 3, and the column is 1 - slot / 3 for Blue
    // and 2 + slot / 3 for Red. Red slot 4 gives column 3 and row 1. Each side's slots 0 to 2 thus
    // stand nearest to the other side.
    for (Case c : {Case{game::UnitForce::Red, 4, {3, 1}}, Case{game::UnitForce::Blue, 1, {1, 1}},
                   Case{game::UnitForce::Blue, 3, {0, 0}}, Case{game::UnitForce::Red, 2, {2, 2}}}) {
        BattleUnit* unit = SpawnUnit(executer, c.force, c.slot);
        EXPECT_EQ(unit->location(), c.location) << c.slot;
        EXPECT_EQ(executer->GetLocationTransform(c.location.x, c.location.y), unit->locationTransform.Get());
    }
    BattleUnit* a = SpawnUnit(executer, game::UnitForce::Blue, 3);
    BattleUnit* b = SpawnUnit(executer, game::UnitForce::Red, 5);
    // Blue 3 stands at (0, 0) and Red 5 at (3, 2), so the distance is 3 + 2 = 5, steps along the
    // grid and not a straight line.
    EXPECT_EQ(BattleUnit::Distance(*a, *b), 5);
    EXPECT_EQ(BattleUnit::Distance(*b, *a), 5);
}

TEST_F(UnitTurnTest, FasterUnitActsFirstAndEqualSpeedsKeepOneOrder) {
    BattleUnit* slow = SpawnUnit(executer, game::UnitForce::Blue, 0);
    BattleUnit* fast = SpawnUnit(executer, game::UnitForce::Red, 0);
    BattleUnit* tie = SpawnUnit(executer, game::UnitForce::Red, 1);
    slow->attribute().speed = 90;
    fast->attribute().speed = 100;
    tie->attribute().speed = 90;
    // A negative result means that the unit acts earlier, so higher speed sorts to the front.
    EXPECT_EQ(fast->CompareTo(*slow), -1);
    EXPECT_EQ(slow->CompareTo(*fast), 1);
    EXPECT_EQ(slow->CompareTo(*slow), 0);
    const int order = slow->CompareTo(*tie);
    EXPECT_NE(order, 0);
    // The tie has to flip its sign when the units are swapped; otherwise both would claim to come
    // first and std::sort would get a contradictory order.
    EXPECT_EQ(tie->CompareTo(*slow), -order);
    // The tie-break survives a rebuilt record.
    slow->attribute().Reset().speed = 90;
    EXPECT_EQ(slow->CompareTo(*tie), order);
    std::vector<BattleUnit*> units{slow, tie, fast};
    std::sort(units.begin(), units.end(), [](BattleUnit* x, BattleUnit* y) { return x->CompareTo(*y) < 0; });
    // Only the first place is checked, because the tie-break decides which of the two slower units
    // follows.
    EXPECT_EQ(units[0], fast);
}

TEST_F(UnitTurnTest, AMoveKillsThePreviousMoveAndReturnPutsTheUnitBack) {
    BattleUnit* unit = Unit(game::UnitForce::Blue, 0);
    GiveFigure(unit, false);
    const engine::Vector3 home = unit->moveableTransform()->Position();
    const engine::Vector3 first = home + engine::Vector3{5, 0, 0};
    const engine::Vector3 second = home + engine::Vector3{-3, 1, 0};
    auto walk1 = unit->MoveTo(first, BattleUnit::MOVE_SPEED);
    RunFor(0.05, 0.01f);
    auto walk2 = unit->MoveTo(second, BattleUnit::MOVE_SPEED);
    // Starting the second move finishes the first task as well, so code waiting for it is not left
    // hanging.
    EXPECT_TRUE(walk1.IsDone());
    EXPECT_FALSE(walk2.IsDone());
    // The first walk goes right from home, so the second target at x - 3 lies to the left wherever
    // that walk was cut off.
    EXPECT_EQ(unit->faceDirection(), game::FaceDirection::Left);
    // While away, the unit hangs under the battle itself. Return puts it back under its slot at
    // local position zero and restores its first facing.
    EXPECT_EQ(unit->GetTransform()->Parent(), executer->GetTransform());
    ASSERT_TRUE(RunUntil([&] { return walk2.IsDone(); }, 3, 0.01f));
    EXPECT_NEAR(unit->moveableTransform()->Position().x, second.x, 1e-3);
    EXPECT_NEAR(unit->moveableTransform()->Position().y, second.y, 1e-3);

    auto back = unit->Return(BattleUnit::MOVE_SPEED);
    ASSERT_TRUE(RunUntil([&] { return back.IsDone(); }, 3, 0.01f));
    EXPECT_EQ(unit->GetTransform()->Parent(), unit->locationTransform.Get());
    EXPECT_EQ(unit->GetTransform()->LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(unit->faceDirection(), unit->initFaceDirection);
}

TEST_F(UnitTurnTest, TargetDirectionAndReferencePoints) {
    BattleUnit* unit = Unit(game::UnitForce::Blue, 0);
    const engine::Vector3 at = unit->moveableTransform()->Position();
    // A target at the unit's own position has no side, and Right is the answer for it.
    EXPECT_EQ(unit->GetTargetDirection(at), game::FaceDirection::Right);
    EXPECT_EQ(unit->GetTargetDirection(at - engine::Vector3{1, 0, 0}), game::FaceDirection::Left);
    // Without a figure every point is the unit's own position.
    EXPECT_EQ(unit->GetAttackPosition(), at);
    EXPECT_EQ(unit->GetMuzzlePosition(), at);
    EXPECT_EQ(unit->GetHeadPosition().y, at.y + 0.55f);
    EXPECT_EQ(unit->GetFootPosition().y, at.y - 0.35f);
    // Facing right, the offset points left, so a unit that adds it to a target's position stops
    // 0.6 short of the target. Turning round flips the sign.
    EXPECT_EQ(unit->GetAttackOffset().x, -0.6f);
    unit->ReverseFaceDirection();
    EXPECT_EQ(unit->GetAttackOffset().x, 0.6f);
    GiveFigure(unit, false);
    EXPECT_NE(unit->GetAttackPosition(), at);  // the figure's point
}

TEST_F(UnitTurnTest, AimFollowsTheAngleToTheTarget) {
    BattleUnit* unit = Unit(game::UnitForce::Blue, 0);
    GiveFigure(unit, true);
    const engine::Vector3 at = unit->moveableTransform()->Position();
    struct Case {
        engine::Vector3 offset;
        float time;
    };
    // The angle is measured from straight up and spread evenly over the aim animation: up is time
    // 0, level is the half, straight down is the end.
    for (Case c : {Case{{0, 2, 0}, 0}, Case{{2, 0, 0}, AIM_SECONDS / 2}, Case{{0, -2, 0}, AIM_SECONDS}}) {
        auto aim = unit->BeginAim(at + c.offset);
        ASSERT_TRUE(RunUntil([&] { return aim.IsDone(); }, 1, 0.01f));
        EXPECT_TRUE(aim.Result());
        // Aiming plays on track 1, which EndAim has to empty again.
        engine::TrackEntryPtr track = unit->animator->animationState()->GetCurrent(1);
        ASSERT_NE(track, nullptr);
        EXPECT_NEAR(track->TrackTime(), c.time, 1e-4);
        unit->EndAim();
        EXPECT_EQ(unit->animator->animationState()->GetCurrent(1), nullptr);
    }
    BattleUnit* melee = Unit(game::UnitForce::Red, 0);
    GiveFigure(melee, false);
    // A figure set up without aiming is refused at once, with a false result and a log line, so no
    // frames need to run.
    auto refused = melee->BeginAim(at);
    ASSERT_TRUE(refused.IsDone());
    EXPECT_FALSE(refused.Result());
    EXPECT_TRUE(logs.Contains("]无法进行瞄准"));
}

TEST_F(UnitTurnTest, CastWaitsThreeHundredMillisecondsOrTheLongAnimation) {
    struct Case {
        float castSeconds;
        float timeScale;
        double realSeconds;
    };
    int slot = 0;
    // An animation of 0.8 seconds is not waited out and the cast ends after 0.3. One of 1.5
    // seconds is waited out in full, which at double speed takes 0.75 real seconds.
    for (Case c : {Case{0.8f, 1, 0.3}, Case{1.5f, 2, 0.75}}) {
        executer->timeScale = c.timeScale;
        BattleUnit* unit = Unit(game::UnitForce::Blue, slot++);
        GiveFigure(unit, false, c.castSeconds);
        spawnedEffects.clear();
        const double start = engine::Time::UnscaledTime();
        auto cast = unit->Cast(BattleUnit::DEFAULT_CAST_FX);
        ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 3, 0.01f));
        // The tolerance leaves room for one step of 0.01 beyond the exact end.
        EXPECT_NEAR(engine::Time::UnscaledTime() - start, c.realSeconds, 0.015) << c.castSeconds;
        EXPECT_EQ(spawnedEffects, (std::vector<std::string>{"CastFX01"}));
    }
}

}  // namespace
