// The player's game state as the backend sends it, and the current player's state. Holds, for now,
// the fields the game clock and its resets use.
#pragma once

#include <memory>

#include "game/data/FlagCollection.hpp"
#include "game/data/StatData.hpp"
#include "game/equipment/EquipmentTradeData.hpp"
#include "game/events/MAFData.hpp"
#include "game/events/TimedActivity01Data.hpp"
#include "game/events/TimedActivity02Data.hpp"
#include "game/modes/JointTrainingData.hpp"
#include "game/modes/STSData.hpp"
#include "game/shop/AdData.hpp"

namespace game {

struct GameData {
    // The current player's state; null until the first load.
    static std::shared_ptr<GameData> current;

    int offlineSeconds = 0;
    FlagCollection flags;
    StatData statData;
    JointTrainingData jointTrainingData;
    EquipmentTradeData equipmentTradeData;
    ::game::STSData STSData;
    TimedActivity01Data TA01Data;
    TimedActivity02Data TA02Data;
    ::game::MAFData MAFData;
    AdData adData;
};

}  // namespace game
