/*
 * Drives the regiment menu, whose buttons either open another screen of the hub or send a
 * "regiment" command to the backend. The regiment, the player's own record and the chief's record
 * are static state of RegimentPanel; this code changes them after an answer arrives and then has
 * the hub refresh. Buttons are known by their position, so the order in
 * BuildRegimentAffairContent, the listeners in OnInit and the visibility rules in OnShow have to
 * agree.
 */
#include "game/regiment/RegimentAffairPanel.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentBuildPanel.hpp"
#include "game/regiment/RegimentInfoPanel.hpp"
#include "game/regiment/RegimentMemberPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/shop/store/StoreConfirm.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// Parameters of a command that concerns the player's own regiment; the callers set only the
// operation, such as "quit". A new field must also be named in the describe macro below to be part
// of the described struct.
struct RegimentAffairParams {
    std::string command = "regiment";
    std::string operation;
};
BOOST_DESCRIBE_STRUCT(RegimentAffairParams, (), (command, operation))

// The player left the regiment: the shared state forgets it.
void RegimentAffairLeave() {
    RegimentPanel::regimentInfo.reset();
    RegimentPanel::selfMemberInfo.reset();
    RegimentPanel::chiefCommanderMemberInfo.reset();
    RegimentPanel::selfRegimentData().regimentId = std::string();
}

void RegimentAffairShow(engine::Button* button, bool show) {
    if (button) button->GetGameObject()->SetActive(show);
}

}  // namespace

// A deputy with one waiting application gets true; a plain member with the same list gets false,
// and so does a player whose own record isn't loaded. Both pointers are tested before they are
// read.
bool RegimentAffairPanel::CheckMemberRedDot() {
    const auto& self = RegimentPanel::selfMemberInfo;
    return RegimentPanel::regimentInfo && self && self->role != Proto::RegimentRole::Member &&
           !RegimentPanel::regimentInfo->applications.empty();
}

void RegimentAffairPanel::OnInit() {
    engine::GameObject* root = GetGameObject()->Find("Window/Buttons");
    // Without the button root the menu stays empty, and the size checks elsewhere then skip the
    // work on single buttons.
    if (!root) return;
    // Indices follow child order, and a child without a Button takes no index, so the buttons
    // after it move down by one.
    for (int i = 0; i < root->ChildCount(); ++i)
        if (auto* button = root->GetChild(i)->GetComponent<engine::Button>()) m_Buttons.push_back(button);
    if (engine::GameObject* dot = root->Find("MemberButton/RedDot")) m_MemberRedDot = dot->GetComponent<RedDot>();
    // Every button gets this listener besides its own action, so any choice also closes the menu.
    for (engine::Button* button : m_Buttons) m_Listeners.push_back(button->onClick.AddListener([this] { Hide(); }));
    // The listener copies show, because it runs long after this lambda's arguments are gone. A
    // missing index is skipped, and a press without a hub opens nothing.
    auto open = [this](std::size_t index, auto show) {
        if (index < m_Buttons.size())
            m_Listeners.push_back(m_Buttons[index]->onClick.AddListener([this, show] {
                if (RegimentPanel* hub = parentPanel()) show(hub);
            }));
    };
    open(0, [](RegimentPanel* hub) { hub->ShowSubPanel<RegimentMemberPanel>(); });
    open(1, [](RegimentPanel* hub) { hub->ShowSubPanel<RegimentBuildPanel>(); });
    open(2, [](RegimentPanel* hub) { hub->ShowSubPanel<RegimentInfoPanel>(); });
    // Leave, disband and take over are wired together or not at all: with only five buttons, none
    // of the three gets its action.
    if (m_Buttons.size() > 5) {
        m_Listeners.push_back(m_Buttons[3]->onClick.AddListener([this] { Quit().Forget(); }));
        m_Listeners.push_back(m_Buttons[4]->onClick.AddListener([this] { Disband().Forget(); }));
        m_Listeners.push_back(m_Buttons[5]->onClick.AddListener([this] { OnTakeOverButton(); }));
    }
}

void RegimentAffairPanel::OnShow() {
    m_SelfMemberInfo = RegimentPanel::selfMemberInfo;
    if (m_Buttons.size() > 5) {
        // Offered only while no chief is known, whatever the player's own role.
        RegimentAffairShow(m_Buttons[5], !RegimentPanel::chiefCommanderMemberInfo);
        // A player without a record is treated as a plain member. A member then sees leave only, a
        // deputy sees information and leave, and the chief sees information and disband; leave and
        // disband are never shown together.
        const Proto::RegimentRole role = m_SelfMemberInfo ? m_SelfMemberInfo->role : Proto::RegimentRole::Member;
        RegimentAffairShow(m_Buttons[2], role != Proto::RegimentRole::Member);
        RegimentAffairShow(m_Buttons[3], role != Proto::RegimentRole::ChiefCommander);
        RegimentAffairShow(m_Buttons[4], role == Proto::RegimentRole::ChiefCommander);
    }
    RefreshMemberRedDot();
}

void RegimentAffairPanel::RefreshMemberRedDot() {
    if (m_MemberRedDot) m_MemberRedDot->SetIsShow(CheckMemberRedDot());
}

// Asks first, then sends the command. The shared state is cleared only after a successful answer,
// so a cancelled or refused request leaves the regiment as it was.
engine::Task<void> RegimentAffairPanel::Quit() {
    RegimentPanel* hub = parentPanel();
    auto confirm = StoreConfirmAsync(Tr("提示"), Tr("退出战团确认"));
    const bool confirmed = co_await confirm;
    if (!confirmed) co_return;
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("data", RegimentAffairParams{.operation = "quit"}, true, true);
    JsonResponse<JsonTree> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Error(response.msg.value_or(""));
        co_return;
    }
    // Comes before Refresh, so that the hub refreshes from a state without a regiment.
    RegimentAffairLeave();
    if (hub) hub->Refresh();
    HintMessagePanel::Info(response.msg.value_or(""));
}

engine::Task<void> RegimentAffairPanel::Disband() {
    // The button's visibility was settled in OnShow, so the role is tested again at the press,
    // before any question is asked.
    if (!RegimentPanel::selfMemberInfo || RegimentPanel::selfMemberInfo->role != Proto::RegimentRole::ChiefCommander) co_return;
    RegimentPanel* hub = parentPanel();
    auto confirm = StoreConfirmAsync(Tr("提示"), Tr("解散战团确认"));
    const bool confirmed = co_await confirm;
    if (!confirmed) co_return;
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("data", RegimentAffairParams{.operation = "disband"}, true, true);
    JsonResponse<JsonTree> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Error(response.msg.value_or(""));
        co_return;
    }
    RegimentAffairLeave();
    if (hub) hub->Refresh();
    HintMessagePanel::Info(response.msg.value_or(""));
}

void RegimentAffairPanel::OnTakeOverButton() {
    // The menu hides itself on the press: the take-over runs on the hub's life.
    RegimentPanel* hub = parentPanel();
    engine::Ref<RegimentPanel> watched = hub;
    // The box's callback runs at some later moment; if the hub has gone by then, no command is
    // sent.
    MessageBox::Show(Tr("接手战团"), Tr("成为总指挥"), [this, watched] {
        if (watched) TakeOver().Forget();
    });
}

engine::Task<void> RegimentAffairPanel::TakeOver() {
    // A chief may have become known since the menu was shown; in that case the attempt ends here
    // without a request.
    if (RegimentPanel::chiefCommanderMemberInfo) {
        HintMessagePanel::Error("无法接管战团");
        co_return;
    }
    RegimentPanel* hub = parentPanel();
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("data", RegimentAffairParams{.operation = "takeOver"}, true, true);
    JsonResponse<JsonTree> response = co_await call;
    // Read after the wait, so the code below works on the regiment as it is now and not as it was
    // when the request left.
    std::shared_ptr<RegimentInfo> info = RegimentPanel::regimentInfo;
    if (response.succeed()) {
        HintMessagePanel::Info(response.msg.value_or(""));
        if (RegimentPanel::selfMemberInfo) {
            RegimentPanel::selfMemberInfo->role = Proto::RegimentRole::ChiefCommander;
            // Both pointers now share one record, so a later change of role through either is seen
            // through both.
            RegimentPanel::chiefCommanderMemberInfo = RegimentPanel::selfMemberInfo;
        }
        if (hub) hub->Refresh();
        co_return;
    }
    HintMessagePanel::Error(response.msg.value_or(""));
    // A refusal may carry the record of a member who holds the post. Only its uid is used: if it
    // is "u7", the local member "u7" is made chief and stored, and the next OnShow hides the
    // take-over button. Empty data, a record that can't be parsed, an empty uid or an unknown
    // member leaves the state unchanged.
    if (response.data.IsNull() || !info) co_return;
    auto chief = engine::json::FromJson<Proto::RegimentMemberInfo>(response.data.text);
    if (!chief.Ok() || chief.Get().uid.empty()) co_return;
    std::shared_ptr<Proto::RegimentMemberInfo> member = info->FindMember(chief.Get().uid);
    if (!member) co_return;
    member->role = Proto::RegimentRole::ChiefCommander;
    RegimentPanel::chiefCommanderMemberInfo = member;
    if (hub) hub->Refresh();
}

void BuildRegimentAffairContent(engine::GameObject* window) {
    // The window's title and close button, above the content.
    if (engine::GameObject* title = window->FindChild("Title")) title->GetRectTransform()->SetAnchoredPosition({0, 320});
    if (engine::GameObject* close = window->FindChild("CloseButton")) close->GetRectTransform()->SetAnchoredPosition({560, 320});
    engine::GameObject* buttons = engine::GameObject::CreateUI("Buttons", window);
    float y = 220;
    struct Entry {
        const char* name;
        const char* caption;
    };
    // This order gives the button indices 0 to 5. Starting at 220 and stepping down by 90, they
    // stand at 220, 130, 40, -50, -140 and -230.
    for (const Entry& e : {Entry{"MemberButton", "战团成员"}, Entry{"BuildButton", "战团建筑"}, Entry{"InfoButton", "战团信息"},
                           Entry{"QuitButton", "退出战团"}, Entry{"DisbandButton", "解散战团"}, Entry{"TakeOverButton", "接手战团"}}) {
        engine::GameObject* go = MakeButton(e.name, buttons, Tr(e.caption))->GetGameObject();
        go->GetRectTransform()->SetAnchoredPosition({0, y});
        y -= 90;
    }
    // OnInit finds this object as "MemberButton/RedDot", so both names must stay the same there.
    // The component sits on the holder and is given the child mark as the object it works on.
    engine::GameObject* holder = engine::GameObject::CreateUI("RedDot", buttons->FindChild("MemberButton"));
    engine::Text* mark = MakeLabel("Dot", holder, "●");
    holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
}

}  // namespace game
