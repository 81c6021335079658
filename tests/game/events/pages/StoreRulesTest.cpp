// The rules of the store and package cells a test reads without a page: limits, texts, dates, the
// centre's offered goods and the vehicles' rarity.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/i18n/Localization.hpp"
#include "game/data/MaterialData.hpp"
#include "game/events/pages/EventPackageItems.hpp"
#include "game/events/pages/EventStoreItems.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "tests/game/events/EventWorld.hpp"

namespace {

using game::EventPackageRules;
using game::EventStoreRules;

// A reward with just the fields these rules read. Rarity defaults to 0, so tests that depend on it
// pass their own value.
game::Reward StoreReward(game::RewardType type, int id, int rarity = 0) {
    game::Reward r;
    r.rewardType = type;
    r.itemId = id;
    r.rarity = rarity;
    return r;
}

std::string StoreGold(int n) { return game::StringExtensions::Colorful(std::to_string(n), game::ColorDefine::SKILL_COLOR); }

// A limit of zero or below means no limit, whatever was bought. Otherwise the row stays open while
// bought is below the limit, and the label shows the difference: 3 allowed and 2 bought leave 1.
TEST(StoreRulesTest, TheLimitDecidesTheLabelAndWhetherTheRowCanBeBought) {
    const struct {
        int limitCount;
        int bought;
        bool canBuy;
        std::string label;
    } cases[] = {
        {0, 0, true, ""},
        {0, 50, true, ""},
        {-1, 3, true, ""},
        {3, 0, true, "限购" + StoreGold(3) + "次"},
        {3, 2, true, "限购" + StoreGold(1) + "次"},
        {3, 3, false, ""},
        {1, 1, false, ""},
    };
    // Pins the markup as a literal once. The expected labels are built with the same helper as
    // StoreGold, so without this line a change of colour or tag would go unnoticed.
    EXPECT_EQ(StoreGold(1), "<color=#FFD700>1</color>");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.limitCount) + " " + std::to_string(c.bought));
        EXPECT_EQ(EventStoreRules::CanBuy(c.limitCount, c.bought), c.canBuy);
        // The text is checked only for rows that can be bought; the empty label of the sold-out
        // cases is not compared.
        if (c.canBuy) {
            EXPECT_EQ(EventStoreRules::LimitText(c.limitCount, c.bought), c.label);
        }
    }
}

TEST(StoreRulesTest, AMissingKeyCountsZero) {
    const std::map<int, int> counts{{2, 4}};
    EXPECT_EQ(EventStoreRules::BoughtCount(&counts, 2), 4);
    EXPECT_EQ(EventStoreRules::BoughtCount(&counts, 0), 0);
    // A null map is accepted and counts as nothing bought.
    EXPECT_EQ(EventStoreRules::BoughtCount(nullptr, 2), 0);
}

TEST(StoreRulesTest, TheDateLabelEndsOnTheDayAfterTheEndInTheTimesOwnOffset) {
    using engine::text::DateTime;
    // The end moves on by one calendar day whatever its time of day: 28 February 2028 at noon
    // gives the 29th, as 2028 is a leap year. In the last row a conversion to UTC+8 would give
    // 3月2日-3月11日 instead.
    const struct {
        DateTime start, end;
        const char* label;
    } cases[] = {
        {DateTime::FromDate(2027, 1, 25, 0, 0, 0, 0, 480), DateTime::FromDate(2027, 1, 31, 23, 59, 59, 0, 480), "1月25日-2月1日"},
        {DateTime::FromDate(2026, 12, 20, 0, 0, 0, 0, 480), DateTime::FromDate(2026, 12, 31, 23, 59, 59, 0, 480), "12月20日-1月1日"},
        {DateTime::FromDate(2028, 2, 20, 0, 0, 0, 0, 480), DateTime::FromDate(2028, 2, 28, 12, 0, 0, 0, 480), "2月20日-2月29日"},
        // 16:30 at UTC is the next day at UTC+8: the offset the times carry decides.
        {DateTime::FromDate(2027, 3, 1, 16, 30, 0, 0, 0), DateTime::FromDate(2027, 3, 9, 16, 30, 0, 0, 0), "3月1日-3月10日"},
    };
    for (const auto& c : cases) EXPECT_EQ(EventStoreRules::DateLabel({c.start, c.end}), c.label);
}

// Two lookups, each with its own bounds: choices[index - 1] gives a position, and goods[position]
// the offer. Index 2 with choices {2, 1} reads 1 and offers 409030. Index 0 has no position before
// the first, so it offers nothing.
TEST(StoreRulesTest, TheCentreRowOffersTheChosenAlternativeAndNothingOutsideEitherList) {
    game::ActivityCenterStoreConfig row;
    row.index = 1;
    for (int id : {409001, 409030, 409017}) row.goods.push_back(StoreReward(game::RewardType::物品, id));
    const struct {
        int index;
        std::vector<int> choices;
        std::optional<int> offered;
    } cases[] = {
        {1, {2, 0, 1}, 409017},
        {1, {0}, 409001},
        {2, {2, 1}, 409030},
        {1, {}, std::nullopt},      // the centre's data never came
        {3, {2, 0}, std::nullopt},  // no choice for its position
        {1, {3, 0}, std::nullopt},  // a choice past its goods
        {1, {-1}, std::nullopt},
        {0, {1, 1}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        row.index = c.index;
        const std::optional<game::Reward> goods = EventStoreRules::CenterGoods(row, c.choices);
        // Has to be an ASSERT: it ensures that c.offered holds a value wherever goods does, before
        // it is dereferenced below.
        ASSERT_EQ(goods.has_value(), c.offered.has_value());
        if (goods) {
            EXPECT_EQ(goods->itemId, *c.offered);
        }
    }
}

TEST(StoreRulesTest, ThePurchaseToastNamesTheItemInItsRarityColour) {
    // The expected text is Chinese, so the language is fixed first and the test stops if it can't
    // be set.
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("zh-CN"));
    game::MaterialData item;
    item.id = 409001;
    item.name = "招募券";
    item.rarity = 4;
    item.count = 3;
    EXPECT_EQ(EventStoreRules::PurchaseToast(item),
              "获得 " + game::StringExtensions::Colorful("招募券", game::RarityItem::GetRarityColor(4)) + " ×3");
}

// Both texts show what is left, 3 - 1 = 2, but only the first has a daily form. Without a limit
// both are empty, even for a daily package.
TEST(StoreRulesTest, PackageLimitTextsAsEachEventWritesThem) {
    const struct {
        int limitCount, bought;
        bool isDaily;
        std::string ta, soa;
    } cases[] = {
        {3, 1, true, "每日限购" + StoreGold(2) + "次", "限购:" + StoreGold(2)},
        {3, 1, false, "限购" + StoreGold(2) + "次", "限购:" + StoreGold(2)},
        {5, 0, false, "限购" + StoreGold(5) + "次", "限购:" + StoreGold(5)},
        {0, 0, true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ta);
        EXPECT_EQ(EventPackageRules::LimitText(c.limitCount, c.bought, c.isDaily), c.ta);
        EXPECT_EQ(EventPackageRules::SOALimitText(c.limitCount, c.bought), c.soa);
    }
    // With limit 0 nine purchases close nothing, while with limit 3 the third one does.
    EXPECT_TRUE(EventPackageRules::CanBuy(0, 9));
    EXPECT_TRUE(EventPackageRules::CanBuy(3, 2));
    EXPECT_FALSE(EventPackageRules::CanBuy(3, 3));
}

// Needs the world fixture, unlike the plain tests above, because the cars' rarity is read from a
// table.
class StoreVehicleRarityTest : public eventtest::EventWorldTest {};

TEST_F(StoreVehicleRarityTest, AVehicleGoodsTakesItsCarsRarityOnlyWhereAsked) {
    WriteTable("CarConfig", R"([{"id": 1, "name": "越野车", "rarity": 4}, {"id": 2, "name": "装甲车", "rarity": 5}])");
    using game::RewardType;
    // Each reward starts with a rarity that differs from the expected result wherever a lookup
    // should replace it, so a skipped lookup shows.
    const std::vector<game::Reward> goods{StoreReward(RewardType::车辆, 2, 1), StoreReward(RewardType::车辆, 77, 3),
                                          StoreReward(RewardType::物品, 409001, 2)};
    // With the flag set, car 2 gives its 5 in place of 1. For the unknown car 77 the rarity
    // becomes 0 and does not fall back to the 3 it came with.
    const std::vector<game::Reward> travel = EventPackageRules::ShownGoods(goods, true);
    ASSERT_EQ(travel.size(), 3u);
    EXPECT_EQ(travel[0].rarity, 5);
    EXPECT_EQ(travel[1].rarity, 0);  // no such car
    EXPECT_EQ(travel[2].rarity, 2);  // not a vehicle
    // Without the flag the goods keep the rarities they were given, even for a car that the table
    // knows.
    const std::vector<game::Reward> shown = EventPackageRules::ShownGoods(goods, false);
    EXPECT_EQ(shown[0].rarity, 1);
    EXPECT_EQ(shown[1].rarity, 3);
}

}  // namespace
