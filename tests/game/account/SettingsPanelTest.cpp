/*
 * Runs the settings panel on a simulated screen against scripted backend answers, and checks what
 * its controls change in settings, audio, frame rate, language and player data. Following a
 * rewarded link opens its address and arms that button's mark, and the claim goes out when the
 * game resumes from a pause. Success records the reward type and disarms the mark, while a refusal
 * leaves it armed for the next return. Redeemed rewards take another path: they wait in a popup
 * and are applied as it starts to hide.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/media/Audio.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/SettingsPanel.hpp"
#include "game/app/ApplicationManager.hpp"
#include "game/app/SettingsManager.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/reward/CurrencyReceivedPanel.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/ui/UIContent.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using engine::Application;
using game::DataBridge;
using game::GameData;
using game::SettingRewardType;
using game::SettingsPanel;
using game::UIManager;

// Opens the panel before the test body runs. A test that then changes the player data directly has
// to refresh whatever the panel has already drawn.
class SettingsPanelTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        panel = Open<SettingsPanel>();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The edition flag is static, so it is put back here to keep one test from changing the
        // next.
        game::GlobalDefine::isBTServer = false;
        ScreenWorldTest::TearDown();
    }
    // The path is relative to the panel's own object. Returns null when the object or the
    // component is absent, so callers that dereference the result depend on the path being right.
    template <class T>
    T* Element(const std::string& path) const {
        engine::GameObject* go = panel->GetGameObject()->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    game::SettingRewardItem* Mark(const std::string& button) const {
        return Element<game::SettingRewardItem>("Window/SocialButtonGroup/" + button + "/RewardItem");
    }
    // The player comes back to the game after following a link.
    void ReturnToGame() {
        Application::pauseChanged.Invoke(true);
        Application::pauseChanged.Invoke(false);
    }
    static bool CurrencyPanelShown() { return UIManager::IsPanelShow<game::CurrencyReceivedPanel>(); }
    // Returns a reference into the current game data, so each call reads the live list and not a
    // snapshot.
    static const std::vector<SettingRewardType>& Received() { return GameData::current->flags.settingRewardReceived; }

    // Points to the panel opened last. A test that hides and reopens the panel must assign it
    // again.
    SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, TheScreenListsTheSwitchesAndHidesTheBindingButtons) {
    RunFor(0.5);  // the show animation
    const std::string picture = engine::Display::Picture();
    // The picture is text that names each element by kind and full path, so this checks both that
    // the control is a toggle and where it sits.
    for (const char* name : {"BgmToggle", "SeToggle", "PushToggle", "LowPowerToggle"})
        EXPECT_NE(picture.find(std::string("toggle UIRoot/PanelRoot/Normal/SettingsPanel/Window/") + name),
                  std::string::npos)
            << name << "\n"
            << picture;
    EXPECT_EQ(picture.find("BindWithGoogleButton"), std::string::npos);
    EXPECT_EQ(picture.find("BindWithAppleButton"), std::string::npos);
}

TEST_F(SettingsPanelTest, MusicOffMutesAtOnceAndReachesTheFileWhenThePanelCloses) {
    Element<engine::Toggle>("Window/BgmToggle")->SetIsOn(false);
    EXPECT_TRUE(engine::Audio::IsPlaylistMuted());
    Element<engine::Toggle>("Window/SeToggle")->SetIsOn(false);
    EXPECT_TRUE(engine::Audio::IsBusMuted(engine::Audio::SE_BUS));
    EXPECT_FALSE(std::filesystem::exists(game::SettingsManager::SettingsPath())) << "nothing is written while open";

    // Hiding is what leads to the write, and the time that follows lets it finish before the file
    // is looked for.
    panel->HideSelf();
    RunFor(1);
    ASSERT_TRUE(std::filesystem::exists(game::SettingsManager::SettingsPath()));
    game::SettingsManager::Reset();  // read the file again
    EXPECT_FALSE(game::SettingsManager::settingsData().bgmSwitch);
    EXPECT_FALSE(game::SettingsManager::settingsData().seSwitch);

    // The reopened panel must take its toggles from the stored values: music stays off, and push,
    // which was not touched, is still on.
    panel = Open<SettingsPanel>();
    EXPECT_FALSE(Element<engine::Toggle>("Window/BgmToggle")->IsOn());
    EXPECT_TRUE(Element<engine::Toggle>("Window/PushToggle")->IsOn());
}

TEST_F(SettingsPanelTest, TheLanguageSwitchCyclesThroughTheCodes) {
    const std::vector<std::string> codes = panel->languageCodes();
    // Stops the test here if there are fewer than two codes, because the cases below read
    // codes[1].
    ASSERT_GE(codes.size(), 2u);
    struct Case {
        std::string current;
        std::string expected;
    };
    // Loads an empty table for a code outside the panel's list, so that the loop can make it the
    // current language.
    engine::Localization::LoadTable("xx-unlisted", "{}");
    // With codes a, b and c, the first case goes from a to b and the second wraps from c to a.
    const Case cases[] = {
        {codes[0], codes[1]},
        {codes.back(), codes[0]},
        {"xx-unlisted", codes[1]},  // a code the panel does not list goes to the second
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        ASSERT_TRUE(engine::Localization::SetCurrentLanguage(c.current));
        panel->SwitchLanguage();
        EXPECT_EQ(engine::Localization::CurrentLanguage(), c.expected);
        EXPECT_EQ(game::SettingsManager::settingsData().language, c.expected);
    }
}

TEST_F(SettingsPanelTest, FollowingTheQqLinkClaimsItsRewardOnceOnReturn) {
    // The reply body is the number of badges granted, so 20 must raise the badge count by exactly
    // 20.
    Answer("data", "receiveSettingReward", [](const backend::CallContext&) { return Ok("20"); });
    const int before = DataBridge::snowFoxBadge.Value();
    panel->OnQqButtonClick();
    ASSERT_FALSE(Application::OpenedURLs().empty());
    EXPECT_EQ(Application::OpenedURLs().back(), SettingsPanel::QQGroupUrl());
    EXPECT_EQ(panel->currentRewardItem(), Mark("QqButton"));

    ReturnToGame();
    // The claim is asynchronous, so the test waits for the currency panel before it checks the
    // request and the player data.
    ASSERT_TRUE(Until([] { return CurrencyPanelShown(); }));
    ASSERT_EQ(Calls("receiveSettingReward").size(), 1u);
    EXPECT_NE(Calls("receiveSettingReward")[0].find("\"rewardType\":0"), std::string::npos);
    EXPECT_EQ(Received(), std::vector<SettingRewardType>{SettingRewardType::QQ});
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), before + 20);
    EXPECT_FALSE(Mark("QqButton")->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->currentRewardItem(), nullptr);

    // The reward is already recorded, so a second visit arms nothing. The wait afterwards gives an
    // unwanted request time to show up before the calls are counted.
    panel->OnQqButtonClick();
    ReturnToGame();
    RunFor(0.5);
    EXPECT_EQ(Calls("receiveSettingReward").size(), 1u) << "a claimed link asks nothing";
}

TEST_F(SettingsPanelTest, AFailedClaimStaysArmedAndIsAskedAgain) {
    Answer("data", "receiveSettingReward", [](const backend::CallContext&) { return Refused("稍后再试"); });
    panel->OnWeiboButtonClick();
    ReturnToGame();
    ASSERT_TRUE(Until([] { return !Hints().empty(); }));
    // The backend's refusal text is shown to the player as it is. Nothing is recorded, and the
    // mark stays current.
    EXPECT_EQ(Hints(), std::vector<std::string>{"稍后再试"});
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(panel->currentRewardItem(), Mark("WeiboButton"));

    // Replaces the refusal for the same call. A grant of 0 still counts as success, so the type is
    // recorded although there is nothing to show.
    Answer("data", "receiveSettingReward", [](const backend::CallContext&) { return Ok("0"); });
    RunFor(0.3);  // past the repeat guard
    // The button is not pressed again: the mark left armed by the refusal is enough to send the
    // second request.
    ReturnToGame();
    ASSERT_TRUE(Until([] { return !Received().empty(); }));
    EXPECT_EQ(Calls("receiveSettingReward").size(), 2u);
    EXPECT_EQ(Received(), std::vector<SettingRewardType>{SettingRewardType::WeiBo});
    RunFor(0.5);
    EXPECT_FALSE(CurrencyPanelShown()) << "no badges, no currency panel";
}

TEST_F(SettingsPanelTest, AClaimedLinkAndTheFacebookButtonArmNothing) {
    // Written after the panel opened, so the mark has to be refreshed by hand before it counts as
    // claimed.
    GameData::current->flags.settingRewardReceived.push_back(SettingRewardType::Rating);
    Step(2);
    Mark("ScoreButton")->RefreshReceiveStatus();
    panel->OnScoreButtonClick();
    // A claimed link still opens its page; it just no longer arms a reward.
    EXPECT_EQ(Application::OpenedURLs().back(), SettingsPanel::links().storeReviewPage);
    // The count is taken after the store page opened, so it isolates the Facebook button, which
    // must open no address at all.
    const std::size_t opened = Application::OpenedURLs().size();
    panel->ShareToFacebook();
    EXPECT_EQ(Application::OpenedURLs().size(), opened);
    EXPECT_EQ(panel->currentRewardItem(), nullptr);
    ReturnToGame();
    RunFor(0.5);
    EXPECT_TRUE(Calls("receiveSettingReward").empty());
}

TEST_F(SettingsPanelTest, TheTweetLinkCarriesTheEscapedTextAndStorePage) {
    panel->ShareToTwitter();
    const std::string url = Application::OpenedURLs().back();
    // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
    // test.
    EXPECT_EQ(url.rfind(SettingsPanel::links().tweetCompose, 0), 0u);
    EXPECT_NE(url.find("Check%20out%20this%20cool%20game"), std::string::npos) << url;
    EXPECT_NE(url.find("&url="), std::string::npos);
    // The suffix is 8 characters long. On a shorter address the subtraction would wrap and substr
    // would throw.
    EXPECT_EQ(url.substr(url.size() - 8), "&lang=en");
    EXPECT_EQ(panel->currentRewardItem(), Mark("TwitterButton"));
}

TEST_F(SettingsPanelTest, InTheBtEditionAMarkOfFourBadgesShowsOneHundred) {
    // The flag and the RewardCount label must both be in place before the component is added,
    // because the label is read straight afterwards without stepping the world. The mark is given
    // 4 and must show 100.
    game::GlobalDefine::isBTServer = true;
    engine::GameObject* go = engine::GameObject::CreateUI("Mark", panel->GetGameObject());
    game::MakeLabel("RewardCount", go, "");
    go->AddComponent<game::SettingRewardItem>(SettingRewardType::Twitter, 4);
    EXPECT_EQ(go->Find("RewardCount")->GetComponent<engine::Text>()->GetText(), "100");
}

TEST_F(SettingsPanelTest, ARedeemCodeIsAppliedWhenItsPopupStartsHiding) {
    // Accepts a single code and refuses the others. The accepted reply carries one reward with a
    // count of 500, which the end of the test expects as gold.
    Answer("data", "useRedeemCode", [](const backend::CallContext& c) {
        if (c.Param("redeemCode") != "GIFT2026") return Refused("兑换码无效");
        return Ok(R"({"rewards":[{"rewardType":0,"itemId":0,"rarity":0,"count":500}],"itemDatas":[]})");
    });
    panel->OnExchangeBtnClick();
    RunFor(0.5);
    auto* exchange = panel->FindSubPanel<game::SettingsExchangePanel>();
    ASSERT_NE(exchange, nullptr);
    ASSERT_TRUE(exchange->isShow());

    // The field is still empty, so the panel answers with its own hint and sends no request.
    Finish(exchange->OnConfirmBtnClick());
    EXPECT_EQ(Hints(), std::vector<std::string>{"兑换码为空"});
    EXPECT_TRUE(Calls("useRedeemCode").empty());

    exchange->inputField()->SetText("WRONG");
    Finish(exchange->OnConfirmBtnClick());
    RunFor(0.2);
    EXPECT_TRUE(HintShown("兑换码无效"));
    // A refused code stays in the field, while an accepted one is cleared further down.
    EXPECT_EQ(exchange->inputField()->GetText(), "WRONG");

    RunFor(0.3);  // past the repeat guard
    const auto gold = DataBridge::gold.Value();
    exchange->inputField()->SetText("GIFT2026");
    Finish(exchange->OnConfirmBtnClick());
    game::RewardPanel* popup = nullptr;
    // This overload also hands back the panel it found, so popup is valid from here on.
    ASSERT_TRUE(UIManager::IsPanelShow(popup));
    EXPECT_EQ(exchange->inputField()->GetText(), "");
    // The popup needs a few frames to build its cells.
    Step(2);
    ASSERT_EQ(popup->cells().size(), 1u);
    EXPECT_EQ(DataBridge::gold.Value(), gold) << "nothing is applied while the popup shows";

    // Gold is read right after this call with no step between, so the rewards must be applied as
    // hiding begins and not when its animation ends. The hint may come a little later.
    popup->HideSelf();
    EXPECT_EQ(DataBridge::gold.Value(), gold + 500);
    RunFor(0.3);
    EXPECT_TRUE(HintShown("领取成功"));
}

}  // namespace

namespace {

TEST_F(SettingsPanelTest, AnAchievementEntryShowsOnlyWhileItsLinkRewardIsUnclaimed) {
    // The entry is assembled while inactive and switched on last, so its reward cell and button
    // exist by the time the component starts. Since activation is requested for both entries, one
    // found inactive afterwards has hidden itself.
    auto make = [this](SettingRewardType type) {
        engine::GameObject* go = engine::GameObject::CreateUI("Entry", panel->GetGameObject());
        go->SetActive(false);
        game::RewardItem::Create(go);
        game::MakeButton("GotoButton", go, "前往");
        go->AddComponent<game::SettingAchievementItem>(type, 15);
        go->SetActive(true);
        return go;
    };
    // Has to come before the entries are made, because they decide whether to show as they are
    // activated.
    GameData::current->flags.settingRewardReceived.push_back(SettingRewardType::QQ);
    engine::GameObject* claimed = make(SettingRewardType::QQ);
    engine::GameObject* open = make(SettingRewardType::WeiBo);
    EXPECT_FALSE(claimed->ActiveSelf());
    ASSERT_TRUE(open->ActiveSelf());
    auto* cell = open->Find(game::RewardItem::ADDRESS)->GetComponent<game::RewardItem>();
    // Checked before the reads below, which dereference the optional reward.
    ASSERT_TRUE(cell->reward().has_value());
    EXPECT_EQ(cell->reward()->rewardType, game::RewardType::雪狐徽章);
    EXPECT_EQ(cell->reward()->count, 15);
    EXPECT_EQ(open->SiblingIndex(), panel->GetGameObject()->ChildCount() - 1) << "moved to the last place";
}

}  // namespace

namespace {

TEST_F(SettingsPanelTest, TheDimmingAndPushSwitchesStoreTheirValueAndApplyIt) {
    // The setting and the frame rate are read without stepping the world, so the toggle must take
    // effect within the call. Switching back must restore the normal rate just as directly.
    Element<engine::Toggle>("Window/LowPowerToggle")->SetIsOn(true);
    EXPECT_TRUE(game::SettingsManager::settingsData().autoDarkenScreen);
    EXPECT_EQ(Application::TargetFrameRate(), game::ApplicationManager::DARKEN_FRAME_RATE);
    Element<engine::Toggle>("Window/LowPowerToggle")->SetIsOn(false);
    EXPECT_EQ(Application::TargetFrameRate(), game::ApplicationManager::NORMAL_FRAME_RATE);

    // Push starts switched on, so turning it off is the move that changes the stored value.
    Element<engine::Toggle>("Window/PushToggle")->SetIsOn(false);
    EXPECT_FALSE(game::SettingsManager::settingsData().pushSwitch);
}

}  // namespace
