/*
 * Shows one member's card and lets the player give them another role. SetMemberInfo supplies the
 * member and preselects a role, and each later choice in the selector goes through OnRoleChanged,
 * which stores it and shows the matching permission text. Confirming sends the stored choice to
 * the backend, then brings the shared records, the member list and the hub into line. One number
 * serves as option index, permission child index and role value, so the three orders must agree.
 * BuildRegimentRoleManageContent makes the objects that OnInit later finds by name.
 */
#include "game/regiment/RegimentRoleManagePanel.hpp"

#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentMemberPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/shop/store/StoreConfirm.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// Filled with designated initialisers, so `uid` and `role` must stay in this order. The role
// travels as its plain number.
struct RegimentRoleChangeParams {
    std::string command = "regiment";
    std::string operation = "changeRole";
    std::string uid;
    int role = 0;
};
BOOST_DESCRIBE_STRUCT(RegimentRoleChangeParams, (), (command, operation, uid, role))

void RegimentRolePlace(engine::GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

}  // namespace

void RegimentRoleManagePanel::OnInit() {
    engine::GameObject* window = GetGameObject()->FindChild("Window");
    // Without a window each control pointer stays null, which is why the other methods test them
    // before use.
    if (!window) return;
    m_Card = RegimentMemberCard::Find(window);
    // Gives null both when the child is missing and when it carries no text.
    auto text = [window](const char* name) -> engine::TextBase* {
        engine::GameObject* go = window->FindChild(name);
        return go ? go->GetComponent<engine::TextBase>() : nullptr;
    };
    m_RoleLabel = text("RoleLabel");
    m_ActivityLabel = text("ActivityLabel");
    if (engine::GameObject* avatar = window->FindChild("Avatar")) m_AvatarButton = avatar->GetComponent<engine::Button>();
    if (engine::GameObject* confirm = window->FindChild("ConfirmButton")) m_ConfirmButton = confirm->GetComponent<engine::Button>();
    if (engine::GameObject* selector = window->FindChild("RoleSelector")) m_RoleSelector = selector->GetComponent<engine::Dropdown>();
    m_AuthContainer = window->FindChild("AuthContainer");
    if (m_AvatarButton)
        m_Listeners.push_back(m_AvatarButton->onClick.AddListener([this] {
            // Reads m_MemberInfo at the click, so one listener serves whichever member was set
            // last.
            if (m_MemberInfo) CommanderPanel::DisplayOtherCommander(m_MemberInfo->userInfo).Forget();
        }));
    if (m_ConfirmButton) m_Listeners.push_back(m_ConfirmButton->onClick.AddListener([this] { OnConfirmButtonClick().Forget(); }));
    // Children are kept in tree order, and RefreshAuthority relies on that position being the
    // role's number.
    if (m_AuthContainer)
        for (int i = 0; i < m_AuthContainer->ChildCount(); ++i) m_AuthObjects.push_back(m_AuthContainer->GetChild(i));
    if (m_RoleSelector) {
        m_RoleSelector->ClearOptions();
        // The order is a rule, not a matter of looks: OnRoleChanged casts the index straight to a
        // role, so moving an entry would assign the wrong one.
        m_RoleSelector->AddOptions({Tr("成员"), Tr("副指挥"), Tr("总指挥")});
        m_Listeners.push_back(m_RoleSelector->onValueChanged.AddListener([this](int index) { OnRoleChanged(index); }));
    }
}

// Takes the member to manage and redraws the panel for them. A null clears the member and returns,
// leaving the previous texts on screen, but confirming then does nothing.
void RegimentRoleManagePanel::SetMemberInfo(std::shared_ptr<RegimentMemberRecord> memberInfo) {
    m_MemberInfo = std::move(memberInfo);
    if (!m_MemberInfo) return;
    m_Card.Show(*m_MemberInfo);
    if (m_ActivityLabel) m_ActivityLabel->SetText(Tr("本周活跃度") + "：" + std::to_string(m_MemberInfo->activity));
    const bool deputy = m_MemberInfo->role == Proto::RegimentRole::DeputyCommander;
    if (m_RoleLabel) m_RoleLabel->SetText(Tr(deputy ? "副指挥" : "成员"));
    // Preselects the other role, since choosing the present one changes nothing. A deputy starts
    // at 0 (成员), anyone else at 1 (副指挥).
    const int start = deputy ? 0 : 1;
    if (m_RoleSelector) {
        m_RoleSelector->SetValueWithoutNotify(start);
        m_RoleSelector->RefreshShownValue();
    }
    // The selector was set without notifying, so the choice is applied here. This also works when
    // there is no selector at all.
    OnRoleChanged(start);
}

void RegimentRoleManagePanel::OnRoleChanged(int index) {
    m_CurrentSelectRole = static_cast<Proto::RegimentRole>(index);
    RefreshAuthority();
}

void RegimentRoleManagePanel::RefreshAuthority() {
    // With role 1 chosen, child 1 is active and children 0 and 2 are hidden.
    for (std::size_t i = 0; i < m_AuthObjects.size(); ++i)
        if (m_AuthObjects[i]) m_AuthObjects[i]->SetActive(static_cast<int>(i) == static_cast<int>(m_CurrentSelectRole));
}

engine::Task<void> RegimentRoleManagePanel::OnConfirmButtonClick() {
    // Member and role are copied before the first wait. If another member is set or another role
    // chosen meanwhile, the request and the updates after it still concern the pair that was
    // confirmed.
    std::shared_ptr<RegimentMemberRecord> member = m_MemberInfo;
    if (!member) co_return;
    const Proto::RegimentRole role = m_CurrentSelectRole;
    if (role == member->role) {
        HintMessagePanel::Info("未发生职务变更");
        co_return;
    }
    // Only handing over the chief's post asks for a second confirmation. Declining sends nothing
    // and leaves the panel open.
    if (role == Proto::RegimentRole::ChiefCommander) {
        auto confirm = StoreConfirmAsync(Tr("总指挥移交"), Tr("总指挥移交确认"));
        const bool confirmed = co_await confirm;
        if (!confirmed) co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<JsonTree>(
        "data", RegimentRoleChangeParams{.uid = member->uid, .role = static_cast<int>(role)}, true, true);
    JsonResponse<JsonTree> response = co_await call;
    if (response.succeed()) {
        // Changed only after the backend accepted, so a refused request leaves the records as they
        // were.
        member->role = role;
        if (role == Proto::RegimentRole::ChiefCommander) {
            // The post has one holder, so the player's own record steps down to deputy as the
            // member takes over.
            if (RegimentPanel::selfMemberInfo) RegimentPanel::selfMemberInfo->role = Proto::RegimentRole::DeputyCommander;
            RegimentPanel::chiefCommanderMemberInfo = member;
        }
        // The records are already updated here, so the list and the hub redraw with the new roles.
        if (RegimentPanel* hub = parentPanel()) {
            if (auto* panel = hub->FindSubPanel<RegimentMemberPanel>())
                if (RegimentMemberScrollView* list = panel->memberList()) list->RefreshDatas().Forget();
            hub->Refresh();
        }
        HintMessagePanel::Info(response.msg.value_or(""));
    } else {
        HintMessagePanel::Error(response.msg.value_or(""));
    }
    // Reached after success and failure alike; only the early exits above keep the panel open.
    Hide();
}

// The object names given here are the ones OnInit searches for. A mismatch raises no error: that
// control simply stays null and its function is skipped.
void BuildRegimentRoleManageContent(engine::GameObject* window) {
    // The window's title and close button, above the content.
    if (engine::GameObject* title = window->FindChild("Title")) RegimentRolePlace(title, {0, 320});
    if (engine::GameObject* close = window->FindChild("CloseButton")) RegimentRolePlace(close, {560, 320});
    MakeRegimentMemberCard(window);
    RegimentRolePlace(MakeLabel("RoleLabel", window, "")->GetGameObject(), {-100, 30});
    RegimentRolePlace(MakeLabel("ActivityLabel", window, "")->GetGameObject(), {100, 30});
    engine::GameObject* selector = engine::GameObject::CreateUI("RoleSelector", window);
    selector->GetRectTransform()->SetSizeDelta({300, 60});
    RegimentRolePlace(selector, {0, -80});
    selector->AddComponent<engine::Image>();
    auto* dropdown = selector->AddComponent<engine::Dropdown>();
    // Only the caption is made here; the options are added in OnInit.
    dropdown->SetCaptionText(MakeLabel("Label", selector, ""));
    engine::GameObject* auth = engine::GameObject::CreateUI("AuthContainer", window);
    RegimentRolePlace(auth, {0, -170});
    // Created in role order, as RefreshAuthority shows them by index. They get no positions of
    // their own, since one at a time is active.
    for (const char* text : {"成员权限", "副指挥权限", "总指挥权限"}) MakeLabel(text, auth, Tr(text));
    RegimentRolePlace(MakeButton("ConfirmButton", window, Tr("确认"))->GetGameObject(), {0, -260});
}

}  // namespace game
