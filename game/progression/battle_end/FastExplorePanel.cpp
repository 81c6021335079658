/*
 * Runs a fast exploration from its confirm button and keeps the panel's count, caption and price
 * in step with it. OnShow works out the day's allowance, then RefreshLeftCount derives the rest
 * from the used count in GameData and leaves the price in m_CurrentCost. ExploreAsync charges that
 * stored price, so the player pays what the panel showed. After a success it raises the count and
 * refreshes, which sets up the next price.
 */
#include "game/progression/battle_end/FastExplorePanel.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/GameObject.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/battle_end/BattleReward.hpp"
#include "game/progression/battle_end/BattleRewardDisplayPanel.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/shop/LogisticsServicePage.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

struct FastExploreCommand {
    std::string command = "fastExplore";
};
BOOST_DESCRIBE_STRUCT(FastExploreCommand, (), (command))

constexpr engine::Color LEFT_NONE_RED{1, 0, 0, 1};

}  // namespace

const FastExplorePanel::Costs& FastExplorePanel::ExploreCosts(bool isBTServer) {
    return isBTServer ? BT_COSTS : NORMAL_COSTS;
}

// With NORMAL_COSTS, used 0 gives 0, used 1 reads index 0 for 50, used 3 reads index 2 for 100,
// and used 7 is clamped to index 5 for 200. The clamp keeps extra privileged explorations inside
// the array.
int FastExplorePanel::CostAfter(const Costs& costs, int used) {
    if (used <= 0) return 0;
    return costs[static_cast<std::size_t>(std::clamp(used - 1, 0, static_cast<int>(costs.size()) - 1))];
}

// Counts as 0 while no game data is loaded.
int FastExplorePanel::UsedToday() { return GameData::current ? GameData::current->flags.fastExploreTimes : 0; }

void FastExplorePanel::OnInit() {
    m_ExploreCosts = ExploreCosts(GlobalDefine::isBTServer);
    if (m_ConfirmButton) m_ConfirmListener = m_ConfirmButton->onClick.AddListener([this] { ExploreAsync().Forget(); });
}

void FastExplorePanel::OnShow() {
    // Computed anew at each showing, so a privilege gained since the last one counts. It must
    // precede the refresh, which subtracts from it.
    m_AvailableTimes = AvailableTimes(LogisticsServicePage::GetPrivilegeValue(EXPLORE_PRIVILEGE));
    RefreshLeftCount();
}

void FastExplorePanel::RefreshLeftCount() {
    const int used = UsedToday();
    // Can fall below zero if the allowance shrinks after use, so the text shows at least 0, in red
    // once nothing is left.
    const int left = m_AvailableTimes - used;
    std::string number = std::to_string(std::max(left, 0));
    if (left < 1) number = StringExtensions::Colorful(number, LEFT_NONE_RED);
    if (m_DescriptionLabel) m_DescriptionLabel->SetText(Tr("快速探索描述"));
    if (m_leftTimeslabel) m_leftTimeslabel->SetText(Tr("今日剩余次数") + number);
    // The free case is settled first and returns, so the badge icon stays hidden and the price is
    // reset to 0.
    if (used == 0) {
        if (m_ExploreButtonLabel) m_ExploreButtonLabel->SetText(Tr("免费"));
        if (m_CostIcon) m_CostIcon->SetActive(false);
        m_CurrentCost = 0;
        return;
    }
    if (m_ExploreButtonLabel) m_ExploreButtonLabel->SetText(Tr("探索"));
    if (left < 1) {
        if (m_CostIcon) m_CostIcon->SetActive(false);
        return;  // the price stays as it was
    }
    if (m_CostIcon) m_CostIcon->SetActive(true);
    // With the base allowance of 4, used counts 1, 2 and 3 give 50, 80 and 100 on the normal
    // scale.
    m_CurrentCost = CostAfter(m_ExploreCosts, used);
    if (m_CostLabel) m_CostLabel->SetText(std::to_string(m_CurrentCost));
}

engine::Task<void> FastExplorePanel::ExploreAsync() {
    if (UsedToday() >= m_AvailableTimes) {
        HintMessagePanel::Show(Tr("今日探索次数已用完"), HintLevel::Info);
        co_return;
    }
    // Kept in a local because RefreshLeftCount may change m_CurrentCost while the calls below are
    // awaited; the check, the payment and the analytics event then agree.
    const int price = m_CurrentCost;
    if (price >= 1 && !DataBridge::CheckSnowFoxBadge(price)) co_return;  // it shows the shortfall
    auto call = TcbUtil::CallFunctionAsync<BattleRewardResponse>("battle", FastExploreCommand{});
    JsonResponse<BattleRewardResponse> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(Tr("快速探索失败") + "：" + reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // Badges are deducted after the backend has agreed, so a failed call costs nothing locally.
    if (price > 0) DataBridge::UseSnowFoxBadge(price);
    AnalyticsAgent::OnEvent("FastExplore", std::to_string(price));
    auto show = UIManager::ShowAsync<BattleRewardDisplayPanel>(true);
    BattleRewardDisplayPanel* popup = co_await show;
    if (popup) {
        popup->SetRewards(reply.data.rewards);
        // The reply is moved into the callback, which outlives this coroutine; SetRewards must
        // therefore read the list first.
        UIPanelExtension::OnHideStarted(popup, [granted = std::move(reply.data)] { BattleReward::ApplyLocal(granted); });
    } else {
        BattleReward::ApplyLocal(reply.data);  // nothing to wait for
    }
    // Tested again because the awaits above leave time for the data to change. The increment comes
    // before the refresh, which reads it.
    if (GameData::current) ++GameData::current->flags.fastExploreTimes;
    RefreshLeftCount();
    MissionManager::ModifyMission(MissionType::进行几次快速探索, {1});
}

void FastExplorePanel::RefreshShown() {
    auto* entrance = UIManager::FindPanel<BattleEntrancePanel>();
    if (!entrance) return;
    // A panel that is not showing is left alone, as OnShow redraws it anyway. The allowance is not
    // recomputed here.
    if (auto* panel = entrance->GetGameObject()->GetComponentInChildren<FastExplorePanel>(true); panel && panel->isShow())
        panel->RefreshLeftCount();
}

void BuildFastExplorePanel(engine::GameObject* parent) {
    engine::GameObject* go = MakeSubPanelObject<FastExplorePanel>(parent);
    engine::GameObject* window = MakeWindow(go, {800, 500});
    auto place = [](engine::Component* part, float x, float y) { part->GetRectTransform()->SetAnchoredPosition({x, y}); };
    place(MakeLabel("Title", window, Tr("快速探索")), 0, 200);
    engine::Text* description = MakeLabel("DescriptionLabel", window, "");
    place(description, 0, 100);
    engine::Text* left = MakeLabel("LeftTimesLabel", window, "");
    place(left, 0, 20);
    engine::GameObject* icon = engine::GameObject::CreateUI("CostIcon", window);
    icon->AddComponent<engine::Image>();
    icon->GetRectTransform()->SetAnchoredPosition({0, -60});
    // A child of the icon, so hiding the icon hides the price with it.
    engine::Text* cost = MakeLabel("CostLabel", icon, "");
    engine::Button* confirm = MakeButton("ConfirmButton", window, "");
    place(confirm, 0, -150);
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    place(close, 300, 200);
    close->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    auto* panel = go->AddComponent<FastExplorePanel>();
    panel->m_DescriptionLabel = description;
    panel->m_leftTimeslabel = left;
    panel->m_CostIcon = icon;
    panel->m_CostLabel = cost;
    // OnInit binds the button only if it is already set, so this assignment has to come before
    // OnInit runs.
    panel->m_ConfirmButton = confirm;
    if (engine::GameObject* label = confirm->GetGameObject()->FindChild("Label"))
        panel->m_ExploreButtonLabel = label->GetComponent<engine::Text>();
}

}  // namespace game
