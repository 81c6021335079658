// The main view's main-mission strip: filled when the view shows, refilled on each change of the
// main race, hidden once the chain has ended.
#include <string>

#include <gtest/gtest.h>

#include "game/progression/MissionManager.hpp"
#include "game/progression/missions/MainMissionConfig.hpp"
#include "game/progression/missions/MainMissionPartController.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/progression/MainViewFixture.hpp"

namespace {

using game::MissionManager;
using game::MissionRaceType;

// Drives the strip through the real main view. A test writes the mission index and value into the
// game data before OpenView, which fills the strip, then changes them and raises
// OnMissionStateChanged by hand, since a plain write to the data raises nothing. Strip and
// StripText look the component up afresh on each call, and StripText does not check for null, so
// Strip must be asserted first.
class MainMissionStripTest : public hubtest::MainViewTest {
protected:
    game::MainMissionPartController* Strip() {
        engine::GameObject* go = game::MainViewPanel::instance()->GetGameObject()->Find(game::MainViewPanel::MAIN_MISSION_PART);
        return go ? go->GetComponent<game::MainMissionPartController>() : nullptr;
    }
    std::string StripText() {
        return Strip()->GetGameObject()->Find(game::MainMissionPartController::MISSION_TEXT)->GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(MainMissionStripTest, TheStripNamesTheCurrentMainMissionUntilTheChainEnds) {
    ASSERT_GE(MissionManager::mainMissionConfigs().size(), 2u);
    data->flags.mainMissionIndex = 0;
    data->flags.mainMissionValue = 0;
    OpenView();
    ASSERT_TRUE(Strip());
    EXPECT_TRUE(Strip()->isShown());
    EXPECT_EQ(StripText(), MissionManager::GetMissionDescription(*MissionManager::mainMissionConfigs()[0]));

    data->flags.mainMissionIndex = 1;
    MissionManager::OnMissionStateChanged.Invoke(MissionRaceType::主线);
    EXPECT_EQ(StripText(), MissionManager::GetMissionDescription(*MissionManager::mainMissionConfigs()[1]));

    const std::string before = StripText();
    // An index equal to the table's size is one past the last mission, which is how an ended chain
    // is stored.
    data->flags.mainMissionIndex = static_cast<int>(MissionManager::mainMissionConfigs().size());
    // The data already says the chain has ended, so a strip that refilled on the daily race would
    // hide here.
    MissionManager::OnMissionStateChanged.Invoke(MissionRaceType::日常);  // only the quests dot
    EXPECT_TRUE(Strip()->isShown());
    MissionManager::OnMissionStateChanged.Invoke(MissionRaceType::主线);
    EXPECT_FALSE(Strip()->isShown());
    // Hiding leaves the last text in place; an ended chain has no config to describe.
    EXPECT_EQ(StripText(), before);
}

}  // namespace
