// The trees of the garage's sub-panels: the collection, the upgrade, the additions, the performance
// with its restore, and the research slots with the project choice.
#include <string>

#include "engine/anim/Skeleton.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/driving/garage/CarCollectionPanel.hpp"
#include "game/driving/garage/CarItem.hpp"
#include "game/driving/garage/CarPerformancePanel.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/driving/garage/CoreRDPanel.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

using engine::GameObject;

namespace {

// Returns the object it was given, so creating, placing and adding a component can be chained in
// one expression.
GameObject* GarageSubPanelContentPlace(GameObject* go, engine::Vector2 at) {
    go->GetRectTransform()->SetAnchoredPosition(at);
    return go;
}

engine::Text* GarageSubPanelContentLabelAt(const std::string& name, GameObject* parent, engine::Vector2 at) {
    engine::Text* label = MakeLabel(name, parent, "");
    GarageSubPanelContentPlace(label->GetGameObject(), at);
    return label;
}

GameObject* ButtonAt(const std::string& name, GameObject* parent, const char* caption, engine::Vector2 at) {
    return GarageSubPanelContentPlace(MakeButton(name, parent, Tr(caption))->GetGameObject(), at);
}

// A display bar: a slider the player cannot move. It keeps the slider's default range unless the
// caller sets a maximum, as BuildPerformance does for its value bars.
GameObject* GarageSubPanelContentBarAt(const std::string& name, GameObject* parent, engine::Vector2 at) {
    GameObject* go = GarageSubPanelContentPlace(GameObject::CreateUI(name, parent), at);
    go->GetRectTransform()->SetSizeDelta({300, 16});
    go->AddComponent<engine::Slider>()->SetInteractable(false);
    return go;
}

// A sub-panel of class T: a backdrop that takes the touches, a window and its close button.
template <class T>
GameObject* SubWindow(GameObject* subs, engine::Vector2 size, const char* title) {
    // Creates the object but not the T component. Each builder adds that itself after filling the
    // window, finding the object under subs by its class name.
    GameObject* sub = MakeSubPanelObject<T>(subs);
    sub->AddComponent<engine::Image>();
    GameObject* w = MakeWindow(sub, size);
    // Title and close button are measured from the window's size: for 1700 by 900 the title sits
    // at (0, 410) and the button at (750, 410).
    GarageSubPanelContentPlace(MakeLabel("Title", w, Tr(title))->GetGameObject(), {0, size.y / 2 - 40});
    ButtonAt("CloseButton", w, "关闭", {size.x / 2 - 100, size.y / 2 - 40})->AddComponent<HideSubPanelOnClick>();
    // Returns the inner window, not the sub-panel, which is why the builders look the sub-panel up
    // again to add its component.
    return w;
}

// The shared look of an item: icon, name and count. It adds no behaviour, so the caller puts its
// own component on the result. The icon ignores raycasts and leaves touches to the item.
GameObject* ItemTree(const char* name, GameObject* parent) {
    GameObject* item = GameObject::CreateUI(name, parent);
    item->GetRectTransform()->SetSizeDelta({160, 160});
    GameObject* icon = GameObject::CreateUI("Icon", item);
    icon->AddComponent<engine::Image>()->SetRaycastTarget(false);
    GarageSubPanelContentLabelAt("NameLabel", item, {0, -50});
    GarageSubPanelContentLabelAt("CountLabel", item, {0, -80});
    return item;
}

// Builds the scrolling collection with an empty Content; no car entries are created here. The
// toggle group sits on Content, ready for entries that choose one car at a time.
void BuildCollection(GameObject* subs) {
    GameObject* w = SubWindow<CarCollectionPanel>(subs, {1700, 900}, "车辆收藏");
    GameObject* scroll = GarageSubPanelContentPlace(GameObject::CreateUI("ScrollView", w), {0, 20});
    scroll->GetRectTransform()->SetSizeDelta({1600, 600});
    auto* rect = scroll->AddComponent<engine::ScrollRect>();
    GameObject* content = GameObject::CreateUI("Content", scroll);
    content->AddComponent<engine::HorizontalLayoutGroup>();
    content->AddComponent<engine::ToggleGroup>();
    // The scroll view needs to be told which child it moves; creating Content under it is not
    // enough.
    rect->SetContent(content->GetRectTransform());
    GameObject* group = GarageSubPanelContentPlace(GameObject::CreateUI("ButtonGroup", w), {0, -380});
    // The group's offset adds to the button's: (0, -380) and (200, 0) give (200, -380), level with
    // the handbook button, which hangs directly on the window.
    ButtonAt("ChangeButton", group, "更换", {200, 0});
    ButtonAt("HandbookButton", w, "显示图鉴", {-200, -380});
    subs->Find("CarCollectionPanel")->AddComponent<CarCollectionPanel>();
}

// Builds the car, its level and attributes, and two alternative lower halves: UpgradeView for
// spending materials and PromoteView for the breakthrough.
void BuildUpgrade(GameObject* subs) {
    GameObject* w = SubWindow<CarUpgradePanel>(subs, {1700, 900}, "车辆升级");
    GarageSubPanelContentPlace(CarItem::Create(w, "CarItem")->GetGameObject(), {-550, 20});
    GarageSubPanelContentLabelAt("MainLevelLabel", w, {100, 360});
    GarageSubPanelContentLabelAt("LevelLabel", w, {100, 320});
    GameObject* attributes = GarageSubPanelContentPlace(GameObject::CreateUI("Attributes", w), {100, 260});
    const char* names[] = {"Hp", "PhysicalDamage", "EnergyDamage", "PhysicalDef", "EnergyDef"};
    // Offsets are relative to Attributes at y 260, so the five rows run from 260 down to 120 in
    // the window, clear of the experience bar at 60.
    for (int i = 0; i < 5; ++i) GarageSubPanelContentLabelAt(names[i], attributes, {0, -35.0f * static_cast<float>(i)});
    // The inner call creates the bar first and the label becomes its child, 25 below it.
    GarageSubPanelContentLabelAt("Label", GarageSubPanelContentBarAt("ExpSlider", w, {100, 60}), {0, -25});
    GameObject* upgrade = GarageSubPanelContentPlace(GameObject::CreateUI("UpgradeView", w), {100, -150});
    upgrade->GetRectTransform()->SetSizeDelta({1000, 400});
    GameObject* list = GameObject::CreateUI("Materials", upgrade);
    list->GetRectTransform()->SetSizeDelta({1000, 200});
    list->AddComponent<engine::HorizontalLayoutGroup>();
    GarageSubPanelContentLabelAt("ReturnLabel", upgrade, {0, -120});
    GarageSubPanelContentLabelAt("GoldLabel", upgrade, {-300, -200});
    ButtonAt("AutoFillButton", upgrade, "一键填充", {100, -200});
    ButtonAt("ConfirmButton", upgrade, "升级", {350, -200});
    // Occupies the same place as UpgradeView, so the two are meant to be shown one at a time; this
    // one starts hidden, a few lines below.
    GameObject* promote = GarageSubPanelContentPlace(GameObject::CreateUI("PromoteView", w), {100, -150});
    GarageSubPanelContentPlace(ItemTree("BlueprintItem", promote), {-150, 50})->AddComponent<CarPromoteMaterialItem>();
    GarageSubPanelContentPlace(ItemTree("CoreItem", promote), {150, 50})->AddComponent<CarPromoteMaterialItem>();
    ButtonAt("PromoteButton", promote, "突破", {0, -200});
    promote->SetActive(false);
    subs->Find("CarUpgradePanel")->AddComponent<CarUpgradePanel>();
}

void BuildAdditions(GameObject* subs) {
    GameObject* w = SubWindow<CarAdditionPanel>(subs, {900, 600}, "车辆加成");
    // Left empty: this builder makes the container and no rows.
    GameObject::CreateUI("Rows", w);
    subs->Find("CarAdditionPanel")->AddComponent<CarAdditionPanel>();
}

// Builds two separate sub-panels: the performance window, and the restore confirmation, which is
// its sibling under subs and not a child of its window.
void BuildPerformance(GameObject* subs) {
    GameObject* w = SubWindow<CarPerformancePanel>(subs, {1600, 900}, "车辆性能");
    GarageSubPanelContentPlace(GameObject::CreateUI("CarView", w), {-450, 100})->AddComponent<engine::SkeletonGraphic>();
    GarageSubPanelContentLabelAt("NameLabel", w, {-450, 330});
    GarageSubPanelContentLabelAt("SkillLabel", w, {-450, -150});
    // The two points bars share one position, with InitPointsBar created first and TotalPointsBar
    // after it.
    GarageSubPanelContentBarAt("InitPointsBar", w, {250, 330});
    GarageSubPanelContentBarAt("TotalPointsBar", w, {250, 330});
    GarageSubPanelContentLabelAt("TotalPointsLabel", w, {250, 300});
    GarageSubPanelContentLabelAt("HpLabel", w, {100, 220});
    GarageSubPanelContentPlace(GameObject::CreateUI("HpItems", w), {250, 220});
    const char* values[] = {"Acceleration", "Speed", "Controllability"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = values[i];
        const float y = 140.0f - 80.0f * static_cast<float>(i);
        GarageSubPanelContentLabelAt(name + "Label", w, {100, y});
        // Both bars of a value run to 300, the same scale as on the refit page, so a value fills
        // the same fraction in either place. The rows sit at y 140, 60 and -20.
        GarageSubPanelContentBarAt(name + "MaxBar", w, {300, y})->GetComponent<engine::Slider>()->SetMaxValue(300);
        GarageSubPanelContentBarAt(name + "Bar", w, {300, y})->GetComponent<engine::Slider>()->SetMaxValue(300);
    }
    // The index in UpgradeButton0 to 3 follows this order, which differs from the order of the
    // value rows above: button 1 is speed and button 2 acceleration, while the rows put
    // acceleration first. Reordering the captions would change what each numbered button says.
    const char* captions[] = {"生命值", "速度", "加速度", "操控性"};
    for (int i = 0; i < 4; ++i) {
        GameObject* button = ButtonAt("UpgradeButton" + std::to_string(i), w, captions[i], {-300.0f + 250.0f * static_cast<float>(i), -280});
        // A child of the button, so it moves with it and stays 45 below its middle.
        GarageSubPanelContentLabelAt("CountLabel", button, {0, -45});
    }
    ButtonAt("RestoreButton", w, "还原出厂", {500, -380});
    subs->Find("CarPerformancePanel")->AddComponent<CarPerformancePanel>();

    GameObject* r = SubWindow<CarRestorePanel>(subs, {800, 500}, "还原出厂设置");
    GarageSubPanelContentLabelAt("TotalLabel", r, {-100, 0});
    GarageSubPanelContentLabelAt("CostLabel", r, {100, 0});
    ButtonAt("ConfirmButton", r, "确定", {0, -180});
    subs->Find("CarRestorePanel")->AddComponent<CarRestorePanel>();
}

// Builds the row of research slots and, as a second sub-panel, the project choice.
void BuildResearch(GameObject* subs, int slots) {
    GameObject* w = SubWindow<CoreRDPanel>(subs, {1400, 700}, "核心研发");
    GameObject* row = GarageSubPanelContentPlace(GameObject::CreateUI("Slots", w), {0, 0});
    for (int i = 0; i < slots; ++i) {
        // Slots step by 400 from -400, so three land at -400, 0 and 400. The row is not centred
        // again for other counts: a fourth would sit at 800, beyond the 700 half-width of the
        // window.
        GameObject* slot = GarageSubPanelContentPlace(GameObject::CreateUI("CoreRDItem" + std::to_string(i), row), {-400.0f + 400.0f * static_cast<float>(i), 0});
        slot->GetRectTransform()->SetSizeDelta({300, 400});
        // This image still takes raycasts, unlike the icons and dot below, so a tap on the slot
        // reaches CoreRDItem, which handles the click.
        slot->AddComponent<engine::Image>();
        GameObject::CreateUI("AddIcon", slot)->AddComponent<engine::Image>()->SetRaycastTarget(false);
        GameObject* status = GameObject::CreateUI("StatusGroup", slot);
        GarageSubPanelContentLabelAt("StatusLabel", status, {0, 150});
        GarageSubPanelContentPlace(GameObject::CreateUI("ProjectIcon", slot), {0, 40})->AddComponent<engine::Image>()->SetRaycastTarget(false);
        GarageSubPanelContentLabelAt("InfoLabel", slot, {0, -120});
        GarageSubPanelContentPlace(GameObject::CreateUI("RedDot", slot), {120, 170})->AddComponent<engine::Image>()->SetRaycastTarget(false);
        // Must come after the children: CoreRDItem binds its elements when it wakes, and they have
        // to exist under these names by then.
        slot->AddComponent<CoreRDItem>();
    }
    // Added when the slots are complete, so the panel can find them.
    subs->Find("CoreRDPanel")->AddComponent<CoreRDPanel>();

    GameObject* p = SubWindow<CoreRDProjectPanel>(subs, {1200, 800}, "创建项目");
    GameObject* toggles = GarageSubPanelContentPlace(GameObject::CreateUI("TypeToggles", p), {0, 250});
    auto* group = toggles->AddComponent<engine::ToggleGroup>();
    const char* grades[] = {"初级研发", "中级研发", "高级研发"};
    for (int i = 0; i < 3; ++i) {
        // The first grade starts on, which agrees with CoreRDProjectPanel's initial m_CurrentType.
        // Keep the two in step if the order of grades changes.
        engine::Toggle* toggle = MakeToggle(std::string("TypeToggle") + std::to_string(i), toggles, Tr(grades[i]), i == 0);
        toggle->SetGroup(group);
        GarageSubPanelContentPlace(toggle->GetGameObject(), {-350.0f + 350.0f * static_cast<float>(i), 0});
    }
    GameObject* weights = GarageSubPanelContentPlace(GameObject::CreateUI("Weights", p), {0, 100});
    // Uses the same x positions as the toggles, -350, 0 and 350, so the labels line up in columns
    // 150 below them.
    for (int i = 0; i < 3; ++i) GarageSubPanelContentLabelAt("Weight" + std::to_string(i), weights, {-350.0f + 350.0f * static_cast<float>(i), 0});
    GarageSubPanelContentLabelAt("TimeLabel", p, {0, -20});
    GarageSubPanelContentLabelAt("TotalLabel", p, {-150, -120});
    GarageSubPanelContentLabelAt("CostLabel", p, {150, -120});
    ButtonAt("ConfirmButton", p, "开始研发", {0, -300});
    subs->Find("CoreRDProjectPanel")->AddComponent<CoreRDProjectPanel>();
}

}  // namespace

// Lies outside the unnamed namespace, so other files can call it to create material entries. It
// returns the component, and the entry's object is reached through that. Entries share the name
// "MaterialItem", so a lookup by name cannot tell them apart.
CarUpgradeMaterialItem* BuildCarUpgradeMaterialItem(GameObject* parent) {
    GameObject* item = ItemTree("MaterialItem", parent);
    // Gives the item a surface for its button to be touched on, since the icon inside ignores
    // raycasts.
    item->AddComponent<engine::Image>();
    item->AddComponent<engine::Button>();
    GameObject* remove = ButtonAt("RemoveButton", item, "-", {60, 60});
    // Starts hidden; it is found by name under the item when it has to be shown.
    remove->SetActive(false);
    return item->AddComponent<CarUpgradeMaterialItem>();
}

// Called at the end of BuildGarage. The root stretches over the window so the sub-panels are laid
// out against its full area.
void BuildGarageSubPanels(GameObject* window) {
    GameObject* subs = GameObject::CreateUI("SubPanels", window);
    subs->GetRectTransform()->StretchToParent();
    BuildCollection(subs);
    BuildUpgrade(subs);
    BuildAdditions(subs);
    BuildPerformance(subs);
    // Three slots, the count for which the row's positions are centred.
    BuildResearch(subs, 3);
    // Added last, when the sub-panels are already its children.
    subs->AddComponent<UISubPanelController>();
}

}  // namespace game
