// Claiming commander missions and following their jumps from the welfare page, against the local
// backend's entry service keeping the player's state.
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/StateEdit.hpp"
#include "engine/core/Time.hpp"
#include "engine/json/Json.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/screen/Display.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/net/CustomSerializationBinder.hpp"
#include "game/progression/CommanderMissionCell.hpp"
#include "game/progression/CommanderMissionScrollRect.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/roster/CareerAdditionPage.hpp"
#include "game/roster/CombatLabPanel.hpp"
#include "game/roster/HirePage.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/game/progression/ProgressionWorld.hpp"

namespace {

namespace json = boost::json;
using game::CommanderMissionCell;
using game::CommanderMissionType;
using Status = CommanderMissionCell::Status;

// Day 1: pass 3-5, five joint trainings, a time-portal level, three level-10 members, cold area 1.
const char* CLAIM_TEST_MISSIONS = R"([
  {"day":1,"type":0,"param":3,"progress":5,"rewards":[{"rewardType":0,"itemId":0,"count":1000}],"point":99},
  {"day":1,"type":2,"param":0,"progress":5,"rewards":[{"rewardType":1,"itemId":0,"count":20}]},
  {"day":1,"type":11,"param":0,"progress":1,"rewards":[]},
  {"day":1,"type":6,"param":10,"progress":3,"rewards":[]},
  {"day":1,"type":1,"param":0,"progress":1,"rewards":[]}])";

// Fixture that gives the client and the local backend the same player, so that a claim can be
// checked on both sides: in GameData::current and in the state read back through StoredCma. A test
// calls Player first, then OpenWelfare, then CellOf, because CellOf returns null as long as the
// welfare panel does not exist.
class CommanderMissionClaimTest : public testsupport::ProgressionWorld {
protected:
    void SetUp() override {
        ProgressionWorld::SetUp();
        // Player counts the account's age back from this clock, so it is set before a player is
        // made.
        engine::Clock::SetUtcNow(std::chrono::system_clock::now());
        WriteTable("CommanderMissionConfig", CLAIM_TEST_MISSIONS);
        // The one point reward stands at 10, which is the number of points a single claim brings
        // in the tests below.
        WriteTable("CommanderRewardConfig", R"([{"point":10,"reward":{"rewardType":1,"count":50}}])");
        game::RegisterMainViewContent();
        game::RegisterPanelContent<game::MainViewPanel>([](engine::GameObject* root) { game::BuildMainViewContent(root); });
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
        // The time portal opens at 5-1; everything else is open.
        game::UnlockManager::SetUnlockConfigs({{game::UnlockType::时空门, 5, 1}});
    }
    // The same player on both sides, created `daysAgo` days ago, at 3-5.
    void Player(int daysAgo = 0) {
        // Builds one GameData and hands it to both sides. The 100 gold is the base for later sums:
        // a claimed reward of 1000 must end at 1100.
        auto data = std::make_shared<game::GameData>();
        data->topChapter = 3;
        data->topLevel = 5;
        data->gold = 100;
        data->flags.skipNoviceGuide = true;
        // The fraction of a second is dropped and whole days are taken off, so Player(16) gives a
        // creation time 384 hours back.
        data->createTime = std::chrono::floor<std::chrono::seconds>(engine::Clock::UtcNow()) - std::chrono::hours(24 * daysAgo);
        // Serialised before LoadCurrent gets the object, so the backend starts from the state
        // exactly as it was built here.
        ServeState(engine::json::ToJson(*data, game::JsonDefaults::Settings()));
        game::GameData::LoadCurrent(data);
    }
    // Opens the main view first and the welfare panel over it, with half a second after each. The
    // result is null if the panel did not open. The check inside is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value, so callers assert on the result
    // themselves.
    game::WelfarePageMission* OpenWelfare() {
        Open<game::MainViewPanel>();
        RunFor(0.5);
        auto* welfare = Open<game::WelfarePanel>();
        EXPECT_NE(welfare, nullptr);
        RunFor(0.5);
        return welfare ? welfare->missionPage() : nullptr;
    }
    // The cell of the day's mission of `type`, scrolled into view.
    CommanderMissionCell* CellOf(CommanderMissionType type) {
        // Finds a cell in three steps: look up the mission's index in the list's contents, jump
        // there, then search the panel's children for a cell that carries the type. Null means
        // that the panel, its page or the list is missing, or that no cell shows such a mission.
        auto* welfare = game::UIManager::FindPanel<game::WelfarePanel>();
        if (!welfare || !welfare->missionPage() || !welfare->missionPage()->m_ScrollRect) return nullptr;
        game::CommanderMissionScrollRect* list = welfare->missionPage()->m_ScrollRect.Get();
        const auto& missions = list->contents();
        // The loop runs on after a match, so with several missions of one type the last would be
        // the one scrolled to. The table here has each type once.
        for (std::size_t i = 0; i < missions.size(); ++i)
            if (missions[i]->type == type) list->JumpToCell(static_cast<int>(i));
        // Gives the list time to act on the jump before its children are searched.
        Step(2);
        // Cells are matched by their own config and not by index, as a cell's place among the
        // children need not be the mission's place in the list. A cell without a config is
        // skipped.
        for (CommanderMissionCell* cell : welfare->GetGameObject()->GetComponentsInChildren<CommanderMissionCell>())
            if (cell->config() && cell->config()->type == type) return cell;
        return nullptr;
    }
    // IsPanelShow fills the pointer it is given, and its answer decides whether that pointer is
    // handed out. A null result therefore means that no reward popup is showing, which lets the
    // tests use this both as a condition to wait for and as access to the popup.
    static game::RewardPanel* Popup() {
        game::RewardPanel* panel = nullptr;
        return game::UIManager::IsPanelShow(panel) ? panel : nullptr;
    }
    // Parses the backend's state anew on each call, so a result is a snapshot and has to be
    // fetched again after a change. It is returned by value because the parsed document ends with
    // the function. If CMAData is missing or is no object the result is empty, and a later at() on
    // it throws.
    json::object StoredCma() {
        json::value state = json::parse(StoredState());
        const json::value* cma = state.as_object().if_contains("CMAData");
        return cma && cma->is_object() ? cma->as_object() : json::object{};
    }
    static bool WelfareShown() { return game::UIManager::IsPanelShow<game::WelfarePanel>(); }
};

TEST_F(CommanderMissionClaimTest, TheDaysMissionsAreSortedReachedFirstThenById) {
    // The table lists the types as 0, 2, 11, 6, 1, so the expected order cannot come from the
    // order of the rows. No panel is opened, since SortedMissions works from the tables and the
    // current player alone.
    Player();
    game::GameData::current->CMAData.missionReceivedIds = {1'003'005};  // 0-3-5 claimed
    auto missions = game::WelfarePageMission::SortedMissions(1);
    ASSERT_EQ(missions.size(), 5u);
    std::string order;
    // Each type is followed by a space, so the expected string ends in one too.
    for (const auto& m : missions) order += std::to_string(static_cast<int>(m->type)) + " ";
    // Unclaimed and unreached ones by id, the claimed one last.
    EXPECT_EQ(order, "1 2 6 11 0 ");
}

TEST_F(CommanderMissionClaimTest, AClaimWaitsForThePopupThenRecordsTenPointsAndTheRewards) {
    Player();
    ASSERT_NE(OpenWelfare(), nullptr);
    CommanderMissionCell* cell = CellOf(CommanderMissionType::通过关卡);
    ASSERT_NE(cell, nullptr) << engine::Display::Picture();
    ASSERT_EQ(cell->status(), Status::Reached);
    // Started without Finish, because the claim only goes on once the popup is closed, and that
    // happens further down in this test.
    cell->OnGetButton();
    ASSERT_TRUE(Until([] { return Popup() != nullptr; }));
    RunFor(0.5);
    // A reference into the current player, so the checks below read live values through it. It
    // holds only while GameData::current is not replaced.
    const game::CMAData& local = game::GameData::current->CMAData;
    EXPECT_TRUE(local.missionReceivedIds.empty());  // nothing before the popup closes
    EXPECT_EQ(local.point, 0);
    // The backend has already booked the claim at this point while the client still stands at 0.
    // The two sides agree again only after the popup closes.
    EXPECT_EQ(StoredCma().at("point").as_int64(), 10);
    // Closing the popup is what lets the waiting claim write the local record.
    Popup()->HideSelf();
    ASSERT_TRUE(Until([&] { return !local.missionReceivedIds.empty(); }));
    EXPECT_EQ(local.missionReceivedIds, std::vector<int>{1'003'005});
    EXPECT_EQ(local.point, 10);  // not the row's 99
    // 100 gold from Player plus the reward of 1000.
    EXPECT_EQ(game::DataBridge::gold.Value().str(), "1100");
    EXPECT_EQ(json::serialize(StoredCma().at("missionReceivedIds")), "[1003005]");
    // Looked up again instead of reusing the pointer: a claimed mission sorts to the end, so
    // another cell may show it now.
    cell = CellOf(CommanderMissionType::通过关卡);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->status(), Status::Received);
    // A second claim is answered locally.
    const std::size_t calls = entry->Params("activity").size();
    // The status is put back by hand so that the tap counts as a claim again. The refusal then has
    // to come from the recorded ids and not from what the cell displays.
    cell->SetStatus(Status::Reached);
    Finish(cell->OnGetButtonAsync());
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("奖励已领取")); }));
    // An unchanged number of recorded activity calls shows that the backend was not asked.
    EXPECT_EQ(entry->Params("activity").size(), calls);
}

TEST_F(CommanderMissionClaimTest, ARefusedClaimShowsTheMessageAndRecordsNothing) {
    Player();
    ASSERT_NE(OpenWelfare(), nullptr);
    // The client believes in five joint trainings the backend never counted.
    game::GameData::current->CMAData.progressDict[3000] = 5;
    // The page is already open, so its cells must be refreshed to take up the changed progress.
    game::UIManager::FindPanel<game::WelfarePanel>()->RefreshCurrentPage();
    CommanderMissionCell* cell = CellOf(CommanderMissionType::联合训练);
    ASSERT_NE(cell, nullptr);
    // The client's own count of 5 is enough for the cell to offer the claim, so the refusal below
    // can only come from the backend.
    ASSERT_EQ(cell->status(), Status::Reached);
    Finish(cell->OnGetButtonAsync());
    // Compared as plain text and without Translate, unlike the hints in the other tests.
    EXPECT_TRUE(Until([] { return HintShown("任务未完成"); }));
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(game::GameData::current->CMAData.missionReceivedIds.empty());
    EXPECT_EQ(game::GameData::current->CMAData.point, 0);
    // The cell stays claimable, as a refusal must not mark the mission as received.
    EXPECT_EQ(cell->status(), Status::Reached);
    EXPECT_EQ(StoredCma().at("point").as_int64(), 0);
}

TEST_F(CommanderMissionClaimTest, JumpsHideTheWelfarePanelAndOpenTheFeatureUnlessItIsLocked) {
    Player();
    ASSERT_NE(OpenWelfare(), nullptr);
    // Locked: the hint, and the welfare panel stays.
    CommanderMissionCell* portal = CellOf(CommanderMissionType::时空门升级);
    ASSERT_NE(portal, nullptr);
    // The status matters here: the same button claims on a reached cell and jumps on an unreached
    // one. The portal needs 5-1 and the player stands at 3-5, so the jump meets the lock.
    ASSERT_EQ(portal->status(), Status::Unreached);
    Finish(portal->OnGetButtonAsync());
    EXPECT_TRUE(Until([] { return HintShown(game::UnlockManager::GetUnlockDescription(game::UnlockType::时空门)); }));
    EXPECT_TRUE(WelfareShown());

    // Joint training: the field tab, the arena and its sub-panel.
    CommanderMissionCell* c0 = CellOf(CommanderMissionType::联合训练);
    ASSERT_NE(c0, nullptr) << "联合训练";
    Finish(c0->OnGetButtonAsync());
    EXPECT_TRUE(Until([] { return !WelfareShown(); }));
    auto* arena = game::UIManager::FindPanel("ArenaPanel");
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->IsShow());
    EXPECT_TRUE(arena->GetGameObject()->Find("SubPanels/JointTrainingPanel")->ActiveSelf());
    // Hidden before the welfare panel is opened again for the next jump.
    arena->HideSelf();

    // The cold area: the edge zone entered at zone 0.
    game::EdgeZonePanel::currentZoneType = game::EdgeZoneType::策略特训;
    Open<game::WelfarePanel>();
    RunFor(0.5);
    CommanderMissionCell* c1 = CellOf(CommanderMissionType::极寒区域);
    ASSERT_NE(c1, nullptr) << "极寒区域";
    Finish(c1->OnGetButtonAsync());
    EXPECT_TRUE(Until([] { return !WelfareShown() && game::UIManager::IsPanelShow("EdgeZonePanel"); }));
    // The zone was set to a different value before the jump, so a match here shows that the jump
    // itself chose the zone.
    EXPECT_EQ(game::EdgeZonePanel::currentZoneType, game::EdgeZoneType::极寒区域);

    // Member level-ups: the member tab.
    Open<game::WelfarePanel>();
    RunFor(0.5);
    CommanderMissionCell* c2 = CellOf(CommanderMissionType::队员升级);
    ASSERT_NE(c2, nullptr) << "队员升级";
    Finish(c2->OnGetButtonAsync());
    EXPECT_TRUE(Until([] { return !WelfareShown() && game::UIManager::IsPanelShow("MemberPanel"); }));
}

TEST_F(CommanderMissionClaimTest, AfterTheEventAClaimIsRefusedWithoutACall) {
    Player(16);
    game::WelfarePageMission* page = OpenWelfare();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->selectedDay(), 1);  // the page opens on day 1
    page->SelectDay(1);
    CommanderMissionCell* cell = CellOf(CommanderMissionType::通过关卡);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->m_GetButtonLabel->GetText(), game::StringExtensions::Translate("已结束"));
    // The button cannot be pressed any more, so the handler is called directly below. That checks
    // the handler's own refusal and not just the disabled button.
    EXPECT_FALSE(cell->m_GetButton->IsInteractable());
    // The calls the opening sent are answered before the count is taken.
    Until([] { return engine::net::HttpClient::InFlight() == 0; });
    const std::size_t calls = entry->Params("activity").size();
    Finish(cell->OnGetButtonAsync());
    EXPECT_TRUE(Until([] { return HintShown(game::StringExtensions::Translate("活动已结束")); }));
    EXPECT_EQ(entry->Params("activity").size(), calls);
}

TEST_F(CommanderMissionClaimTest, ProgressReportsReachTheBackendAndTheLocalRecord) {
    Player();
    for (int i = 0; i < 5; ++i) game::WelfarePageMission::ModifyMission(CommanderMissionType::联合训练, 1);
    // The five reports of 1 each add up under one key. The local record uses the number 3000 and
    // the stored JSON the string "3000".
    ASSERT_TRUE(Until([] { return game::GameData::current->CMAData.progressDict[3000] == 5; }));
    EXPECT_EQ(StoredCma().at("progressDict").at("3000").as_int64(), 5);
    // A value of 0 only redraws the dot.
    const std::size_t calls = entry->Params("activity").size();
    game::WelfarePageMission::ModifyMission(CommanderMissionType::时空门升级, 0);
    // That no call was made can only be judged after one has had time to go out.
    RunFor(0.5);
    EXPECT_EQ(entry->Params("activity").size(), calls);
}

TEST_F(CommanderMissionClaimTest, EachTypeLeadsToItsFeature) {
    Player();
    ASSERT_NE(OpenWelfare(), nullptr);
    using T = CommanderMissionType;
    // One jump and where it must land. Where subPanel is null only the panel itself is checked.
    struct Case {
        T type;
        const char* panel;
        const char* subPanel;  // under the panel's SubPanels, or null
    } cases[] = {
        {T::通过关卡, "BattleEntrancePanel", nullptr},   {T::特训关卡, "EdgeZonePanel", nullptr},
        {T::时空风暴, "SpaceTimeStormPanel", nullptr},   {T::探测计划, "SurfaceDetectPanel", "DetectPlanPanel"},
        {T::队员升星, "CharacterPromotionPanel", nullptr}, {T::打造装备, "WorkshopPanel", nullptr},
        {T::装备升级, "MemberPanel", nullptr},           {T::累计招募, "HirePanel", nullptr},
        {T::车辆升级, "GaragePanel", nullptr},           {T::职业增幅, "CombatLabPanel", nullptr},
        {T::战线推进, "RegimentPanel", "RegimentBattlelinePanel"},
        {T::战线战利品, "RegimentPanel", "RegimentSupplyAllocPanel"},
    };
    for (const Case& c : cases) {
        // Each jump hides the welfare panel, so it is opened afresh for every case.
        Open<game::WelfarePanel>();
        ASSERT_TRUE(Until([] { return WelfareShown(); }));
        // JumpAsync is static and takes only the type, so these types need no row in the mission
        // table and no cell on screen.
        Finish(CommanderMissionCell::JumpAsync(c.type));
        const std::string panel = c.panel;
        EXPECT_TRUE(Until([&] { return !WelfareShown() && game::UIManager::IsPanelShow(panel); })) << c.panel;
        game::UIPanelBase* target = game::UIManager::FindPanel(panel);
        ASSERT_NE(target, nullptr) << c.panel;
        if (c.subPanel) {
            engine::GameObject* sub = target->GetGameObject()->Find(std::string("SubPanels/") + c.subPanel);
            ASSERT_NE(sub, nullptr) << c.subPanel;
            EXPECT_TRUE(sub->ActiveSelf()) << c.subPanel;
            // Switched off again because two cases share RegimentPanel: the second must find its
            // own sub-panel opened by its own jump, with nothing left over from the first.
            sub->SetActive(false);
        }
        // For these two panels showing up is not enough. They have several pages, so the cast of
        // the current page checks that the jump landed on the right one.
        if (auto* hire = dynamic_cast<game::HirePanel*>(target)) {
            EXPECT_NE(dynamic_cast<game::HirePage*>(hire->currentPage()), nullptr);
        }
        if (auto* lab = dynamic_cast<game::CombatLabPanel*>(target)) {
            EXPECT_NE(dynamic_cast<game::CareerAdditionPage*>(lab->currentPage()), nullptr);
        }
        // The base panels stay over the main view; the tab ones go with their tab.
        if (target->IsShow() && target->GetGameObject()->Name() != "MemberPanel" &&
            target->GetGameObject()->Name() != "BattleEntrancePanel")
            target->HideSelf();
        // Lets the closing panel settle before the next round opens the welfare panel.
        RunFor(0.5);
    }
}

}  // namespace
