// The friend list page: the friends and the blacklist behind their toggles.
#include "game/social/FriendListPage.hpp"

#include <algorithm>

#include "engine/core/Lifetime.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/social/FriendPanel.hpp"
#include "game/social/friends/FriendCells.hpp"
#include "game/social/invitation/InvitationCodePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// Looks `path` up from `root` and gives null both when no object is there and when the object
// lacks a `T`. The page's fields can therefore stay empty, which is why the methods below test
// each one before using it.
template <class T>
T* FriendListPageFind(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

void FriendListPagePlace(engine::GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// The leading space parts the count from the label text put before it: 12 of 50 gives " 12/50".
std::string FriendListPageCount(std::size_t count, int capacity) {
    return " " + std::to_string(count) + "/" + std::to_string(capacity);
}

}  // namespace

// Builds the object tree first and adds the page component last, so the children exist before the
// page can look for them. OnInit finds them by the names and nesting used here, so renaming or
// moving an object means changing its path there too.
FriendListPage* FriendListPage::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("FriendListPage", parent);
    go->GetRectTransform()->StretchToParent();
    FriendListPagePlace(MakeToggle("FriendListToggle", go, Tr("好友列表"), true)->GetGameObject(), {-600, 300});
    FriendListPagePlace(MakeToggle("BlackListToggle", go, Tr("屏蔽列表"), false)->GetGameObject(), {-350, 300});
    FriendListPagePlace(MakeButton("InvitationCodeButton", go, Tr("邀请码"))->GetGameObject(), {600, 300});

    // Everything that belongs to one list sits under one container, so a single SetActive shows or
    // hides the labels, buttons and scroll view together.
    engine::GameObject* friends = engine::GameObject::CreateUI("FriendListObject", go);
    friends->GetRectTransform()->StretchToParent();
    FriendListPagePlace(MakeLabel("FriendCapacityLabel", friends, "")->GetGameObject(), {-600, 230});
    FriendListPagePlace(MakeLabel("DailyReceiveLabel", friends, "")->GetGameObject(), {-300, 230});
    FriendListPagePlace(MakeLabel("FriendPointLabel", friends, "")->GetGameObject(), {0, 230});
    FriendListPagePlace(MakeButton("InfoButton", friends, Tr("说明"))->GetGameObject(), {200, 230});
    FriendListPagePlace(MakeButton("SendAllButton", friends, Tr("一键赠送"))->GetGameObject(), {400, 230});
    FriendListPagePlace(MakeButton("ReceiveAllButton", friends, Tr("一键接收"))->GetGameObject(), {600, 230});
    FriendListPagePlace(MakeFriendScrollView(friends, "FriendScrollView", {1200, 330})->GetGameObject(), {0, 0});

    engine::GameObject* blocked = engine::GameObject::CreateUI("BlackListObject", go);
    blocked->GetRectTransform()->StretchToParent();
    FriendListPagePlace(MakeLabel("BlackListCapacityLabel", blocked, "")->GetGameObject(), {-600, -200});
    FriendListPagePlace(MakeButton("ClearBlackListButton", blocked, Tr("清空"))->GetGameObject(), {600, -200});
    FriendListPagePlace(MakeStrangerScrollView(blocked, "BlackListScrollView", {1200, 160})->GetGameObject(), {0, -320});
    return go->AddComponent<FriendListPage>();
}

void FriendListPage::OnInit() {
    engine::GameObject* go = GetGameObject();
    // The page keeps the instance that is current now and reads its friend state from then on; a
    // later change of GameData::current doesn't reach m_GameData by itself.
    m_GameData = GameData::current;
    m_FriendListToggle = FriendListPageFind<engine::Toggle>(go, "FriendListToggle");
    m_BlackListToggle = FriendListPageFind<engine::Toggle>(go, "BlackListToggle");
    m_FriendListObject = go->FindChild("FriendListObject");
    m_BlackListObject = go->FindChild("BlackListObject");
    m_FriendScrollView = FriendListPageFind<FriendScrollView>(go, "FriendListObject/FriendScrollView");
    m_FriendCapacityLabel = FriendListPageFind<engine::Text>(go, "FriendListObject/FriendCapacityLabel");
    m_DailyReceiveLabel = FriendListPageFind<engine::Text>(go, "FriendListObject/DailyReceiveLabel");
    m_FriendPointLabel = FriendListPageFind<engine::Text>(go, "FriendListObject/FriendPointLabel");
    m_InfoButton = FriendListPageFind<engine::Button>(go, "FriendListObject/InfoButton");
    m_SendAllButton = FriendListPageFind<engine::Button>(go, "FriendListObject/SendAllButton");
    m_ReceiveAllButton = FriendListPageFind<engine::Button>(go, "FriendListObject/ReceiveAllButton");
    m_BlackListScrollView = FriendListPageFind<StrangerScrollView>(go, "BlackListObject/BlackListScrollView");
    m_BlackListCapacityLabel = FriendListPageFind<engine::Text>(go, "BlackListObject/BlackListCapacityLabel");
    m_ClearBlackListButton = FriendListPageFind<engine::Button>(go, "BlackListObject/ClearBlackListButton");
    m_InvitationCodeButton = FriendListPageFind<engine::Button>(go, "InvitationCodeButton");

    // The handlers ignore the new value they are passed, because each refresh reads its toggle
    // itself and either shows its container or hides it.
    if (m_FriendListToggle) m_Listeners.push_back(m_FriendListToggle->onValueChanged.AddListener([this](bool) { RefreshFriendList(); }));
    if (m_BlackListToggle) m_Listeners.push_back(m_BlackListToggle->onValueChanged.AddListener([this](bool) { RefreshBlackList(); }));
    // Ties a click to a member function and keeps the subscription with the page's other
    // listeners. A button that wasn't found is skipped, leaving the rest of the page working.
    auto bind = [this](engine::Button* button, void (FriendListPage::*action)()) {
        if (button) m_Listeners.push_back(button->onClick.AddListener([this, action] { (this->*action)(); }));
    };
    bind(m_InfoButton.Get(), &FriendListPage::ShowTips);
    bind(m_InvitationCodeButton.Get(), &FriendListPage::OnInvitationCodeButtonClick);
    bind(m_SendAllButton.Get(), &FriendListPage::SendAllFriendshipPoints);
    bind(m_ReceiveAllButton.Get(), &FriendListPage::ReceiveAllFriendshipPoints);
    bind(m_ClearBlackListButton.Get(), &FriendListPage::ClearBlacklist);
}

// Both lists are refreshed without choosing between them here: the one whose toggle is off only
// hides its container and returns before fetching.
void FriendListPage::OnRefresh() {
    if (auto* panel = dynamic_cast<FriendPanel*>(parentPanel())) panel->RefreshRedDot();
    RefreshFriendList();
    RefreshBlackList();
}

bool FriendListPage::CheckRedDot() { return FriendPanel::CheckFriendListRedDot(); }

// Online friends come first, then higher levels: an online level 10 stands before an offline level
// 80, but after an online level 40. Two friends equal in both give false either way round, as the
// sort needs of a strict ordering.
bool FriendListPage::SortRule(const FriendCellData& x, const FriendCellData& y) {
    if (x.onlineStatus != y.onlineStatus) return x.onlineStatus;
    return x.commanderLevel > y.commanderLevel;
}

void FriendListPage::OnItemDataChanged() {
    if (m_FriendPointLabel) m_FriendPointLabel->SetText(std::to_string(DataBridge::GetWarehouseItemCountById(FRIENDSHIP_POINT_ID)));
}

// Fills the labels at once from the local friend state, while the rows follow when the fetch ends.
// A missing toggle counts as off.
void FriendListPage::RefreshFriendList() {
    if (!m_FriendListToggle || !m_FriendListToggle->IsOn()) {
        if (m_FriendListObject) m_FriendListObject->SetActive(false);
        return;
    }
    if (m_FriendListObject) m_FriendListObject->SetActive(true);
    if (!m_GameData) return;
    const FriendData& friends = m_GameData->friendData;
    // The capacity rises with the commander's level: at level 30 it is 30 + EXTRA_FRIEND_CAPACITY.
    if (m_FriendCapacityLabel)
        m_FriendCapacityLabel->SetText(Tr("好友上限") +
                                       FriendListPageCount(friends.friendIds.size(), m_GameData->commanderLevel + EXTRA_FRIEND_CAPACITY));
    if (m_DailyReceiveLabel)
        m_DailyReceiveLabel->SetText(Tr("今日接收") + FriendListPageCount(friends.FPReceivedIds.size(), DAILY_RECEIVE_FP_COUNT));
    // This method runs on every toggle change and page refresh, so the flag keeps the page to one
    // item listener, added the first time the list is shown.
    if (!m_ItemDataSubscribed) {
        m_ItemDataSubscribed = true;
        m_ItemDataListener = DataBridge::itemDataNotifier.Subscribe([this](const auto&) { OnItemDataChanged(); });
    }
    auto fetch = FetchFriendList();
    fetch.Forget();
}

engine::Task<void> FriendListPage::FetchFriendList() {
    auto read = FriendPanel::FetchFriendList();
    auto list = co_await read;
    // No result leaves the rows already shown in place. An empty list is a result, so it goes on
    // to the view, which then shows its empty display.
    if (!list) co_return;
    m_FriendCellDatas = std::move(*list);
    // Being stable, the sort keeps friends with the same status and level in the order they were
    // fetched.
    std::stable_sort(m_FriendCellDatas.begin(), m_FriendCellDatas.end(), &FriendListPage::SortRule);
    if (m_FriendScrollView) m_FriendScrollView->UpdateDatas(&m_FriendCellDatas);
}

// Works like RefreshFriendList: hide and stop when the toggle is off, otherwise set the count from
// local state and start the fetch.
void FriendListPage::RefreshBlackList() {
    if (!m_BlackListToggle || !m_BlackListToggle->IsOn()) {
        if (m_BlackListObject) m_BlackListObject->SetActive(false);
        return;
    }
    if (m_BlackListObject) m_BlackListObject->SetActive(true);
    if (!m_GameData) return;
    if (m_BlackListCapacityLabel)
        m_BlackListCapacityLabel->SetText(
            Tr("屏蔽上限") + FriendListPageCount(m_GameData->friendData.blacklistIds.size(), FriendData::BLACKLIST_CAPACITY));
    auto fetch = FetchBlackList();
    fetch.Forget();
}

engine::Task<void> FriendListPage::FetchBlackList() {
    if (!m_GameData) co_return;
    auto read = FriendPanel::FetchStrangerList(m_GameData->friendData.blacklistIds);
    auto list = co_await read;
    if (!list) co_return;
    m_BlacklistCellDatas = std::move(*list);
    // The list is passed as a mutable member because the view writes the cell type into each
    // record before showing it.
    if (m_BlackListScrollView) m_BlackListScrollView->UpdateDatas(m_BlacklistCellDatas, StrangerCellType::BlackList);
}

void FriendListPage::ShowTips() { MessageBox::Show(Tr("说明"), Tr("好友上限说明"), {}, {}, MessageBoxType::Hint); }

void FriendListPage::OnInvitationCodeButtonClick() {
    if (auto* panel = dynamic_cast<FriendPanel*>(parentPanel())) panel->ShowSubPanel<InvitationCodePanel>();
}

void FriendListPage::SendAllFriendshipPoints() {
    auto send = SendAllAsync();
    send.Forget();
}

// Sends to the friends who aren't yet in FPSentIds: with friends A, B, C and B already sent, the
// call gets A and C. The id list is rebuilt on each call, so nothing carries over from an earlier
// one.
engine::Task<void> FriendListPage::SendAllAsync() {
    if (!m_GameData) co_return;
    const FriendData& friends = m_GameData->friendData;
    m_FriendIdsToSend.clear();
    for (const std::string& uid : friends.friendIds)
        if (std::find(friends.FPSentIds.begin(), friends.FPSentIds.end(), uid) == friends.FPSentIds.end())
            m_FriendIdsToSend.push_back(uid);
    // With nobody left to send to, neither the request nor the refresh happens.
    if (m_FriendIdsToSend.empty()) co_return;
    auto send = FriendPanel::SendFP(m_FriendIdsToSend);
    co_await send;
    // Runs once the send has finished, so the counts and rows are read again from the state after
    // it.
    Refresh();
}

void FriendListPage::ReceiveAllFriendshipPoints() {
    auto receive = ReceiveAllAsync();
    receive.Forget();
}

engine::Task<void> FriendListPage::ReceiveAllAsync() {
    if (!m_GameData) co_return;
    const FriendData& friends = m_GameData->friendData;
    // Stops before any request when there are no friends or no points waiting.
    if (friends.friendIds.empty() || friends.FPToReceiveIds.empty()) co_return;
    auto receive = FriendPanel::ReceiveFP(friends.FPToReceiveIds);
    co_await receive;
    Refresh();
}

void FriendListPage::ClearBlacklist() {
    // The confirmation may come after the page is gone. The token is taken while the page still
    // exists, and the callback checks it before touching `this`.
    const engine::LifeToken life = engine::LifeToken::Of(this);
    MessageBox::Show(Tr("清空屏蔽列表"), Tr("清空屏蔽列表提示"), [this, life] {
        if (life.Ended()) return;
        auto clear = ClearBlacklistAsync();
        clear.Forget();
    });
}

engine::Task<void> FriendListPage::ClearBlacklistAsync() {
    // The blacklist is tested here, after the confirmation, and not when the box opens, so an
    // empty list still brings up the box but confirming it sends nothing.
    if (!m_GameData || m_GameData->friendData.blacklistIds.empty()) co_return;
    auto remove = FriendPanel::RemoveBlackList(m_GameData->friendData.blacklistIds);
    co_await remove;
    Refresh();
}

}  // namespace game
