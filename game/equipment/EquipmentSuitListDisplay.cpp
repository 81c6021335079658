/*
 * Joins the career filter, the suit selector and the two sliding windows into one display. A
 * chosen career goes to the selector as a filter, and the suit the selector reports goes to the
 * information window while the smelt window is put away. Start fills the list without a career,
 * and later activations filter it again by the career then selected.
 */
#include "game/equipment/EquipmentSuitListDisplay.hpp"

#include "engine/async/Waits.hpp"
#include "game/equipment/EquipmentSuitInfoWindow.hpp"
#include "game/equipment/EquipmentSuitSelector.hpp"
#include "game/equipment/EquipmentSuitSmeltWindow.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/ui/SceneObjectExtensions.hpp"

namespace game {

void EquipmentSuitListDisplay::Awake() {
    engine::GameObject* root = GetGameObject();
    m_CareerFilter = SceneObjectExtensions::FindComponent<CareerFilter>(root, "CareerFilter");
    m_SuitSelector = SceneObjectExtensions::FindComponent<EquipmentSuitSelector>(root, "SuitSelector");
    m_InfoWindow = SceneObjectExtensions::FindComponent<EquipmentSuitInfoWindow>(root, "InfoWindow");
    m_SmeltWindow = SceneObjectExtensions::FindComponent<EquipmentSuitSmeltWindow>(root, "SmeltWindow");
    // Each window's back or part button hands over to the other.
    if (m_InfoWindow && m_SmeltWindow) {
        m_InfoWindow->m_SmeltWindow = m_SmeltWindow;
        m_SmeltWindow->m_InfoWindow = m_InfoWindow;
    }
    if (m_CareerFilter)
        m_Listeners.push_back(m_CareerFilter->onCareerSelected.AddListener(
            [this](std::shared_ptr<CareerConfig> career) { OnCareerSelected(career); }));
    if (m_SuitSelector)
        m_Listeners.push_back(m_SuitSelector->onSuitSelected().AddListener(
            [this](std::shared_ptr<EquipmentSuitConfig> suit) { OnSuitSelected(suit); }));
    // Activated only after the two windows are linked: an information window that first wakes here
    // keeps the partner it was given instead of searching for one.
    if (m_InfoWindow) m_InfoWindow->GetGameObject()->SetActive(true);
    if (m_SmeltWindow) m_SmeltWindow->GetGameObject()->SetActive(true);
}

void EquipmentSuitListDisplay::Start() {
    // Until this is set OnEnable does nothing, so the first fill happens once, from the line
    // below, with no career chosen.
    m_Started = true;
    if (m_SuitSelector) m_SuitSelector->FilterCareer(nullptr);
}

void EquipmentSuitListDisplay::OnEnable() {
    // The first activation is Start's.
    if (m_Started) FilterNextFrame().Forget();
}

engine::Task<void> EquipmentSuitListDisplay::FilterNextFrame() {
    co_await engine::NextFrameAsync();
    // The career is read after the wait, so a selection made during that frame is the one applied.
    if (m_SuitSelector) m_SuitSelector->FilterCareer(m_CareerFilter ? m_CareerFilter->selectedCareer() : nullptr);
}

void EquipmentSuitListDisplay::OnCareerSelected(const std::shared_ptr<CareerConfig>& careerConfig) {
    if (m_SuitSelector) m_SuitSelector->FilterCareer(careerConfig);
}

void EquipmentSuitListDisplay::OnSuitSelected(const std::shared_ptr<EquipmentSuitConfig>& suitConfig) {
    // Activation comes before Init, because a window that has not yet woken has no labels or parts
    // to fill.
    if (m_InfoWindow) m_InfoWindow->GetGameObject()->SetActive(suitConfig != nullptr);
    if (m_SmeltWindow) m_SmeltWindow->GetGameObject()->SetActive(suitConfig != nullptr);
    if (!suitConfig) return;
    // Neither call uses a tween, so picking another suit while the smelt window is open jumps
    // straight back to the information window.
    if (m_InfoWindow) m_InfoWindow->Init(suitConfig)->Show(false);
    if (m_SmeltWindow) m_SmeltWindow->Hide(false);
}

EquipmentSuitListDisplay* EquipmentSuitListDisplay::Build(engine::GameObject* go) {
    go->GetRectTransform()->SetSizeDelta({720, 1000});
    MakeCareerFilter(go)->GetGameObject()->GetRectTransform()->SetAnchoredPosition({-300, 460});
    EquipmentSuitSelector::Make(go)->GetGameObject()->GetRectTransform()->SetAnchoredPosition({-250, 0});
    EquipmentSuitInfoWindow::Make(go)->GetGameObject()->GetRectTransform()->SetAnchoredPosition({100, -50});
    EquipmentSuitSmeltWindow::Make(go);
    // Added last, since Awake looks up the filter, the selector and both windows among the
    // children built above.
    return go->AddComponent<EquipmentSuitListDisplay>();
}

}  // namespace game
