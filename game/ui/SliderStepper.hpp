// A row of step markers under a whole-number slider: one marker per value, lit up to the value.
#pragma once

#include <vector>

#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/StepItem.hpp"

namespace game {

class SliderStepper : public engine::Component {
public:
    // The slider on the same object, looked up (and listened to) on first use.
    engine::Slider* targetSlider();
    float value();
    void SetValue(float v);
    int step() const { return m_Step; }
    // A different count rebuilds the markers.
    void SetStep(int step);
    const std::vector<engine::Ref<StepItem>>& stepItems() const { return m_StepItems; }
    // One marker per whole value of the slider's range.
    void Generate();
    // Lays the markers in one row with the first and last centres at its ends; fewer than two markers
    // sit centred without spacing.
    void InteranlGenerate();
    // Marker i is active when value - minimum >= i.
    void OnValueChanged(float v);

    // Content.
    engine::Ref<PrefabSpawner> m_StepItemSpawner;
    engine::Ref<engine::GridLayoutGroup> m_StepLayout;

private:
    engine::Ref<engine::Slider> m_TargetSlider;
    engine::Subscription m_ValueListener;
    int m_Step = 0;
    std::vector<engine::Ref<StepItem>> m_StepItems;
};

}  // namespace game
