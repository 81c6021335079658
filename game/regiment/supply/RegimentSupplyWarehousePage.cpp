/*
 * Fills a fixed set of cells from the warehouse config table and runs the exchanges and the
 * restock behind them. Showing the page fetches the regiment's supply, which replaces the shared
 * copy under RegimentPanel; the cells are then refilled, with table row and stock entry matched by
 * position. Cells read stock and coins afresh at each refresh and keep neither, so local changes
 * have to come before the label refresh. An exchange adjusts the shared copy by hand, while a
 * purchase replaces it with the reply.
 */
#include "game/regiment/supply/RegimentSupplyWarehousePage.hpp"

#include <string>
#include <utility>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

GAME_CONFIG_TABLE(RegimentSupplyWarehouseConfig)

namespace {

struct RegimentWarehouseParams {
    std::string command = "regiment";
    std::string operation = "supply";
    std::string action;
};
// Boost.Describe exposes just the members listed here, so a new field has to be added to this list
// too before reflecting code can see it.
BOOST_DESCRIBE_STRUCT(RegimentWarehouseParams, (), (command, operation, action))

struct RegimentWarehouseExchangeParams {
    std::string command = "regiment";
    std::string operation = "supply";
    std::string action = "exchange";
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(RegimentWarehouseExchangeParams, (), (command, operation, action, index))

RegimentSupplyInfo* RegimentWarehouseSupply() {
    // Points into the current regiment's own data and is null without a regiment. Callers ask
    // again after a co_await instead of keeping the pointer, since the regiment can change
    // meanwhile.
    return RegimentPanel::regimentInfo ? &RegimentPanel::regimentInfo->supplyInfo : nullptr;
}

int RegimentWarehouseCoins() { return DataBridge::GetWarehouseItemCountById(RegimentPanel::REGIMENT_CURRENCY_ID); }

template <class T>
void RegimentWarehouseShow(const engine::Ref<T>& ref, bool on) {
    if (auto* p = ref.Get()) p->GetGameObject()->SetActive(on);
}

}  // namespace

// ---- the cell

void RegimentSupplyWarehouseItem::Awake() {
    if (auto* b = m_BuyButton.Get()) m_BuyClick = b->onClick.AddListener([this] { Exchange().Forget(); });
    // The buy button is excluded so that one tap on it can't both start an exchange and open the
    // item's details.
    if (auto* b = GetGameObject()->GetComponent<engine::Button>(); b && b != m_BuyButton.Get())
        m_Click = b->onClick.AddListener([this] { OnClickAsync().Forget(); });
}

// Also 0 without a regiment, which makes a limited row count as sold out in Exchange.
int RegimentSupplyWarehouseItem::stock() const {
    const RegimentSupplyInfo* live = RegimentWarehouseSupply();
    if (!live || m_Index < 0 || m_Index >= static_cast<int>(live->stocks.size())) return 0;
    return live->stocks[static_cast<std::size_t>(m_Index)];
}

// The index is stored even for an empty cell. It serves both as the position in the stock list and
// as the index sent with an exchange, so it has to match the row's place in the config table.
void RegimentSupplyWarehouseItem::SetItem(std::shared_ptr<RegimentSupplyWarehouseConfig> config, int index) {
    m_Index = index;
    m_Config = std::move(config);
    const bool shown = m_Config != nullptr;
    RegimentWarehouseShow(m_IconImage, shown);
    RegimentWarehouseShow(m_ItemCountLabel, shown);
    RegimentWarehouseShow(m_StockLabel, shown);
    RegimentWarehouseShow(m_PriceLabel, shown);
    RegimentWarehouseShow(m_BuyButton, shown);
    if (!shown) return;
    std::shared_ptr<ItemDataBase> item = ConfigLoader::FindItemConfig(m_Config->goods.itemId);
    if (auto* icon = m_IconImage.Get()) AsyncLoadExtensions::LoadSprite(icon, m_Config->goods.iconPath());
    // Overrides the general switch-on above: a row of 5 pieces shows its count, a row of 1 shows
    // none.
    RegimentWarehouseShow(m_ItemCountLabel, m_Config->goods.count > 1);
    if (auto* l = m_ItemCountLabel.Get()) l->SetText(std::to_string(m_Config->goods.count));
    if (auto* l = m_PriceLabel.Get()) l->SetText(std::to_string(m_Config->price));
    if (auto* r = m_RarityItem.Get(); r && item) r->SetRarity(item->rarity);
    RefreshStock();
    RefreshPrice();
}

// Turns the number to SHORT_COLOR below 1, so 1 left is still white and 0 is not. The label stays
// hidden for unlimited rows, whose number has no bearing on whether they can be bought.
void RegimentSupplyWarehouseItem::RefreshStock() {
    engine::Text* label = m_StockLabel.Get();
    if (!label || !m_Config) return;
    const int left = stock();
    label->SetText(Tr("剩余库存") + StringExtensions::TranslateFormat(" {0}", left));
    label->SetColor(left < 1 ? SHORT_COLOR : engine::Color::White());
    label->GetGameObject()->SetActive(m_Config->limited);
}

// Having exactly the price is enough: with 50 coins a price of 50 stays white and 51 changes
// colour. Exchange applies the same comparison.
void RegimentSupplyWarehouseItem::RefreshPrice() {
    engine::Text* label = m_PriceLabel.Get();
    if (!label || !m_Config) return;
    label->SetColor(RegimentWarehouseCoins() < m_Config->price ? SHORT_COLOR : engine::Color::White());
}

engine::Task<void> RegimentSupplyWarehouseItem::OnClickAsync() {
    if (!m_Config) co_return;
    std::shared_ptr<ItemDataBase> item = ConfigLoader::FindItemConfig(m_Config->goods.itemId);
    if (!item) co_return;
    auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
    ItemInfoPanel* panel = co_await show;
    if (panel) panel->SetData(item, ItemOperateMode::ShowOnly);
}

// Stock and coins are tested locally first, so a hopeless exchange ends in a hint without a
// request. Nothing local changes until the reply succeeds.
engine::Task<void> RegimentSupplyWarehouseItem::Exchange() {
    if (!m_Config) co_return;
    if (m_Config->limited && stock() < 1) {
        HintMessagePanel::Info(Tr("库存数量不足"));
        co_return;
    }
    if (RegimentWarehouseCoins() < m_Config->price) {
        HintMessagePanel::Info(Tr("战团币不足"));
        co_return;
    }
    engine::Ref<RegimentSupplyWarehouseItem> self(this);
    // Index and price are copied before the wait because SetItem can give this cell another row,
    // or none, while the request is running. The coins taken and the stock lowered must belong to
    // the row that was bought.
    const int index = m_Index;
    const int price = m_Config->price;
    RegimentWarehouseExchangeParams params;
    params.index = index;
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("data", params, true, true);
    JsonResponse<RewardResponse> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    auto rewards = std::make_shared<RewardResponse>(std::move(reply.data));
    Reward::ApplyLocal(rewards->rewards, &rewards->itemDatas, false);
    // Has to run before the price labels are refreshed below, as they read the coin count again.
    DataBridge::RemoveItem(RegimentPanel::REGIMENT_CURRENCY_ID, price, true);
    // Unlimited rows count down too, as long as the list holds the position.
    if (RegimentSupplyInfo* live = RegimentWarehouseSupply(); live && index >= 0 && index < static_cast<int>(live->stocks.size()))
        --live->stocks[static_cast<std::size_t>(index)];
    // Guards the cell's members only. The rewards, coins and stock above are shared data and are
    // updated even if the cell is gone.
    if (self) {
        RefreshStock();
        // Every cell is rechecked, not just this one: with 100 coins, buying at 60 leaves 40, so
        // another row priced 50 must now change colour.
        if (auto* page = m_WarehousePage.Get()) page->RefreshItemPriceLabels();
    }
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await show;
    if (panel) panel->SetRewards(rewards->rewards);
}

RegimentSupplyWarehouseItem* RegimentSupplyWarehouseItem::Create(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({200, 260});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    auto* cell = go->AddComponent<RegimentSupplyWarehouseItem>();
    cell->m_RarityItem = engine::GameObject::CreateUI("Rarity", go)->AddComponent<RarityItem>();
    cell->m_IconImage = engine::GameObject::CreateUI("Icon", go)->AddComponent<engine::Image>();
    cell->m_ItemCountLabel = MakeLabel("CountLabel", go, "");
    cell->m_StockLabel = MakeLabel("StockLabel", go, "");
    engine::Button* buy = MakeButton("BuyButton", go, "");
    buy->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, -170});
    cell->m_BuyButton = buy;
    // A child of the buy button, so the price moves along with it.
    cell->m_PriceLabel = MakeLabel("PriceLabel", buy->GetGameObject(), "");
    return cell;
}

// ---- the page

const ConfigList<RegimentSupplyWarehouseConfig>& RegimentSupplyWarehousePage::warehouseConfigs() {
    return ConfigLoader::Shared<RegimentSupplyWarehouseConfig>();
}

// Cells start empty and stay so until a fetch succeeds. Each needs its parent set, since Exchange
// reaches the other cells' prices through the page.
void RegimentSupplyWarehousePage::OnInit() {
    for (std::size_t i = 0; i < m_WarehouseItems.size(); ++i) {
        m_WarehouseItems[i]->SetParent(this);
        m_WarehouseItems[i]->SetItem(nullptr, static_cast<int>(i));
    }
    if (auto* b = m_PurchaseButton.Get()) m_PurchaseClick = b->onClick.AddListener([this] { Purchase().Forget(); });
}

void RegimentSupplyWarehousePage::OnShow() { FetchAsync().Forget(); }

engine::Task<void> RegimentSupplyWarehousePage::FetchAsync() {
    engine::Ref<RegimentSupplyWarehousePage> self(this);
    auto call = TcbUtil::CallFunctionAsync<RegimentSupplyInfo>("data", RegimentWarehouseParams{.action = "fetchInfo"}, true, true);
    JsonResponse<RegimentSupplyInfo> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // Stored before the page check, because the supply belongs to the regiment and is worth
    // keeping even when the page has gone. Without a regiment the reply is dropped.
    if (RegimentSupplyInfo* live = RegimentWarehouseSupply()) *live = std::move(reply.data);
    if (!self) co_return;
    RefillItems();
    RefreshPurchaseButton();
}

// Cells beyond the table are emptied: with 8 cells and 6 rows, cells 6 and 7 get no row. Rows
// beyond the last cell are not shown.
void RegimentSupplyWarehousePage::RefillItems() {
    const auto& rows = warehouseConfigs();
    for (std::size_t i = 0; i < m_WarehouseItems.size(); ++i)
        m_WarehouseItems[i]->SetItem(i < rows.size() ? rows[i] : nullptr, static_cast<int>(i));
}

void RegimentSupplyWarehousePage::RefreshItemPriceLabels() {
    for (RegimentSupplyWarehouseItem* cell : m_WarehouseItems) cell->RefreshPrice();
}

// Hidden from plain members and when the own member record is absent; for other roles it stays
// visible but can't be pressed once the day's purchase is done.
void RegimentSupplyWarehousePage::RefreshPurchaseButton() {
    engine::Button* button = m_PurchaseButton.Get();
    if (!button) return;
    const auto& self = RegimentPanel::selfMemberInfo;
    const RegimentSupplyInfo* live = RegimentWarehouseSupply();
    const bool purchased = live && live->purchased;
    button->GetGameObject()->SetActive(self && self->role != Proto::RegimentRole::Member);
    button->SetInteractable(!purchased);
    if (auto* text = m_PurchaseText.Get()) text->SetText(Tr(purchased ? "已进货" : "进货"));
}

// Repeats the button's role and once-a-day conditions, because the state may have changed since
// the button was last refreshed.
engine::Task<void> RegimentSupplyWarehousePage::Purchase() {
    const auto& member = RegimentPanel::selfMemberInfo;
    if (!member || member->role == Proto::RegimentRole::Member) {
        HintMessagePanel::Error(Tr("没有操作权限"));
        co_return;
    }
    const RegimentSupplyInfo* live = RegimentWarehouseSupply();
    if (live && live->purchased) {
        HintMessagePanel::Error(Tr("今日已完成进货"));
        co_return;
    }
    engine::Ref<RegimentSupplyWarehousePage> self(this);
    auto call = TcbUtil::CallFunctionAsync<RegimentSupplyInfo>("data", RegimentWarehouseParams{.action = "purchase"}, true, true);
    JsonResponse<RegimentSupplyInfo> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    HintMessagePanel::Info(Tr("进货成功"));
    // Looked up again rather than reusing the pointer from before the wait. The reply carries the
    // whole supply, so stocks and the purchased flag change together, and the refreshes below read
    // both.
    if (RegimentSupplyInfo* now = RegimentWarehouseSupply()) *now = std::move(reply.data);
    if (!self) co_return;
    RefillItems();
    RefreshPurchaseButton();
}

}  // namespace game
