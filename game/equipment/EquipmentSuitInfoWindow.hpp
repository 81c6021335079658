// The suit list's information window: the chosen suit's two bonus levels and one button per piece;
// a piece's button slides the window out and the smelt window in for that piece.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/EquipmentPosition.hpp"

namespace game {

struct EquipmentDataBase;
struct EquipmentSuitConfig;
class EquipmentSuitSmeltWindow;

// One button per suit position: the piece's name and icon under the position's name; hidden when the
// suit has no piece there.
class EquipmentSmeltPartItem : public engine::Component {
public:
    using ItemEvent = engine::Event<EquipmentSmeltPartItem*>;

    const std::shared_ptr<EquipmentDataBase>& config() const { return m_Config; }
    void SetConfig(std::shared_ptr<EquipmentDataBase> config);
    ItemEvent& onSelected() { return m_OnSelected; }
    void OnClick();
    static EquipmentSmeltPartItem* Make(engine::GameObject* parent, EquipmentPosition position);

    engine::Ref<engine::Text> m_NameLabel, m_PositionLabel;
    engine::Ref<engine::Image> m_IconImage;
    EquipmentPosition equipmentPosition = EquipmentPosition::主手武器;

protected:
    void Awake() override;

private:
    std::shared_ptr<EquipmentDataBase> m_Config;
    ItemEvent m_OnSelected;
    engine::Subscription m_Click;
};

class EquipmentSuitInfoWindow : public engine::Component {
public:
    static constexpr float SLIDE_X = -720;

    // The titles "{0}件效果" with each level's piece count, the complete bonus texts and the parts.
    EquipmentSuitInfoWindow* Init(std::shared_ptr<EquipmentSuitConfig> suitConfig);
    void Show(bool useTween);
    void Hide(bool useTween);
    void OnSmeltPartItemSelected(EquipmentSmeltPartItem* smeltPartItem);

    const std::shared_ptr<EquipmentSuitConfig>& suitConfig() const { return m_SuitConfig; }
    const std::vector<EquipmentSmeltPartItem*>& smeltPartItems() const { return m_SmeltPartItems; }
    bool isIn() const { return m_TargetX == 0; }  // slid in, or sliding in

    // Content, found by name when the window wakes.
    engine::Ref<engine::Text> m_Buff1TitleLabel, m_Buff1DescLabel, m_Buff2TitleLabel, m_Buff2DescLabel;
    engine::Ref<engine::GameObject> m_SmeltPartSelectorRoot;
    engine::Ref<EquipmentSuitSmeltWindow> m_SmeltWindow;

    static EquipmentSuitInfoWindow* Make(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    void Slide(float x, bool useTween);

    engine::Ref<engine::RectTransform> m_RectTransform;
    float m_InitAnchoredPosY = 0;
    float m_TargetX = 0;
    std::vector<EquipmentSmeltPartItem*> m_SmeltPartItems;
    std::shared_ptr<EquipmentSuitConfig> m_SuitConfig;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
