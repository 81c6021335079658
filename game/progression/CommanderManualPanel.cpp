#include "game/progression/CommanderManualPanel.hpp"

#include "game/data/GameData.hpp"

namespace game {

bool CommanderManualPanel::isFirstStartGame() {
    const GameData* data = GameData::current.get();
    return data && !data->flags.skipNoviceGuide && data->flags.forceGuideIndex == 0;
}

}  // namespace game
