// The battle entrance page: the chapter map of the main battlefield and the elite-bounty entrance.
#pragma once

#include "game/ui/UIPanelBase.hpp"

namespace game {

class BattleEntrancePanel : public UIPanelBase {
public:
    // Fire and forget: loads the chapter map of the stored chapter.
    void LoadChapterMap(bool refreshChapterPoint);
    // Places the elite-bounty entrance on the chapter map; hidden when none is tracked.
    void UpdateEliteEntrancePosition();
};

}  // namespace game
