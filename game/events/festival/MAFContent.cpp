// The festival panel's tree: the period, the day's drops, the five moon cakes, the exchange list and
// its button, the share control with its dot, and the share, target and receive sub-panels.
#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/festival/MAFPanel.hpp"
#include "game/events/festival/MAFSharePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

using engine::GameObject;

void FestivalPlace(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// The component sits on a holder named RedDot and is given the glyph, a child of that holder, as
// its dot object. MAFPanel finds the share dot by this holder's name.
RedDot* FestivalAddDot(GameObject* parent) {
    GameObject* holder = GameObject::CreateUI("RedDot", parent);
    engine::Text* mark = MakeLabel("Dot", holder, "●");
    return holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
}

// A row of cells, laid out side by side; with a toggle group when its cells are chosen one at a time.
GameObject* FestivalRow(const char* name, GameObject* parent, engine::Vector2 at, bool choice) {
    // The name is part of the panel's lookup path: MAFPanel::OnAwake finds the rows as
    // Window/MoonCakeItems and Window/ExchangeItems.
    GameObject* row = GameObject::CreateUI(name, parent);
    row->GetRectTransform()->SetSizeDelta({1400, 300});
    FestivalPlace(row, at);
    // Five moon-cake cells of 200 with four gaps of 20 take 1080 of the 1400 width; exchange cells
    // are 240 wide, so five take 1280.
    row->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(20);
    if (choice) row->AddComponent<engine::ToggleGroup>();
    return row;
}

// The share control shows the share sub-panel of the festival panel.
class FestivalShareButton : public engine::Component {
protected:
    // Needs the button on the same object already, so this component is added after MakeButton has
    // made it. Without a button it does nothing.
    void Awake() override {
        if (auto* button = GetGameObject()->GetComponent<engine::Button>())
            m_Click = button->onClick.AddListener([] {
                // The panel is looked up at each click, so the listener holds no pointer to it; a
                // click with no such panel does nothing.
                if (auto* panel = UIManager::FindPanel<MAFPanel>()) panel->ShowSubPanel<MAFSharePanel>();
            });
    }

private:
    // Held as a member so that the subscription lives as long as the component.
    engine::Subscription m_Click;
};

// Builds the frame shared by the three sub-panels, a titled window with a close button, and
// returns the window for the caller to fill.
GameObject* FestivalSubWindow(GameObject* go, const char* title) {
    GameObject* window = MakeWindow(go, {1200, 700});
    FestivalPlace(MakeLabel("Title", window, Tr(title))->GetGameObject(), {0, 320});
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    FestivalPlace(close->GetGameObject(), {540, 320});
    // Closing goes through the sub-panel behaviour here, while the festival window's own close
    // button takes HidePanelOnClick.
    close->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    return window;
}

void BuildFestivalSharePanel(GameObject* subPanels) {
    GameObject* go = MakeSubPanelObject<MAFSharePanel>(subPanels);
    GameObject* window = FestivalSubWindow(go, "月饼分享");
    // The cakes to share are chosen one at a time, hence the toggle group.
    FestivalRow("ShareItems", window, {0, 100}, true);
    FestivalPlace(MakeButton("ShareButton", window, Tr("分享"))->GetGameObject(), {-200, -250});
    engine::Button* receive = MakeButton("ReceiveButton", window, Tr("领取"));
    FestivalPlace(receive->GetGameObject(), {200, -250});
    FestivalAddDot(receive->GetGameObject());
    FestivalPlace(MakeLabel("ReceiveEmptyFlag", window, Tr("暂无收到的月饼"))->GetGameObject(), {200, -180});
    // Added last, when the children it may look up by name exist; the other two sub-panels keep
    // the same order.
    go->AddComponent<MAFSharePanel>();
}

void BuildFestivalTargetPanel(GameObject* subPanels) {
    GameObject* go = MakeSubPanelObject<MAFShareTargetPanel>(subPanels);
    GameObject* window = FestivalSubWindow(go, "分享月饼");
    FestivalPlace(MakeLabel("UsernameCaption", window, Tr("指挥官昵称"))->GetGameObject(), {-300, 100});
    FestivalPlace(MakeInputField("UsernameInput", window)->GetGameObject(), {100, 100});
    // Starts empty, as its text depends on a count not known while the tree is built.
    FestivalPlace(MakeLabel("LeftCountLabel", window, "")->GetGameObject(), {0, 0});
    FestivalPlace(MakeButton("ConfirmButton", window, Tr("确定"))->GetGameObject(), {-200, -200});
    FestivalPlace(MakeButton("ShareToChatButton", window, Tr("分享至聊天频道"))->GetGameObject(), {200, -200});
    go->AddComponent<MAFShareTargetPanel>();
}

void BuildFestivalReceivePanel(GameObject* subPanels) {
    GameObject* go = MakeSubPanelObject<MAFReceivePanel>(subPanels);
    GameObject* window = FestivalSubWindow(go, "收到的月饼");
    // Only the empty list is made here, without cells and without a toggle group, since nothing in
    // it is chosen.
    GameObject* list = GameObject::CreateUI("ReceiveItems", window);
    list->GetRectTransform()->SetSizeDelta({800, 500});
    list->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
    go->AddComponent<MAFReceivePanel>();
}

void BuildFestival(GameObject* root) {
    GameObject* window = MakeWindow(root, {1600, 900});
    FestivalPlace(MakeLabel("Title", window, "中秋活动")->GetGameObject(), {0, 420});
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    FestivalPlace(close->GetGameObject(), {740, 420});
    close->GetGameObject()->AddComponent<HidePanelOnClick>();
    // Both labels start empty: MAFPanel::OnAwake writes the period once, and OnShow writes the
    // drop count at every showing.
    FestivalPlace(MakeLabel("DurationLabel", window, "")->GetGameObject(), {0, 360});
    FestivalPlace(MakeLabel("DropCountLabel", window, "")->GetGameObject(), {0, 310});
    // No toggle group here, since the moon-cake cells carry buttons; the exchange row below has
    // one, which MAFPanel hands to each cell's toggle.
    FestivalRow("MoonCakeItems", window, {0, 150}, false);
    FestivalRow("ExchangeItems", window, {0, -150}, true);
    FestivalPlace(MakeButton("ExchangeButton", window, "兑换")->GetGameObject(), {0, -380});
    engine::Button* share = MakeButton("ShareButton", window, "分享");
    FestivalPlace(share->GetGameObject(), {600, -380});
    FestivalAddDot(share->GetGameObject());
    share->GetGameObject()->AddComponent<FestivalShareButton>();

    // A sibling of the window, stretched over the whole root, so the sub-panels are not confined
    // to the window's 1600 by 900.
    GameObject* subPanels = GameObject::CreateUI("SubPanels", root);
    subPanels->GetRectTransform()->StretchToParent();
    BuildFestivalSharePanel(subPanels);
    BuildFestivalTargetPanel(subPanels);
    BuildFestivalReceivePanel(subPanels);
    // The controller joins after all three sub-panels have been built under this object.
    subPanels->AddComponent<UISubPanelController>();
}

}  // namespace

// The one function here outside the unnamed namespace; it ties the tree builder to the MAFPanel
// type.
void RegisterFestivalContent() { RegisterPanelContent<MAFPanel>(BuildFestival); }

}  // namespace game
