// The friend and stranger cells and their lists.
#include "game/social/friends/FriendCells.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "game/data/GameData.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/social/FriendListPage.hpp"
#include "game/social/FriendPanel.hpp"
#include "game/social/friends/FriendPages.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Channel bytes scaled to the 0 to 1 range: 0xE5 is 229, so red is about 0.9.
constexpr engine::Color FRIEND_CELLS_ONLINE{0xE5 / 255.0f, 0xC2 / 255.0f, 0x26 / 255.0f, 1};
constexpr engine::Color FRIEND_CELLS_OFFLINE{0.5f, 0.5f, 0.5f, 1};
constexpr const char* FRIEND_CELLS_AVATAR_FALLBACK = "Avatar01";

// A linear search; an empty list gives false.
bool FriendCellsHolds(const std::vector<std::string>& list, const std::string& uid) {
    return std::find(list.begin(), list.end(), uid) != list.end();
}

// The label starts empty and gets its text when the cell is refreshed.
engine::Text* FriendCellsLabel(const char* name, engine::GameObject* parent, engine::Vector2 at) {
    engine::Text* label = MakeLabel(name, parent, "");
    label->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at);
    return label;
}

// Translates the caption itself, so callers pass the untranslated text.
engine::Button* FriendCellsButton(const char* name, engine::GameObject* parent, const char* caption, engine::Vector2 at) {
    engine::Button* button = MakeButton(name, parent, Tr(caption));
    button->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at);
    return button;
}

// The avatar, name, level and online parts both cells share.
void FriendCellsCommonTree(engine::GameObject* go) {
    // The same 1100 by 150 that FriendCellsListObject passes to the grid; change both together.
    go->GetRectTransform()->SetSizeDelta({1100, 150});
    go->AddComponent<engine::Image>();
    // The names given here are the paths that Initialize of both cells looks up. A child renamed
    // on one side only is not found, and the cell then skips that part without an error.
    engine::Button* avatar = FriendCellsButton("AvatarButton", go, "", {-480, 0});
    avatar->GetGameObject()->GetRectTransform()->SetSizeDelta({120, 120});
    engine::GameObject* image = engine::GameObject::CreateUI("AvatarImage", avatar->GetGameObject());
    image->AddComponent<engine::Image>();
    FriendCellsLabel("NameLabel", go, {-300, 40});
    FriendCellsLabel("LevelLabel", go, {-300, -10});
    FriendCellsLabel("OnlineTimeLabel", go, {-300, -50});
}

template <class T>
T* FriendCellsFind(engine::GameObject* root, const char* path) {
    // Null when the path leads nowhere; the cells test each widget before use.
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

// Name, level, online state and avatar from a summary record.
template <class Cell, class Data>
void FriendCellsShowCommon(Cell& cell, const Data& data, bool monthRule) {
    // Serves both cells, which name these widgets alike and whose records share the fields read
    // here. A widget that wasn't found is left out.
    if (cell.m_AvatarImage) AsyncLoadExtensions::LoadSprite(cell.m_AvatarImage.Get(), data.userInfo.avatar, FRIEND_CELLS_AVATAR_FALLBACK, false);
    if (cell.m_NameLabel) cell.m_NameLabel->SetText(data.userInfo.username);
    if (cell.m_LevelLabel) cell.m_LevelLabel->SetText(Tr("指挥官等级") + std::to_string(data.commanderLevel));
    if (cell.m_OnlineTimeLabel) {
        // The age is measured at the moment of the refresh, so a shown "minutes ago" doesn't
        // advance until the cell is refreshed again.
        const PlayerOnlineText online =
            PlayerCellOnlineText(data.onlineStatus, data.lastOnlineTime, engine::Clock::UtcNow(), monthRule);
        cell.m_OnlineTimeLabel->SetText(online.text);
        cell.m_OnlineTimeLabel->SetColor(online.color);
    }
}

// Looked up anew at each use instead of being stored, since the callers run after an await or a
// click and must allow for null.
FriendPanel* FriendCellsWindow() { return UIManager::FindPanel<FriendPanel>(); }

template <class Page>
void FriendCellsRefreshPage() {
    // Does nothing when the window or the page isn't there, for instance when the window is gone
    // by the time a backend call has ended.
    if (FriendPanel* panel = FriendCellsWindow())
        if (Page* page = panel->GetPage<Page>()) page->Refresh();
}

void FriendCellsShowEmpty(engine::GameObject* empty, bool show) {
    if (empty) empty->SetActive(show);
}

// A one-column grid with its "no players" notice as a child. The notice starts hidden, and
// UpdateDatas switches it with each new list. The child's name is the one the two Make functions
// search for.
engine::GameObject* FriendCellsListObject(engine::GameObject* parent, const std::string& name, engine::Vector2 size) {
    engine::GameObject* go = MakeRecyclingGridObject(parent, name, size, 1, {1100, 150});
    engine::Text* empty = MakeLabel("EmptyObject", go, Tr("暂无玩家"));
    empty->GetGameObject()->SetActive(false);
    return go;
}

}  // namespace

// ---- online text

std::string PlayerCellAgeText(std::chrono::system_clock::duration span, bool monthRule) {
    using Days = std::chrono::duration<double, std::ratio<86400>>;
    using Hours = std::chrono::duration<double, std::ratio<3600>>;
    using Minutes = std::chrono::duration<double, std::ratio<60>>;
    // Units are tried from the largest down, as fractions with a strict comparison. 36 hours are
    // 1.5 days and show as 1 day, but exactly 24 hours are not more than one day and show as 24
    // hours.
    const double days = std::chrono::duration_cast<Days>(span).count();
    // With the rule, 40 days read as "a month ago"; without it, as 40 days.
    if (monthRule && days > 31) return Tr("一个月前");
    if (days > 1) return std::to_string(static_cast<long long>(std::floor(days))) + Tr("天前");
    const double hours = std::chrono::duration_cast<Hours>(span).count();
    if (hours > 1) return std::to_string(static_cast<long long>(std::floor(hours))) + Tr("小时前");
    const double minutes = std::chrono::duration_cast<Minutes>(span).count();
    // The lowest value shown is 1, which also covers a zero span or a last online time ahead of
    // the clock.
    const long long shown = minutes > 1 ? static_cast<long long>(std::floor(minutes)) : 1;
    return std::to_string(shown) + Tr("分钟前");
}

// The last online time is ignored for a player who is online.
PlayerOnlineText PlayerCellOnlineText(bool online, DateTimeOffset lastOnline, DateTimeOffset now, bool monthRule) {
    if (online) return {Tr("在线"), FRIEND_CELLS_ONLINE};
    return {Tr("上次在线") + PlayerCellAgeText(now - lastOnline, monthRule), FRIEND_CELLS_OFFLINE};
}

// The own uid opens the own commander panel, any other uid that player's. Without game data every
// uid counts as another's. The record is taken by value, as the cells forget this task and may be
// given another player before it ends.
engine::Task<void> PlayerCellShowDetail(Proto::UserInfo userInfo) {
    if (GameData::current && userInfo.uid == GameData::current->uid) {
        auto show = UIManager::ShowAsync<CommanderPanel>(true);
        co_await show;
        co_return;
    }
    auto display = CommanderPanel::DisplayOtherCommander(std::move(userInfo));
    co_await display;
}

// ---- FriendCell

FriendCell* FriendCell::Create(engine::GameObject* parent) {
    // The children are built before the component is added; their lookup waits for Initialize,
    // which UpdateContent calls.
    engine::GameObject* go = engine::GameObject::CreateUI("FriendCell", parent);
    FriendCellsCommonTree(go);
    FriendCellsButton("ChatButton", go, "私聊", {100, 0});
    FriendCellsButton("SendFPButton", go, "赠送友情点", {300, 0});
    FriendCellsButton("ReceiveFPButton", go, "接收友情点", {480, 0});
    return go->AddComponent<FriendCell>();
}

void FriendCell::Initialize() {
    // UpdateContent calls this for each record the cell is given. A second pass would add the
    // click listeners again, and one click would then act twice.
    if (m_Initialized) return;
    m_Initialized = true;
    engine::GameObject* go = GetGameObject();
    m_AvatarButton = FriendCellsFind<engine::Button>(go, "AvatarButton");
    m_AvatarImage = FriendCellsFind<engine::Image>(go, "AvatarButton/AvatarImage");
    m_LevelLabel = FriendCellsFind<engine::Text>(go, "LevelLabel");
    m_OnlineTimeLabel = FriendCellsFind<engine::Text>(go, "OnlineTimeLabel");
    m_NameLabel = FriendCellsFind<engine::Text>(go, "NameLabel");
    m_ChatButton = FriendCellsFind<engine::Button>(go, "ChatButton");
    m_SendFPButton = FriendCellsFind<engine::Button>(go, "SendFPButton");
    m_ReceiveFPButton = FriendCellsFind<engine::Button>(go, "ReceiveFPButton");
    m_SendFPLabel = FriendCellsFind<engine::Text>(go, "SendFPButton/Label");
    m_ReceiveFPLabel = FriendCellsFind<engine::Text>(go, "ReceiveFPButton/Label");
    // Taken once, together with the widgets. If it is null, the friendship-point buttons are never
    // updated and receiving ends at once.
    m_GameData = GameData::current;
    // Ties a button to a method and keeps the subscription in m_Listeners, so it is held as long
    // as the cell holds that list. A missing button is passed over.
    auto bind = [this](engine::Button* button, void (FriendCell::*action)()) {
        if (button) m_Listeners.push_back(button->onClick.AddListener([this, action] { (this->*action)(); }));
    };
    bind(m_AvatarButton.Get(), &FriendCell::ShowPlayerDetail);
    bind(m_ChatButton.Get(), &FriendCell::Chat);
    bind(m_SendFPButton.Get(), &FriendCell::SendFriendshipPoint);
    bind(m_ReceiveFPButton.Get(), &FriendCell::ReceiveFriendshipPoint);
}

// The widgets must be found before the data is shown. The record is copied, and a null one leaves
// the cell with what it showed before.
void FriendCell::UpdateContent(std::shared_ptr<FriendCellData> data) {
    Initialize();
    SetData(data ? std::optional<FriendCellData>(*data) : std::nullopt);
}

void FriendCell::SetData(std::optional<FriendCellData> data) {
    // No data means no change, not an empty cell.
    if (!data) return;
    m_Data = std::move(data);
    Refresh();
}

void FriendCell::Refresh() {
    if (!m_Data) return;
    // Friends use the month rule: beyond 31 days the exact number of days is no longer shown.
    FriendCellsShowCommon(*this, *m_Data, true);
    RefreshFriendshipPointButtons();
}

// Sets both buttons from the player's own id lists, not from the friend's record, so it can be
// called again after a send or a receive without new cell data.
void FriendCell::RefreshFriendshipPointButtons() {
    if (!m_Data || !m_GameData) return;
    const FriendData& friends = m_GameData->friendData;
    const std::string& uid = m_Data->userInfo.uid;
    const bool sent = FriendCellsHolds(friends.FPSentIds, uid);
    if (m_SendFPLabel) m_SendFPLabel->SetText(Tr(sent ? "已赠送" : "赠送友情点"));
    // A uid in FPSentIds can't be sent to again until it leaves that list.
    if (m_SendFPButton) m_SendFPButton->SetInteractable(!sent);
    const bool received = FriendCellsHolds(friends.FPReceivedIds, uid);
    if (m_ReceiveFPLabel) m_ReceiveFPLabel->SetText(Tr(received ? "已接收" : "接收友情点"));
    // Receiving needs the uid in FPToReceiveIds and not in FPReceivedIds. A uid in both lists
    // reads as received and the button stays off.
    if (m_ReceiveFPButton) m_ReceiveFPButton->SetInteractable(!received && FriendCellsHolds(friends.FPToReceiveIds, uid));
}

void FriendCell::ShowPlayerDetail() {
    if (!m_Data) return;
    auto show = PlayerCellShowDetail(m_Data->userInfo);
    show.Forget();
}

void FriendCell::Chat() {
    if (!m_Data) return;
    // The chat is switched to this friend first, then the friend window is hidden if it is there.
    ChatPanel::EnterPrivateChatMode(m_Data->userInfo);
    if (FriendPanel* panel = FriendCellsWindow()) panel->HideSelf();
}

// The click handler returns nothing, so it starts the coroutine and lets it go. Code that needs to
// know when the send has ended awaits SendFriendshipPointAsync instead.
void FriendCell::SendFriendshipPoint() {
    auto send = SendFriendshipPointAsync();
    send.Forget();
}

engine::Task<void> FriendCell::SendFriendshipPointAsync() {
    if (!m_Data) co_return;
    auto send = FriendPanel::SendFP(m_Data->userInfo.uid);
    co_await send;
    // Runs whatever the call's outcome was and reads m_Data and the id lists afresh. If the cell
    // was given another friend during the wait, the buttons show that friend's state.
    RefreshFriendshipPointButtons();
    FriendCellsRefreshPage<FriendListPage>();
}

void FriendCell::ReceiveFriendshipPoint() {
    auto receive = ReceiveFriendshipPointAsync();
    receive.Forget();
}

engine::Task<void> FriendCell::ReceiveFriendshipPointAsync() {
    if (!m_Data || !m_GameData) co_return;
    // The limit is on the number of ids already received from. Once it is reached, a hint is shown
    // and the backend isn't called.
    if (static_cast<int>(m_GameData->friendData.FPReceivedIds.size()) >= FriendListPage::DAILY_RECEIVE_FP_COUNT) {
        HintMessagePanel::Info(Tr("友情点领取上限提示"));
        co_return;
    }
    auto receive = FriendPanel::ReceiveFP(m_Data->userInfo.uid);
    co_await receive;
    RefreshFriendshipPointButtons();
    // The page is refreshed as well, since the cell's own update covers just its two buttons.
    FriendCellsRefreshPage<FriendListPage>();
}

// ---- StrangerCell

StrangerCell* StrangerCell::Create(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("StrangerCell", parent);
    FriendCellsCommonTree(go);
    // The request and unblock buttons share one position because Refresh shows at most one of
    // them. Accept and refuse appear together and so have places of their own.
    FriendCellsButton("RequestButton", go, "添加", {400, 0});
    FriendCellsButton("UnblockButton", go, "解除屏蔽", {400, 0});
    FriendCellsButton("AcceptButton", go, "同意", {300, 0});
    FriendCellsButton("RefuseButton", go, "拒绝", {480, 0});
    return go->AddComponent<StrangerCell>();
}

void StrangerCell::Initialize() {
    // Guards against double listeners when the cell is reused for another record.
    if (m_Initialized) return;
    m_Initialized = true;
    engine::GameObject* go = GetGameObject();
    m_AvatarButton = FriendCellsFind<engine::Button>(go, "AvatarButton");
    m_AvatarImage = FriendCellsFind<engine::Image>(go, "AvatarButton/AvatarImage");
    m_NameLabel = FriendCellsFind<engine::Text>(go, "NameLabel");
    m_LevelLabel = FriendCellsFind<engine::Text>(go, "LevelLabel");
    m_OnlineTimeLabel = FriendCellsFind<engine::Text>(go, "OnlineTimeLabel");
    m_RequestButton = FriendCellsFind<engine::Button>(go, "RequestButton");
    m_UnblockButton = FriendCellsFind<engine::Button>(go, "UnblockButton");
    m_AcceptButton = FriendCellsFind<engine::Button>(go, "AcceptButton");
    m_RefuseButton = FriendCellsFind<engine::Button>(go, "RefuseButton");
    // The request button is the one whose caption changes with the player's state, so its label is
    // kept.
    m_RequestLabel = FriendCellsFind<engine::Text>(go, "RequestButton/Label");
    auto bind = [this](engine::Button* button, void (StrangerCell::*action)()) {
        if (button) m_Listeners.push_back(button->onClick.AddListener([this, action] { (this->*action)(); }));
    };
    bind(m_AvatarButton.Get(), &StrangerCell::ShowPlayerDetail);
    bind(m_RequestButton.Get(), &StrangerCell::Request);
    bind(m_UnblockButton.Get(), &StrangerCell::Unblock);
    bind(m_AcceptButton.Get(), &StrangerCell::Accept);
    bind(m_RefuseButton.Get(), &StrangerCell::Refuse);
}

// Besides copying the data, the cell keeps the list's shared record, so that a request sent from
// here can be marked in the list too. The record is stored before SetData, which compares it with
// the new data.
void StrangerCell::UpdateContent(std::shared_ptr<StrangerCellData> data) {
    Initialize();
    if (!data) return;
    m_ListRecord = data;
    SetData(*data);
}

void StrangerCell::SetData(std::optional<StrangerCellData> data) {
    if (!data) return;
    // Data for a different player, set directly, breaks the tie to the list record, so a later
    // mark can't land on the wrong player. Data with the same uid keeps it.
    if (m_ListRecord && m_ListRecord->userInfo.uid != data->userInfo.uid) m_ListRecord.reset();
    m_Data = std::move(data);
    Refresh();
}

void StrangerCell::Refresh() {
    if (!m_Data) return;
    // No month rule here: 40 days are shown as 40 days.
    FriendCellsShowCommon(*this, *m_Data, false);
    const StrangerCellType type = m_Data->cellType;
    // The cell type alone decides which buttons are visible: request for a search result, unblock
    // for the blacklist, accept and refuse for a received request.
    if (m_RequestButton) m_RequestButton->GetGameObject()->SetActive(type == StrangerCellType::Search);
    if (m_UnblockButton) m_UnblockButton->GetGameObject()->SetActive(type == StrangerCellType::BlackList);
    if (m_AcceptButton) m_AcceptButton->GetGameObject()->SetActive(type == StrangerCellType::RequestList);
    if (m_RefuseButton) m_RefuseButton->GetGameObject()->SetActive(type == StrangerCellType::RequestList);
    RefreshRequestButton();
}

void StrangerCell::RefreshRequestButton() {
    if (!m_Data || !GameData::current) return;
    const FriendData& own = GameData::current->friendData;
    const std::string& uid = m_Data->userInfo.uid;
    const bool blocked = FriendCellsHolds(own.blacklistIds, uid);
    const bool isFriend = FriendCellsHolds(own.friendIds, uid);
    // The direction differs from the two checks above: they search the own lists for this player,
    // while this one searches the player's request list for the own uid.
    const bool applied = FriendCellsHolds(m_Data->friendData.requestIds, GameData::current->uid);
    // The first match wins, so a blocked player who is also a friend reads as blocked. The button
    // can be pressed only when none of the three holds.
    const char* label = blocked ? "已屏蔽" : isFriend ? "已添加" : applied ? "已申请" : "添加";
    if (m_RequestLabel) m_RequestLabel->SetText(Tr(label));
    if (m_RequestButton) m_RequestButton->SetInteractable(!blocked && !isFriend && !applied);
}

void StrangerCell::ShowPlayerDetail() {
    if (!m_Data) return;
    auto show = PlayerCellShowDetail(m_Data->userInfo);
    show.Forget();
}

void StrangerCell::Request() {
    auto request = RequestAsync();
    request.Forget();
}

engine::Task<void> StrangerCell::RequestAsync() {
    if (!m_Data) co_return;
    // Copied before the wait, because the cell may show someone else when the call returns. The
    // check after it then drops the mark.
    const std::string uid = m_Data->userInfo.uid;
    auto send = FriendPanel::SendRequest(uid);
    co_await send;
    // Marked whatever the backend answered, until the list is read again.
    if (!m_Data || m_Data->userInfo.uid != uid || !GameData::current) co_return;
    const std::string& self = GameData::current->uid;
    // m_Data is the cell's own copy, so marking it doesn't reach the list record. The search first
    // keeps the uid from being added twice.
    if (!FriendCellsHolds(m_Data->friendData.requestIds, self)) m_Data->friendData.requestIds.push_back(self);
    // A cell rebound to this record as the list scrolls shows the mark too.
    if (m_ListRecord && m_ListRecord->userInfo.uid == uid && !FriendCellsHolds(m_ListRecord->friendData.requestIds, self))
        m_ListRecord->friendData.requestIds.push_back(self);
    // Turns the caption to "applied" and disables the button, now that the own uid is in the
    // request list.
    RefreshRequestButton();
}

void StrangerCell::Unblock() {
    auto unblock = UnblockAsync();
    unblock.Forget();
}

engine::Task<void> StrangerCell::UnblockAsync() {
    if (!m_Data) co_return;
    auto remove = FriendPanel::RemoveBlackList(m_Data->userInfo.uid);
    co_await remove;
    // The cell doesn't change itself; the refreshed page is to bring the new state. The accept and
    // refuse actions work the same way with the request page.
    FriendCellsRefreshPage<FriendListPage>();
}

void StrangerCell::Accept() {
    auto accept = AcceptAsync();
    accept.Forget();
}

engine::Task<void> StrangerCell::AcceptAsync() {
    // Without data there is no uid to answer for, so neither the backend call nor the page refresh
    // takes place.
    if (!m_Data) co_return;
    auto accept = FriendPanel::AcceptRequest(m_Data->userInfo.uid);
    co_await accept;
    FriendCellsRefreshPage<FriendRequestPage>();
}

void StrangerCell::Refuse() {
    auto refuse = RefuseAsync();
    refuse.Forget();
}

engine::Task<void> StrangerCell::RefuseAsync() {
    if (!m_Data) co_return;
    // The uid is read before the wait, so the answer goes to the player shown at the click, even
    // if the cell is reused later.
    auto refuse = FriendPanel::RefuseRequest(m_Data->userInfo.uid);
    co_await refuse;
    FriendCellsRefreshPage<FriendRequestPage>();
}

// ---- lists

void FriendScrollView::UpdateDatas(const std::vector<FriendCellData>* items) {
    List list;
    // A null pointer counts as an empty list and brings up the notice. Each record is copied, so
    // the cells don't refer to the caller's vector.
    if (items)
        for (const FriendCellData& item : *items) list.push_back(std::make_shared<FriendCellData>(item));
    // Has to come before the move below, after which the list's contents can't be relied on.
    FriendCellsShowEmpty(m_EmptyObject.Get(), list.empty());
    UpdateContents(std::move(list));
}

void StrangerScrollView::UpdateDatas(std::vector<StrangerCellData>& items, StrangerCellType cellType) {
    List list;
    for (StrangerCellData& item : items) {
        // Written into the caller's item, hence the non-const parameter, and before the copy. Set
        // afterwards, it would miss the copy the cell reads, and Refresh would choose buttons by
        // the old type.
        item.cellType = cellType;
        list.push_back(std::make_shared<StrangerCellData>(item));
    }
    FriendCellsShowEmpty(m_EmptyObject.Get(), list.empty());
    UpdateContents(std::move(list));
}

FriendScrollView* MakeFriendScrollView(engine::GameObject* parent, const std::string& name, engine::Vector2 size) {
    engine::GameObject* go = FriendCellsListObject(parent, name, size);
    auto* view = go->AddComponent<FriendScrollView>();
    // Set before the first UpdateDatas, which otherwise has no notice to switch; a null one is
    // tolerated.
    view->m_EmptyObject = go->FindChild("EmptyObject");
    // The view gets a function that builds a cell under a given parent, in place of a ready-made
    // prefab object.
    view->SetCellPrefab([](engine::GameObject* p) { return FriendCell::Create(p); });
    return view;
}

// Mirrors MakeFriendScrollView with the stranger's view and cell. The purpose of the list isn't
// fixed here: UpdateDatas receives the cell type with each list.
StrangerScrollView* MakeStrangerScrollView(engine::GameObject* parent, const std::string& name, engine::Vector2 size) {
    engine::GameObject* go = FriendCellsListObject(parent, name, size);
    auto* view = go->AddComponent<StrangerScrollView>();
    view->m_EmptyObject = go->FindChild("EmptyObject");
    view->SetCellPrefab([](engine::GameObject* p) { return StrangerCell::Create(p); });
    return view;
}

}  // namespace game
