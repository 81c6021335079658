// The object tree of the workshop: the manufacture and smelting pages behind their tabs, and the
// panel's sub-panels (the smelting windows and the rarity-probability panel go there).
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/equipment/EquipmentStarProbabilityPanel.hpp"
#include "game/equipment/EquipmentSuitListDisplay.hpp"
#include "game/equipment/EquipmentSuitUpgradeDisplay.hpp"
#include "game/equipment/WorkshopManufactureItem.hpp"
#include "game/equipment/WorkshopPanel.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;
// Tied to the start and step in BuildMaterialSlot, which centre exactly four slots.
constexpr int MATERIAL_SLOTS = 4;
constexpr int STAR_ROWS = 3;  // star counts of the manufacture rows

// Returns its argument, so placing can wrap creation in one expression.
GameObject* WorkshopPlace(GameObject* go, engine::Vector2 position) {
    go->GetRectTransform()->SetAnchoredPosition(position);
    return go;
}

// The label is the object named in the settings; the holder only carries the component and gives
// it a fixed name under its parent.
RedDot* MakeWorkshopRedDot(GameObject* parent) {
    GameObject* holder = GameObject::CreateUI("RedDot", parent);
    engine::Text* dot = MakeLabel("Dot", holder, "●");
    return holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = dot->GetGameObject()});
}

// Names count from 1 and indices from 0: index 0 is "Item1" at x = -330 and index 3 is "Item4" at
// x = 330. Slots 200 wide in steps of 220 leave gaps of 20.
void BuildMaterialSlot(GameObject* parent, int index) {
    GameObject* slot = WorkshopPlace(GameObject::CreateUI("Item" + std::to_string(index + 1), parent),
                                     {-330.0f + 220.0f * static_cast<float>(index), 0});
    slot->GetRectTransform()->SetSizeDelta({200, 200});
    slot->AddComponent<engine::Image>();
    GameObject::CreateUI("Icon", slot)->AddComponent<engine::Image>();
    for (const char* label : {"NameLabel", "CountLabel", "LevelLabel", "NeedLabel"}) MakeLabel(label, slot, "");
    GameObject::CreateUI("RarityItem", slot)->AddComponent<RarityItem>();
    // Added once the slot's children exist, like the page components further down.
    slot->AddComponent<WorkshopManufactureItem>();
}

// Builds the page that is visible at first. Texts that depend on the player's state are created
// empty, and the page component is added only when the whole tree stands.
void BuildManufacturePage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI("ManufacturePage", pages);
    page->GetRectTransform()->StretchToParent();
    WorkshopPlace(MakeToggle("BreakDownToggle", page, Tr("自动分解"))->GetGameObject(), {600, 300});
    WorkshopPlace(MakeLabel("ManufactureLevel", page, "")->GetGameObject(), {-600, 300});
    WorkshopPlace(MakeLabel("UnlockConditionText", page, "")->GetGameObject(), {-600, 240});

    GameObject* types = WorkshopPlace(GameObject::CreateUI("TypeToggles", page), {0, 300});
    auto* group = types->AddComponent<engine::ToggleGroup>();
    const std::pair<const char*, WorkshopItemType> kinds[] = {
        {"WeaponToggle", WorkshopItemType::武器}, {"ArmorToggle", WorkshopItemType::防具}, {"OrnamentToggle", WorkshopItemType::配饰}};
    // The three toggles land at -220, 0 and 220, centred on their parent; a fourth kind would need
    // a new start value.
    float x = -220;
    for (const auto& kind : kinds) {
        // The string returned by EnumName lives until the end of this full expression, so its
        // c_str() is valid for the calls nested in it but must not be stored.
        engine::Toggle* toggle = MakeToggle(kind.first, types, Tr(EnumName(kind.second).c_str()));
        WorkshopPlace(toggle->GetGameObject(), {x, 0});
        toggle->SetGroup(group);
        x += 220;
    }

    WorkshopPlace(MakeLabel("ItemTypeLabel", page, "")->GetGameObject(), {0, 200});
    WorkshopPlace(MakeButton("LeftButton", page, "<")->GetGameObject(), {-160, 130});
    WorkshopPlace(MakeLabel("ItemLevelLabel", page, "")->GetGameObject(), {0, 130});
    GameObject* right = WorkshopPlace(MakeButton("RightButton", page, ">")->GetGameObject(), {160, 130});
    // The dot is a child of the right button, so it moves and hides with it; the left button has
    // none.
    MakeWorkshopRedDot(right);
    WorkshopPlace(MakeButton("StarButton", page, Tr("星级概率"))->GetGameObject(), {400, 130});

    GameObject* items = WorkshopPlace(GameObject::CreateUI("Items", page), {0, -60});
    for (int i = 0; i < MATERIAL_SLOTS; ++i) BuildMaterialSlot(items, i);

    WorkshopPlace(MakeButton("ManufactureButton", page, Tr("制造"))->GetGameObject(), {-300, -300});
    WorkshopPlace(MakeButton("TenButton", page, Tr("制造10次"))->GetGameObject(), {0, -300});
    WorkshopPlace(MakeButton("ContinuousButton", page, Tr("连续制造"))->GetGameObject(), {300, -300});
    page->AddComponent<WorkshopPageManufacture>();
}

// Builds the second page: a column of two toggles that share a group, so one is on at a time, and
// a content area for the two suit displays.
void BuildSmeltPage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI("SmeltPage", pages);
    page->GetRectTransform()->StretchToParent();
    GameObject* toggles = WorkshopPlace(GameObject::CreateUI("Toggles", page), {-600, 300});
    auto* group = toggles->AddComponent<engine::ToggleGroup>();
    // The list starts on and the upgrade toggle off.
    engine::Toggle* list = MakeToggle("SuitListToggle", toggles, Tr("套装列表"), true);
    engine::Toggle* upgrade = MakeToggle("SuitUpgradeToggle", toggles, Tr("套装升级"));
    WorkshopPlace(upgrade->GetGameObject(), {0, -80});
    list->SetGroup(group);
    upgrade->SetGroup(group);
    GameObject* content = WorkshopPlace(GameObject::CreateUI("Content", page), {150, -40});
    content->GetRectTransform()->SetSizeDelta({1300, 760});
    // Filled by the suit displays.
    GameObject* suitList = GameObject::CreateUI("SuitListDisplay", content);
    suitList->GetRectTransform()->StretchToParent();
    EquipmentSuitListDisplay::Build(suitList);
    GameObject* upgradeDisplay = GameObject::CreateUI("UpgradeDisplay", content);
    upgradeDisplay->GetRectTransform()->StretchToParent();
    EquipmentSuitUpgradeDisplay::Build(upgradeDisplay);
    page->AddComponent<WorkshopPageSmelt>();
    // Starts hidden to match the tabs, where manufacture is the one switched on. It is done last,
    // after the page has all its children and its component.
    page->SetActive(false);
}

// Tabs and pages share the parent "Pages", which carries the page controller, while the sub-panels
// get a stretched parent of their own beside it.
void BuildWorkshopPanel(GameObject* root) {
    GameObject* window = MakeWindow(root, {1800, 1000});
    WorkshopPlace(MakeLabel("Title", window, Tr("车间"))->GetGameObject(), {0, 460});
    WorkshopPlace(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {780, 460})
        ->AddComponent<HidePanelOnClick>();
    GameObject* pages = GameObject::CreateUI("Pages", window);
    pages->GetRectTransform()->StretchToParent();
    GameObject* bar = WorkshopPlace(GameObject::CreateUI("Tabs", pages), {-600, 400});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    // The starting tab; it has to agree with the page left active by the two page builders.
    engine::Toggle* manufacture = MakeToggle("ManufactureTab", bar, Tr("制造"), true);
    engine::Toggle* smelt = MakeToggle("SmeltTab", bar, Tr("熔炼"));
    WorkshopPlace(smelt->GetGameObject(), {260, 0});
    manufacture->SetGroup(group);
    smelt->SetGroup(group);
    // Only the smelting tab can be locked. Its mark is a child of the tab, starts hidden, and is
    // handed to the lock through m_LockObject, so showing it is left to that component.
    auto* lock = smelt->GetGameObject()->AddComponent<LockableUIItem>();
    GameObject* lockMark = MakeLabel("Lock", smelt->GetGameObject(), Tr("未解锁"))->GetGameObject();
    lockMark->SetActive(false);
    lock->m_LockObject = lockMark;
    // Added after both toggles are in the bar, and in the order manufacture, smelting, which is
    // also the order in which the pages are built.
    bar->AddComponent<TabSwitcher>();
    BuildManufacturePage(pages);
    BuildSmeltPage(pages);
    // Goes on after both pages, so they are already children when the controller is created; the
    // sub-panel controller below follows the same order.
    pages->AddComponent<UIPageController>();
    GameObject* subs = GameObject::CreateUI("SubPanels", window);
    subs->GetRectTransform()->StretchToParent();
    // The probability panel is made with a fixed number of rows, so showing more star counts means
    // raising STAR_ROWS.
    EquipmentStarProbabilityPanel::Make(subs, STAR_ROWS);
    subs->AddComponent<UISubPanelController>();
}

}  // namespace

// The builder is passed as a function and is otherwise unreachable from outside, as it has
// internal linkage.
void RegisterWorkshopContent() { RegisterPanelContent<WorkshopPanel>(BuildWorkshopPanel); }

}  // namespace game
