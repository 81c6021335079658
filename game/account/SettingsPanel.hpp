// The settings screen: music, sound, push and dimming switches, the language switch, the redeem-code
// dialog, and the social and store links that each pay a one-time badge reward once the player
// comes back to the game after following them.
#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/SettingRewardType.hpp"
#include "game/app/SettingsManager.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

// The mark on a link that still pays its reward.
class SettingRewardItem : public engine::Component {
public:
    explicit SettingRewardItem(SettingRewardType type = {}, int count = 0) : rewardType(type), rewardCount(count) {}
    // Shown while the reward is unclaimed.
    void RefreshReceiveStatus();
    // The badge count the label shows: 25 times as many in the "BT" edition.
    static int DisplayedCount(int rewardCount);

    // Content.
    SettingRewardType rewardType{};
    int rewardCount = 0;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> m_RewardCountLabel;
};

// An entry of other lists that leads to the settings screen while its link reward is unclaimed.
class SettingAchievementItem : public engine::Component {
public:
    explicit SettingAchievementItem(SettingRewardType type = {}, int count = 0)
        : rewardType(type), rewardCount(count) {}
    void Goto();

    // Content.
    SettingRewardType rewardType{};
    int rewardCount = 0;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<RewardItem> m_RewardItem;
    engine::Ref<engine::Button> m_GotoButton;
    engine::Subscription m_GotoListener;
};

// The redeem-code dialog.
class SettingsExchangePanel : public UISubPanelBase {
public:
    // Sends the typed code; the rewards reach the local data when their popup starts hiding.
    engine::Task<void> OnConfirmBtnClick();

    engine::InputField* inputField() const { return m_InputField.Get(); }

protected:
    void OnInit() override;

private:
    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::Button> m_ConfirmBtn;
    engine::Ref<engine::Button> m_CancelBtn;
    engine::Ref<engine::GameObject> m_DescObject;
    std::vector<engine::Subscription> m_Listeners;
};

// Addresses of the links; deployment settings.
struct SettingsLinks {
    std::string qqGroupDeepLink = "qqgroup://join?url=";
    std::string qqGroupJoinPage = "https://links.example.com/qq-group/join?k=";
    std::string qqGroupKey = "Hx8_Qm3VrT7nLp2Wd9Kc4Zs6Yb1Fg5Ja";
    std::string weiboPage = "https://links.example.com/weibo/publisher";
    std::string tweetCompose = "https://links.example.com/twitter/intent/tweet?text=";
    std::string storePage = "https://links.example.com/store/app";
    std::string storeReviewPage = "https://links.example.com/store/app?showAllReviews=true";
};

class SettingsPanel : public UIPanelBaseWithExtra {
public:
    static constexpr const char* TWEET_TEXT = "Check out this cool game and share on Twitter. Jump Now!";

    void SwitchLanguage();
    void OnBgmSwitchChanged(bool isOn);
    void OnSeSwitchChanged(bool isOn);
    void OnPushSwitchChanged(bool isOn);
    void OnLowPowerSwitchChanged(bool isOn);
    void OnExchangeBtnClick();
    void OnQqButtonClick();
    void OnWeiboButtonClick();
    void ShareToFacebook() {}
    void ShareToTwitter();
    void OnScoreButtonClick();
    // Claims the armed link reward; run on every return to the foreground while the panel is active.
    engine::Task<void> ReceivedSettingReward();
    static void JoinQQGroup();

    static SettingsLinks& links();
    // The full addresses the links open.
    static std::string QQGroupUrl();
    static std::string TweetUrl();

    SettingRewardItem* currentRewardItem() const { return m_CurrentRewardItem.Get(); }
    const std::vector<std::string>& languageCodes() const { return m_LanguageCodes; }

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;

private:
    // Arms the mark when its reward is still unclaimed; otherwise the armed mark stays.
    void Arm(SettingRewardItem* item);
    void ShowLanguageLabel();
    // The store's one record, looked up on each use: a reload may replace it.
    static SettingsData& settingsData() { return SettingsManager::settingsData(); }

    engine::Ref<engine::Toggle> m_BgmToggle, m_SeToggle, m_PushToggle, m_LowPowerToggle;
    engine::Ref<engine::Button> m_ExchangeBtn;
    engine::Ref<engine::Button> m_QqButton, m_WeiboButton, m_FacebookButton, m_TwitterButton, m_ScoreButton;
    engine::Ref<SettingRewardItem> m_QQRewardItem, m_WeiboRewardItem, m_RatingRewardItem, m_FacebookRewardItem,
        m_TwitterRewardItem;
    engine::Ref<SettingRewardItem> m_CurrentRewardItem;  // armed by the last link followed
    engine::Ref<engine::Button> m_BindWithGoogleButton, m_BindWithAppleButton;
    engine::Ref<engine::Button> m_LanguageSwitchButton;
    engine::Ref<engine::TextBase> m_LanguageButtonLabel;
    std::vector<std::string> m_LanguageCodes;
    std::vector<engine::Subscription> m_Listeners;  // end with the panel
};

// Registers the panel's object tree under its class name.
void RegisterSettingsPanelContent();

}  // namespace game
