// The hire page's prices, flows, counters, red dots and failures, the backend's answers scripted.
#include <memory>
#include <atomic>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/MaterialData.hpp"
#include "game/progression/missions/AchievementManager.hpp"
#include "game/roster/DrawMultiHeroInfoPanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/social/FriendListPage.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/roster/HireWorld.hpp"

namespace {

using game::HirePage;

// Drives the hire page by tapping its buttons and compares the player data, the labels and the
// parameters that reached the backend. A typical test sets balances and flags, scripts the reply
// and only then opens the page, because the labels are drawn from that state. A hire runs in a
// fixed order: tap, wait until the draw panel has its data, tap that panel away, close the result
// panel. Balances, counters and roster are compared after that, and a refused hire is judged by
// what it left untouched.
class HirePageTest : public hiretest::HireWorld {
protected:
    // Tickets and points are added to what the warehouse holds, and a zero skips them, but the
    // badge balance is overwritten each time: Give(10, 0, 0) also sets the badges to 0. A failed
    // ASSERT leaves only this helper, not the calling test.
    void Give(int tickets, int badges, int points) {
        if (tickets > 0) {
            ASSERT_TRUE(game::DataBridge::AddItem(game::MaterialData::HIRE_TICKET_ID, tickets, false));
        }
        if (points > 0) {
            ASSERT_TRUE(game::DataBridge::AddItem(game::FriendListPage::FRIENDSHIP_POINT_ID, points, false));
        }
        game::DataBridge::snowFoxBadge.SetValue(badges);
    }
    // Paths are relative to the hire page's root. Text and DotOn use the result unchecked, so a
    // path must name an existing object that carries the component asked for.
    engine::GameObject* Find(const std::string& path) {
        return game::UIManager::FindPanel<game::HirePanel>()->GetGameObject()->Find("Pages/HirePage/" + path);
    }
    std::string Text(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->GetText(); }
    bool DotOn(const std::string& path) { return Find(path + "/RedDot")->GetComponent<game::RedDot>()->IsShow(); }
    // Replaces the whole service table with one service whose privilege value is the percentage,
    // then gives the player remaining days of it. A second call overwrites both.
    void Discount(int percent) {
        game::LogisticsServicePage::SetLogisticsServiceConfigs({std::make_shared<game::LogisticsServiceConfig>(
            game::LogisticsServiceConfig{.type = game::LogisticsServiceType::物资周转, .description = {}, .durationDays = 30, .rewards = {},
                                         .privileges = {{static_cast<game::PrivilegeType>(3), percent}}})});
        data->flags.logisticsServiceRemainDaysDict[game::LogisticsServiceType::物资周转] = 5;
    }
    // One hire by a tap, watched and its result closed.
    void HireByTap(const std::string& button, const char* resultPanel) {
        // The order matters: the result panel is looked up only once the draw panel has been
        // tapped away.
        ASSERT_TRUE(Tap(button));
        WatchDraw();
        CloseResult(resultPanel);
    }
};

TEST_F(HirePageTest, TenCostIsNineSinglePricesLessTheDiscount) {
    struct Case {
        int discount, once, expected;
    };
    // The last two cases pin the rounding of halves: 25% off 9 * 10 is 67.5 and gives 68, while
    // 50% off 9 * 1 is 4.5 and gives 4, so a half goes to the even neighbour. Truncating or
    // rounding halves up would fail one of them.
    for (const Case c : {Case{0, 200, 1800}, Case{0, 10, 90}, Case{10, 200, 1620}, Case{10, 10, 81}, Case{25, 10, 68},
                         Case{50, 1, 4}}) {
        SCOPED_TRACE(testing::Message() << c.discount << "% of " << c.once);
        Discount(c.discount);
        EXPECT_EQ(HirePage::CalculateTenCost(c.once), c.expected);
    }
}

TEST_F(HirePageTest, FirstSingleIsFreeThenATicketThenBadges) {
    Give(1, 500, 0);
    ReplyWith([](const backend::CallContext&) { return Ok(MemberJson("a", 2001, 3)); });
    OpenPage();
    EXPECT_FALSE(Find("CommonRect/OneButton/PriceIcon")->ActiveSelf());
    HireByTap("CommonRect/OneButton", "DrawHeroInfoPanel");
    EXPECT_FALSE(data->flags.firstHire);
    // The free single leaves the ticket and the 500 badges alone; the label then changes to 1, the
    // ticket price of the second hire.
    EXPECT_EQ(Items(game::MaterialData::HIRE_TICKET_ID), 1);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 500);
    EXPECT_TRUE(Find("CommonRect/OneButton/PriceIcon")->ActiveSelf());
    EXPECT_EQ(Text("CommonRect/OneButton/PriceLabel"), "1");

    HireByTap("CommonRect/OneButton", "DrawHeroInfoPanel");
    EXPECT_EQ(Items(game::MaterialData::HIRE_TICKET_ID), 0);
    EXPECT_EQ(Text("CommonRect/OneButton/PriceLabel"), "200");
    HireByTap("CommonRect/OneButton", "DrawHeroInfoPanel");
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 300);
    // The three replies carry the same uuid, yet the roster grows to three, so a repeated uuid is
    // not merged. The requests are identical too: how a hire was paid is not sent.
    EXPECT_EQ(data->characterDatas.size(), 3u);
    EXPECT_EQ(MemberCalls(), std::vector<std::string>(3, R"({"command":"hire"})"));
}

TEST_F(HirePageTest, NineTicketsPayATenWithBadgesOnly) {
    Give(9, 2000, 0);
    ReplyWith([](const backend::CallContext&) { return Ok(TenJson(std::vector<int>(10, 2))); });
    OpenPage();
    EXPECT_EQ(Text("CommonRect/TenButton/PriceLabel"), "1800");
    HireByTap("CommonRect/TenButton", "DrawMultiHeroInfoPanel");
    // Nine tickets are one short of a ten, and the payment is not split: they stay whole while 9 *
    // 200 = 1800 badges go, 2000 down to 200.
    EXPECT_EQ(Items(game::MaterialData::HIRE_TICKET_ID), 9);
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 200);
    EXPECT_EQ(data->characterDatas.size(), 10u);
    EXPECT_EQ(MemberCalls(), std::vector<std::string>{R"({"command":"hire","isMulti":true})"});
}

TEST_F(HirePageTest, AFullRosterOrAShortBalanceSendsNothing) {
    // An empty roster with capacity 0 already counts as full, and that stops even the first
    // single, which would cost nothing.
    data->memberCapacity = 0;
    OpenPage();
    ASSERT_TRUE(Tap("CommonRect/OneButton"));
    RunFor(0.3);
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("队员已满")));
    data->memberCapacity = 60;
    data->flags.firstHire = false;
    ASSERT_TRUE(Tap("CommonRect/TenButton"));
    RunFor(0.3);
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("雪狐徽章") + game::StringExtensions::Translate("余额不足")))
        << testing::PrintToString(Hints());
    // Both checks come before the draw panel opens and before a request leaves, so there is
    // nothing to undo.
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::DrawHeroPanel>());
    EXPECT_TRUE(MemberCalls().empty());
}

TEST_F(HirePageTest, TenHireCountsPityAndWishPerMember) {
    Give(10, 0, 0);
    data->hireExp = 29;
    data->flags.hireCount = 5;
    data->flags.wishlistHireCount = 40;
    data->hireWishlistId = 1002;
    // Rarity 4 at position 7 (index 6), the wish target at index 3.
    ReplyWith([](const backend::CallContext&) { return Ok(TenJson({1, 2, 3, 2, 1, 2, 4, 3, 2, 1}, 3, 1002)); });
    OpenPage();
    HireByTap("CommonRect/TenButton", "DrawMultiHeroInfoPanel");
    // The rarity 4 at index 6 restarts the count and the three members behind it leave 3, whatever
    // the 5 it began with. The rarity 3 at index 7 does not restart it, or the result would be 2.
    EXPECT_EQ(data->flags.hireCount, 3);
    // The wish target at index 3 restarts this count and six members follow it. Both counters
    // depend on the order of the reply; adding ten in one go would give 15 and 50.
    EXPECT_EQ(data->flags.wishlistHireCount, 6);
    // Each member is worth one point, 29 + 10 = 39, and the total may run past the 30 shown as the
    // goal.
    EXPECT_EQ(data->hireExp, 39);
    EXPECT_EQ(Text("CommonRect/ExpLabel"), "39/30");
    EXPECT_TRUE(DotOn("CommonRect/BoxButton"));
    EXPECT_TRUE(Find("CommonToggle/RedDot")->GetComponent<game::RedDot>()->IsShow());
    EXPECT_EQ(data->statData.totalHireCount, 10);
}

TEST_F(HirePageTest, FriendshipTenLeavesExperienceAndCountersButSingleMovesAll) {
    Give(0, 0, 100);
    data->flags.hireCount = 2;
    data->flags.wishlistHireCount = 7;
    // Singles and tens share this reply function, so the parameters decide the shape: a ten gets a
    // list under characterDatas, a single gets one bare member.
    ReplyWith([](const backend::CallContext& c) {
        return c.params.find("isMulti") != std::string::npos ? Ok(TenJson(std::vector<int>(10, 1)))
                                                             : Ok(MemberJson("f", 2001, 2));
    });
    OpenPage();
    ASSERT_TRUE(Tap("FriendshipToggle"));
    RunFor(0.2);
    EXPECT_EQ(Text("FriendshipRect/FPTenButton/PriceLabel"), "90");
    HireByTap("FriendshipRect/FPTenButton", "DrawMultiHeroInfoPanel");
    EXPECT_EQ(Items(game::FriendListPage::FRIENDSHIP_POINT_ID), 10);
    // The counters start at 2 and 7 instead of 0, so a wrong reset would show here as well as a
    // wrong step.
    EXPECT_EQ(data->hireExp, 0);
    EXPECT_EQ(data->flags.hireCount, 2);
    EXPECT_EQ(data->flags.wishlistHireCount, 7);
    HireByTap("FriendshipRect/FPOneButton", "DrawHeroInfoPanel");
    // The 10 points left by the ten pay exactly this single. Its member is neither rarity 4 nor
    // the wish target, so both counters step up by one instead of restarting.
    EXPECT_EQ(Items(game::FriendListPage::FRIENDSHIP_POINT_ID), 0);
    EXPECT_EQ(data->hireExp, 1);
    EXPECT_EQ(data->flags.hireCount, 3);
    EXPECT_EQ(data->flags.wishlistHireCount, 8);
    EXPECT_EQ(data->characterDatas.size(), 11u);
}

TEST_F(HirePageTest, ARefusedHireShowsItsMessageAfterTheDrawAndPaysNothing) {
    Give(3, 0, 0);
    // A free first hire would leave the three tickets alone even on success, so the flag is
    // cleared to make the ticket count below mean something.
    data->flags.firstHire = false;
    data->flags.hireCount = 4;
    ReplyWith([](const backend::CallContext&) { return Refused("招募失败"); });
    OpenPage();
    ASSERT_TRUE(Tap("CommonRect/OneButton"));
    // A refusal also marks the draw panel's data as received, so the panel can be tapped to its
    // end without a member to show.
    ASSERT_TRUE(Until([] {
        auto* draw = game::UIManager::FindPanel<game::DrawHeroPanel>();
        return draw && draw->dataReceived();
    }));
    RunFor(2);
    EXPECT_FALSE(HintShown("招募失败")) << "shown only once the draw panel closed";
    WatchDraw();
    EXPECT_TRUE(HintShown("招募失败"));
    EXPECT_EQ(Items(game::MaterialData::HIRE_TICKET_ID), 3);
    EXPECT_EQ(data->flags.hireCount, 4);
    EXPECT_EQ(data->hireExp, 0);
    EXPECT_TRUE(data->characterDatas.empty());
}

TEST_F(HirePageTest, TheDailyFreeHireStaysUsedOnceItsVideoSucceeded) {
    data->flags.firstHire = false;
    bool videoSucceeds = false;
    // The player reads videoSucceeds when a video is requested, so flipping the variable changes
    // the outcome of the next tap without installing another player.
    game::AdSDK::SetPlayer([&](game::AdSDK::RewardCallback done, const std::string& scene) {
        EXPECT_EQ(scene, "免费招募");
        videoSucceeds ? done(true, {}) : done(false, "视频未看完");
    });
    ReplyWith([](const backend::CallContext&) { return Refused("招募失败"); });
    OpenPage();
    ASSERT_TRUE(Tap("CommonRect/FreeButton"));
    RunFor(0.3);
    EXPECT_TRUE(HintShown("视频未看完"));
    EXPECT_FALSE(data->flags.dailyFreeHireUsed);
    EXPECT_TRUE(MemberCalls().empty());

    videoSucceeds = true;
    ASSERT_TRUE(Tap("CommonRect/FreeButton"));
    WatchDraw();
    // The flag follows the video, not the hire: the backend refuses this one and the free use is
    // still spent. The failed video before it cost nothing and sent nothing.
    EXPECT_TRUE(data->flags.dailyFreeHireUsed);
    EXPECT_EQ(MemberCalls(), std::vector<std::string>{R"({"command":"hire","isFree":true})"});
}

TEST_F(HirePageTest, RedDotsFollowWhatCanBeHired) {
    data->flags.dailyFreeHireUsed = true;
    OpenPage();
    // The daily free hire is marked used first, because on its own it is enough to light the dot,
    // as the check after the flag is cleared shows.
    EXPECT_FALSE(HirePage::CheckCommonRedDot());
    EXPECT_FALSE(game::HirePanel::CheckHireReDot());
    EXPECT_FALSE(Find("CommonToggle/RedDot")->GetComponent<game::RedDot>()->IsShow());
    data->flags.dailyFreeHireUsed = false;
    EXPECT_TRUE(game::HirePanel::CheckHireReDot());
    Give(10, 0, 0);
    ASSERT_TRUE(game::DataBridge::AddItem(game::MaterialData::COLA_LOLLIPOP, 10, false));
    // Tickets, lollipops and the free hire are all in hand at this point, so the two false results
    // come from the unmet unlock condition, which outranks them.
    game::UnlockManager::SetUnlockConfigs({{game::UnlockType::招募, 9, 9}});
    EXPECT_FALSE(game::HirePanel::CheckHireReDot());
    EXPECT_FALSE(game::HirePanel::CheckLimitedHireReDot());
}

TEST_F(HirePageTest, ARefusedAutoDismissSwitchSnapsBackAndOnlyLogs) {
    // Atomic because the handler reads it on the backend's thread while the test writes it.
    std::atomic<bool> accept = false;
    Answer("data", "autoDecomposeMember",
           [&](const backend::CallContext&) { return accept ? Ok("true") : Refused("切换失败"); });
    OpenPage();
    engine::Toggle* toggle = Find("CommonRect/AutoDismissToggle")->GetComponent<engine::Toggle>();
    toggle->SetIsOn(true);
    // SetIsOn sends the command as a tap would, and the toggle shows the new value before the
    // answer. Only the refusal turns it back, so the test has to wait for it.
    ASSERT_TRUE(Until([&] { return !toggle->IsOn(); })) << testing::PrintToString(CallOrder());
    EXPECT_FALSE(data->flags.autoDecomposeMember);
    EXPECT_FALSE(HintShown("切换失败"));
    accept = true;
    RunFor(2);  // past the repeat guard of the same call
    toggle->SetIsOn(true);
    ASSERT_TRUE(Until([&] { return data->flags.autoDecomposeMember; }));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(Calls("autoDecomposeMember").back(), R"({"command":"autoDecomposeMember","autoDecomposeMember":true})");
}

}  // namespace
