/*
 * Runs one row of the video-ad welfare, from counting watched videos to handing over the reward.
 * Progress and received rewards are kept in GameData::current->adData under the config's index,
 * and the row redraws itself from there. Watching plays the video, reports it to the backend and
 * only then raises the local count; receiving also waits for the backend before marking the row. A
 * new row needs SetConfig before Refresh, as it does nothing without a config.
 */
#include "game/shop/welfare/WelfareAdItem.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include <boost/describe/class.hpp>

#include "game/battle/EffectFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/shop/welfare/WelfareAdConfig.hpp"
#include "game/shop/welfare/WelfareLeastPages.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

struct WelfareAdItemParam {
    std::string command = "welfareAd";
    // Either "watchAd" or "receiveReward"; both go to the same command and carry the config's
    // index, not the row's position on the page.
    std::string operation;
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(WelfareAdItemParam, (), (command, operation, index))

int WelfareAdItemWatched(int index) {
    // No game data and no entry both read as zero videos watched.
    if (!GameData::current) return 0;
    const auto& progress = GameData::current->adData.welfareAdProgressDict;
    const auto it = progress.find(index);
    return it == progress.end() ? 0 : it->second;
}

bool WelfareAdItemReceived(int index) {
    if (!GameData::current) return false;
    const auto& received = GameData::current->adData.welfareAdRewardReceived;
    return std::find(received.begin(), received.end(), index) != received.end();
}

// The welfare panel's ad page, else the row alone.
void WelfareAdItemRefreshPage(WelfareAdItem& row) {
    // The whole page is refreshed when possible, because canWatchAd is shared by the rows and a
    // watched video can change the other rows' buttons too.
    if (WelfarePanel* panel = UIManager::FindPanel<WelfarePanel>())
        if (WelfarePageAd* page = panel->GetPage<WelfarePageAd>()) {
            page->Refresh();
            return;
        }
    row.Refresh();
}

}  // namespace

void WelfareAdItem::SetConfig(std::shared_ptr<const WelfareAdConfig> config) {
    m_Config = std::move(config);
    if (!m_Config) return;
    if (engine::GameObject* parent = m_AdIconSpawner.Get()) {
        // Icons are reused and never removed. Going from 3 videos to 5 adds icons 3 and 4 at x =
        // 180 and 240; going back to 2 keeps all five and hides the last three in the loop below.
        while (static_cast<int>(m_AdIcons.size()) < m_Config->watchCount) {
            engine::GameObject* icon = engine::GameObject::CreateUI("AdIcon" + std::to_string(m_AdIcons.size()), parent);
            icon->GetRectTransform()->SetAnchoredPosition({60.0f * static_cast<float>(m_AdIcons.size()), 0});
            auto* image = icon->AddComponent<engine::Image>();
            image->SetSprite("Icon_Ad");
            m_AdIcons.emplace_back(image);
        }
        for (std::size_t i = 0; i < m_AdIcons.size(); ++i)
            if (m_AdIcons[i]) m_AdIcons[i]->GetGameObject()->SetActive(static_cast<int>(i) < m_Config->watchCount);
    }
    if (RewardItem* cell = m_RewardItem.Get()) cell->SetReward(m_Config->reward);
}

void WelfareAdItem::Refresh() {
    if (!m_Config) return;
    const int watched = WelfareAdItemWatched(m_Config->index);
    // With 1 of 3 videos watched, icon 0 gets the empty material name and icons 1 and 2 the grey
    // one. Resetting the name matters because the same icon can serve another config later.
    for (std::size_t i = 0; i < m_AdIcons.size(); ++i)
        if (engine::Image* icon = m_AdIcons[i].Get())
            icon->SetMaterialName(static_cast<int>(i) < watched ? std::string() : EffectFactory::UIGrayscale);
    const bool watching = watched < m_Config->watchCount;
    if (m_WatchAdButton) {
        m_WatchAdButton->GetGameObject()->SetActive(watching);
        // The button stays visible while videos are missing, but can't be clicked as long as
        // canWatchAd is false.
        m_WatchAdButton->SetInteractable(WelfarePageAd::canWatchAd());
    }
    if (m_ReceiveRewardButton) {
        // The two buttons exclude each other: at 3 of 3 the watch button goes and this one
        // appears, and it stays visible but disabled once the reward has been received.
        m_ReceiveRewardButton->GetGameObject()->SetActive(!watching);
        const bool received = WelfareAdItemReceived(m_Config->index);
        m_ReceiveRewardButton->SetInteractable(!received);
        if (m_ReceiveRewardButtonLabel) m_ReceiveRewardButtonLabel->SetText(StringExtensions::Translate(received ? "已领取" : "领取奖励"));
    }
}

void WelfareAdItem::WatchAd() {
    engine::Task<void> watch = WatchAdAsync();
    watch.Forget();
}

engine::Task<void> WelfareAdItem::WatchAdAsync() {
    if (!WelfarePageAd::canWatchAd() || !m_Config) co_return;
    // The local pointer keeps this config alive through the waits, so the report and the count use
    // the same index even if SetConfig gives the row another config meanwhile.
    const std::shared_ptr<const WelfareAdConfig> config = m_Config;
    engine::Task<std::pair<bool, std::string>> play = AdSDK::PlayRewardVideoAdAsync(SCENE);
    const std::pair<bool, std::string> played = co_await std::move(play);
    // A failed video ends here, before anything is reported, so it doesn't count.
    if (!played.first) {
        HintMessagePanel::Error(played.second);
        co_return;
    }
    engine::Task<JsonResponse<DateTimeOffset>> call = TcbUtil::CallFunctionAsync<DateTimeOffset>(
        "data", WelfareAdItemParam{.operation = "watchAd", .index = config->index}, true, true);
    const JsonResponse<DateTimeOffset> reply = co_await std::move(call);
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    if (GameData::current) {
        // The subscript creates a missing entry as 0, so the first video of a row stores 1. Count
        // and available time change together, and only after the backend accepted the report.
        ++GameData::current->adData.welfareAdProgressDict[config->index];
        GameData::current->adData.welfareAdAvailableTime = reply.data;
    }
    WelfareAdItemRefreshPage(*this);
}

void WelfareAdItem::ReceiveReward() {
    engine::Task<void> receive = ReceiveRewardAsync();
    receive.Forget();
}

engine::Task<void> WelfareAdItem::ReceiveRewardAsync() {
    if (!m_Config) co_return;
    const std::shared_ptr<const WelfareAdConfig> config = m_Config;
    // Checked against the stored list, not the button state, so a direct call for a received row
    // ends without a request.
    if (WelfareAdItemReceived(config->index)) {
        HintMessagePanel::Error(StringExtensions::Translate("已领取"));
        co_return;
    }
    engine::Task<JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>>> call =
        TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(
            "data", WelfareAdItemParam{.operation = "receiveReward", .index = config->index}, true, true);
    JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>> reply = co_await std::move(call);
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // Marked and redrawn before the reward panel is awaited, so the receive button is already
    // disabled while the panel opens.
    if (GameData::current) GameData::current->adData.welfareAdRewardReceived.push_back(config->index);
    WelfareAdItemRefreshPage(*this);
    m_Rewards = {config->reward};
    const std::vector<Reward> rewards = m_Rewards;
    // The hide callback can run after this coroutine has ended, so it holds its own copy of the
    // rewards and shares ownership of the returned items.
    auto items = std::make_shared<std::vector<std::shared_ptr<ItemDataBase>>>(std::move(reply.data));
    engine::Task<RewardPanel*> show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await std::move(show);
    if (panel) {
        panel->SetRewards(rewards);
        // The reward is applied locally when the panel starts to hide. If no panel could be shown
        // it is applied at once, so the player gets it either way.
        UIPanelExtension::OnHideStarted(panel, [rewards, items] { Reward::ApplyLocal(rewards, items.get(), false); });
    } else {
        Reward::ApplyLocal(rewards, items.get(), false);
    }
}

WelfareAdItem* WelfareAdItem::Create(engine::GameObject* parent, int number) {
    engine::GameObject* go = engine::GameObject::CreateUI("WelfareAdItem" + std::to_string(number), parent);
    go->GetRectTransform()->SetSizeDelta({1000, 120});
    // Rows are 140 apart: numbers 0, 1 and 2 lie at y = 200, 60 and -80.
    go->GetRectTransform()->SetAnchoredPosition({0, 200.0f - 140.0f * static_cast<float>(number)});
    RewardItem* reward = RewardItem::Create(go);
    reward->GetRectTransform()->SetAnchoredPosition({-400, 0});
    engine::GameObject* icons = engine::GameObject::CreateUI(AD_ICONS, go);
    icons->GetRectTransform()->SetAnchoredPosition({-200, 0});
    engine::Button* watch = MakeButton(WATCH_BUTTON, go, StringExtensions::Translate("观看视频"));
    watch->GetRectTransform()->SetAnchoredPosition({380, 0});
    engine::Button* receive = MakeButton(RECEIVE_BUTTON, go, StringExtensions::Translate("领取奖励"));
    receive->GetRectTransform()->SetAnchoredPosition({380, 0});
    // Both buttons occupy the same spot, so this one starts hidden until Refresh decides which of
    // them to show.
    receive->GetGameObject()->SetActive(false);
    // The parts are assigned by hand after the component is added, and the config is left to the
    // caller. Until it is set, clicks end without effect.
    auto* item = go->AddComponent<WelfareAdItem>();
    item->m_RewardItem = reward;
    item->m_AdIconSpawner = icons;
    item->m_WatchAdButton = watch;
    item->m_ReceiveRewardButton = receive;
    if (engine::GameObject* label = receive->GetGameObject()->FindChild("Label"))
        item->m_ReceiveRewardButtonLabel = label->GetComponent<engine::Text>();
    item->m_WatchListener = watch->onClick.AddListener([item] { item->WatchAd(); });
    item->m_ReceiveListener = receive->onClick.AddListener([item] { item->ReceiveReward(); });
    return item;
}

}  // namespace game
