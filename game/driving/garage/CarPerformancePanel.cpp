#include "game/driving/garage/CarPerformancePanel.hpp"

namespace game {

CarPerformanceData& CarPerformancePanel::GetPerformanceData(int) {
    static CarPerformanceData record = defaultPerformanceData();
    return record;
}

}  // namespace game
