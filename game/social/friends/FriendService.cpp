// The friend service: the static operations of FriendPanel, the friend pushes and the red dots.
#include <algorithm>

#include "engine/core/ResetRegistry.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/social/FriendListPage.hpp"
#include "game/social/FriendPanel.hpp"
#include "game/social/friends/FriendPages.hpp"
#include "game/social/invitation/InvitationCodeSharePanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The parameter records, keys in the order sent: "command" "friend" and "operation" first.
struct FriendListParams {
    // The default lets a call site name just the operation and its ids in a designated
    // initializer.
    std::string command = "friend";
    std::string operation{};
    std::vector<std::string> playerIds{};
};
// Boost.Describe knows only the members listed here, so a new field must be added to this list as
// well before code that walks the description can see it.
BOOST_DESCRIBE_STRUCT(FriendListParams, (), (command, operation, playerIds))

struct FriendOneParams {
    std::string command = "friend";
    std::string operation{};
    std::string playerId{};
};
BOOST_DESCRIBE_STRUCT(FriendOneParams, (), (command, operation, playerId))

struct FriendPointParams {
    std::string command = "friend";
    std::string operation{};
    // The point operations name their id list friendIds where the others use playerIds, which is
    // why this record exists beside FriendListParams.
    std::vector<std::string> friendIds{};
};
BOOST_DESCRIBE_STRUCT(FriendPointParams, (), (command, operation, friendIds))

struct FriendSearchParams {
    std::string command = "friend";
    std::string operation = "searchPlayer";
    std::string searchKey{};
};
BOOST_DESCRIBE_STRUCT(FriendSearchParams, (), (command, operation, searchKey))

struct FriendBareParams {
    std::string command = "friend";
    std::string operation{};
};
BOOST_DESCRIBE_STRUCT(FriendBareParams, (), (command, operation))

engine::Subscription s_FriendPushListener;
// Drops the push subscription when the reset hooks run; being static, it would otherwise outlast
// the reset. OnStartup subscribes again.
const engine::ResetHook s_FriendServiceReset{"FriendService", [] { s_FriendPushListener.Dispose(); }};

// The pointer is borrowed from the current game data. Code that suspends must ask again
// afterwards, since GameData::current may have been replaced or cleared during the wait.
FriendData* FriendDataOf() { return GameData::current ? &GameData::current->friendData : nullptr; }

bool FriendHolds(const std::vector<std::string>& list, const std::string& uid) {
    return std::find(list.begin(), list.end(), uid) != list.end();
}

void FriendErase(std::vector<std::string>& list, const std::string& uid) { std::erase(list, uid); }

// Removes the listed uids and keeps the rest in order: a, b, c without c, x leaves a, b. The two
// arguments must be different vectors, because erase_if shifts the elements of list while the
// predicate is still searching uids.
void FriendEraseAll(std::vector<std::string>& list, const std::vector<std::string>& uids) {
    std::erase_if(list, [&uids](const std::string& uid) { return FriendHolds(uids, uid); });
}

void FriendFailed(const SimpleResponse& response) { HintMessagePanel::Error(response.msg.value_or("")); }

// An empty optional means the call failed and the message has been shown; an empty vector means it
// succeeded with no rows. Callers can therefore return quietly on the former and must treat the
// latter as a result.
template <class T, class P>
engine::Task<std::optional<std::vector<T>>> FriendReadList(P params, bool blocker, bool guard) {
    auto call = TcbUtil::CallFunctionAsync<std::vector<T>>("data", params, blocker, guard);
    JsonResponse<std::vector<T>> response = co_await call;
    if (!response.succeed()) {
        FriendFailed(response);
        co_return std::nullopt;
    }
    // The move is needed to avoid a copy: data is a member of response, and a plain co_return
    // would not move it by itself.
    co_return std::move(response.data);
}

// Hands back the whole response without reporting a failure, so each operation must test succeed()
// before it changes local lists.
template <class P>
engine::Task<JsonResponse<JsonTree>> FriendCall(P params, bool guard) {
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("data", params, true, guard);
    JsonResponse<JsonTree> response = co_await call;
    co_return response;
}

// The out pointer is trusted only when the panel is reported as shown; otherwise the result is
// null.
FriendPanel* ShownFriendPanel() {
    FriendPanel* panel = nullptr;
    return UIManager::IsPanelShow<FriendPanel>(panel) ? panel : nullptr;
}

template <class Page>
void RefreshActivePage(FriendPanel* panel) {
    // Accepting null lets the push handler pass ShownFriendPanel() straight in.
    if (!panel) return;
    if (Page* page = panel->GetPage<Page>(); page && page->GetGameObject()->ActiveInHierarchy()) page->Refresh();
}

}  // namespace

// ---- list reads

engine::Task<std::optional<std::vector<FriendCellData>>> FriendPanel::FetchFriendList() {
    FriendListParams params{.operation = "fetchPlayerList"};
    // Without game data the id list stays empty and the call is still made.
    if (FriendData* data = FriendDataOf()) params.playerIds = data->friendIds;
    auto read = FriendReadList<FriendCellData>(std::move(params), false, false);
    co_return co_await read;
}

engine::Task<std::optional<std::vector<StrangerCellData>>> FriendPanel::FetchStrangerList(std::vector<std::string> strangerIds) {
    // Uses the same operation as FetchFriendList, but the rows are read as StrangerCellData and
    // the ids come from the caller.
    auto read = FriendReadList<StrangerCellData>(FriendListParams{.operation = "fetchPlayerList", .playerIds = std::move(strangerIds)},
                                                 false, false);
    co_return co_await read;
}

engine::Task<std::optional<std::vector<StrangerCellData>>> FriendPanel::FetchRecommendation() {
    auto read = FriendReadList<StrangerCellData>(FriendBareParams{.operation = "fetchRecommendation"}, false, false);
    co_return co_await read;
}

engine::Task<std::optional<std::vector<StrangerCellData>>> FriendPanel::SearchPlayer(std::string searchKey) {
    // Passes true for both blocker and guard, where the other list reads pass false.
    auto read = FriendReadList<StrangerCellData>(FriendSearchParams{.searchKey = std::move(searchKey)}, true, true);
    co_return co_await read;
}

// ---- requests

engine::Task<void> FriendPanel::SendRequest(std::vector<std::string> playerIds) {
    // Nothing is recorded in the local friend data, whatever the answer.
    auto call = FriendCall(FriendListParams{.operation = "sendRequest", .playerIds = std::move(playerIds)}, true);
    JsonResponse<JsonTree> response = co_await call;
    if (response.succeed()) HintMessagePanel::Info(StringExtensions::Translate(response.msg.value_or("")));
    else FriendFailed(response);
}

engine::Task<void> FriendPanel::SendRequest(const std::string& playerId) {
    // The vector is built from the reference before the other overload starts, so the task works
    // on its own strings and playerId need not outlive this call.
    return SendRequest(std::vector<std::string>{playerId});
}

engine::Task<void> FriendPanel::AcceptRequest(const std::string& playerId) {
    // Copied ahead of the wait, because the caller's string is held only by reference and may be
    // gone or changed when the answer arrives.
    const std::string uid = playerId;
    // Used for the checks before the call only; the lists are looked up afresh afterwards.
    FriendData* data = FriendDataOf();
    if (!data) co_return;
    if (!FriendHolds(data->requestIds, uid)) {
        HintMessagePanel::Error(Tr("好友请求不在申请列表中"));
        co_return;
    }
    if (FriendHolds(data->friendIds, uid)) {
        HintMessagePanel::Error(Tr("好友已添加"));
        co_return;
    }
    auto call = FriendCall(FriendOneParams{.operation = "acceptRequest", .playerId = uid}, false);
    JsonResponse<JsonTree> response = co_await call;
    if (!response.succeed()) {
        FriendFailed(response);
        co_return;
    }
    if (FriendData* now = FriendDataOf()) {
        // Tested again because a push can arrive during the wait: an acceptRequest push for the
        // same uid has then already added it, and a second entry must not follow.
        if (!FriendHolds(now->friendIds, uid)) now->friendIds.push_back(uid);
        FriendErase(now->requestIds, uid);
    }
}

engine::Task<void> FriendPanel::AcceptRequest(std::vector<std::string> playerIds) {
    // One call per id, each finished before the next begins. A failure does not stop the loop: if
    // a fails and b succeeds, a stays in requestIds and b becomes a friend. The vector is the
    // task's own, so uid stays valid across the waits even as requestIds shrinks.
    for (const std::string& uid : playerIds) {
        auto accept = AcceptRequest(uid);
        co_await accept;
    }
}

engine::Task<void> FriendPanel::RefuseRequest(std::vector<std::string> playerIds) {
    // Copied and not moved into the parameters, as the same ids are needed again to clean
    // requestIds.
    auto call = FriendCall(FriendListParams{.operation = "refuseRequest", .playerIds = playerIds}, true);
    JsonResponse<JsonTree> response = co_await call;
    if (!response.succeed()) {
        FriendFailed(response);
        co_return;
    }
    // One answer covers the whole batch: either all the given ids leave requestIds or, on failure,
    // none do.
    if (FriendData* data = FriendDataOf()) FriendEraseAll(data->requestIds, playerIds);
}

engine::Task<void> FriendPanel::RefuseRequest(const std::string& playerId) {
    return RefuseRequest(std::vector<std::string>{playerId});
}

// ---- friends and the blacklist

engine::Task<void> FriendPanel::DeleteFriend(std::string playerId) {
    auto call = FriendCall(FriendOneParams{.operation = "deleteFriend", .playerId = playerId}, true);
    JsonResponse<JsonTree> response = co_await call;
    if (!response.succeed()) {
        FriendFailed(response);
        co_return;
    }
    // The waiting points go with the friend, so they no longer light the friend list dot.
    // FPReceivedIds is left as it is, so points already taken from this player still count toward
    // the daily limit.
    if (FriendData* data = FriendDataOf()) {
        FriendErase(data->friendIds, playerId);
        FriendErase(data->requestIds, playerId);
        FriendErase(data->FPToReceiveIds, playerId);
    }
}

engine::Task<void> FriendPanel::AddBlackList(std::string playerId) {
    FriendData* data = FriendDataOf();
    if (!data) co_return;
    if (FriendHolds(data->blacklistIds, playerId)) {
        HintMessagePanel::Error(Tr("黑名单重复添加提示"));
        co_return;
    }
    // At capacity the call is not made. With one place left the addition goes through and fills
    // the list.
    if (static_cast<int>(data->blacklistIds.size()) >= FriendData::BLACKLIST_CAPACITY) {
        HintMessagePanel::Info(Tr("黑名单数量已达到上限"));
        co_return;
    }
    auto call = FriendCall(FriendOneParams{.operation = "addBlacklist", .playerId = playerId}, true);
    JsonResponse<JsonTree> response = co_await call;
    if (!response.succeed()) {
        FriendFailed(response);
        co_return;
    }
    HintMessagePanel::Info(response.msg.value_or(""));
    // Blacklisting also ends the friendship locally: the uid leaves the friends, the requests and
    // the waiting points.
    if (FriendData* now = FriendDataOf()) {
        if (!FriendHolds(now->blacklistIds, playerId)) now->blacklistIds.push_back(playerId);
        FriendErase(now->friendIds, playerId);
        FriendErase(now->requestIds, playerId);
        FriendErase(now->FPToReceiveIds, playerId);
    }
}

engine::Task<void> FriendPanel::RemoveBlackList(std::vector<std::string> playerIds) {
    auto call = FriendCall(FriendListParams{.operation = "removeBlacklist", .playerIds = playerIds}, true);
    JsonResponse<JsonTree> response = co_await call;
    if (!response.succeed()) {
        FriendFailed(response);
        co_return;
    }
    // Only the blacklist changes; the uid does not return to friendIds, from which AddBlackList
    // removed it.
    if (FriendData* data = FriendDataOf()) FriendEraseAll(data->blacklistIds, playerIds);
}

engine::Task<void> FriendPanel::RemoveBlackList(const std::string& playerId) {
    return RemoveBlackList(std::vector<std::string>{playerId});
}

// ---- friendship points

engine::Task<void> FriendPanel::SendFP(std::vector<std::string> friendIds) {
    FriendData* data = FriendDataOf();
    if (!data) co_return;
    // The whole batch is checked before anything is sent. If b already has its points, sending to
    // a and b stops with a message and a gets nothing either.
    for (const std::string& uid : friendIds) {
        if (!FriendHolds(data->friendIds, uid)) {
            HintMessagePanel::Error(uid + " 不是好友");
            co_return;
        }
        if (FriendHolds(data->FPSentIds, uid)) {
            HintMessagePanel::Error(uid + " 已赠送过友情点请勿重复赠送");
            co_return;
        }
    }
    auto call = FriendCall(FriendPointParams{.operation = "sendFP", .friendIds = friendIds}, true);
    JsonResponse<JsonTree> response = co_await call;
    if (!response.succeed()) {
        FriendFailed(response);
        co_return;
    }
    HintMessagePanel::Info(Tr("友情点赠送成功"));
    // Checked against the lists as they are now: a friend deleted during the wait is not marked as
    // sent to, and a uid already marked is not added twice.
    if (FriendData* now = FriendDataOf())
        for (const std::string& uid : friendIds)
            if (FriendHolds(now->friendIds, uid) && !FriendHolds(now->FPSentIds, uid)) now->FPSentIds.push_back(uid);
}

engine::Task<void> FriendPanel::SendFP(const std::string& friendId) { return SendFP(std::vector<std::string>{friendId}); }

engine::Task<void> FriendPanel::ReceiveFP(std::vector<std::string> friendIds) {
    if (friendIds.empty()) co_return;
    // Calls TcbUtil directly because FriendCall reads its answer as a JsonTree, while this one
    // carries rewards.
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>(
        "data", FriendPointParams{.operation = "receiveFP", .friendIds = friendIds}, true, true);
    JsonResponse<RewardResponse> response = co_await call;
    if (!response.succeed()) {
        FriendFailed(response);
        co_return;
    }
    // Done before the reward panel is awaited, so the lists are already right while it opens. Each
    // uid is held once in FPReceivedIds because the red dot compares that list's size with the
    // daily limit.
    if (FriendData* data = FriendDataOf()) {
        for (const std::string& uid : friendIds)
            if (!FriendHolds(data->FPReceivedIds, uid)) data->FPReceivedIds.push_back(uid);
        FriendEraseAll(data->FPToReceiveIds, friendIds);
    }
    auto rewards = std::make_shared<RewardResponse>(std::move(response.data));
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await show;
    if (panel) panel->SetRewards(rewards->rewards);
    // Applied even when no panel came back, so the rewards do not depend on being displayed.
    Reward::ApplyLocal(rewards->rewards, &rewards->itemDatas, false);
}

engine::Task<void> FriendPanel::ReceiveFP(const std::string& friendId) {
    return ReceiveFP(std::vector<std::string>{friendId});
}

// ---- red dots

bool FriendPanel::CheckFriendListRedDot() {
    const FriendData* data = FriendDataOf();
    // Waiting points light the dot only while the daily limit leaves room. With three friends
    // waiting, it shows at one below DAILY_RECEIVE_FP_COUNT and stays dark once the count is
    // reached.
    return data && static_cast<int>(data->FPReceivedIds.size()) < FriendListPage::DAILY_RECEIVE_FP_COUNT &&
           !data->FPToReceiveIds.empty();
}

bool FriendPanel::CheckRequestRedDot() {
    const FriendData* data = FriendDataOf();
    return data && !data->requestIds.empty();
}

bool FriendPanel::CheckRedDot() { return CheckFriendListRedDot() || CheckRequestRedDot(); }

// ---- pushes

void FriendPanel::OnStartup() {
    // A share file is removed once its sheet reports; one left by an ended run goes here.
    InvitationCodeSharePanel::RemoveStaleShareFiles();
    // Ends any earlier subscription first, so a second startup does not leave two listeners
    // handling the same push.
    s_FriendPushListener.Dispose();
    s_FriendPushListener = ProtobufWebSocketClient::main().OnProtobufMessageReceived.AddListener(&OnProtobufMessageReceived);
}

// Applies a push to the local lists, then refreshes the views concerned. The message data is the
// uid of the other player. Other message types, an empty uid, absent game data and unknown
// commands have no effect, and a repeated push adds no duplicate entry.
void FriendPanel::OnProtobufMessageReceived(const std::shared_ptr<IMessage>& message) {
    const auto* msg = dynamic_cast<const Proto::FriendMsg*>(message.get());
    FriendData* data = FriendDataOf();
    if (!msg || msg->data.empty() || !data) return;
    const std::string& uid = msg->data;
    if (msg->command == "sendRequest") {
        if (!FriendHolds(data->requestIds, uid)) data->requestIds.push_back(uid);
        // The main view's dot is updated whether or not the friends window is open; the window's
        // own dots and page only when it is shown.
        MainViewPanel::RefreshFriendRedDot();
        if (FriendPanel* panel = ShownFriendPanel()) {
            panel->RefreshRedDot();
            RefreshActivePage<FriendRequestPage>(panel);
        }
    } else if (msg->command == "acceptRequest") {
        if (FriendHolds(data->friendIds, uid)) return;
        data->friendIds.push_back(uid);
        FriendErase(data->requestIds, uid);
        RefreshActivePage<FriendListPage>(ShownFriendPanel());
    } else if (msg->command == "deleteFriend") {
        if (!FriendHolds(data->friendIds, uid)) return;
        FriendErase(data->friendIds, uid);
        FriendErase(data->requestIds, uid);
        FriendErase(data->FPToReceiveIds, uid);
        RefreshActivePage<FriendListPage>(ShownFriendPanel());
    } else if (msg->command == "sendFP") {
        // Points are taken only from a current friend and at most one entry waits per friend, so a
        // repeat returns before any refresh.
        if (!FriendHolds(data->friendIds, uid) || FriendHolds(data->FPToReceiveIds, uid)) return;
        data->FPToReceiveIds.push_back(uid);
        MainViewPanel::RefreshFriendRedDot();
        if (FriendPanel* panel = ShownFriendPanel()) {
            panel->RefreshRedDot();
            RefreshActivePage<FriendListPage>(panel);
        }
    }
}

}  // namespace game
