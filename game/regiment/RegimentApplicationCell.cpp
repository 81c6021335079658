/*
 * Shows the waiting applications to a regiment and sends the answers, one by one from a cell or
 * for the whole list from the scroll view. RegimentInfo in RegimentPanel holds only the
 * applicants' uids; the list fetches the full records for them, and each cell is bound to one
 * record. After an answer the local members and applications are adjusted by hand, then the list
 * and the red dot are brought up to date.
 */
#include "game/regiment/RegimentApplicationCell.hpp"

#include <algorithm>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentMemberPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Asks for the records of many applicants at once, so uid is a list here, unlike in the struct for
// a single answer.
struct RegimentApplicationDetailParams {
    std::string command = "regiment";
    std::string operation = "fetchMemberDetailInfo";
    std::vector<std::string> uid;
};
BOOST_DESCRIBE_STRUCT(RegimentApplicationDetailParams, (), (command, operation, uid))

struct RegimentApplicationOneParams {
    std::string command = "regiment";
    std::string operation;
    std::string uid;
};
BOOST_DESCRIBE_STRUCT(RegimentApplicationOneParams, (), (command, operation, uid))

struct RegimentApplicationAllParams {
    // Has no uid: the operations are again "accept" and "refuse", and the absence of that field is
    // what sets an answer to the whole list apart from an answer to one applicant.
    std::string command = "regiment";
    std::string operation;
};
BOOST_DESCRIBE_STRUCT(RegimentApplicationAllParams, (), (command, operation))

RegimentMemberPanel* RegimentApplicationMemberPanel() {
    // Gives null when the hub or its member screen can't be found, as an answer may arrive after
    // the player has moved on; callers then skip the update.
    RegimentPanel* hub = UIManager::FindPanel<RegimentPanel>();
    return hub ? hub->FindSubPanel<RegimentMemberPanel>() : nullptr;
}

void RegimentApplicationRefreshDot() {
    if (RegimentMemberPanel* panel = RegimentApplicationMemberPanel()) panel->RefreshApplicationRedDot();
}

}  // namespace

RegimentApplicationCell* RegimentApplicationCell::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("RegimentApplicationCell", parent);
    go->GetRectTransform()->SetSizeDelta({1050, 130});
    go->AddComponent<engine::Image>();
    MakeRegimentMemberCard(go);
    MakeButton("AcceptButton", go, Tr("同意"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition({300, 0});
    MakeButton("RefuseButton", go, Tr("拒绝"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition({450, 0});
    return go->AddComponent<RegimentApplicationCell>();
}

// Runs its body once. UpdateContent calls it on every binding, and without the guard each
// rebinding would add the listeners again, so one press would send several answers.
void RegimentApplicationCell::Initialize() {
    if (m_Initialized) return;
    m_Initialized = true;
    engine::GameObject* go = GetGameObject();
    m_Card = RegimentMemberCard::Find(go);
    auto button = [go](const char* name) -> engine::Button* {
        engine::GameObject* found = go->FindChild(name);
        return found ? found->GetComponent<engine::Button>() : nullptr;
    };
    m_AvatarButton = button("Avatar");
    m_AcceptButton = button("AcceptButton");
    m_RefuseButton = button("RefuseButton");
    if (m_AvatarButton)
        m_Listeners.push_back(m_AvatarButton->onClick.AddListener([this] {
            // The record is read at the press, not when the listener is added, so a reused cell
            // opens the commander it shows now.
            if (m_MemberInfo) CommanderPanel::DisplayOtherCommander(m_MemberInfo->userInfo).Forget();
        }));
    if (m_AcceptButton) m_Listeners.push_back(m_AcceptButton->onClick.AddListener([this] { OnAcceptButtonClick().Forget(); }));
    if (m_RefuseButton) m_Listeners.push_back(m_RefuseButton->onClick.AddListener([this] { OnRefuseButtonClick().Forget(); }));
}

void RegimentApplicationCell::UpdateContent(std::shared_ptr<RegimentMemberRecord> itemData) {
    Initialize();
    m_MemberInfo = std::move(itemData);
    // A null record leaves the card's drawing alone; the buttons then do nothing, since their
    // handlers test m_MemberInfo.
    if (m_MemberInfo) m_Card.Show(*m_MemberInfo);
}

engine::Task<void> RegimentApplicationCell::OnAcceptButtonClick() { return AnswerAsync(true); }

engine::Task<void> RegimentApplicationCell::OnRefuseButtonClick() { return AnswerAsync(false); }

// A refused answer still takes the application out of the local list.
engine::Task<void> RegimentApplicationCell::AnswerAsync(bool accept) {
    // Held locally because the cell may be bound to another applicant during the wait; the answer
    // must still apply to the one it was sent for.
    std::shared_ptr<RegimentMemberRecord> applicant = m_MemberInfo;
    if (!applicant) co_return;
    // Accepting the applicant "u7" sends command "regiment", operation "accept" and uid "u7".
    auto call = TcbUtil::CallFunctionAsync<JsonTree>(
        "data", RegimentApplicationOneParams{.operation = accept ? "accept" : "refuse", .uid = applicant->uid}, true, true);
    JsonResponse<JsonTree> response = co_await call;
    // Taken after the wait; if the player has no regiment by then, the local lists are left alone.
    std::shared_ptr<RegimentInfo> info = RegimentPanel::regimentInfo;
    if (response.succeed()) {
        // The record the cell was showing becomes the member entry itself, so no further fetch is
        // needed.
        if (accept && info) info->members.push_back(applicant);
    } else {
        HintMessagePanel::Error(response.msg.value_or(""));
    }
    if (info) std::erase(info->applications, applicant->uid);
    if (RegimentMemberPanel* panel = RegimentApplicationMemberPanel())
        if (RegimentApplicationScrollView* list = panel->applicationList()) list->RefreshDatas().Forget();
    // Comes after the erase, so that the dot is refreshed against the shortened list.
    RegimentApplicationRefreshDot();
}

// The two buttons and the empty hint are siblings of this view, so they are looked up under its
// parent. Each is optional, and the hint starts hidden until the first contents arrive.
void RegimentApplicationScrollView::Initialize() {
    if (m_Initialized) return;
    m_Initialized = true;
    engine::GameObject* parent = GetGameObject()->Parent();
    if (!parent) return;
    auto button = [parent](const char* name) -> engine::Button* {
        engine::GameObject* found = parent->FindChild(name);
        return found ? found->GetComponent<engine::Button>() : nullptr;
    };
    m_AcceptAllButton = button("AcceptAllButton");
    m_RefuseAllButton = button("RefuseAllButton");
    m_EmptyHint = parent->FindChild("EmptyHint");
    if (m_AcceptAllButton) m_Listeners.push_back(m_AcceptAllButton->onClick.AddListener([this] { AcceptAll().Forget(); }));
    if (m_RefuseAllButton) m_Listeners.push_back(m_RefuseAllButton->onClick.AddListener([this] { RefuseAll().Forget(); }));
    if (m_EmptyHint) m_EmptyHint->SetActive(false);
}

void RegimentApplicationScrollView::UpdateContents(std::vector<std::shared_ptr<RegimentMemberRecord>> items) {
    RecordGridView::UpdateContents(std::move(items));
    // Goes by m_MemberInfos, because items has already been moved from.
    if (m_EmptyHint) m_EmptyHint->SetActive(m_MemberInfos.empty());
}

engine::Task<void> RegimentApplicationScrollView::RefreshDatas() {
    // Cleared before the request, so records of the previous fetch don't mix with the new ones.
    m_MemberInfos.clear();
    std::shared_ptr<RegimentInfo> info = RegimentPanel::regimentInfo;
    // With nothing to ask about, the empty list is shown at once and no request is made.
    if (!info || info->applications.empty()) {
        UpdateContents(m_MemberInfos);
        co_return;
    }
    // The view can disappear during the wait. Members may be touched again only after the test of
    // self that follows it.
    engine::Ref<RegimentApplicationScrollView> self = this;
    auto call = TcbUtil::CallFunctionAsync<std::vector<RegimentMemberRecord>>(
        "data", RegimentApplicationDetailParams{.uid = info->applications}, true, false);
    JsonResponse<std::vector<RegimentMemberRecord>> details = co_await call;
    if (!self) co_return;
    if (details.succeed())
        for (RegimentMemberRecord& d : details.data) m_MemberInfos.push_back(std::make_shared<RegimentMemberRecord>(std::move(d)));
    // Passed as a copy, so m_MemberInfos itself isn't moved from.
    UpdateContents(m_MemberInfos);
}

engine::Task<void> RegimentApplicationScrollView::AcceptAll() { return AnswerAllAsync(true); }

engine::Task<void> RegimentApplicationScrollView::RefuseAll() { return AnswerAllAsync(false); }

// Whatever the answer, the local list is emptied afterwards.
engine::Task<void> RegimentApplicationScrollView::AnswerAllAsync(bool accept) {
    // This reference is kept across the wait, so the result is applied to the regiment the request
    // was made for, even if the shared pointer has changed meanwhile.
    std::shared_ptr<RegimentInfo> info = RegimentPanel::regimentInfo;
    if (!info || info->applications.empty()) {
        HintMessagePanel::Info("无待处理申请");
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("data", RegimentApplicationAllParams{.operation = accept ? "accept" : "refuse"},
                                                     true, true);
    JsonResponse<JsonTree> response = co_await call;
    if (response.succeed()) HintMessagePanel::Info(response.msg.value_or(""));
    else HintMessagePanel::Error(response.msg.value_or(""));
    // Only an accepting answer can bring in members, and its data is parsed only when it starts as
    // a JSON array. With three applications and an array of two records, two members are added and
    // all three applications are cleared below. This doesn't depend on succeed(), so records that
    // come with an error message are added too.
    if (accept && !response.data.IsNull() && response.data.text.front() == '[') {
        auto joined = engine::json::FromJson<std::vector<RegimentMemberRecord>>(response.data.text);
        if (joined.Ok())
            for (RegimentMemberRecord& m : joined.Get()) info->members.push_back(std::make_shared<RegimentMemberRecord>(std::move(m)));
    }
    // Both lists are emptied before the view and the dot are updated: the view's hint then
    // appears, and the dot is refreshed with no application left.
    m_MemberInfos.clear();
    info->applications.clear();
    UpdateContents(m_MemberInfos);
    RegimentApplicationRefreshDot();
}

}  // namespace game
