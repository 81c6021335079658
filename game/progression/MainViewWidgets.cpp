/*
 * Adds the info bar and two side drop-downs to a main view's object, then stores them in the
 * view's fields for later use. Building the tree and registering content are separate steps,
 * because the avatar in the bar opens the commander panel by type and that panel needs content of
 * its own.
 */
#include "game/progression/MainViewWidgets.hpp"

#include "engine/content/Content.hpp"
#include "game/progression/ClickArrowContainer.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/PlayerInfoDisplay.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void AttachMainViewWidgets(MainViewPanel* view) {
    engine::GameObject* root = view->GetGameObject();
    view->m_PlayerInfoDisplay = BuildPlayerInfoDisplay(root);
    ClickArrowContainer* left = BuildClickArrowContainer("LeftArrow", root, {{"MailButton", "邮件"}, {"FriendButton", "好友"}});
    left->GetGameObject()->GetRectTransform()->SetAnchoredPosition({-880, 200});
    ClickArrowContainer* right =
        BuildClickArrowContainer("RightArrow", root, {{"MallButton", "商城"}, {"WelfareButton", "福利"}});
    right->GetGameObject()->GetRectTransform()->SetAnchoredPosition({880, 200});
    // Of the four entries only this one gets its click action here; without a child at that path
    // the step is skipped.
    if (engine::GameObject* welfare = right->GetGameObject()->Find("Container/WelfareButton"))
        welfare->AddComponent<ShowPanelOnClick>()->panelName = PanelName<WelfarePanel>();
    view->leftArrow = left;
    view->rightArrow = right;
}

// The check makes repeated calls harmless, as content that is already registered stays in place.
void RegisterMainViewWidgetContent() {
    // The profile's own screen comes with the social features.
    if (!engine::Content::Has(PanelName<CommanderPanel>())) RegisterCommanderPanelContent();
}

}  // namespace game
