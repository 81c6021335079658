/*
 * Shows the next day's orders and lets a member whose role is above plain Member replace them for
 * badges. Showing the panel blanks the trophy slots and starts a fetch; the reply overwrites the
 * supply state shared through RegimentPanel::regimentInfo, and Refresh then redraws from that
 * state, not from the reply. The refresh click follows the same path after its checks on role,
 * time and badges. Both requests may outlast the panel, so the shared state is updated first and
 * the widgets are touched while the panel still exists.
 */
#include "game/regiment/supply/RegimentNextOrderPanel.hpp"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Time.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/supply/RegimentSupplyOrderPage.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

struct RegimentNextOrderFetchParams {
    std::string command = "regiment";
    std::string operation = "supply";
    std::string action = "fetchInfo";
};
BOOST_DESCRIBE_STRUCT(RegimentNextOrderFetchParams, (), (command, operation, action))

struct RegimentNextOrderRefreshParams {
    std::string command = "regiment";
    std::string operation = "supply";
    std::string action = "refreshNextOrder";
    std::array<int, 3> nextDayOrderIds{};
};
BOOST_DESCRIBE_STRUCT(RegimentNextOrderRefreshParams, (), (command, operation, action, nextDayOrderIds))

RegimentSupplyInfo* RegimentNextOrderSupply() {
    return RegimentPanel::regimentInfo ? &RegimentPanel::regimentInfo->supplyInfo : nullptr;
}

bool RegimentNextOrderIsMember() {
    // Unknown membership counts as plain Member, so the refresh button stays hidden until a higher
    // role is known.
    return !RegimentPanel::selfMemberInfo || RegimentPanel::selfMemberInfo->role == Proto::RegimentRole::Member;
}

}  // namespace

void RegimentNextOrderPanel::OnInit() {
    for (RegimentSupplyRewardItem* cell : m_RewardItems) cell->InitItem(-1);
    for (std::size_t i = 0; i < m_TrophyItems.size(); ++i) {
        m_TrophyItems[i]->SetIndex(static_cast<int>(i));
        m_TrophyItems[i]->SetItem(-1);
    }
    if (auto* b = m_RefreshButton.Get()) m_RefreshClick = b->onClick.AddListener([this] { OnRefreshButtonClick().Forget(); });
}

void RegimentNextOrderPanel::OnShow() {
    for (RegimentSupplyTrophyItem* slot : m_TrophyItems) slot->SetItem(-1);
    FetchAsync().Forget();
}

engine::Task<void> RegimentNextOrderPanel::FetchAsync() {
    // Tested again after the await, because the panel may be gone when the reply arrives.
    engine::Ref<RegimentNextOrderPanel> self(this);
    auto call = TcbUtil::CallFunctionAsync<RegimentSupplyInfo>("data", RegimentNextOrderFetchParams{}, true, true);
    JsonResponse<RegimentSupplyInfo> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    if (RegimentSupplyInfo* live = RegimentNextOrderSupply()) *live = std::move(reply.data);
    if (self) Refresh();
}

void RegimentNextOrderPanel::Refresh() {
    if (const RegimentSupplyInfo* live = RegimentNextOrderSupply())
        for (std::size_t j = 0; j < 3; ++j) {
            if (j < m_RewardItems.size()) m_RewardItems[j]->InitItem(live->nextDayOrderIds[j]);
            // Order ids double as the reward's item id, so the same number fills the reward cell
            // and finds the trophy row.
            auto order = RegimentSupplyOrderPage::FindOrderConfig(live->nextDayOrderIds[j]);
            if (!order) continue;
            for (std::size_t k = 0; k < 3 && k < order->trophyIds.size() && 3 * j + k < m_TrophyItems.size(); ++k) {
                m_TrophyItems[3 * j + k]->SetItem(order->trophyIds[k]);
                // Has to follow SetItem, which ends by setting Submitted. INFO_ONLY matches none
                // of the named states, so the slot shows its item and name with no plus sign,
                // blocker or submitter, and its button stays disabled.
                m_TrophyItems[3 * j + k]->SetStatus(RegimentSupplyTrophyItem::INFO_ONLY);
            }
        }
    if (auto* b = m_RefreshButton.Get()) b->GetGameObject()->SetActive(!RegimentNextOrderIsMember());
}

engine::Task<void> RegimentNextOrderPanel::OnRefreshButtonClick() {
    if (RegimentNextOrderIsMember()) {
        HintMessagePanel::Info(Tr("无操作权限"));
        co_return;
    }
    RegimentSupplyInfo* live = RegimentNextOrderSupply();
    if (!live) co_return;
    // With the last refresh at 12:00:00, a click at 12:00:04 is refused and one at 12:00:05 goes
    // through.
    if (engine::Clock::UtcNow() < live->lastRefreshTime + REFRESH_INTERVAL) {
        HintMessagePanel::Info(Tr("订单已被刷新"));
        co_return;
    }
    if (DataBridge::snowFoxBadge.Value() < SNOW_FOX_BADGE_REFRESH_COST) {
        HintMessagePanel::Info(Tr("雪狐徽章不足"));
        co_return;
    }
    engine::Ref<RegimentNextOrderPanel> self(this);
    RegimentNextOrderRefreshParams params;
    params.nextDayOrderIds = live->nextDayOrderIds;
    auto call = TcbUtil::CallFunctionAsync<std::optional<RegimentSupplyInfo>>("data", params, true, true);
    JsonResponse<std::optional<RegimentSupplyInfo>> reply = co_await call;
    // Looked up anew, since the regiment info may have been replaced or dropped during the await
    // and `live` would then dangle.
    RegimentSupplyInfo* now = RegimentNextOrderSupply();
    if (reply.succeed()) {
        if (now && reply.data) *now = std::move(*reply.data);
        DataBridge::UseSnowFoxBadge(SNOW_FOX_BADGE_REFRESH_COST);
        if (self) Refresh();
        HintMessagePanel::Info(Tr("订单刷新成功"));
        co_return;
    }
    // A refusal that carries a state still brings the panel up to date; its message is shown as
    // information and no badges are taken.
    if (reply.data) {
        if (now) *now = std::move(*reply.data);
        if (self) Refresh();
        HintMessagePanel::Info(reply.msg.value_or(""));
    } else {
        HintMessagePanel::Error(reply.msg.value_or(""));
    }
}

}  // namespace game
