// The commander manual: a book with a cover, a directory of the unlocked chapters and a chapter
// view whose pages turn like paper. On a first start the login opens it instead of "Main": the cover
// opens into the prologue and no return button shows until the signature renames the account.
#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class CommanderManualCover;
class CommanderManualDirectory;
class CommanderManualChapter;

class CommanderManualPanel : public UIPanelBase {
public:
    // The novice guide is not skipped and the forced guide has not begun.
    static bool isFirstStartGame();
    UILayer Layer() const override { return UILayer::Popup; }
    void OnReturnBtnClick();

    CommanderManualCover* cover = nullptr;          // content
    CommanderManualDirectory* directory = nullptr;  // content
    CommanderManualChapter* chapter = nullptr;      // content
    engine::Button* returnBtn = nullptr;            // content
    engine::GameObject* m_NoviceGuide = nullptr;    // content: runs the guide on a first start

protected:
    void OnAwake() override;
    void OnShow() override;

private:
    engine::Subscription m_ReturnClick;
};

// The manual's tree and its page assets "CM-C{0}-P{1}", one per row of CommanderManualConfig.
void RegisterCommanderManualContent();

}  // namespace game
