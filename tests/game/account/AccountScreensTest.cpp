#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/NoticePanel.hpp"
#include "game/account/PrivacyPolicyPanel.hpp"
#include "game/account/RatingPanel.hpp"
#include "game/account/RenamePanel.hpp"
#include "game/account/SettingsPanel.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/CurrencyReceivedPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

using engine::Application;
using game::DataBridge;
using game::GameData;
using game::SettingRewardType;
using game::UIManager;

// Stands in for the panels that host the account sub-panels.
class ProfileHostPanel : public game::UIPanelBaseWithExtra {};

void BuildProfileHost(engine::GameObject* root) {
    engine::GameObject* subs = engine::GameObject::CreateUI("SubPanels", root);
    subs->GetRectTransform()->StretchToParent();
    game::RenamePanel::Create(subs);
    game::PrivacyPolicyPanel::Create(subs);
    subs->AddComponent<game::UISubPanelController>();
}

class AccountScreensTest : public testsupport::ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::RegisterPanelContent<ProfileHostPanel>(BuildProfileHost);
        host = Open<ProfileHostPanel>();
        ASSERT_NE(host, nullptr);
    }
    game::RenamePanel* ShowRename(int badges) {
        DataBridge::snowFoxBadge.SetValue(badges);
        auto* rename = host->ShowSubPanel<game::RenamePanel>();
        Step(2);
        return rename;
    }
    template <class T>
    static T* In(engine::Component* owner, const std::string& path) {
        return owner->GetGameObject()->Find(path)->GetComponent<T>();
    }
    static engine::Text* CostLabel(game::RenamePanel* p) { return In<engine::Text>(p, "Window/CostLabel"); }
    static engine::Button* Confirm(engine::Component* p) { return In<engine::Button>(p, "Window/ConfirmButton"); }
    static engine::InputField* NameInput(game::RenamePanel* p) {
        return In<engine::InputField>(p, "Window/UsernameInput");
    }

    ProfileHostPanel* host = nullptr;
};

TEST_F(AccountScreensTest, TheRenameCostIsWhiteAtOneHundredBadgesAndRedBelow) {
    Answer("data", "userInfo", [](const backend::CallContext& c) { return Ok("\"" + c.Param("newName") + "\""); });
    auto* rename = ShowRename(99);
    EXPECT_EQ(CostLabel(rename)->GetText(), "100");
    EXPECT_EQ(CostLabel(rename)->GetColor(), game::RenamePanel::SHORT_COLOR);
    NameInput(rename)->SetText("新名字");
    Finish(rename->OnConfirmButtonClick());
    RunFor(0.3);
    EXPECT_EQ(Hints(), std::vector<std::string>{"雪狐徽章余额不足"});
    EXPECT_TRUE(Calls("userInfo").empty());

    rename->Hide();
    RunFor(0.5);
    rename = ShowRename(100);
    EXPECT_EQ(CostLabel(rename)->GetColor(), engine::Color::White());
    NameInput(rename)->SetText("新名字");
    Finish(rename->OnConfirmButtonClick());
    EXPECT_EQ(GameData::current->userInfo.username, "新名字");
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 0) << "the client pays the 100 badges";
    ASSERT_EQ(Calls("userInfo").size(), 1u);
    EXPECT_NE(Calls("userInfo")[0].find("\"isFree\":false"), std::string::npos);
    RunFor(0.5);
    EXPECT_TRUE(HintShown("修改成功"));
    EXPECT_FALSE(rename->isShow());
}

TEST_F(AccountScreensTest, ConfirmTakesInputOnlyForANewName) {
    auto* rename = ShowRename(500);
    EXPECT_EQ(NameInput(rename)->GetText(), "指挥官");
    EXPECT_FALSE(Confirm(rename)->Interactable());
    EXPECT_TRUE(NameInput(rename)->IsFocused()) << "focused a frame after showing";
    NameInput(rename)->SetText("指挥官2");
    EXPECT_TRUE(Confirm(rename)->Interactable());
    NameInput(rename)->SetText("指挥官");
    EXPECT_FALSE(Confirm(rename)->Interactable());
}

TEST_F(AccountScreensTest, RefusedNamesKeepThePanelAndTheBadges) {
    struct Case {
        const char* name;
        const char* hint;
    };
    const Case cases[] = {
        {"   ", "玩家昵称不能为空"},
        {"\u3000\u00a0", "玩家昵称不能为空"},
        {"坏人", "昵称中包含敏感词汇"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rename = ShowRename(500);
        NameInput(rename)->SetText(c.name);
        Finish(rename->OnConfirmButtonClick());
        RunFor(0.3);
        EXPECT_TRUE(HintShown(c.hint));
        EXPECT_TRUE(rename->isShow());
        EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 500);
        RunFor(3);  // the toast fades
    }
    EXPECT_TRUE(Calls("userInfo").empty());
}

TEST_F(AccountScreensTest, OpeningTheNoticeMarksItViewedWhateverTheAnswer) {
    EXPECT_FALSE(game::NoticePanel::CheckNeedPopup()) << "the board is not available in this edition";
    Answer("data", "notice", [](const backend::CallContext&) { return Refused("公告维护中"); });
    Open<game::NoticePanel>();
    ASSERT_TRUE(Until([] { return GameData::current->flags.noticeViewed; }));
    ASSERT_EQ(Calls("notice").size(), 1u);
    EXPECT_NE(Calls("notice")[0].find("\"operation\":\"view\""), std::string::npos);
    RunFor(0.3);
    EXPECT_TRUE(HintShown("公告维护中"));

    // Closed and released before the answer: the flag is still set.
    GameData::current->flags.noticeViewed = false;
    Answer("data", "notice", [](const backend::CallContext&) { return Ok("\"viewed\""); });
    game::NoticePanel* board = nullptr;
    ASSERT_TRUE(UIManager::IsPanelShow(board));
    board->HideSelf();
    RunFor(0.5);
    board = Open<game::NoticePanel>();
    UIManager::ReleasePanel(board);
    ASSERT_TRUE(Until([] { return GameData::current->flags.noticeViewed; }));
    EXPECT_EQ(Calls("notice").size(), 2u);
}

TEST_F(AccountScreensTest, ThePrivacyPanelSetsBothFlagsAndSendsNothingOnceSet) {
    Answer("account", "viewPrivacyPolicy", [](const backend::CallContext&) { return Ok("\"ok\""); });
    game::TcbUtil::userData.privacyPolicyViewed = false;
    game::TcbUtil::userData.privacyPolicyAgreed = false;
    auto* privacy = host->ShowSubPanel<game::PrivacyPolicyPanel>();
    ASSERT_NE(privacy, nullptr);
    privacy->OnConfirmButtonClick();
    EXPECT_TRUE(game::TcbUtil::userData.privacyPolicyViewed);
    EXPECT_TRUE(game::TcbUtil::userData.privacyPolicyAgreed);
    ASSERT_TRUE(Until([this] { return Calls("viewPrivacyPolicy").size() == 1; }));
    RunFor(0.5);
    EXPECT_FALSE(privacy->isShow());

    host->ShowSubPanel<game::PrivacyPolicyPanel>();
    RunFor(0.5);
    privacy->OnConfirmButtonClick();
    RunFor(0.5);
    EXPECT_EQ(Calls("viewPrivacyPolicy").size(), 1u);
}

TEST_F(AccountScreensTest, TheRatingRewardIsClaimedOnReturnAfterConfirm) {
    Answer("data", "receiveSettingReward", [](const backend::CallContext&) { return Ok("30"); });
    auto* rating = Open<game::RatingPanel>();
    Application::pauseChanged.Invoke(false);
    RunFor(0.3);
    EXPECT_TRUE(Calls("receiveSettingReward").empty()) << "nothing before the confirm";

    rating->OnConfirmButtonClick();
    EXPECT_EQ(Application::OpenedURLs().back(), game::SettingsPanel::links().storeReviewPage);
    EXPECT_TRUE(rating->isConfirm());
    Application::pauseChanged.Invoke(true);
    Application::pauseChanged.Invoke(false);
    ASSERT_TRUE(Until([] { return UIManager::IsPanelShow<game::CurrencyReceivedPanel>(); }));
    EXPECT_EQ(GameData::current->flags.settingRewardReceived,
              std::vector<SettingRewardType>{SettingRewardType::Rating});
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 30);

    RunFor(0.5);
    Application::pauseChanged.Invoke(false);
    RunFor(0.5);
    EXPECT_EQ(Calls("receiveSettingReward").size(), 1u) << "a claimed rating asks nothing more";
}

TEST_F(AccountScreensTest, ARatingRewardOfNoBadgesIsRecordedWithoutTheCurrencyPanel) {
    Answer("data", "receiveSettingReward", [](const backend::CallContext&) { return Ok("0"); });
    auto* rating = Open<game::RatingPanel>();
    rating->OnConfirmButtonClick();
    Application::pauseChanged.Invoke(false);
    ASSERT_TRUE(Until([] { return !GameData::current->flags.settingRewardReceived.empty(); }));
    RunFor(0.5);
    EXPECT_FALSE(UIManager::IsPanelShow<game::CurrencyReceivedPanel>());
    EXPECT_EQ(DataBridge::snowFoxBadge.Value(), 0);
}

}  // namespace
