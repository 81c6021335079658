// The notice board; the notice itself is content of the panel's layout. Opening it marks it viewed.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class NoticePanel : public UIPanelBaseWithExtra {
public:
    // Tells the backend the notice was seen; the flag is set whatever the answer.
    engine::Task<void> ViewNotice();
    // False in this edition: the board opens only from the main view's notice button.
    static bool CheckAvailable() { return false; }
    static bool CheckNeedPopup();
    void OpenActivityPanel();

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    std::vector<engine::Subscription> m_Listeners;
};

// Registers the panel's object tree under its class name.
void RegisterNoticePanelContent();

}  // namespace game
