// The intelligence page: prices, labels, the collection flows with their payment and pity counter,
// and the server-opening discount, the backend's answers scripted.
#include <memory>
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/account/ServerConfig.hpp"
#include "game/data/PropData.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/equipment/MultiItemInfoPanel.hpp"
#include "game/events/core/EventEntriesContent.hpp"
#include "game/events/core/SOAEntry.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/roster/IntelligenceWorld.hpp"

namespace {

using game::IntelligencePage;
using engine::text::DateTime;
using engine::text::TimeSpan;

// Checks the intelligence page from the outside: a test stocks badges and counters, scripts the
// backend's replies, opens the page, taps a button and, once the slot machine has closed, compares
// labels, stock, counters and recorded calls. The fixture's `data` is the live player state, so
// what a test writes there is what the page works from after opening or refreshing. The price,
// bundle and time-format rules are static functions and are tested without a page. For the
// discount on the page itself, StartServerOpening has to run first, because it sets both the
// activity and the clock.
constexpr int INTELLIGENCE_PAGE_CHINA = 480;
// The offset is in minutes, 8 x 60 = 480, and has to agree with the "+08:00" that
// StartServerOpening appends to these same two times.
const DateTime INTELLIGENCE_SOA_START = DateTime::FromDate(2026, 12, 20, 0, 0, 0, 0, INTELLIGENCE_PAGE_CHINA);
const DateTime INTELLIGENCE_SOA_END = DateTime::FromDate(2026, 12, 27, 23, 59, 59, 0, INTELLIGENCE_PAGE_CHINA);

class IntelligencePageTest : public intelligencetest::IntelligenceWorld {
protected:
    // The server-opening activity runs now, on a server opened at its start.
    void StartServerOpening(const DateTime& now) {
        // The clock has to stand inside the activity window before the entries load, because the
        // wait below ends only once the activity counts as in progress.
        engine::Clock::SetUtcNow(now.ToTimePoint());
        // The format string writes no offset, so "+08:00" is appended by hand to keep the text the
        // same instant as the constant.
        const std::string duration = R"({"startTime":")" + INTELLIGENCE_SOA_START.ToString("yyyy-MM-ddTHH:mm:ss") +
                                     "+08:00\",\"endTime\":\"" +
                                     INTELLIGENCE_SOA_END.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\"}";
        Answer("activity", "soa", [duration](const backend::CallContext&) { return Ok(duration); });
        // The other activities are refused, which leaves the server opening as the one activity
        // configured here.
        for (const char* other : {"timedActivity01", "timedActivity02", "ta03", "ta04", "MAF"})
            Answer("activity", other, [](const backend::CallContext&) { return Refused("活动未配置"); });
        engine::GameObject* host = engine::GameObject::CreateUI(
            "MainView", game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject());
        game::BuildEventEntries(host);
        // A gtest ASSERT returns without a value, so this helper has to stay void.
        ASSERT_TRUE(Until([] { return game::SOAEntry::isLoaded() && game::SOAEntry::isInProgress(); }));
        game::ServerConfig config;
        config.openingTime = INTELLIGENCE_SOA_START.ToOffset(0).ToTimePoint();
        game::ServerConfig::LoadCurrent(config);
        // The wait above may have let time pass. Setting the clock again makes the remaining time
        // what the caller worked out from `now`.
        engine::Clock::SetUtcNow(now.ToTimePoint());
    }
    static bool TenDotOn() { return PageObject("TenBtn/RedDot")->GetComponent<game::RedDot>()->IsShow(); }
    static std::string Sprite(const std::string& path) {
        return PageObject(path)->GetComponent<engine::Image>()->Sprite();
    }
    // Compares all four colour components exactly, so a slightly different red counts as not red.
    static bool Red(const std::string& path) {
        return PageObject(path)->GetComponent<engine::Text>()->GetColor() == engine::Color{1, 0, 0, 1};
    }
    // Every collection answers these items.
    void Answer(const std::string& itemsJson) {
        // The items are captured by value because the handler runs later, on the backend's thread,
        // when the parameter is gone. This one-argument overload would also hide the inherited
        // Answer, hence the using declaration that follows it.
        Script([itemsJson](const std::string& command, const std::string&) {
            return command == "collect" ? Ok("[" + itemsJson + "]") : Refused("unexpected");
        });
    }
    using IntelligenceWorld::Answer;
};

TEST_F(IntelligencePageTest, PricesFollowThePrivilegeAndTheServerOpeningDiscount) {
    // `soaCount` is the number of discounted collections already used out of 100. At 95 five
    // remain, so a ten costs 5 x 360 + 5 x 288 = 3240. Rounding happens per collection, before
    // multiplying: 33% with the discount gives 10 x 193 = 1930, not 1928.
    struct Case {
        int privilege;
        bool discount;
        int soaCount, ten;
    };
    // a = 360 less the privilege, d = 0.8 a, both rounded: 25% gives 270 and 216, 33% 241.2 -> 241
    // and 192.8 -> 193.
    for (const Case c : {Case{0, false, 0, 3600}, Case{10, false, 0, 3240}, Case{25, false, 0, 2700},
                         Case{33, false, 0, 2410}, Case{0, true, 0, 2880}, Case{0, true, 95, 5 * 360 + 5 * 288},
                         Case{0, true, 99, 9 * 360 + 288}, Case{25, true, 95, 5 * 270 + 5 * 216},
                         Case{33, true, 90, 10 * 193}}) {
        SCOPED_TRACE(testing::Message() << c.privilege << "% discount " << c.discount << " at " << c.soaCount);
        EXPECT_EQ(IntelligencePage::TenCost(c.privilege, c.discount, c.soaCount), c.ten);
    }
    // The single price takes no privilege argument; the discount alone lowers it, 400 x 0.8 = 320.
    EXPECT_EQ(IntelligencePage::SingleCost(false), 400);
    EXPECT_EQ(IntelligencePage::SingleCost(true), 320);
    // Only the collections within the limit are bought at the discount.
    EXPECT_EQ(IntelligencePage::SOADiscountedCount(10, 95), 5);
    // Fifty are left here, but the count is capped by the ten being bought.
    EXPECT_EQ(IntelligencePage::SOADiscountedCount(10, 50), 10);
    EXPECT_EQ(IntelligencePage::SOADiscountedCount(1, 100), 0);
}

TEST_F(IntelligencePageTest, ThePageReadsThePrivilegeForTheTenOnly) {
    // The configuration says what the service grants, 25 under privilege type 3, and the remaining
    // days below put it in force for this player. A ten then costs 10 x 270 = 2700.
    game::LogisticsServicePage::SetLogisticsServiceConfigs({std::make_shared<game::LogisticsServiceConfig>(
        game::LogisticsServiceConfig{.type = game::LogisticsServiceType::物资周转, .description = {}, .durationDays = 30, .rewards = {},
                                     .privileges = {{static_cast<game::PrivilegeType>(3), 25}}})});
    data->flags.logisticsServiceRemainDaysDict[game::LogisticsServiceType::物资周转] = 5;
    // No intelligence badges are given, since with even one the single button would show "1"
    // instead of its snow-fox price.
    GiveBadges(0, 100);
    IntelligencePage* page = OpenPage();
    EXPECT_EQ(page->tenCost(), 2700);
    EXPECT_EQ(page->singleCost(), 400);
    EXPECT_EQ(Text("TenBtn/IconLabel"), "2700");
    EXPECT_EQ(Text("OneBtn/IconLabel"), "400");
}

TEST_F(IntelligencePageTest, TenIntelligenceBadgesPayATenAndNineDoNot) {
    // One badge is enough for the single button to switch to badges, while the ten switches only
    // at ten. The two currencies are not mixed: with nine badges the ten asks the full 3600
    // snow-fox. The dot is expected whenever either currency covers a ten.
    struct Case {
        int intelligenceBadges, snowFox;
        const char* oneLabel;
        const char* tenLabel;
        int oneSprite, tenSprite;
        bool tenRed, dot;
    };
    for (const Case c : {Case{10, 0, "1", "10", 1, 1, false, true}, Case{9, 0, "1", "3600", 1, 0, true, false},
                         Case{9, 3600, "1", "3600", 1, 0, false, true}, Case{0, 399, "400", "3600", 0, 0, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.intelligenceBadges << " badges, " << c.snowFox << " snow-fox");
        // GiveBadges adds intelligence badges but overwrites the snow-fox balance, so the badges
        // left by the previous case have to be removed first.
        game::DataBridge::RemoveItem(game::MaterialData::INTELLIGENCE_BADGE_ID, Items(game::MaterialData::INTELLIGENCE_BADGE_ID), false);
        GiveBadges(c.intelligenceBadges, c.snowFox);
        IntelligencePage* page = OpenPage();
        // From the second case on the panel has been opened before, and Refresh makes the labels
        // follow the new stock.
        page->Refresh();
        const char* sprites[] = {"Icon_SnowFoxBadge", "Icon_IntelligenceBadge"};
        EXPECT_EQ(Text("IntelligenceBadgesCountLabel"), std::to_string(c.intelligenceBadges));
        EXPECT_EQ(Text("OneBtn/IconLabel"), c.oneLabel);
        EXPECT_EQ(Sprite("OneBtn/Icon"), sprites[c.oneSprite]);
        EXPECT_EQ(Red("OneBtn/IconLabel"), c.intelligenceBadges == 0 && c.snowFox < 400);
        EXPECT_EQ(Text("TenBtn/IconLabel"), c.tenLabel);
        EXPECT_EQ(Sprite("TenBtn/Icon"), sprites[c.tenSprite]);
        EXPECT_EQ(Red("TenBtn/IconLabel"), c.tenRed);
        EXPECT_EQ(TenDotOn(), c.dot);
    }
}

TEST_F(IntelligencePageTest, ASingleIsPaidWithABadgeOnlyAfterSuccessAndFillsTheWarehouse) {
    GiveBadges(1, 0);
    // The label shows 40 less this counter: 28 at 12, and 27 after one more collection.
    data->flags.collectCount = 12;
    Answer(ItemJson(500005, 10));
    OpenPage();
    EXPECT_EQ(Text("FallBackLabel"), game::StringExtensions::TranslateFormat(
                                         "情报收集保底说明", game::StringExtensions::Colorful("28", game::ColorDefine::SKILL_COLOR)));
    ASSERT_TRUE(Tap(PageObject("OneBtn")));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::SlotMachinePanel>(); }));
    // Not paid while the backend decides.
    EXPECT_EQ(Items(game::MaterialData::INTELLIGENCE_BADGE_ID), 1);
    // The slot machine takes the taps meant for the page below.
    const std::vector<engine::ScreenElement> elements = engine::Display::Elements();
    // The button is looked up by object identity among the elements on screen, and the check that
    // it was found has to come before the iterator is dereferenced.
    const auto ten = std::find_if(elements.begin(), elements.end(),
                                  [](const engine::ScreenElement& e) { return e.object == PageObject("TenBtn"); });
    ASSERT_NE(ten, elements.end());
    EXPECT_TRUE(ten->covered);
    WaitCollected();
    EXPECT_EQ(Items(game::MaterialData::INTELLIGENCE_BADGE_ID), 0);
    EXPECT_EQ(Items(500005), 10);
    EXPECT_EQ(data->flags.collectCount, 13);
    EXPECT_EQ(Text("FallBackLabel"), game::StringExtensions::TranslateFormat(
                                         "情报收集保底说明", game::StringExtensions::Colorful("27", game::ColorDefine::SKILL_COLOR)));
    game::MultiItemInfoPanel* result = nullptr;
    ASSERT_TRUE(game::UIManager::IsPanelShow(result));
    ASSERT_EQ(result->items().size(), 1u);
    EXPECT_EQ(MemberCalls("collect"), std::vector<std::string>{R"({"command":"collect","count":1})"});
    const auto& events = game::AnalyticsAgent::events();
    // back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), std::make_pair(std::string("Collect"), std::string("1")));
}

TEST_F(IntelligencePageTest, ATenWhoseThirdItemIsABigBundleLeavesThePityAtSeven) {
    GiveBadges(0, 4000);
    // The first two items raise the counter to 32, the third is a big bundle and resets it to 0,
    // and the seven after it bring it to 7.
    data->flags.collectCount = 30;
    std::string items;
    // Index 2 gets sixty of 500008, which makes it a big bundle; the other nine are ten each of
    // 500003, stacking to 90 in the warehouse.
    for (int i = 0; i < 10; ++i) items += (i ? "," : "") + ItemJson(i == 2 ? 500008 : 500003, i == 2 ? 60 : 10);
    Answer(items);
    OpenPage();
    ASSERT_TRUE(Tap(PageObject("TenBtn")));
    WaitCollected();
    EXPECT_EQ(data->flags.collectCount, 7);
    // 4000 less the undiscounted ten at 3600.
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 400);
    EXPECT_EQ(Items(500003), 90);
    EXPECT_EQ(Items(500008), 60);
    game::MultiItemInfoPanel* result = nullptr;
    ASSERT_TRUE(game::UIManager::IsPanelShow(result));
    RunFor(0.2);
    // The result shows each drawn record as drawn, whatever the warehouse stacked.
    ASSERT_EQ(result->items().size(), 10u);
    EXPECT_EQ(IntelligencePage::IsBigBundle(*result->items()[2]->data()), true);
    EXPECT_EQ(result->items()[0]->data()->count, 10);
}

TEST_F(IntelligencePageTest, BigBundlesAreTheBundleIdsWithSixtyOrMore) {
    struct Case {
        int id, count;
        bool big;
    };
    // Each negative case breaks a single condition: 59 is one short of the count, while 500099 and
    // 500000 lie just outside the id range 500001 to 500098.
    for (const Case c : {Case{500001, 60, true}, Case{500098, 61, true}, Case{500005, 59, false},
                         Case{500099, 60, false}, Case{500000, 100, false}}) {
        game::PropData item;
        item.id = c.id;
        item.count = c.count;
        EXPECT_EQ(IntelligencePage::IsBigBundle(item), c.big) << c.id << " x" << c.count;
    }
}

TEST_F(IntelligencePageTest, ARefusalShowsItsMessageAfterTheAnimationAndPaysNothing) {
    // 500 covers a single at 400, so the refusal comes from the backend and not from the shortage
    // check.
    GiveBadges(0, 500);
    data->flags.collectCount = 3;
    Script([](const std::string&, const std::string&) { return Refused("情报库维护中"); });
    OpenPage();
    ASSERT_TRUE(Tap(PageObject("OneBtn")));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::SlotMachinePanel>(); }));
    // Unscaled time is used so that the measured span does not depend on the game's time scale.
    // The scripted refusal has no delay of its own, yet the slot machine has to stay for about a
    // second.
    const double shown = engine::Time::UnscaledTime();
    ASSERT_TRUE(Until([] { return !game::UIManager::IsPanelShow<game::SlotMachinePanel>(); }, 10));
    EXPECT_GE(engine::Time::UnscaledTime() - shown, 0.95);
    RunFor(0.3);
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("收集失败：") + "情报库维护中"))
        << testing::PrintToString(Hints());
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 500);
    EXPECT_EQ(data->flags.collectCount, 3);
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::MultiItemInfoPanel>());
}

TEST_F(IntelligencePageTest, WithoutBadgesNothingIsSentAndTheShortageIsShown) {
    // One short in both currencies for their smallest purchase of interest: nine badges do not pay
    // a ten, and 399 is far below 3600.
    GiveBadges(9, 399);
    // A successful answer is scripted on purpose: a call sent by mistake would open the slot
    // machine and be recorded, failing the checks below.
    Answer(ItemJson(500003, 10));
    OpenPage();
    ASSERT_TRUE(Tap(PageObject("TenBtn")));
    RunFor(0.5);
    EXPECT_TRUE(HintShown(game::StringExtensions::Translate("雪狐徽章") + game::StringExtensions::Translate("余额不足")))
        << testing::PrintToString(Hints());
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::SlotMachinePanel>());
    EXPECT_TRUE(MemberCalls("collect").empty());
    EXPECT_EQ(Items(game::MaterialData::INTELLIGENCE_BADGE_ID), 9);
}

TEST_F(IntelligencePageTest, TheDiscountEndsAtAHundredAndBadgesNeverCountTowardsIt) {
    // The label ends at minutes, so the extra 30 seconds let the page open without the displayed
    // time changing.
    const DateTime now = INTELLIGENCE_SOA_END - TimeSpan(2, 3, 5, 30);
    StartServerOpening(now);
    data->SOAData.collectCount = 95;
    // Exactly the mixed price, 5 x 288 + 5 x 360, so the balance must end at 0.
    GiveBadges(0, 3240);
    Answer(ItemJson(500003, 10));
    IntelligencePage* page = OpenPage();
    EXPECT_TRUE(page->soaCollectAvailable());
    EXPECT_TRUE(PageObject("SOAObject")->ActiveSelf());
    EXPECT_EQ(Text("SOAObject/SOATimeLabel"), IntelligencePage::FormatSOATime(TimeSpan(2, 3, 5, 30)));
    EXPECT_EQ(Text("SOAObject/SOACountLabel"), game::StringExtensions::Translate("剩余次数") + "：5");
    EXPECT_EQ(Text("OneBtn/IconLabel"), "320");
    EXPECT_EQ(Text("TenBtn/IconLabel"), "3240");

    ASSERT_TRUE(Tap(PageObject("TenBtn")));
    WaitCollected();
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 0);
    // Only the five discounted collections are added to 95; counting all ten would give 105.
    EXPECT_EQ(data->SOAData.collectCount, 100);
    EXPECT_FALSE(page->soaCollectAvailable());
    EXPECT_FALSE(PageObject("SOAObject")->ActiveSelf());
    EXPECT_EQ(Text("OneBtn/IconLabel"), "400");

    // Back under the limit, a collection paid with intelligence badges leaves the count alone.
    data->SOAData.collectCount = 40;
    GiveBadges(10, 0);
    // The counter was written directly into the player data, so the page has to be refreshed
    // before its availability is checked.
    page->Refresh();
    ASSERT_TRUE(page->soaCollectAvailable());
    // The first ten left its result panel open; it is hidden so that the next tap can reach the
    // page.
    game::UIManager::Hide<game::MultiItemInfoPanel>();
    RunFor(0.5);
    ASSERT_TRUE(Tap(PageObject("TenBtn")));
    WaitCollected();
    EXPECT_EQ(Items(game::MaterialData::INTELLIGENCE_BADGE_ID), 0);
    EXPECT_EQ(data->SOAData.collectCount, 40);
}

TEST_F(IntelligencePageTest, TheRemainingTimeHasDaysAndTwoDigitHoursAndMinutes) {
    using game::StringExtensions;
    const std::string day = StringExtensions::Translate("天"), hour = StringExtensions::Translate("时"),
                      minute = StringExtensions::Translate("分"), left = StringExtensions::Translate("活动剩余时间");
    // Seconds are cut off, not rounded: 5 minutes 59 seconds still reads 05. Days are not padded
    // and are shown even at 0.
    EXPECT_EQ(IntelligencePage::FormatSOATime(TimeSpan(2, 3, 5, 59)), left + "：2" + day + "03" + hour + "05" + minute);
    EXPECT_EQ(IntelligencePage::FormatSOATime(TimeSpan(0, 23, 59, 0)), left + "：0" + day + "23" + hour + "59" + minute);
    EXPECT_EQ(IntelligencePage::FormatSOATime(TimeSpan(12, 0, 0, 0)), left + "：12" + day + "00" + hour + "00" + minute);
}

}  // namespace
