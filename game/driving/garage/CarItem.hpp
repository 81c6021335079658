// The card of one car, used by every car screen: name, level, performance, skill, the car's
// attribute bonus at its level and its addition, owned or greyed as in the handbook.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "game/driving/game/CarConfig.hpp"

namespace engine {
class SkeletonGraphic;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class CarItem : public engine::Component {
public:
    static constexpr const char* GRAYSCALE_MATERIAL = "UI-Grayscale";
    // The card's tree under `parent`, named `name`: a toggle with its check mark and every label.
    static CarItem* Create(engine::GameObject* parent, const std::string& name);

    // Shows the car; its skeleton loads in the background.
    void InitData(int carId, bool unlocked);
    void RefreshData(bool unlocked);
    // The card's toggle, found on the card on first use; null on a card without one.
    engine::Toggle* toggle();
    bool unlocked() const { return m_Unlocked; }

    int id = 0;
    std::shared_ptr<CarConfig> carConfig;

    engine::Ref<engine::SkeletonGraphic> m_AnimationView;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_HpLabel;
    engine::Ref<engine::Text> m_AccelerationLabel;
    engine::Ref<engine::Text> m_SpeedLabel;
    engine::Ref<engine::Text> m_ControllabilityLabel;
    engine::Ref<engine::Text> m_SkillLabel;
    std::array<engine::Ref<engine::Text>, 5> m_AttributeLabels;  // hp, damages, defences
    engine::Ref<engine::Text> m_PropulsionAdditionLabel;
    engine::Ref<engine::Slider> m_AccelerationBar, m_AccelerationMaxBar;
    engine::Ref<engine::Slider> m_SpeedBar, m_SpeedMaxBar;
    engine::Ref<engine::Slider> m_ControllabilityBar, m_ControllabilityMaxBar;
    engine::Color m_LabelColor = engine::Color::White();
    engine::Color m_AttributeColor{0.4f, 1, 0.4f, 1};
    engine::Color m_HandbookColor{0.5f, 0.5f, 0.5f, 1};

private:
    engine::Task<void> LoadAssetAsync(int carId);

    engine::Ref<engine::Toggle> m_Toggle;
    bool m_ToggleFound = false;
    bool m_Unlocked = false;
};

// The text of a 32-bit float as the cards and previews show it: its shortest form.
std::string CarFloatText(float value);

}  // namespace game
