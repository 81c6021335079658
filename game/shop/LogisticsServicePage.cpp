#include "game/shop/LogisticsServicePage.hpp"

#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
const engine::ResetHook s_LogisticsServicePageReset{"LogisticsServicePage",
                                                    [] { LogisticsServicePage::privilegeValues.clear(); }};
}  // namespace

std::map<LogisticsServiceType, std::map<int, int>> LogisticsServicePage::privilegeValues;

int LogisticsServicePage::GetPrivilegeValue(int privilegeType) {
    return GameData::current ? GetPrivilegeValue(privilegeType, *GameData::current) : 0;
}

bool LogisticsServicePage::HasLogisticsCoordination() {
    return GameData::current &&
           GameData::current->flags.logisticsServiceRemainDaysDict.contains(LogisticsServiceType::后勤统筹);
}

int LogisticsServicePage::GetPrivilegeValue(int privilegeType, const GameData& data) {
    int sum = 0;
    for (const auto& [service, days] : data.flags.logisticsServiceRemainDaysDict) {
        if (days == 0) continue;
        auto values = privilegeValues.find(service);
        if (values == privilegeValues.end()) continue;
        if (auto v = values->second.find(privilegeType); v != values->second.end()) sum += v->second;
    }
    return sum;
}

}  // namespace game
