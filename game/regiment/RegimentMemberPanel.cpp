/*
 * Switches the hub's member screen between the member list and the pending applications, and
 * builds the tree for both. BuildRegimentMemberContent creates the objects under fixed names, and
 * OnInit finds them again by those names, so the two must change together. The member toggle alone
 * drives the view: on shows the members, off the applications. Each show sets the toggle row by
 * the player's role and then applies the toggle's state again.
 */
#include "game/regiment/RegimentMemberPanel.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/regiment/RegimentAffairPanel.hpp"
#include "game/regiment/RegimentApplicationCell.hpp"
#include "game/regiment/RegimentMemberCell.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

void RegimentMemberPanelPlace(engine::GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

}  // namespace

void RegimentMemberPanel::OnInit() {
    engine::GameObject* window = GetGameObject()->FindChild("Window");
    // Without the window every part stays null, and the other methods test each part before using
    // it.
    if (!window) return;
    m_ToggleRoot = window->FindChild("ToggleRoot");
    if (engine::GameObject* title = window->FindChild("Title")) m_TitleLabel = title->GetComponent<engine::TextBase>();
    if (engine::GameObject* toggle = window->Find("ToggleRoot/MemberToggle")) m_MemberToggle = toggle->GetComponent<engine::Toggle>();
    if (engine::GameObject* dot = window->Find("ToggleRoot/ApplicationToggle/RedDot")) m_ApplicationRedDot = dot->GetComponent<RedDot>();
    if (engine::GameObject* list = window->FindChild("MemberList")) m_MemberList = list->GetComponent<RegimentMemberScrollView>();
    if (engine::GameObject* list = window->Find("Applications/ScrollView"))
        m_ApplicationList = list->GetComponent<RegimentApplicationScrollView>();
    // Only the member toggle is listened to. The two toggles share a group, so choosing the
    // applications turns this one off and arrives here as false.
    if (m_MemberToggle)
        m_Listeners.push_back(m_MemberToggle->onValueChanged.AddListener([this](bool isOn) { OnToggleValueChanged(isOn); }));
}

void RegimentMemberPanel::OnToggleValueChanged(bool isOn) {
    if (m_TitleLabel) m_TitleLabel->SetText(Tr(isOn ? "成员列表" : "成员申请"));
    // Activating the list runs its OnEnable, which calls RefreshDatas; coming back to this side
    // therefore reloads the members.
    if (m_MemberList) m_MemberList->GetGameObject()->SetActive(isOn);
    // Hides the parent, not just the scroll view, because the accept-all and refuse-all buttons
    // and the empty hint are its siblings there.
    if (m_ApplicationList) m_ApplicationList->GetGameObject()->Parent()->SetActive(!isOn);
}

void RegimentMemberPanel::OnShow() {
    // A missing selfMemberInfo counts as a plain member, so the toggle row stays hidden until the
    // player's role is known.
    const bool commander = RegimentPanel::selfMemberInfo && RegimentPanel::selfMemberInfo->role != Proto::RegimentRole::Member;
    if (m_ToggleRoot) m_ToggleRoot->SetActive(commander);
    // A plain member sees the member list only.
    if (!commander && m_MemberToggle && !m_MemberToggle->IsOn()) m_MemberToggle->SetIsOn(true);
    // Applied by hand because a toggle that already has the right value reports no change, and the
    // title and the two views would keep their old state.
    if (m_MemberToggle) OnToggleValueChanged(m_MemberToggle->IsOn());
    RefreshApplicationRedDot();
}

void RegimentMemberPanel::RefreshApplicationRedDot() {
    if (m_ApplicationRedDot) m_ApplicationRedDot->SetIsShow(RegimentAffairPanel::CheckMemberRedDot());
}

void BuildRegimentMemberContent(engine::GameObject* window) {
    // The window's title and close button, above the content.
    if (engine::GameObject* title = window->FindChild("Title")) RegimentMemberPanelPlace(title, {0, 320});
    if (engine::GameObject* close = window->FindChild("CloseButton")) RegimentMemberPanelPlace(close, {560, 320});
    using engine::GameObject;
    GameObject* toggles = GameObject::CreateUI("ToggleRoot", window);
    RegimentMemberPanelPlace(toggles, {-300, 280});
    auto* group = toggles->AddComponent<engine::ToggleGroup>();
    engine::Toggle* members = MakeToggle("MemberToggle", toggles, Tr("成员列表"), true);
    engine::Toggle* applications = MakeToggle("ApplicationToggle", toggles, Tr("成员申请"), false);
    RegimentMemberPanelPlace(applications->GetGameObject(), {250, 0});
    members->SetGroup(group);
    applications->SetGroup(group);
    {
        GameObject* holder = GameObject::CreateUI("RedDot", applications->GetGameObject());
        engine::Text* mark = MakeLabel("Dot", holder, "●");
        // The dot object is the label inside, not the holder. The holder stays active with its
        // RedDot component while the mark is shown or hidden.
        holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
    }
    // One column of cells; the 1050 by 130 given here is the size RegimentMemberCell::Create gives
    // its root, so change both together.
    GameObject* list = MakeRecyclingGridObject(window, "MemberList", {1100, 500}, 1, {1050, 130});
    RegimentMemberPanelPlace(list, {0, -40});
    list->AddComponent<RegimentMemberScrollView>()->SetCellPrefab([](GameObject* parent) { return RegimentMemberCell::Create(parent); });
    GameObject* pending = GameObject::CreateUI("Applications", window);
    pending->GetRectTransform()->StretchToParent();
    GameObject* view = MakeRecyclingGridObject(pending, "ScrollView", {1100, 440}, 1, {1050, 130});
    RegimentMemberPanelPlace(view, {0, -10});
    RegimentMemberPanelPlace(MakeButton("AcceptAllButton", pending, Tr("全部同意"))->GetGameObject(), {-200, -290});
    RegimentMemberPanelPlace(MakeButton("RefuseAllButton", pending, Tr("全部拒绝"))->GetGameObject(), {200, -290});
    GameObject* empty = MakeLabel("EmptyHint", pending, Tr("暂无申请"))->GetGameObject();
    empty->SetActive(false);
    view->AddComponent<RegimentApplicationScrollView>()->SetCellPrefab([](GameObject* parent) { return RegimentApplicationCell::Create(parent); });
    // Starts hidden to agree with the member toggle, which is created as the chosen one; the first
    // OnShow sets both sides again.
    pending->SetActive(false);
}

}  // namespace game
