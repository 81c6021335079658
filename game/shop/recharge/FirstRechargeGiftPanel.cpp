/*
 * Shows and claims the first-recharge gifts of both editions. The plain panel claims one gift
 * through its button; the BT panel builds a row of cells from a cached table, and each cell claims
 * its own day. Both claims run the same path: check the player's flags, call the backend, and on
 * success record the claim locally, redraw the main view and show the rewards. The calls suspend,
 * so each claim holds the player's data it started with and checks that this is still the current
 * player before changing anything.
 */
#include "game/shop/recharge/FirstRechargeGiftPanel.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Time.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

struct FirstRechargeParam {
    std::string command = "firstRecharge";
};
// Lists the fields by name for reflection; a field added to the struct but not here would go
// unseen by code that walks the description.
BOOST_DESCRIBE_STRUCT(FirstRechargeParam, (), (command))

struct FirstRechargeBTParam {
    std::string command = "firstRechargeBT";
    int day = 0;
};
BOOST_DESCRIBE_STRUCT(FirstRechargeBTParam, (), (command, day))

std::optional<FirstRechargeGiftPanelBT::Configs> s_FirstRechargeGiftConfigs;
// Drops the cached table on a reset, so the next configs() call loads it again.
const engine::ResetHook s_FirstRechargeGiftPanelReset{"FirstRechargeGiftPanel", [] { s_FirstRechargeGiftConfigs.reset(); }};

// The calendar day of a moment at the game clock's offset, as days since the epoch.
std::chrono::sys_days FirstRechargeDay(std::chrono::system_clock::time_point t) {
    // The offset is added before rounding down to a day: 16:30 UTC becomes 00:30 and belongs to
    // the next calendar day, while 15:30 UTC becomes 23:30 and stays on the same one.
    return std::chrono::floor<std::chrono::days>(t + FirstRechargeGiftPanelBT::DAY_OFFSET);
}

void FirstRechargeRedraw() {
    if (MainViewPanel* view = UIManager::FindPanel<MainViewPanel>()) view->FirstRechargeGiftReceivedCheck();
}

// The list holds day numbers as given in the config rows, not positions in the row of cells.
bool FirstRechargeDayClaimed(const GameData& data, int day) {
    const auto& claimed = data.flags.receivedFirstRechargeGiftBT;
    return std::find(claimed.begin(), claimed.end(), day) != claimed.end();
}

// Takes the response by value because callers start this with Forget() and do not wait; a
// reference to their local reply could dangle after the first suspension.
engine::Task<void> FirstRechargeShowRewards(RewardResponse response) {
    engine::Task<RewardPanel*> show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await std::move(show);
    if (panel) panel->SetRewards(response.rewards);
    // Runs even when no panel came back, so the local grant does not depend on the display.
    Reward::ApplyLocal(response.rewards, &response.itemDatas, false);
}

}  // namespace

// ---- plain edition

void FirstRechargeGiftPanel::OnAwake() {
    UIPanelBase::OnAwake();
    engine::GameObject* go = GetGameObject();
    // Yields null for a missing child or a child without a text, so each label is tested before
    // use.
    auto text = [go](const char* path) -> engine::Text* {
        engine::GameObject* found = go->Find(path);
        return found ? found->GetComponent<engine::Text>() : nullptr;
    };
    goldItemCountLabel = text("Window/GoldItemCountLabel");
    heroItemLabel = text("Window/HeroItemLabel");
    materialItemLabel = text("Window/MaterialItemLabel");
    getBtnText = text("Window/GetBtn/Label");
    if (engine::GameObject* b = go->Find("Window/GetBtn")) getBtn = b->GetComponent<engine::Button>();
    getRedot = go->Find("Window/GetBtn/RedDot");
    if (getBtn) m_GetListener = getBtn->onClick.AddListener([this] { OnGetBtnClick(); });
    auto line = [](engine::Text* label, const char* key, int count) {
        if (label) label->SetText(StringExtensions::Translate(key) + "×" + BigIntegerExtensions::ToUnitString(count, 6));
    };
    // These counts are fixed display text; what is actually granted comes from the backend's
    // reply.
    line(goldItemCountLabel.Get(), "一小袋金币", 5);
    line(heroItemLabel.Get(), "一小袋训练书", 5);
    line(materialItemLabel.Get(), "4星角色自选箱1号", 1);
}

void FirstRechargeGiftPanel::OnShow() {
    UIPanelBase::OnShow();
    m_GameData = GameData::current;
    // Without a player this is false, which also keeps the red dot line below from dereferencing a
    // null m_GameData.
    const bool recharged = m_GameData && m_GameData->flags.firstRecharge;
    if (recharged && getBtnText) getBtnText->SetText(StringExtensions::Translate("领取奖励"));
    if (getRedot) getRedot->SetActive(recharged && !m_GameData->flags.firstRechargeGiftReceived);
}

void FirstRechargeGiftPanel::OnGetBtnClick() { OnGetBtnClickAsync().Forget(); }

engine::Task<void> FirstRechargeGiftPanel::OnGetBtnClickAsync() {
    // Prefers the player seen by the last OnShow, and keeps that data alive across the call below.
    const std::shared_ptr<GameData> state = m_GameData ? m_GameData : GameData::current;
    // With no recharge recorded there is nothing to claim, so the button just closes the panel.
    if (!state || !state->flags.firstRecharge) {
        HideSelf();
        co_return;
    }
    if (state->flags.firstRechargeGiftReceived) {
        HintMessagePanel::Info(StringExtensions::Translate("首充礼包已领取"));
        co_return;
    }
    // The panel may be destroyed while the call is pending; `self` is tested before any member is
    // touched after the await.
    engine::Ref<FirstRechargeGiftPanel> self(this);
    engine::Task<JsonResponse<RewardResponse>> call =
        TcbUtil::CallFunctionAsync<RewardResponse>("treasure", FirstRechargeParam{}, true, true);
    JsonResponse<RewardResponse> reply = co_await std::move(call);
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
    } else if (state == GameData::current) {
        // Set before the redraw, so the main view's check runs with the gift already marked as
        // received.
        state->flags.firstRechargeGiftReceived = true;
        FirstRechargeRedraw();
        if (self) {
            if (getRedot) getRedot->SetActive(false);
            if (getBtn) getBtn->SetInteractable(false);
        }
        // The reply is moved out here, so nothing below may read its data.
        FirstRechargeShowRewards(std::move(reply.data)).Forget();
        AnalyticsAgent::OnEvent("FirstRecharge_Done", std::map<std::string, std::string>{});
    }
    // Reached after a failed call as well: the error hint stays as the feedback and the panel
    // closes either way.
    if (self) HideSelf();
}

// ---- "BT" edition

const FirstRechargeGiftPanelBT::Configs& FirstRechargeGiftPanelBT::configs() {
    // Loaded on first use. A failed load is cached as an empty list, so it is not tried again
    // until a reset or SetConfigs.
    if (!s_FirstRechargeGiftConfigs) {
        auto rows = ConfigLoader::Load<FirstRechargeGiftConfigBT>();
        s_FirstRechargeGiftConfigs = rows ? std::move(*rows) : Configs{};
    }
    return *s_FirstRechargeGiftConfigs;
}

void FirstRechargeGiftPanelBT::SetConfigs(Configs configs) { s_FirstRechargeGiftConfigs = std::move(configs); }

// Counts calendar days, not spans of 24 hours. A first recharge at 15:30 UTC and a `now` of 16:10
// UTC the same date fall on two game days, so the result is 1 + 1 = 2 after only 40 minutes.
int FirstRechargeGiftPanelBT::UnlockedDays(std::chrono::system_clock::time_point first, std::chrono::system_clock::time_point now) {
    return static_cast<int>((FirstRechargeDay(now) - FirstRechargeDay(first)).count()) + 1;
}

bool FirstRechargeGiftPanelBT::CheckRedDot() {
    const std::shared_ptr<GameData>& data = GameData::current;
    if (!data || data->statData.totalRecharge < NEED_RECHARGE_AMOUNT) return false;
    // Compares counts rather than day numbers: on the third day with two claims, 3 > 2 raises the
    // dot, and a third claim clears it for that day.
    const int unlocked = UnlockedDays(data->flags.firstRechargeTimeBT, engine::Clock::UtcNow());
    return unlocked > static_cast<int>(data->flags.receivedFirstRechargeGiftBT.size());
}

void FirstRechargeGiftPanelBT::OnAwake() {
    UIPanelBase::OnAwake();
    engine::GameObject* spawner = GetGameObject()->Find("Window/Items");
    if (!spawner) return;
    // m_Items.size() is read before the push, so it serves as the index of the cell: the first
    // sits at x = -600, the second at -400. Cells are 200 wide, so they touch without overlapping.
    for (const auto& row : configs()) {
        FirstRechargeGiftItem* item = FirstRechargeGiftItem::Create(spawner, "FirstRechargeGiftItem" + std::to_string(m_Items.size()));
        item->GetRectTransform()->SetAnchoredPosition({-600.0f + 200.0f * static_cast<float>(m_Items.size()), 0});
        item->SetConfig(row);
        m_Items.push_back(item);
    }
}

void FirstRechargeGiftItem::Awake() {
    OnClickBehaviour::Awake();
    FindParts();
}

// The cell may get its row before it wakes (its panel loads asleep).
void FirstRechargeGiftItem::FindParts() {
    // Awake, OnEnable and RefreshItem all come through here, and whichever runs first does the
    // lookup.
    if (m_PartsFound) return;
    m_PartsFound = true;
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* icon = go->FindChild("IconImage")) m_IconImage = icon->GetComponent<engine::Image>();
    if (engine::GameObject* count = go->FindChild("CountLabel")) m_CountLabel = count->GetComponent<engine::Text>();
    if (engine::GameObject* item = go->FindChild("ItemLabel")) m_ItemLabel = item->GetComponent<engine::Text>();
    m_ReceivableTips = go->FindChild("ReceivableTips");
    m_ReceivedTips = go->FindChild("ReceivedTips");
}

void FirstRechargeGiftItem::OnEnable() {
    FindParts();
    // Enabling again would otherwise leave an older pulse running on the same transform. The scale
    // is then put back to 1, so each pulse starts from full size and not from wherever the last
    // one stopped.
    m_Tween.Kill();
    if (!m_ReceivableTips) return;
    engine::RectTransform* tips = m_ReceivableTips->GetRectTransform();
    tips->SetLocalScale(engine::Vector3::One());
    m_Tween = engine::Tweens::Scale(tips, PULSE_SCALE, PULSE_SECONDS);
    // Yoyo with -1 loops swings between 1 and 1.2 without end, one second each way, so the tween
    // has to be killed explicitly.
    m_Tween.SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(m_ReceivableTips.Get());
}

void FirstRechargeGiftItem::OnDestroy() { m_Tween.Kill(); }

void FirstRechargeGiftItem::SetConfig(std::shared_ptr<FirstRechargeGiftConfigBT> config) {
    m_Config = std::move(config);
    RefreshItem();
}

// Looks at the calendar alone. The recharge total and earlier claims are separate tests, made by
// RefreshItem and OnClickAsync.
bool FirstRechargeGiftItem::CanReceive() const {
    if (!m_Config || !GameData::current) return false;
    return FirstRechargeGiftPanelBT::UnlockedDays(GameData::current->flags.firstRechargeTimeBT, engine::Clock::UtcNow()) >=
           m_Config->day;
}

void FirstRechargeGiftItem::RefreshItem() {
    if (!m_Config) return;
    FindParts();
    if (m_ItemLabel) m_ItemLabel->SetText(StringExtensions::TranslateFormat("第x天", m_Config->day));
    if (m_CountLabel) m_CountLabel->SetText(std::to_string(m_Config->reward.count));
    if (m_IconImage) {
        // An item id without a config row hides the icon instead of keeping the previous sprite.
        const std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(m_Config->reward.itemId);
        m_IconImage->GetGameObject()->SetActive(row != nullptr);
        if (row) m_IconImage->SetSprite(row->iconPath());
    }
    const std::shared_ptr<GameData>& data = GameData::current;
    // `open` implies a current player, which is what lets the next line dereference `data`. A
    // claimed day shows only the received tip, an open unclaimed one only the receivable tip, and
    // a locked one neither.
    const bool open = data && data->statData.totalRecharge >= FirstRechargeGiftPanelBT::NEED_RECHARGE_AMOUNT && CanReceive();
    const bool claimed = open && FirstRechargeDayClaimed(*data, m_Config->day);
    if (m_ReceivableTips) m_ReceivableTips->SetActive(open && !claimed);
    if (m_ReceivedTips) m_ReceivedTips->SetActive(claimed);
}

void FirstRechargeGiftItem::OnClick() { OnClickAsync().Forget(); }

engine::Task<void> FirstRechargeGiftItem::OnClickAsync() {
    const std::shared_ptr<GameData> state = GameData::current;
    if (!m_Config || !state) co_return;
    // The tests run from general to specific, so the hint names the first obstacle: total too low,
    // day still locked, then already claimed.
    if (state->statData.totalRecharge < FirstRechargeGiftPanelBT::NEED_RECHARGE_AMOUNT) {
        HintMessagePanel::Info(StringExtensions::Translate("没有可领取的礼包"));
        co_return;
    }
    if (!CanReceive()) {
        HintMessagePanel::Info(StringExtensions::Translate("该礼包还未解锁"));
        co_return;
    }
    if (FirstRechargeDayClaimed(*state, m_Config->day)) {
        HintMessagePanel::Info(StringExtensions::Translate("礼包已领取"));
        co_return;
    }
    // Copied before the await, because the cell may be destroyed or bound to another row by the
    // time the reply arrives.
    const int day = m_Config->day;
    engine::Ref<FirstRechargeGiftItem> self(this);
    engine::Task<JsonResponse<RewardResponse>> call =
        TcbUtil::CallFunctionAsync<RewardResponse>("treasure", FirstRechargeBTParam{.day = day}, true, true);
    JsonResponse<RewardResponse> reply = co_await std::move(call);
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // If the player data was replaced during the call, the claim is neither recorded nor shown
    // against the new data.
    if (state != GameData::current) co_return;
    // Must come before RefreshItem, which reads this list to switch the tips.
    state->flags.receivedFirstRechargeGiftBT.push_back(day);
    FirstRechargeRedraw();
    FirstRechargeShowRewards(std::move(reply.data)).Forget();
    if (self) RefreshItem();
}

// The child names here are the ones FindParts looks up. Both tips start hidden until RefreshItem
// decides which one applies.
FirstRechargeGiftItem* FirstRechargeGiftItem::Create(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({200, 260});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    engine::GameObject* icon = engine::GameObject::CreateUI("IconImage", go);
    icon->GetRectTransform()->SetSizeDelta({120, 120});
    icon->AddComponent<engine::Image>();
    MakeLabel("CountLabel", go, "")->GetRectTransform()->SetAnchoredPosition({0, -70});
    MakeLabel("ItemLabel", go, "")->GetRectTransform()->SetAnchoredPosition({0, 110});
    MakeLabel("ReceivableTips", go, Tr("可领取"))->GetGameObject()->SetActive(false);
    MakeLabel("ReceivedTips", go, Tr("已领取"))->GetGameObject()->SetActive(false);
    return go->AddComponent<FirstRechargeGiftItem>();
}

}  // namespace game
