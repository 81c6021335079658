// The sign-in pages: the day shown on opening and after claims, the button and its dot, browsing
// with the arrows, an ended event and a refused claim; the record is read from GameData::current.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/events/core/TA04Panel.hpp"
#include "game/events/core/TimedActivity01Panel.hpp"
#include "game/events/pages/EventSignInPages.hpp"
#include "game/ui/RedDot.hpp"
#include "tests/game/events/missions/EventClaimWorld.hpp"

namespace {

using game::TA01SignInPage;

// Each row is one day, its index counted from zero, so index 0 is shown as 第1天. The number of
// rewards sets how many cells the page shows: two for days 1 and 4, three for day 5, one for the
// others. The bracketed marks in the expected strings follow from these counts, so a change here
// changes them too.
constexpr const char* SIGN_IN_SEVEN_DAYS = R"([
    {"index": 0, "rewards": [{"rewardType": 0, "count": 100}, {"rewardType": 4, "itemId": 409018, "count": 1}]},
    {"index": 1, "rewards": [{"rewardType": 0, "count": 200}]},
    {"index": 2, "rewards": [{"rewardType": 0, "count": 300}]},
    {"index": 3, "rewards": [{"rewardType": 0, "count": 400}, {"rewardType": 2, "count": 4}]},
    {"index": 4, "rewards": [{"rewardType": 0, "count": 500}, {"rewardType": 2, "count": 5}, {"rewardType": 4, "itemId": 409018, "count": 5}]},
    {"index": 5, "rewards": [{"rewardType": 0, "count": 600}]},
    {"index": 6, "rewards": [{"rewardType": 0, "count": 700}]}])";

// Runs the page inside its real panel. A test loads the entries, sets the sign-in record and opens
// the page with OpenSignIn, then compares the one-line summary from Shown before and after claims.
class SignInPageTest : public claimtest::EventClaimWorldTest {
protected:
    void SetUp() override {
        EventClaimWorldTest::SetUp();
        WriteTable("TA01SignInConfig", SIGN_IN_SEVEN_DAYS);
        WriteTable("TA04SignInConfig", SIGN_IN_SEVEN_DAYS);
    }
    // The record must be set before the panel opens, because the page picks its first day from it.
    // signInIndex counts the days already claimed and so is also the index of the next one; a
    // claim is open while it is below loginDays. With 3 and 5 the page opens on day 4 and two
    // claims are left.
    TA01SignInPage* OpenSignIn(int signInIndex, int loginDays) {
        game::GameData::current->TA01Data.signInIndex = signInIndex;
        game::GameData::current->TA01Data.loginDays = loginDays;
        return OpenPage<game::TimedActivity01Panel, TA01SignInPage>();
    }
    // What the page shows: day label, arrows, button text and state, dot, received marks of the shown cells.
    static std::string Shown(TA01SignInPage* page) {
        // Builds one string so that a mismatch shows the whole state at once. "第4天签到奖励 <> 签到 on
        // dot [oo]" means day 4, both arrows visible, the button usable with its dot, and two
        // rewards not yet received. A hidden arrow is written as "-".
        engine::GameObject* root = page->GetGameObject();
        std::string text = root->FindChild("DayIndexLabel")->GetComponent<engine::Text>()->GetText();
        text += root->FindChild("LeftArrow")->ActiveSelf() ? " <" : " -";
        text += root->FindChild("RightArrow")->ActiveSelf() ? ">" : "-";
        auto* button = root->FindChild("SignInButton")->GetComponent<engine::Button>();
        text += " " + ButtonText(button) + (button->Interactable() ? " on" : " off");
        text += root->Find("SignInButton/RedDot")->GetComponent<game::RedDot>()->IsShow() ? " dot" : "";
        text += " [";
        // Cells stay in the list when a shorter day is shown, so inactive ones are skipped;
        // otherwise their old marks would be counted.
        for (const auto& cell : page->rewardItems())
            if (cell && cell->GetGameObject()->ActiveSelf()) text += cell->isGot() ? "x" : "o";
        return text + "]";
    }
    // Claims with the button and lets the reward panel show, then closes it.
    void Claim(TA01SignInPage* page) {
        Press(page->GetGameObject()->FindChild("SignInButton")->GetComponent<engine::Button>());
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after the call still run.
        ASSERT_TRUE(Until([] { return ShownRewardPanel() != nullptr; }));
        ASSERT_TRUE(Settle());
        ShownRewardPanel()->HideSelf();
        Step(30);  // past the cloud client's repeat guard
    }
};

TEST_F(SignInPageTest, TheDayShownAndTheButtonFollowTheClaims) {
    const struct {
        int signInIndex;
        int loginDays;
        int claims;
        // Needs claims + 1 entries, since the loop reads the entry at i + 1 after claim i.
        std::vector<std::string> shown;  // on opening, then after each claim
    } cases[] = {
        {0, 1, 1, {"第1天签到奖励 -> 签到 on dot [oo]", "第1天签到奖励 -> 已领取 off [xx]"}},
        {3, 5, 2, {"第4天签到奖励 <> 签到 on dot [oo]", "第5天签到奖励 <> 签到 on dot [ooo]", "第5天签到奖励 <> 已领取 off [xxx]"}},
        {7, 9, 0, {"第7天签到奖励 <- 已领取 off [x]"}},
    };
    // The row {3, 5, 2} opens on day 4. The first claim moves the index to 4, still below 5, so
    // day 5 is offered. The second makes it 5, nothing is left, and the page stays on day 5 with
    // its marks set and the button off.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.signInIndex) + "/" + std::to_string(c.loginDays));
        LoadEntries();
        // Only the difference from this count is compared, so calls logged earlier don't matter.
        const std::size_t sent = Claims("timedActivity01", "signIn").size();
        TA01SignInPage* page = OpenSignIn(c.signInIndex, c.loginDays);
        ASSERT_NE(page, nullptr);
        page->Refresh();
        EXPECT_EQ(Shown(page), c.shown[0]);
        for (int i = 0; i < c.claims; ++i) {
            Claim(page);
            EXPECT_EQ(Shown(page), c.shown[static_cast<std::size_t>(i) + 1]);
        }
        EXPECT_EQ(game::GameData::current->TA01Data.signInIndex, c.signInIndex + c.claims);
        EXPECT_EQ(Claims("timedActivity01", "signIn").size() - sent, static_cast<std::size_t>(c.claims));
        game::UIManager::ReleasePanel(game::UIManager::FindPanel<game::TimedActivity01Panel>());
        Step(30);
        // Rebuilds the world by hand for the next row. The order leaves a finished SetUp behind,
        // which the framework's own TearDown after the test body then matches.
        TearDown();
        SetUp();
    }
}

TEST_F(SignInPageTest, AClaimAppliesTheDaysCurrencyAndTheGrantedItems) {
    LoadEntries();
    // The reply names only the item, so the 100 gold checked below has to come from the day's row
    // in the table. The item is in both the row and the reply, yet the warehouse must end with 1,
    // not 2.
    SetClaimReply(Ok(R"([{"$type": "MaterialData", "id": 409018, "count": 1}])"));
    TA01SignInPage* page = OpenSignIn(0, 1);
    ASSERT_NE(page, nullptr);
    const game::BigInteger gold = game::DataBridge::gold.Value();
    Claim(page);
    EXPECT_EQ(game::DataBridge::gold.Value(), game::BigInteger(gold + 100));
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409018), 1);
    // The request carries no day: the client doesn't tell the backend which one it claims.
    EXPECT_EQ(Claims("timedActivity01", "signIn").front(), R"({"command":"timedActivity01","operation":"signIn"})");
}

TEST_F(SignInPageTest, BrowsingShowsDaysWithoutMarksLeavesTheButtonAndStopsAtBothEnds) {
    LoadEntries();
    // One day is claimed and the second is open. Days below the index show received marks, later
    // ones don't, while the button keeps describing the open claim whichever day is viewed.
    TA01SignInPage* page = OpenSignIn(1, 2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(page), "第2天签到奖励 <> 签到 on dot [o]");
    page->Previous();
    EXPECT_EQ(Shown(page), "第1天签到奖励 -> 签到 on dot [xx]");
    // Already on the first day, so this step must leave the index at 0.
    page->Previous();
    EXPECT_EQ(page->currentRewardIndex(), 0);
    // More steps than there are days: from 0 the index must stop at 6 and not wrap around.
    for (int i = 0; i < 10; ++i) page->Next();
    EXPECT_EQ(page->currentRewardIndex(), 6);
    EXPECT_EQ(Shown(page), "第7天签到奖励 <- 签到 on dot [o]");
    page->Previous();
    page->Previous();
    EXPECT_EQ(Shown(page), "第5天签到奖励 <> 签到 on dot [ooo]");
    page->Next();
    EXPECT_EQ(Shown(page), "第6天签到奖励 <> 签到 on dot [o]") << "a day of one reward hides the other cells";
}

TEST_F(SignInPageTest, AnEndedEventToastsWithoutACallAndARefusalKeepsTheIndex) {
    LoadEntries();
    TA01SignInPage* page = OpenSignIn(0, 3);
    ASSERT_NE(page, nullptr);
    // Three days are claimable here, so the refusal comes from the backend's reply and not from
    // the page's own check.
    SetClaimReply(Refused("没有可领取的签到奖励"));
    Press(page->GetGameObject()->FindChild("SignInButton")->GetComponent<engine::Button>());
    ASSERT_TRUE(Until([] { return HintShown("没有可领取的签到奖励"); }));
    EXPECT_EQ(game::GameData::current->TA01Data.signInIndex, 0);
    EXPECT_EQ(ShownRewardPanel(), nullptr);
    EXPECT_EQ(Shown(page), "第1天签到奖励 -> 签到 on dot [oo]");

    SetNow(eventtest::EVENT_END + engine::text::TimeSpan(0, 1, 0, 0));
    // Days are still unclaimed, so it is the passed end alone that turns the dot off.
    EXPECT_FALSE(TA01SignInPage::CheckRedDot());
    const std::size_t calls = Claims("timedActivity01", "signIn").size();
    // Lets the repeat guard from the refused press run out; otherwise the guard could be what
    // keeps the second call from being sent.
    Step(30);
    Press(page->GetGameObject()->FindChild("SignInButton")->GetComponent<engine::Button>());
    Step(3);
    EXPECT_TRUE(HintShown("活动已结束"));
    EXPECT_EQ(Claims("timedActivity01", "signIn").size(), calls);
}

TEST_F(SignInPageTest, ThePageReadsTheRecordOfGameDataCurrentAtEachUse) {
    LoadEntries();
    TA01SignInPage* page = OpenSignIn(0, 1);
    ASSERT_NE(page, nullptr);
    // A full copy in a new object, so the record the page opened with keeps index 0. A page
    // holding on to that one would still show day 1.
    auto fresh = std::make_shared<game::GameData>(*game::GameData::current);
    fresh->TA01Data.signInIndex = 2;
    fresh->TA01Data.loginDays = 4;
    game::GameData::current = fresh;  // a record fetched anew
    page->Refresh();
    EXPECT_EQ(Shown(page), "第3天签到奖励 <> 签到 on dot [o]");
    Claim(page);
    // The claim must also be written to the new record, moving it from 2 to 3.
    EXPECT_EQ(fresh->TA01Data.signInIndex, 3);
}

}  // namespace
