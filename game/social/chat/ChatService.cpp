/*
 * Holds the chat's state: a bounded list of message lines, the current channel and private
 * partner, the preview line, the unread marks and the limit on public messages. Pushed messages,
 * history and local system notices all go through AddMessage, which rejects lines not meant for
 * the player, rents an item and applies the channel filter. Sending runs in two steps, BeginSend
 * before the word check and FinishSend after it. The service and its ChannelSelector call each
 * other: a selection there sets the channel and partner here, and entering a private chat here
 * selects the partner there.
 */
#include "game/social/chat/ChatService.hpp"

#include <algorithm>

#include <boost/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/crypto/Base64.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
using Proto::ChatChannel;

// These two channels count against the limit on speaking; Private and Regiment messages do not.
bool ChatServiceIsPublic(ChatChannel c) { return c == ChatChannel::Global || c == ChatChannel::Local; }
}  // namespace

// ---- pools

ChatMsgItem* ChatItemPools::Rent(ChatItemKind kind) {
    // A recycled item still has the content of its last message, so the caller has to call SetMsg
    // on it. Items are kept by kind, and a new one is made only when that kind has none free.
    auto& free = m_Free[static_cast<int>(kind)];
    if (!free.empty()) {
        ChatMsgItem* item = free.back();
        free.pop_back();
        item->active = true;
        return item;
    }
    auto item = std::make_unique<ChatMsgItem>();
    item->kind = kind;
    // The position in m_All, so serials run 0, 1, 2 in order of creation and an item keeps its own
    // when reused.
    item->serial = static_cast<int>(m_All.size());
    ++m_Created[static_cast<int>(kind)];
    // m_All owns each item for good; the free lists and the message list hold plain pointers to
    // them.
    m_All.push_back(std::move(item));
    return m_All.back().get();
}

void ChatItemPools::Return(ChatMsgItem* item) {
    // The item must no longer be in the message list and must be returned once: listed twice as
    // free, it would be rented for two lines at the same time.
    item->active = false;
    m_Free[static_cast<int>(item->kind)].push_back(item);
}

// ---- channel selector

ChannelSelector::ChannelSelector(ChatService& chat) : m_ChatPanel(chat) {
    // Every channel but Global and Private, System moved to the top.
    m_ChannelSelectorItems.push_back({ChatChannel::System});
    m_ChannelSelectorItems.push_back({ChatChannel::Local});
    m_ChannelSelectorItems.push_back({ChatChannel::Regiment});
}

// Clears channels and partners alike, since together they form one group with a single selection.
void ChannelSelector::SwitchOff() {
    for (auto& item : m_ChannelSelectorItems) item.toggle = false;
    for (auto* target : m_PrivateChatTargets) target->toggle = false;
}

void ChannelSelector::Show() {
    m_IsShow = true;
    const ChatChannel current = m_ChatPanel.currentChannel();
    // A private chat is marked on its partner's entry, so there is no channel row to select.
    if (current == ChatChannel::Private) return;
    // A row that is already on is left alone; selecting it again would refilter the lines and
    // scroll to the bottom.
    for (auto& item : m_ChannelSelectorItems)
        if (item.channel == current && !item.toggle) OnChannelItemSelected(item.channel);
}

void ChannelSelector::Hide() { m_IsShow = false; }

void ChannelSelector::Toggle() {
    if (m_IsShow)
        Hide();
    else
        Show();
}

PrivateChatTarget* ChannelSelector::FindTarget(const std::string& uid) const {
    for (auto* t : m_PrivateChatTargets)
        if (t->userInfo.uid == uid) return t;
    return nullptr;
}

PrivateChatTarget* ChannelSelector::AddPrivateChatTarget(const Proto::UserInfo& targetUserInfo, bool autoSelect) {
    PrivateChatTarget* entry = FindTarget(targetUserInfo.uid);
    if (!entry) {
        // The pool is refilled with one entry when empty, so the code below can take from its back
        // in either case. m_TargetStore owns the entries.
        if (m_Pool.empty()) {
            m_TargetStore.push_back(std::make_unique<PrivateChatTarget>());
            m_Pool.push_back(m_TargetStore.back().get());
        }
        entry = m_Pool.back();
        // A pooled entry may have belonged to a dropped partner, so it is reset before use; the
        // old toggle and red dot would otherwise show on the new one.
        m_Pool.pop_back();
        *entry = PrivateChatTarget{};
        m_PrivateChatTargets.push_back(entry);
        // The chat keeps its target and channel when the dropped partner was the selected one.
        if (static_cast<int>(m_PrivateChatTargets.size()) >= MAX_PRIVATE_CHAT_TARGET_COUNT) {
            // The front is the partner listed longest. A partner who writes again keeps his place,
            // so the order is that of being added, not of the last message.
            PrivateChatTarget* oldest = m_PrivateChatTargets.front();
            m_PrivateChatTargets.pop_front();
            m_Pool.push_back(oldest);
        }
    }
    entry->userInfo = targetUserInfo;
    if (autoSelect) {
        // For a partner already selected nothing is switched; the selector is just shown.
        if (!entry->toggle) {
            SwitchOff();
            entry->toggle = true;
            OnPrivateChatTargetSelected(entry);
        }
        Show();
    }
    return entry;
}

void ChannelSelector::OnChannelItemSelected(ChatChannel channel) {
    // Needed for the partners' toggles, which the loop below does not touch.
    SwitchOff();
    for (auto& item : m_ChannelSelectorItems) item.toggle = item.channel == channel;
    m_ChatPanel.SetCurrentChannel(channel);
    m_ChatPanel.SetCurrentPrivateChatTarget(std::nullopt);
}

void ChannelSelector::OnPrivateChatTargetSelected(PrivateChatTarget* target) {
    if (target->toggle == false) {
        SwitchOff();
        target->toggle = true;
    }
    target->redDot = false;
    // The partner is set before the channel, because switching the channel refilters the lines and
    // Private lines are visible only for the current partner.
    m_ChatPanel.SetCurrentPrivateChatTarget(target->userInfo);
    m_ChatPanel.SetCurrentChannel(ChatChannel::Private);
}

// ---- chat

ChatService::ChatService(Environment env) : m_Env(std::move(env)), m_ChannelSelector(*this) {
    m_CachedMsg.user.uid = m_Env.uid();
    SetCurrentChannel(ChatChannel::Local);
}

const std::map<ChatChannel, std::uint32_t>& ChatService::channelColorDict() {
    // A new channel needs an entry here: AddSingleMessage looks its colour up with at(), which
    // throws for a missing key.
    static const std::map<ChatChannel, std::uint32_t> dict = {
        {ChatChannel::Global, 0xFFA700FF},  {ChatChannel::Local, 0x4595FFFF},    {ChatChannel::System, 0xFF5653FF},
        {ChatChannel::Private, 0xDA70FFFF}, {ChatChannel::Regiment, 0x4CFFB2FF},
    };
    return dict;
}

const char* ChatService::ChannelEnumName(ChatChannel channel) {
    switch (channel) {
        case ChatChannel::Global: return "Global";
        case ChatChannel::Local: return "Local";
        case ChatChannel::System: return "System";
        case ChatChannel::Private: return "Private";
        case ChatChannel::Regiment: return "Regiment";
    }
    return "";
}

std::string ChatService::ChannelName(ChatChannel channel) const {
    // The translation key is the prefix joined with the enum name, such as 频道Local.
    return m_Env.translate(std::string("频道") + ChannelEnumName(channel));
}

int ChatService::speekCount() {
    // There is no timer: a count whose time has come is cleared when it is next read.
    if (m_ResetSpeekCountAt && m_Env.now() >= *m_ResetSpeekCountAt) {
        m_SpeekCount = 0;
        m_ResetSpeekCountAt.reset();
    }
    return m_SpeekCount;
}

std::vector<std::string> ChatService::SilencePieces() const {
    // An empty result means the player may speak. Otherwise the pieces are a heading followed by
    // pairs of number and unit, or the single permanent notice.
    const auto until = m_Env.silentTime();
    const auto now = m_Env.utcNow();
    if (until <= now) return {};
    const auto remaining = std::chrono::duration_cast<std::chrono::seconds>(until - now);
    // Less than one full second left is cut to 0 and counts as over.
    if (remaining.count() <= 0) return {};
    // A time past the clock's range stands for the largest year.
    const bool permanent = until == std::chrono::system_clock::time_point::max() ||
                           std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(until)).year() >=
                               std::chrono::year(9999);
    // The test for the clock's maximum is needed besides the year: a clock that counts nanoseconds
    // in 64 bits ends in 2262 and never gets to 9999.
    if (permanent) return {m_Env.translate("您已被系统永久禁言")};
    std::vector<std::string> pieces{m_Env.translate("禁言剩余")};
    std::int64_t s = remaining.count();
    // Each smaller unit is the rest left by the larger one, and zero parts are skipped: 3725
    // seconds are 0 days, 1 hour, 2 minutes and 5 seconds, shown without the days.
    const std::int64_t parts[] = {s / 86400, (s / 3600) % 24, (s / 60) % 60, s % 60};
    const char* units[] = {"天", "小时", "分钟", "秒"};
    for (int i = 0; i < 4; ++i) {
        if (parts[i] <= 0) continue;
        pieces.push_back(std::to_string(parts[i]));
        pieces.push_back(m_Env.translate(units[i]));
    }
    return pieces;
}

std::optional<ChatService::PreparedSend> ChatService::BeginSend() {
    if (!m_Env.identified()) {
        AddSystemMessage(m_Env.translate("您尚未进行实名认证"));
        return std::nullopt;
    }
    // The channel is taken now and travels in PreparedSend, so a switch during the word check does
    // not send the message to another channel.
    const ChatChannel channel = m_CurrentChannel;
    if (channel == ChatChannel::Regiment && !m_Env.regimentJoined()) {
        AddSystemMessage(m_Env.translate("您尚未加入战团"));
        return std::nullopt;
    }
    // The checks stop at the first refusal, so a silenced player is told the remaining time and
    // not that he speaks too fast.
    if (auto pieces = SilencePieces(); !pieces.empty()) {
        std::string text;
        for (auto& p : pieces) text += p;
        AddSystemMessage(text);
        return std::nullopt;
    }
    if (ChatServiceIsPublic(channel) && speekCount() >= MAX_SPEEK_COUNT) {
        AddSystemMessage(m_Env.translate("您的发言速度太快啦"));
        return std::nullopt;
    }
    return PreparedSend{channel};
}

bool ChatService::FinishSend(const PreparedSend& prepared, const std::optional<std::string>& masked) {
    // A failed word check sends nothing and leaves the counter and the pending shares alone.
    if (!masked) {
        AddSystemMessage(m_Env.translate("敏感词检测失败，消息未发送"));
        return false;
    }
    // m_CachedMsg is reused for each send, so the fields are all set again; targetUid is cleared
    // because only Private and Regiment messages fill it.
    m_CachedMsg.msg = *masked;
    const Proto::UserInfo self = m_Env.userInfo();
    m_CachedMsg.user.uid = m_Env.uid();
    m_CachedMsg.user.username = self.username;
    m_CachedMsg.user.avatar = self.avatar;
    m_CachedMsg.channel = prepared.channel;
    m_CachedMsg.timestamp = 0;
    m_CachedMsg.targetUid.clear();
    if (prepared.channel == ChatChannel::Private && m_CurrentPrivateChatTarget) {
        m_CachedMsg.targetUid = m_CurrentPrivateChatTarget->uid;
        // This refusal comes before the extra data is taken, so pending shares stay for the next
        // message and the count is not raised.
        if (m_Env.isBlacklisted(m_CachedMsg.targetUid)) {
            m_Env.hint(m_Env.translate("已屏蔽该玩家"));
            return false;
        }
    }
    m_CachedMsg.extraData = m_Env.takeExtraData();
    if (!m_CachedMsg.extraData.empty()) m_Env.clearExtraData();
    if (prepared.channel == ChatChannel::Regiment) m_CachedMsg.targetUid = m_Env.regimentId();
    m_Env.send(m_CachedMsg);
    if (ChatServiceIsPublic(prepared.channel)) {
        // speekCount() first drops a count whose time has come: 3 becomes 4 while it still runs, 1
        // afterwards. Each public message also moves the reset time on, so the count clears only
        // after a full RESET_SPEEK_COUNT_TIME without one.
        m_SpeekCount = speekCount() + 1;
        m_ResetSpeekCountAt = m_Env.now() + RESET_SPEEK_COUNT_TIME;
    }
    return true;
}

bool ChatService::Send(const std::string& message,
                       const std::function<std::optional<std::string>(const std::string&)>& mask) {
    auto prepared = BeginSend();
    if (!prepared) return false;
    // The word check runs only for a message that has passed the checks of BeginSend.
    return FinishSend(*prepared, mask(message));
}

bool ChatService::CheckSendButton(const std::string& input) {
    // BeginSend does not test for the System channel, so this check has to come before it.
    if (m_CurrentChannel == ChatChannel::System) {
        m_Env.hint(m_Env.translate("当前频道无法发言"));
        return false;
    }
    if (input.empty()) {
        m_Env.hint(m_Env.translate("要发送的内容不能为空"));
        return false;
    }
    return true;
}

void ChatService::AddSystemMessage(const std::string& text) {
    // Starts from a blank message so that no field of the previous notice remains. The notice is
    // local: it goes to the list and not to m_Env.send.
    m_SystemMsg = Proto::ChatMsg{};
    m_SystemMsg.msg = text;
    m_SystemMsg.channel = ChatChannel::System;
    AddMessage(m_SystemMsg);
}

void ChatService::AddMessage(const Proto::ChatMsg& chatMsg) {
    ChatMsgItem* item = nullptr;
    if (chatMsg.channel == ChatChannel::System) {
        item = m_Pools.Rent(ChatItemKind::System);
        item->isSelf = false;
    } else {
        const std::string& sender = chatMsg.user.uid;
        // Rejected messages return before an item is rented, so nothing has to be given back and
        // the preview does not change.
        if (!sender.empty() && m_Env.isBlacklisted(sender)) return;
        const std::string self = m_Env.uid();
        // Private lines only between the player and a partner, Regiment lines only of the own regiment.
        if (chatMsg.channel == ChatChannel::Private && sender != self && chatMsg.targetUid != self) return;
        if (chatMsg.channel == ChatChannel::Regiment &&
            (!m_Env.regimentJoined() || chatMsg.targetUid != m_Env.regimentId()))
            return;
        if (sender == self) {
            item = m_Pools.Rent(ChatItemKind::Right);
            item->isSelf = true;
            // A counter, not a flag: each increase asks the view to scroll down once more. The
            // player's own line is brought into view, so the new message button is not needed.
            ++m_ScrollToBottom;
            m_NewMsgButton = false;
        } else {
            item = m_Pools.Rent(ChatItemKind::Left);
            item->isSelf = false;
        }
    }
    item->SetMsg(chatMsg);
    // The preview shows the latest accepted message of any channel, also one that the current
    // channel hides.
    AddSingleMessage(chatMsg);
    m_MsgItems.push_back(item);
    // The new line is added first and the oldest one then goes back to its pool, so the list never
    // stays above MAX_MSG_COUNT.
    if (static_cast<int>(m_MsgItems.size()) > MAX_MSG_COUNT) {
        m_Pools.Return(m_MsgItems.front());
        m_MsgItems.pop_front();
    }
    ++m_Version;
    if (FilterMessageItem(*item)) {
        // The button is for a visible line from someone else that arrives while the list is
        // scrolled away from the bottom.
        if (!item->isSelf && m_ContentY < -100) m_NewMsgButton = true;
    } else if (item->msg.channel == ChatChannel::Private) {
        if (!m_ChannelSelector.isShow()) m_ChannelRedDot = true;
        const std::string self = m_Env.uid();
        // The partner is the other side of the talk: the sender of a received line, the target of
        // the player's own. He is added without being selected, so the current channel stays.
        Proto::UserInfo partner = item->msg.user;
        if (partner.uid == self) {
            partner = Proto::UserInfo{};
            partner.uid = item->msg.targetUid;
        }
        if (PrivateChatTarget* target = m_ChannelSelector.AddPrivateChatTarget(partner, false))
            target->redDot = true;
    }
}

void ChatService::AddSingleMessage(const Proto::ChatMsg& msg) {
    m_Preview.visible = true;
    m_Preview.channelLabel = ChannelName(msg.channel);
    if (msg.channel == ChatChannel::System) {
        m_Preview.senderLabel.clear();
        m_Preview.text = StringExtensions::Colorful(msg.msg, SystemMsgItem::SYSTEM_MSG_COLOR);
    } else {
        m_Preview.senderLabel = msg.user.username + "：";
        m_Preview.text = msg.msg;
    }
    m_Preview.color = channelColorDict().at(msg.channel);
}

// Sets the item's active flag as well as returning it. System lines also show in Global and Local,
// but not in Regiment or Private.
bool ChatService::FilterMessageItem(ChatMsgItem& item) const {
    const ChatChannel c = item.msg.channel;
    bool visible = false;
    switch (m_CurrentChannel) {
        case ChatChannel::Global:
        case ChatChannel::Local: visible = c == m_CurrentChannel || c == ChatChannel::System; break;
        case ChatChannel::System:
        case ChatChannel::Regiment: visible = c == m_CurrentChannel; break;
        case ChatChannel::Private:
            // Either side may be the partner, so both halves of the talk show. AddMessage has
            // already kept out private lines between other players.
            visible = c == ChatChannel::Private && m_CurrentPrivateChatTarget &&
                      (item.msg.targetUid == m_CurrentPrivateChatTarget->uid ||
                       item.msg.user.uid == m_CurrentPrivateChatTarget->uid);
            break;
    }
    item.active = visible;
    return visible;
}

void ChatService::FilterMessageItems() {
    for (auto* item : m_MsgItems) FilterMessageItem(*item);
    // Raised once for the whole pass, which tells the view that the visible lines may have
    // changed.
    ++m_Version;
}

void ChatService::SetCurrentChannel(ChatChannel channel) {
    m_CurrentChannel = channel;
    // Leaving Private forgets the partner, and this has to happen before the lines are filtered.
    if (channel != ChatChannel::Private) m_CurrentPrivateChatTarget.reset();
    FilterMessageItems();
    ++m_ScrollToBottom;
}

void ChatService::EnterPrivateChatMode(const Proto::UserInfo& target) {
    if (m_ExpandStatus == ChatExpandStatus::None) SetExpandStatus(ChatExpandStatus::Full);
    // The partner must be in place before the channel switch, whose filter uses him.
    // SetCurrentChannel keeps him, since the channel is Private.
    m_CurrentPrivateChatTarget = target;
    SetCurrentChannel(ChatChannel::Private);
    m_ChannelSelector.AddPrivateChatTarget(target, true);
}

void ChatService::SetExpandStatus(ChatExpandStatus status) {
    m_ExpandStatus = status;
    m_ExpandRate = status == ChatExpandStatus::Full ? 1.0f : status == ChatExpandStatus::Half ? 0.5f : 0.0f;
    if (status == ChatExpandStatus::None) m_ChannelSelector.Hide();
    // Listeners are called last, so they find the new status and rate in place and the selector
    // already hidden on closing.
    OnExpandStatusChanged.Invoke(m_ExpandStatus);
}

void ChatService::GuideMask_OnActiveStatusChanged(bool active) {
    // Works one way: the chat closes when the mask appears and is not opened again when it goes.
    if (active && m_ExpandStatus != ChatExpandStatus::None) SetExpandStatus(ChatExpandStatus::None);
}

void ChatService::AutoExpand() {
    // Switches between closed and full; a half open chat stays as it is.
    if (m_ExpandStatus == ChatExpandStatus::Full)
        SetExpandStatus(ChatExpandStatus::None);
    else if (m_ExpandStatus == ChatExpandStatus::None)
        SetExpandStatus(ChatExpandStatus::Full);
}

void ChatService::OnScroll(float contentY) {
    m_ContentY = contentY;
    // The counterpart of the test in AddMessage: at exactly -100 the list still counts as being at
    // the bottom.
    if (contentY >= -100) m_NewMsgButton = false;
}

void ChatService::OnNewMsgButtonClick() {
    m_ContentY = 0;
    m_NewMsgButton = false;
    ++m_ScrollToBottom;
}

void ChatService::OnChannelButtonClick() {
    m_ChannelRedDot = false;
    m_ChannelSelector.Toggle();
}

void ChatService::OnProtobufMessageReceived(const IMessage& message) {
    // The dynamic type decides; messages of other types are ignored here.
    if (auto* chat = dynamic_cast<const Proto::ChatMsg*>(&message)) {
        AddMessage(*chat);
    } else if (auto* silent = dynamic_cast<const Proto::Silent*>(&message)) {
        (void)silent;  // applied by the panel to the game data
    }
}

std::pair<std::int64_t, std::int64_t> ChatService::HistoryWindow(std::int64_t count, bool isAdmin) {
    const std::int64_t limit = isAdmin ? ADMIN_HISTORY_COUNT : MAX_HISTORY_COUNT;
    // The pair is how many documents to skip and how many to read, so that the newest ones are
    // taken. With a limit of 50, 120 documents give 70 and 50, and 30 documents give 0 and 50.
    return {count > limit ? count - limit : 0, limit};
}

int ChatService::AddHistoryDocuments(const std::string& documentsJson) {
    int added = 0;
    try {
        const boost::json::value docs = boost::json::parse(documentsJson);
        // Documents become lines in array order. The first bad one ends the loading: lines added
        // before it stay, the error is logged and their number is returned.
        for (const auto& doc : docs.as_array()) {
            const auto& text = doc.as_object().at("msgData").as_string();
            auto bytes = engine::crypto::Base64::Decode(std::string_view(text.data(), text.size()));
            if (!bytes || bytes->size() < 2) throw std::runtime_error("bad chat history frame");
            Proto::ChatMsg msg = ProtobufWebSocketClient::main().Decode<Proto::ChatMsg>(*bytes);
            AddMessage(msg);
            // Counts decoded documents, including those AddMessage rejects, so the result can
            // exceed the number of new lines.
            ++added;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("聊天记录加载失败：") + e.what());
    }
    return added;
}

}  // namespace game
