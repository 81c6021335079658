// The friend request page: the requesters, accepted or refused all at once.
#include "game/data/GameData.hpp"
#include "game/social/FriendPanel.hpp"
#include "game/social/friends/FriendCells.hpp"
#include "game/social/friends/FriendPages.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

// Lists the players whose ids wait in the local requestIds and answers them all in one go. Create
// builds the scroll view and two buttons under fixed names, and OnInit finds them again by those
// names; one that is not found stays null and is skipped. A refresh updates the window's dots and
// reads the rows from the backend. Accepting or refusing passes on the whole id list, waits, and
// refreshes, so the rows follow whatever the service left in requestIds.
FriendRequestPage* FriendRequestPage::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("FriendRequestPage", parent);
    go->GetRectTransform()->StretchToParent();
    MakeStrangerScrollView(go, "ScrollView", {1200, 560})->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, 0});
    MakeButton("AcceptAllButton", go, Tr("全部同意"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition({400, -360});
    MakeButton("RefuseAllButton", go, Tr("全部拒绝"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition({600, -360});
    return go->AddComponent<FriendRequestPage>();
}

void FriendRequestPage::OnInit() {
    engine::GameObject* go = GetGameObject();
    // If this is null, the fetch, accept and refuse tasks all return before making a call.
    m_GameData = GameData::current;
    if (engine::GameObject* list = go->FindChild("ScrollView")) m_ScrollView = list->GetComponent<StrangerScrollView>();
    if (engine::GameObject* b = go->FindChild("AcceptAllButton")) m_AcceptAllButton = b->GetComponent<engine::Button>();
    if (engine::GameObject* b = go->FindChild("RefuseAllButton")) m_RefuseAllButton = b->GetComponent<engine::Button>();
    // The handlers capture this, so the page keeps the returned subscriptions with its own
    // members.
    if (m_AcceptAllButton) m_Listeners.push_back(m_AcceptAllButton->onClick.AddListener([this] { AcceptAll(); }));
    if (m_RefuseAllButton) m_Listeners.push_back(m_RefuseAllButton->onClick.AddListener([this] { RefuseAll(); }));
}

void FriendRequestPage::OnRefresh() {
    // Calls the panel's RefreshRedDot and not its Refresh, because the panel's refresh refreshes
    // this page in turn and the two would call each other without end.
    if (auto* panel = dynamic_cast<FriendPanel*>(parentPanel())) panel->RefreshRedDot();
    FetchRequestList();
}

bool FriendRequestPage::CheckRedDot() { return FriendPanel::CheckRequestRedDot(); }

void FriendRequestPage::FetchRequestList() {
    auto fetch = FetchRequestListAsync();
    fetch.Forget();
}

engine::Task<void> FriendRequestPage::FetchRequestListAsync() {
    if (!m_GameData) co_return;
    // An empty requestIds is sent as well, so the view is emptied by the answer and not by a
    // shortcut here.
    auto read = FriendPanel::FetchStrangerList(m_GameData->friendData.requestIds);
    auto list = co_await read;
    // No list means the read failed and the service has already shown the error; the rows on
    // screen stay as they were.
    if (!list) co_return;
    m_Shown = std::move(*list);
    if (m_ScrollView) m_ScrollView->UpdateDatas(m_Shown, StrangerCellType::RequestList);
}

void FriendRequestPage::AcceptAll() {
    auto accept = AcceptAllAsync();
    accept.Forget();
}

engine::Task<void> FriendRequestPage::AcceptAllAsync() {
    if (!m_GameData || m_GameData->friendData.requestIds.empty()) co_return;
    // The list is passed by value, which matters: each accepted id is erased from requestIds while
    // the service is still looping over its copy.
    auto accept = FriendPanel::AcceptRequest(m_GameData->friendData.requestIds);
    co_await accept;
    // Runs after a failure too; ids that were not accepted are still in requestIds and are asked
    // for again.
    Refresh();
}

void FriendRequestPage::RefuseAll() {
    auto refuse = RefuseAllAsync();
    refuse.Forget();
}

engine::Task<void> FriendRequestPage::RefuseAllAsync() {
    if (!m_GameData || m_GameData->friendData.requestIds.empty()) co_return;
    auto refuse = FriendPanel::RefuseRequest(m_GameData->friendData.requestIds);
    co_await refuse;
    Refresh();
}

}  // namespace game
