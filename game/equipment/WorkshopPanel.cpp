#include "game/equipment/WorkshopPanel.hpp"

#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/ManufactureLevelConfig.hpp"

namespace game {

int WorkshopPageManufacture::manufactureLevel() {
    const std::shared_ptr<GameData>& data = GameData::current;
    return data ? CalculateManufactureLevel(data->topChapterWithTimeline(), data->topLevel) : 1;
}

int WorkshopPageManufacture::CalculateManufactureLevel(int topChapter, int topLevel) {
    int level = 1;
    const auto& rows = ConfigLoader::manufactureLevelConfigs();
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const ManufactureLevelConfig& row = *rows[i];
        if (topChapter < row.unlockChapter || (topChapter == row.unlockChapter && topLevel < row.unlockLevel)) break;
        level = row.level;
    }
    return level;
}

}  // namespace game
