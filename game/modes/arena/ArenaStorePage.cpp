/*
 * Runs the arena store page: it draws an assortment from the server, keeps it in GameData and
 * shows it in a grid of reused cells. Showing the page either redraws the stored goods or, while
 * the weekly flag is unset, makes the free draw. The refresh button leads through a badge check
 * and a confirmation to the same draw, and payment follows only after the goods have arrived. The
 * price is recomputed from the count of paid refreshes in the player's flags.
 */
#include "game/modes/arena/ArenaStorePage.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/async/Waits.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/MaterialData.hpp"
#include "game/equipment/ItemCellBase.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/shop/StoreItemGrid.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

struct RefreshArenaStoreParam {
    std::string command = "refreshArenaStore";
};
// The description lists the members for reflection, so a field added to the struct has to be added
// here too.
BOOST_DESCRIBE_STRUCT(RefreshArenaStoreParam, (), (command))

constexpr engine::Color MAGENTA{1, 0, 1, 1};

}  // namespace

// The product is taken in long long so that a large count cannot overflow before the cap applies.
// With step 200 and cap 1000, 0 paid refreshes give 400, 2 give 800, and 5 give 1400, cut to 1000.
int ArenaStorePage::RefreshCost(int paidRefreshes, int step, int maxCost) {
    return static_cast<int>(std::min<long long>(maxCost, BASE_REFRESH_COST + static_cast<long long>(paidRefreshes) * step));
}

void ArenaStorePage::OnInit() {
    // The step and the cap must be chosen before RefreshBtn runs, as it computes the price from
    // both.
    if (GlobalDefine::isBTServer) {
        m_CurrentRefreshCost = INITIAL_COST_BT;
        m_CostStep = COST_STEP_BT;
        m_MaxCost = MAX_COST_BT;
    }
    engine::GameObject* root = GetGameObject();
    auto find = [root]<class T>(const char* path, T*) {
        engine::GameObject* go = root->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    };
    m_BadgeCostLabel = find("RefreshButton/BadgeCostLabel", static_cast<engine::Text*>(nullptr));
    m_ArenaCoinLabel = find("ArenaCoinLabel", static_cast<engine::Text*>(nullptr));
    m_RefreshButton = find("RefreshButton", static_cast<engine::Button*>(nullptr));
    m_GridRoot = root->Find("Goods");
    if (m_RefreshButton) m_RefreshListener = m_RefreshButton->onClick.AddListener([this] { PaidRefreshAsync().Forget(); });
}

void ArenaStorePage::OnShow() {
    if (!GameData::current) return;
    // The flag means this week's free draw is already made, so the stored goods are only redrawn.
    // Otherwise a draw starts, and if it fails the flag stays unset and the next show tries again.
    if (GameData::current->flags.weeklyAutoRefreshArenaStore) RefreshItems();
    else WeeklyDrawAsync().Forget();
}

engine::Task<void> ArenaStorePage::WeeklyDrawAsync() {
    // The week's free draw counts as made only once its assortment arrived.
    auto draw = GenerateItemDatasAsync();
    const bool arrived = co_await draw;
    if (arrived && GameData::current) GameData::current->flags.weeklyAutoRefreshArenaStore = true;
}

// The reply goes into GameData even if the page was destroyed during the wait; only the redraw
// needs the page, hence the Ref. On failure the old assortment stays in place and the caller gets
// false.
engine::Task<bool> ArenaStorePage::GenerateItemDatasAsync() {
    engine::Ref<ArenaStorePage> self(this);
    auto call = TcbUtil::CallFunctionAsync<std::vector<StoreItemData>>("warehouse", RefreshArenaStoreParam{});
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show("竞技场商店刷新失败", HintLevel::Error);
        co_return false;
    }
    if (GameData::current) GameData::current->arenaStoreItems = std::move(reply.data);
    if (self) RefreshItems();
    co_return true;
}

void ArenaStorePage::RefreshItems() {
    const std::vector<StoreItemData> none;
    const auto& items = GameData::current ? GameData::current->arenaStoreItems : none;
    // Cells are kept between draws and only the missing ones are made. With 6 cells and 8 items,
    // cells 6 and 7 are added; without a grid root none are.
    for (std::size_t i = m_StoreItemGrids.size(); i < items.size() && m_GridRoot; ++i) {
        m_StoreItemGrids.push_back(ItemCellBase::Make<StoreItemGrid>(m_GridRoot, "StoreItemGrid" + std::to_string(i)));
        m_StoreItemGrids.back()->PlaceAt(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < m_StoreItemGrids.size(); ++i) {
        // Cells beyond the item count are hidden, not destroyed, so a later, longer assortment can
        // use them again.
        if (i < items.size()) m_StoreItemGrids[i]->InitData(static_cast<int>(i), items[i]);
        else m_StoreItemGrids[i]->GetGameObject()->SetActive(false);
    }
}

void ArenaStorePage::OnRefresh() {
    UIPageBase::OnRefresh();
    if (m_ArenaCoinLabel)
        m_ArenaCoinLabel->SetText(std::to_string(DataBridge::GetWarehouseItemCountById(MaterialData::ARENA_CURRENCY_ID)));
    RefreshBtn();
}

void ArenaStorePage::RefreshBtn() {
    // Without player state the count is taken as 0, which gives the base price.
    const int paid = GameData::current ? GameData::current->flags.weeklyArenaStoreRefreshTimes : 0;
    m_CurrentRefreshCost = RefreshCost(paid, m_CostStep, m_MaxCost);
    if (m_BadgeCostLabel) m_BadgeCostLabel->SetText(std::to_string(m_CurrentRefreshCost));
}

engine::Task<void> ArenaStorePage::PaidRefreshAsync() {
    // The price is copied before the dialog opens, so the amount confirmed is the amount paid even
    // if the label is refreshed meanwhile.
    const int cost = m_CurrentRefreshCost;
    if (!DataBridge::CheckSnowFoxBadge(cost)) co_return;
    engine::Ref<ArenaStorePage> self(this);
    // The flag is shared because both the dialog's callback and this coroutine hold it, and either
    // may outlive the other.
    auto confirmed = std::make_shared<bool>(false);
    MessageBox* box = MessageBox::Show(StringExtensions::Translate("刷新商店"),
                                       StringExtensions::Translate("确认要花费") +
                                           StringExtensions::Colorful(std::to_string(cost), MAGENTA) +
                                           StringExtensions::Translate("雪狐徽章来刷新竞技商店吗") + "？",
                                       [confirmed] { *confirmed = true; });
    if (!box) co_return;
    engine::Ref<MessageBox> watched = box;
    // The wait ends when the box reaches Hide or no longer exists; without the second test a
    // destroyed box would leave the coroutine waiting. Closing without confirming leaves the flag
    // false.
    auto closed = engine::WaitUntilAsync([watched] { return !watched || watched->GetState() == UIPanelBase::State::Hide; });
    co_await closed;
    if (!*confirmed || !self) co_return;
    auto draw = GenerateItemDatasAsync();
    const bool arrived = co_await draw;
    if (!arrived) co_return;
    // Badges and count change only after a successful draw, so a failed one costs nothing. Both
    // belong to the player's state and are updated even if the page is gone by now.
    DataBridge::UseSnowFoxBadge(cost);
    if (GameData::current) ++GameData::current->flags.weeklyArenaStoreRefreshTimes;
    AnalyticsAgent::OnEvent("ArenaStore_Refresh", "");
    if (self) RefreshBtn();
    HintMessagePanel::Show(StringExtensions::Translate("刷新成功"), HintLevel::Info);
}

// The object names must match the paths OnInit searches, such as RefreshButton/BadgeCostLabel. The
// component is added last, when the tree is complete.
ArenaStorePage* BuildArenaStorePage(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("ArenaStorePage", parent);
    go->GetRectTransform()->StretchToParent();
    MakeLabel("ArenaCoinLabel", go, "0")->GetRectTransform()->SetAnchoredPosition({-400, 300});
    engine::Button* refresh = MakeButton("RefreshButton", go, StringExtensions::Translate("刷新"));
    refresh->GetRectTransform()->SetAnchoredPosition({400, 300});
    MakeLabel("BadgeCostLabel", refresh->GetGameObject(), "");
    engine::GameObject::CreateUI("Goods", go);
    return go->AddComponent<ArenaStorePage>();
}

}  // namespace game
