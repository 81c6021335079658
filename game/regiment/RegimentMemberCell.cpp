/*
 * Builds the rows of the regiment's member list and runs the list that feeds them. RefreshDatas
 * shows regimentInfo->members at once, fetches details for the other members, writes them into the
 * same shared records, then sorts and shows them again. A cell holds a pointer to its record, so
 * comparing it with RegimentPanel::selfMemberInfo finds the player's own row, and the role in that
 * static decides which buttons appear. A confirmed removal erases the record from the shared list
 * and has the member screen reload it.
 */
#include "game/regiment/RegimentMemberCell.hpp"

#include <algorithm>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentMemberPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/RegimentRoleManagePanel.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/social/chat/ChatService.hpp"
#include "game/shop/store/StoreConfirm.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// Asks for the details of many members in one call: uid is a list here, and RefreshDatas decodes
// the reply as a vector of records.
struct RegimentMemberCellDetailParams {
    std::string command = "regiment";
    std::string operation = "fetchMemberDetailInfo";
    std::vector<std::string> uid;
};
// Reflection sees only the members named here, so a new field must be added to this list as well.
BOOST_DESCRIBE_STRUCT(RegimentMemberCellDetailParams, (), (command, operation, uid))

struct RegimentMemberCellRemoveParams {
    std::string command = "regiment";
    std::string operation = "remove";
    std::string uid;
};
BOOST_DESCRIBE_STRUCT(RegimentMemberCellRemoveParams, (), (command, operation, uid))

constexpr engine::Color REGIMENT_MEMBER_OFFLINE_COLOR{0.6f, 0.6f, 0.6f, 1.0f};
constexpr engine::Color REGIMENT_MEMBER_ONLINE_COLOR{0.3f, 0.9f, 0.4f, 1.0f};

// Gives null for a missing child as well as for a child without a text component; callers test the
// result before using it.
engine::TextBase* RegimentMemberCellText(engine::GameObject* go, const char* name) {
    engine::GameObject* found = go->FindChild(name);
    return found ? found->GetComponent<engine::TextBase>() : nullptr;
}

void RegimentMemberCellLabel(const char* name, engine::GameObject* parent, engine::Vector2 at) {
    MakeLabel(name, parent, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at);
}

// Until a fetch has set selfMemberInfo the player counts as a plain Member, which keeps the role
// and remove buttons hidden in UpdateContent.
Proto::RegimentRole RegimentMemberCellOwnRole() {
    return RegimentPanel::selfMemberInfo ? RegimentPanel::selfMemberInfo->role : Proto::RegimentRole::Member;
}

}  // namespace

RegimentMemberCard RegimentMemberCard::Find(engine::GameObject* go) {
    RegimentMemberCard card;
    if (engine::GameObject* avatar = go->FindChild("Avatar")) card.avatar = avatar->GetComponent<engine::Image>();
    card.name = RegimentMemberCellText(go, "NameLabel");
    card.level = RegimentMemberCellText(go, "LevelLabel");
    card.online = RegimentMemberCellText(go, "OnlineStatusLabel");
    return card;
}

void RegimentMemberCard::Show(const RegimentMemberRecord& member) const {
    if (name) name->SetText(member.userInfo.username);
    // An empty avatar name is replaced before the load, so the loader is not asked for a sprite
    // without a name.
    if (avatar) AsyncLoadExtensions::LoadSprite(avatar, member.userInfo.avatar.empty() ? "Avatar01" : member.userInfo.avatar, "Avatar01");
    if (level) level->SetText("Lv." + std::to_string(member.commanderLevel));
    // The online label is handled last, so a card without one can leave here with its other parts
    // already filled.
    if (!online) return;
    if (member.onlineStatus == 0) {
        online->SetText(Tr("离线"));
        online->SetColor(REGIMENT_MEMBER_OFFLINE_COLOR);
    } else if (member.onlineStatus == 1) {
        online->SetText(Tr("在线"));
        online->SetColor(REGIMENT_MEMBER_ONLINE_COLOR);
    }
}

void MakeRegimentMemberCard(engine::GameObject* go) {
    engine::GameObject* avatar = engine::GameObject::CreateUI("Avatar", go);
    avatar->GetRectTransform()->SetAnchoredPosition({-450, 0});
    avatar->GetRectTransform()->SetSizeDelta({100, 100});
    avatar->AddComponent<engine::Image>();
    // The button sits on the avatar image's own object, which is why Initialize looks it up under
    // the name "Avatar".
    avatar->AddComponent<engine::Button>();
    RegimentMemberCellLabel("NameLabel", go, {-300, 30});
    RegimentMemberCellLabel("LevelLabel", go, {-300, -30});
    RegimentMemberCellLabel("OnlineStatusLabel", go, {-100, -30});
}

std::string RegimentMemberRoleText(Proto::RegimentRole role) {
    switch (role) {
        case Proto::RegimentRole::DeputyCommander: return Tr("副指挥");
        case Proto::RegimentRole::ChiefCommander: return Tr("总指挥");
        default: return Tr("成员");
    }
}

RegimentMemberCell* RegimentMemberCell::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("RegimentMemberCell", parent);
    go->GetRectTransform()->SetSizeDelta({1050, 130});
    go->AddComponent<engine::Image>();
    MakeRegimentMemberCard(go);
    RegimentMemberCellLabel("RoleLabel", go, {-100, 30});
    RegimentMemberCellLabel("ActivityLabel", go, {100, 0});
    MakeButton("RoleManageButton", go, Tr("职务管理"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition({300, 0});
    MakeButton("RemoveButton", go, Tr("移除"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition({450, 0});
    // The component goes on last, so the children exist by the time Initialize looks them up by
    // name.
    return go->AddComponent<RegimentMemberCell>();
}

void RegimentMemberCell::Initialize() {
    // Both Awake and UpdateContent come here, whichever is first. Without the flag the listeners
    // would be added twice, and one click on remove would ask for confirmation twice.
    if (m_Initialized) return;
    m_Initialized = true;
    engine::GameObject* go = GetGameObject();
    m_Card = RegimentMemberCard::Find(go);
    m_RoleLabel = RegimentMemberCellText(go, "RoleLabel");
    m_ActivityLabel = RegimentMemberCellText(go, "ActivityLabel");
    auto button = [go](const char* name) -> engine::Button* {
        engine::GameObject* found = go->FindChild(name);
        return found ? found->GetComponent<engine::Button>() : nullptr;
    };
    m_AvatarButton = button("Avatar");
    m_RoleManageButton = button("RoleManageButton");
    m_RemoveButton = button("RemoveButton");
    if (m_AvatarButton) m_Listeners.push_back(m_AvatarButton->onClick.AddListener([this] { OnAvatarClick(); }));
    if (m_RoleManageButton) m_Listeners.push_back(m_RoleManageButton->onClick.AddListener([this] { OnRoleManagerButtonClick(); }));
    if (m_RemoveButton) m_Listeners.push_back(m_RemoveButton->onClick.AddListener([this] { OnRemoveButtonClick().Forget(); }));
}

void RegimentMemberCell::UpdateContent(std::shared_ptr<RegimentMemberRecord> itemData) {
    Initialize();
    m_MemberInfo = std::move(itemData);
    if (!m_MemberInfo) return;
    const RegimentMemberRecord& m = *m_MemberInfo;
    // Compares pointers, not uids: this works because selfMemberInfo is the very object held in
    // regimentInfo->members. A copied record would lose its own-name colour and its protection
    // from the remove button.
    const bool self = m_MemberInfo == RegimentPanel::selfMemberInfo;
    m_Card.Show(m);
    if (m_Card.name) m_Card.name->SetColor(self ? ChatMsgItem::SELF_NAME_COLOR : ChatMsgItem::OTHER_NAME_COLOR);
    if (m_ActivityLabel) m_ActivityLabel->SetText(Tr("本周活跃度") + "：" + std::to_string(m.activity));
    if (m_RoleLabel) m_RoleLabel->SetText(RegimentMemberRoleText(m.role));
    const Proto::RegimentRole own = RegimentMemberCellOwnRole();
    using R = Proto::RegimentRole;
    if (m_RoleManageButton) m_RoleManageButton->GetGameObject()->SetActive(own == R::ChiefCommander && m.role != R::ChiefCommander);
    // A Member can be removed by a deputy or the chief, a deputy by the chief alone, and a chief's
    // row matches neither branch and stays false. So a deputy sees the remove button on plain
    // members but not on another deputy.
    bool removable = false;
    if (m.role == R::Member) removable = own != R::Member;
    else if (m.role == R::DeputyCommander) removable = own == R::ChiefCommander;
    if (m_RemoveButton) m_RemoveButton->GetGameObject()->SetActive(removable && !self);
}

void RegimentMemberCell::OnAvatarClick() {
    if (m_MemberInfo) CommanderPanel::DisplayOtherCommander(m_MemberInfo->userInfo).Forget();
}

void RegimentMemberCell::OnRoleManagerButtonClick() {
    RegimentPanel* hub = UIManager::FindPanel<RegimentPanel>();
    if (!hub || !m_MemberInfo) return;
    if (auto* panel = hub->ShowSubPanel<RegimentRoleManagePanel>()) panel->SetMemberInfo(m_MemberInfo);
}

engine::Task<void> RegimentMemberCell::OnRemoveButtonClick() {
    // Takes its own reference before the first wait, since the list may give this cell another
    // record while the dialog is open; the confirmed player must be the one removed.
    std::shared_ptr<RegimentMemberRecord> member = m_MemberInfo;
    if (!member) co_return;
    auto confirm = StoreConfirmAsync(Tr("提示"), Tr("战团移除成员确认"));
    const bool confirmed = co_await confirm;
    if (!confirmed) co_return;
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("data", RegimentMemberCellRemoveParams{.uid = member->uid}, true, true);
    JsonResponse<JsonTree> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Error(response.msg.value_or(""));
        co_return;
    }
    // Erases by pointer, so only this exact record goes. If the regiment was loaded anew during
    // the call, its records are other objects and nothing matches.
    if (RegimentPanel::regimentInfo) std::erase(RegimentPanel::regimentInfo->members, member);
    // Finds the hub and the member screen afresh instead of going through this cell, as either may
    // have closed during the waits.
    if (RegimentPanel* hub = UIManager::FindPanel<RegimentPanel>())
        if (auto* panel = hub->FindSubPanel<RegimentMemberPanel>())
            if (RegimentMemberScrollView* list = panel->memberList()) list->RefreshDatas().Forget();
}

int RegimentMemberScrollView::SortFunction(const RegimentMemberRecord& x, const RegimentMemberRecord& y) {
    // Role outweighs the rest: a deputy of level 10 goes before a plain member of level 60. Level
    // and activity count only between equals.
    if (x.role != y.role) return x.role > y.role ? -1 : 1;
    if (x.commanderLevel != y.commanderLevel) return x.commanderLevel > y.commanderLevel ? -1 : 1;
    if (x.activity != y.activity) return x.activity > y.activity ? -1 : 1;
    return 0;
}

engine::Task<void> RegimentMemberScrollView::RefreshDatas() {
    std::shared_ptr<RegimentInfo> info = RegimentPanel::regimentInfo;
    if (!info) {
        UpdateContents({});
        co_return;
    }
    // Shows what is already known first, so the list is filled while the call runs.
    UpdateContents(info->members);
    m_UIDs.clear();
    // The player's own record is left out because RegimentPanel's fetch fills it from the local
    // game data. If nobody else remains, no call is made.
    for (const auto& m : info->members)
        if (m && m != RegimentPanel::selfMemberInfo) m_UIDs.push_back(m->uid);
    if (m_UIDs.empty()) co_return;
    // Tested after the wait before the view is touched; the records themselves are updated even if
    // the view is gone, since info keeps them alive.
    engine::Ref<RegimentMemberScrollView> self = this;
    auto call = TcbUtil::CallFunctionAsync<std::vector<RegimentMemberRecord>>("data", RegimentMemberCellDetailParams{.uid = m_UIDs},
                                                                               true, false);
    JsonResponse<std::vector<RegimentMemberRecord>> details = co_await call;
    if (!details.succeed()) co_return;
    for (const RegimentMemberRecord& d : details.data) {
        // Matches by uid, not by position in the reply, and skips a player who is no longer among
        // the members.
        std::shared_ptr<RegimentMemberRecord> m = info->FindMember(d.uid);
        if (!m) continue;
        // Copies field by field into the existing record; replacing the object would break the
        // pointers held by the cells, selfMemberInfo and chiefCommanderMemberInfo. The role is not
        // taken from the reply.
        m->onlineStatus = d.onlineStatus;
        m->userInfo = d.userInfo;
        m->commanderLevel = d.commanderLevel;
        m->activity = d.activity;
    }
    std::stable_sort(info->members.begin(), info->members.end(), [](const auto& a, const auto& b) {
        return a && b && SortFunction(*a, *b) < 0;
    });
    if (self) UpdateContents(info->members);
}

}  // namespace game
