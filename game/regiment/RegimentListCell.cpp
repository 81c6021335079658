/*
 * Builds one card of the regiment list, fills it from a shared RegimentInfo and sends the player's
 * application. Create lays out named children, and Initialize finds them by those names.
 * UpdateContent can be called again and again with other records as the card is reused. Join
 * therefore holds on to the record shown at the press and redraws the card only if it still shows
 * that record.
 */
#include "game/regiment/RegimentListCell.hpp"

#include <algorithm>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/net/JsonTree.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentAvatarItem.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// Only `id`, the regiment applied to, is set per request.
struct RegimentListCellApplyParams {
    std::string command = "regiment";
    std::string operation = "apply";
    std::string id;
};
BOOST_DESCRIBE_STRUCT(RegimentListCellApplyParams, (), (command, operation, id))

void RegimentListCellLabel(const char* name, engine::GameObject* parent, engine::Vector2 at) {
    MakeLabel(name, parent, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at);
}

void RegimentListCellSet(engine::TextBase* label, const std::string& text) {
    if (label) label->SetText(text);
}

// True when `uid` is among the regiment's pending applicants; it decides both the button's state
// and whether Join sends anything.
bool RegimentListCellApplied(const RegimentInfo& info, const std::string& uid) {
    return std::find(info.applications.begin(), info.applications.end(), uid) != info.applications.end();
}

}  // namespace

RegimentCell* RegimentCell::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("RegimentCell", parent);
    go->GetRectTransform()->SetSizeDelta({1050, 160});
    go->AddComponent<engine::Image>();
    engine::GameObject* avatar = engine::GameObject::CreateUI("AvatarItem", go);
    avatar->GetRectTransform()->SetAnchoredPosition({-460, 0});
    avatar->AddComponent<RegimentAvatarItem>();
    RegimentListCellLabel("NameLabel", go, {-300, 50});
    RegimentListCellLabel("LevelLabel", go, {-100, 50});
    RegimentListCellLabel("ChiefNameLabel", go, {-300, 0});
    RegimentListCellLabel("MemberCountLabel", go, {-100, 0});
    RegimentListCellLabel("ActivityLabel", go, {100, 0});
    RegimentListCellLabel("NoticeLabel", go, {-200, -50});
    MakeButton("JoinButton", go, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({420, 0});
    // Added after the children: Initialize searches for them just once, so it must not run before
    // they exist.
    return go->AddComponent<RegimentCell>();
}

// Reached from Awake and from UpdateContent, whichever comes first. The flag keeps a second call
// from adding another click listener, which would start Join twice for one press.
void RegimentCell::Initialize() {
    if (m_Initialized) return;
    m_Initialized = true;
    engine::GameObject* go = GetGameObject();
    auto text = [go](const char* name) -> engine::TextBase* {
        engine::GameObject* found = go->FindChild(name);
        return found ? found->GetComponent<engine::TextBase>() : nullptr;
    };
    m_NameLabel = text("NameLabel");
    m_ChiefNameLabel = text("ChiefNameLabel");
    m_LevelLabel = text("LevelLabel");
    m_MemberCountLabel = text("MemberCountLabel");
    m_ActivityLabel = text("ActivityLabel");
    m_NoticeLabel = text("NoticeLabel");
    if (engine::GameObject* avatar = go->FindChild("AvatarItem")) m_AvatarItem = avatar->GetComponent<RegimentAvatarItem>();
    if (engine::GameObject* join = go->FindChild("JoinButton")) {
        m_JoinButton = join->GetComponent<engine::Button>();
        if (engine::GameObject* label = join->FindChild("Label")) m_JoinButtonLabel = label->GetComponent<engine::TextBase>();
    }
    if (m_JoinButton) m_JoinClick = m_JoinButton->onClick.AddListener([this] { Join().Forget(); });
    // The card goes on using the object that is current at this moment.
    m_GameData = GameData::current;
}

// A null record is stored too: the labels keep their old text, and Join then returns without doing
// anything.
void RegimentCell::UpdateContent(std::shared_ptr<RegimentInfo> info) {
    Initialize();
    m_Info = std::move(info);
    if (!m_Info) return;
    const RegimentInfo& r = *m_Info;
    RegimentListCellSet(m_NameLabel, r.name);
    std::string chief = Tr("无");
    for (const auto& m : r.members)
        if (m && m->role == Proto::RegimentRole::ChiefCommander) {
            // A chief without a name (no details, none stored) reads as none too.
            if (!m->userInfo.username.empty()) chief = m->userInfo.username;
            break;
        }
    RegimentListCellSet(m_ChiefNameLabel, Tr("总指挥") + "：" + chief);
    RegimentListCellSet(m_LevelLabel, r.GetLevelString());
    RegimentListCellSet(m_MemberCountLabel,
                        Tr("成员") + "：" + std::to_string(r.members.size()) + "/" + std::to_string(r.memberCapacity()));
    RegimentListCellSet(m_ActivityLabel, Tr("活跃度") + "：" + std::to_string(r.activity));
    RegimentListCellSet(m_NoticeLabel, r.GetRecruitNotice());
    if (m_JoinButton) {
        // A player who is in a regiment sees no button at all. For others it stays visible, but is
        // disabled and relabelled once their application is pending.
        const bool joined = m_GameData && m_GameData->regimentData.isJoined();
        m_JoinButton->GetGameObject()->SetActive(!joined);
        const bool applied = m_GameData && RegimentListCellApplied(r, m_GameData->uid);
        RegimentListCellSet(m_JoinButtonLabel, Tr(applied ? "申请中" : "加入"));
        m_JoinButton->SetInteractable(!applied);
    }
    if (m_AvatarItem) m_AvatarItem->SetAvatar(r.avatar);
}

engine::Task<void> RegimentCell::Join() {
    if (!m_Info || !m_GameData) co_return;
    // Keeps the record alive through the wait, during which UpdateContent may give this card
    // another one.
    std::shared_ptr<RegimentInfo> info = m_Info;
    const std::string uid = m_GameData->uid;
    if (RegimentListCellApplied(*info, uid)) {
        HintMessagePanel::Info("请勿重复申请");
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("data", RegimentListCellApplyParams{.id = info->id}, true, true);
    JsonResponse<JsonTree> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Error(response.msg.value_or(""));
        co_return;
    }
    // The applicant is added locally after success, so the pending state shows without fetching
    // the list again. The record is shared, so its other holders see the change as well.
    info->applications.push_back(uid);
    // If the card has moved on to another regiment, redrawing it with `info` would show the wrong
    // one; the application is still noted in its own record.
    if (m_Info == info) UpdateContent(info);
}

}  // namespace game
