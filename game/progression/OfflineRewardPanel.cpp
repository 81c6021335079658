// The offline reward pop-up: the exploration time, position and rates, the rewards so far, and the claim.
#include <cmath>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/text/Format.hpp"
#include "engine/ui/Layout.hpp"
#include "game/app/TimeManager.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/progression/battle_end/BattleRewardItem.hpp"
#include "game/progression/RewardPopups.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

struct FetchOfflineRewardsParam {
    std::string command = "fetchOfflineRewards";
};
// The described members are what reflection can see, so the command must stay listed.
BOOST_DESCRIBE_STRUCT(FetchOfflineRewardsParam, (), (command))

struct ReceiveOfflineRewardsParam {
    std::string command = "receiveOfflineRewards";
    // True for a claim after a watched video or with the privilege, false for the plain button.
    bool isDouble = false;
};
BOOST_DESCRIBE_STRUCT(ReceiveOfflineRewardsParam, (), (command, isDouble))

constexpr const char* OFFLINE_REWARD_PANEL_FUNCTION = "battle";
constexpr int OFFLINE_REWARD_PANEL_UNIT_START_DIGITS = 6;
constexpr engine::Color TIMELINE_YELLOW{1, 235.0f / 255, 4.0f / 255, 1};

// Answers a click on its object, interactable or not.
class PointerClickRelay : public engine::Component, public engine::IPointerClickHandler {
public:
    // A button that is not interactable does not raise its own click. This relay still passes the
    // click on, so the panel can explain why the button is unavailable.
    void OnPointerClick(engine::PointerEventData&) override {
        if (onClick) onClick();
    }
    std::function<void()> onClick;
};

}  // namespace

// Finds the widgets by the names that RegisterOfflineRewardContent gives them, so a rename there
// must be repeated here. Fields that are already set are kept, and a widget that is not found is
// simply left out by the null checks further on.
void OfflineRewardPanel::OnAwake() {
    engine::GameObject* root = GetGameObject();
    const auto text = [root](const char* path) { return SceneObjectExtensions::FindComponent<engine::Text>(root, path); };
    const auto button = [root](const char* path) { return SceneObjectExtensions::FindComponent<engine::Button>(root, path); };
    if (!m_OfflineLabel) m_OfflineLabel = text("Window/OfflineLabel");
    if (!m_LevelLabel) m_LevelLabel = text("Window/LevelLabel");
    if (!m_GoldCountLabel) m_GoldCountLabel = text("Window/GoldCountLabel");
    if (!m_TrainingBookCountLabel) m_TrainingBookCountLabel = text("Window/TrainingBookCountLabel");
    if (!m_ReceivedButton) m_ReceivedButton = button("Window/ReceivedButton");
    if (!m_WatchAdButton) m_WatchAdButton = button("Window/WatchAdButton");
    if (!m_CEReceiveButton) m_CEReceiveButton = button("Window/CEReceiveButton");
    if (!m_RewardItemRoot) m_RewardItemRoot = root->Find("Window/RewardItems");

    if (m_ReceivedButton) m_ReceivedClick = m_ReceivedButton->onClick.AddListener([this] { ReceiveRewards(false); });
    if (m_WatchAdButton)
        m_WatchAdButton->GetGameObject()->GetOrAddComponent<PointerClickRelay>()->onClick = [this] {
            OnWatchAdButtonClick();
        };
    if (m_CEReceiveButton)
        m_CEReceiveClick = m_CEReceiveButton->onClick.AddListener([this] {
            // The privilege is tested at the click, not when the panel opens, so one gained
            // meanwhile counts at once.
            if (LogisticsServicePage::HasLogisticsCoordination()) ReceiveRewards(true);
            else HintMessagePanel::Show(Tr("探索特权未激活"), HintLevel::Info);
        });
    RemoveRewardItems();
}

void OfflineRewardPanel::Start() {
    // The subscription follows the offline seconds even while the panel is hidden; the IsShow test
    // keeps hidden ticks from refreshing the labels or fetching.
    m_Timer = TimeManager::offlineSeconds().SubscribeChanges([this](const int& seconds) {
        if (IsShow()) OnTimer(seconds);
    });
}

void OfflineRewardPanel::OnShow() {
    UIPanelBase::OnShow();
    ShowAsync().Forget();
}

// Waits for the level info before writing the position, then clears the old rates, picks the
// buttons for this kind of server and asks for the rewards.
engine::Task<void> OfflineRewardPanel::ShowAsync() {
    co_await AutoPropulsionPanel::FetchLevelInfoAsync();
    if (GameData* data = GameData::current.get(); data && m_LevelLabel) {
        // Below 1 only chapter and level are shown, such as 3-5; with a timeline of 2 the label
        // reads 3-5 +2, the last part in yellow.
        const int timeline = data->currentTimelineLevel();
        m_LevelLabel->SetText(
            timeline < 1 ? engine::text::Format("{0}-{1}", data->currentChapter, data->currentLevel)
                         : engine::text::Format("{0}-{1} {2}", data->currentChapter, data->currentLevel,
                                                StringExtensions::Colorful(engine::text::Format("+{0}", timeline),
                                                                           TIMELINE_YELLOW)));
    }
    // A full interval starts with each showing, as the fetch at the end of this method has just
    // brought fresh data.
    m_FetchTimer = 0;
    if (m_GoldCountLabel) m_GoldCountLabel->SetText("");
    if (m_TrainingBookCountLabel) m_TrainingBookCountLabel->SetText("");
    const bool bt = GlobalDefine::isBTServer;
    // On a BT server the plain claim disappears for holders of the privilege, who are left with
    // the double one. Without the privilege both are visible, and the double one answers with a
    // hint.
    if (m_ReceivedButton)
        m_ReceivedButton->GetGameObject()->SetActive(!(bt && LogisticsServicePage::HasLogisticsCoordination()));
    if (m_WatchAdButton) m_WatchAdButton->GetGameObject()->SetActive(!bt);
    if (m_CEReceiveButton) m_CEReceiveButton->GetGameObject()->SetActive(bt);
    FetchRewards();
}

void OfflineRewardPanel::RefreshUI() {
    // For 3725 seconds the parts are 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, shown
    // as 01, 02 and 05. Hours are not wrapped into days, so 90000 seconds show 25 hours.
    const int s = TimeManager::offlineSeconds().Value();
    if (m_OfflineLabel)
        m_OfflineLabel->SetText(Tr("累计探索时间") + engine::text::Format("{0:00}{1}{2:00}{3}{4:00}{5}", s / 3600,
                                                                        Tr("时"), s / 60 % 60, Tr("分"), s % 60,
                                                                        Tr("秒")));
    // Only the look and state of the button change here; its click still arrives through the
    // relay.
    if (m_WatchAdButton) m_WatchAdButton->SetInteractable(s >= MIN_OFFLINE_SECONDS);
}

// Runs at each change of the offline seconds while the panel shows. The seconds come from the
// shared value, so the argument is not needed.
void OfflineRewardPanel::OnTimer(int) {
    RefreshUI();
    // The counter is raised after the test. With a duration of 5, counting from 0, the sixth tick
    // fetches; the counter then goes back to 0 and on to 1, so later fetches follow every fifth
    // tick.
    if (m_FetchTimer > FETCH_DURATION - 1) {
        FetchRewards();
        m_FetchTimer = 0;
    }
    ++m_FetchTimer;
}

void OfflineRewardPanel::FetchRewards() { FetchRewardsAsync().Forget(); }

// Asks the backend for rates, time and rewards so far. On failure a message is shown and the
// previous labels and items remain.
engine::Task<void> OfflineRewardPanel::FetchRewardsAsync() {
    auto call = TcbUtil::CallFunctionAsync<OfflineRewardData>(OFFLINE_REWARD_PANEL_FUNCTION, FetchOfflineRewardsParam{}, true, false);
    JsonResponse<OfflineRewardData> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    const OfflineRewardData& data = reply.data;
    const std::string perMinute = "/" + Tr("分");
    if (m_GoldCountLabel)
        m_GoldCountLabel->SetText(BigIntegerExtensions::ToUnitString(data.goldPerMinutes, OFFLINE_REWARD_PANEL_UNIT_START_DIGITS) + perMinute);
    if (m_TrainingBookCountLabel)
        m_TrainingBookCountLabel->SetText(BigIntegerExtensions::ToUnitString(data.expBookPerMinutes, OFFLINE_REWARD_PANEL_UNIT_START_DIGITS) +
                                          perMinute);
    // Small differences are left alone so the running clock does not jump with each fetch. Beyond
    // the limit, in either direction, the backend's time replaces both the shared value and the
    // one in the game data.
    if (std::abs(data.offlineSeconds - TimeManager::offlineSeconds().Value()) > RESYNC_SECONDS) {
        TimeManager::offlineSeconds().SetValue(data.offlineSeconds);
        if (GameData::current) GameData::current->offlineSeconds = data.offlineSeconds;
    }
    // The clock may have been corrected just above, so the time label and the ad button are
    // brought up to date.
    RefreshUI();
    // An answer without rewards must also clear the row, or items of an earlier fetch would stay.
    if (data.rewards) ShowRewardItems(*data.rewards);
    else RemoveRewardItems();
}

void OfflineRewardPanel::ReceiveRewards(bool isDouble) {
    // The panel closes before the request is answered; the result appears as a pop-up or a
    // message, not in this panel.
    HideSelf();
    ReceiveRewardsAsync(isDouble).Forget();
}

// Resets time and items only after the backend has accepted the claim. A refused claim leaves the
// accumulated time as it was.
engine::Task<void> OfflineRewardPanel::ReceiveRewardsAsync(bool isDouble) {
    auto call = TcbUtil::CallFunctionAsync<BattleRewardResponse>(OFFLINE_REWARD_PANEL_FUNCTION, ReceiveOfflineRewardsParam{.isDouble = isDouble});
    JsonResponse<BattleRewardResponse> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    RemoveRewardItems();
    // The shared value and the copy in the game data are set together, as in the fetch, so they do
    // not drift apart.
    TimeManager::offlineSeconds().SetValue(0);
    if (GameData::current) GameData::current->offlineSeconds = 0;
    m_FetchTimer = 0;
    BattleReward::ApplyLocal(reply.data);
}

void OfflineRewardPanel::OnWatchAdButtonClick() {
    // Clicks come through the relay even when the button is disabled, so this test is what stops
    // an early claim.
    if (!m_WatchAdButton || !m_WatchAdButton->IsInteractable()) {
        HintMessagePanel::Show(Tr("探索时间超过一小时可用"), HintLevel::Info);
        return;
    }
    // The video may outlast the panel. The reference turns null when the panel is destroyed, and
    // the callback then does nothing.
    engine::Ref<OfflineRewardPanel> self(this);
    AdSDK::PlayRewardVideoAd(
        [self](bool success, const std::string& error) {
            if (!self) return;
            // The double claim is sent only after the video reports success; a failed or aborted
            // one shows its error and claims nothing.
            if (success) self->ReceiveRewards(true);
            else HintMessagePanel::Show(error, HintLevel::Error);
        },
        AD_SCENE);
}

void OfflineRewardPanel::RemoveRewardItems() {
    // Destroys the objects and then empties the list, so no pointer to a destroyed item is kept
    // for the next round.
    for (BattleRewardItem* item : m_RewardItems) engine::Object::Destroy(item->GetGameObject());
    m_RewardItems.clear();
}

void OfflineRewardPanel::ShowRewardItems(const std::vector<BattleReward>& rewards) {
    // The row is rebuilt from scratch for each answer, so repeated fetches do not pile up items.
    RemoveRewardItems();
    if (!m_RewardItemRoot) return;
    for (const BattleReward& reward : rewards) {
        BattleRewardItem* item = BattleRewardItem::Create(m_RewardItemRoot);
        item->SetReward(reward);
        m_RewardItems.push_back(item);
    }
}

// Builds the tree that OnAwake searches. The child names are the contract between the two; labels
// start empty because RefreshUI, ShowAsync and the fetch fill them.
void RegisterOfflineRewardContent() {
    RegisterPanelContent<OfflineRewardPanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {1000, 700});
        MakeLabel("Title", window, Tr("离线奖励"));
        MakeLabel("OfflineLabel", window, "");
        MakeLabel("LevelLabel", window, "");
        MakeLabel("GoldCountLabel", window, "");
        MakeLabel("TrainingBookCountLabel", window, "");
        engine::GameObject* rewards = engine::GameObject::CreateUI("RewardItems", window);
        rewards->GetRectTransform()->SetSizeDelta({800, 100});
        rewards->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(16);
        MakeButton("ReceivedButton", window, Tr("领取"));
        MakeButton("WatchAdButton", window, Tr("双倍领取"));
        MakeButton("CEReceiveButton", window, Tr("特权双倍领取"));
        // The layout group places the children in the order in which they were created above.
        window->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    });
}

}  // namespace game
