// The battle screen's joint-training result panel.
#pragma once

#include <optional>

#include "game/modes/ArenaPlayerData.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

// The value 0 equals the arenaType that the joint-training battle report sends by default.
enum class ArenaType : int { 联合训练 = 0 };

// Before the first SetResult the getters report a loss with both records empty.
class ArenaBattleResultPanel : public UISubPanelBase {
public:
    // Copies both records, so later changes to the caller's objects do not show here. Nothing is
    // redrawn.
    void SetResult(bool isWin, ArenaType arenaType, const std::optional<ArenaPlayerData>& previousData,
                   const std::optional<ArenaPlayerData>& afterData) {
        m_IsWin = isWin;
        m_ArenaType = arenaType;
        m_PreviousData = previousData;
        m_AfterData = afterData;
    }
    bool isWin() const { return m_IsWin; }
    ArenaType arenaType() const { return m_ArenaType; }
    const std::optional<ArenaPlayerData>& previousData() const { return m_PreviousData; }
    const std::optional<ArenaPlayerData>& afterData() const { return m_AfterData; }

private:
    bool m_IsWin = false;
    ArenaType m_ArenaType = ArenaType::联合训练;
    // An empty optional means that no record was passed, so test it before reading.
    std::optional<ArenaPlayerData> m_PreviousData, m_AfterData;
};

}  // namespace game
