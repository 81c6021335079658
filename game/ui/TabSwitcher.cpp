/*
 * Treats the toggles below the object as tabs and reports the index of the selected one.
 * Navigation switches a toggle on, and that toggle's change event leads to OnTabChanged, which
 * settles the index and notifies listeners. Awake collects the toggles before Start selects the
 * first tab.
 */
#include "game/ui/TabSwitcher.hpp"

#include <algorithm>

namespace game {

void TabSwitcher::Awake() {
    m_ToggleGroup = GetComponent<engine::ToggleGroup>();
    for (engine::Toggle* toggle : GetComponentsInChildren<engine::Toggle>(true)) {
        m_Toggles.emplace_back(toggle);
        m_Listeners.push_back(toggle->onValueChanged.AddListener([this](bool on) { OnTabChanged(on); }));
    }
    m_CanvasGroup = GetGameObject()->GetOrAddComponent<engine::CanvasGroup>();
}

void TabSwitcher::Start() {
    if (m_Toggles.empty()) return;
    m_CurrentTabIndex = std::clamp(initTabIndex, 0, static_cast<int>(m_Toggles.size()) - 1);
    engine::Toggle* first = m_Toggles[static_cast<std::size_t>(m_CurrentTabIndex)].Get();
    if (!first) return;
    // A locked initial tab hands over to the next free one, by the same wrapping rules as NextTab.
    if (!first->Interactable()) {
        NextTab();
        return;
    }
    // Off and on again, so the first tab is reported even when it was already on.
    first->SetIsOn(false);
    first->SetIsOn(true);
}

void TabSwitcher::SetSwitchable(bool on) {
    m_Switchable = on;
    if (m_CanvasGroup) m_CanvasGroup->SetInteractable(on);
}

void TabSwitcher::OnTabChanged(bool isOn) {
    // A change of tab can turn one toggle off and another on; only the one turned on is reported.
    if (!isOn) return;
    if (engine::ToggleGroup* group = m_ToggleGroup.Get())
        if (engine::Toggle* active = group->GetFirstActiveToggle()) {
            // The group decides the index. Without a group or a match, the stored index is
            // reported.
            auto it = std::find(m_Toggles.begin(), m_Toggles.end(), active);
            if (it != m_Toggles.end()) m_CurrentTabIndex = static_cast<int>(it - m_Toggles.begin());
        }
    m_OnTabChanged.Invoke(m_CurrentTabIndex);
}

// The index must be within the list; the loops that call this keep it there.
bool TabSwitcher::Selects(int index) {
    engine::Toggle* toggle = m_Toggles[static_cast<std::size_t>(index)].Get();
    if (!toggle || !toggle->Interactable()) return false;
    // Stored first, because switching the toggle on can call OnTabChanged, which may fall back on
    // this value.
    m_CurrentTabIndex = index;
    toggle->SetIsOn(true);
    return true;
}

void TabSwitcher::NextTab() {
    const int count = static_cast<int>(m_Toggles.size());
    if (count == 0) return;
    int start = m_CurrentTabIndex + 1;
    if (m_CurrentTabIndex >= count - 1) {
        if (!cycle) return;
        start = 0;
    }
    // With four tabs, current 1 and tab 2 locked, tab 3 is chosen. If 3 is locked too, nothing
    // changes. The lower bound covers a negative index put in by SetCurrentTabIndex.
    for (int i = std::max(start, 0); i < count; ++i)
        if (Selects(i)) return;
}

void TabSwitcher::PreviousTab() {
    const int count = static_cast<int>(m_Toggles.size());
    if (count == 0) return;
    int start = m_CurrentTabIndex - 1;
    if (m_CurrentTabIndex <= 0) {
        if (!cycle) return;
        start = count - 1;
    }
    // The upper bound covers a stored index beyond the list: 9 with four tabs starts the search at
    // 3.
    for (int i = std::min(start, count - 1); i >= 0; --i)
        if (Selects(i)) return;
}

void TabSwitcher::RefreshTabIndex() {
    const int count = static_cast<int>(m_Toggles.size());
    for (int i = std::max(m_CurrentTabIndex, 0); i < count; ++i)
        if (Selects(i)) return;
}

void TabSwitcher::SwitchTo(int index) {
    // Needed before the clamp, whose upper limit would be -1 for an empty list, below its lower
    // limit.
    if (m_Toggles.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(m_Toggles.size()) - 1);
    if (engine::Toggle* toggle = m_Toggles[static_cast<std::size_t>(index)].Get()) toggle->SetIsOn(true);
}

}  // namespace game
