#include <chrono>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/AutoPropulsionContent.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/progression/AutoPropulsionTeamPanel.hpp"
#include "game/progression/BattleEntrancePanel.hpp"
#include "game/progression/PropulsionData.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {
using namespace std::chrono_literals;
using game::AutoPropulsionPanel;

class AutoPropulsionFlowTest : public testsupport::ScreenWorldTest {
protected:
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
    Answer("battle", "propulsion", [](const backend::CallContext&) { return Ok("{}"); });
    Run({AutoPropulsionPanel::PRIMARY_BOOST_FUEL_ID});
    AutoPropulsionPanel::BoostPropulsion(AutoPropulsionPanel::PRIMARY_BOOST_FUEL_ID);
    EXPECT_TRUE(Until([] { return HintShown("不可加速提示"); }));
    EXPECT_TRUE(Calls("propulsion").empty());
}

TEST_F(AutoPropulsionFlowTest, AnEmptyTeamIsNotStarted) {
    game::GameData::current->travelCount = 1;
    game::RegisterBattleEntranceContent();
    auto* entrance = Open<game::BattleEntrancePanel>();
    ASSERT_NE(entrance, nullptr);
    auto* team = entrance->GetGameObject()->GetComponentInChildren<game::AutoPropulsionTeamPanel>(true);
    ASSERT_NE(team, nullptr);
    team->GetGameObject()->SetActive(true);
    team->OnConfirmButtonClick();
    EXPECT_TRUE(Until([] { return HintShown("推进队伍为空"); }));
    EXPECT_TRUE(Calls("propulsion").empty());
    EXPECT_TRUE(Calls("uploadBattleTeam").empty());
}

}  // namespace
