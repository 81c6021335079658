/*
 * Keeps the pick state of one material and translates it into experience. UseItems is the single
 * way to change a pick and passes the matching gain or loss to the panel's AddExp, so the panel's
 * sum follows the picks. AutoFill goes through it too, and CheckRemove turns the picks into
 * warehouse removals once a level-up has succeeded.
 */
#include "game/equipment/EquipmentLevelUpItemData.hpp"

#include <algorithm>
#include <cmath>

#include "engine/text/Rounding.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentLevelUpPanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
// Units needed to cover a need, rounded up: 90 at 40 a unit gives (90 + 39) / 40 = 3. A unit worth
// nothing gives 0 instead of a division by zero.
int CeilDiv(int need, int per) { return per > 0 ? (need + per - 1) / per : 0; }
}  // namespace

EquipmentLevelUpItemData::EquipmentLevelUpItemData(std::shared_ptr<EquipmentDataBase> data)
    : isEquipment(true), equipmentData(std::move(data)) {
    ResetItem();
}

EquipmentLevelUpItemData::EquipmentLevelUpItemData(EquipmentCrystalType type) : crystalType(type) { ResetItem(); }

void EquipmentLevelUpItemData::ResetItem() {
    if (isEquipment) {
        isUsed = false;
        return;
    }
    useCount = 0;
    totalCount = GetTotalCount();
}

int EquipmentLevelUpItemData::GetToExp() const {
    if (isEquipment) return 0;
    switch (crystalType) {
        case EquipmentCrystalType::初级装备结晶: return GameDefine::EQUIPMENT_DEBRIS_TO_EXP;
        case EquipmentCrystalType::高级装备结晶: return GameDefine::EQUIPMENT_CRYSTAL_TO_EXP;
    }
    return 0;
}

int EquipmentLevelUpItemData::GetTotalCount() const {
    if (isEquipment || GetToExp() == 0) return 0;
    return DataBridge::GetWarehouseItemCountById(static_cast<int>(crystalType));
}

int EquipmentLevelUpItemData::GetEquipmentExp() const {
    if (!equipmentData) return 0;
    // For exclusive gear with 101 exp, 80.8 is floored to 80 before the base of its rarity is
    // added.
    if (equipmentData->type() == ItemType::专属)
        return engine::SaturatingToInt(
                   std::floor(static_cast<float>(equipmentData->exp) * MATERIAL_EXCLUSIVE_EXP_USERATE)) +
               ConfigLoader::GetExclusiveBaseExpByRarity(equipmentData->rarity);
    return equipmentData->exp + ConfigLoader::GetEquipmentBaseExpByRank(equipmentData->rank);
}

void EquipmentLevelUpItemData::UseItems(int count) {
    EquipmentLevelUpPanel* levelUp = panel();
    if (!isEquipment) {
        // The warehouse count is read again because it may have changed since the last pick.
        totalCount = GetTotalCount();
        if (count >= 0 && totalCount == useCount) return;
        // Never below none picked nor past the stack.
        const int next = std::clamp(useCount + count, 0, totalCount);
        // The panel hears of the units really moved, not of those asked for: with 3 of 5 picked, a
        // count of 4 gives next = 5 and applied = 2. If the stack has shrunk below the picks,
        // applied is negative and takes experience back.
        const int applied = next - useCount;
        useCount = next;
        if (levelUp) levelUp->AddExp(applied * GetToExp());
        return;
    }
    // A piece is picked whole, so any count of 1 or more picks it and anything below 1 takes it
    // back. Repeating the current state changes nothing.
    if ((!isUsed && count < 1) || (isUsed && count >= 1)) return;
    if (levelUp) levelUp->AddExp(count < 1 ? -GetEquipmentExp() : GetEquipmentExp());
    isUsed = count > 0;
}

void EquipmentLevelUpItemData::RemoveCount(int count) {
    if (!isEquipment && count > 0) DataBridge::RemoveItem(static_cast<int>(crystalType), count, true);
}

void EquipmentLevelUpItemData::CheckRemove() {
    if (!isEquipment) {
        totalCount = GetTotalCount();
        RemoveCount(useCount);
    } else if (isUsed && equipmentData) {
        DataBridge::RemoveItem(equipmentData, 1, true);
    }
    // Reset comes last so that a stack's total is read after the removal.
    ResetItem();
}

bool EquipmentLevelUpItemData::AutoFill(int expNeeded) {
    if (isEquipment) {
        if (!equipmentData) return false;
        // Valuable ordinary pieces are left for the player to pick by hand; exclusive gear is
        // exempt from this limit.
        if (equipmentData->type() != ItemType::专属 &&
            equipmentData->rarity >= GameDefine::VALUABLE_EQUIPMENT_MIN_RARITY)
            return false;
        if (isUsed) return false;
        const int value = GetEquipmentExp();
        const int n = CeilDiv(expNeeded, value);
        UseItems(1);
        // One piece is enough when n is below 2: a need of 500 against a value of 300 gives n = 2,
        // so the caller goes on to the next material.
        return n < 2;
    }
    const int n = CeilDiv(expNeeded, GetToExp());
    const int free = totalCount - useCount;
    // Picks as many free units as the need asks for: with n = 3 and 2 free, both are picked and
    // the result is false.
    UseItems(std::min(free, n));
    return free >= n;
}

EquipmentLevelUpPanel* EquipmentLevelUpItemData::panel() {
    if (!m_Panel) m_Panel = UIManager::FindPanel<EquipmentLevelUpPanel>();
    return m_Panel.Get();
}

}  // namespace game
