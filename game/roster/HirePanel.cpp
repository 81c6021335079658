/*
 * Builds the object tree of the recruitment screen in code and drives it while it is open. The
 * builders and the lookups in OnAwake meet through object names and paths, so a name has to change
 * on both sides at once. OnAwake gathers the tabs, dots and listeners, OnShow settles which tabs
 * can be used, and OnRefresh redraws the dots. The red dot checks are static and read shared game
 * data, so they can be asked without an open panel. RegisterHireContent ties the builders to their
 * panel types.
 */
#include "game/roster/HirePanel.hpp"

#include <string>

#include "engine/content/Content.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/events/core/TA04Entry.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/DrawHeroPanel.hpp"
#include "game/roster/DrawMultiHeroInfoPanel.hpp"
#include "game/roster/HirePage.hpp"
#include "game/roster/HireTreasurePanel.hpp"
#include "game/roster/HireWishlistPanel.hpp"
#include "game/roster/HireWishlistTargetItem.hpp"
#include "game/roster/IntelligencePage.hpp"
#include "game/roster/LimitedHirePage.hpp"
#include "game/roster/ProbabilityDescriptionPanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
using engine::GameObject;

// One inclusive threshold for the three checks below: 9 tickets or badges give no dot, 10 do.
constexpr int TAB_TICKETS = 10;  // tickets of a tab's red dot
// The order is the tab index: entry 0 is HIRE_TAB, 1 LIMITED_TAB and 2 INTELLIGENCE_TAB. The
// captions in BuildHirePanel and the dots in RefreshRedDot follow the same order, so a new or
// moved tab touches all of them.
constexpr const char* TAB_NAMES[] = {"HireTab", "LimitedTab", "IntelligenceTab"};

void HirePanelPlace(GameObject* go, engine::Vector2 position) { go->GetRectTransform()->SetAnchoredPosition(position); }

// The component sits on the holder and is handed the child label as its object, so the holder
// named RedDot can still be found while the dot itself is hidden.
RedDot* AddRedDot(GameObject* parent) {
    GameObject* holder = GameObject::CreateUI("RedDot", parent);
    engine::Text* dot = MakeLabel("Dot", holder, "●");
    return holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = dot->GetGameObject()});
}

GameObject* HirePanelButtonAt(const char* name, GameObject* parent, const std::string& caption, engine::Vector2 at) {
    GameObject* go = MakeButton(name, parent, caption)->GetGameObject();
    HirePanelPlace(go, at);
    return go;
}

// A hire button with its price icon and label, and the red dot when `dot`.
GameObject* PriceButton(const char* name, GameObject* parent, const std::string& caption, engine::Vector2 at,
                        bool dot, bool memberLabel) {
    GameObject* go = HirePanelButtonAt(name, parent, caption, at);
    GameObject::CreateUI("PriceIcon", go)->AddComponent<engine::Image>()->SetRaycastTarget(false);
    MakeLabel("PriceLabel", go, "");
    if (memberLabel) MakeLabel("MemberLabel", go, "");
    if (dot) AddRedDot(go);
    return go;
}

// Fills the item's fields directly instead of leaving it to look them up. It serves both hire
// pages and both wish windows, so a change here shows in all four places.
HireWishlistTargetItem* BuildWishlistTarget(GameObject* parent) {
    GameObject* go = GameObject::CreateUI("WishlistTarget", parent);
    go->GetRectTransform()->SetSizeDelta({160, 200});
    HirePanelPlace(go, {500, 100});
    auto* bg = go->AddComponent<engine::Image>();
    GameObject* info = GameObject::CreateUI("Info", go);
    GameObject* add = GameObject::CreateUI("AddIcon", go);
    MakeLabel("Mark", add, "+");
    auto* item = go->AddComponent<HireWishlistTargetItem>();
    item->m_RarityBG = bg;
    item->m_InfoRoot = info;
    item->m_AddIcon = add;
    item->nameLabel = MakeLabel("NameLabel", info, "");
    item->characterRoot = GameObject::CreateUI("CharacterRoot", info)->GetTransform();
    item->rarityItem = GameObject::CreateUI("RarityItem", info)->AddComponent<RarityItem>();
    item->careerIcon = GameObject::CreateUI("CareerIcon", info)->AddComponent<engine::Image>();
    item->personalityIcon = GameObject::CreateUI("PersonalityIcon", info)->AddComponent<engine::Image>();
    item->SetData(nullptr);
    return item;
}

void BuildHirePage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI("HirePage", pages);
    page->GetRectTransform()->StretchToParent();
    // Modes carries just the toggle group; the two toggles are children of the page, so their
    // positions count from the page.
    GameObject* modes = GameObject::CreateUI("Modes", page);
    auto* group = modes->AddComponent<engine::ToggleGroup>();
    engine::Toggle* common = MakeToggle("CommonToggle", page, Tr("普通招募"), true);
    engine::Toggle* friendship = MakeToggle("FriendshipToggle", page, Tr("友情招募"), false);
    HirePanelPlace(common->GetGameObject(), {-800, 200});
    HirePanelPlace(friendship->GetGameObject(), {-800, 80});
    for (engine::Toggle* t : {common, friendship}) {
        t->SetGroup(group);
        AddRedDot(t->GetGameObject());
    }

    GameObject* rect = GameObject::CreateUI("CommonRect", page);
    rect->GetRectTransform()->StretchToParent();
    HirePanelPlace(MakeLabel("TicketLabel", rect, "0")->GetGameObject(), {600, 380});
    auto* slider = GameObject::CreateUI("ExpSlider", rect)->AddComponent<engine::Slider>();
    HirePanelPlace(slider->GetGameObject(), {-300, 300});
    HirePanelPlace(MakeLabel("ExpLabel", rect, "")->GetGameObject(), {-300, 260});
    AddRedDot(HirePanelButtonAt("BoxButton", rect, Tr("招募宝箱"), {-100, 300}));
    HirePanelButtonAt("ProbButton", rect, Tr("概率说明"), {700, 300});
    PriceButton("OneButton", rect, Tr("招募1次"), {-250, -300}, false, true);
    PriceButton("TenButton", rect, Tr("招募10次"), {250, -300}, true, true);
    AddRedDot(HirePanelButtonAt("FreeButton", rect, Tr("免费招募"), {-250, -180}));
    HirePanelPlace(MakeLabel("PityLabel", rect, "")->GetGameObject(), {0, -400});
    HirePanelPlace(MakeToggle("AutoDismissToggle", rect, Tr("自动遣散"), false)->GetGameObject(), {700, -400});
    BuildWishlistTarget(rect);
    HirePanelPlace(MakeLabel("WishDescLabel", rect, "")->GetGameObject(), {500, -20});

    GameObject* fp = GameObject::CreateUI("FriendshipRect", page);
    fp->GetRectTransform()->StretchToParent();
    HirePanelButtonAt("FPProbButton", fp, Tr("概率说明"), {700, 300});
    PriceButton("FPOneButton", fp, Tr("招募1次"), {-250, -300}, true, false);
    PriceButton("FPTenButton", fp, Tr("招募10次"), {250, -300}, true, false);
    HirePanelPlace(MakeLabel("FPCountLabel", fp, "0")->GetGameObject(), {600, 380});
    // Matches the toggles, where the common mode starts switched on; otherwise both rects would
    // overlap until the first switch.
    fp->SetActive(false);
    page->AddComponent<HirePage>();
}

void BuildLimitedHirePage(GameObject* pages);
void BuildHireSubPanels(GameObject* root);

void BuildHirePanel(GameObject* root) {
    GameObject* pages = GameObject::CreateUI("Pages", root);
    pages->GetRectTransform()->StretchToParent();
    GameObject* bar = GameObject::CreateUI("Tabs", pages);
    HirePanelPlace(bar, {0, 470});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    const char* captions[] = {"招募", "限定招募", "特情九处"};
    for (int i = 0; i < 3; ++i) {
        engine::Toggle* tab = MakeToggle(TAB_NAMES[i], bar, Tr(captions[i]), i == 0);
        // The tabs stand 260 apart from x = -600, which gives -600, -340 and -80.
        HirePanelPlace(tab->GetGameObject(), {static_cast<float>(i) * 260 - 600, 0});
        tab->SetGroup(group);
        AddRedDot(tab->GetGameObject());
    }
    // Takes the taps on the intelligence tab while it is locked.
    GameObject* lock = GameObject::CreateUI("IntelligenceLock", bar);
    // The same x as the third tab (2 * 260 - 600 = -80). As a later sibling the lock lies over
    // that tab, so a change of the spacing has to be carried over here.
    HirePanelPlace(lock, {-80, 0});
    lock->GetRectTransform()->SetSizeDelta({240, 80});
    lock->AddComponent<engine::Image>();
    lock->AddComponent<LockableUIItem>();
    bar->AddComponent<TabSwitcher>();
    BuildHirePage(pages);
    BuildLimitedHirePage(pages);
    BuildIntelligencePage(pages);
    pages->AddComponent<UIPageController>();
    HirePanelButtonAt("CloseButton", root, Tr("关闭"), {880, 470})->AddComponent<HidePanelOnClick>();
    // One root for every sub-panel of the screen, its controller added once they are all in.
    GameObject* subPanels = GameObject::CreateUI("SubPanels", root);
    subPanels->GetRectTransform()->StretchToParent();
    BuildHireSubPanels(subPanels);
    BuildIntelligenceSubPanels(subPanels);
    subPanels->AddComponent<UISubPanelController>();
}

// The object names repeat those of the hire page, but here they sit directly under the page with
// no CommonRect between, which is why OnAwake uses paths of different depth for the two wish
// targets.
void BuildLimitedHirePage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI("LimitedHirePage", pages);
    page->GetRectTransform()->StretchToParent();
    HirePanelPlace(MakeLabel("TicketLabel", page, "0")->GetGameObject(), {600, 380});
    PriceButton("OneButton", page, Tr("招募1次"), {-250, -300}, false, false);
    PriceButton("TenButton", page, Tr("招募10次"), {250, -300}, true, false);
    HirePanelPlace(MakeLabel("PityLabel", page, "")->GetGameObject(), {0, -400});
    BuildWishlistTarget(page);
    HirePanelPlace(MakeLabel("WishDescLabel", page, "")->GetGameObject(), {500, -20});
    // The hire tab starts selected, so this page must begin hidden.
    page->SetActive(false);
    page->AddComponent<LimitedHirePage>();
}

// Returns the window and not the sub-panel, so the caller can add content to it. T joins while the
// window holds just its close button; content is therefore looked up later, as the treasure and
// wish panels do in OnInit.
template <class T>
GameObject* HirePanelSubPanelWindow(GameObject* parent) {
    GameObject* sub = MakeSubPanelObject<T>(parent);
    GameObject* window = MakeWindow(sub, {900, 600});
    MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    sub->AddComponent<T>();
    return window;
}

void BuildHireSubPanels(GameObject* subs) {
    GameObject* treasure = HirePanelSubPanelWindow<HireTreasurePanel>(subs);
    MakeLabel("DescriptionLabel", treasure, "");
    GameObject::CreateUI("Rewards", treasure)->AddComponent<PrefabSpawner>();
    MakeButton("GetButton", treasure, Tr("领取"));
    for (GameObject* wish : {HirePanelSubPanelWindow<HireWishlistPanel>(subs),
                             HirePanelSubPanelWindow<LimitedHireWishlistPanel>(subs)}) {
        // The window's parent is the sub-panel object, named after its type. The test is for the
        // whole name, so LimitedHireWishlistPanel does not match and gets no label; its class does
        // not look for one either.
        if (wish->Parent()->Name() == "HireWishlistPanel") MakeLabel("DescriptionLabel", wish, "");
        // Renamed because HireWishlistPanelBase::OnInit looks for Window/TargetItem, while the
        // pages keep the name WishlistTarget.
        BuildWishlistTarget(wish)->GetGameObject()->SetName("TargetItem");
    }
    GameObject* prob = HirePanelSubPanelWindow<ProbabilityDescriptionPanel>(subs);
    GameObject* rows = GameObject::CreateUI("Rows", prob);
    for (int i = 0; i < 5; ++i) {
        GameObject* row = GameObject::CreateUI("Row", rows);
        MakeLabel("NameLabel", row, "");
        MakeLabel("ProbLabel", row, "");
    }
    MakeLabel("FallbackLabel", prob, StringExtensions::TranslateFormat("招募保底说明", HirePage::FALL_BACK_TIMES));
    // One column per window, so no element covers another.
    for (GameObject* window : {treasure, prob}) window->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    for (const char* name : {"HireWishlistPanel/Window", "LimitedHireWishlistPanel/Window"})
        subs->Find(name)->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
}

void BuildDrawHeroInfoPanel(GameObject* root) { BuildDrawHeroInfoPanelContent(root); }
}  // namespace

void HirePanel::OnAwake() {
    GameObject* bar = GetGameObject()->Find("Pages/Tabs");
    // Without the tab bar nothing is wired and both lists stay empty, which is why later code
    // checks sizes before indexing.
    if (!bar) return;
    for (const char* name : TAB_NAMES) {
        GameObject* tab = bar->Find(name);
        // A missing tab still takes a slot, as null, so the positions in m_Tabs and m_TabRedDots
        // stay equal to the tab index.
        m_Tabs.emplace_back(tab ? tab->GetComponent<engine::Toggle>() : nullptr);
        GameObject* dot = tab ? tab->Find("RedDot") : nullptr;
        m_TabRedDots.emplace_back(dot ? dot->GetComponent<RedDot>() : nullptr);
    }
    if (GameObject* lock = bar->Find("IntelligenceLock")) {
        m_IntelligenceLock = lock->GetComponent<LockableUIItem>();
        m_IntelligenceLock->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::特情九处));
    }
    if (TabSwitcher* switcher = bar->GetComponent<TabSwitcher>())
        m_TabListener = switcher->onTabChanged().AddListener([this](int index) { OnTabChanged(index); });
    // The pages leave their wish targets to the panel, which opens the matching wish list.
    auto openOnClick = [this](const char* target, auto show) {
        // A path that finds nothing adds no listener and reports nothing, so the paths below must
        // follow the builders. The subscription is kept in the panel because the callback uses
        // this.
        engine::GameObject* go = GetGameObject()->Find(target);
        if (HireWishlistTargetItem* item = go ? go->GetComponent<HireWishlistTargetItem>() : nullptr)
            m_WishTargetListeners.push_back(item->onClick().AddListener([this, show](HireWishlistTargetItem*) { show(this); }));
    };
    openOnClick("Pages/HirePage/CommonRect/WishlistTarget",
                [](HirePanel* panel) { panel->ShowSubPanel<HireWishlistPanel>(); });
    openOnClick("Pages/LimitedHirePage/WishlistTarget",
                [](HirePanel* panel) { panel->ShowSubPanel<LimitedHireWishlistPanel>(); });
}

void HirePanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    const bool locked = UnlockManager::CheckIsLocked(UnlockType::特情九处);
    if (m_IntelligenceLock) {
        m_IntelligenceLock->SetIsLocked(locked);
        // The lock lies over the tab, so it must go away once unlocked or it would keep taking the
        // tab's taps.
        m_IntelligenceLock->GetGameObject()->SetActive(locked);
    }
    if (m_Tabs.size() > INTELLIGENCE_TAB && m_Tabs[INTELLIGENCE_TAB]) m_Tabs[INTELLIGENCE_TAB]->SetInteractable(!locked);
    // Shown from the event's start to its complete end, both included.
    const engine::text::DateTime now = EventTime::Now();
    // The loaded test comes first, so the event's times are not read before its data is there.
    const bool limited = TA04Entry::isLoaded() && TA04Entry::duration().startTime <= now &&
                         now <= TA04Entry::completelyEndTime();
    // AddRedDot put the holder straight under the tab, so its parent is the tab itself and the
    // whole tab appears or disappears, not just the dot.
    if (m_TabRedDots.size() > LIMITED_TAB && m_TabRedDots[LIMITED_TAB])
        m_TabRedDots[LIMITED_TAB]->GetGameObject()->Parent()->SetActive(limited);
}

// Raises the chosen tab over its neighbours. The lists hold references, so the new sibling order
// does not disturb their indexes. An index outside the list, or a tab that was not found, changes
// nothing.
void HirePanel::OnTabChanged(int tabIndex) {
    if (tabIndex >= 0 && tabIndex < static_cast<int>(m_Tabs.size()) && m_Tabs[static_cast<std::size_t>(tabIndex)])
        m_Tabs[static_cast<std::size_t>(tabIndex)]->GetGameObject()->SetAsLastSibling();
}

void HirePanel::OnRefresh() { RefreshRedDot(); }

void HirePanel::RefreshRedDot() {
    // In tab order. OnAwake adds one slot per entry of TAB_NAMES, so i stays below 3; a fourth tab
    // needs a fourth value here.
    const bool dots[] = {CheckHireReDot(), CheckLimitedHireReDot(), CheckIntelligenceReDot()};
    for (std::size_t i = 0; i < m_TabRedDots.size(); ++i)
        if (m_TabRedDots[i]) m_TabRedDots[i]->SetIsShow(dots[i]);
}

bool HirePanel::CheckIntelligenceReDot() {
    return !UnlockManager::CheckIsLocked(UnlockType::特情九处) &&
           DataBridge::GetWarehouseItemCountById(MaterialData::INTELLIGENCE_BADGE_ID) >= TAB_TICKETS;
}

bool HirePanel::CheckHireReDot() {
    // While locked, an unused daily free hire does not count either.
    if (UnlockManager::CheckIsLocked(UnlockType::招募)) return false;
    // Either reason is enough: 0 tickets with the free hire unused gives true, 9 tickets with it
    // used gives false.
    return DataBridge::GetWarehouseItemCountById(MaterialData::HIRE_TICKET_ID) >= TAB_TICKETS ||
           !GameData::current->flags.dailyFreeHireUsed;
}

bool HirePanel::CheckLimitedHireReDot() {
    return !UnlockManager::CheckIsLocked(UnlockType::招募) && !TA04Entry::isCompletelyEnded() &&
           DataBridge::GetWarehouseItemCountById(MaterialData::COLA_LOLLIPOP) >= TAB_TICKETS;
}

bool HirePanel::CheckRedDot() { return CheckIntelligenceReDot() || CheckHireReDot() || CheckLimitedHireReDot(); }

void RegisterHireContent() {
    RegisterPanelContent<HirePanel>(BuildHirePanel);
    RegisterDrawHeroPanelContent();
    RegisterDrawMultiHeroInfoPanelContent();
    RegisterIntelligenceContent();
    // An entry already registered under this name is kept, so the builder here serves just as the
    // fallback.
    if (!engine::Content::Has(PanelName<DrawHeroInfoPanel>()))
        RegisterPanelContent<DrawHeroInfoPanel>(BuildDrawHeroInfoPanel);
}

}  // namespace game
