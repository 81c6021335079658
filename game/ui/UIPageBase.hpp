// Tab pages of a panel: the base of a page, and the controller that shows the page of the selected
// tab of its tab bar.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ui/TabSwitcher.hpp"

namespace game {

class UIPanelBaseWithExtra;

// A tab page. Its hooks follow its object: OnInit once when it wakes, OnShow then OnRefresh each time
// it becomes active, OnHide each time it becomes inactive.
class UIPageBase : public engine::Component {
public:
    // The owning panel, found among the page's parents on first use.
    UIPanelBaseWithExtra* parentPanel();
    void Refresh() { OnRefresh(); }

protected:
    virtual void OnInit() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnRefresh() {}

    void Awake() final { OnInit(); }
    void OnEnable() final {
        OnShow();
        OnRefresh();
    }
    void OnDisable() final { OnHide(); }

private:
    engine::Ref<UIPanelBaseWithExtra> m_ParentPanel;
};

// A page that needs only the base behaviour.
class EmptyPage : public UIPageBase {};

// Shows the page whose index is the selected tab and hides every other page.
class UIPageController : public engine::Component {
public:
    // The first tab bar among the controller's active objects, found on first use.
    TabSwitcher* tabSwitcher();
    // Every page below the controller, inactive ones included, depth first: page index = tab index.
    const std::vector<engine::Ref<UIPageBase>>& pages();
    template <class T>
    T* GetPage();

protected:
    void Awake() override;

private:
    void OnTabChanged(int index);

    engine::Ref<TabSwitcher> m_TabSwitcher;
    std::vector<engine::Ref<UIPageBase>> m_Pages;
    bool m_PagesFound = false;
    engine::Subscription m_TabListener;
};

// ---- templates ----

template <class T>
T* UIPageController::GetPage() {
    for (auto& page : pages())
        if (auto* t = dynamic_cast<T*>(page.Get())) return t;
    return nullptr;
}

}  // namespace game
