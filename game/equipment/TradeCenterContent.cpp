// The object tree of the trade centre: its level, the closed level-up, the button of the equipment
// trade, and the sub-panels of the trade (order cells with their slots) and its refresh confirmation.
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/equipment/EquipmentTradeGrid.hpp"
#include "game/equipment/EquipmentTradeItem.hpp"
#include "game/equipment/EquipmentTradePanel.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/equipment/TradeCenterPanel.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

// Sets the position and hands the same object back, so a creation call can be wrapped in its
// placement and still be stored or extended; the close button below adds a component to the
// result.
GameObject* TradePlace(GameObject* go, engine::Vector2 position) {
    go->GetRectTransform()->SetAnchoredPosition(position);
    return go;
}

// The component sits on the holder while its settings name the label as the dot object. The
// holder's name matters: TradeCenterPanel finds the trade button's dot under "RedDot".
RedDot* MakeTradeRedDot(GameObject* parent) {
    GameObject* holder = GameObject::CreateUI("RedDot", parent);
    engine::Text* dot = MakeLabel("Dot", holder, "●");
    return holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = dot->GetGameObject()});
}

// Builds one slot of an order; MakeTradeCell hands it to an ItemSpawner as a function, so it must
// depend on nothing but the parent. What belongs to the shown item hangs under "IconRoot" and
// shares one CanvasGroup, while the add mark and the block object stay outside that group.
GameObject* MakeTradeGrid(GameObject* parent) {
    GameObject* slot = GameObject::CreateUI("Grid", parent);
    slot->GetRectTransform()->SetSizeDelta({120, 120});
    slot->AddComponent<engine::Image>();
    GameObject* icons = GameObject::CreateUI("IconRoot", slot);
    icons->GetRectTransform()->StretchToParent();
    icons->AddComponent<engine::CanvasGroup>();
    GameObject::CreateUI("Icon", icons)->AddComponent<engine::Image>();
    GameObject::CreateUI("RarityItem", icons)->AddComponent<RarityItem>();
    for (const char* label : {"NameLabel", "LevelLabel", "RankLabel"}) MakeLabel(label, icons, "");
    MakeLabel("IconAdd", slot, "+");
    MakeLabel("BlockObject", slot, "")->GetGameObject()->SetActive(false);
    // Added last, so the whole child tree exists by the time the component is created. The cell
    // and both sub-panels below keep the same order.
    slot->AddComponent<EquipmentTradeGrid>();
    return slot;
}

// Builds one order row: texts on the left, demanded slots in the middle, reward and buttons on the
// right. It is the factory of the "Orders" spawner, so the row's slots come from a spawner nested
// in a spawned object.
GameObject* MakeTradeCell(GameObject* parent) {
    GameObject* cell = GameObject::CreateUI("EquipmentTradeItem", parent);
    cell->GetRectTransform()->SetSizeDelta({1400, 160});
    TradePlace(MakeLabel("TitleLabel", cell, "")->GetGameObject(), {-560, 50});
    TradePlace(MakeLabel("DemandDetail", cell, "")->GetGameObject(), {-560, 0});
    TradePlace(MakeLabel("StatusLabel", cell, "")->GetGameObject(), {-560, -50});
    TradePlace(MakeLabel("StatusFlagLabel", cell, "")->GetGameObject(), {-300, 50});
    GameObject* grids = TradePlace(GameObject::CreateUI("Grids", cell), {0, 0});
    // Four slots of 120 with gaps of 10 take 510 of the 600 units; a fifth would need 640.
    grids->GetRectTransform()->SetSizeDelta({600, 130});
    grids->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(10);
    grids->AddComponent<ItemSpawner>(MakeTradeGrid);
    TradePlace(ItemCellBase::Make<ItemGrid>(cell, "RewardItem")->GetGameObject(), {380, 0});
    TradePlace(MakeButton("AutoAddButton", cell, Tr("自动添加"))->GetGameObject(), {560, 40});
    TradePlace(MakeButton("SubmitButton", cell, Tr("提交"))->GetGameObject(), {560, -40});
    MakeTradeRedDot(cell);
    // Starts inactive, so a fresh row doesn't read as completed. SetActive acts on the label's
    // object, which TradePlace returns.
    TradePlace(MakeLabel("Completed", cell, Tr("已完成"))->GetGameObject(), {300, 0})->SetActive(false);
    cell->AddComponent<EquipmentTradeItem>();
    return cell;
}

// Shared by the trade window and the refresh confirmation, so both buttons have the same child
// names. The two labels are children of the button and their positions are relative to it.
GameObject* MakeRefreshButton(GameObject* window, engine::Vector2 position) {
    GameObject* button = TradePlace(MakeButton("RefreshButton", window, Tr("刷新"))->GetGameObject(), position);
    TradePlace(MakeLabel("CountLabel", button, "")->GetGameObject(), {0, -40});
    TradePlace(MakeLabel("BadgeIcon", button, "50")->GetGameObject(), {100, 0});
    return button;
}

// Builds both sub-panels under one stretched parent. Each panel component goes on after its window
// is filled, and the controller goes on the parent after both panels are in place.
void BuildTradeSubPanels(GameObject* window) {
    GameObject* subs = GameObject::CreateUI("SubPanels", window);
    subs->GetRectTransform()->StretchToParent();

    GameObject* trade = MakeSubPanelObject<EquipmentTradePanel>(subs);
    trade->AddComponent<engine::Image>();
    GameObject* w = MakeWindow(trade, {1600, 900});
    MakeLabel("Title", w, Tr("装备贸易"));
    GameObject* orders = TradePlace(GameObject::CreateUI("Orders", w), {0, 0});
    // Four rows of 160 with gaps of 10 need 670 of the 700 units; a change of the row height in
    // MakeTradeCell has to be weighed against this.
    orders->GetRectTransform()->SetSizeDelta({1500, 700});
    orders->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10);
    orders->AddComponent<ItemSpawner>(MakeTradeCell);
    MakeRefreshButton(w, {-600, -400});
    TradePlace(MakeButton("CloseButton", w, Tr("关闭"))->GetGameObject(), {700, 400});
    trade->AddComponent<EquipmentTradePanel>();

    GameObject* hint = MakeSubPanelObject<EquipmentTradeRefreshHintPanel>(subs);
    hint->AddComponent<engine::Image>();
    // The variable is reused: from here on it is the confirmation's window, no longer the trade's.
    w = MakeWindow(hint, {800, 400});
    MakeLabel("Title", w, Tr("刷新订单"));
    MakeRefreshButton(w, {-150, -120});
    TradePlace(MakeButton("CancelButton", w, Tr("取消"))->GetGameObject(), {150, -120});
    hint->AddComponent<EquipmentTradeRefreshHintPanel>();

    subs->AddComponent<UISubPanelController>();
}

// The object names are a contract with TradeCenterPanel::OnAwake, which looks its parts up by
// path. A renamed object still builds, but the panel's field then stays null and its guarded uses
// are skipped.
void BuildTradeCenterPanel(GameObject* root) {
    GameObject* window = MakeWindow(root, {1800, 1000});
    TradePlace(MakeLabel("Title", window, Tr("贸易中心"))->GetGameObject(), {0, 460});
    // The button carries its own HidePanelOnClick, as TradeCenterPanel adds no listener for
    // closing.
    TradePlace(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {780, 460})
        ->AddComponent<HidePanelOnClick>();
    TradePlace(MakeLabel("LevelLabel", window, "")->GetGameObject(), {-600, 300});
    GameObject* levelUp = TradePlace(MakeButton("LevelUpButton", window, Tr("升级"))->GetGameObject(), {-300, 300});
    // Sits on the button's own object, because the panel reads both the button and the lock from
    // the one path.
    levelUp->AddComponent<LockableUIItem>();
    GameObject* tradeButton =
        TradePlace(MakeButton("EquipmentTradeButton", window, Tr("装备贸易"))->GetGameObject(), {0, 0});
    MakeTradeRedDot(tradeButton);
    BuildTradeSubPanels(window);
}

}  // namespace

// The builders have internal linkage, so this registration is the way they are reached from
// outside.
void RegisterTradeCenterContent() { RegisterPanelContent<TradeCenterPanel>(BuildTradeCenterPanel); }

}  // namespace game
