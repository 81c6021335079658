// The mailbox's object tree: list, empty marker, the two buttons, and the detail view.
#include "game/social/MailPanel.hpp"
#include "game/social/mail/MailDetailPanel.hpp"
#include "game/social/mail/MailScrollView.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

void MailContentPlace(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// MailDetailPanel::OnInit finds the labels, buttons and reward root by these names as children of
// the window, so both places must agree.
void BuildMailDetailPanel(GameObject* subPanels) {
    GameObject* go = MakeSubPanelObject<MailDetailPanel>(subPanels);
    GameObject* window = MakeWindow(go, {1000, 700});
    MailContentPlace(MakeLabel("TitleLabel", window, "")->GetGameObject(), {0, 300});
    GameObject* close = MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject();
    MailContentPlace(close, {450, 300});
    close->AddComponent<HideSubPanelOnClick>();
    MailContentPlace(MakeLabel("ContentLabel", window, "")->GetGameObject(), {0, 150});
    GameObject* rewards = GameObject::CreateUI("RewardItems", window);
    MailContentPlace(rewards, {0, -80});
    rewards->GetRectTransform()->SetSizeDelta({900, 130});
    GameObject* receive = MakeButton("ReceiveButton", window, Tr("领取"))->GetGameObject();
    MailContentPlace(receive, {0, -280});
    // Shares its position with the claim button. SetMailItem switches one of the two on and the
    // other off, so they do not show together.
    GameObject* confirm = MakeButton("ConfirmButton", window, Tr("确定"))->GetGameObject();
    MailContentPlace(confirm, {0, -280});
    // Confirm merely closes the view. The claim button gets no such component, because
    // ReceiveRewards hides the view itself once the backend has answered.
    confirm->AddComponent<HideSubPanelOnClick>();
    go->AddComponent<MailDetailPanel>();
}

void BuildMailPanel(GameObject* root) {
    GameObject* window = MakeWindow(root, {1300, 1000});
    MailContentPlace(MakeLabel("Title", window, Tr("邮件"))->GetGameObject(), {0, 460});
    GameObject* close = MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject();
    MailContentPlace(close, {600, 460});
    // Closes the whole mailbox, whereas the detail view's buttons use HideSubPanelOnClick and
    // close only that view.
    close->AddComponent<HidePanelOnClick>();
    MailScrollView* view = nullptr;
    {
        // The cell size of 1100 by 150 matches the one MailItem::Create sets and has to change
        // together with it.
        GameObject* list = MakeRecyclingGridObject(window, "ScrollView", {1200, 750}, 1, {1100, 150});
        MailContentPlace(list, {0, 20});
        view = list->AddComponent<MailScrollView>();
        view->SetCellPrefab([](GameObject* parent) { return MailItem::Create(parent); });
    }
    GameObject* empty = MakeLabel("EmptyFlag", window, Tr("暂无邮件"))->GetGameObject();
    // Hidden from the start, so an empty mailbox is not announced before the list is known.
    empty->SetActive(false);
    GameObject* buttons = GameObject::CreateUI("ButtonGroup", window);
    MailContentPlace(buttons, {0, -420});
    MailContentPlace(MakeButton("ReceivedButton", buttons, Tr("一键领取"))->GetGameObject(), {250, 0});
    MailContentPlace(MakeButton("DeleteButton", buttons, Tr("一键删除"))->GetGameObject(), {-250, 0});
    // Placed under the root beside the window, not inside it, and stretched to cover the root.
    GameObject* subPanels = GameObject::CreateUI("SubPanels", root);
    subPanels->GetRectTransform()->StretchToParent();
    BuildMailDetailPanel(subPanels);
    // Added last: the controller lists its children once, when it wakes.
    subPanels->AddComponent<UISubPanelController>();
}

}  // namespace

// BuildMailPanel is local to this file and is reached only through this registration.
void RegisterMailContent() { RegisterPanelContent<MailPanel>(BuildMailPanel); }

}  // namespace game
