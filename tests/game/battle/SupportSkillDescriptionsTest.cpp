/*
 * Compares the descriptions of nine skills, colours included, with the values of the fixture's
 * skill rows. The language table is replaced by bare placeholders, so a description consists of
 * nothing but the filled-in numbers. A cast strengthened by exclusive gear comes first, since
 * skill instances are shared and a raise that stayed in one would show up in its text.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/battle/SupportSkillsFixture.hpp"

using game::BattleUnit;
using game::SkillType;
using game::UnitForce;

namespace {

using SupportSkillDescriptionsTest = battletest::SupportSkillsTest;

TEST_F(SupportSkillDescriptionsTest, DescriptionsShowTheRefreshedValuesAndNoRaiseOfAnExclusiveCast) {
    ASSERT_TRUE(engine::Localization::LoadTable(
        "test", R"({"技能说明-汲能治疗":"{0}","技能说明-守护":"{0} {1}","技能说明-爆能护盾":"{0}",
                    "技能说明-安抚":"{0}","技能说明-散弹":"{0}","技能说明-净化射击":"{0} {1}",
                    "技能说明-制裁":"{0}","技能说明-电流骇入":"{0}","技能说明-潜袭":"{0} {1}"})"));
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("test"));
    using game::ColorDefine;
    using game::StringExtensions;
    // The gear adds 8.5 to the row's 20 %, which makes the 28.5 % of this cast.
    BattleUnit* user = Caster(SkillType::守护, 8.5f);
    Unit(UnitForce::Blue, 0);
    Cast(user, SkillType::守护);  // one more ally and 28.5 % for this cast only
    struct Case {
        SkillType skill;
        std::string text;
    };
    const auto physical = [](const char* v) { return StringExtensions::Colorful(v, ColorDefine::PHYSICAL_DAMAGE_COLOR); };
    const auto energy = [](const char* v) { return StringExtensions::Colorful(v, ColorDefine::ENERGY_DAMAGE_COLOR); };
    const auto mixed = [](const char* v) { return StringExtensions::Colorful(v, ColorDefine::MIX_DAMAGE_COLOR); };
    const Case cases[] = {
        {SkillType::汲能治疗, physical("100%")},
        {SkillType::守护, mixed("1") + " " + mixed("20%")},
        {SkillType::爆能护盾, energy("50%")},
        {SkillType::安抚, StringExtensions::Colorful("10%", ColorDefine::HEAL_COLOR)},
        {SkillType::散弹, physical("60%")},
        {SkillType::净化射击, mixed("80%") + " " + mixed("10%")},
        {SkillType::制裁, physical("120%")},
        {SkillType::电流骇入, energy("110%")},
        {SkillType::潜袭, physical("200%") + " " + StringExtensions::Colorful("30%", ColorDefine::BUFF_COLOR)},
    };
    for (const Case& c : cases) {
        game::SkillBase* skill = game::SkillFactory::FindSkill(c.skill);
        // The guard is left out of the refresh on purpose: its text is read just as the cast left
        // it, and a refresh here could hide a raise that stayed behind.
        if (c.skill != SkillType::守护) skill->RefreshData(LOW_RARITY);
        EXPECT_EQ(skill->GetDescription(), c.text) << game::SkillTypeName(c.skill);
    }
    game::SkillBase* guard = game::SkillFactory::FindSkill(SkillType::守护);
    // Rarity 9 takes both additions of the row, 20 + 5 + 5 = 30 %, while the count of allies
    // remains 1.
    guard->RefreshData(9);
    EXPECT_EQ(guard->GetDescription(), mixed("1") + " " + mixed("30%"));
}

}  // namespace
