// The garage panel's tree.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/driving/game/CarSkinLoader.hpp"
#include "engine/content/Content.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/garage/CarInfoPanel.hpp"
#include "game/driving/garage/CarPerformancePanel.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/driving/garage/CarUpgradePanel.hpp"
#include "game/driving/garage/GaragePanel.hpp"
#include "game/driving/garage/SystemUpgradePage.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

using engine::GameObject;

namespace {

// One star per level past the origin mark; BuildSystemUpgradePage spaces them 160 apart, so five
// steps fill the slider's 800 width. Another count needs a new spacing too.
constexpr int STAR_COUNT = 5;

void Place(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// Starts with empty text: the caller gets the label back, but the builders here leave the wording
// to the components that own the tree.
engine::Text* GarageContentLabelAt(const char* name, GameObject* parent, engine::Vector2 at) {
    engine::Text* label = MakeLabel(name, parent, "");
    Place(label->GetGameObject(), at);
    return label;
}

// The image ignores raycasts, so a mark or dot laid over a toggle or button does not take the
// touch meant for it.
GameObject* ImageAt(const char* name, GameObject* parent, engine::Vector2 at) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Place(go, at);
    go->AddComponent<engine::Image>()->SetRaycastTarget(false);
    return go;
}

// Builds one toggle per part in a single group, so choosing one releases the others.
// GaragePanel::OnAwake finds this root by the name "PartToggles" and later each toggle's
// "Checkmark", so those names must change in both places.
void BuildPartToggles(GameObject* window) {
    GameObject* root = GameObject::CreateUI("PartToggles", window);
    Place(root, {-600, 0});
    auto* group = root->AddComponent<engine::ToggleGroup>();
    const SystemUpgradePart parts[] = {SystemUpgradePart::车身, SystemUpgradePart::动力系统, SystemUpgradePart::悬架系统,
                                       SystemUpgradePart::辅助系统};
    // Rows step down by 130: the four toggles land at y 200, 70, -60 and -190.
    float y = 200;
    for (SystemUpgradePart part : parts) {
        // The object's name and the initial choice come from the enum's value, not from the
        // position in the list: the part whose value is 0 starts on, wherever it stands in the
        // array.
        const int index = static_cast<int>(part);
        engine::Toggle* toggle = MakeToggle("Part" + std::to_string(index), root, "", index == 0);
        toggle->SetGroup(group);
        GameObject* go = toggle->GetGameObject();
        Place(go, {0, y});
        ImageAt("Checkmark", go, {-100, 0});
        GarageContentLabelAt("Title", go, {0, 15});
        GarageContentLabelAt("Level", go, {0, -15});
        // Added after the mark and labels, so the children already exist when the component
        // starts.
        go->AddComponent<SystemUpgradePartItem>(part);
        y -= 130;
    }
}

// Builds tab 0's page. The page component goes on last, when the elements it works with are in
// place under their names.
void BuildSystemUpgradePage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI("SystemUpgradePage", pages);
    page->GetRectTransform()->StretchToParent();
    GameObject* car = GameObject::CreateUI("CarRoot", page);
    Place(car, {0, 150});
    GameObject* skin = GameObject::CreateUI("CarSkin", car);
    skin->AddComponent<engine::SkeletonGraphic>();
    car->AddComponent<CarSkinLoader>();
    GarageContentLabelAt("NameLabel", page, {300, 300});
    GarageContentLabelAt("LevelLabel", page, {300, 250});
    GarageContentLabelAt("AttributeLabel", page, {300, 200});
    GameObject* labels = GameObject::CreateUI("AttrLabels", page);
    Place(labels, {300, 60});
    ImageAt("SelectedBG", page, {300, 60});
    // Four rows 45 apart around the middle of AttrLabels: y 90, 45, 0 and -45.
    for (int i = 0; i < 4; ++i) GarageContentLabelAt(("Attr" + std::to_string(i)).c_str(), labels, {0, 90.0f - 45.0f * static_cast<float>(i)});
    GarageContentLabelAt("HpLabel", page, {300, -130});
    GameObject* slider = GameObject::CreateUI("LevelSlider", page);
    Place(slider, {0, -200});
    slider->GetRectTransform()->SetSizeDelta({800, 30});
    // The slider serves as a progress bar: the player cannot drag it.
    slider->AddComponent<engine::Slider>()->SetInteractable(false);
    GarageContentLabelAt("Label", slider, {0, -30});
    GameObject* stars = GameObject::CreateUI("Stars", slider);
    ImageAt("Origin", stars, {-400, 0});  // level 0: sibling index 0 is no star
    // Starts at 1 because Origin already holds sibling index 0, so star i has sibling index i.
    // Anything inserted before the stars would shift that match.
    for (int i = 1; i <= STAR_COUNT; ++i) {
        GameObject* star = GameObject::CreateUI("Star" + std::to_string(i), stars);
        star->GetRectTransform()->SetSizeDelta({40, 40});
        // Star i stands i fifths along the 800-wide slider, counted from -400: star 1 at -240,
        // star 3 at 80, star 5 at 400, the right end.
        Place(star, {-400.0f + 160.0f * static_cast<float>(i), 0});
        star->AddComponent<engine::Image>();
        star->AddComponent<UpgradeStarItem>();
    }
    GameObject* hint = GameObject::CreateUI("HintDisplay", page);
    MakeLabel("Label", hint, "");
    GarageContentLabelAt("ItemCountLabel", page, {-150, -300});
    Place(MakeButton("UpgradeButton", page, Tr("升级"))->GetGameObject(), {150, -300});
    page->AddComponent<SystemUpgradePage>();
}

// Builds tab 1's page: the car's texts, three pairs of bars, five attribute labels and the row of
// buttons for the car features.
void BuildCarRefitPage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI("CarRefitPage", pages);
    page->SetActive(false);  // before its page wakes: only the tab's selection shows it
    page->GetRectTransform()->StretchToParent();
    GarageContentLabelAt("NameLabel", page, {300, 250});
    GarageContentLabelAt("SkillLabel", page, {300, 150});
    GarageContentLabelAt("AdditionLabel", page, {300, 80});
    GarageContentLabelAt("HpLabel", page, {-300, 250});
    const char* values[] = {"Acceleration", "Speed", "Controllability"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = values[i];
        const float y = 200.0f - 40.0f * static_cast<float>(i);
        GarageContentLabelAt((name + "Label").c_str(), page, {-400, y});
        // Both bars of a value share one position and size. MaxBar is created first, so Bar
        // follows it in sibling order; keep this order when adding bars.
        for (const char* bar : {"MaxBar", "Bar"}) {
            GameObject* go = GameObject::CreateUI(name + bar, page);
            Place(go, {-250, y});
            go->GetRectTransform()->SetSizeDelta({200, 12});
            auto* slider = go->AddComponent<engine::Slider>();
            slider->SetInteractable(false);
            // The same maximum on both bars gives them one scale, so a value of 150 fills half of
            // either and the two lengths can be compared.
            slider->SetMaxValue(300);
        }
    }
    GameObject* attributes = GameObject::CreateUI("Attributes", page);
    Place(attributes, {-300, -20});
    const char* names[] = {"Hp", "PhysicalDamage", "EnergyDamage", "PhysicalDef", "EnergyDef"};
    for (int i = 0; i < 5; ++i) GarageContentLabelAt(names[i], attributes, {0, -35.0f * static_cast<float>(i)});
    // Pairs of object name and caption. The name stays fixed for lookups while the caption goes
    // through translation.
    const char* buttons[][2] = {{"CarCollectionButton", "车辆收藏"}, {"CarUpgradeButton", "车辆升级"},
                                {"CarAdditionButton", "车辆加成"}, {"CarPerformanceButton", "车辆性能"},
                                {"CoreRDButton", "核心研发"}};
    // Five buttons 300 apart, centred on the page: x -600, -300, 0, 300 and 600.
    for (int i = 0; i < 5; ++i)
        Place(MakeButton(buttons[i][0], page, Tr(buttons[i][1]))->GetGameObject(), {-600.0f + 300.0f * static_cast<float>(i), -330});
    // Must follow the loop above, which creates the button this looks up by name. The dot starts
    // hidden.
    ImageAt("RedDot", page->Find("CoreRDButton"), {100, 30})->SetActive(false);
    page->AddComponent<CarRefitPage>();
}

// Builds the whole window. GaragePanel::OnAwake looks up CarHighlight, CarNameLabel,
// CarLevelLabel, CarView and the path Pages/Tabs/CarRefitTab/RedDot under it, so renaming or
// moving one of these leaves the panel without that element.
void BuildGarage(GameObject* root) {
    GameObject* window = MakeWindow(root, {1600, 900});
    Place(MakeLabel("Title", window, Tr("车库"))->GetGameObject(), {0, 420});
    BuildPartToggles(window);
    GameObject* pages = GameObject::CreateUI("Pages", window);
    pages->GetRectTransform()->StretchToParent();
    GameObject* bar = GameObject::CreateUI("Tabs", pages);
    Place(bar, {-600, 420});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    // Tab order matters: this toggle comes first and starts on, matching SYSTEM_UPGRADE_TAB = 0,
    // and the refit toggle comes second for CAR_REFIT_TAB = 1.
    engine::Toggle* upgradeTab = MakeToggle("SystemUpgradeTab", bar, Tr("系统升级"), true);
    upgradeTab->SetGroup(group);
    engine::Toggle* refitTab = MakeToggle("CarRefitTab", bar, Tr("车辆改装"), false);
    Place(refitTab->GetGameObject(), {260, 0});
    refitTab->SetGroup(group);
    // Hidden until GaragePanel::RefreshAsync sets it from the refit page's check.
    ImageAt("RedDot", refitTab->GetGameObject(), {100, 30})->SetActive(false);
    // Added once both toggles are under the bar.
    bar->AddComponent<TabSwitcher>();
    BuildSystemUpgradePage(pages);
    BuildCarRefitPage(pages);
    // Added after both pages are built, in the same order as their tabs. The tab bar is a child of
    // Pages as well, so not every child here is a page.
    pages->AddComponent<UIPageController>();
    ImageAt("CarHighlight", window, {0, 150});
    GarageContentLabelAt("CarNameLabel", window, {-200, 360});
    GarageContentLabelAt("CarLevelLabel", window, {200, 360});
    GameObject* view = GameObject::CreateUI("CarView", window);
    Place(view, {0, 150});
    view->AddComponent<engine::SkeletonGraphic>();
    Place(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {740, 420});
    window->Find("CloseButton")->AddComponent<HidePanelOnClick>();
    // Comes last, so the sub-panels' root is the window's last child.
    BuildGarageSubPanels(window);
}

}  // namespace

void RegisterGarageContent() {
    RegisterCarAssetContent();
    // The research grades' icons and the icons of the items the garage spends and gives, where the
    // packaged content has none.
    std::vector<std::string> icons;
    for (const char* grade : {"初级研发", "中级研发", "高级研发"}) icons.push_back(std::string("Icon_") + grade);
    std::vector<int> items{CarUpgradePanel::UNIVERSAL_CORE_ID, SystemUpgradePage::ITEM_ID};
    // Indices 0 to 3 match the four upgrade buttons that BuildPerformance creates.
    for (int index = 0; index < 4; ++index) items.push_back(CarPerformancePanel::GetMaterialIdByIndex(index));
    for (const auto& row : CarUpgradePanel::carUpgradeMaterialConfigs()) items.push_back(row->itemId);
    for (const auto& car : CarRefitPage::carConfigs()) {
        // The blueprint id is a base plus the car's own id, so a car with id 3 uses
        // BLUEPRINT_ITEM_BASE + 3. The core id depends on rarity alone, so cars of equal rarity
        // add the same id and the list can hold duplicates.
        items.push_back(CarInfoPanel::BLUEPRINT_ITEM_BASE + car->id);
        items.push_back(CarInfoPanel::CORE_ITEM_BASE + car->rarity);
    }
    // An id without an item config is skipped and adds no icon.
    for (int id : items)
        if (std::shared_ptr<ItemDataBase> item = ConfigLoader::FindItemConfig(id)) icons.push_back(item->iconPath());
    // An icon the content already has is left alone; the others are registered at 120 by 120.
    for (const std::string& icon : icons)
        if (!engine::Content::Has(icon)) SpriteCache::Register(icon, {120, 120});
    RegisterPanelContent<GaragePanel>(BuildGarage);
}

}  // namespace game
