// The chat's state without its widgets: the send rules, the burst counter, local notices, the
// message queue over three item pools, the channel filter, the preview strip, the channel
// selector's entries and partners, and the expansion state. ChatPanel draws it.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/social/chat/MsgItemBase.hpp"

namespace game {

enum class ChatExpandStatus { None = 0, Half = 1, Full = 2 };
enum class ChatItemKind { Left = 0, Right = 1, System = 2 };

// One list cell: the message it shows and whether the current channel shows it. The System kind
// renders red-packet announcements (SystemMsgItem).
struct ChatMsgItem : MsgItemBase {
    static constexpr engine::Color SELF_NAME_COLOR{1.0f, 1.0f, 128.0f / 255.0f, 1.0f};
    static constexpr engine::Color OTHER_NAME_COLOR = engine::Color::White();

    // The base steps, then the sender's name and avatar, or the announcement of a System item.
    void SetMsg(const Proto::ChatMsg& message) override;
    // The own message opens the own profile, another's that player's, with the text to report.
    void OnAvatarButtonClick() const;
    engine::Color nameColor() const { return isSelf ? SELF_NAME_COLOR : OTHER_NAME_COLOR; }

    ChatItemKind kind = ChatItemKind::Left;
    std::string m_NameLabel;
    std::string m_AvatarIcon;
    bool isSelf = false;
    bool active = true;
    int serial = 0;  // which pooled instance this is (stable across reuse)
};

// The three item pools: returned items wait for the next rent of their kind.
class ChatItemPools {
public:
    ChatMsgItem* Rent(ChatItemKind kind);
    void Return(ChatMsgItem* item);
    int Created(ChatItemKind kind) const { return m_Created[static_cast<int>(kind)]; }
    int Waiting(ChatItemKind kind) const { return static_cast<int>(m_Free[static_cast<int>(kind)].size()); }

private:
    std::vector<std::unique_ptr<ChatMsgItem>> m_All;
    std::vector<ChatMsgItem*> m_Free[3];
    int m_Created[3] = {0, 0, 0};
};

// One partner entry of the selector.
struct PrivateChatTarget {
    Proto::UserInfo userInfo;
    bool redDot = false;
    bool toggle = false;
};

// The side list: the channel entries, then at most four partners, oldest first.
class ChannelSelector {
public:
    static constexpr int MAX_PRIVATE_CHAT_TARGET_COUNT = 5;
    static constexpr float TWEEN_DURATION = 0.25f;

    struct ChannelSelectorItem {
        Proto::ChatChannel channel;
        bool toggle = false;
    };

    explicit ChannelSelector(class ChatService& chat);

    void Show();
    void Hide();
    void Toggle();
    bool isShow() const { return m_IsShow; }

    PrivateChatTarget* AddPrivateChatTarget(const Proto::UserInfo& targetUserInfo, bool autoSelect);
    void OnChannelItemSelected(Proto::ChatChannel channel);
    void OnPrivateChatTargetSelected(PrivateChatTarget* target);

    const std::vector<ChannelSelectorItem>& channelItems() const { return m_ChannelSelectorItems; }
    const std::deque<PrivateChatTarget*>& privateChatTargets() const { return m_PrivateChatTargets; }
    PrivateChatTarget* FindTarget(const std::string& uid) const;
    int pooledTargets() const { return static_cast<int>(m_Pool.size()); }

private:
    // One toggle group: switching one entry on switches every other off.
    void SwitchOff();

    ChatService& m_ChatPanel;
    std::vector<ChannelSelectorItem> m_ChannelSelectorItems;
    std::vector<std::unique_ptr<PrivateChatTarget>> m_TargetStore;
    std::vector<PrivateChatTarget*> m_Pool;
    std::deque<PrivateChatTarget*> m_PrivateChatTargets;
    bool m_IsShow = false;
};

class ChatService {
public:
    static constexpr float TWEEN_DURATION = 0.25f;
    static constexpr int MAX_MSG_COUNT = 100;
    static constexpr int MAX_HISTORY_COUNT = 10;
    static constexpr int ADMIN_HISTORY_COUNT = 100;
    static constexpr int MAX_SPEEK_COUNT = 3;
    static constexpr int RESET_SPEEK_COUNT_TIME = 20;

    // What the chat reads of the player and the world; every member must be set.
    struct Environment {
        std::function<bool()> identified;
        std::function<bool()> regimentJoined;
        std::function<std::string()> regimentId;
        std::function<std::string()> uid;
        std::function<Proto::UserInfo()> userInfo;
        std::function<std::chrono::system_clock::time_point()> silentTime;
        std::function<bool(const std::string& uid)> isBlacklisted;
        std::function<double()> now;  // seconds of the game's clock, for the burst counter
        std::function<std::chrono::system_clock::time_point()> utcNow;
        std::function<void(const Proto::ChatMsg&)> send;
        std::function<void(const std::string& text)> hint;
        std::function<std::string(std::string_view key)> translate;
        // The pending extra data of shares, serialized; empty when there is none. Cleared after a send.
        std::function<std::string()> takeExtraData;
        std::function<void()> clearExtraData;
    };

    // The message that left, or nothing when a rule refused it.
    struct PreparedSend {
        Proto::ChatChannel channel;
    };

    explicit ChatService(Environment env);
    ChatService(const ChatService&) = delete;
    ChatService& operator=(const ChatService&) = delete;

    // Sending steps 1-4: every refusal adds its notice and ends the send.
    std::optional<PreparedSend> BeginSend();
    // Steps 6-11 after the word check: `masked` is the masked text, nothing when the check failed.
    bool FinishSend(const PreparedSend& prepared, const std::optional<std::string>& masked);
    // Both halves around a check that answers at once.
    bool Send(const std::string& message, const std::function<std::optional<std::string>(const std::string&)>& mask);
    // The send button's hints; true when the text is to be sent.
    bool CheckSendButton(const std::string& input);
    // The pieces of a silence notice: nothing when not silenced, one piece for a permanent one.
    std::vector<std::string> SilencePieces() const;

    void AddSystemMessage(const std::string& text);
    void AddMessage(const Proto::ChatMsg& chatMsg);
    void AddSingleMessage(const Proto::ChatMsg& msg);
    bool FilterMessageItem(ChatMsgItem& item) const;
    void FilterMessageItems();
    // A decoded push: ChatMsg and Silent; others ignored.
    void OnProtobufMessageReceived(const IMessage& message);

    // Where the history query starts and how many it takes, for `count` documents.
    static std::pair<std::int64_t, std::int64_t> HistoryWindow(std::int64_t count, bool isAdmin);
    // Adds the documents' `msgData` frames in order; a bad one ends the load. Returns how many were added.
    int AddHistoryDocuments(const std::string& documentsJson);

    Proto::ChatChannel currentChannel() const { return m_CurrentChannel; }
    void SetCurrentChannel(Proto::ChatChannel channel);
    const std::optional<Proto::UserInfo>& currentPrivateChatTarget() const { return m_CurrentPrivateChatTarget; }
    void SetCurrentPrivateChatTarget(std::optional<Proto::UserInfo> target) { m_CurrentPrivateChatTarget = std::move(target); }
    void EnterPrivateChatMode(const Proto::UserInfo& target);

    ChatExpandStatus expandStatus() const { return m_ExpandStatus; }
    // Collapsing also hides the channel selector.
    void SetExpandStatus(ChatExpandStatus status);
    void AutoExpand();
    // The novice guide's mask shown collapses an expanded chat, so the guide's drawings stay clear.
    void GuideMask_OnActiveStatusChanged(bool active);
    engine::Event<ChatExpandStatus> OnExpandStatusChanged;
    float expandRate() const { return m_ExpandRate; }

    // The list's scroll: below -100 the new-message button may show.
    void OnScroll(float contentY);
    void OnNewMsgButtonClick();
    void OnChannelButtonClick();

    struct Preview {
        bool visible = false;
        std::string channelLabel;
        std::string senderLabel;
        std::string text;
        std::uint32_t color = 0;  // RGBA
    };
    const Preview& preview() const { return m_Preview; }
    const std::deque<ChatMsgItem*>& items() const { return m_MsgItems; }
    const ChatItemPools& pools() const { return m_Pools; }
    ChannelSelector& channelSelector() { return m_ChannelSelector; }
    bool channelRedDot() const { return m_ChannelRedDot; }
    bool newMsgButtonShown() const { return m_NewMsgButton; }
    int speekCount();
    // Bumped whenever the list changes, for the panel to redraw.
    int version() const { return m_Version; }
    int scrolledToBottom() const { return m_ScrollToBottom; }

    static const std::map<Proto::ChatChannel, std::uint32_t>& channelColorDict();
    // "频道" followed by the channel's name, translated.
    std::string ChannelName(Proto::ChatChannel channel) const;
    static const char* ChannelEnumName(Proto::ChatChannel channel);

private:
    Environment m_Env;
    Proto::ChatMsg m_CachedMsg;
    Proto::ChatMsg m_SystemMsg;
    Proto::ChatChannel m_CurrentChannel = Proto::ChatChannel::Local;
    std::optional<Proto::UserInfo> m_CurrentPrivateChatTarget;
    ChatItemPools m_Pools;
    std::deque<ChatMsgItem*> m_MsgItems;
    ChannelSelector m_ChannelSelector;
    Preview m_Preview;
    int m_SpeekCount = 0;
    std::optional<double> m_ResetSpeekCountAt;  // the running reset timer's expiry
    ChatExpandStatus m_ExpandStatus = ChatExpandStatus::None;
    float m_ExpandRate = 0;
    float m_ContentY = 0;
    bool m_ChannelRedDot = false;
    bool m_NewMsgButton = false;
    int m_Version = 0;
    int m_ScrollToBottom = 0;
};

}  // namespace game
