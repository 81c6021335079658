// One entry of the suit upgrade's grid: a piece, what a tap on its cell does and whether its details
// are the ones shown.
#pragma once

#include <functional>
#include <memory>

namespace game {

struct EquipmentDataBase;

struct EquipmentSuitUpgradeCellData {
    using ClickCallback = std::function<void(const std::shared_ptr<EquipmentSuitUpgradeCellData>&)>;

    EquipmentSuitUpgradeCellData(std::shared_ptr<EquipmentDataBase> piece, ClickCallback onClick)
        : equipmentData(std::move(piece)), clickCallback(std::move(onClick)) {}

    std::shared_ptr<EquipmentDataBase> equipmentData;
    ClickCallback clickCallback;
    bool selected = false;
};

}  // namespace game
