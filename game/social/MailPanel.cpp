#include "game/social/MailPanel.hpp"

#include "game/data/GameData.hpp"

namespace game {

// The mail record carries no viewed or received state yet: every mail held needs attention.
bool MailPanel::CheckRedDot() {
    const GameData* data = GameData::current.get();
    return data && !data->mails.empty();
}

}  // namespace game
