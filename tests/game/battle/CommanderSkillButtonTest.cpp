/*
 * Checks when a commander skill button can be used and what it shows when it cannot. The battle
 * cases get an executer whose buttons have started, change a value the buttons depend on, such as
 * the commander level or the energy, and read the button's state or tap it and read the hint. The
 * last case builds a single button without a battle, where a tap opens the information pop-up
 * instead of casting.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/LongPressedEventTrigger.hpp"
#include "tests/game/battle/CommanderSkillFixture.hpp"
#include "tests/support/UiBuilder.hpp"

using game::BattleFieldType;
using game::CommanderSkillItem;
using game::CommanderSkillType;

namespace {

// The exact colour expected of the cost label while the skill is not available.
constexpr engine::Color RED{1, 0, 0, 1};

using CommanderSkillButtonTest = battletest::CommanderSkillFixture;

TEST_F(CommanderSkillButtonTest, TheScreenHasOneButtonPerSkillInTypeOrder) {
    game::BattleExecuter* executer = Battle();
    ASSERT_NE(executer, nullptr);
    const auto& items = executer->battleUI()->commanderSkillItems();
    ASSERT_EQ(items.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // The position in the list must equal the type's number, which is why index 2 below is 恢复
        // with its table cost of 50.
        EXPECT_EQ(static_cast<int>(items[static_cast<std::size_t>(i)]->targetSkillType), i);
        EXPECT_TRUE(items[static_cast<std::size_t>(i)]->isInBattle);
    }
    EXPECT_EQ(items[2]->m_IconImage->Sprite(), "Icon_CommanderSkill_恢复");
    EXPECT_EQ(items[2]->m_EnergyCostLabel->GetText(), "50");
}

TEST_F(CommanderSkillButtonTest, ALevelBelowTheUnlockLevelLocksUntilTheLevelArrives) {
    // One below the unlock level of 10. The energy of 100 is well above the cost of 50, so only
    // the level can refuse the tap.
    game::DataBridge::commanderLevel.SetValue(9);
    game::BattleExecuter* executer = Ready(100);
    ASSERT_NE(executer, nullptr);
    CommanderSkillItem* heal = Button(executer, CommanderSkillType::恢复);
    ASSERT_NE(heal, nullptr);
    EXPECT_TRUE(heal->isLocked());
    EXPECT_FALSE(heal->m_EnergyCost->ActiveSelf());
    Tap(heal);
    EXPECT_TRUE(HintShown("Heal opens at level 10")) << testing::PrintToString(Hints());
    EXPECT_FALSE(heal->isExecuting());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);

    // No frame is stepped before the checks, so the button has to follow the new level at once and
    // not in a later update.
    game::DataBridge::commanderLevel.SetValue(10);
    EXPECT_FALSE(heal->isLocked());
    EXPECT_TRUE(heal->m_EnergyCost->ActiveSelf());
    EXPECT_TRUE(Interactable(heal));
}

TEST_F(CommanderSkillButtonTest, OnTheJointTrainingFieldEveryButtonIsLocked) {
    // Above the highest unlock level of 20, so the lock can only come from the field.
    game::DataBridge::commanderLevel.SetValue(99);
    game::BattleExecuter* executer = Battle(BattleFieldType::联合训练);
    ASSERT_NE(executer, nullptr);
    executer->hasEnemy = true;
    for (const auto& item : executer->battleUI()->commanderSkillItems()) {
        EXPECT_TRUE(item->isLocked());
        EXPECT_FALSE(Interactable(item.Get()));
    }
    Tap(Button(executer, CommanderSkillType::恢复));
    EXPECT_TRUE(HintShown("竞技场内无法使用指挥官技能")) << testing::PrintToString(Hints());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

// One row of energy against cost; name becomes the suffix of the generated test's name, so it has
// to be unique and free of spaces.
struct EnergyCase {
    const char* name;
    int level;
    CommanderSkillType type;
    int energy;
    bool available;
};

class CommanderSkillEnergyTest : public CommanderSkillButtonTest, public testing::WithParamInterface<EnergyCase> {};

TEST_P(CommanderSkillEnergyTest, EnergyAgainstTheCost) {
    const EnergyCase c = GetParam();
    game::DataBridge::commanderLevel.SetValue(c.level);
    game::BattleExecuter* executer = Ready(0);
    ASSERT_NE(executer, nullptr);
    CommanderSkillItem* item = Button(executer, c.type);
    // Set after the button has started, so the label's colour and the interactable state must
    // follow a change of energy during the battle.
    executer->commanderEnergy.SetValue(c.energy);
    // Each row's level equals its skill's unlock level, 10 or 5, so a refusal comes from energy or
    // cost and not from the lock.
    EXPECT_FALSE(item->isLocked());
    EXPECT_EQ(item->targetSkill()->available(), c.available);
    EXPECT_EQ(Interactable(item), c.available);
    EXPECT_EQ(item->m_EnergyCostLabel->GetColor(), c.available ? engine::Color::White() : RED);
}

// With a cost of 50, an energy of 50 is enough and 49 is not. A cost of 0 makes the skill
// unavailable even at 100, so the rule is more than energy being at least the cost.
INSTANTIATE_TEST_SUITE_P(
    Costs, CommanderSkillEnergyTest,
    testing::Values(EnergyCase{"EqualToTheCost", 10, CommanderSkillType::恢复, 50, true},
                    EnergyCase{"OneBelow", 10, CommanderSkillType::恢复, 49, false},
                    EnergyCase{"CostOfZeroAtFullEnergy", 5, CommanderSkillType::群体削弱, 100, false},
                    EnergyCase{"CostOfZeroWithoutEnergy", 5, CommanderSkillType::群体削弱, 0, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CommanderSkillButtonTest, AnUnaffordableTapShowsTheEnergyHintAndCastsNothing) {
    game::BattleExecuter* executer = Ready(49);
    ASSERT_NE(executer, nullptr);
    CommanderSkillItem* heal = Button(executer, CommanderSkillType::恢复);
    Tap(heal);
    EXPECT_TRUE(HintShown("needs 50 energy")) << testing::PrintToString(Hints());
    EXPECT_FALSE(heal->enterCD());
    // Still 49, so the refused tap took nothing.
    EXPECT_EQ(executer->commanderEnergy.Value(), 49);
}

// Outside a battle the button describes its skill.
TEST_F(CommanderSkillButtonTest, OutsideABattleAShortPressOpensTheInformationPopUp) {
    engine::GameObject* infoCanvas = testsupport::MakeCanvas("InfoCanvas");
    engine::GameObject* go = testsupport::MakeRect("Heal", infoCanvas, {0, 0}, {120, 80});
    go->AddComponent<engine::Button>();
    go->AddComponent<game::LongPressedEventTrigger>();
    auto* item = go->AddComponent<CommanderSkillItem>();
    // Set before the first frame is stepped, so the item already has its type when that frame
    // runs.
    item->targetSkillType = CommanderSkillType::恢复;
    Step(2);
    EXPECT_FALSE(item->isLocked());
    Tap(item);
    // The panel is not expected right after the tap, so the test waits up to two seconds for it
    // and then gives it two frames to fill its labels.
    ASSERT_TRUE(RunUntil([] { return game::UIManager::FindPanel<game::SkillInfoPanel>() != nullptr; }, 2));
    Step(2);
    auto* panel = game::UIManager::FindPanel<game::SkillInfoPanel>();
    EXPECT_EQ(panel->m_NameLabel->GetText(), "Heal");
    // The description text "heals {0}%" is filled with the 25 from the skill's skillParams.
    EXPECT_EQ(panel->m_DescLabel->GetText(), "heals 25%");
    EXPECT_EQ(panel->m_EnergyCostLabel->GetText(), "50");
    EXPECT_EQ(panel->m_LvLabel->GetText(), "");
    EXPECT_EQ(panel->m_SkillIcon->Sprite(), "Icon_CommanderSkill_恢复");
    EXPECT_FALSE(panel->m_DmgTypeIcon->GetGameObject()->ActiveSelf());
    // An unchanged time scale and no cooldown show that the tap only described the skill.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(item->enterCD());
}

}  // namespace
