// The mall: the packages page's cells over its table and the claim counts, their claims against the
// local entry service (a refusal and a failed ad give the button back), the page's red dot, the
// tab switch one frame after opening, and the daily free badge cell that only tells.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "game/data/DataBridge.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/shop/mall/MallPagePackages.hpp"
#include "game/shop/mall/MallPanel.hpp"
#include "game/ui/ColorDefine.hpp"
#include "tests/game/shop/mall/MallWorld.hpp"

namespace {

using game::MallPackageItem;
using game::MallPackageType;
using game::MallPagePackages;

// Daily 1 unlimited, daily 2 of limit 2 (an ad package), weekly 1 of limit 1, the one recruit package.
constexpr const char* MALL_TEST_TABLE = R"([
  {"type": 1, "index": 1, "purchaseMethod": 0, "rewards": [{"rewardType": 0, "itemId": 0, "rarity": 0, "count": 100}], "limitCount": 0},
  {"type": 1, "index": 2, "purchaseMethod": 1, "rewards": [{"rewardType": 1, "itemId": 0, "rarity": 0, "count": 5}], "limitCount": 2},
  {"type": 2, "index": 1, "purchaseMethod": 0, "rewards": [{"rewardType": 1, "itemId": 0, "rarity": 0, "count": 9}], "limitCount": 1},
  {"type": 4, "index": 1, "purchaseMethod": 0, "rewards": [{"rewardType": 0, "itemId": 0, "rarity": 0, "count": 7}], "limitCount": 1}])";

// Runs the mall's packages page over a table of four packages, with the local entry service
// answering the claims. SetUp writes that table and puts a player in place of the real ad, which
// notes the scene and answers at once as `adSucceeds` says. OpenPackages opens the mall on the
// page, Cell finds a package by type and index, and Claim taps its button and waits for the
// backend call. The tests then compare labels, dots and buttons with the claim counts held by the
// client and by the backend. They call ServeCurrent before opening the page.
class MallPackagesTest : public malltest::MallWorld {
protected:
    void SetUp() override {
        MallWorld::SetUp();
        WriteTable("MallPackageConfig", MALL_TEST_TABLE);
        // The player is shared by the whole program and captures this fixture, so TearDown has to
        // take it out again.
        game::AdSDK::SetPlayer([this](game::AdSDK::RewardCallback done, const std::string& scene) {
            adScenes.push_back(scene);
            done(adSucceeds, adSucceeds ? "" : "广告加载失败");
        });
    }
    void TearDown() override {
        // Removed before the base is torn down: the lambda would otherwise outlive the fixture it
        // points to.
        game::AdSDK::SetPlayer(nullptr);
        MallWorld::TearDown();
    }
    MallPagePackages* OpenPackages() {
        mall = Open<game::MallPanel>();
        // The caller gets null as well and has to assert on it before using the page.
        if (!mall) return nullptr;
        mall->ShowPage(game::MallPanel::PageType::Packages);
        // ShowPage takes effect a frame later, so the page is fetched after a short run.
        RunFor(0.3);
        return mall->GetPage<MallPagePackages>();
    }
    // Skips cells without a config and gives null when no package matches.
    static MallPackageItem* Cell(MallPagePackages* page, MallPackageType type, int index) {
        for (MallPackageItem* item : page->packageItems())
            if (item->config() && item->config()->type == type && item->config()->index == index) return item;
        return nullptr;
    }
    // Fits claims that reach the backend, accepted or refused. One stopped earlier, by a failed ad
    // or a locked privilege, sends no getPackage and would run into the wait, so those tests tap
    // the button themselves.
    void Claim(MallPackageItem* cell) {
        const std::size_t before = CallsOf("data", "getPackage");
        Tap(cell->m_BuyButton->GetGameObject());
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_TRUE(Until([&] { return CallsOf("data", "getPackage") == before + 1; }));
        RunFor(0.3);
    }

    game::MallPanel* mall = nullptr;
    // Read when the ad is played, so a test can change it after the page is open.
    bool adSucceeds = true;
    std::vector<std::string> adScenes;
};

TEST_F(MallPackagesTest, LimitsCountsAndTheRecruitGroupFollowTheClaims) {
    ServeCurrent();
    MallPagePackages* page = OpenPackages();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->packageItems().size(), 4u);
    MallPackageItem* unlimited = Cell(page, MallPackageType::每日礼包, 1);
    MallPackageItem* twice = Cell(page, MallPackageType::每日礼包, 2);
    MallPackageItem* recruit = Cell(page, MallPackageType::新兵礼包, 1);
    ASSERT_TRUE(unlimited && twice && recruit);
    EXPECT_EQ(twice->m_TitleLabel->GetText(), "每日礼包");
    // The button text follows purchaseMethod: 1 asks for an ad, 0 is free.
    EXPECT_EQ(twice->m_ButtonLabel->GetText(), "观看广告领取");
    EXPECT_EQ(unlimited->m_ButtonLabel->GetText(), "免费领取");
    EXPECT_TRUE(twice->m_AdIcon->ActiveSelf());

    // Unlimited: no count label, never sold out, the dot stays.
    for (int i = 0; i < 3; ++i) {
        // A claim brings up the reward popup, which is closed before the next tap.
        Claim(unlimited);
        CloseRewardPopup();
    }
    // The claims of an unlimited package are still counted; a limit of 0 just never compares as
    // reached.
    EXPECT_EQ(unlimited->boughtCount(), 3);
    EXPECT_FALSE(unlimited->m_BuyCountLabel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(unlimited->m_BoughtObject->ActiveSelf());
    EXPECT_TRUE(unlimited->m_RedDot->ActiveSelf());
    EXPECT_TRUE(unlimited->m_BuyButton->IsInteractable());

    // Limit 2, through the ad: 限购:1 after one claim, sold out after the second.
    EXPECT_EQ(twice->m_BuyCountLabel->GetText(), "限购:" + game::StringExtensions::Colorful("2", game::ColorDefine::SKILL_COLOR));
    Claim(twice);
    CloseRewardPopup();
    EXPECT_EQ(twice->m_BuyCountLabel->GetText(), "限购:" + game::StringExtensions::Colorful("1", game::ColorDefine::SKILL_COLOR));
    EXPECT_FALSE(twice->m_BoughtObject->ActiveSelf());
    Claim(twice);
    CloseRewardPopup();
    // Two claims reach the limit of 2, so the sold-out mark replaces the count label, the dot goes
    // and the button is disabled.
    EXPECT_TRUE(twice->m_BoughtObject->ActiveSelf());
    EXPECT_FALSE(twice->m_BuyButton->IsInteractable());
    EXPECT_FALSE(twice->m_RedDot->ActiveSelf());
    EXPECT_FALSE(twice->m_BuyCountLabel->GetGameObject()->ActiveSelf());
    // The ad's scene is the package's title. The three free claims left no entry, so no ad was
    // played for them.
    EXPECT_EQ(adScenes, (std::vector<std::string>{"每日礼包", "每日礼包"}));

    // The only recruit package: its cell and the group's title go.
    EXPECT_TRUE(page->m_NewPackageTitleGO->ActiveSelf());
    Claim(recruit);
    CloseRewardPopup();
    // The check for the cell and the title comes after a refresh of the page. The group has no
    // other package, so its title has nothing left to head.
    page->Refresh();
    EXPECT_FALSE(recruit->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(page->m_NewPackageTitleGO->ActiveSelf());

    // Client and stored state agree.
    const boost::json::object counts = Stored().at("flags").at("boughtPackageCountDict").as_object();
    // The stored counts are keyed by type, then by index, both written as strings: type 1 is the
    // daily group and type 4 the recruit one.
    EXPECT_EQ(counts.at("1").at("1").to_number<int>(), 3);
    EXPECT_EQ(counts.at("1").at("2").to_number<int>(), 2);
    EXPECT_EQ(counts.at("4").at("1").to_number<int>(), 1);
    EXPECT_EQ(data->flags.boughtPackageCountDict.at(MallPackageType::每日礼包).at(2), 2);
}

TEST_F(MallPackagesTest, ARefusedClaimOrAFailedAdGivesTheButtonBack) {
    ServeCurrent();
    // The stored state has the weekly package claimed already; the client does not know it.
    entry->SetGameData("u1", R"({"flags":{"boughtPackageCountDict":{"2":{"1":1}}}})");
    MallPagePackages* page = OpenPackages();
    ASSERT_NE(page, nullptr);
    MallPackageItem* weekly = Cell(page, MallPackageType::每周礼包, 1);
    ASSERT_NE(weekly, nullptr);
    // The client still believes the package is free to claim, so the call goes out and the refusal
    // comes from the backend.
    Claim(weekly);
    ASSERT_TRUE(Until([&] { return HintShown("已达到限购次数"); }));
    EXPECT_TRUE(weekly->m_BuyButton->IsInteractable());
    // The count must not rise before the backend agrees, or the cell would show a claim that was
    // never granted.
    EXPECT_EQ(weekly->boughtCount(), 0);

    RunFor(2.5);  // the toast gone
    adSucceeds = false;
    MallPackageItem* ad = Cell(page, MallPackageType::每日礼包, 2);
    // Tapped directly, because a failed ad ends the claim before any call is sent.
    Tap(ad->m_BuyButton->GetGameObject());
    ASSERT_TRUE(Until([&] { return HintShown("广告加载失败"); }));
    EXPECT_TRUE(ad->m_BuyButton->IsInteractable());
    // This one call is the refused weekly claim; the failed ad added none.
    EXPECT_EQ(CallsOf("data", "getPackage"), 1u);
}

// Three packages decide the dot: daily 1, daily 2 and weekly 1. It stays while one of them is
// unclaimed, so two claims out of three still show it. One claim of daily 1 is enough here,
// although its own cell keeps a dot because the package is unlimited.
TEST_F(MallPackagesTest, ThePageDotWantsDailyOneAndTwoAndWeeklyOne) {
    struct Case {
        std::vector<std::pair<MallPackageType, int>> claimed;
        bool dot;
    } cases[] = {
        {{}, true},
        {{{MallPackageType::每日礼包, 1}, {MallPackageType::每日礼包, 2}}, true},
        {{{MallPackageType::每日礼包, 1}, {MallPackageType::每周礼包, 1}}, true},
        {{{MallPackageType::每日礼包, 1}, {MallPackageType::每日礼包, 2}, {MallPackageType::每周礼包, 1}}, false},
    };
    for (const Case& c : cases) {
        // The cases share one state, so the claims of the case before are cleared first.
        data->flags.boughtPackageCountDict.clear();
        for (auto [type, index] : c.claimed) data->flags.boughtPackageCountDict[type][index] = 1;
        EXPECT_EQ(MallPagePackages::CheckRedDot(), c.dot) << c.claimed.size();
    }
    // A zero count is no claim.
    data->flags.boughtPackageCountDict[MallPackageType::每日礼包][2] = 0;
    // The entry exists but holds 0, so the check has to read the count and not merely look for the
    // key.
    EXPECT_TRUE(MallPagePackages::CheckRedDot());
    game::DataBridge::logisticsExp.SetValue(0);
    // With the logistics experience at 0 the panel as a whole still shows its dot while the
    // packages page has one.
    EXPECT_TRUE(game::MallPanel::CheckRedDot());
}

TEST_F(MallPackagesTest, ShowPageSwitchesOnTheNextFrame) {
    ServeCurrent();
    ASSERT_NE(OpenPackages(), nullptr);
    ASSERT_NE(dynamic_cast<MallPagePackages*>(mall->currentPage()), nullptr);
    mall->ShowPage(game::MallPanel::PageType::Logistics);
    // The old page must still be current right after the call; code that needs the new page has to
    // wait for a later frame.
    EXPECT_NE(dynamic_cast<MallPagePackages*>(mall->currentPage()), nullptr) << "not in the same frame";
    Step(2);
    EXPECT_NE(dynamic_cast<game::LogisticsServicePage*>(mall->currentPage()), nullptr);
}

TEST_F(MallPackagesTest, TheDailyBadgeCellOnlyTellsAndGrantsNothing) {
    // The cell is put together by hand, so the label and objects have to be assigned before Init
    // fills them.
    engine::GameObject* root = engine::GameObject::CreateUI("MallRechargeDailyItemTest", nullptr);
    auto* cell = root->AddComponent<game::MallRechargeDailyItem>();
    cell->countText = game::MakeLabel("Count", root, "");
    cell->getGo = engine::GameObject::CreateUI("Get", root);
    cell->notGetGo = engine::GameObject::CreateUI("NotGet", root);
    cell->redDot = engine::GameObject::CreateUI("RedDot", root);
    cell->Init();
    EXPECT_EQ(cell->countText->GetText(), "20");
    EXPECT_TRUE(cell->notGetGo->ActiveSelf());
    EXPECT_TRUE(cell->redDot->ActiveSelf());
    const int badges = game::DataBridge::snowFoxBadge.Value();
    // The click neither adds badges nor sets the received flag; the test sets the flag itself
    // below.
    cell->OnClick();
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), badges);
    EXPECT_FALSE(data->flags.mallRechargeDailyReceived);
    data->flags.mallRechargeDailyReceived = true;
    // The cell does not look at the flag until its status is refreshed, which then swaps the two
    // objects and hides the dot.
    cell->RefreshStatus();
    EXPECT_TRUE(cell->getGo->ActiveSelf());
    EXPECT_FALSE(cell->redDot->ActiveSelf());
    cell->OnClick();
    RunFor(0.1);
    // Once the flag is set, a click answers with the already-received text.
    EXPECT_TRUE(HintShown(Tr("已领取每日福利描述")));
    // The root was created without a parent, so the test removes it itself.
    engine::GameObject::Destroy(root);
}

TEST_F(MallPackagesTest, TheBTEditionClaimsAPackageOnlyWithThePackagePrivilege) {
    game::GlobalDefine::isBTServer = true;
    data->topChapter = 1;
    // One level short of 1-20, which opens the privilege.
    data->topLevel = 19;
    ServeCurrent();
    MallPagePackages* page = OpenPackages();
    ASSERT_NE(page, nullptr);
    MallPackageItem* ad = Cell(page, MallPackageType::每日礼包, 2);
    ASSERT_NE(ad, nullptr);
    // In this edition the ad package shows the privilege's name and no ad icon.
    EXPECT_EQ(ad->m_ButtonLabel->GetText(), "礼包特权");
    EXPECT_FALSE(ad->m_AdIcon->ActiveSelf());
    // Tapped directly: the locked privilege stops the claim before a call, so Claim would wait in
    // vain.
    Tap(ad->m_BuyButton->GetGameObject());
    ASSERT_TRUE(Until([&] { return HintShown("通关1-20解锁"); }));
    EXPECT_EQ(CallsOf("data", "getPackage"), 0u);
    EXPECT_FALSE(ad->m_BuyButton->IsInteractable()) << "until the next page refresh";
    // The locked claim leaves the button disabled, and the refresh of the page enables it again.
    page->Refresh();
    EXPECT_TRUE(ad->m_BuyButton->IsInteractable());

    data->topLevel = 20;
    // The backend gets the client's whole state, so that both sides have level 20 when the claim
    // arrives.
    entry->SetGameData("u1", engine::json::ToJson(*data, game::JsonDefaults::Settings()));
    RunFor(2.5);  // the toast gone
    Claim(ad);
    CloseRewardPopup();
    EXPECT_EQ(ad->boughtCount(), 1);
    // The claim is stored under type 1, index 2, matching the count the cell shows.
    EXPECT_EQ(Stored().at("flags").at("boughtPackageCountDict").at("1").at("2").to_number<int>(), 1);
}

}  // namespace
