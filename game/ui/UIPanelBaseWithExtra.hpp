// The panel base for panels with tab pages and sub-panels: typed access to the pages of its page
// controller and the sub-panels of its sub-panel controller.
#pragma once

#include <string>

#include "game/ui/UIPageBase.hpp"
#include "game/ui/UIPanelBase.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class UIPanelBaseWithExtra : public UIPanelBase {
public:
    // The first controller among the panel's active objects (its own included), found on first use.
    UIPageController* pageController();
    // The page of the selected tab; null without a page controller.
    UIPageBase* currentPage();
    // The caller passes an index within the pages.
    UIPageBase* GetPage(int page);
    template <class T>
    T* GetPage();
    // Switches the tab bar (which clamps the index) and returns the page at `page`; null without a controller.
    UIPageBase* ShowPage(int page);
    // The first page of class T, or the first page when none is of that class.
    template <class T>
    UIPageBase* ShowPage();

    UISubPanelController* subPanelController();
    UISubPanelBase* FindSubPanel(const std::string& panelName);
    template <class T>
    T* FindSubPanel();
    template <class T>
    T* ShowSubPanel();
    template <class T>
    void HideSubPanel();

private:
    engine::Ref<UIPageController> m_PageController;
    engine::Ref<UISubPanelController> m_SubPanelController;
};

// ---- templates ----

template <class T>
T* UIPanelBaseWithExtra::GetPage() {
    UIPageController* controller = pageController();
    return controller ? controller->GetPage<T>() : nullptr;
}

template <class T>
UIPageBase* UIPanelBaseWithExtra::ShowPage() {
    UIPageController* controller = pageController();
    if (!controller) return nullptr;
    const auto& pages = controller->pages();
    int index = 0;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (dynamic_cast<T*>(pages[i].Get())) {
            index = static_cast<int>(i);
            break;
        }
    return ShowPage(index);
}

template <class T>
T* UIPanelBaseWithExtra::FindSubPanel() {
    UISubPanelController* controller = subPanelController();
    return controller ? controller->FindSubPanel<T>() : nullptr;
}

template <class T>
T* UIPanelBaseWithExtra::ShowSubPanel() {
    T* sub = FindSubPanel<T>();
    if (sub) sub->Show();
    return sub;
}

template <class T>
void UIPanelBaseWithExtra::HideSubPanel() {
    if (T* sub = FindSubPanel<T>()) sub->Hide();
}

}  // namespace game
