// The limited hire page's prices, counters, reports and wish description, the backend scripted.
#include <memory>
#include <gtest/gtest.h>

#include "engine/ui/Graphic.hpp"
#include "game/data/MaterialData.hpp"
#include "game/roster/DrawMultiHeroInfoPanel.hpp"
#include "game/roster/LimitedHirePage.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/roster/LimitedHireWorld.hpp"

namespace {

using game::LimitedHirePage;

// Checks the limited hire page against a scripted backend: tickets or badges are stocked, the
// reply is set, the tab is opened and a button tapped, and stock, counters and recorded calls are
// compared once the draw has played. LimitedHireByTap runs a successful hire up to closing its
// result panel, which lets a test go on to another hire. The player data in `data` is shared with
// the page, so counters are set before the tap and read back after it.
class LimitedHirePageTest : public hiretest::LimitedHireWorld {
protected:
    // Tickets are added to the stock while the badge balance is overwritten, so a caller that
    // repeats this has to remove old tickets itself.
    void GiveLimited(int tickets, int badges) {
        if (tickets > 0) {
            ASSERT_TRUE(game::DataBridge::AddItem(game::MaterialData::COLA_LOLLIPOP, tickets, false));
        }
        game::DataBridge::snowFoxBadge.SetValue(badges);
    }
    std::string LimitedText(const std::string& path) {
        return InHirePanel("Pages/LimitedHirePage/" + path)->GetComponent<engine::Text>()->GetText();
    }
    // Both parts are needed: the configuration grants the percentage under privilege type 3, and
    // the remaining days put the service in force. Calling it again replaces the configured
    // percentage.
    void LimitedDiscount(int percent) {
        game::LogisticsServicePage::SetLogisticsServiceConfigs({std::make_shared<game::LogisticsServiceConfig>(
            game::LogisticsServiceConfig{.type = game::LogisticsServiceType::物资周转, .description = {}, .durationDays = 30, .rewards = {},
                                         .privileges = {{static_cast<game::PrivilegeType>(3), percent}}})});
        data->flags.logisticsServiceRemainDaysDict[game::LogisticsServiceType::物资周转] = 5;
    }
    // The order is fixed: the result panel can be closed only after the draw has been watched to
    // its end.
    void LimitedHireByTap(const std::string& button, const char* resultPanel) {
        ASSERT_TRUE(TapIn("Pages/LimitedHirePage/" + button));
        WatchDraw();
        CloseResult(resultPanel);
    }
    static std::string TenListJson(const std::vector<int>& rarities, int wishAt, int wishId) {
        // Cuts from the first '[' to the last ']', both included, hence the + 1. For {"a":[1,2]}
        // the positions are 5 and 9, the length is 5 and the result is [1,2].
        const std::string ten = TenJson(rarities, wishAt, wishId);
        // The limited ten is a plain list of members.
        return ten.substr(ten.find('['), ten.rfind(']') - ten.find('[') + 1);
    }
};

TEST_F(LimitedHirePageTest, TheTenCostsTenSinglesLessTheDiscount) {
    struct Case {
        int discount, expected;
    };
    // A single costs 200, so 33% off makes 134 and a ten 1340.
    for (const Case c : {Case{0, 2000}, Case{25, 1500}, Case{10, 1800}, Case{33, 1340}}) {
        SCOPED_TRACE(c.discount);
        LimitedDiscount(c.discount);
        EXPECT_EQ(LimitedHirePage::CalculateTenCost(), c.expected);
    }
}

TEST_F(LimitedHirePageTest, NineTicketsPayWithBadgesTenTakeTicketsAndShowTheDot) {
    struct Case {
        int tickets, badges;
        const char* label;
        bool dot;
        int ticketsAfter, badgesAfter;
    };
    // Nine tickets are left untouched and the ten takes 2000 badges, 2500 down to 500. With ten
    // tickets the badges stay whole. The dot follows the tickets alone: 2500 badges would pay a
    // ten in the first case, yet it stays off.
    for (const Case c : {Case{9, 2500, "2000", false, 9, 500}, Case{10, 2500, "10", true, 0, 2500}}) {
        SCOPED_TRACE(c.tickets);
        // Without this the nine tickets kept by the first case would add up to nineteen in the
        // second.
        game::DataBridge::RemoveItem(game::MaterialData::COLA_LOLLIPOP, Items(game::MaterialData::COLA_LOLLIPOP), false);
        GiveLimited(c.tickets, c.badges);
        LimitedReply("member/limitedHire", [](const std::string&) {
            return Ok(TenListJson(std::vector<int>(10, 2), -1, 0));
        });
        OpenLimitedTab();
        // The second case finds the panel opened before, so the label and dot are refreshed for
        // the new stock.
        game::UIManager::FindPanel<game::HirePanel>()->GetPage<LimitedHirePage>()->Refresh();
        EXPECT_EQ(LimitedText("TenButton/PriceLabel"), c.label);
        EXPECT_EQ(InHirePanel("Pages/LimitedHirePage/TenButton/RedDot")->GetComponent<game::RedDot>()->IsShow(), c.dot);
        LimitedHireByTap("TenButton", "DrawMultiHeroInfoPanel");
        EXPECT_EQ(Items(game::MaterialData::COLA_LOLLIPOP), c.ticketsAfter);
        EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), c.badgesAfter);
        RunFor(2);  // past the repeat guard of the same call
    }
    EXPECT_EQ(LimitedCalls("member/limitedHire"),
              std::vector<std::string>(2, R"({"command":"limitedHire","isMulti":true})"));
}

TEST_F(LimitedHirePageTest, ATenHoldingTheWishResetsItsCounterThereAndReportsOnlyLimitedHires) {
    GiveLimited(10, 0);
    data->flags.limitedHireCount = 5;
    data->flags.limitedLimitCount = 40;
    data->hireExp = 7;
    LimitedReply("member/limitedList", [](const std::string&) { return Ok("1001"); });
    LimitedReply("member/limitedHire", [](const std::string&) {
        // The wish position is zero-based: the wish sits at index 3, leaving six members after it,
        // and the rarity 4 sits at index 6, leaving three. These are the two counter values
        // expected below.
        return Ok(TenListJson({1, 2, 3, 2, 1, 2, 4, 3, 2, 1}, 3, 1001));
    });
    OpenLimitedTab();
    // The wish target has to arrive before the tap; otherwise the drawn 1001 could not be
    // recognised as the wish.
    ASSERT_TRUE(Until([&] { return data->limitedHireId == 1001; }));
    LimitedHireByTap("TenButton", "DrawMultiHeroInfoPanel");
    EXPECT_EQ(data->flags.limitedLimitCount, 6) << "reset at the wish target, then six more";
    EXPECT_EQ(data->flags.limitedHireCount, 3);
    EXPECT_EQ(data->statData.totalLimitedHireCount, 10);
    EXPECT_EQ(data->statData.totalHireCount, 0) << "no ordinary hire report";
    EXPECT_EQ(data->hireExp, 7) << "no hire experience";
    EXPECT_EQ(data->characterDatas.size(), 10u);
    // The label shows 20 less the hire counter, 20 - 3 = 17.
    EXPECT_EQ(LimitedText("PityLabel"),
              game::StringExtensions::TranslateFormat(
                  "招募保底说明", game::StringExtensions::Colorful("17", game::ColorDefine::SKILL_COLOR)));
}

TEST_F(LimitedHirePageTest, TheWishDescriptionCountsDownToSeventy) {
    struct Case {
        int count;
        std::string expected;
    };
    // The number shown is 70 less the counter, so 69 leaves 1. From 70 on, tested at 70 and 75, a
    // second text without a number takes over.
    const Case cases[] = {
        {70, game::StringExtensions::Translate("心愿队员描述2")},
        {75, game::StringExtensions::Translate("心愿队员描述2")},
        {69, game::StringExtensions::TranslateFormat(
                 "心愿队员描述", game::StringExtensions::Colorful("1", game::ColorDefine::SKILL_COLOR))},
        {0, game::StringExtensions::TranslateFormat(
                "心愿队员描述", game::StringExtensions::Colorful("70", game::ColorDefine::SKILL_COLOR))},
    };
    OpenLimitedTab();
    auto* page = game::UIManager::FindPanel<game::HirePanel>()->GetPage<LimitedHirePage>();
    for (const Case& c : cases) {
        data->flags.limitedLimitCount = c.count;
        // The counter is written directly, so the description has to be refreshed for each case.
        page->RefreshWishlistDisplay();
        EXPECT_EQ(LimitedText("WishDescLabel"), c.expected) << c.count;
    }
}

TEST_F(LimitedHirePageTest, ARefusedSingleShowsItsMessageAndChangesNothing) {
    GiveLimited(3, 0);
    data->flags.limitedHireCount = 4;
    LimitedReply("member/limitedHire", [](const std::string&) { return Refused("招募失败"); });
    OpenLimitedTab();
    // The helper LimitedHireByTap is not used here, as it would try to close a result panel that a
    // refused hire does not open.
    ASSERT_TRUE(TapIn("Pages/LimitedHirePage/OneButton"));
    WatchDraw();
    EXPECT_TRUE(HintShown("招募失败"));
    EXPECT_EQ(Items(game::MaterialData::COLA_LOLLIPOP), 3);
    EXPECT_EQ(data->flags.limitedHireCount, 4);
    EXPECT_EQ(data->statData.totalLimitedHireCount, 0);
    // A single leaves `isMulti` out of the call altogether instead of sending false.
    EXPECT_EQ(LimitedCalls("member/limitedHire"), std::vector<std::string>{R"({"command":"limitedHire"})"});
}

}  // namespace
