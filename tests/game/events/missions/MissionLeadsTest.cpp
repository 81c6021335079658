// Where "去完成" leads: the steps of every event's mission type, and the steps run from the event
// panels that stay on them (the bonfire page, the store toggle, nothing for TA02's recharge).
#include <string>

#include <gtest/gtest.h>

#include "game/driving/garage/CarRefitPage.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/events/core/TA03Panel.hpp"
#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/events/core/TimedActivity02Panel.hpp"
#include "game/events/missions/EventMissionLeads.hpp"
#include "game/events/missions/TA01MissionPage.hpp"
#include "game/events/missions/TA02MissionPage.hpp"
#include "game/events/missions/TA03MissionPage.hpp"
#include "game/events/pages/EventStorePages.hpp"
#include "tests/game/events/missions/EventClaimWorld.hpp"

namespace {

using game::MissionLead;
using Then = MissionLead::Then;
using Page = game::MainViewPageType;

// Spells a lead out as one line, so the table test can compare whole leads and a failure shows
// both in words. The parts come in a fixed order: hide or stay, building, page number, page name,
// then the follow-up step. 车辆升级 of TA03, for example, gives "hide building 车库 page GaragePanel
// wait GaragePanel, CarRefitPage, CarUpgradePanel". A lead whose leads flag is false gives
// "nothing", whatever its other fields hold.
std::string LeadText(const MissionLead& lead) {
    if (!lead.leads) return "nothing";
    std::string text = lead.hide ? "hide" : "stay";
    if (lead.building) text += std::string(" building ") + lead.building;
    // A main view page prints as its number and a named page as its name, so "page 3" and "page
    // HirePanel" cannot be confused.
    if (lead.page) text += " page " + std::to_string(static_cast<int>(*lead.page));
    if (lead.pageName) text += std::string(" page ") + lead.pageName;
    switch (lead.then) {
    case Then::None: break;
    case Then::LimitedHirePage: text += " wait HirePanel, LimitedHirePage"; break;
    case Then::CarUpgradePanel: text += " wait GaragePanel, CarRefitPage, CarUpgradePanel"; break;
    case Then::CoreRDPanel: text += " wait GaragePanel, CarRefitPage, CoreRDPanel"; break;
    case Then::ExclusiveZone: text += " wait EdgeZonePanel, EnterZone 4"; break;
    case Then::ShowPlatform: text += " show TA04TravelPlatformPanel"; break;
    case Then::PlatformFriend: text += " show and wait TA04TravelPlatformPanel, ShowFriend"; break;
    case Then::PlatformMap: text += " loaded TA04TravelPlatformPanel, ShowMap"; break;
    case Then::BossPage: text += " event page TA02BossPage"; break;
    case Then::StorePage: text += " event store page, storeToggle on"; break;
    }
    return text;
}

// Needs no test world, because LeadOf turns a type into a plain description and opens nothing. The
// same mission name can lead to different places: 累计充值 goes nowhere for TA02 but to the store page
// for TA03 and TA04, and 累计招募 waits for the limited hire page for TA03 and TA04 alone. The last
// row passes a number that no TA03 type above has, which must give "nothing" and not some other
// type's lead.
TEST(MissionLeadTableTest, EachEventAndTypeLeadsWhereItsMissionIsDone) {
    using T1 = game::TA01MissionType;
    using T2 = game::TA02MissionType;
    using T3 = game::TA03MissionType;
    using T4 = game::TA04MissionType;
    // Shared by the rows of all four events. The hire text is also the start of the longer TA03
    // and TA04 leads, which add a wait to it.
    const std::string promotion = "hide building 队员进阶 page CharacterPromotionPanel";
    const std::string hire = "hide building 指挥中心 page HirePanel";
    const struct {
        MissionLead lead;
        std::string expected;
    } cases[] = {
        {game::LeadOf(T1::等级提升), "hide page 3"},
        {game::LeadOf(T1::累计破敌), "hide page 2"},
        {game::LeadOf(T1::队员进阶), promotion},
        {game::LeadOf(T1::累计招募), hire},
        {game::LeadOf(T2::众人拾柴), "stay event page TA02BossPage"},
        {game::LeadOf(T2::护焰使者), "stay event page TA02BossPage"},
        {game::LeadOf(T2::强者之战), "stay event page TA02BossPage"},
        {game::LeadOf(T2::队员进阶), promotion},
        {game::LeadOf(T2::累计招募), hire},
        {game::LeadOf(T2::累计充值), "nothing"},
        {game::LeadOf(T3::车辆升级), "hide building 车库 page GaragePanel wait GaragePanel, CarRefitPage, CarUpgradePanel"},
        {game::LeadOf(T3::核心研发), "hide building 车库 page GaragePanel wait GaragePanel, CarRefitPage, CoreRDPanel"},
        {game::LeadOf(T3::队员进阶), promotion},
        {game::LeadOf(T3::累计招募), hire + " wait HirePanel, LimitedHirePage"},
        {game::LeadOf(T3::累计充值), "stay event store page, storeToggle on"},
        {game::LeadOf(T4::异元入侵), "hide page TA04TravelPlatformPanel show TA04TravelPlatformPanel"},
        {game::LeadOf(T4::资源收集), "hide page EdgeZonePanel wait EdgeZonePanel, EnterZone 4"},
        {game::LeadOf(T4::队员进阶), promotion},
        {game::LeadOf(T4::累计招募), hire + " wait HirePanel, LimitedHirePage"},
        {game::LeadOf(T4::累计充值), "stay event store page, storeToggle on"},
        {game::LeadOf(T4::好友助力), "hide page TA04TravelPlatformPanel show and wait TA04TravelPlatformPanel, ShowFriend"},
        {game::LeadOf(T4::好友获力), "hide page TA04TravelPlatformPanel show and wait TA04TravelPlatformPanel, ShowFriend"},
        {game::LeadOf(T4::最高积分), "stay loaded TA04TravelPlatformPanel, ShowMap"},
        {game::LeadOf(T4::最高连击), "stay loaded TA04TravelPlatformPanel, ShowMap"},
        {game::LeadOf(static_cast<T3>(9)), "nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadText(c.lead), c.expected);
}

// Adds nothing to the claim world but a suite name of its own; GoogleTest does not allow TEST and
// TEST_F in one suite, so the table test above has another.
class MissionLeadRunTest : public claimtest::EventClaimWorldTest {};

TEST_F(MissionLeadRunTest, TheLeadsThatStayOnTheEventPanelSwitchItsPage) {
    // Type 0 is 众人拾柴, on the tab shown first, and type 5 is 累计充值. No progress is written, so both
    // missions are unreached and a press follows the lead instead of claiming.
    WriteTable("TA02MissionConfig", R"([{"type": 0, "progress": 10, "point": 30}, {"type": 5, "progress": 6, "point": 30}])");
    LoadEntries();
    game::TimedActivity02Panel* panel = nullptr;
    auto* page = OpenPage<game::TimedActivity02Panel, game::TA02MissionPage>(&panel);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->missionItems().size(), 1u);
    Press(page->missionItems().front()->getButton());  // 众人拾柴, unreached
    Step(3);
    // The lead changes the page inside the same panel, which has to stay on screen.
    EXPECT_EQ(panel->currentPage(), panel->GetPage<game::TA02BossPage>());
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::TimedActivity02Panel>());

    // The first lead left the boss page active, so the missions page is brought back before its
    // tab is switched.
    panel->ShowPage<game::TA02MissionPage>();
    Step(2);
    page->controls().tabSwitcher->SwitchTo(static_cast<int>(game::TA02MissionType::累计充值));
    Step(2);
    // Only the row of type 5 belongs to this tab, so front() is the recharge cell.
    ASSERT_EQ(page->missionItems().size(), 1u);
    Press(page->missionItems().front()->getButton());
    Step(3);
    EXPECT_EQ(panel->currentPage(), page) << "累计充值 leads nowhere";
    EXPECT_TRUE(game::UIManager::IsPanelShow<game::TimedActivity02Panel>());
    // Covers both presses: following a lead sends no claim.
    EXPECT_TRUE(Claims("timedActivity02").empty());
}

TEST_F(MissionLeadRunTest, TA03RechargeOpensTheStorePageAndTA01HidesItsPanel) {
    // Type 4 is 累计充值 for TA03, while 累计充值 is type 5 for TA02; each event numbers its types
    // separately.
    WriteTable("TA03MissionConfig", R"([{"type": 4, "progress": 6, "point": 30}])");
    WriteTable("TA01MissionConfig", R"([{"type": 0, "progress": 30, "point": 10}])");
    LoadEntries();
    game::TA03Panel* ta03 = nullptr;
    auto* page = OpenPage<game::TA03Panel, game::TA03MissionPage>(&ta03);
    ASSERT_NE(page, nullptr);
    page->controls().tabSwitcher->SwitchTo(static_cast<int>(game::TA03MissionType::累计充值));
    Step(2);
    ASSERT_EQ(page->missionItems().size(), 1u);
    Press(page->missionItems().front()->getButton());
    Step(3);
    // The page is switched within the TA03 panel, as the lead stays on it.
    EXPECT_EQ(ta03->currentPage(), ta03->GetPage<game::TA03StorePage>());

    game::TimedActivity01Panel* ta01 = nullptr;
    auto* first = OpenPage<game::TimedActivity01Panel, game::TA01MissionPage>(&ta01);
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->missionItems().empty());
    // No tab switch is needed, as type 0 is on the tab shown first.
    Press(first->missionItems().front()->getButton());  // 等级提升: hide, then the main view's member page
    ASSERT_TRUE(Until([] { return !game::UIManager::IsPanelShow<game::TimedActivity01Panel>(); }));
}

TEST_F(MissionLeadRunTest, AVehicleMissionWaitsForTheGarageAndOpensItsUpgradeSubPanel) {
    // Type 0 is 车辆升级. With no progress written its button leads to the garage.
    WriteTable("TA03MissionConfig", R"([{"type": 0, "progress": 6, "point": 30}])");
    LoadEntries();
    game::TA03Panel* ta03 = nullptr;
    auto* page = OpenPage<game::TA03Panel, game::TA03MissionPage>(&ta03);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->missionItems().size(), 1u);
    Press(page->missionItems().front()->getButton());
    // From here on the lead has to go on without the panel it was started from being on screen.
    ASSERT_TRUE(Until([] { return !game::UIManager::IsPanelShow<game::TA03Panel>(); })) << "the event panel hides";
    Step(10);
    // The lead waits for the garage and does not create it, even after these extra steps.
    EXPECT_EQ(game::UIManager::FindPanel<game::GaragePanel>(), nullptr);
    // The main view would open the garage; here the test does, and the lead goes on once it is loaded.
    game::RegisterGarageContent();
    auto* garage = Open<game::GaragePanel>();
    ASSERT_NE(garage, nullptr);
    // The sub panel is looked up afresh on each try, since it may not exist until the lead has
    // reached it; the null check covers the tries before that.
    ASSERT_TRUE(Until([&] {
        auto* upgrade = garage->FindSubPanel<game::CarUpgradePanel>();
        return upgrade && upgrade->isShow();
    }));
    // The upgrade panel alone would not prove the whole path: the lead must also have switched the
    // garage to its refit page on the way.
    EXPECT_EQ(garage->currentPage(), garage->GetPage<game::CarRefitPage>());
}

}  // namespace
