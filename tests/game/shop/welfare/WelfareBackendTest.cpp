// The welfare features against the local backend's entry service: the seed, a report, a received
// mission and a reel claim leave the client's record and the stored state alike.
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/progression/CommanderMissionCell.hpp"
#include "game/progression/CommanderMissionConfig.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/shop/welfare/WelfarePageDaily.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/shop/welfare/WelfareWorld.hpp"

namespace {

namespace json = boost::json;
using game::CommanderMissionType;

// Plays one player's welfare visit against the local service and compares the client's record with
// the stored state after each step. The steps build on one another: opening the panel sends the
// seed, a recruit report fills the mission, receiving it gives points, and the daily reel pays
// gold. Stored fetches the state anew for each comparison, so earlier copies do not follow later
// changes.
class WelfareBackendTest : public welfaretest::WelfareWorld {
protected:
    json::object Stored() { return json::parse(StoredState()).as_object(); }
    // IsPanelShow fills in the pointer it is given, so the wait both detects the popup and obtains
    // it. The 0.5 s let it go away before the next step.
    void CloseRewardPopup() {
        game::RewardPanel* popup = nullptr;
        ASSERT_TRUE(Until([&] { return game::UIManager::IsPanelShow(popup) && popup; }));
        popup->HideSelf();
        RunFor(0.5);
    }
};

// The three members of level 10 are added before the state is served, so both sides know them when
// the seed counts them: progress 7010 becomes 3.
TEST_F(WelfareBackendTest, TheSeedAReportAMissionAndAClaimAgreeWithTheStoredState) {
    auto data = Player();
    for (int i = 0; i < 3; ++i) {
        auto member = std::make_shared<game::CharacterData>();
        member->level = 10;
        data->characterDatas.push_back(member);
    }
    ServeCurrent();
    // Replaces the reel's draw with a fixed distance, so that the stop cell can be worked out.
    game::WelfarePageDaily::drawDistance = [] { return 20; };
    auto* panel = Open<game::WelfarePanel>();
    ASSERT_NE(panel, nullptr);
    // Shown: the seed goes out and is kept on both sides.
    ASSERT_TRUE(Until([&] { return !entry->Params("activity").empty(); }));
    RunFor(0.3);
    // The whole dictionary is compared as text, so an extra seeded entry would fail here too.
    EXPECT_EQ(json::serialize(Stored().at("CMAData").at("progressDict")), R"({"7010":3})");
    EXPECT_EQ(data->CMAData.progressDict.at(7010), 3);

    // Ten recruits: reported, counted on both sides.
    game::WelfarePageMission::ModifyMission(CommanderMissionType::累计招募, 10, {});
    // Indexing gives 0 while the entry does not exist yet, so the wait can poll from the start,
    // where at() would throw.
    ASSERT_TRUE(Until([&] { return data->CMAData.progressDict[11000] == 10; }));
    EXPECT_EQ(Stored().at("CMAData").at("progressDict").at("11000").as_int64(), 10);

    // The recruit mission received.
    panel->RefreshCurrentPage();
    RunFor(0.2);
    game::CommanderMissionCell* cell = nullptr;
    // Cells without a config are skipped, and the wanted one is found by its mission type rather
    // than by its place in the list.
    for (game::CommanderMissionCell* c : panel->GetGameObject()->GetComponentsInChildren<game::CommanderMissionCell>())
        if (c->config() && c->config()->type == CommanderMissionType::累计招募) cell = c;
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->status(), game::CommanderMissionCell::Status::Reached);
    // The task is kept instead of finished on the spot, because it ends only after the popup has
    // been closed by the next line.
    engine::Task<void> receive = cell->OnGetButtonAsync();  // until the popup closes
    CloseRewardPopup();
    ASSERT_TRUE(Until([&] { return receive.IsDone(); }));
    ASSERT_TRUE(Until([&] { return data->CMAData.point == 10; }));
    const json::object cma = Stored().at("CMAData").as_object();
    EXPECT_EQ(cma.at("point").as_int64(), 10);
    ASSERT_EQ(data->CMAData.missionReceivedIds.size(), 1u);
    EXPECT_EQ(json::serialize(cma.at("missionReceivedIds")), "[" + std::to_string(data->CMAData.missionReceivedIds[0]) + "]");

    // The reel from 0 spun by 20 stops on cell 9 (50000 gold).
    panel->ShowPage<game::WelfarePageDaily>();
    RunFor(0.2);
    game::WelfarePageDaily* page = panel->dailyPage();
    ASSERT_NE(page, nullptr);
    Finish(page->OnGetBtnClickAsync(), 10);
    // The reel has 11 rows, so 20 cells from position 0 stop at 20 - 11 = 9.
    EXPECT_EQ(page->lastWelfareIndex(), 9);
    CloseRewardPopup();
    // Fetched after the popup has closed, since the client's gold grows only when the popup goes;
    // compared earlier, the two amounts would differ.
    const json::object state = Stored();
    EXPECT_TRUE(state.at("flags").at("dailyWelfareReceived").as_bool());
    EXPECT_TRUE(data->flags.dailyWelfareReceived);
    EXPECT_EQ(json::value_to<std::string>(state.at("gold")), game::DataBridge::gold.Value().str());
    EXPECT_EQ(page->m_GetBtnLabel->GetText(), game::Tr("已领取"));
}

}  // namespace
