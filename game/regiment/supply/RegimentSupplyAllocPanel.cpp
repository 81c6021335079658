/*
 * Builds the widget trees of the three supply sub-panels in code and runs the supply panel itself:
 * its coin label and its way to the next day's orders. Each builder makes the sub-panel's object,
 * then a window with title and close button, then the contents, and adds the panel component last,
 * handing it the widgets it works with. The order grid is shared by the order page and the
 * next-order panel, so both number their trophy slots alike. While the supply panel is shown, item
 * data changes rewrite the coin label.
 */
#include "game/regiment/supply/RegimentSupplyAllocPanel.hpp"

#include <string>
#include <vector>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/battleline/ShowRegimentSubPanelOnClick.hpp"
#include "game/regiment/supply/RegimentNextOrderPanel.hpp"
#include "game/regiment/supply/RegimentSupplyExchangeRecordPanel.hpp"
#include "game/regiment/supply/RegimentSupplyOrderPage.hpp"
#include "game/regiment/supply/RegimentSupplyWarehousePage.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

void RegimentSupplyAllocPanel::OnInit() {
    if (auto* b = m_NextOrderButton.Get()) m_NextOrderClick = b->onClick.AddListener([this] { OnNextOrderButtonClick(); });
}

void RegimentSupplyAllocPanel::OnShow() {
    // The callback captures this panel, so the subscription is held in a member that OnHide can
    // drop. The coins are counted like any warehouse item, under the regiment currency's id.
    m_ItemSubscription = DataBridge::itemDataNotifier.Subscribe([this](const auto&) {
        if (auto* l = m_CurrencyCountLabel.Get())
            l->SetText(std::to_string(DataBridge::GetWarehouseItemCountById(RegimentPanel::REGIMENT_CURRENCY_ID)));
    });
}

// Assigning an empty Disposable lets go of the subscription, so item changes no longer reach a
// hidden panel.
void RegimentSupplyAllocPanel::OnHide() { m_ItemSubscription = {}; }

void RegimentSupplyAllocPanel::OnNextOrderButtonClick() {
    // The next-order panel is a sibling under the same hub, so the hub has to show it; without a
    // parent the click does nothing.
    if (RegimentPanel* hub = parentPanel()) hub->ShowSubPanel<RegimentNextOrderPanel>();
}

namespace {

void RegimentSupplyContentPlace(engine::GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// Common frame of the three sub-panels. The title is passed untranslated and goes through Tr here,
// so callers must not translate it first.
engine::GameObject* RegimentSupplyContentWindow(engine::GameObject* go, const char* title) {
    engine::GameObject* window = MakeWindow(go, {1400, 820});
    RegimentSupplyContentPlace(MakeLabel("Title", window, Tr(title))->GetGameObject(), {0, 370});
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    RegimentSupplyContentPlace(close->GetGameObject(), {640, 370});
    // The click behaviour sits on the button itself, so the panel classes need no close listener
    // of their own.
    close->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    return window;
}

// Three order rewards over their nine trophy slots.
void RegimentSupplyContentOrders(engine::GameObject* parent, std::vector<RegimentSupplyRewardItem*>& rewards,
                                 std::vector<RegimentSupplyTrophyItem*>& slots) {
    for (int j = 0; j < 3; ++j) {
        engine::GameObject* order = engine::GameObject::CreateUI("Order" + std::to_string(j), parent);
        // Columns stand 420 apart around the centre: j = 0, 1, 2 gives x = -420, 0, 420.
        RegimentSupplyContentPlace(order, {-420.0f + 420.0f * static_cast<float>(j), 120});
        rewards.push_back(RegimentSupplyRewardItem::Create(order, "RewardItem"));
        engine::GameObject* row = engine::GameObject::CreateUI("Trophies", order);
        RegimentSupplyContentPlace(row, {0, -200});
        row->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(8);
        // The push order fixes the slot number the pages rely on: trophy k of order j lands at 3 *
        // j + k, so j = 1, k = 2 is slot 5. Changing the loops' nesting would put trophies and
        // submitted flags on the wrong slots.
        for (int k = 0; k < 3; ++k) slots.push_back(RegimentSupplyTrophyItem::Create(row, "TrophyItem" + std::to_string(3 * j + k)));
    }
}

void BuildRegimentSupplyAllocPanel(engine::GameObject* subPanels) {
    engine::GameObject* go = MakeSubPanelObject<RegimentSupplyAllocPanel>(subPanels);
    engine::GameObject* window = RegimentSupplyContentWindow(go, "战团补给");
    engine::GameObject* coins = engine::GameObject::CreateUI("Currency", window);
    RegimentSupplyContentPlace(coins, {-500, 300});
    MakeLabel("Caption", coins, Tr("战团币"));
    engine::Text* coinLabel = MakeLabel("CurrencyCountLabel", coins, "0");
    engine::Button* next = MakeButton("NextOrderButton", window, Tr("明日订单"));
    RegimentSupplyContentPlace(next->GetGameObject(), {500, 300});

    engine::GameObject* pages = engine::GameObject::CreateUI("Pages", window);
    pages->GetRectTransform()->StretchToParent();
    engine::GameObject* bar = engine::GameObject::CreateUI("Tabs", pages);
    RegimentSupplyContentPlace(bar, {-200, 300});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    // The order tab starts on and the warehouse tab off, which has to agree with the page left
    // active below. Sharing one ToggleGroup ties the two toggles together.
    engine::Toggle* orderTab = MakeToggle("OrderTab", bar, Tr("补给订单"), true);
    orderTab->SetGroup(group);
    engine::Toggle* warehouseTab = MakeToggle("WarehouseTab", bar, Tr("补给仓库"), false);
    warehouseTab->SetGroup(group);
    RegimentSupplyContentPlace(warehouseTab->GetGameObject(), {260, 0});
    // Added once both toggles are in the bar.
    bar->AddComponent<TabSwitcher>();

    engine::GameObject* orderGo = engine::GameObject::CreateUI("RegimentSupplyOrderPage", pages);
    orderGo->GetRectTransform()->StretchToParent();
    std::vector<RegimentSupplyRewardItem*> rewards;
    std::vector<RegimentSupplyTrophyItem*> slots;
    RegimentSupplyContentOrders(orderGo, rewards, slots);
    engine::Button* autoFill = MakeButton("AutoFillButton", orderGo, Tr("一键填充"));
    RegimentSupplyContentPlace(autoFill->GetGameObject(), {-200, -330});
    engine::Button* submit = MakeButton("SubmitButton", orderGo, Tr("提交"));
    RegimentSupplyContentPlace(submit->GetGameObject(), {200, -330});
    auto* orderPage = orderGo->AddComponent<RegimentSupplyOrderPage>();
    // The page's OnInit walks both vectors and hooks both buttons, so these fields must be filled
    // before it runs; a widget assigned later would get no index, callback or listener.
    orderPage->m_RewardItems = rewards;
    orderPage->m_TrophyItems = slots;
    orderPage->m_AutoFillButton = autoFill;
    orderPage->m_SubmitButton = submit;

    engine::GameObject* warehouseGo = engine::GameObject::CreateUI("RegimentSupplyWarehousePage", pages);
    warehouseGo->GetRectTransform()->StretchToParent();
    engine::GameObject* items = engine::GameObject::CreateUI("Items", warehouseGo);
    std::vector<RegimentSupplyWarehouseItem*> cells;
    // One cell per configured warehouse row, made once here. The cell count therefore follows the
    // configuration as it is loaded at build time.
    const std::size_t rows = RegimentSupplyWarehousePage::warehouseConfigs().size();
    // The column is i % 4 and the row i / 4. Cell 5 is column 1, row 1, so it sits at x = -480 +
    // 320 = -160 and y = 100 - 320 = -220.
    for (std::size_t i = 0; i < rows; ++i) {
        cells.push_back(RegimentSupplyWarehouseItem::Create(items, "WarehouseItem" + std::to_string(i)));
        // Four a row, apart enough that no cell covers another's buy button.
        RegimentSupplyContentPlace(cells.back()->GetGameObject(),
                                   {-480.0f + 320.0f * static_cast<float>(i % 4), 100.0f - 320.0f * static_cast<float>(i / 4)});
    }
    engine::Button* purchase = MakeButton("PurchaseButton", warehouseGo, Tr("进货"));
    RegimentSupplyContentPlace(purchase->GetGameObject(), {200, -330});
    engine::Button* record = MakeButton("RecordButton", warehouseGo, Tr("兑换记录"));
    RegimentSupplyContentPlace(record->GetGameObject(), {-200, -330});
    // The record panel is found by this string when the button is clicked, so it must match the
    // name the hub knows the sub-panel by. A name that finds nothing makes the click do nothing,
    // without an error.
    record->GetGameObject()->AddComponent<ShowRegimentSubPanelOnClick>()->panelName = "RegimentSupplyExchangeRecordPanel";
    // Starts hidden to match the tab that is off; otherwise both pages would lie over each other
    // on first opening.
    warehouseGo->SetActive(false);
    auto* warehousePage = warehouseGo->AddComponent<RegimentSupplyWarehousePage>();
    warehousePage->m_WarehouseItems = cells;
    warehousePage->m_ItemSpawner = items;
    warehousePage->m_PurchaseButton = purchase;
    // The caption is taken from the button's own child, so this depends on MakeButton naming that
    // child "Label". The page gets it separately from the button so that it can change the text.
    warehousePage->m_PurchaseText = purchase->GetGameObject()->FindChild("Label")->GetComponent<engine::Text>();
    warehousePage->m_RecordButton = record;
    // Added after both pages stand under the same parent.
    pages->AddComponent<UIPageController>();

    auto* panel = go->AddComponent<RegimentSupplyAllocPanel>();
    panel->m_CurrencyCountLabel = coinLabel;
    panel->m_NextOrderButton = next;
}

void BuildRegimentNextOrderPanel(engine::GameObject* subPanels) {
    engine::GameObject* go = MakeSubPanelObject<RegimentNextOrderPanel>(subPanels);
    engine::GameObject* window = RegimentSupplyContentWindow(go, "明日订单");
    std::vector<RegimentSupplyRewardItem*> rewards;
    std::vector<RegimentSupplyTrophyItem*> slots;
    // Same grid as the order page, placed straight in the window because there are no tabs here.
    // The panel later puts these slots in the information-only state.
    RegimentSupplyContentOrders(window, rewards, slots);
    engine::Button* refresh = MakeButton("RefreshButton", window, Tr("刷新订单"));
    RegimentSupplyContentPlace(refresh->GetGameObject(), {0, -330});
    auto* panel = go->AddComponent<RegimentNextOrderPanel>();
    panel->m_RewardItems = rewards;
    panel->m_TrophyItems = slots;
    panel->m_RefreshButton = refresh;
}

void BuildRegimentSupplyExchangeRecordPanel(engine::GameObject* subPanels) {
    engine::GameObject* go = MakeSubPanelObject<RegimentSupplyExchangeRecordPanel>(subPanels);
    engine::GameObject* window = RegimentSupplyContentWindow(go, "兑换记录");
    // Lies in the same window as the list; the panel switches it on when a fetch returns no
    // records.
    engine::Text* empty = MakeLabel("EmptyHintLabel", window, Tr("暂无兑换记录"));
    // Left without cells here. UpdateDatas creates them under this object as records arrive, the
    // first at its top and the rest downwards.
    engine::GameObject* list = engine::GameObject::CreateUI("ScrollRect", window);
    RegimentSupplyContentPlace(list, {0, 250});
    auto* scroll = list->AddComponent<RegimentSupplyExchangeRecordScrollRect>();
    auto* panel = go->AddComponent<RegimentSupplyExchangeRecordPanel>();
    panel->m_EmptyHintLabel = empty;
    panel->m_ScrollRect = scroll;
}

}  // namespace

// The entry point for the hub. The supply panel's two links, to the next day's orders and to the
// records, are resolved on click, so the order of these calls does not matter to them.
void BuildRegimentSupplyPanels(engine::GameObject* subPanels) {
    BuildRegimentSupplyAllocPanel(subPanels);
    BuildRegimentNextOrderPanel(subPanels);
    BuildRegimentSupplyExchangeRecordPanel(subPanels);
}

}  // namespace game
