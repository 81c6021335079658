/*
 * Checks the buffs that stop a unit from acting or change the heals and hits it gives or takes.
 * Each test has one blue unit and one red enemy on a fresh battle. Add and Apply start a task and
 * run the clock until it is done, while UpdateBuffs stands for one tick of the rounds. Floating
 * texts need time to vanish, so the clock is also run between ticks wherever a test counts them.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/pool/SpawnPool.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/DamageInfo.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/buffs/BuffBase.hpp"
#include "game/battle/buffs/BuffItem.hpp"
#include "game/battle/buffs/ControlBuffs.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/ColorDefine.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::BattleUnit;
using game::BuffBase;
using game::BuffType;
using game::DamageInfo;

namespace {

class ControlBuffsTest : public testsupport::BattleSandbox {
protected:
    // A round 1000 keeps shares easy to follow: a heal rate of 0.2 is 200 HP.
    static constexpr std::uint64_t MAX_HP = 1000;
    static constexpr int MEMBER_ID = 30001;

    void SetUp() override {
        BattleSandbox::SetUp();
        executer = ExecuterAtScaleOne();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers without checking them.
        ASSERT_NE(executer, nullptr);
        unit = Unit(game::UnitForce::Blue);
        enemy = Unit(game::UnitForce::Red);
    }

    BattleUnit* Unit(game::UnitForce force) {
        BattleUnit* spawned = SpawnUnit(executer, force, 0);
        spawned->maxHp = MAX_HP;
        spawned->ChangeHp(MAX_HP, true);
        return spawned;
    }

    // An ASSERT that fails in here leaves just this helper; the calling test records the failure
    // and goes on.
    void Add(BattleUnit* to, BuffType type, int round, std::int64_t value, bool bySelf = false) {
        auto adding = to->AddBuff(type, round, value, bySelf, false, 0);
        ASSERT_TRUE(RunUntil([&] { return adding.IsDone(); }, 2));
        ASSERT_TRUE(adding.IsCompletedSuccessfully());
        RunFor(2);  // until the addition's own name has risen and gone
    }

    void Apply(BattleUnit* to, const DamageInfo& info) {
        auto hit = to->ApplyDamage(info);
        ASSERT_TRUE(RunUntil([&] { return hit.IsDone(); }, 5));
        ASSERT_TRUE(hit.IsCompletedSuccessfully());
    }

    // A hit that does not land carries no damage either. Neither isNormalAttack nor isReflection
    // is set, so the tests use it as a skill hit and set those flags on the returned info when
    // they need them.
    DamageInfo Hit(std::uint64_t physical, bool landed = true) {
        DamageInfo info;
        info.isHit = landed;
        info.damageType = game::DamageType::物理;
        info.physicalDamage = landed ? physical : 0;
        info.damageSource = enemy;
        return info;
    }

    // The texts rising over the battle now, with their colours.
    std::vector<std::pair<std::string, engine::Color>> Texts() {
        std::vector<std::pair<std::string, engine::Color>> out;
        // Labels without text are left out, so the size of the result is the number of texts on
        // show.
        for (game::FloatingText* text : executer->GetGameObject()->GetComponentsInChildren<game::FloatingText>())
            if (!text->label()->GetText().empty())
                out.emplace_back(text->label()->GetText(), text->label()->GetColor());
        return out;
    }

    // Takes a null effect or a missing pool as not spawned. The pool is asked about the pointer,
    // so the question still works after the buff that drew the effect has ended.
    static bool Spawned(engine::Transform* effect) {
        engine::SpawnPool* pool = game::EffectFactory::Pool();
        return effect && pool && pool->IsSpawned(effect);
    }

    // Counts the recorded entries under a name, which tells whether an effect was drawn twice;
    // Spawned tells whether one of them is still there.
    long Count(const std::string& effect) const {
        return std::count(spawnedEffects.begin(), spawnedEffects.end(), effect);
    }

    game::BattleExecuter* executer = nullptr;
    BattleUnit* unit = nullptr;
    BattleUnit* enemy = nullptr;
};

TEST_F(ControlBuffsTest, StunNightmareAndUnableToActKeepTheHolderFromActing) {
    // The three types share one unit, so each round of the loop has to leave it free to act before
    // the next buff goes on.
    for (BuffType type : {BuffType::眩晕, BuffType::无法行动, BuffType::噩梦}) {
        EXPECT_TRUE(unit->CheckAction());
        Add(unit, type, 1, 0);
        EXPECT_FALSE(unit->CheckAction()) << game::EnumName(type);
        unit->UpdateBuffs();  // the tick after the skipped turn ends a one-round buff from another unit
        EXPECT_FALSE(unit->HasBuff(type, false));
        EXPECT_TRUE(unit->CheckAction()) << game::EnumName(type);
    }
    // Only the plain instance counts.
    auto stacked = unit->AddBuff(BuffType::眩晕, 2, 0, false, true, 0);
    RunUntil([&] { return stacked.IsDone(); }, 2);
    // The buff just added has the stacking flag set and two rounds to go, yet it does not hold the
    // unit back.
    EXPECT_TRUE(unit->CheckAction());
}

TEST_F(ControlBuffsTest, StunDrawsOneEffectOverTheHeadUntilItEnds) {
    Add(unit, BuffType::眩晕, 1, 0);
    auto* stun = unit->FindBuff<game::眩晕>(false);
    ASSERT_NE(stun, nullptr);
    // The effect is fetched while the stun lives, because the buff can no longer be asked for it
    // after it has ended.
    engine::Transform* fx = stun->stunFX();
    ASSERT_TRUE(Spawned(fx));
    EXPECT_EQ(fx->Position(), unit->GetHeadPosition());
    Add(unit, BuffType::眩晕, 3, 0);  // again: rounds reset, no second effect
    // The pointer from before the second addition shows the new count, so the same instance was
    // refreshed from 1 round to 3.
    EXPECT_EQ(stun->leftRound, 3);
    EXPECT_EQ(Count("StunFX"), 1);
    RunFor(5);
    EXPECT_TRUE(Spawned(fx));  // no automatic despawn
    // The stun did not come from its holder, so no tick is skipped and three ticks use up its
    // three rounds.
    for (int i = 0; i < 3; ++i) unit->UpdateBuffs();
    EXPECT_FALSE(unit->HasBuff(BuffType::眩晕, false));
    EXPECT_FALSE(Spawned(fx));
}

TEST_F(ControlBuffsTest, NightmareEndsWithALandedHitOnly) {
    Add(unit, BuffType::噩梦, 3, 0);
    auto* nightmare = unit->FindBuff<game::噩梦>(false);
    ASSERT_NE(nightmare, nullptr);
    engine::Transform* fx = nightmare->nightmareFX();
    ASSERT_TRUE(Spawned(fx));
    EXPECT_EQ(Count("NightmareFX"), 1);

    Apply(unit, Hit(100, false));
    EXPECT_TRUE(unit->HasBuff(BuffType::噩梦, false));
    EXPECT_FALSE(unit->CheckAction());
    // The miss costs no HP and does not wake the unit, so the nightmare still blocks its turn.
    EXPECT_EQ(unit->hp, MAX_HP);

    Apply(unit, Hit(100));
    EXPECT_FALSE(unit->HasBuff(BuffType::噩梦, false));
    EXPECT_FALSE(Spawned(fx));
    // Waking does not soften the blow: the hit that ends the nightmare takes its full 100.
    EXPECT_EQ(unit->hp, MAX_HP - 100);
    EXPECT_TRUE(unit->CheckAction());  // awake for its next turn
}

TEST_F(ControlBuffsTest, UnableToActRaisesParryAndNamesItselfAtEachTickOnly) {
    unit->attribute().parry = 5;
    // Add is not used here, since it runs two more seconds and a name shown on addition would be
    // gone before the check.
    auto adding = unit->AddBuff(BuffType::无法行动, 3, 50, true, false, 0);
    RunUntil([&] { return adding.IsDone(); }, 2);
    EXPECT_TRUE(unit->m_CurrentBuffHints.empty());  // no name on addition
    RunFor(1);
    EXPECT_TRUE(Texts().empty());
    auto* cannotAct = unit->FindBuff<game::无法行动>(false);
    ASSERT_NE(cannotAct, nullptr);
    // The value goes straight onto the rate: 5 + 50 = 55, and back to 5 when the buff ends.
    EXPECT_FLOAT_EQ(unit->attribute().parry, 55);
    EXPECT_TRUE(Spawned(cannotAct->stunFX()));
    ASSERT_EQ(unit->m_BuffItems.size(), 1u);
    EXPECT_FALSE(unit->m_BuffItems[0]->GetGameObject()->ActiveSelf());  // hidden

    unit->UpdateBuffs();  // given to itself: this tick skips it
    EXPECT_TRUE(Texts().empty());
    const std::string name = cannotAct->GetName();
    // Of the three rounds, the skipped tick leaves 3, and the two in this loop leave 2 and then 1,
    // each showing the name. The fourth tick ends the buff.
    for (int tick = 0; tick < 2; ++tick) {
        unit->UpdateBuffs();
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].first, name);
        EXPECT_EQ(texts[0].second, game::ColorDefine::DEBUFF_COLOR);
        // The text must be gone before the next tick, or Texts() would hold two entries.
        RunFor(3);
    }
    // Fetched before the last tick, which takes the buff away.
    engine::Transform* fx = cannotAct->stunFX();
    unit->UpdateBuffs();
    EXPECT_FALSE(unit->HasBuff(BuffType::无法行动, false));
    EXPECT_FLOAT_EQ(unit->attribute().parry, 5);
    EXPECT_FALSE(Spawned(fx));
    EXPECT_EQ(unit->hp, MAX_HP);
}

TEST_F(ControlBuffsTest, UnableToActHealsAMemberWithExclusiveGearAtItsTicks) {
    struct Case {
        std::shared_ptr<game::CharacterData> member;
        bool healed;
    };
    // No member at all, a member without exclusive gear, and the same member with it; a heal is
    // expected in the last case alone.
    const Case cases[] = {{nullptr, false}, {Member(MEMBER_ID, false), false}, {Member(MEMBER_ID, true), true}};
    for (const Case& c : cases) {
        // One tick leaves a round on a two-round buff, so the rest of the last case is cleared
        // away first.
        unit->ClearBuffs();
        unit->characterData = c.member;
        // HP is put back to half, so a heal from an earlier case does not add to this one.
        unit->ChangeHp(500, true);
        Add(unit, BuffType::无法行动, 2, 0);
        unit->UpdateBuffs();
        RunFor(1);
        const float exclusive = c.member ? c.member->GetExclusiveValue() : 0;
        EXPECT_EQ(exclusive > 0, c.healed);
        // The exclusive value works as a percentage of maximum HP: a value of 5 would add about 50
        // to the 500. The cast drops any fraction, and without a member the sum stays at 500.
        const auto expected = 500 + static_cast<std::uint64_t>(exclusive * 0.01f * static_cast<float>(MAX_HP));
        EXPECT_EQ(unit->hp, expected) << "exclusive " << exclusive;
        if (c.healed) {
            EXPECT_GT(unit->hp, 500u);
        }
    }
}

TEST_F(ControlBuffsTest, HuntingPreparationStaysAndNamesItselfAfterEachTurn) {
    // The final argument marks the buff as given by the unit itself, so the first tick passes it
    // over in silence and the name appears from the second tick on.
    Add(unit, BuffType::狩猎准备, BuffBase::ENDLESS_ROUND, 2, true);
    EXPECT_EQ(Count("DebuffFX"), 1);  // neutral: announced as a debuff
    ASSERT_EQ(unit->m_BuffItems.size(), 1u);
    EXPECT_FALSE(unit->m_BuffItems[0]->GetGameObject()->ActiveSelf());
    unit->UpdateBuffs();
    EXPECT_TRUE(Texts().empty());
    for (int tick = 0; tick < 3; ++tick) {
        unit->UpdateBuffs();
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].first, unit->FindBuff(BuffType::狩猎准备, false)->GetName());
        // The name rises in the buff colour even though the addition drew the debuff effect.
        EXPECT_EQ(texts[0].second, game::ColorDefine::BUFF_COLOR);
        RunFor(3);
    }
    // Four ticks change neither the value nor the endless round count.
    EXPECT_EQ(unit->FindBuff(BuffType::狩猎准备, false)->value, 2);
    EXPECT_EQ(unit->FindBuff(BuffType::狩猎准备, false)->leftRound, BuffBase::ENDLESS_ROUND);
}

TEST_F(ControlBuffsTest, GrievousWoundHalvesHeals) {
    Add(unit, BuffType::重伤, 2, 0);
    unit->ChangeHp(500, true);
    // Half of 101 is cut down to 50, which gives 550. The rate heal then adds 100 for 650, and
    // after the wound is removed the same 101 counts in full: 751.
    auto heal = unit->ApplyHeal(101, false, false);
    RunUntil([&] { return heal.IsDone(); }, 1);
    EXPECT_EQ(unit->hp, 550u);
    auto rate = unit->ApplyHealRate(0.2f, false);  // 200 of the maximum, halved
    RunUntil([&] { return rate.IsDone(); }, 1);
    EXPECT_EQ(unit->hp, 650u);
    unit->RemoveBuff(BuffType::重伤, false);
    auto whole = unit->ApplyHeal(101, false, false);
    RunUntil([&] { return whole.IsDone(); }, 1);
    EXPECT_EQ(unit->hp, 751u);
}

TEST_F(ControlBuffsTest, SkillAmplificationAndHeldBreathStrengthenTheHoldersHits) {
    // Each buff's value is a percentage on top of the hit. From 1000 HP the reflection takes 100 +
    // 50, the normal attack 100 + 100, the skill hit 100 + 50 and the last normal attack a bare
    // 100, leaving 850, 650, 500 and 400.
    Add(enemy, BuffType::技能伤害增幅, 2, 50);
    Add(enemy, BuffType::屏息凝神, 2, 100);
    DamageInfo reflected = Hit(100);
    reflected.isReflection = true;
    Apply(unit, reflected);  // a reflection is a skill hit that leaves the held breath alone
    EXPECT_EQ(unit->hp, MAX_HP - 150);
    EXPECT_TRUE(enemy->HasBuff(BuffType::屏息凝神, false));

    DamageInfo normal = Hit(100);
    normal.isNormalAttack = true;
    Apply(unit, normal);  // held breath only: +100 points
    EXPECT_EQ(unit->hp, MAX_HP - 350);
    // Held breath is spent by the first hit that is not a reflection, so the hits after it go
    // without its bonus.
    EXPECT_FALSE(enemy->HasBuff(BuffType::屏息凝神, false));

    Apply(unit, Hit(100));  // skill amplification only
    EXPECT_EQ(unit->hp, MAX_HP - 500);
    Apply(unit, normal);  // neither
    EXPECT_EQ(unit->hp, MAX_HP - 600);
}

}  // namespace
