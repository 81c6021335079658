#include "game/account/NoticePanel.hpp"

#include "game/data/GameData.hpp"

namespace game {

bool NoticePanel::CheckNeedPopup() {
    const GameData* data = GameData::current.get();
    return CheckAvailable() && data && !data->flags.noticeViewed;
}

}  // namespace game
