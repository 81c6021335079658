// One equipment slot of a member on the member detail: the piece (icon, stars, level, rank) or an
// "add" marker, a block overlay when the slot cannot be used and a red dot when a better piece waits.
// A tap inspects the piece in view mode and otherwise opens the selector for the slot.
#pragma once

#include <memory>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/EquipmentPosition.hpp"

namespace game {

struct CharacterData;
struct EquipmentDataBase;
class RarityItem;
class RedDot;

class EquipmentItem : public engine::Component, public engine::IPointerClickHandler {
public:
    using ItemEvent = engine::Event<EquipmentItem*>;

    const std::shared_ptr<EquipmentDataBase>& data() const { return m_Data; }
    // Shows the piece (or the marker) and raises onEquipmentChanged, also for the same piece again.
    void SetData(std::shared_ptr<EquipmentDataBase> data);
    ItemEvent& onEquipmentChanged() { return m_OnEquipmentChanged; }
    const std::shared_ptr<CharacterData>& characterData() const { return m_CharacterData; }
    void SetCharacterData(std::shared_ptr<CharacterData> member) { m_CharacterData = std::move(member); }
    bool isViewMode() const { return m_IsViewMode; }
    void SetIsViewMode(bool on) { m_IsViewMode = on; }
    // The slot's own selectable, looked up once.
    engine::Selectable* selectable();
    bool available() const { return m_Available; }
    // Interactable, block overlay and the stars, level and rank follow the flag.
    void SetAvailable(bool available);
    void SetAttributeOverrideData(std::shared_ptr<const AttributeOverrideData> overrideData,
                                  BattleFieldType battleFieldType);
    const std::shared_ptr<const AttributeOverrideData>& attributeOverrideData() const { return m_AttributeOverrideData; }
    // Shown only for an available slot of the player's own main-lineup member with a better piece waiting.
    void RefreshRedDot();
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // A slot's tree under `parent`, named `name`, for `position`.
    static EquipmentItem* Make(engine::GameObject* parent, const std::string& name, EquipmentPosition position);

    EquipmentPosition equipmentPosition = EquipmentPosition::主手武器;
    // Content, found by name when the slot wakes.
    engine::Ref<engine::GameObject> m_IconRoot;
    engine::Ref<RarityItem> m_RarityItem;
    engine::Ref<engine::Image> m_IconImage;
    engine::Ref<engine::Text> m_LevelLabel;
    engine::Ref<engine::Text> m_RankLabel;
    engine::Ref<engine::GameObject> m_IconAdd;
    engine::Ref<RedDot> redDot;
    engine::Ref<engine::GameObject> m_Block;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Task<void> OnClickAsync();
    void Bind();

    std::shared_ptr<EquipmentDataBase> m_Data;
    ItemEvent m_OnEquipmentChanged;
    std::shared_ptr<CharacterData> m_CharacterData;
    engine::Ref<engine::Selectable> m_Selectable;
    bool m_SelectableLooked = false;
    bool m_Bound = false;
    bool m_Available = true;
    bool m_IsViewMode = false;
    std::shared_ptr<const AttributeOverrideData> m_AttributeOverrideData;  // cleared when the slot shows
    BattleFieldType m_BattleFieldType = BattleFieldType::主战场;
};

}  // namespace game
