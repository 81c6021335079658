// The friends window and the friend service: static operations that change the player's friend
// state through the backend (changed locally only on success), the friend pushes and the red dots.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "game/social/FriendData.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class IMessage;
class RedDot;

class FriendPanel : public UIPanelBaseWithExtra {
public:
    // List reads: none after a failure (its toast shown).
    static engine::Task<std::optional<std::vector<FriendCellData>>> FetchFriendList();
    static engine::Task<std::optional<std::vector<StrangerCellData>>> FetchStrangerList(std::vector<std::string> strangerIds);
    static engine::Task<std::optional<std::vector<StrangerCellData>>> FetchRecommendation();
    static engine::Task<std::optional<std::vector<StrangerCellData>>> SearchPlayer(std::string searchKey);
    // Each takes its own copy of the uids, so a list of FriendData itself may be passed.
    static engine::Task<void> SendRequest(std::vector<std::string> playerIds);
    static engine::Task<void> SendRequest(const std::string& playerId);
    static engine::Task<void> AcceptRequest(const std::string& playerId);
    static engine::Task<void> AcceptRequest(std::vector<std::string> playerIds);  // one call per uid, in order
    static engine::Task<void> RefuseRequest(std::vector<std::string> playerIds);
    static engine::Task<void> RefuseRequest(const std::string& playerId);
    static engine::Task<void> DeleteFriend(std::string playerId);
    static engine::Task<void> AddBlackList(std::string playerId);
    static engine::Task<void> RemoveBlackList(std::vector<std::string> playerIds);
    static engine::Task<void> RemoveBlackList(const std::string& playerId);
    static engine::Task<void> SendFP(std::vector<std::string> friendIds);
    static engine::Task<void> SendFP(const std::string& friendId);
    static engine::Task<void> ReceiveFP(std::vector<std::string> friendIds);
    static engine::Task<void> ReceiveFP(const std::string& friendId);

    // The friend list tab's or the request tab's dot; the main view shows it.
    static bool CheckRedDot();
    static bool CheckFriendListRedDot();
    static bool CheckRequestRedDot();
    // Subscribes the push handler for the whole run (again after a reset).
    static void OnStartup();
    static void OnProtobufMessageReceived(const std::shared_ptr<IMessage>& message);

    void RefreshRedDot();

    static constexpr const char* FRIEND_LIST_TAB = "FriendListTab";
    static constexpr const char* REQUEST_TAB = "FriendRequestTab";
    static constexpr const char* SEARCH_TAB = "SearchFriendTab";

protected:
    void OnAwake() override;
    void OnRefresh() override;

private:
    RedDot* m_FriendListRedDot = nullptr;
    RedDot* m_FriendRequestRedDot = nullptr;
    RedDot* m_SearchFriendRedDot = nullptr;
};

// The friends window's object tree.
void RegisterFriendPanelContent();

}  // namespace game
