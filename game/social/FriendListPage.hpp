// The friend list page of the friends window: the friends with their capacity, today's receptions
// and the stock of friendship points, send-all and receive-all, and the blacklist with its clearing.
// Each part shows behind its toggle and is read from the backend only while shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/social/FriendData.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

struct GameData;
class FriendScrollView;
class StrangerScrollView;

class FriendListPage : public UIPageBase {
public:
    // The friendship points that friendship hires spend.
    static constexpr int FRIENDSHIP_POINT_ID = 409038;
    // The friendship points a player may receive a day.
    static constexpr int DAILY_RECEIVE_FP_COUNT = 20;
    // Added to the commander level to give the friend capacity.
    static constexpr int EXTRA_FRIEND_CAPACITY = 10;

    // The page's tree under `parent`.
    static FriendListPage* Create(engine::GameObject* parent);
    // Fewer than 20 points received today and at least one waiting.
    static bool CheckRedDot();
    // Online first, then the higher commander level.
    static bool SortRule(const FriendCellData& x, const FriendCellData& y);
    void OnItemDataChanged();

    void RefreshFriendList();
    void RefreshBlackList();
    void ShowTips();
    void OnInvitationCodeButtonClick();
    void SendAllFriendshipPoints();
    void ReceiveAllFriendshipPoints();
    void ClearBlacklist();

    const std::vector<FriendCellData>& friendCellDatas() const { return m_FriendCellDatas; }
    const std::vector<StrangerCellData>& blacklistCellDatas() const { return m_BlacklistCellDatas; }

    engine::Ref<engine::Toggle> m_FriendListToggle, m_BlackListToggle;
    engine::Ref<engine::GameObject> m_FriendListObject, m_BlackListObject;
    engine::Ref<FriendScrollView> m_FriendScrollView;
    engine::Ref<engine::Text> m_FriendCapacityLabel, m_DailyReceiveLabel, m_FriendPointLabel;
    engine::Ref<engine::Button> m_InfoButton, m_SendAllButton, m_ReceiveAllButton;
    engine::Ref<StrangerScrollView> m_BlackListScrollView;
    engine::Ref<engine::Text> m_BlackListCapacityLabel;
    engine::Ref<engine::Button> m_ClearBlackListButton;
    engine::Ref<engine::Button> m_InvitationCodeButton;

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    engine::Task<void> FetchFriendList();
    engine::Task<void> FetchBlackList();
    engine::Task<void> SendAllAsync();
    engine::Task<void> ReceiveAllAsync();
    engine::Task<void> ClearBlacklistAsync();

    std::shared_ptr<GameData> m_GameData;  // whose friend state (m_FriendData) the page reads
    std::vector<FriendCellData> m_FriendCellDatas;
    std::vector<StrangerCellData> m_BlacklistCellDatas;
    std::vector<std::string> m_FriendIdsToSend;
    engine::Disposable m_ItemDataListener;  // one subscription for the page's lifetime
    bool m_ItemDataSubscribed = false;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
