#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/game/battle/SkillRunFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;
using game::Career;
using game::SkillType;
using game::UnitForce;

namespace {

constexpr int DODGE_MEMBER = 50008;

// The bombing runs, rockets, blasts, the parting gift and its counter, energy-burst impact and
// perfect navigation fired by reload careers on both sides, with member 50008 on each.
class BlastBattleTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        battletest::WriteConfigTable(DataPath(), "SkillConfig", battletest::SKILL_RUN_ROWS);
    }

    struct Fighter {
        int slot;
        Career career;
        SkillType skill;
        int memberId;  // 0: a monster
    };
    struct Record {
        std::vector<std::string> turns;  // who acted, then each unit's hp and buffs
        int skillTurns = 0;
        int counterHits = 0;
        bool ended = false;
    };
    // Three seconds of 0.02 s frames, counted in frames so that the wait never hangs on rounding.
    static constexpr std::int64_t QUIET_FRAMES = 150;
    testsupport::LogCapture logs;

    static std::string State(const BattleUnit* unit) {
        std::string state = std::to_string(unit->hp) + "@" + std::to_string(unit->attribute().cri) + "," +
                            std::to_string(unit->attribute().energyDamage);
        for (const auto& buff : unit->buffs())
            state += "/" + std::to_string(static_cast<int>(buff->buffType)) + ":" + std::to_string(buff->value) + ":" +
                     std::to_string(buff->leftRound);
        return state;
    }

    BattleUnit* Enlist(game::BattleExecuter* executer, UnitForce force, const Fighter& f) {
        BattleUnit* unit = SpawnActingUnit(executer, force, f.slot, f.career, f.skill, 1,
                                           f.memberId ? Member(f.memberId, true) : nullptr);
        GiveFigure(unit, true);
        unit->rarity = f.memberId ? 11 : 8;
        game::UnitAttribute& attribute = unit->attribute();
        const bool blue = force == UnitForce::Blue;
        attribute.physicalDamage = blue ? 100 : 110;
        attribute.energyDamage = blue ? 120 : 100;
        attribute.physicalDef = 30;
        attribute.energyDef = 40;
        attribute.speed = 10 + f.slot + (blue ? 0 : 2);
        attribute.cri = 20;
        attribute.criDamage = 150;
        attribute.dodge = f.memberId == DODGE_MEMBER ? 40 : 10;
        executer->AddUnit(unit);
        unit->behaviourRunner()->Clear();
        unit->behaviourRunner()->Init(unit);
        return unit;
    }

    // The game's own random source is seeded too, though a battle should draw only from its own.
    Record Fight(std::uint32_t seed, std::uint32_t gameSeed) {
        Record record;
        game::BattleExecuter::SetNextSeed(seed);
        game::SeedDefaultRandom(gameSeed);
        game::BattleExecuter* executer = ExecuterOnPhoneScale();
        EXPECT_NE(executer, nullptr);
        if (!executer) return record;
        executer->GetTransform()->SetPosition({0, 0, 0});
        const Fighter blue[] = {{0, Career::枪炮手, SkillType::火箭弹, 0},
                                {1, Career::导弹兵, SkillType::临别赠礼, DODGE_MEMBER},
                                {2, Career::飞行兵, SkillType::死神轰炸, 0},
                                {3, Career::飞行兵, SkillType::神之轰炸, 0},
                                {4, Career::飞行兵, SkillType::空中压制, 0}};
        const Fighter red[] = {{0, Career::导弹兵, SkillType::燃烧弹, 0},
                               {1, Career::仿生人, SkillType::内部爆破, 0},
                               {2, Career::仿生人, SkillType::爆能冲击, 0},
                               {3, Career::枪炮手, SkillType::完美导航, DODGE_MEMBER},
                               {4, Career::导弹兵, SkillType::导弹来了, 0}};
        for (const Fighter& f : blue) Enlist(executer, UnitForce::Blue, f);
        for (const Fighter& f : red) Enlist(executer, UnitForce::Red, f);
        const std::vector<BattleUnit*> order = ActingOrder(executer);
        std::int64_t lastHit = 0;
        std::vector<engine::Subscription> counters;
        for (BattleUnit* unit : order)
            counters.push_back(unit->onInjured.AddListener(
                [&record, &lastHit](BattleUnit*, game::DamageInfo& damage) {
                    record.counterHits += damage.isReflection;
                    lastHit = engine::Time::FrameCount();
                }));
        for (int round = 0; round < 40 && !OneSideBeaten(executer); ++round) {
            for (std::size_t actor = 0; actor < order.size(); ++actor) {
                BattleUnit* unit = order[actor];
                if (unit->isDead() || OneSideBeaten(executer)) continue;
                game::BattleBehaviourRunner* runner = unit->behaviourRunner();
                RunUntil([&] { return !runner->isReloading(); }, 2, 0.02f);
                record.skillTurns += runner->currentBullet()->isSpecial();
                auto turn = unit->ExecuteAction();
                const bool done = RunUntil([&] { return turn.IsDone(); }, 30, 0.02f);
                EXPECT_TRUE(done && turn.IsCompletedSuccessfully());
                if (!done) return record;
                // Counters answering counters and late shots land before the turn is read: the
                // battle is read once no hit has landed for a while.
                lastHit = engine::Time::FrameCount();
                RunUntil([&] { return engine::Time::FrameCount() - lastHit >= QUIET_FRAMES; }, 120, 0.02f);
                unit->UpdateBuffs();
                std::string line = std::to_string(actor) + ":";
                for (BattleUnit* any : order) line += " " + State(any);
                record.turns.push_back(line);
            }
        }
        record.ended = OneSideBeaten(executer);
        return record;
    }
};

TEST_F(BlastBattleTest, TheSkillsAndBothDodgeMembersFightToTheEndAndTheSeedReplaysItTurnByTurn) {
    // The first battle of a process takes a frame longer somewhere in its first action (something
    // outside the battle is loaded on first use), so the battles compared come after one more.
    Fight(11, 1);
    // Each compared fight in a fresh world, whose hand clock starts where the last one's did.
    auto fresh = [this] {
        ReleaseAfterBattle();
        TearDown();
        SetUp();
    };
    fresh();
    const Record first = Fight(11, 1);
    fresh();
    const Record second = Fight(11, 2);
    EXPECT_TRUE(first.ended);
    EXPECT_GT(first.turns.size(), 10u);
    EXPECT_GE(first.skillTurns, 10) << "each unit opens its magazine with its skill";
    EXPECT_GT(first.counterHits, 0) << "a dodge member countered";
    ASSERT_EQ(first.turns.size(), second.turns.size());
    for (std::size_t i = 0; i < first.turns.size(); ++i) ASSERT_EQ(first.turns[i], second.turns[i]) << "turn " << i;
    EXPECT_EQ(first.skillTurns, second.skillTurns);
    EXPECT_EQ(first.counterHits, second.counterHits);
    for (const auto& entry : logs.Entries())
        EXPECT_TRUE(entry.message.rfind("Skill ", 0) != 0 && entry.message.find(" turn: ") == std::string::npos)
            << entry.message;
}

}  // namespace
