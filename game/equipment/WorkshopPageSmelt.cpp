/*
 * Ties two toggles to two displays so that each display is visible while its toggle is on. OnInit
 * finds the parts and connects each pair, and GoSmelt later brings the list to the front through
 * that connection.
 */
#include "game/equipment/WorkshopPageSmelt.hpp"

#include "engine/ui/Selectable.hpp"

namespace game {

namespace {

template <class T>
void FindSmeltPart(engine::GameObject* root, const char* path, engine::Ref<T>& field) {
    if (engine::GameObject* go = root->Find(path)) field = go->GetComponent<T>();
}

}  // namespace

void WorkshopPageSmelt::OnInit() {
    UIPageBase::OnInit();
    engine::GameObject* root = GetGameObject();
    FindSmeltPart(root, SUIT_LIST_TOGGLE, m_SuitListToggle);
    FindSmeltPart(root, SUIT_UPGRADE_TOGGLE, m_SuitUpgradeToggle);
    m_SuitListDisplay = root->Find(SUIT_LIST_DISPLAY);
    m_SuitUpgradeDisplay = root->Find(SUIT_UPGRADE_DISPLAY);
    auto bind = [](engine::Toggle* toggle, engine::Ref<engine::GameObject>& display) {
        if (!toggle) return engine::Subscription{};
        if (display) display->SetActive(toggle->IsOn());
        // The capture refers to the page's own member, not to a local, so it outlives OnInit but
        // must not outlive the page.
        return toggle->onValueChanged.AddListener([&display](bool on) {
            if (display) display->SetActive(on);
        });
    };
    m_ListListener = bind(m_SuitListToggle.Get(), m_SuitListDisplay);
    m_UpgradeListener = bind(m_SuitUpgradeToggle.Get(), m_SuitUpgradeDisplay);
}

void WorkshopPageSmelt::GoSmelt() {
    if (!m_SuitListToggle) return;
    if (m_SuitListToggle->IsOn()) {
        // Already on: the toggle reports nothing, so show the list by hand.
        if (m_SuitListDisplay) m_SuitListDisplay->SetActive(true);
        if (m_SuitUpgradeDisplay) m_SuitUpgradeDisplay->SetActive(false);
        return;
    }
    // Switching the toggle on fires the listener from OnInit, which shows the list display.
    m_SuitListToggle->SetIsOn(true);
}

}  // namespace game
