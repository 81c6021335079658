/*
 * Lets a wave be read by slot index over six separate fields; an index out of range reads just
 * like an empty slot.
 */
#include "game/data/config/MonsterSpawnConfig.hpp"

namespace game {

int MonsterSpawnConfig::operator[](int index) const {
    switch (index) {
        case 0:
            return position1;
        case 1:
            return position2;
        case 2:
            return position3;
        case 3:
            return position4;
        case 4:
            return position5;
        case 5:
            return position6;
        default:
            return 0;
    }
}

}  // namespace game
