// The target slot of the suit upgrade: the piece's name, level, rank and icon under six stars, the
// rarity every suit piece has; a tap raises onClick.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

struct EquipmentDataBase;
class RarityItem;

class EquipmentSuitTargetItem : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr int SUIT_RARITY = 6;

    const std::shared_ptr<EquipmentDataBase>& data() const { return m_Data; }
    void SetData(std::shared_ptr<EquipmentDataBase> data);
    engine::Event<>& onClick() { return m_OnClick; }
    void OnPointerClick(engine::PointerEventData& eventData) override;
    static EquipmentSuitTargetItem* Make(engine::GameObject* parent, const std::string& name);

    // Content, found by name on first use.
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Text> m_LevelLabel, m_RankLabel, m_NameLabel;
    engine::Ref<engine::Image> m_IconImage;

protected:
    void Awake() override { Find(); }

private:
    void Find();

    std::shared_ptr<EquipmentDataBase> m_Data;
    engine::Event<> m_OnClick;
    bool m_Found = false;
};

}  // namespace game
