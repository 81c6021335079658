/*
 * Builds the settings screen's object tree in code, then finds the widgets again by name and wires
 * them to handlers. Switch changes go at once to the in-memory settings record and the system they
 * control; the record is saved when the panel hides. The QQ, Weibo, Twitter and rating buttons arm
 * their reward mark before opening an address, and the armed reward is claimed when the app
 * resumes with the panel active. The redeem dialog delays the local credit until the reward popup
 * starts to hide. Names used in BuildSettingsPanel must match the paths looked up in Awake, OnInit
 * and OnAwake.
 */
#include "game/account/SettingsPanel.hpp"

#include <algorithm>

#include "engine/core/Application.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/media/Audio.hpp"
#include "engine/net/Url.hpp"
#include "game/account/SettingReward.hpp"
#include "game/app/ApplicationManager.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/PushManager.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

struct UseRedeemCodeParams {
    std::string command = "useRedeemCode";
    std::string redeemCode;
};
BOOST_DESCRIBE_STRUCT(UseRedeemCodeParams, (), (command, redeemCode))

constexpr int BT_SERVER_REWARD_FACTOR = 25;

}  // namespace

// ---- SettingRewardItem

int SettingRewardItem::DisplayedCount(int rewardCount) {
    // Changes only the displayed number, not the stored one: a link worth 20 shows 500 on a BT
    // server and 20 elsewhere.
    return GlobalDefine::isBTServer ? BT_SERVER_REWARD_FACTOR * rewardCount : rewardCount;
}

// The object's active state doubles as the "still claimable" flag: Arm reads it through
// ActiveSelf, so hiding the mark also stops further claims for that link.
void SettingRewardItem::RefreshReceiveStatus() { GetGameObject()->SetActive(!SettingReward::IsReceived(rewardType)); }

void SettingRewardItem::Awake() {
    if (auto* label = GetGameObject()->Find("RewardCount")) m_RewardCountLabel = label->GetComponent<engine::Text>();
    if (auto* label = m_RewardCountLabel.Get()) label->SetText(std::to_string(DisplayedCount(rewardCount)));
    RefreshReceiveStatus();
}

// ---- SettingAchievementItem

void SettingAchievementItem::Goto() { MainViewPanel::SwitchToPage(PanelName<SettingsPanel>()); }

// Each child is optional here: a list entry without a reward cell or a button still works with
// what it has.
void SettingAchievementItem::Awake() {
    engine::GameObject* go = GetGameObject();
    if (auto* cell = go->Find(RewardItem::ADDRESS)) m_RewardItem = cell->GetComponent<RewardItem>();
    if (auto* button = go->Find("GotoButton")) m_GotoButton = button->GetComponent<engine::Button>();
    if (auto* cell = m_RewardItem.Get()) {
        Reward badges;
        badges.rewardType = RewardType::雪狐徽章;
        badges.count = rewardCount;
        cell->SetReward(badges);
    }
    // Puts the entry at the end of its siblings, after the other entries of the list it sits in.
    go->SetAsLastSibling();
    if (auto* button = m_GotoButton.Get()) m_GotoListener = button->onClick.AddListener([this] { Goto(); });
}

// Checked again on every enabling, because the reward may have been claimed on the settings screen
// since the entry was last visible.
void SettingAchievementItem::OnEnable() { GetGameObject()->SetActive(!SettingReward::IsReceived(rewardType)); }

// ---- SettingsExchangePanel

void SettingsExchangePanel::OnInit() {
    // These lookups are dereferenced without a check, so the window must hold all the names that
    // BuildSettingsPanel gives the dialog's children.
    engine::GameObject* window = GetGameObject()->Find("Window");
    m_InputField = window->Find("InputField")->GetComponent<engine::InputField>();
    m_ConfirmBtn = window->Find("ConfirmButton")->GetComponent<engine::Button>();
    m_CancelBtn = window->Find("CancelButton")->GetComponent<engine::Button>();
    m_DescObject = window->Find("Desc");
    m_Listeners.push_back(m_ConfirmBtn->onClick.AddListener([this] { OnConfirmBtnClick().Forget(); }));
    m_Listeners.push_back(m_CancelBtn->onClick.AddListener([this] { Hide(); }));
}

engine::Task<void> SettingsExchangePanel::OnConfirmBtnClick() {
    UseRedeemCodeParams params;
    // A missing input field counts as an empty code, and an empty code ends here without a call to
    // the backend.
    params.redeemCode = m_InputField ? m_InputField->GetText() : std::string();
    if (params.redeemCode.empty()) {
        HintMessagePanel::Show(StringExtensions::Translate("兑换码为空"), HintLevel::Info);
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("data", params, true, true);
    JsonResponse<RewardResponse> reply = co_await call;
    // A refused code leaves the dialog open with the text still in it, so the player can correct a
    // typing error; clearing and hiding come only after success.
    if (reply.code != 1) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Info);
        co_return;
    }
    // Tested again because the field may have gone away while the call was awaited.
    if (m_InputField) m_InputField->SetText("");
    Hide();
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* popup = co_await show;
    if (!popup) {
        // The popup could not open; the grant is the backend's, so the local data follows at once.
        Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
        co_return;
    }
    // The reply is local to this coroutine, which ends long before the popup hides. The shared
    // pointer, captured by the callback, keeps the rewards and item data alive until they are
    // applied.
    auto granted = std::make_shared<RewardResponse>(std::move(reply.data));
    UIPanelExtension::OnHideStarted(popup->SetRewards(granted->rewards),
                                    [granted] { Reward::ApplyLocal(granted->rewards, &granted->itemDatas, false); });
}

// ---- SettingsPanel

SettingsLinks& SettingsPanel::links() {
    // One record for the whole process, handed out by mutable reference: a change made through it
    // affects every address built afterwards.
    static SettingsLinks s_Links;
    return s_Links;
}

std::string SettingsPanel::QQGroupUrl() {
    const SettingsLinks& l = links();
    // The join page with its key is the value of the deep link's url parameter, so it is encoded
    // as a whole. Left raw, its own "?k=" would be read as part of the outer address; encoded it
    // becomes "%3Fk%3D".
    return l.qqGroupDeepLink + engine::net::UrlEncode(l.qqGroupJoinPage + l.qqGroupKey);
}

std::string SettingsPanel::TweetUrl() {
    const SettingsLinks& l = links();
    // tweetCompose already ends in "text=", so the encoded text follows directly. The "&url=" and
    // "&lang=en" separators stay unencoded, as they must split the query into its parameters.
    return l.tweetCompose + engine::net::UrlEncode(TWEET_TEXT) + "&url=" + engine::net::UrlEncode(l.storePage) +
           "&lang=en";
}

void SettingsPanel::JoinQQGroup() { engine::Application::OpenURL(QQGroupUrl()); }

void SettingsPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    engine::GameObject* window = GetGameObject()->Find("Window");
    auto toggle = [window](const char* name) { return window->Find(name)->GetComponent<engine::Toggle>(); };
    auto button = [window](const char* path) { return window->Find(path)->GetComponent<engine::Button>(); };
    // Takes the path of a button and finds the mark below it, for example
    // "SocialButtonGroup/QqButton/RewardItem".
    auto mark = [window](const char* path) {
        return window->Find(std::string(path) + "/RewardItem")->GetComponent<SettingRewardItem>();
    };
    m_BgmToggle = toggle("BgmToggle");
    m_SeToggle = toggle("SeToggle");
    m_PushToggle = toggle("PushToggle");
    m_LowPowerToggle = toggle("LowPowerToggle");
    m_ExchangeBtn = button("ExchangeButton");
    m_QqButton = button("SocialButtonGroup/QqButton");
    m_WeiboButton = button("SocialButtonGroup/WeiboButton");
    m_FacebookButton = button("SocialButtonGroup/FacebookButton");
    m_TwitterButton = button("SocialButtonGroup/TwitterButton");
    m_ScoreButton = button("SocialButtonGroup/ScoreButton");
    m_QQRewardItem = mark("SocialButtonGroup/QqButton");
    m_WeiboRewardItem = mark("SocialButtonGroup/WeiboButton");
    m_FacebookRewardItem = mark("SocialButtonGroup/FacebookButton");
    m_TwitterRewardItem = mark("SocialButtonGroup/TwitterButton");
    m_RatingRewardItem = mark("SocialButtonGroup/ScoreButton");
    m_BindWithGoogleButton = button("BindWithGoogleButton");
    m_BindWithAppleButton = button("BindWithAppleButton");
    m_LanguageSwitchButton = button("LanguageSwitchButton");

    // Each handler captures this, so its subscription is kept in m_Listeners and ends with the
    // panel; a dropped subscription could not be tied to the panel's life.
    m_Listeners.push_back(m_BgmToggle->onValueChanged.AddListener([this](bool on) { OnBgmSwitchChanged(on); }));
    m_Listeners.push_back(m_SeToggle->onValueChanged.AddListener([this](bool on) { OnSeSwitchChanged(on); }));
    m_Listeners.push_back(m_PushToggle->onValueChanged.AddListener([this](bool on) { OnPushSwitchChanged(on); }));
    m_Listeners.push_back(
        m_LowPowerToggle->onValueChanged.AddListener([this](bool on) { OnLowPowerSwitchChanged(on); }));
    m_Listeners.push_back(m_ExchangeBtn->onClick.AddListener([this] { OnExchangeBtnClick(); }));
    m_Listeners.push_back(m_QqButton->onClick.AddListener([this] { OnQqButtonClick(); }));
    m_Listeners.push_back(m_WeiboButton->onClick.AddListener([this] { OnWeiboButtonClick(); }));
    m_Listeners.push_back(m_FacebookButton->onClick.AddListener([this] { ShareToFacebook(); }));
    m_Listeners.push_back(m_TwitterButton->onClick.AddListener([this] { ShareToTwitter(); }));
    m_Listeners.push_back(m_ScoreButton->onClick.AddListener([this] { OnScoreButtonClick(); }));
    m_Listeners.push_back(m_LanguageSwitchButton->onClick.AddListener([this] { SwitchLanguage(); }));
    m_BindWithGoogleButton->GetGameObject()->SetActive(false);
    m_BindWithAppleButton->GetGameObject()->SetActive(false);
    m_LanguageButtonLabel = m_LanguageSwitchButton->GetComponentInChildren<engine::TextBase>(true);
    // Taken once; the order of this list is the order in which SwitchLanguage steps through the
    // languages.
    m_LanguageCodes = engine::Localization::Languages();
    ShowLanguageLabel();

    // The event comes for pausing as well as resuming, and also while the panel is hidden. Only a
    // resume with the panel visible may claim, since that is when the player comes back from a
    // link.
    m_Listeners.push_back(engine::Application::pauseChanged.AddListener([this](bool paused) {
        if (!paused && GetGameObject()->ActiveInHierarchy()) ReceivedSettingReward().Forget();
    }));
}

void SettingsPanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    // The switches are set from the record on every show, since it may have changed after the tree
    // was built.
    const SettingsData& data = settingsData();
    m_BgmToggle->SetIsOn(data.bgmSwitch);
    m_SeToggle->SetIsOn(data.seSwitch);
    m_PushToggle->SetIsOn(data.pushSwitch);
    m_LowPowerToggle->SetIsOn(data.autoDarkenScreen);
}

void SettingsPanel::OnHide() {
    UIPanelBaseWithExtra::OnHide();
    // The switch and language handlers change the record only in memory; this single save covers
    // all the changes of one visit.
    SettingsManager::Save();
}

// The language code itself is the translation key, so the label must be refreshed after the
// current language changes, not before.
void SettingsPanel::ShowLanguageLabel() {
    if (auto* label = m_LanguageButtonLabel.Get())
        label->SetText(StringExtensions::Translate(engine::Localization::CurrentLanguage()));
}

void SettingsPanel::SwitchLanguage() {
    if (m_LanguageCodes.empty()) return;
    const std::string& current = engine::Localization::CurrentLanguage();
    auto it = std::find(m_LanguageCodes.begin(), m_LanguageCodes.end(), current);
    // Steps to the next code and wraps round. With three languages, index 2 gives 3, which becomes
    // 0. A current language missing from the list is treated as if it were the first, giving 1; in
    // a list of one, that too wraps to 0.
    std::size_t next = it == m_LanguageCodes.end() ? 1 : static_cast<std::size_t>(it - m_LanguageCodes.begin()) + 1;
    if (next >= m_LanguageCodes.size()) next = 0;
    const std::string code = m_LanguageCodes[next];
    engine::Localization::SetCurrentLanguage(code);
    ShowLanguageLabel();
    settingsData().language = code;
}

void SettingsPanel::OnBgmSwitchChanged(bool isOn) {
    settingsData().bgmSwitch = isOn;
    // The switch says "on" while the audio call takes "muted", hence the negation here and in the
    // sound-effect handler.
    engine::Audio::SetPlaylistMute(!isOn);
}

void SettingsPanel::OnSeSwitchChanged(bool isOn) {
    settingsData().seSwitch = isOn;
    engine::Audio::SetBusMute(engine::Audio::SE_BUS, !isOn);
}

void SettingsPanel::OnPushSwitchChanged(bool isOn) {
    settingsData().pushSwitch = isOn;
    if (isOn) PushManager::EnablePush();
    else PushManager::DisablePush();
}

void SettingsPanel::OnLowPowerSwitchChanged(bool isOn) {
    settingsData().autoDarkenScreen = isOn;
    ApplicationManager::EnterNormalMode();
}

void SettingsPanel::OnExchangeBtnClick() { ShowSubPanel<SettingsExchangePanel>(); }

// Example: the player follows the QQ link, then a Weibo link already claimed. The hidden Weibo
// mark is not armed, so QQ stays armed and is claimed on return.
void SettingsPanel::Arm(SettingRewardItem* item) {
    if (item && item->GetGameObject()->ActiveSelf()) m_CurrentRewardItem = item;
}

void SettingsPanel::OnQqButtonClick() {
    // Arming comes before the address is opened, because opening it may send the app to the
    // background and the resume handler relies on the mark being set. The other link handlers keep
    // the same order.
    Arm(m_QQRewardItem.Get());
    JoinQQGroup();
}

void SettingsPanel::OnWeiboButtonClick() {
    Arm(m_WeiboRewardItem.Get());
    engine::Application::OpenURL(links().weiboPage);
}

void SettingsPanel::ShareToTwitter() {
    Arm(m_TwitterRewardItem.Get());
    engine::Application::OpenURL(TweetUrl());
}

void SettingsPanel::OnScoreButtonClick() {
    Arm(m_RatingRewardItem.Get());
    engine::Application::OpenURL(links().storeReviewPage);
}

engine::Task<void> SettingsPanel::ReceivedSettingReward() {
    // Works on its own reference: while the claim is awaited another link may replace the member,
    // and the mark may be destroyed, which the later checks allow for.
    engine::Ref<SettingRewardItem> item = m_CurrentRewardItem;
    // Resuming without having followed a rewarded link ends here, so ordinary app switches send no
    // claim.
    if (!item) co_return;
    auto claim = SettingReward::ReceiveAsync(item->rewardType);
    const bool received = co_await claim;
    if (!received) co_return;  // stays armed: the next return asks again
    if (item) item->RefreshReceiveStatus();
    // A link followed while the claim was under way armed another mark, which stays.
    if (m_CurrentRewardItem.Get() == item.Get()) m_CurrentRewardItem = nullptr;
}

namespace {

// Feeds the number on the mark; the claim itself passes only the reward type.
constexpr int LINK_REWARD_BADGES = 20;

void AddLinkButton(engine::GameObject* group, const char* name, const char* caption, SettingRewardType type) {
    engine::Button* button = MakeButton(name, group, caption);
    engine::GameObject* mark = engine::GameObject::CreateUI("RewardItem", button->GetGameObject());
    // The mark lies on top of the button, so its image must not catch the pointer, or clicks on it
    // would not reach the link.
    mark->AddComponent<engine::Image>()->SetRaycastTarget(false);
    MakeLabel("RewardCount", mark, "");
    // Added after the label exists, because the component's Awake looks up "RewardCount" and
    // writes the number into it.
    mark->AddComponent<SettingRewardItem>(type, LINK_REWARD_BADGES);
}

void BuildSettingsPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {1000, 800});
    MakeLabel("Title", window, StringExtensions::Translate("设置"));
    const SettingsData& data = SettingsManager::settingsData();
    MakeToggle("BgmToggle", window, StringExtensions::Translate("音乐"), data.bgmSwitch);
    MakeToggle("SeToggle", window, StringExtensions::Translate("音效"), data.seSwitch);
    MakeToggle("PushToggle", window, StringExtensions::Translate("推送"), data.pushSwitch);
    MakeToggle("LowPowerToggle", window, StringExtensions::Translate("自动息屏"), data.autoDarkenScreen);
    MakeButton("ExchangeButton", window, StringExtensions::Translate("兑换码"));
    // Has no caption yet; OnAwake fills it through ShowLanguageLabel.
    MakeButton("LanguageSwitchButton", window, "");
    MakeButton("BindWithGoogleButton", window, "Google");
    MakeButton("BindWithAppleButton", window, "Apple");
    engine::GameObject* group = engine::GameObject::CreateUI("SocialButtonGroup", window);
    AddLinkButton(group, "QqButton", "QQ", SettingRewardType::QQ);
    AddLinkButton(group, "WeiboButton", "Weibo", SettingRewardType::WeiBo);
    AddLinkButton(group, "FacebookButton", "Facebook", SettingRewardType::Facebook);
    AddLinkButton(group, "TwitterButton", "Twitter", SettingRewardType::Twitter);
    // The translated text is passed as a raw pointer that is good only for this call, so
    // AddLinkButton must not keep it.
    AddLinkButton(group, "ScoreButton", StringExtensions::Translate("评分").c_str(), SettingRewardType::Rating);

    // Sub-panels get a parent of their own beside the window, stretched over the whole screen.
    engine::GameObject* subs = engine::GameObject::CreateUI("SubPanels", root);
    subs->GetRectTransform()->StretchToParent();
    engine::GameObject* exchange = MakeSubPanelObject<SettingsExchangePanel>(subs);
    engine::GameObject* dialog = MakeWindow(exchange, {700, 400});
    MakeInputField("InputField", dialog);
    MakeLabel("Desc", dialog, StringExtensions::Translate("请输入兑换码"));
    MakeButton("ConfirmButton", dialog, StringExtensions::Translate("确定"));
    MakeButton("CancelButton", dialog, StringExtensions::Translate("取消"));
    // The dialog's component goes on after its children and the controller after the dialog, so
    // the names OnInit searches for are already in place.
    exchange->AddComponent<SettingsExchangePanel>();
    subs->AddComponent<UISubPanelController>();
}

}  // namespace

void RegisterSettingsPanelContent() { RegisterPanelContent<SettingsPanel>(BuildSettingsPanel); }

}  // namespace game
