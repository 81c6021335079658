/*
 * Checks how skills are looked up by type, take their level from the user's rarity, read their row
 * of the skill table and run their script through Execute. Each test has a battle sandbox with the
 * config folder set to its own data path, and writes a skill table there when it needs one. The
 * skill instances are shared: a level set by RefreshData or by a cast stays on the instance until
 * the next one replaces it.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/skills/NormalAttack.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/battle/skills/SkillConfig.hpp"
#include "game/battle/skills/SkillExtraInfo.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/ui/ColorDefine.hpp"
#include "tests/game/battle/BattleConfigFixture.hpp"
#include "tests/support/BattleSandbox.hpp"

using game::SkillBase;
using game::SkillFactory;
using game::SkillType;

namespace {

// A skill whose script throws, to see Execute swallow it.
class ThrowingSkill : public SkillBase {
public:
    ThrowingSkill() : SkillBase(SkillType::碎冰击) {}
    engine::Task<void> OnExecute(game::BattleUnit*) override {
        // The co_return after the throw is never reached, but it makes this function a coroutine.
        // The exception is thus raised inside the coroutine body and not by a plain call.
        throw std::runtime_error("broken script");
        co_return;
    }
};

class SkillFrameworkTest : public testsupport::BattleSandbox {
protected:
    void SetUp() override {
        BattleSandbox::SetUp();
        battletest::UseConfigFolder(DataPath());
        executer = ExecuterAtScaleOne();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the executer
        // without checking it again.
        ASSERT_NE(executer, nullptr);
    }

    game::BattleExecuter* executer = nullptr;
};

TEST_F(SkillFrameworkTest, SkillLevelFollowsTheUsersRarity) {
    struct Case {
        int rarity;
        int level;
        const char* label;
    };
    // The level counts from 0 and its label from 1. It rises at rarity 7 and again at 9, and
    // rarity 12 gives no more than 9 does.
    for (Case c : {Case{5, 0, "Lv.1"}, Case{6, 0, "Lv.1"}, Case{7, 1, "Lv.2"}, Case{8, 1, "Lv.2"}, Case{9, 2, "Lv.3"},
                   Case{12, 2, "Lv.3"}}) {
        // Every round gets the same shared instance, so RefreshData has to overwrite the level
        // left by the round before.
        SkillBase* skill = SkillFactory::FindSkill(SkillType::普通攻击);
        skill->RefreshData(c.rarity);
        EXPECT_EQ(skill->skillLevel, c.level) << c.rarity;
        EXPECT_EQ(skill->GetLevelString(), c.label) << c.rarity;
    }
}

TEST_F(SkillFrameworkTest, SurplusAngerAddsFivePercentPerPointTruncatedTowardZero) {
    struct Case {
        int damage, extraAnger, expected;
    };
    // The result is the addition alone, not the new total. For 30 damage and 3 points, 15 % is 4.5
    // and becomes 4; for -30 it becomes -4, where rounding down would give -5. For 19 and 1 point,
    // 0.95 becomes 0.
    for (Case c : {Case{30, 3, 4}, Case{-30, 3, -4}, Case{30, 0, 0}, Case{100, 6, 30}, Case{19, 1, 0}})
        EXPECT_EQ(SkillBase::AddExtraAngerDamage(c.damage, c.extraAnger), c.expected)
            << c.damage << " " << c.extraAnger;
}

TEST_F(SkillFrameworkTest, AdditionTextListsTheLevelsKeysWithATrailingBlank) {
    battletest::WriteConfigTable(DataPath(), "SkillConfig",
                                 R"([{"skillType": 69, "damageType": 0, "values": [120],
                          "addition1": {"keys": ["a", "b"], "values": [10, 5]},
                          "addition2": {"keys": ["c"], "values": [20]}}])");
    SkillBase* skill = SkillFactory::FindSkill(SkillType::多重普通攻击);
    // Level 1 reads addition1 and level 2 reads addition2, pairing keys and values by position.
    // Each pair ends in a blank, the last one too.
    EXPECT_EQ(skill->GetAdditionDescription(1), "a+10% b+5% ");
    EXPECT_EQ(skill->GetAdditionDescription(2), "c+20% ");
    // Levels 0 and 3 have no addition of their own and give an empty text, not an error.
    EXPECT_EQ(skill->GetAdditionDescription(0), "");
    EXPECT_EQ(skill->GetAdditionDescription(3), "");
    EXPECT_EQ(skill->damageType(), game::DamageType::物理);
}

TEST_F(SkillFrameworkTest, TypesWithoutAClassFallBackToTheNormalAttack) {
    SkillBase* normal = SkillFactory::FindSkill(SkillType::普通攻击);
    ASSERT_NE(normal, nullptr);
    EXPECT_NE(dynamic_cast<game::普通攻击*>(normal), nullptr);
    EXPECT_EQ(SkillFactory::fallbackSkill(), normal);
    EXPECT_EQ(SkillFactory::FindSkill(static_cast<SkillType>(999)), normal);
    SkillBase* volley = SkillFactory::FindSkill(SkillType::多重普通攻击);
    EXPECT_NE(volley, normal);
    EXPECT_EQ(volley->skillType, SkillType::多重普通攻击);
    // The shared instances come in ascending type order, one per class; an unknown type falls back.
    const auto& all = SkillFactory::allSkills();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0], normal);
    // The strict comparison proves two things at once: the order is ascending, and no type occurs
    // twice.
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(static_cast<int>(all[i - 1]->skillType), static_cast<int>(all[i]->skillType));
    for (const game::SkillTypeEntry& entry : game::SKILL_TYPES) {
        const bool hasClass =
            std::any_of(all.begin(), all.end(), [&](SkillBase* skill) { return skill->skillType == entry.type; });
        SkillBase* found = SkillFactory::FindSkill(entry.type);
        // A listed type yields the normal attack exactly when it has no class of its own or is the
        // normal attack itself.
        EXPECT_EQ(found == normal, !hasClass || entry.type == SkillType::普通攻击) << entry.name;
    }
    EXPECT_NE(std::find(all.begin(), all.end(), volley), all.end());
}

TEST_F(SkillFrameworkTest, TheTableLoadsOnFirstUseAndIsTriedAgainWhileMissing) {
    // With no table to read, the lookup gives null. It must not remember that failure, since the
    // same lookup has to find the row once the table is written below.
    EXPECT_EQ(SkillFactory::FindConfig(SkillType::多重普通攻击), nullptr);
    EXPECT_TRUE(SkillFactory::skillConfigs().empty());
    battletest::WriteConfigTable(DataPath(), "SkillConfig",
                                 R"([{"skillType": 69, "damageType": 2, "values": [1]},
                         {"skillType": 69, "damageType": 1, "values": [2]}])");
    auto row = SkillFactory::FindConfig(SkillType::多重普通攻击);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->values, std::vector<int>{1});  // the first row of the type
    // Damage type 2 of the first row gives 混合, so the skill reads the same row as FindConfig and
    // the second one is ignored.
    EXPECT_EQ(SkillFactory::FindSkill(SkillType::多重普通攻击)->damageType(), game::DamageType::混合);
    // Null also stands for a type without a row in a table that did load.
    EXPECT_EQ(SkillFactory::FindConfig(SkillType::碎冰击), nullptr);
}

TEST_F(SkillFrameworkTest, NamesAndIconsUseTheTypesName) {
    // The class is called ThrowingSkill, yet the icon and texts below carry 碎冰击: they follow from
    // the type passed to the base constructor.
    SkillFactory::Register(std::make_unique<ThrowingSkill>());
    SkillBase* skill = SkillFactory::FindSkill(SkillType::碎冰击);
    EXPECT_EQ(skill->iconPath(), "Icon_Skill_碎冰击");
    // The expected texts are the localization keys themselves, a prefix plus the type's name, so
    // no translation is applied here.
    EXPECT_EQ(skill->GetName(), "技能-碎冰击");
    EXPECT_EQ(skill->GetRawDescription(), "技能说明-碎冰击");
    EXPECT_EQ(skill->GetDescription(), "技能说明-碎冰击");
}

TEST_F(SkillFrameworkTest, ExecuteFloatsTheGoldNameExceptForTheNormalAttack) {
    game::BattleUnit* user =
        SpawnActingUnit(executer, game::UnitForce::Blue, 0, game::Career::突击兵, SkillType::普通攻击, 1);
    user->rarity = 9;
    auto normal = SkillFactory::FindSkill(SkillType::普通攻击)->Execute(user, true);
    ASSERT_TRUE(RunUntil([&] { return normal.IsDone(); }, 2, 0.01f));
    // The cast asked for its name to be shown, but the normal attack leaves it out.
    EXPECT_EQ(TextsShown(executer, "技能-普通攻击"), 0);
    // The test never calls RefreshData itself. Level 2 shows that Execute took it from the user's
    // rarity of 9.
    EXPECT_EQ(SkillFactory::FindSkill(SkillType::普通攻击)->skillLevel, 2);

    auto volley = SkillFactory::FindSkill(SkillType::多重普通攻击)->Execute(user, true);
    ASSERT_TRUE(RunUntil([&] { return volley.IsDone(); }, 2, 0.01f));
    EXPECT_TRUE(volley.IsCompletedSuccessfully());
    ASSERT_EQ(TextsShown(executer, "技能-多重普通攻击"), 1);
    // The count was just asserted to be 1, so this loop is sure to meet the text whose colour it
    // checks.
    for (auto* shown : executer->GetGameObject()->GetComponentsInChildren<game::FloatingText>()) {
        if (shown->label()->GetText() == "技能-多重普通攻击") {
            EXPECT_EQ(shown->label()->GetColor(), game::ColorDefine::SKILL_COLOR);
        }
    }

    auto quiet = SkillFactory::FindSkill(SkillType::多重普通攻击)->Execute(user, false);
    ASSERT_TRUE(RunUntil([&] { return quiet.IsDone(); }, 2, 0.01f));
    // This is still the text of the earlier cast; the quiet one added none.
    EXPECT_EQ(TextsShown(executer, "技能-多重普通攻击"), 1);
}

TEST_F(SkillFrameworkTest, AnErrorInTheScriptIsLoggedAndTheCastStillCompletes) {
    SkillFactory::Register(std::make_unique<ThrowingSkill>());
    game::BattleUnit* user =
        SpawnActingUnit(executer, game::UnitForce::Blue, 0, game::Career::突击兵, SkillType::碎冰击, 1);
    auto cast = SkillFactory::FindSkill(SkillType::碎冰击)->Execute(user, false);
    ASSERT_TRUE(RunUntil([&] { return cast.IsDone(); }, 2, 0.01f));
    // The exception ends up in the log and not in the task, so whoever awaits the cast carries on
    // normally.
    EXPECT_TRUE(cast.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("broken script"));
}

TEST_F(SkillFrameworkTest, ExtraInfoRecordsWithinOneMillisecondShareTheirIdentity) {
    const game::SkillExtraInfo first = game::SkillExtraInfo::Create(120, 30, game::DamageType::混合);
    const game::SkillExtraInfo second = game::SkillExtraInfo::Create(0, 0, game::DamageType::无);
    // The two records differ in content but share their uuid, so the uuid does not tell apart
    // records created this close together.
    EXPECT_EQ(first.uuid, second.uuid);
    EXPECT_FALSE(first.isNormalAttack);
    EXPECT_FLOAT_EQ(first.physicalDamagePercentage, 120);
    EXPECT_FLOAT_EQ(first.energyDamagePercentage, 30);
    EXPECT_EQ(first.hit, 0);
    EXPECT_EQ(first.physicalPenetration, 0);
    EXPECT_FALSE(first.ignoreDef);
    EXPECT_EQ(first.damageType, game::DamageType::混合);
}

}  // namespace
