// The small equipment widget: icon, rarity, diamond rank, level and rank of one piece, and a click
// hook for the cells built on it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/EquipmentDataBase.hpp"

namespace game {

class DiamondItem;
class RarityItem;

class EquipmentSimpleItemBase : public engine::Component, public engine::IPointerClickHandler {
public:
    const std::shared_ptr<EquipmentDataBase>& data() const { return m_Data; }
    // Stores the piece, then OnDataChanged.
    void SetData(std::shared_ptr<EquipmentDataBase> data);
    void OnPointerClick(engine::PointerEventData& e) override;

    // The widget's tree under `go`: a "Root" content with icon, level, rank, rarity and diamond rank.
    static void BuildTree(engine::GameObject* go);

    // Content, found when the widget wakes.
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_RankLabel;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<DiamondItem> m_DiamondItem;
    engine::Ref<engine::GameObject> m_Root;

protected:
    void Awake() override;
    // The content is shown exactly when there is a piece.
    virtual void OnDataChanged(const std::shared_ptr<EquipmentDataBase>& data);
    virtual void OnItemClick() {}

private:
    std::shared_ptr<EquipmentDataBase> m_Data;
};

}  // namespace game
