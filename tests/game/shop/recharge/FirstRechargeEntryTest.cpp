// The main view's first-recharge entry in the "BT" edition: it opens the daily gifts, shows while a
// day is left to claim and lights while an unlocked day is unclaimed.
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/shop/mall/MallPanel.hpp"
#include "game/shop/recharge/FirstRechargeGiftPanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "tests/game/progression/MainViewFixture.hpp"

namespace {

// Walks the main view's first-recharge entry through the claim states of two daily gifts. The gift
// rows, the recharge total and its time are set before the view opens; each case then changes the
// claimed days and the clock and asks the view to check the entry again. The edition flag is
// global, so TearDown clears it for the tests that follow.
class FirstRechargeEntryTest : public hubtest::MainViewTest {
protected:
    void TearDown() override {
        game::GlobalDefine::isBTServer = false;
        MainViewTest::TearDown();
    }
};

TEST_F(FirstRechargeEntryTest, TheBTEntryOpensTheDailyGiftsAndFollowsTheirDays) {
    game::GlobalDefine::isBTServer = true;
    game::RegisterMallContent();
    auto row = [](int day) {
        auto r = std::make_shared<game::FirstRechargeGiftConfigBT>();
        r->day = day;
        return r;
    };
    // Two rows with only their day set are enough: one open at once, one still locked.
    game::FirstRechargeGiftPanelBT::SetConfigs({row(1), row(2)});
    const auto start = std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + std::chrono::hours(9);
    engine::Clock::SetUtcNow(start + std::chrono::hours(1));
    data->statData.totalRecharge = 10;
    data->flags.firstRechargeTimeBT = start;
    game::MainViewPanel* view = OpenView();
    game::UIItem* item = Item(Side(game::MainViewPanel::FIRST_RECHARGE_ITEM));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetGameObject()->GetComponent<game::ShowPanelOnClick>()->panelName, "FirstRechargeGiftPanelBT");
    // The recharge is at 17:00 at UTC+8. One hour later is still day 1, so with day 1 claimed the
    // entry stays for day 2 but is unlit; seven hours later is midnight there, day 2 opens and the
    // dot returns. With both claimed it hides.
    struct Case {
        std::vector<int> received;
        int hoursLater;
        bool shown, dot;
    } cases[] = {{{}, 1, true, true}, {{1}, 1, true, false}, {{1}, 7, true, true}, {{1, 2}, 7, false, false}};
    for (const Case& c : cases) {
        data->flags.receivedFirstRechargeGiftBT = c.received;
        engine::Clock::SetUtcNow(start + std::chrono::hours(c.hoursLater));
        view->FirstRechargeGiftReceivedCheck();
        EXPECT_EQ(item->GetGameObject()->ActiveSelf(), c.shown) << c.received.size() << " " << c.hoursLater;
        EXPECT_EQ(item->ShowRedDot(), c.dot) << c.received.size() << " " << c.hoursLater;
    }
}

}  // namespace
