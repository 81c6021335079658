// The video-ad welfare page: its rows, the cool-down countdown and the page bonus.
#include <algorithm>
#include <chrono>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/shop/welfare/WelfareAdConfig.hpp"
#include "game/shop/welfare/WelfareAdItem.hpp"
#include "game/shop/welfare/WelfareLeastPages.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The default index already marks the page bonus, so an empty initialiser at the call gives the
// complete request.
struct WelfarePageAdBonusParam {
    std::string command = "welfareAd";
    std::string operation = "receiveReward";
    int index = WelfarePageAd::BONUS_INDEX;
};
BOOST_DESCRIBE_STRUCT(WelfarePageAdBonusParam, (), (command, operation, index))

}  // namespace

const engine::ResetHook s_WelfarePageAdReset{"WelfarePageAd", &WelfarePageAd::ResetStatics};

void WelfarePageAd::ResetStatics() {
    // Dropping the table makes the next adConfigs call load it again. References that adConfigs
    // returned earlier end here and must not be kept across a reset.
    s_AdConfigs.reset();
    needShowRedDot = true;
}

const std::vector<std::shared_ptr<WelfareAdConfig>>& WelfarePageAd::adConfigs() {
    if (!s_AdConfigs) {
        // The empty table is put in place before loading, so a failed load is also remembered and
        // later calls return an empty list until ResetStatics runs.
        s_AdConfigs.emplace();
        if (ConfigLoader::Loaded<WelfareAdConfig> table = ConfigLoader::Load<WelfareAdConfig>()) *s_AdConfigs = *table;
        // Rows without a config are removed, so the row count that the bonus is measured against
        // covers only real rows.
        std::erase(*s_AdConfigs, nullptr);
    }
    return *s_AdConfigs;
}

bool WelfarePageAd::hasReward() {
    // Without game data the bonus counts as not available, which sends OnRefresh down its received
    // branch.
    if (!GameData::current) return false;
    const auto& received = GameData::current->adData.welfareAdRewardReceived;
    return std::find(received.begin(), received.end(), BONUS_INDEX) == received.end();
}

bool WelfarePageAd::canWatchAd() {
    // The limit is inclusive: at the very second of the available time a video can be watched
    // again.
    return GameData::current && GameData::current->adData.welfareAdAvailableTime <= engine::Clock::UtcNow();
}

// Whole hours are not shown: the cool-down is minutes long.
std::string WelfarePageAd::CoolDownDescription(std::chrono::system_clock::duration left) {
    // A cool-down that has already passed gives a negative duration, which is held at 0 instead of
    // being printed with a minus sign.
    const auto seconds = std::max<std::int64_t>(0, std::chrono::floor<std::chrono::seconds>(left).count());
    // 125 seconds give 2 and 5, printed as 02分05秒 before translation; 3700 seconds give 61 % 60 =
    // 1 minute and 40 seconds.
    const std::string time = engine::text::Format("{0:00}{1}{2:00}{3}", (seconds / 60) % 60, StringExtensions::Translate("分"),
                                                  seconds % 60, StringExtensions::Translate("秒"));
    return StringExtensions::TranslateFormat("视讯部广告冷却描述", time);
}

void WelfarePageAd::RefreshCoolDownDescription() {
    if (!m_HintLabel || !GameData::current) return;
    m_HintLabel->SetText(CoolDownDescription(GameData::current->adData.welfareAdAvailableTime - engine::Clock::UtcNow()));
}

void WelfarePageAd::OnInit() {
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* hint = go->FindChild(HINT_LABEL)) m_HintLabel = hint->GetComponent<engine::Text>();
    if (engine::GameObject* button = go->FindChild(TICKET_BUTTON)) {
        m_GetAdTicketButton = button->GetComponent<engine::Button>();
        if (engine::GameObject* label = button->FindChild("Label")) m_GetAdTicketButtonLabel = label->GetComponent<engine::Text>();
    }
    m_ItemSpawner = go->FindChild(AD_ITEMS);
    m_AdItems.clear();
    if (engine::GameObject* parent = m_ItemSpawner.Get()) {
        int number = 0;
        for (const auto& config : adConfigs()) {
            WelfareAdItem* item = WelfareAdItem::Create(parent, number++);
            item->SetConfig(config);
            m_AdItems.push_back(item);
        }
    }
    if (m_GetAdTicketButton) m_TicketListener = m_GetAdTicketButton->onClick.AddListener([this] { GetAdTicket(); });
    Reward tickets;
    tickets.rewardType = RewardType::物品;
    tickets.itemId = AD_TICKET_ID;
    tickets.count = 2;
    m_Rewards = {tickets};
}

void WelfarePageAd::OnShow() { needShowRedDot = false; }

void WelfarePageAd::OnDestroy() {
    // The countdown's callback holds a plain pointer to this page, so it has to be stopped before
    // the page goes away.
    m_Timer.reset();
    needShowRedDot = true;
}

void WelfarePageAd::OnRefresh() {
    for (WelfareAdItem* item : m_AdItems) item->Refresh();
    // Once the bonus is received the page has nothing more to offer, so the countdown is dropped
    // and the rest of the refresh, which could start it again, is skipped.
    if (!hasReward()) {
        m_Timer.reset();
        if (m_HintLabel) m_HintLabel->SetText(StringExtensions::Translate("每日0点刷新"));
        if (m_GetAdTicketButton) m_GetAdTicketButton->SetInteractable(false);
        if (m_GetAdTicketButtonLabel) m_GetAdTicketButtonLabel->SetText(StringExtensions::Translate("已领取"));
        return;
    }
    if (m_GetAdTicketButtonLabel) m_GetAdTicketButtonLabel->SetText(StringExtensions::Translate("领取"));
    const std::size_t received = GameData::current ? GameData::current->adData.welfareAdRewardReceived.size() : 0;
    // The bonus opens when the received list is as long as the table, for example 5 entries for 5
    // rows. The bonus's own entry cannot upset the count, because with it in the list the method
    // has already returned above.
    if (m_GetAdTicketButton) m_GetAdTicketButton->SetInteractable(received == adConfigs().size());
    if (canWatchAd()) {
        if (m_HintLabel) m_HintLabel->SetText(StringExtensions::Translate("通过查看视频信息获取奖励内容"));
        return;
    }
    // A refresh during the cool-down keeps the countdown that is already running instead of
    // restarting its one-second beat.
    if (m_Timer) return;
    // The first text is written at once, so the label does not show an old hint until the timer
    // ticks.
    RefreshCoolDownDescription();
    // Each tick rewrites the time left. The tick that finds the cool-down over ends the countdown
    // and refreshes the page, which then takes the canWatchAd branch above.
    m_Timer.emplace(engine::Timer::Every(engine::TimeKind::Unscaled, 1.0f, [this](std::int64_t) {
        RefreshCoolDownDescription();
        if (!canWatchAd()) return;
        m_Timer.reset();
        Refresh();
    }));
}

void WelfarePageAd::GetAdTicket() {
    engine::Task<void> bonus = GetAdTicketAsync();
    bonus.Forget();
}

engine::Task<void> WelfarePageAd::GetAdTicketAsync() {
    if (!hasReward()) {
        HintMessagePanel::Error(StringExtensions::Translate("已领取"));
        co_return;
    }
    engine::Task<JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>>> call =
        TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>("data", WelfarePageAdBonusParam{}, true, true);
    JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>> reply = co_await std::move(call);
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // The marker goes in before Refresh, so that hasReward turns false and the redraw disables the
    // button and reads 已领取.
    if (GameData::current) GameData::current->adData.welfareAdRewardReceived.push_back(BONUS_INDEX);
    Refresh();
    // The rewards and items are handed to the popup's callback by value and by shared pointer, so
    // they stay alive after this coroutine has ended and do not depend on the page.
    const std::vector<Reward> rewards = m_Rewards;
    auto items = std::make_shared<std::vector<std::shared_ptr<ItemDataBase>>>(std::move(reply.data));
    engine::Task<RewardPanel*> show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await std::move(show);
    if (panel) {
        panel->SetRewards(rewards);
        // With a popup the rewards are applied when it starts to hide, otherwise at once in the
        // branch below; one claim takes only one of the two paths.
        UIPanelExtension::OnHideStarted(panel, [rewards, items] { Reward::ApplyLocal(rewards, items.get(), false); });
    } else {
        Reward::ApplyLocal(rewards, items.get(), false);
    }
}

}  // namespace game
