/*
 * Keeps a row of markers in step with a slider. Generate derives the count from the slider's
 * range, SetStep stores it and rebuilds the row, and the slider's change event relights the
 * markers. That event is hooked only once a call has reached targetSlider().
 */
#include "game/ui/SliderStepper.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/text/Rounding.hpp"

namespace game {

engine::Slider* SliderStepper::targetSlider() {
    if (!m_TargetSlider) {
        m_TargetSlider = GetComponent<engine::Slider>();
        if (m_TargetSlider)
            m_ValueListener = m_TargetSlider->onValueChanged.AddListener([this](float v) { OnValueChanged(v); });
    }
    return m_TargetSlider.Get();
}

float SliderStepper::value() {
    engine::Slider* slider = targetSlider();
    return slider ? slider->Value() : 0;
}

void SliderStepper::SetValue(float v) {
    if (engine::Slider* slider = targetSlider()) slider->SetValue(v);
}

void SliderStepper::SetStep(int stepCount) {
    // An equal count returns early, so Generate on an unchanged range keeps the markers and their
    // lit state.
    if (stepCount == m_Step) return;
    m_Step = stepCount;
    InteranlGenerate();
}

void SliderStepper::Generate() {
    engine::Slider* slider = targetSlider();
    if (!slider) return;
    // Both ends count: a range from 0 to 4 gives 4 - 0 + 1 = 5 markers.
    SetStep(engine::SaturatingToInt(slider->MaxValue() - slider->MinValue() + 1));
}

void SliderStepper::InteranlGenerate() {
    if (engine::GridLayoutGroup* layout = m_StepLayout.Get()) {
        float width = layout->GetRectTransform()->GetRect().width;
        layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount);
        layout->SetConstraintCount(1);
        layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        if (m_Step >= 2) {
            // Spacing is the distance between centres less the cell's width: 400 wide with 5
            // markers and cells of 20 gives 400 / 4 - 20 = 80.
            layout->SetSpacing({width / static_cast<float>(m_Step - 1) - layout->CellSize().x, 0});
        } else {
            // One marker or none has no row to spread over.
            engine::Log::Warning("SliderStepper: " + std::to_string(m_Step) + " step(s), the markers are centred");
            layout->SetSpacing({0, 0});
        }
    }
    std::vector<StepItem*> spawned;
    if (m_StepItemSpawner) m_StepItemSpawner->Spawn<StepItem>(std::max(m_Step, 0), &spawned);
    m_StepItems.assign(spawned.begin(), spawned.end());
    for (std::size_t i = 0; i < spawned.size(); ++i) spawned[i]->SetIsActive(i == 0);
}

void SliderStepper::OnValueChanged(float v) {
    engine::Slider* slider = targetSlider();
    float minimum = slider ? slider->MinValue() : 0;
    // With a minimum of 1 and a value of 3 the difference is 2, so markers 0, 1 and 2 light up and
    // marker 3 stays dark.
    for (std::size_t i = 0; i < m_StepItems.size(); ++i)
        if (StepItem* item = m_StepItems[i].Get()) item->SetIsActive(v - minimum >= static_cast<float>(i));
}

}  // namespace game
