// The battle screen's joint-training result panel.
#pragma once

#include "game/modes/ArenaPlayerData.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

enum class ArenaType : int { 联合训练 = 0 };

class ArenaBattleResultPanel : public UISubPanelBase {
public:
    void SetResult(bool isWin, ArenaType arenaType, const ArenaPlayerData& previousData,
                   const ArenaPlayerData& afterData) {
        m_IsWin = isWin;
        m_ArenaType = arenaType;
        m_PreviousData = previousData;
        m_AfterData = afterData;
    }
    bool isWin() const { return m_IsWin; }
    ArenaType arenaType() const { return m_ArenaType; }
    const ArenaPlayerData& previousData() const { return m_PreviousData; }
    const ArenaPlayerData& afterData() const { return m_AfterData; }

private:
    bool m_IsWin = false;
    ArenaType m_ArenaType = ArenaType::联合训练;
    ArenaPlayerData m_PreviousData, m_AfterData;
};

}  // namespace game
