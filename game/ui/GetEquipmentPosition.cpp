/*
 * Looks for an equipment id among the items first and then in the members' equipment, and writes
 * what it finds to the outputs.
 */
#include "game/ui/GetEquipmentPosition.hpp"

#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"

namespace game {

void GetEquipmentPosition::OnExecute() {
    const int id = equipId.value();
    if (DataBridge::gameData() && DataBridge::FindItem(id)) {
        isInWarehouse = true;
    } else if (GameData::current) {
        // The last wearer in roster order wins.
        for (const auto& member : GameData::current->characterDatas) {
            // Empty roster slots are skipped here, and empty equipment slots in the test below.
            if (!member) continue;
            for (const auto& equipment : member->equipments)
                if (equipment && equipment->id == id) {
                    memberId = member->uuid;
                    break;
                }
        }
    }
    // The task succeeds whichever branch ran.
    EndAction(true);
}

}  // namespace game
