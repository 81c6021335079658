// The small equipment widget the level-up material items derive from: stars, diamond rank, level,
// rank and icon of a piece, its content hidden for none; a tap calls OnItemClick.
#pragma once

#include <memory>

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

struct EquipmentDataBase;
class DiamondItem;
class RarityItem;

class EquipmentSimpleItemBase : public engine::Component, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& eventData) override { OnItemClick(); }
    const std::shared_ptr<EquipmentDataBase>& data() const { return m_Data; }
    void SetData(std::shared_ptr<EquipmentDataBase> data) {
        m_Data = std::move(data);
        OnDataChanged(m_Data);
    }
    virtual void OnDataChanged(const std::shared_ptr<EquipmentDataBase>& data);
    virtual void OnItemClick() {}

    // The widget's tree under `go`: a "Root" content with icon, level, rank, rarity and diamond rank.
    static void BuildTree(engine::GameObject* go);

    // Content, found when the widget wakes (a tree of BuildTree's).
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_LevelLabel, m_RankLabel;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<DiamondItem> m_DiamondItem;
    engine::Ref<engine::GameObject> m_Root;

protected:
    void Awake() override;

    std::shared_ptr<EquipmentDataBase> m_Data;
};

}  // namespace game
