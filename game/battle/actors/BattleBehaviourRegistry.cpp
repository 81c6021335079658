/*
 * Turns a base career into a new behaviour object by searching a fixed table of careers and
 * constructor functions. Create returns the first match, owned by the caller and not yet
 * initialised, so the career data and the runner still have to be given through the two Init
 * overloads. A further career needs its own row in the table, otherwise Create throws for it.
 */
#include "game/battle/actors/BattleBehaviourRegistry.hpp"

#include <stdexcept>
#include <string>

#include "game/battle/actors/AndroidBehaviour.hpp"
#include "game/battle/actors/ArmoredBehaviour.hpp"
#include "game/battle/actors/AssaultBehaviour.hpp"
#include "game/battle/actors/EngineerBehaviour.hpp"
#include "game/battle/actors/FlyerBehaviour.hpp"
#include "game/battle/actors/GunnerBehaviour.hpp"
#include "game/battle/actors/MedicBehaviour.hpp"
#include "game/battle/actors/MessengerBehaviour.hpp"
#include "game/battle/actors/MissileBehaviour.hpp"

namespace game {

namespace {
using Constructor = std::unique_ptr<BattleBehaviourBase> (*)();

template <class T>
std::unique_ptr<BattleBehaviourBase> Make() {
    // Deleting the object through the returned base pointer works because BattleBehaviourBase has
    // a virtual destructor.
    return std::make_unique<T>();
}

struct Entry {
    Career baseCareer;
    Constructor create;
};

const Entry CAREER_TABLE[] = {
    {Career::突击兵, &Make<BB_突击兵>}, {Career::枪炮手, &Make<BB_枪炮手>}, {Career::医疗兵, &Make<BB_医疗兵>},
    {Career::装甲兵, &Make<BB_装甲兵>}, {Career::导弹兵, &Make<BB_导弹兵>}, {Career::传令兵, &Make<BB_传令兵>},
    {Career::工程兵, &Make<BB_工程兵>}, {Career::仿生人, &Make<BB_仿生人>}, {Career::飞行兵, &Make<BB_飞行兵>},
};
}  // namespace

std::unique_ptr<BattleBehaviourBase> BattleBehaviourRegistry::Create(Career baseCareer) {
    for (const Entry& entry : CAREER_TABLE)
        if (entry.baseCareer == baseCareer) return entry.create();
    throw std::invalid_argument("BattleBehaviourRegistry: no behaviour for the career " +
                                std::to_string(static_cast<int>(baseCareer)));
}

}  // namespace game
