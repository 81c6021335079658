// The equipment world with the level-up panel open over a target piece, and exclusive pieces made
// without the backend.
#pragma once

#include <memory>
#include <string>

#include "game/equipment/EquipmentLevelUpPanel.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

namespace equipmenttest {

class EquipmentLevelUpWorld : public EquipmentWorld {
protected:
    void SetUp() override;
    // An exclusive piece (id 600001) in the warehouse.
    std::shared_ptr<game::ExclusiveData> AddExclusive(const std::string& uuid, int rarity, int exp);
    // A weapon of rarity `rarity`, rank `rank` and `exp`.
    std::shared_ptr<game::WeaponData> AddPiece(const std::string& uuid, int rarity, int rank, int exp);
    // The panel open and given `target`.
    game::EquipmentLevelUpPanel* OpenFor(std::shared_ptr<game::EquipmentDataBase> target);
    std::string ExpText() const;
    // The toast shows within a few frames.
    bool HintSoon(const std::string& text);

    game::EquipmentLevelUpPanel* panel = nullptr;
};

}  // namespace equipmenttest
