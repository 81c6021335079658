// The edge-zone page's object tree: the zone map with its five entries and the detail window, the
// level list, the exclusive collection view and the sub-panels.
#include <boost/describe/enum_to_string.hpp>

#include "engine/core/Transform.hpp"
#include "engine/ui/Layout.hpp"
#include "game/equipment/ItemGrid.hpp"
#include "game/modes/edge_zone/AreaInfomationPanel.hpp"
#include "game/modes/edge_zone/ColdAreaCell.hpp"
#include "game/modes/edge_zone/CollectPackageCell.hpp"
#include "game/modes/edge_zone/EdgeZoneItem.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/modes/edge_zone/ExclusiveCollectPanel.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

template <class T>
T* Placed(T* c, engine::Vector2 at) {
    c->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at);
    return c;
}

void BuildZoneMap(GameObject* root) {
    GameObject* map = GameObject::CreateUI(EdgeZonePanel::ZONE_MAP, root);
    map->GetRectTransform()->StretchToParent();
    GameObject* items = GameObject::CreateUI("ZoneItems", map);
    items->GetRectTransform()->StretchToParent();
    // One column in the middle, clear of the zone views resting at either side.
    float y = 250;
    for (int i = 0; i <= static_cast<int>(EdgeZoneType::专属收集); ++i, y -= 120) {
        const std::string name = boost::describe::enum_to_string(static_cast<EdgeZoneType>(i), "");
        engine::Button* button = Placed(MakeButton("ZoneItem" + std::to_string(i), items, Tr(name)), {0, y});
        GameObject* background = GameObject::CreateUI("Background", button->GetGameObject());
        background->AddComponent<engine::Image>()->SetRaycastTarget(false);
        button->GetGameObject()->AddComponent<EdgeZoneItem>();
    }
    GameObject* detail = GameObject::CreateUI("AreaDetailDisplay", items);
    detail->GetRectTransform()->SetSizeDelta({200, 200});
    detail->GetRectTransform()->SetPivot({-0.75f, 0.5f});  // beside the entry it follows
    MakeLabel(AreaDetailDisplay::TITLE, detail, "");
    MakeLabel(AreaDetailDisplay::DESCRIPTION, detail, "");
    MakeLabel(AreaDetailDisplay::OPEN_TIME, detail, "");
    engine::Button* enter = MakeButton(AreaDetailDisplay::ENTER_BUTTON, detail, Tr("进入"));
    GameObject* lock = MakeLabel("Lock", enter->GetGameObject(), "🔒")->GetGameObject();
    lock->SetActive(false);
    enter->GetGameObject()->AddComponent<LockableUIItem>()->m_LockObject = lock;
    detail->AddComponent<AreaDetailDisplay>();
}

void BuildCollection(GameObject* root) {
    GameObject* view = GameObject::CreateUI(EdgeZonePanel::EXCLUSIVE_COLLECT, root);
    view->GetRectTransform()->SetSizeDelta({1100, 700});
    GameObject* selector = Placed(GameObject::CreateUI(ExclusiveCollectPanel::SELECTOR, view)->GetRectTransform(), {-300, 80})
                               ->GetGameObject();
    selector->GetRectTransform()->SetSizeDelta({900, 260});
    BattleMemberItem::CreateSlots(selector);
    GameObject* dispatch = GameObject::CreateUI(ExclusiveCollectPanel::DISPATCH, view);
    dispatch->GetRectTransform()->SetAnchoredPosition({-300, 80});
    for (int i = 0; i < ExclusiveCollectData::TEAM_SLOTS; ++i)
        Placed(GameObject::CreateUI("Figure" + std::to_string(i), dispatch)->GetRectTransform(), {-250.0f + 100.0f * i, 0});
    dispatch->SetActive(false);
    Placed(MakeLabel(ExclusiveCollectPanel::TIME_LABEL, view, ""), {300, 250});
    Placed(MakeLabel(ExclusiveCollectPanel::SPEED_LABEL, view, ""), {300, 200});
    Placed(MakeLabel(ExclusiveCollectPanel::PROCESS_LABEL, view, ""), {300, 150});
    GameObject* fill = GameObject::CreateUI(ExclusiveCollectPanel::PROCESS_FILL, view);
    fill->GetRectTransform()->SetSizeDelta({300, 20});
    fill->GetRectTransform()->SetAnchoredPosition({300, 120});
    fill->AddComponent<engine::Slider>()->SetInteractable(false);
    Placed(MakeLabel(ExclusiveCollectPanel::CAPACITY_LABEL, view, ""), {300, 90});
    Placed(BuildCollectPackageGridView(view, {600, 250}), {300, -80});
    auto* supply = ItemCellBase::Make<ItemGrid>(view, ExclusiveCollectPanel::SUPPLY_CELL);
    supply->operateMode = ItemOperateMode::ShowOnly;
    Placed(supply->GetGameObject()->GetRectTransform(), {-300, -120});
    Placed(MakeLabel(ExclusiveCollectPanel::DEPARTURE_HINT, view, Tr("队员收集中")), {-300, -60})->GetGameObject()->SetActive(false);
    Placed(MakeLabel(ExclusiveCollectPanel::ADD_SUPPLY_LABEL, view, ""), {-300, -170});
    Placed(MakeButton(ExclusiveCollectPanel::ADD_SUPPLY_BUTTON, view, "+"), {-150, -170});
    Placed(MakeButton(ExclusiveCollectPanel::SET_OFF_BUTTON, view, Tr("出发")), {0, -280});
    Placed(MakeButton(ExclusiveCollectPanel::RETURN_BUTTON, view, Tr("召回")), {0, -280})->GetGameObject()->SetActive(false);
    Placed(MakeButton(ExclusiveCollectPanel::BACK_BUTTON, view, Tr("返回")), {-550, 300});
    Placed(MakeButton(ExclusiveCollectPanel::INFO_BUTTON, view, Tr("说明")), {550, 300});
    view->AddComponent<ExclusiveCollectPanel>();
}

void BuildSubPanels(GameObject* root) {
    GameObject* subs = GameObject::CreateUI("SubPanels", root);
    subs->GetRectTransform()->StretchToParent();
    GameObject* info = MakeSubPanelObject<AreaInfomationPanel>(subs);
    GameObject* window = MakeWindow(info, {800, 400});
    MakeLabel("Title", window, Tr("区域奖励"));
    GameObject::CreateUI("Rewards", window)->AddComponent<engine::HorizontalLayoutGroup>();
    MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    info->AddComponent<AreaInfomationPanel>();
    GameObject* detail = MakeSubPanelObject<AreaChallengeDetailPanel>(subs);
    MakeButton("CloseButton", MakeWindow(detail), Tr("关闭"))->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    detail->AddComponent<AreaChallengeDetailPanel>();
    GameObject* help = MakeSubPanelObject<EmptySubPanel>(subs);
    GameObject* helpWindow = MakeWindow(help);
    MakeLabel("Text", helpWindow, Tr("专属收集说明"));
    MakeButton("CloseButton", helpWindow, Tr("关闭"))->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    help->AddComponent<EmptySubPanel>();
    // Added last: the controller lists its children once, when it wakes.
    subs->AddComponent<UISubPanelController>();
}

}  // namespace

void RegisterEdgeZoneContent() {
    RegisterPanelContent<EdgeZonePanel>([](GameObject* root) {
        BuildZoneMap(root);
        BuildColdAreaScrollView(root, {700, 600});
        BuildCollection(root);
        MakeLabel(EdgeZonePanel::TITLE, root, "")->GetRectTransform()->SetAnchoredPosition({0, 330});
        Placed(MakeButton(EdgeZonePanel::BACK_BUTTON, root, Tr("返回")), {-800, 330});
        BuildSubPanels(root);
    });
}

}  // namespace game
