/*
 * Follows buffs through their life on one BattleUnit: adding, stacking, counting down by round,
 * removal, and the hints, effects and icons they show. The fixture spawns a living blue unit, and
 * RecordingBuff writes each callback into the fixture's log, so tests can compare the exact order
 * of reactions. AddBuff returns a task that ends only after some battle time, so tests step the
 * hand-driven clock until it is done or let it run on. UpdateBuffs plays one round and needs no
 * clock.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/BuffItem.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/ui/ColorDefine.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;
using game::BuffBase;
using game::BuffType;

namespace {

// A buff that records its reactions and, when asked, removes or adds buffs of its holder.
class RecordingBuff : public BuffBase {
public:
    // The base is told not to stack, so these buffs are found and removed with a false second
    // argument. The log is kept by reference: all recording buffs of a test write into one list,
    // in call order.
    RecordingBuff(BuffType type, std::vector<std::string>& log, game::BuffCategory category = game::BuffCategory::Buff)
        : BuffBase(type, false, 0), m_Log(log), m_Category(category) {}
    game::BuffCategory buffCategory() const override { return m_Category; }
    void OnAdded() override {
        m_Log.push_back("added " + Name());
        BuffBase::OnAdded();
    }
    void OnRemoved() override {
        m_Log.push_back("removed " + Name());
        BuffBase::OnRemoved();
    }
    void OnExecuted() override {
        m_Log.push_back("executed " + Name());
        // The callback runs in the middle of the unit's walk over its buffs, which lets a test
        // change the list during that walk.
        if (onExecuted) onExecuted();
    }
    void OnAttributeApplied(game::UnitAttribute& attribute) override { attribute.speed += static_cast<int>(value); }
    // This must undo OnAttributeApplied exactly, so it has to run while value still holds the
    // amount that was applied.
    void OnAttributeRestore(game::UnitAttribute& attribute) override { attribute.speed -= static_cast<int>(value); }
    // The log shows the number of the buff type, so "added 17" is a speed buff.
    std::string Name() const { return std::to_string(static_cast<int>(buffType)); }

    std::function<void()> onExecuted;

private:
    std::vector<std::string>& m_Log;
    game::BuffCategory m_Category;
};

class UnitBuffsTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        executer = ExecuterAtScaleOne();
        ASSERT_NE(executer, nullptr);
        unit = SpawnUnit(executer, game::UnitForce::Blue, 0);
        // The unit needs hit points before any test adds a buff, because a unit at zero takes
        // none.
        unit->maxHp = 1000;
        unit->ChangeHp(1000, true);
    }

    // A failed assertion here leaves only this helper, not the calling test.
    void Add(const std::shared_ptr<BuffBase>& buff, int round, std::int64_t value, bool bySelf = false) {
        auto adding = unit->AddBuff(buff, round, value, bySelf);
        ASSERT_TRUE(RunUntil([&] { return adding.IsDone(); }, 2));
        ASSERT_TRUE(adding.IsCompletedSuccessfully());
    }
    std::shared_ptr<RecordingBuff> Recording(BuffType type) { return std::make_shared<RecordingBuff>(type, log); }

    game::BattleExecuter* executer = nullptr;
    BattleUnit* unit = nullptr;
    std::vector<std::string> log;
};

TEST_F(UnitBuffsTest, StackableBuffStacksUpToItsLimitAndEveryAdditionResetsTheRounds) {
    std::vector<std::int64_t> values;
    // Rounds run 3, 4, 5, 6 while the value grows by 10 up to three stacks. The fourth addition
    // therefore leaves the value at 30 but still sets the rounds to 6.
    for (int i = 0; i < 4; ++i) {
        auto adding = unit->AddBuff(BuffType::物理伤害增幅, 3 + i, 10, false, true, 3);
        ASSERT_TRUE(RunUntil([&] { return adding.IsDone(); }, 2));
        BuffBase* buff = unit->FindBuff(BuffType::物理伤害增幅, true);
        ASSERT_NE(buff, nullptr);
        values.push_back(buff->value);
        EXPECT_EQ(buff->leftRound, 3 + i);
        EXPECT_EQ(buff->totalRound, 3 + i);
    }
    EXPECT_EQ(values, (std::vector<std::int64_t>{10, 20, 30, 30}));
    EXPECT_EQ(unit->buffs().size(), 1u);
    // The other stackability is another identity: a second object.
    auto other = unit->AddBuff(BuffType::物理伤害增幅, 2, 5, false, false, 0);
    RunUntil([&] { return other.IsDone(); }, 2);
    EXPECT_EQ(unit->buffs().size(), 2u);
    EXPECT_EQ(unit->FindBuff(BuffType::物理伤害增幅, false)->value, 5);
    EXPECT_FALSE(unit->HasBuff(BuffType::物理伤害增幅, false) == false);
}

TEST_F(UnitBuffsTest, ReAddingAHeldBuffReappliesItsAttributeWithTheNewValue) {
    unit->attribute().speed = 100;
    auto buff = Recording(BuffType::速度上升);
    Add(buff, 2, 10);
    EXPECT_EQ(unit->attribute().speed, 110);
    // The old bonus is taken back before the new one is applied: 110 - 10 + 30 = 130. Without the
    // restore the speed would be 140, and the removal below would not return it to 100.
    Add(buff, 2, 30);
    EXPECT_EQ(unit->attribute().speed, 130);
    EXPECT_EQ(log, (std::vector<std::string>{"added 17"}));  // joined once, kept its place
    unit->RemoveBuff(BuffType::速度上升, false);
    EXPECT_EQ(unit->attribute().speed, 100);
    EXPECT_TRUE(unit->buffs().empty());
}

TEST_F(UnitBuffsTest, RoundDownSkipsSelfGivenOnceCountsDownAndRemovesAtZero) {
    auto self = Recording(BuffType::命中率上升);
    auto once = Recording(BuffType::暴击率上升);
    auto endless = Recording(BuffType::闪避率上升);
    Add(self, 2, 1, true);
    Add(once, 1, 1);
    Add(endless, BuffBase::ENDLESS_ROUND, 1);
    log.clear();

    // The self-given buff only loses its justAddBySelf mark in this round; it is neither executed
    // nor counted down. Its two rounds start with the next call.
    unit->UpdateBuffs();
    // Last to first: the endless one, the one-round one (removed), the self-given one untouched.
    EXPECT_EQ(log, (std::vector<std::string>{"executed 19", "executed 4", "removed 4"}));
    EXPECT_EQ(self->leftRound, 2);
    EXPECT_FALSE(self->justAddBySelf);
    EXPECT_EQ(endless->leftRound, BuffBase::ENDLESS_ROUND);

    log.clear();
    unit->UpdateBuffs();
    unit->UpdateBuffs();
    // The self-given buff goes 2 -> 1 in the first of these calls and 1 -> 0 in the second, where
    // it is executed before it is removed. The endless buff is executed each time and keeps its
    // round count.
    EXPECT_EQ(log, (std::vector<std::string>{"executed 19", "executed 0", "executed 19", "executed 0", "removed 0"}));
    ASSERT_EQ(unit->buffs().size(), 1u);
    EXPECT_EQ(unit->buffs()[0], endless);
}

TEST_F(UnitBuffsTest, RoundDownWalksTheBuffsPresentAtItsStartOnce) {
    auto a = Recording(BuffType::命中率上升);
    auto b = Recording(BuffType::暴击率上升);
    auto c = Recording(BuffType::闪避率上升);
    Add(a, 3, 1);
    Add(b, 3, 1);
    Add(c, 3, 1);
    // The last buff, visited first, removes the first one and adds a new one.
    std::shared_ptr<RecordingBuff> added;
    c->onExecuted = [&] {
        unit->RemoveBuff(BuffType::命中率上升, false);
        added = Recording(BuffType::速度上升);
        // The task is dropped because the callback cannot wait for it. The buff still joins at
        // once, as "added 17" in the log shows; only the rest of the adding takes time.
        unit->AddBuff(added, 3, 1, false).Forget();
    };
    log.clear();
    unit->UpdateBuffs();
    // The callback refers to locals of this test, while the buff stays on the unit, so it is
    // cleared once it has served.
    c->onExecuted = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"executed 19", "removed 0", "added 17", "executed 4"}));
    EXPECT_EQ(a->leftRound, 3);      // removed before its visit: skipped
    EXPECT_EQ(b->leftRound, 2);      // visited once
    EXPECT_EQ(added->leftRound, 3);  // waits for the next round
    // Gives the adding that was started inside the callback time to finish before the test ends.
    RunFor(0.5);
}

TEST_F(UnitBuffsTest, DeadUnitTakesNoBuffAndClassLessTypesAddNothing) {
    // No buff class exists for this type, so the task is complete at once, without a clock step.
    // The two additions to the dead unit below end the same way, by object and by type.
    auto adding = unit->AddBuff(BuffType::嘲讽, 2, 1, false, false, 0);
    EXPECT_TRUE(adding.IsCompletedSuccessfully());
    EXPECT_TRUE(unit->buffs().empty());
    unit->ChangeHp(0, true);
    auto onDead = unit->AddBuff(Recording(BuffType::命中率上升), 2, 1, false);
    EXPECT_TRUE(onDead.IsCompletedSuccessfully());
    auto byTypeOnDead = unit->AddBuff(BuffType::命中率上升, 2, 1, false, false, 0);
    EXPECT_TRUE(byTypeOnDead.IsCompletedSuccessfully());
    EXPECT_TRUE(unit->buffs().empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(UnitBuffsTest, ThreeBuffsAtOnceShowTheirNamesOneAfterAnother) {
    for (BuffType type : {BuffType::命中率上升, BuffType::暴击率上升, BuffType::闪避率上升})
        unit->AddBuff(type, 2, 1, false, false, 0).Forget();
    auto hints = [&] {
        std::vector<std::string> shown;
        for (auto* text : executer->GetGameObject()->GetComponentsInChildren<game::FloatingText>())
            if (!text->label()->GetText().empty()) shown.push_back(text->label()->GetText());
        return shown;
    };
    const float frame = 0.01f;
    std::vector<double> shownAt;
    double elapsed = 0;
    std::size_t seen = 0;
    while (elapsed < 1.0 && shownAt.size() < 3) {
        Step(1, frame);
        elapsed += frame;
        // Two names appearing in the same frame would yield a single entry, so the count of three
        // below also proves that they came one at a time.
        if (hints().size() > seen) {
            seen = hints().size();
            shownAt.push_back(elapsed);
        }
    }
    ASSERT_EQ(shownAt.size(), 3u);
    // The names follow each other at 0.3 second intervals, and the tolerance is two frames of
    // 0.01.
    EXPECT_NEAR(shownAt[0], 0.15, 0.02);
    EXPECT_NEAR(shownAt[1], 0.45, 0.02);
    EXPECT_NEAR(shownAt[2], 0.75, 0.02);
    EXPECT_EQ(unit->m_CurrentBuffHints.size(), 3u);
    RunFor(3);
    EXPECT_TRUE(unit->m_CurrentBuffHints.empty());  // each leaves the list when it completes
}

TEST_F(UnitBuffsTest, EffectsHintsAndIconsFollowTheCategory) {
    auto debuff = std::make_shared<RecordingBuff>(BuffType::命中率下降, log, game::BuffCategory::Debuff);
    Add(debuff, 2, 5);
    auto cannotAct = std::make_shared<RecordingBuff>(BuffType::无法行动, log, game::BuffCategory::Debuff);
    Add(cannotAct, BuffBase::ENDLESS_ROUND, 1);
    Add(Recording(BuffType::暴击率上升), 2, 5);
    EXPECT_EQ(spawnedEffects, (std::vector<std::string>{"DebuffFX", "DebuffFX", "BuffFX"}));
    // 无法行动 gets no hint; the others do, in their category's colour.
    ASSERT_EQ(unit->m_CurrentBuffHints.size(), 2u);
    EXPECT_EQ(unit->m_CurrentBuffHints[0]->label()->GetColor(), game::ColorDefine::DEBUFF_COLOR);
    EXPECT_EQ(unit->m_CurrentBuffHints[1]->label()->GetColor(), game::ColorDefine::BUFF_COLOR);
    ASSERT_EQ(unit->m_BuffItems.size(), 3u);
    EXPECT_EQ(unit->m_BuffItems[0]->iconName(), "Icon_Buff_命中率下降");
    EXPECT_EQ(unit->m_BuffItems[1]->m_RoundLabel->GetText(), "∞");
    EXPECT_EQ(unit->m_BuffItems[2]->m_RoundLabel->GetText(), "2");
    EXPECT_FALSE(unit->m_BuffItems[2]->m_ValueLabel->GetGameObject()->ActiveSelf());

    log.clear();
    unit->ClearBuffs();
    // Clearing goes from the first buff to the last, the reverse of the round walk, and still
    // calls OnRemoved on each.
    EXPECT_EQ(log, (std::vector<std::string>{"removed 1", "removed 27", "removed 4"}));
    EXPECT_TRUE(unit->buffs().empty());
    EXPECT_TRUE(unit->m_BuffItems.empty());
}

TEST_F(UnitBuffsTest, AddingWaitsTwoHundredMillisecondsOfBattleTime) {
    // At double speed 200 ms of battle time pass in 100 ms of clock time, so the task is still
    // open after 90 ms and done after 110 ms.
    executer->timeScale = 2;
    auto adding = unit->AddBuff(Recording(BuffType::命中率上升), 2, 1, false);
    RunFor(0.09, 0.01f);
    EXPECT_FALSE(adding.IsDone());
    RunFor(0.02, 0.01f);
    EXPECT_TRUE(adding.IsDone());
}

}  // namespace
