// The red packets of the chat: the list the backend gives (extended by chat announcements), the
// chat button's count of untaken packets, the list sub-panel with its cells and the detail view of
// one packet with its receivers and the "receive" call.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/social/redpacket/RedPacket.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Text;
}

namespace game {

class ChatPanel;

class RedPacketPanel : public UISubPanelLimitedBase<ChatPanel> {
public:
    static constexpr int MAX_RED_PACKET_BADGE_COUNT = 200;

    // Reloads the known packets from the backend: untaken first, each group newest first; a failed
    // call leaves none.
    static engine::Task<void> FetchRedPacketDatasAsync();
    // A packet announced in chat: at the head, once, and only while packets may be added.
    static void AddRedPacket(const RedPacket& packet);
    // The known packets the player has not taken; 0 without a list.
    static int GetAvailableRedPacketCount();
    // Off while the chat loads its history, so that old announcements add no packets.
    static bool canAddRedPacket;
    // The known packets; none before the first fetch and after a failed one.
    static std::optional<std::vector<RedPacket>>& redPacketDatas();
    // "今日雪狐徽章上限：{0}/{1}" with today's badges.
    static std::string LimitText();

    void Refresh();
    void RefreshDailyBadgeCount();

    static constexpr const char* GRID = "Window/Grid";
    static constexpr const char* EMPTY_FLAG = "Window/EmptyFlag";
    static constexpr const char* LIMIT_LABEL = "Window/LimitCountLabel";

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
};

// One cell of the list.
class RedPacketItem : public engine::Component {
public:
    void UpdateContent(const RedPacket& packet);
    void Refresh();
    void OnClick();
    // The packet in the shared list, found again by id (the list may have been refetched).
    RedPacket* data();
    const std::string& id() const { return m_Id; }

protected:
    void Awake() override;

private:
    std::string m_Id;
    engine::Subscription m_Click;
};

class RedPacketReceiverItem {
public:
    static std::string NameText(const RedPacketReceiver& receiver);
    static std::string CountText(const RedPacketReceiver& receiver);
};

class RedPacketDetailPanel : public UISubPanelLimitedBase<ChatPanel> {
public:
    RedPacketDetailPanel* SetItem(RedPacketItem* item);
    void Refresh();
    engine::Task<void> OnReceiveButtonClick();
    void OnAvatarButtonClick();
    // The sender's name line and avatar: the type's title and "Avatar05" for event packets, else
    // "XX的红包" with the sender's name and the sender's avatar ("Avatar01" and "系统" without one).
    static std::string NameText(const RedPacket& packet);
    static std::string AvatarOf(const RedPacket& packet);
    static std::string ReceivedCountText(const RedPacket& packet);
    static std::string ActivityCountText();
    RedPacket* packet();

    static constexpr const char* RECEIVERS = "Window/ScrollRect/Content";

protected:
    void OnInit() override;

private:
    std::string m_Id;
    engine::Ref<RedPacketItem> m_Item;
    std::vector<engine::Subscription> m_Listeners;
};

// The list and detail sub-panels under the chat's "SubPanels".
void BuildRedPacketSubPanels(engine::GameObject* subPanels);

}  // namespace game
