/*
 * Drives the automatic advance's panels against scripted backend answers, covering the two
 * refusals and the choice of a team member. A refusal is checked in two halves: a hint appears on
 * the screen, and the list of recorded backend calls stays empty. The slot test goes the whole way
 * from a tap on the team panel through the chooser to the stored team. The panels' content has to
 * be registered before the entrance panel is opened.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/screen/Display.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/AutoPropulsionContent.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/progression/AutoPropulsionTeamPanel.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/progression/battle_end/PropulsionData.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/BattleMemberSelector.hpp"
#include "game/roster/BattleMemberSelectorItem.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {
using namespace std::chrono_literals;
using game::AutoPropulsionPanel;

class AutoPropulsionFlowTest : public testsupport::ScreenWorldTest {
protected:
    // Puts a run in progress straight into the client's data: both times and the speed are set,
    // which is what counts as running, and an hour is still left.
    void Run(std::vector<int> usedFuels) {
        auto& run = game::GameData::current->propulsionData;
        run.startTime = engine::Clock::UtcNow() - 1min;
        run.endTime = engine::Clock::UtcNow() + 1h;
        run.speed = 0.5F;
        run.targetChapter = 3;
        run.targetLevel = 10;
        run.usedBoostFuel = std::move(usedFuels);
    }
};

TEST_F(AutoPropulsionFlowTest, AFuelUsedOnThisRunIsRefusedWithoutACall) {
    // The route would answer with success, so a boost sent by mistake would show up as a recorded
    // call.
    Answer("battle", "propulsion", [](const backend::CallContext&) { return Ok("{}"); });
    Run({AutoPropulsionPanel::PRIMARY_BOOST_FUEL_ID});
    AutoPropulsionPanel::BoostPropulsion(AutoPropulsionPanel::PRIMARY_BOOST_FUEL_ID);
    // Waiting for the hint first makes sure that the refusal has been decided before the calls are
    // counted.
    EXPECT_TRUE(Until([] { return HintShown(game::Tr("不可加速提示")); }));
    EXPECT_TRUE(Calls("propulsion").empty());
}

TEST_F(AutoPropulsionFlowTest, AnEmptyTeamIsNotStarted) {
    game::GameData::current->travelCount = 1;
    game::RegisterBattleEntranceContent();
    auto* entrance = Open<game::BattleEntrancePanel>();
    ASSERT_NE(entrance, nullptr);
    // The search includes inactive objects, as the team panel is not shown yet; it is switched on
    // by hand below.
    auto* team = entrance->GetGameObject()->GetComponentInChildren<game::AutoPropulsionTeamPanel>(true);
    ASSERT_NE(team, nullptr);
    team->GetGameObject()->SetActive(true);
    team->OnConfirmButtonClick();
    EXPECT_TRUE(Until([] { return HintShown("推进队伍为空"); }));
    EXPECT_TRUE(Calls("propulsion").empty());
    EXPECT_TRUE(Calls("uploadBattleTeam").empty());
}

TEST_F(AutoPropulsionFlowTest, ATapOnAnAdvanceSlotOpensTheChooserForTheAdvancesTeam) {
    game::GameData::current->travelCount = 1;
    auto member = std::make_shared<game::CharacterData>();
    member->id = 2001;
    member->uuid = "m";
    game::GameData::current->characterDatas.push_back(member);
    game::RegisterBattleEntranceContent();
    game::RegisterBattleTeamContent();
    auto* entrance = Open<game::BattleEntrancePanel>();
    auto* team = entrance->GetGameObject()->GetComponentInChildren<game::AutoPropulsionTeamPanel>(true);
    ASSERT_NE(team, nullptr);
    team->GetGameObject()->SetActive(true);
    // Gives the panel time to build its slots before they are read.
    RunFor(0.5);
    ASSERT_FALSE(team->battleMemberItems().empty());
    game::BattleMemberItem* slot = team->battleMemberItems().front();
    // The tap goes through the display by the slot's path, so the slot must really be reachable on
    // the screen and not just have a working handler.
    ASSERT_TRUE(engine::Display::Tap(engine::Display::PathOf(slot->GetGameObject())).ok);
    RunFor(0.5);
    auto* chooser = game::UIManager::FindPanel<game::BattleMemberSelector>();
    ASSERT_TRUE(chooser && game::UIManager::IsPanelShow<game::BattleMemberSelector>());
    EXPECT_EQ(chooser->battleMemberItem(), slot);
    ASSERT_EQ(chooser->characterDatas().size(), 1u);
    const auto cells = chooser->GetGameObject()->GetComponentsInChildren<game::BattleMemberSelectorItem>();
    ASSERT_FALSE(cells.empty());
    cells.front()->OnShortPressed();
    RunFor(0.5);
    // The first slot stands for index 0 of the team, which keeps the member's uuid, while the slot
    // itself holds the very same character object.
    EXPECT_EQ(game::DataBridge::GetBattleTeam(game::BattleFieldType::自动推进)[0], "m");
    EXPECT_EQ(slot->data(), member);
}

}  // namespace
