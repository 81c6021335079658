// The institute's tree: the tab bar over the research, survey and collection pages, and the detail,
// reset and survey-result sub-panels.
#include <string>

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/content/Content.hpp"
#include "engine/ui/Layout.hpp"
#include "game/progression/STIResetPanel.hpp"
#include "game/progression/spacetime/SpaceTimeIncreaseDetailPanel.hpp"
#include "game/progression/spacetime/SpaceTimeInstitutePanel.hpp"
#include "game/progression/spacetime/SpaceTimePageAddition.hpp"
#include "game/progression/spacetime/SpaceTimePagePokedex.hpp"
#include "game/progression/spacetime/SpaceTimePageSurvey.hpp"
#include "game/progression/spacetime/SpaceTimeSurveyResultPanel.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/roster/SlotMachinePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

using engine::GameObject;

namespace {

// Applies to the placeholder icons registered below and to nothing else; an address that is
// already in the content keeps its own sprite and size.
constexpr engine::Vector2 RESEARCH_ICON_SIZE{64, 64};

// "Icon_Research_" and each value's name of E as a sprite, where none is registered yet.
template <class E>
void RegisterResearchIcons() {
    // Boost.Describe yields one descriptor per enumerator, and its name is the identifier exactly
    // as spelled, so an enumerator 武器 would give the address "Icon_Research_武器". E must be a
    // described enum, and an enumerator left out of its describe macro gets no icon here.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([](auto entry) {
        const std::string address = std::string("Icon_Research_") + entry.name;
        // The check keeps a sprite that was registered earlier. It also means that a name found in
        // both research enums is registered once, by whichever enum comes first.
        if (!engine::Content::Has(address)) SpriteCache::Register(address, RESEARCH_ICON_SIZE);
    });
}

// Spacing is 8 for a column and 12 for a row. A caller that needs another value fetches the layout
// group from the returned object and sets it again, as the research list does.
GameObject* MakeGroup(const char* name, GameObject* parent, bool vertical = false) {
    GameObject* go = GameObject::CreateUI(name, parent);
    if (vertical) go->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    else go->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(12);
    return go;
}

// For children positioned by hand. Under a parent with a layout group the group would set the
// position again, so rows and columns do not use this.
void Place(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// A page below the title row, its rows stacked from the top.
GameObject* MakePage(const char* name, GameObject* pages) {
    // The page object comes without its page component. Each builder adds its own class and then
    // fills that class's public fields.
    GameObject* page = GameObject::CreateUI(name, pages);
    page->GetRectTransform()->StretchToParent();
    // Pages are built inactive, and none of the builders here switches one on.
    page->SetActive(false);
    auto* layout = page->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(6);
    // The top padding keeps the rows clear of the title and tabs. In a window 1060 high the upper
    // edge is 530 above the centre, so tabs placed at y = 490 lie 40 below that edge, inside the
    // 100 left free.
    layout->SetPadding({.left = 20, .right = 20, .top = 100, .bottom = 10});
    return page;
}

// The level, currencies and portal row both the research and the survey page show.
void BuildHeader(GameObject* page, SpaceTimeInstitutePageBase* target) {
    // Works through the base class, so one routine serves both pages. The empty labels get their
    // text from SpaceTimeInstitutePageBase::OnRefresh; a field left null there is skipped.
    GameObject* header = MakeGroup("Header", page);
    target->m_LevelLabel = MakeLabel("LevelLabel", header, "");
    target->m_UnpurifiedCrystalLabel = MakeLabel("UnpurifiedCrystalLabel", header, "");
    target->m_PurifiedCrystalLabel = MakeLabel("PurifiedCrystalLabel", header, "");
    target->m_EnergyLabel = MakeLabel("EnergyLabel", header, "");
    target->m_GotoPortalBtn = MakeButton("GotoPortalBtn", header, Tr("时空门"));
    target->m_PortalUnLockLabel = MakeLabel("PortalUnLockLabel", header, "");
}

// Only the first row is made here. SpaceTimePageAddition::OnInit adds the others under the same
// parent once it has read the research table.
void BuildAdditionPage(GameObject* pages) {
    GameObject* page = MakePage("SpaceTimePageAddition", pages);
    auto* addition = page->AddComponent<SpaceTimePageAddition>();
    BuildHeader(page, addition);
    GameObject* controls = MakeGroup("Controls", page);
    // Starts on, which agrees with OnInit showing the ordinary researches first. If the starting
    // state changes, the call at the end of OnInit has to change with it.
    addition->m_SpaceTimeIncreaseToggle = MakeToggle("SpaceTimeIncreaseToggle", controls, Tr("时空增幅"), true);
    addition->m_ResetButton = MakeButton("ResetButton", controls, Tr("重置"));
    GameObject* items = MakeGroup("Items", page, true);
    // Replaces the spacing of 8 that MakeGroup gave the column, so that more of the 44 high rows
    // fit on the page.
    items->GetComponent<engine::VerticalLayoutGroup>()->SetSpacing(2);
    addition->m_FirstItem = SpaceTimeInstituteItem::Create(items);
}

void BuildSurveyPage(GameObject* pages) {
    GameObject* page = MakePage("SpaceTimePageSurvey", pages);
    auto* survey = page->AddComponent<SpaceTimePageSurvey>();
    BuildHeader(page, survey);
    GameObject* buttons = MakeGroup("Buttons", page);
    survey->m_OneButton = MakeButton("OneButton", buttons, Tr("调查一次"));
    survey->m_TenButton = MakeButton("TenButton", buttons, Tr("调查十次"));
}

// Unlike the other two pages this one has no shared header: its class gets its own labels, a
// progress bar and a grid that a spawner fills.
void BuildPokedexPage(GameObject* pages) {
    GameObject* page = MakePage("SpaceTimePagePokedex", pages);
    auto* pokedex = page->AddComponent<SpaceTimePagePokedex>();
    GameObject* info = MakeGroup("Info", page, true);
    pokedex->m_IconImage = GameObject::CreateUI("Icon", info)->AddComponent<engine::Image>();
    pokedex->m_NameLabel = MakeLabel("NameLabel", info, "");
    pokedex->m_LevelLabel = MakeLabel("LevelLabel", info, "");
    GameObject* bar = GameObject::CreateUI("ProgressBar", info);
    bar->GetRectTransform()->SetSizeDelta({400, 20});
    pokedex->m_ProgressBar = bar->AddComponent<engine::Slider>();
    // The bar only displays progress, so the player must not be able to drag it.
    pokedex->m_ProgressBar->SetInteractable(false);
    pokedex->m_ProgressLabel = MakeLabel("ProgressLabel", info, "");
    pokedex->m_DescriptionLabel = MakeLabel("DescriptionLabel", info, "");
    pokedex->m_AttributeLabel = MakeLabel("AttributeLabel", info, "");
    GameObject* items = GameObject::CreateUI("Items", page);
    items->AddComponent<engine::GridLayoutGroup>();
    // The spawner works with plain objects, while Create returns the item's component, so the
    // lambda hands back the object that component sits on.
    pokedex->m_PrefabSpawner = items->AddComponent<ItemSpawner>(
        [](GameObject* parent) { return SpaceTimePokedexItem::Create(parent)->GetGameObject(); });
}

// The panel component sits on the sub-panel's root, not on the window, so hiding it takes the
// touch-catching image away too. The window stacks its children in the order they are created
// here, so moving a block moves it on screen.
void BuildDetail(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<SpaceTimeIncreaseDetailPanel>(parent);
    go->AddComponent<engine::Image>();  // takes the touches meant for the page below
    GameObject* window = MakeWindow(go, {900, 600});
    window->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    auto* detail = go->AddComponent<SpaceTimeIncreaseDetailPanel>();
    detail->m_Icon = GameObject::CreateUI("Icon", window)->AddComponent<engine::Image>();
    detail->m_NameLabel = MakeLabel("NameLabel", window, "");
    detail->m_DescriptionLabel = MakeLabel("DescriptionLabel", window, "");
    GameObject* buff = MakeGroup("Buff", window);
    detail->m_BuffNormalLabel = MakeLabel("BuffNormalLabel", buff, "");
    detail->m_BuffBeforeLabel = MakeLabel("BuffBeforeLabel", buff, "");
    // The arrow's text is fixed here, so the panel receives the object to show or hide and no
    // label to write.
    detail->m_BuffArrowGO = MakeLabel("BuffArrow", buff, "→")->GetGameObject();
    detail->m_BuffAfterLabel = MakeLabel("BuffAfterLabel", buff, "");
    GameObject* level = MakeGroup("Level", window);
    detail->m_LevelNormalLabel = MakeLabel("LevelNormalLabel", level, Tr("等级"));
    detail->m_LevelBeforeLabel = MakeLabel("LevelBeforeLabel", level, "");
    detail->m_LevelArrowGO = MakeLabel("LevelArrow", level, "→")->GetGameObject();
    detail->m_LevelAfterLabel = MakeLabel("LevelAfterLabel", level, "");
    GameObject* slider = GameObject::CreateUI("Slider", window);
    slider->GetRectTransform()->SetSizeDelta({400, 20});
    detail->m_Slider = slider->AddComponent<engine::Slider>();
    detail->m_Slider->SetMaxValue(10);
    // Shows a position and takes no input, like the progress bar of the collection page.
    detail->m_Slider->SetInteractable(false);
    GameObject* cost = MakeGroup("Cost", window);
    detail->m_CostIcon = MakeLabel("CostIcon", cost, Tr("时空水晶"))->GetGameObject();
    detail->m_CostLabel = MakeLabel("CostLabel", cost, "");
    detail->m_Button = MakeButton("LevelUpButton", window, Tr("升级"));
    // The component on the button does the closing, so the panel class holds no reference to this
    // button.
    MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject()->AddComponent<HideSubPanelOnClick>();
}

// Here the window is filled first and the panel component added last, with its fields set straight
// after from the local variables. The order of creation is again the order on screen.
void BuildReset(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<STIResetPanel>(parent);
    GameObject* window = MakeWindow(go);
    MakeLabel("Title", window, Tr("重置时空增幅"));
    // Caption and count share one parent, so the panel can show or hide the material as a unit;
    // the badge below is grouped the same way.
    GameObject* material = GameObject::CreateUI("MaterialObject", window);
    MakeLabel("Caption", material, Tr("时空沙漏"));
    engine::Text* materialCount = MakeLabel("MaterialCountLabel", material, "");
    GameObject* badge = GameObject::CreateUI("BadgeObject", window);
    MakeLabel("Caption", badge, Tr("雪狐徽章"));
    engine::Text* badgeCount = MakeLabel("BadgeCountLabel", badge, "");
    engine::Text* rebate = MakeLabel("RebateCountLabel", window, "");
    engine::Button* confirm = MakeButton("ConfirmButton", window, Tr("确认重置"));
    MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    window->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    auto* panel = go->AddComponent<STIResetPanel>();
    panel->m_MaterialObject = material;
    panel->m_MaterialCountLabel = materialCount;
    panel->m_BadgeObject = badge;
    panel->m_BadgeCountLabel = badgeCount;
    panel->m_RebateCountLabel = rebate;
    panel->m_ConfirmButton = confirm;
}

void BuildResult(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<SpaceTimeSurveyResultPanel>(parent);
    // Covers the page behind the result and takes its touches, as in the detail panel.
    go->AddComponent<engine::Image>();
    GameObject* window = MakeWindow(go, {1000, 700});
    window->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    auto* result = go->AddComponent<SpaceTimeSurveyResultPanel>();
    MakeLabel("Title", window, Tr("调查结果"));
    // A separate object with fixed text, so that the panel can switch it on when there is nothing
    // to list.
    result->m_EmptyObject = MakeLabel("EmptyObject", window, Tr("暂无"))->GetGameObject();
    GameObject* items = MakeGroup("Items", window, true);
    result->m_PrefabSpawner = items->AddComponent<ItemSpawner>(
        [](GameObject* p) { return SpaceTimeSurveyResultItem::Create(p)->GetGameObject(); });
    // The one button built in this sub-panel. No close button with HideSubPanelOnClick is added,
    // so leaving the result is up to the panel class.
    result->m_SkipButton = MakeButton("SkipButton", window, Tr("跳过"));
}

}  // namespace

// Makes one research row whose whole surface is a button, with the smaller level-up button nested
// inside it. The surface leads to the detail, the inner button to the quick level-up. The row does
// nothing yet when this returns: SetConfig binds both clicks and fills the labels.
SpaceTimeInstituteItem* SpaceTimeInstituteItem::Create(GameObject* parent) {
    engine::Button* surface = MakeButton("SpaceTimeInstituteItem", parent, "");
    GameObject* row = surface->GetGameObject();
    row->GetRectTransform()->SetSizeDelta({1500, 44});
    row->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(12);
    auto* icon = GameObject::CreateUI("Icon", row)->AddComponent<engine::Image>();
    engine::Text* name = MakeLabel("NameLabel", row, "");
    engine::Text* buff = MakeLabel("BuffLabel", row, "");
    engine::Text* level = MakeLabel("LevelLabel", row, "");
    engine::Text* hint = MakeLabel("UnlockHintLabel", row, "");
    GameObject* maxHint = MakeLabel("MaxLevelHint", row, Tr("已满级"))->GetGameObject();
    // The quick level-up sits in the price display, so the highest level hides it with the price.
    GameObject* cost = MakeGroup("CrystalCost", row);
    engine::Text* costLabel = MakeLabel("CostLabel", cost, "");
    engine::Button* button = MakeButton("LevelUpButton", cost, Tr("升级"));
    // Added after the children, so every field can be set at once. Refresh tolerates a null label,
    // so a forgotten assignment shows up as missing text and not as a crash.
    auto* item = row->AddComponent<SpaceTimeInstituteItem>();
    item->m_Icon = icon;
    item->m_NameLabel = name;
    item->m_BuffLabel = buff;
    item->m_LevelLabel = level;
    item->m_UnlockHintLabel = hint;
    item->m_MaxLevelHintGO = maxHint;
    item->m_CrystalCostGO = cost;
    item->m_CostLabel = costLabel;
    item->m_Button = button;
    item->m_ItemButton = surface;
    return item;
}

// Registers sprites and a builder; no interface object of the institute is made until the builder
// runs with a root. It has to be called before the panel is first shown.
void RegisterSpaceTimeInstituteContent() {
    RegisterSlotMachinePanelContent();  // the survey's draw
    RegisterResearchIcons<SpaceTimeIncreaseNameType>();
    RegisterResearchIcons<SpaceTimeSurveyType>();
    RegisterPanelContent<SpaceTimeInstitutePanel>([](GameObject* root) {
        GameObject* window = MakeWindow(root, {1800, 1060});
        Place(MakeLabel("Title", window, Tr("研究所"))->GetGameObject(), {-800, 490});
        GameObject* pages = GameObject::CreateUI("Pages", window);
        pages->GetRectTransform()->StretchToParent();
        GameObject* bar = GameObject::CreateUI("Tabs", pages);
        Place(bar, {-500, 490});
        auto* group = bar->AddComponent<engine::ToggleGroup>();
        // Each pair is the object's name and the key of its text. The pages further down are built
        // in the same order: research, survey, collection.
        const char* tabs[][2] = {{"AdditionTab", "时空增幅"}, {"SurveyTab", "时空调查"}, {"PokedexTab", "图鉴"}};
        float x = 0;
        for (const auto& tab : tabs) {
            // The comparison is true for the first tab only, since x takes the values 0, 260 and
            // 520, so the research tab starts selected. The exact float test holds because x
            // starts at exactly 0.
            engine::Toggle* toggle = MakeToggle(tab[0], bar, Tr(tab[1]), x == 0);
            toggle->SetGroup(group);
            Place(toggle->GetGameObject(), {x, 0});
            x += 260;
        }
        // Added once all three toggles exist under the bar; the page controller likewise follows
        // its pages.
        bar->AddComponent<TabSwitcher>();
        BuildAdditionPage(pages);
        BuildSurveyPage(pages);
        BuildPokedexPage(pages);
        pages->AddComponent<UIPageController>();
        engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
        Place(close->GetGameObject(), {820, 490});
        close->GetGameObject()->AddComponent<HidePanelOnClick>();
        // A child of the root and not of the window, created after it, so the sub-panels cover the
        // full root and lie over the window.
        GameObject* subPanels = GameObject::CreateUI("SubPanels", root);
        subPanels->GetRectTransform()->StretchToParent();
        BuildDetail(subPanels);
        BuildReset(subPanels);
        BuildResult(subPanels);
        // Added last: the controller lists its children once, when it wakes.
        subPanels->AddComponent<UISubPanelController>();
    });
}

}  // namespace game
