// The mail panel.
#pragma once

#include "engine/async/Task.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class MailPanel : public UIPanelBase {
public:
    // Some mail of the player still needs attention.
    static bool CheckRedDot();
    // All of the player's mails from the backend into the game data; "邮件同步失败" is logged on failure.
    static engine::Task<void> FetchAll();
};

}  // namespace game
