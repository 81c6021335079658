// A material of the equipment level-up: a stack of equipment debris or crystals picked one unit at a
// time, or one other piece picked whole. Each pick or removal tells the open level-up panel what it
// adds or takes back; after a level-up the material removes what was used from the warehouse.
#pragma once

#include <memory>

#include <boost/describe/enum.hpp>

#include "engine/core/GameObject.hpp"
#include "game/data/EquipmentDataBase.hpp"

namespace game {

class EquipmentLevelUpPanel;

// The two stackable materials; the values are their item ids.
enum class EquipmentCrystalType : int { 初级装备结晶 = 408001, 高级装备结晶 = 408002 };
BOOST_DESCRIBE_ENUM(EquipmentCrystalType, 初级装备结晶, 高级装备结晶)

struct EquipmentLevelUpItemData {
    static constexpr float MATERIAL_EXCLUSIVE_EXP_USERATE = 0.8f;  // share of a fed exclusive piece's exp

    explicit EquipmentLevelUpItemData(std::shared_ptr<EquipmentDataBase> data);  // a piece
    explicit EquipmentLevelUpItemData(EquipmentCrystalType crystalType);          // a stack

    // Nothing picked; a stack reads its warehouse count again.
    void ResetItem();
    int GetToExp() const;       // per unit: 40 for debris, 1000 for crystals, 0 for a piece
    int GetTotalCount() const;  // the stack's warehouse count; 0 for a piece
    // What a piece adds when picked: its exp plus need(0) of its rank, or for exclusive gear the floor
    // of 0.8 of its exp plus the base of its rarity.
    int GetEquipmentExp() const;
    // Picks (positive) or takes back (negative) units of a stack, or the piece.
    void UseItems(int count);
    void RemoveCount(int count);  // a stack's units out of the warehouse; nothing for a piece
    // After a successful level-up: what was used leaves the warehouse; then ResetItem.
    void CheckRemove();
    // Picks what `expNeeded` asks for; true when the need is now covered.
    bool AutoFill(int expNeeded);
    // The open level-up panel, found on first use and kept.
    EquipmentLevelUpPanel* panel();

    bool isEquipment = false;
    bool isUsed = false;                                // a piece is picked
    std::shared_ptr<EquipmentDataBase> equipmentData;  // null for stacks
    EquipmentCrystalType crystalType{};
    int totalCount = 0;
    int useCount = 0;

private:
    engine::Ref<EquipmentLevelUpPanel> m_Panel;
};

}  // namespace game
