// The server-opening hire project: its seeding and reports, the rows' shown threshold, status and
// button, the cells, and the final reward, against the local backend.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/CharacterData.hpp"
#include "game/events/soa/SOAHireMissionConfig.hpp"
#include "game/events/soa/SOAHireMissionItem.hpp"
#include "game/events/soa/SOAHireProjectPage.hpp"
#include "game/events/soa/SOAServerMissionConfig.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "tests/game/events/soa/SOAHireWorld.hpp"

namespace {

using game::SOAHireMissionType;
using game::SOAHireProjectPage;
using game::SOAMissionItemState;
using game::SOAMissionStatus;

// Checks the hire project from its plain rules up to whole claims. The first two tests call the
// counting, id and threshold functions directly; the others open the event panel over the
// fixture's small tables and compare the recorded requests as exact JSON text. Counts and claimed
// ids are kept in SOAData, so a test writes them, the clock and the members before the panel
// opens. A reply set for an operation holds until another replaces it and must be in place before
// the step that sends the request.
TEST(SOAHireRulesTest, SeedingCountsByRarityAndRareWeight) {
    // Each pair is a rarity and whether the member is rare. The first two counts ignore the flag
    // and take rarities from 10 and from 15; the third adds a weight for rare members only. In the
    // last case all four reach 10, two reach 15, and only the rare 16 brings weight, 22. Rarities
    // 4 and 8 add 1 and 6, while a rare 3 adds nothing.
    const struct {
        std::vector<std::pair<int, bool>> members;
        int tenOrMore, fifteenOrMore, weighted;
    } cases[] = {
        {{}, 0, 0, 0},
        {{{3, false}, {9, false}}, 0, 0, 0},
        {{{5, true}}, 0, 0, 2},
        {{{6, true}}, 0, 0, 2},
        {{{7, true}}, 0, 0, 4},
        {{{3, true}}, 0, 0, 0},
        {{{4, true}, {8, true}}, 0, 0, 1 + 6},
        {{{10, false}, {14, false}, {15, false}, {16, true}}, 4, 2, 22},
    };
    for (const auto& c : cases) {
        const auto counts = SOAHireProjectPage::CountMembers(c.members);
        // All three types are present even when nobody counts, which lets the seeding report zeros
        // instead of leaving a type out.
        ASSERT_EQ(counts.size(), 3u);
        EXPECT_EQ(counts.at(SOAHireMissionType::初见规模), c.tenOrMore);
        EXPECT_EQ(counts.at(SOAHireMissionType::势如破竹), c.fifteenOrMore);
        EXPECT_EQ(counts.at(SOAHireMissionType::特殊部队), c.weighted);
    }
}

TEST(SOAHireRulesTest, IdsAndTheShownThreshold) {
    // An id is the type's number plus one, times 10000, plus the threshold: type 2 with 5 gives
    // 30005, type 3 with 20 gives 40020. Hire and server missions share this scheme, so their
    // claimed ids are kept in separate lists.
    EXPECT_EQ((game::SOAHireMissionConfig{SOAHireMissionType::特殊部队, 5, {}}.CalculateID()), 30005);
    EXPECT_EQ((game::SOAServerMissionConfig{game::SOAServerMissionType::时空穿越, 20, {}}.CalculateID()), 40020);
    std::vector<std::shared_ptr<game::SOAHireMissionConfig>> rows;
    for (int p : {2, 5, 10})
        rows.push_back(std::make_shared<game::SOAHireMissionConfig>(game::SOAHireMissionConfig{SOAHireMissionType::特殊部队, p, {}}));
    // The order of choice is the first threshold reached and unclaimed, then the first above the
    // count, then the last one. In the final case a count of 10 reaches all three and only 5 is
    // claimed, so the row goes back to 2.
    const struct {
        int count;
        std::vector<int> received;
        int shown;
    } cases[] = {
        {0, {}, 2},                       // nothing reached: the first above the count
        {6, {}, 2},                       // the first reached and not claimed
        {6, {30002}, 5},
        {6, {30002, 30005}, 10},          // the first above the count
        {12, {30002, 30005, 30010}, 10},  // past and claimed on every threshold: the last
        {10, {30005}, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(game::soamission::DefaultShowingProgress(rows, c.count, c.received), c.shown) << c.count;
    EXPECT_EQ(game::soamission::CellState(3, 5, false), SOAMissionItemState::CantGet);
    // A count equal to the threshold already reaches it.
    EXPECT_EQ(game::soamission::CellState(5, 5, false), SOAMissionItemState::CanGet);
    EXPECT_EQ(game::soamission::CellState(5, 5, true), SOAMissionItemState::Got);
}

class SOAHireProjectTest : public soatest::SOAMissionWorldTest {
protected:
    // Must run before the panel opens, because the seeding counts the members when the page is
    // shown. As none of them is rare, type 2 is seeded with 0 in these tests.
    void AddMembers(std::initializer_list<int> rarities) {
        for (int r : rarities) {
            auto member = std::make_shared<game::CharacterData>();
            member->id = 2001;  // not rare
            member->rarity = r;
            game::GameData::current->characterDatas.push_back(member);
        }
    }
    SOAHireProjectPage* Page(game::SOAPanel* panel) { return panel->GetPage<SOAHireProjectPage>(); }
    // The row index equals the mission type's number, so row 2 belongs to 特殊部队. at() throws on an
    // index without a row.
    game::SOAHireMissionItem* Row(game::SOAPanel* panel, int i) { return Page(panel)->missionItems().at(i).Get(); }
};

TEST_F(SOAHireProjectTest, APlayerWithoutCountedMembersSeedsZerosAndStillSendsThem) {
    AddMembers({3, 9});
    game::SOAPanel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    // The whole list is compared, so a second seeding request would fail the test as much as a
    // missing one.
    const std::vector<std::string> expected{
        R"({"command":"soa","operation":"initHireMission","hireProgressDict":{"0":0,"1":0,"2":0}})"};
    EXPECT_EQ(SoaCalls("initHireMission"), expected);
    EXPECT_EQ(Soa().hireProgressDict.size(), 3u);
    EXPECT_EQ(Row(panel, 0)->getButtonLabel()->GetText(), "去完成");
    // With a count of 0 the button leads to the place of the task, so the panel closes and no
    // claim is sent.
    Row(panel, 0)->OnGetButton();
    EXPECT_TRUE(Until([] { return !game::UIManager::IsPanelShow<game::SOAPanel>(); })) << "an unreached row leads away";
    EXPECT_TRUE(SoaCalls("finishHireMission").empty());
}

TEST_F(SOAHireProjectTest, RowsReadTheCurrentGameDataAtEachUse) {
    game::SOAPanel* panel = OpenPanel();
    // The current GameData is exchanged while the panel is open. A row that had kept a reference
    // to the old object would still show the old counts here.
    auto fresh = std::make_shared<game::GameData>();
    fresh->SOAData.hireProgressDict = {{SOAHireMissionType::初见规模, 3}};
    fresh->SOAData.hireMissionReceivedIds = {10001};
    game::GameData::LoadCurrent(fresh);
    Page(panel)->Refresh();
    game::SOAHireMissionItem* row = Row(panel, 0);
    EXPECT_EQ(row->GetGameObject()->FindChild("ProgressLabel")->GetComponent<engine::TextBase>()->GetText(), "3");
    // Threshold 1 is claimed as 10001, so a count of 3 moves the row on to 3, which is reached.
    EXPECT_EQ(row->showingProgress(), 3);
    EXPECT_EQ(row->status(), SOAMissionStatus::Reached);
    // One claimed id out of the five thresholds in the fixture's table, counted over all types.
    EXPECT_EQ(Page(panel)->progressLabel()->GetText(), "1/5");
}

TEST_F(SOAHireProjectTest, AReportAcceptedBeforeTheFirstShowLeavesNoSeedingToSend) {
    // The report is sent without any page having been shown. It runs asynchronously, so the test
    // settles before reading the count.
    SOAHireProjectPage::ModifyMission(SOAHireMissionType::特殊部队, 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SoaCalls("modifyHireMission"),
              std::vector<std::string>{R"({"command":"soa","operation":"modifyHireMission","missionType":2,"value":2})"});
    EXPECT_EQ(Soa().hireProgressDict.at(SOAHireMissionType::特殊部队), 2);
    game::SOAPanel* panel = OpenPanel();
    EXPECT_TRUE(SoaCalls("initHireMission").empty());
    // The reported 2 meets the lowest threshold of this type, so the row can be claimed at once
    // and the page's dot is on.
    EXPECT_EQ(Row(panel, 2)->getButtonLabel()->GetText(), "领取");
    EXPECT_TRUE(SOAHireProjectPage::CheckRedDot());
}

TEST_F(SOAHireProjectTest, AFailedSeedingKeepsItsMapAndIsSentAgainUntilTheBackendTakesIt) {
    AddMembers({10, 15});
    Reply("initHireMission", Refused("服务器繁忙"));
    game::SOAPanel* panel = OpenPanel();
    EXPECT_TRUE(HintShown("服务器繁忙"));
    // The counts are kept although the backend refused them: both members reach 10 and one reaches
    // 15. A filled map therefore does not mean that the seeding was taken.
    EXPECT_EQ(Soa().hireProgressDict.at(SOAHireMissionType::初见规模), 2);
    EXPECT_EQ(Soa().hireProgressDict.at(SOAHireMissionType::势如破竹), 1);
    // Switching the page's object off and on makes it show again, which is when an untaken seeding
    // is repeated.
    auto showAgain = [&] {
        Page(panel)->GetGameObject()->SetActive(false);
        Page(panel)->GetGameObject()->SetActive(true);
        return Settle();
    };
    ASSERT_TRUE(showAgain());
    const std::string seeding = R"({"command":"soa","operation":"initHireMission","hireProgressDict":{"0":2,"1":1,"2":0}})";
    EXPECT_EQ(SoaCalls("initHireMission"), (std::vector<std::string>{seeding, seeding}));
    Reply("initHireMission", Ok("\"\""));
    ASSERT_TRUE(showAgain());
    // The second show after the accepted one must send nothing. The three requests are the first,
    // the refused repeat and the accepted one.
    ASSERT_TRUE(showAgain());
    EXPECT_EQ(SoaCalls("initHireMission").size(), 3u) << "sent until taken, then never again";
}

TEST_F(SOAHireProjectTest, AReportAcceptedAfterAFailedSeedingLeavesNoSeedingToSend) {
    AddMembers({10});
    Reply("initHireMission", Refused("服务器繁忙"));
    game::SOAPanel* panel = OpenPanel();
    // The seeding was refused but this report is accepted, as only initHireMission has a refusing
    // reply. From then on a repeated seeding would overwrite what the backend has counted.
    SOAHireProjectPage::ModifyMission(SOAHireMissionType::初见规模, 1);
    ASSERT_TRUE(Settle());
    Page(panel)->GetGameObject()->SetActive(false);
    Page(panel)->GetGameObject()->SetActive(true);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SoaCalls("initHireMission").size(), 1u) << "the backend holds counts of its own";
    // One from the member of rarity 10, kept from the refused seeding, and one from the report.
    EXPECT_EQ(Soa().hireProgressDict.at(SOAHireMissionType::初见规模), 2);
}

TEST_F(SOAHireProjectTest, AReportOutsideTheActivitySendsNothing) {
    // Reports stop right after the end itself; the test of the ended buttons goes a further
    // EVENT_DAY on.
    SetNow(end + eventtest::TimeSpan(0, 0, 0, 1));
    SOAHireProjectPage::ModifyMission(SOAHireMissionType::初见规模, 1);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(SoaCalls("modifyHireMission").empty());
    EXPECT_TRUE(Soa().hireProgressDict.empty());
}

TEST_F(SOAHireProjectTest, ARefusedReportShowsItsTextAndCountsNothing) {
    Reply("modifyHireMission", Refused("活动不在进行中"));
    SOAHireProjectPage::ModifyMission(SOAHireMissionType::势如破竹, 1);
    ASSERT_TRUE(Until([] { return HintShown("活动不在进行中"); }));
    // Settles once more after the hint, so that a count written late would be seen by the check
    // below.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Soa().hireProgressDict.empty());
}

TEST_F(SOAHireProjectTest, ARowClaimedOnEveryThresholdShowsItsLastOne) {
    Soa().hireProgressDict = {{SOAHireMissionType::初见规模, 0}, {SOAHireMissionType::势如破竹, 0}, {SOAHireMissionType::特殊部队, 9}};
    Soa().hireMissionReceivedIds = {30002, 30005};
    game::SOAPanel* panel = OpenPanel();
    game::SOAHireMissionItem* row = Row(panel, 2);
    // The table lists 5 before 2 for this type, so the last threshold is 5 only because the row
    // orders them by progress. The cells follow the same order: Cell1, the second one, reads 5.
    EXPECT_EQ(row->showingProgress(), 5);
    EXPECT_EQ(row->status(), SOAMissionStatus::Received);
    EXPECT_EQ(row->getButtonLabel()->GetText(), "已领取");
    EXPECT_FALSE(row->getButton()->IsInteractable());
    ASSERT_EQ(row->sliderItems().size(), 2u);
    for (auto* cell : row->sliderItems()) EXPECT_EQ(cell->itemState(), SOAMissionItemState::Got);
    EXPECT_EQ(row->GetGameObject()->Find("Sliders/Cell1/Btn/Label")->GetComponent<engine::TextBase>()->GetText(), "5");
}

TEST_F(SOAHireProjectTest, ACellBelowTheShownThresholdIsShownWithoutARequestAndTheButtonClaimsIt) {
    // A count of 3 reaches both thresholds of the first type, 1 and 3, so each of its cells can be
    // shown as claimable.
    Soa().hireProgressDict = {{SOAHireMissionType::初见规模, 3}, {SOAHireMissionType::势如破竹, 0}, {SOAHireMissionType::特殊部队, 0}};
    game::SOAPanel* panel = OpenPanel();
    game::SOAHireMissionItem* row = Row(panel, 0);
    // Taken after the panel has opened, so the requests of the opening do not count against the
    // clicks.
    const std::size_t before = Calls("soa").size();
    row->sliderItems().at(1)->Click();
    EXPECT_EQ(row->showingProgress(), 3);
    row->sliderItems().at(0)->Click();
    EXPECT_EQ(row->showingProgress(), 1);
    EXPECT_EQ(row->status(), SOAMissionStatus::Reached);
    EXPECT_EQ(Calls("soa").size(), before) << "showing a threshold asks nothing";
    Reply("finishHireMission", Granted(50));
    // The button claims the threshold on show, not the highest one reached, hence progress 1 in
    // the request.
    row->OnGetButton();
    // The claim goes on only once its popup has gone, so the received ids are read after this.
    ASSERT_TRUE(CloseRewards());
    EXPECT_EQ(SoaCalls("finishHireMission"),
              std::vector<std::string>{R"({"command":"soa","operation":"finishHireMission","missionType":0,"progress":1})"});
    EXPECT_EQ(Soa().hireMissionReceivedIds, std::vector<int>{10001});
    EXPECT_EQ(row->sliderItems().at(0)->itemState(), SOAMissionItemState::Got);
    EXPECT_EQ(row->showingProgress(), 3) << "the page refreshed to the next reached threshold";
    EXPECT_EQ(Page(panel)->progressLabel()->GetText(), "1/5");
}

TEST_F(SOAHireProjectTest, TheClaimIsAppliedWhenThePopupIsDestroyedInsteadOfClosed) {
    Soa().hireProgressDict = {{SOAHireMissionType::初见规模, 1}, {SOAHireMissionType::势如破竹, 0}, {SOAHireMissionType::特殊部队, 0}};
    game::SOAPanel* panel = OpenPanel();
    Reply("finishHireMission", Granted(50));
    Row(panel, 0)->OnGetButton();
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::RewardPanel>(); }));
    // Destroying the popup skips its normal closing. The claim must still notice that it is gone,
    // or the granted threshold would stay unrecorded.
    engine::Object::Destroy(game::UIManager::FindPanel<game::RewardPanel>()->GetGameObject());
    ASSERT_TRUE(Until([this] { return !Soa().hireMissionReceivedIds.empty(); }));
    EXPECT_EQ(Soa().hireMissionReceivedIds, std::vector<int>{10001});
}

TEST_F(SOAHireProjectTest, AfterTheCompleteEndButtonsReadEndedWhileCellsKeepTheirStates) {
    Soa().hireProgressDict = {{SOAHireMissionType::初见规模, 1}, {SOAHireMissionType::势如破竹, 0}, {SOAHireMissionType::特殊部队, 0}};
    SetNow(end + eventtest::EVENT_DAY + eventtest::TimeSpan(0, 0, 0, 1));
    game::SOAPanel* panel = OpenPanel();
    for (int i = 0; i < 3; ++i) {
        game::SOAHireMissionItem* row = Row(panel, i);
        EXPECT_EQ(row->getButtonLabel()->GetText(), "已结束");
        EXPECT_FALSE(row->getButton()->IsInteractable());
        EXPECT_FALSE(row->redDot()->IsShow());
    }
    game::SOAHireMissionSliderItem* reached = Row(panel, 0)->sliderItems().at(0);
    // The cells judge by count and claims alone, without the end, so this one keeps its state and
    // its dot while the row's own dot is off.
    EXPECT_EQ(reached->itemState(), SOAMissionItemState::CanGet);
    EXPECT_TRUE(reached->redDot()->IsShow());
    // Calls the handler directly, past the disabled button, to show that the handler checks the
    // end by itself and sends nothing.
    Row(panel, 0)->OnGetButton();
    EXPECT_TRUE(Until([] { return HintShown("活动已结束"); }));
    EXPECT_TRUE(SoaCalls("finishHireMission").empty());
}

TEST_F(SOAHireProjectTest, TheFinalRewardButtonWaitsForEveryThresholdAndIsClaimedOnce) {
    Soa().hireProgressDict = {{SOAHireMissionType::初见规模, 3}, {SOAHireMissionType::势如破竹, 1}, {SOAHireMissionType::特殊部队, 5}};
    // Four of the five thresholds are claimed. Only 30005 is open, and its count of 5 is already
    // reached, so a single claim completes the set.
    Soa().hireMissionReceivedIds = {10001, 10003, 20001, 30002};
    game::SOAPanel* panel = OpenPanel();
    SOAHireProjectPage* page = Page(panel);
    EXPECT_FALSE(page->getRewardItemButton()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(SOAHireProjectPage::CheckRewardReceive());
    EXPECT_EQ(page->rewardItem()->reward()->itemId, 500005);
    EXPECT_EQ(page->rewardItem()->reward()->count, 60);
    Reply("finishHireMission", Granted(900));
    // Threshold 2 of this row is claimed, so the button claims 5. The refresh after it reveals the
    // final reward's button.
    Row(panel, 2)->OnGetButton();
    ASSERT_TRUE(CloseRewards());
    EXPECT_TRUE(page->getRewardItemButton()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(page->redDot()->IsShow());
    Reply("receiveHireMissionReward", Granted(10));
    page->ReceiveHireMissionReward();
    ASSERT_TRUE(CloseRewards());
    EXPECT_TRUE(Soa().hireRewardReceived);
    EXPECT_FALSE(page->getRewardItemButton()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(SOAHireProjectPage::CheckRedDot());
    // The second call is answered from the stored hireRewardReceived state: a hint appears and the
    // number of requests stays at one.
    page->ReceiveHireMissionReward();
    EXPECT_TRUE(Until([] { return HintShown("已领取"); }));
    EXPECT_EQ(SoaCalls("receiveHireMissionReward").size(), 1u);
}

}  // namespace
