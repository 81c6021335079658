// Formula SF's season state; here the season's race map the driving game builds.
#pragma once

namespace game {

struct FormulaSFInfo {
    int mapIndex = 0;  // 0-based race map of the season
};

class FormulaSFPanel {
public:
    static inline FormulaSFInfo formulaSFInfo;
};

}  // namespace game
