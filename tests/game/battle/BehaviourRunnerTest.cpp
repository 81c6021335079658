/*
 * Runs a unit's behaviour runner turn by turn on hand-stepped time and checks which attack each
 * turn picks and what the pips, index and gauge show afterwards. The fixture registers doubles for
 * the skill, the single attack and the volley; they write into one shared record, so a test reads
 * the runner's choices as an ordered list of strings. Tests on magazine careers follow the bullet
 * index through shots and reloads, and those on the gauge career follow anger. A test that runs
 * several turns clears the record between them, since entries otherwise pile up.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/actors/BattleBehaviourBase.hpp"
#include "game/battle/skills/NormalAttack.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleBehaviourRunner;
using game::BattleUnit;

namespace {

// The doubled skill and the units spawned by Unit share this type; that is how a unit's special
// bullet ends up in SkillDouble.
constexpr auto BEHAVIOURRUNNER_SKILL = static_cast<game::SkillType>(5);

// What the doubles of the skill and the normal attacks saw, in order.
struct Record {
    std::vector<std::string> calls;
    // The gauge clamps at 0, so -1 cannot be a real reading and means that no skill has run.
    int angerAtSkill = -1;
};

// Keeps a reference to the fixture's record, so it must not be executed once the fixture is gone.
// The same holds for the other two doubles.
class SkillDouble : public game::SkillBase {
public:
    explicit SkillDouble(Record& record) : SkillBase(BEHAVIOURRUNNER_SKILL), m_Record(record) {}
    engine::Task<void> OnExecute(BattleUnit* user) override {
        m_Record.calls.push_back("skill");
        // Read during the cast, not after the turn, so a test can tell a gauge emptied before the
        // skill from one emptied after it.
        m_Record.angerAtSkill = user->behaviourRunner()->anger();
        co_return;
    }

private:
    Record& m_Record;
};

// Replaces just the shot itself; the rest of the base class still runs and decides which flags
// arrive here.
class NormalAttackDouble : public game::普通攻击 {
public:
    explicit NormalAttackDouble(Record& record) : m_Record(record) {}

protected:
    engine::Task<void> Attack(BattleUnit* user, float, bool skipDead, bool, bool) override {
        // The index is noted while the shot is under way, before the runner moves on: a turn that
        // starts at index 1 logs "bullet 1" and leaves the index at 2.
        m_Record.calls.push_back("bullet " + std::to_string(user->behaviourRunner()->currentBulletIndex) +
                                 (skipDead ? " skipDead" : ""));
        co_return;
    }

private:
    Record& m_Record;
};

// Stands in for the attack on several targets. The entry holds index, target count and the
// normal-attack flag, such as "volley 1 x2 normal".
class VolleyDouble : public game::多重普通攻击 {
public:
    explicit VolleyDouble(Record& record) : m_Record(record) {}

protected:
    engine::Task<void> Volley(BattleUnit* user, int targetCount, game::SkillExtraInfo extraInfo) override {
        m_Record.calls.push_back("volley " + std::to_string(user->behaviourRunner()->currentBulletIndex) + " x" +
                                 std::to_string(targetCount) + (extraInfo.isNormalAttack ? " normal" : ""));
        co_return;
    }

private:
    Record& m_Record;
};

class BehaviourRunnerTest : public testsupport::BattleSandbox {
protected:
    // The base set-up comes first because the executer is made in its sandbox. A fatal failure
    // here makes GoogleTest skip the test body, so tests use executer without a check of their
    // own.
    void SetUp() override {
        BattleSandbox::SetUp();
        executer = ExecuterAtScaleOne();
        ASSERT_NE(executer, nullptr);
        game::SkillFactory::Register(std::make_unique<SkillDouble>(record));
        game::SkillFactory::Register(std::make_unique<NormalAttackDouble>(record));
        game::SkillFactory::Register(std::make_unique<VolleyDouble>(record));
    }

    // A unit of that base career and configuration rarity, with its runner initialised.
    BattleUnit* Unit(game::Career baseCareer, int configRarity) {
        return SpawnActingUnit(executer, game::UnitForce::Blue, 0, baseCareer, BEHAVIOURRUNNER_SKILL, configRarity);
    }

    // Runs one whole turn in steps of 0.01 s. The assertions return from this helper alone, so
    // after a failed turn the calling test still goes on to its own checks.
    void Turn(BattleBehaviourRunner* runner, double maxSeconds = 3) {
        auto turn = runner->Run();
        ASSERT_TRUE(RunUntil([&] { return turn.IsDone(); }, maxSeconds, 0.01f));
        ASSERT_TRUE(turn.IsCompletedSuccessfully());
    }

    // Entry i is the pip of bullet i, so the result can be compared directly with the bullet
    // index.
    std::vector<bool> Filled(BattleBehaviourRunner* runner) {
        std::vector<bool> filled;
        for (auto* pip : runner->bulletItems()) filled.push_back(pip->isFilled());
        return filled;
    }

    // Counts exact matches among the floating texts under the executer, so 1 means shown once and
    // not merely present.
    int TextsShown(const std::string& text) {
        int count = 0;
        for (auto* shown : executer->GetGameObject()->GetComponentsInChildren<game::FloatingText>())
            count += shown->label()->GetText() == text;
        return count;
    }

    game::BattleExecuter* executer = nullptr;
    Record record;
};

// Follows a magazine of three with the special bullet at index 0. Turn one casts and moves the
// index to 1; turn two fires bullets 1 and 2, which brings the index to the count of 3 and starts
// the reload.
TEST_F(BehaviourRunnerTest, RarityTenMagazineCastsFiresTwiceReloadsAndCastsAgain) {
    BattleUnit* unit = Unit(game::Career::枪炮手, 10);
    BattleBehaviourRunner* runner = unit->behaviourRunner();
    ASSERT_EQ(runner->totalBulletCount(), 3);
    EXPECT_EQ(Filled(runner), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(runner->bulletItems()[0]->isSpecial());
    EXPECT_FALSE(runner->bulletItems()[1]->isSpecial());
    EXPECT_EQ(runner->currentBulletIndex, 0);

    Turn(runner);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"skill"}));
    EXPECT_EQ(runner->currentBulletIndex, 1);
    EXPECT_EQ(Filled(runner), (std::vector<bool>{false, true, true}));

    record.calls.clear();
    Turn(runner);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"bullet 1", "bullet 2"}));
    EXPECT_EQ(TextsShown("再次行动"), 1);
    EXPECT_TRUE(runner->isReloading());

    // The next turn waits for the reload (600 ms of game time) and then casts.
    record.calls.clear();
    // Started without Turn, because the test has to look at the turn while it is still waiting.
    auto turn = runner->Run();
    RunFor(0.5, 0.01f);
    EXPECT_FALSE(turn.IsDone());
    EXPECT_TRUE(record.calls.empty());
    ASSERT_TRUE(RunUntil([&] { return turn.IsDone(); }, 1, 0.01f));
    EXPECT_EQ(record.calls, (std::vector<std::string>{"skill"}));
    // The reload put the index back to 0 and the cast then used one bullet; without the reset it
    // would stand at 4.
    EXPECT_EQ(runner->currentBulletIndex, 1);
}

// Three pips share 600 ms, so one fills each 200 ms: index 2 at once, index 1 at 0.2 s, index 0 at
// 0.4 s. The last 200 ms pass with a full strip.
TEST_F(BehaviourRunnerTest, AnimatedReloadFillsFromTheLastPipAtEvenIntervals) {
    BattleUnit* unit = Unit(game::Career::枪炮手, 1);
    BattleBehaviourRunner* runner = unit->behaviourRunner();
    // No shot has been fired, so the test empties the pips and moves the index past the last
    // bullet by hand.
    for (auto* pip : runner->bulletItems()) pip->SetIsFilled(false);
    runner->currentBulletIndex = 3;
    runner->Reload(true);
    EXPECT_TRUE(runner->m_ReloadingIcon->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Filled(runner), (std::vector<bool>{false, false, true}));
    RunFor(0.2, 0.01f);
    EXPECT_EQ(Filled(runner), (std::vector<bool>{false, true, true}));
    RunFor(0.2, 0.01f);
    EXPECT_EQ(Filled(runner), (std::vector<bool>{true, true, true}));
    // Full pips do not end the reload: flag and index change only when the whole time is over, so
    // the pips cannot be used to tell whether the unit may fire.
    EXPECT_TRUE(runner->isReloading());
    EXPECT_EQ(runner->currentBulletIndex, 3);
    // 0.2 + 0.2 + 0.21 gives 0.61 s, one step past the end at 0.6 s.
    RunFor(0.21, 0.01f);
    EXPECT_FALSE(runner->isReloading());
    EXPECT_EQ(runner->currentBulletIndex, 0);
    EXPECT_FALSE(runner->m_ReloadingIcon->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(runner->m_ReloadingIcon->FillAmount(), 1.0f);
}

// With no pips, the reload must finish inside the call and still bring the index from 2 to 0.
// Index 0 is then out of range too, so asking for the current bullet throws.
TEST_F(BehaviourRunnerTest, ReloadOfAnEmptyMagazinePaintsNothingAndResetsTheIndex) {
    BattleUnit* unit = Unit(game::Career::枪炮手, 1);
    BattleBehaviourRunner* runner = unit->behaviourRunner();
    runner->SetTotalBulletCount(0);
    runner->currentBulletIndex = 2;
    runner->Reload(false);
    EXPECT_FALSE(runner->isReloading());
    EXPECT_EQ(runner->currentBulletIndex, 0);
    EXPECT_THROW(runner->currentBullet(), std::out_of_range);
}

// With a cost of 2, three bullets left give a volley and the index goes from 1 to 3. The one
// bullet then left is less than the cost, so it is fired singly, and index 4 starts the reload.
TEST_F(BehaviourRunnerTest, BulletCostTwoFiresAVolleyOrASingleBulletByWhatIsLeft) {
    BattleUnit* unit = Unit(game::Career::枪炮手, 1);
    BattleBehaviourRunner* runner = unit->behaviourRunner();
    auto* behaviour = dynamic_cast<game::BB_ReloadBase*>(runner->battleBehaviour());
    ASSERT_NE(behaviour, nullptr);
    behaviour->normalBulletCost = 2;
    // Behaviour and runner each hold a bullet count, so both are set to 4 to keep them in step.
    behaviour->bulletCount = 4;
    runner->SetTotalBulletCount(4);
    runner->Reload(false);
    runner->currentBulletIndex = 1;  // three normal bullets left
    Turn(runner);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"volley 1 x2 normal"}));
    EXPECT_EQ(runner->currentBulletIndex, 3);
    // Pip 0 stays filled because the index was moved past it by hand; the volley empties pips 1
    // and 2 only.
    EXPECT_EQ(Filled(runner), (std::vector<bool>{true, false, false, true}));
    record.calls.clear();
    Turn(runner);  // one left: the single-bullet path
    EXPECT_EQ(record.calls, (std::vector<std::string>{"bullet 3"}));
    EXPECT_EQ(runner->currentBulletIndex, 4);
    EXPECT_TRUE(runner->isReloading());
}

// Rarity 10 allows a second shot, but after bullet 1 the next one is the special at index 2. The
// turn must end there, without text or pause, and leave the special loaded for a later turn.
TEST_F(BehaviourRunnerTest, SecondShotWithNoNormalBulletBeforeTheSpecialDoesNothing) {
    BattleUnit* unit = Unit(game::Career::枪炮手, 10);
    BattleBehaviourRunner* runner = unit->behaviourRunner();
    auto* behaviour = dynamic_cast<game::BB_ReloadBase*>(runner->battleBehaviour());
    // The special index is kept in the behaviour and in the runner, so it is changed in both
    // before the reload lays out the magazine.
    behaviour->specialBulletIndex = 2;
    runner->specialBulletIndex = 2;
    runner->Reload(false);
    runner->currentBulletIndex = 1;
    const double start = engine::Time::UnscaledTime();
    Turn(runner);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"bullet 1"}));
    EXPECT_EQ(TextsShown("再次行动"), 0);
    EXPECT_LT(engine::Time::UnscaledTime() - start, 0.1);  // no 150 ms wait
    EXPECT_EQ(runner->currentBulletIndex, 2);
    EXPECT_FALSE(runner->isReloading());
}

// This career shows a gauge of six pips in place of the magazine, whose strip is hidden.
TEST_F(BehaviourRunnerTest, AngerIsClampedAndPaintsItsPips) {
    BattleUnit* unit = Unit(game::Career::突击兵, 1);
    BattleBehaviourRunner* runner = unit->behaviourRunner();
    ASSERT_EQ(runner->maxAnger(), 6);
    ASSERT_EQ(runner->angerItems().size(), 6u);
    EXPECT_FALSE(runner->m_BulletSpawner->GetGameObject()->ActiveSelf());
    struct Case {
        int set;
        int stored;
    };
    for (Case c : {Case{9, 6}, Case{-1, 0}, Case{4, 4}}) {
        runner->SetAnger(c.set);
        EXPECT_EQ(runner->anger(), c.stored);
        // Pips fill from index 0: with 4 stored, 0 to 3 are filled and 4 and 5 are not.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(runner->angerItems()[i]->isFilled(), i < c.stored) << c.set << " " << i;
    }
    // Anger is still 4 from the last case, so a result of 6 shows that extra anger is capped by
    // the maximum and not by the two pips left free.
    runner->SetExtraAnger(7);
    EXPECT_EQ(runner->extraAnger(), 6);
    EXPECT_TRUE(runner->angerItems()[5]->isExtra());
    EXPECT_TRUE(runner->angerItems()[5]->m_ExtraImage->GetGameObject()->ActiveSelf());
}

// At 5 of 6 the turn is a normal attack; at 6 it is the skill.
TEST_F(BehaviourRunnerTest, FullGaugeCastsWithAnEmptyGaugeAndSpendsTheExtraAnger) {
    BattleUnit* unit = Unit(game::Career::突击兵, 10);
    BattleBehaviourRunner* runner = unit->behaviourRunner();
    runner->SetAnger(5);
    Turn(runner);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"bullet 0"}));  // a normal attack
    runner->SetAnger(6);
    runner->SetExtraAnger(3);
    record.calls.clear();
    Turn(runner);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"skill"}));
    // The gauge is emptied before the skill runs; spending it afterwards would have recorded 6.
    EXPECT_EQ(record.angerAtSkill, 0);
    EXPECT_EQ(runner->anger(), 0);
    EXPECT_EQ(runner->extraAnger(), 0);
}

TEST_F(BehaviourRunnerTest, EngineerWithDevicesAttacksWithoutWaitingForDeaths) {
    // Rarity 8 is bonus level 2 and two devices; rarity 5 is level 0 and none.
    for (auto [rarity, call] : {std::pair{8, "bullet 0 skipDead"}, std::pair{5, "bullet 0"}}) {
        record.calls.clear();
        BattleUnit* unit = Unit(game::Career::工程兵, 1);
        // Set on the unit after its first initialisation, so the runner is cleared and initialised
        // again to build the behaviour from the new rarity.
        unit->rarity = rarity;
        unit->behaviourRunner()->Clear();
        unit->behaviourRunner()->Init(unit);
        Turn(unit->behaviourRunner());
        EXPECT_EQ(record.calls, (std::vector<std::string>{call})) << rarity;
        unit->behaviourRunner()->Clear();
    }
}

// The counts are checked before Clear as well, since zeros afterwards prove nothing unless
// listeners were there.
TEST_F(BehaviourRunnerTest, ClearDropsTheBehaviourAndItsListeners) {
    BattleUnit* unit = Unit(game::Career::突击兵, 1);
    BattleBehaviourRunner* runner = unit->behaviourRunner();
    EXPECT_TRUE(runner->isInited());
    EXPECT_EQ(unit->onNormalAttack.ListenerCount(), 1u);
    EXPECT_EQ(unit->onInflictDamage.ListenerCount(), 1u);
    EXPECT_EQ(unit->onInjured.ListenerCount(), 1u);  // the anger gauge
    runner->Clear();
    EXPECT_FALSE(runner->isInited());
    EXPECT_EQ(runner->battleBehaviour(), nullptr);
    EXPECT_EQ(unit->onNormalAttack.ListenerCount(), 0u);
    EXPECT_EQ(unit->onInflictDamage.ListenerCount(), 0u);
    EXPECT_EQ(unit->onInjured.ListenerCount(), 0u);
}

// A failed Init must leave the runner uninitialised and unmirrored, so that the same runner can be
// initialised again once the career is valid.
TEST_F(BehaviourRunnerTest, BaseCareerWithoutBehaviourFailsInit) {
    // Spawned without the Unit helper, which would already have initialised the runner.
    BattleUnit* unit = SpawnUnit(executer, game::UnitForce::Red, 1);
    auto career = std::make_shared<game::CareerConfig>();
    career->baseCareer = static_cast<game::Career>(-5);
    unit->careerConfig = career;
    EXPECT_THROW(unit->behaviourRunner()->Init(unit), std::invalid_argument);
    EXPECT_FALSE(unit->behaviourRunner()->isInited());
    EXPECT_EQ(unit->behaviourRunner()->GetTransform()->LocalScale().x, 1.0f);
    // The unit shares this configuration object, so changing the career in place is enough for the
    // second try.
    unit->careerConfig->baseCareer = game::Career::突击兵;
    unit->behaviourRunner()->Init(unit);
    EXPECT_EQ(unit->behaviourRunner()->GetTransform()->LocalScale().x, -1.0f);  // the enemy's strip is mirrored
}

}  // namespace
