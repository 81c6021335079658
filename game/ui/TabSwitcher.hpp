// A tab bar: the toggles of a toggle group as tabs, next and previous navigation that skips tabs
// which are not interactable, and an event with the selected index.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

class TabSwitcher : public engine::Component {
public:
    using TabChangedEvent = engine::Event<int>;

    int currentTabIndex() const { return m_CurrentTabIndex; }
    // Only stores the number.
    void SetCurrentTabIndex(int index) { m_CurrentTabIndex = index; }
    const std::vector<engine::Ref<engine::Toggle>>& toggles() const { return m_Toggles; }
    TabChangedEvent& onTabChanged() { return m_OnTabChanged; }
    bool switchable() const { return m_Switchable; }
    // Blocks or frees every tab at once.
    void SetSwitchable(bool on);

    // The next (previous) interactable tab up to the end (start) of the list; wraps only from the last
    // (first) tab and only with `cycle`.
    void NextTab();
    void PreviousTab();
    // From the current tab forward, the first interactable one (after tabs were locked or unlocked).
    void RefreshTabIndex();
    // The tab at `index` clamped to the tabs, interactable or not.
    void SwitchTo(int index);

    // Content.
    int initTabIndex = 0;
    bool cycle = true;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnTabChanged(bool isOn);
    bool Selects(int index);  // switches the tab on when it is interactable

    int m_CurrentTabIndex = 0;
    engine::Ref<engine::ToggleGroup> m_ToggleGroup;
    std::vector<engine::Ref<engine::Toggle>> m_Toggles;  // below this object, in hierarchy order: index = tab
    std::vector<engine::Subscription> m_Listeners;
    TabChangedEvent m_OnTabChanged;
    bool m_Switchable = true;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
};

}  // namespace game
