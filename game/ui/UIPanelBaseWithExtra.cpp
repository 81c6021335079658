/*
 * Connects a panel to its tab pages and sub-panels through searches of the object tree, made on
 * first use and cached. A change reported by the tab bar reaches UIPageController, which activates
 * the page at that index and deactivates the others; the pages' own hooks follow from that. The
 * page list and the sub-panel map are built once, so children added later are not picked up.
 */
#include "game/ui/UIPanelBaseWithExtra.hpp"

#include <cassert>

namespace game {

// ---- panel ----

UIPageController* UIPanelBaseWithExtra::pageController() {
    // Only a find is cached; after a miss the next call searches again.
    if (!m_PageController) m_PageController = GetComponentInChildren<UIPageController>();
    return m_PageController.Get();
}

UIPageBase* UIPanelBaseWithExtra::currentPage() {
    UIPageController* controller = pageController();
    TabSwitcher* tabs = controller ? controller->tabSwitcher() : nullptr;
    return tabs ? GetPage(tabs->currentTabIndex()) : nullptr;
}

UIPageBase* UIPanelBaseWithExtra::GetPage(int page) {
    UIPageController* controller = pageController();
    if (!controller) return nullptr;
    const auto& pages = controller->pages();
    // With three pages, 0 to 2 are valid. Another index stops a build with asserts on and gives
    // null where NDEBUG removes them.
    assert(page >= 0 && page < static_cast<int>(pages.size()));
    if (page < 0 || page >= static_cast<int>(pages.size())) return nullptr;
    return pages[static_cast<std::size_t>(page)].Get();
}

UIPageBase* UIPanelBaseWithExtra::ShowPage(int page) {
    UIPageController* controller = pageController();
    if (!controller) return nullptr;
    // Pages are not activated here but in OnTabChanged, when the bar raises its event. Without a
    // bar the page is returned but not shown.
    if (TabSwitcher* tabs = controller->tabSwitcher()) tabs->SwitchTo(page);
    return GetPage(page);
}

UISubPanelController* UIPanelBaseWithExtra::subPanelController() {
    if (!m_SubPanelController) m_SubPanelController = GetComponentInChildren<UISubPanelController>();
    return m_SubPanelController.Get();
}

UISubPanelBase* UIPanelBaseWithExtra::FindSubPanel(const std::string& panelName) {
    UISubPanelController* controller = subPanelController();
    return controller ? controller->FindSubPanel(panelName) : nullptr;
}

// ---- pages ----

UIPanelBaseWithExtra* UIPageBase::parentPanel() {
    if (!m_ParentPanel) m_ParentPanel = GetComponentInParent<UIPanelBaseWithExtra>();
    return m_ParentPanel.Get();
}

TabSwitcher* UIPageController::tabSwitcher() {
    if (!m_TabSwitcher) m_TabSwitcher = GetComponentInChildren<TabSwitcher>();
    return m_TabSwitcher.Get();
}

const std::vector<engine::Ref<UIPageBase>>& UIPageController::pages() {
    // A flag, not an emptiness test, so a controller without pages is searched only once. Inactive
    // pages must be included: hidden ones would otherwise drop out and shift the indices.
    if (!m_PagesFound) {
        m_PagesFound = true;
        for (UIPageBase* page : GetComponentsInChildren<UIPageBase>(true)) m_Pages.emplace_back(page);
    }
    return m_Pages;
}

void UIPageController::Awake() {
    // The only place that subscribes, so the bar must be findable when the controller wakes.
    if (TabSwitcher* tabs = tabSwitcher())
        m_TabListener = tabs->onTabChanged().AddListener([this](int index) { OnTabChanged(index); });
}

void UIPageController::OnTabChanged(int index) {
    // In page order, so a page before the old one shows before the old one hides.
    const auto& all = pages();
    // For index 1 of three pages, 0 and 2 go inactive and 1 active; an index that matches no page
    // hides them all. A destroyed page is skipped but keeps its place, so later indices still
    // match.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (UIPageBase* page = all[i].Get()) page->GetGameObject()->SetActive(static_cast<int>(i) == index);
}

// ---- sub-panels ----

void UISubPanelBase::Show() { UIPanelExtension::Show(GetGameObject(), {}, UIPanelBase::AUDIO_SHOW); }

void UISubPanelBase::Hide() { UIPanelExtension::Hide(GetGameObject(), {}, UIPanelBase::AUDIO_HIDE); }

void UISubPanelBase::OnEnable() {
    GetGameObject()->SetAsLastSibling();
    OnShow();
}

const std::map<std::string, engine::Ref<UISubPanelBase>>& UISubPanelController::SubPanels() {
    if (!m_DictBuilt) {
        m_DictBuilt = true;
        // Only direct children count, keyed by their dynamic class. Of two children with the same
        // class, the later one replaces the earlier.
        for (engine::GameObject* child : GetGameObject()->Children())
            if (auto* sub = child->GetComponent<UISubPanelBase>()) {
                const UISubPanelBase& kind = *sub;
                m_SubPanelDict[SimpleClassName(typeid(kind))] = sub;
            }
    }
    return m_SubPanelDict;
}

UISubPanelBase* UISubPanelController::FindSubPanel(const std::string& panelName) {
    const auto& subs = SubPanels();
    auto it = subs.find(panelName);
    return it == subs.end() ? nullptr : it->second.Get();
}

// Deactivates at once, without the fade, sound and window scaling of UISubPanelBase::Hide.
void UISubPanelController::HideAll() {
    for (auto& [name, sub] : SubPanels())
        if (sub) sub->GetGameObject()->SetActive(false);
}

}  // namespace game
