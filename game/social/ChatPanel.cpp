/*
 * Puts the chat on screen: a ChatService holds the messages, channels and expand state, and the
 * panel passes it input and draws what it holds. OnAwake builds the service from callbacks, binds
 * the buttons and starts LoadAsync, which fetches red packets and history before it listens for
 * pushed messages. Redraw copies the service's state into named nodes, and Update calls it when
 * the service's version has moved. Pending shares, input text and the private-chat target are
 * file-level state, so other screens can set them before a panel exists; s_Instance tells static
 * calls and resumed coroutines whether the panel is still there.
 */
#include "game/social/ChatPanel.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include <boost/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/AntiAddictionManager.hpp"
#include "game/account/AvatarItem.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/social/chat/ChatExtraData.hpp"
#include "game/social/chat/ChatService.hpp"
#include "game/social/chat/EmojiPanel.hpp"
#include "game/social/redpacket/RedPacketPanel.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UISubPanelBase.hpp"
#include "game/ui/guide/GuideMask.hpp"
#include "engine/text/RichTextLinks.hpp"
#include "game/data/AttributeOverrideData.hpp"

namespace game {

namespace {
// The chat input and the member or piece its link stands for.
std::string s_InputText;
// The shares of the next message; kept before the chat exists too, so a share is never lost.
ChatExtraData s_ChatPanelExtraData;
// The uid of the last private-chat partner asked for. It is kept here so that a request made
// before the panel exists can be picked up in OnAwake.
std::string s_PrivateChatTarget;
// File-level, not a member: listeners can subscribe with no panel open and stay subscribed when
// one is destroyed.
engine::Event<ChatExpandStatus> s_ChatPanelExpandChanged;
// Puts the file's state back at an engine reset. A coroutine of the old panel that resumes later
// finds s_Instance changed and stops.
const engine::ResetHook s_ChatPanelReset{"ChatPanel", [] {
    s_InputText.clear();
    s_ChatPanelExtraData = ChatExtraData();
    s_PrivateChatTarget.clear();
    ChatPanel::s_Instance = nullptr;
}};

constexpr const char* CHAT_CONTENT = "Content";
// The order is shared by three places: the click bindings in OnAwake pair entry i with
// channels[i], Redraw labels it from channelItems()[i], and the builder stacks the buttons in this
// order. Reordering one alone would put a label on the wrong channel.
constexpr const char* CHAT_SELECTOR_ENTRIES[] = {"SystemEntry", "LocalEntry", "RegimentEntry"};
// The tree has this many partner buttons; targets past the fourth get no row.
constexpr int CHAT_PARTNER_ROWS = 4;
// An upper bound on the frames Send waits for its line to come back; the wall-clock bound below
// may end the wait sooner.
constexpr int CHAT_ECHO_FRAMES = 120;
constexpr int CHAT_ECHO_MS = 1000;  // at most, on the wall clock

// Null when either the node or its Text is absent, which lets ChatPanelSetText skip parts a tree
// does not have.
engine::Text* ChatPanelLabel(engine::GameObject* root, const std::string& path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

void ChatPanelSetText(engine::GameObject* root, const std::string& path, const std::string& text) {
    if (auto* label = ChatPanelLabel(root, path)) label->SetText(text);
}

// Touches the node only on a real change, since Redraw runs this over the whole tree and mostly
// finds the state already right.
void ChatPanelSetActive(engine::GameObject* root, const std::string& path, bool on) {
    if (engine::GameObject* go = root->Find(path); go && go->ActiveSelf() != on) go->SetActive(on);
}

// What the chat reads of the player's regiment and blocked players: the regiment record's id (empty:
// in no regiment) and the friend record's blacklist.
std::string ChatPanelRegimentId() {
    // The id is dereferenced below, so the joined test has to come first.
    if (!GameData::current || !GameData::current->regimentData.isJoined()) return {};
    return *GameData::current->regimentData.regimentId;
}

const std::vector<std::string>& ChatPanelBlockedIds() {
    // The result is a reference, so the case without game data needs an empty list that outlives
    // the call.
    static const std::vector<std::string> none;
    return GameData::current ? GameData::current->friendData.blacklistIds : none;
}

engine::Button* ChatPanelButton(engine::GameObject* root, const std::string& path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

// A share's link goes into the input; a collapsed chat opens in full over the base page.
void ChatPanelAfterShare(const std::string& link) {
    // The link is stored even with no panel open; the rest needs a live panel whose chat is
    // collapsed. An expanded chat keeps its present size.
    ChatPanel::AppendInputText(link);
    ChatPanel* chat = ChatPanel::s_Instance;
    if (chat && chat->service() && chat->service()->expandStatus() == ChatExpandStatus::None) {
        MainViewPanel::SwitchToPage(MainViewPageType::Base);
        chat->service()->SetExpandStatus(ChatExpandStatus::Full);
    }
}

engine::GameObject* ChatPanelSubPanel(engine::GameObject* root, const char* name) {
    return root->Find(std::string("Content/SubPanels/") + name);
}
}  // namespace

ChatPanel* ChatPanel::s_Instance = nullptr;

ChatPanel::ChatPanel() = default;
ChatPanel::~ChatPanel() = default;

engine::Event<ChatExpandStatus>& ChatPanel::OnExpandStatusChanged() { return s_ChatPanelExpandChanged; }

const std::string& ChatPanel::inputText() { return s_InputText; }
// The latest character shared for the next message, or a reference to a static null pointer when
// there is none, so callers can test the result directly.
const std::shared_ptr<CharacterData>& ChatPanel::sharedCharacter() {
    static const std::shared_ptr<CharacterData> none;
    return s_ChatPanelExtraData.characters.empty() ? none : s_ChatPanelExtraData.characters.back();
}

ChatExtraData& ChatPanel::pendingExtraData() { return s_ChatPanelExtraData; }

// Typing in the field is not mirrored into s_InputText, so the field is read back first; otherwise
// an appended link would wipe what the player typed. With "hi" in the field, the result is "hi"
// plus the link. The field is then set without notifying its listeners.
void ChatPanel::AppendInputText(const std::string& text) {
    if (s_Instance && s_Instance->m_InputField) s_InputText = s_Instance->m_InputField->GetText();
    s_InputText += text;
    if (s_Instance && s_Instance->m_InputField) s_Instance->m_InputField->SetTextWithoutNotify(s_InputText);
}

// Insets the content by top and bottom, leaving the horizontal offsets alone. The upper edge
// counts downwards as negative: 100 and 165 give an OffsetMax y of -100 and an OffsetMin y of 165.
// Without a "Content" node the panel's own rect is used.
void ChatPanel::AdjustOffset(float top, float bottom) {
    m_Top = top;
    m_Bottom = bottom;
    engine::GameObject* content = GetGameObject()->Find(CHAT_CONTENT);
    if (engine::RectTransform* rect = content ? content->GetRectTransform() : GetRectTransform()) {
        rect->SetOffsetMax({rect->OffsetMax().x, -top});
        rect->SetOffsetMin({rect->OffsetMin().x, bottom});
    }
}

// For callers that changed the unlock or identity state; does nothing while no chat panel is
// found.
void ChatPanel::RefreshUnlockStatus() {
    if (auto* panel = UIManager::FindPanel<ChatPanel>()) {
        panel->RefreshUnlockState();
        panel->Refresh();
    }
}

// Input needs both an unlocked chat and an identified player. When both are missing the
// placeholder gives the unlock condition, and the identity notice shows once the chat is unlocked.
void ChatPanel::RefreshUnlockState() {
    const bool locked = UnlockManager::CheckIsLocked(UnlockType::聊天);
    const bool identified = AntiAddictionManager::identified();
    if (m_InputField) {
        // The placeholder may be another kind of graphic, so its text is set only if the cast
        // succeeds.
        if (auto* placeholder = dynamic_cast<engine::Text*>(m_InputField->Placeholder()))
            placeholder->SetText(locked ? UnlockManager::GetUnlockDescription(UnlockType::聊天)
                                        : Tr(identified ? "输入聊天内容" : "您尚未进行实名认证"));
        m_InputField->SetInteractable(identified && !locked);
    }
    for (const char* name : {"InputRow/SendButton", "InputRow/EmojiButton"})
        if (auto* button = ChatPanelButton(GetGameObject(), std::string(CHAT_CONTENT) + "/" + name))
            button->SetInteractable(identified && !locked);
}

void ChatPanel::ShareEquipment(std::shared_ptr<EquipmentDataBase> equipmentData) {
    if (!equipmentData) {
        HintMessagePanel::Show(StringExtensions::Translate("分享装备信息为空"), HintLevel::Info);
        return;
    }
    // Taken before the push, so it is the slot the piece is about to fill: with two pieces pending
    // the link carries 2 and the piece lands at equipments[2]. Link and list have to stay in step,
    // so entries must not be reordered or removed singly.
    const int index = static_cast<int>(s_ChatPanelExtraData.equipments.size());
    s_ChatPanelExtraData.equipments.push_back(equipmentData);
    ChatPanelAfterShare(ChatLinks::EquipmentLink(*equipmentData, index, true));
}

const std::shared_ptr<EquipmentDataBase>& ChatPanel::sharedEquipment() {
    static const std::shared_ptr<EquipmentDataBase> none;
    return s_ChatPanelExtraData.equipments.empty() ? none : s_ChatPanelExtraData.equipments.back();
}

void ChatPanel::ShareCharacter(const std::shared_ptr<CharacterData>& member) {
    if (!member) {
        HintMessagePanel::Show(StringExtensions::Translate("分享角色信息为空"));
        return;
    }
    // As with equipment, the index is the slot this member fills in the pending list; the two
    // lists count separately.
    const int index = static_cast<int>(s_ChatPanelExtraData.characters.size());
    s_ChatPanelExtraData.characters.push_back(member);
    ChatPanelAfterShare(ChatLinks::MemberLink(*member, index, true));
}

// The uid is stored in any case; a live panel switches at once, and otherwise OnAwake adds the
// partner to the selector.
void ChatPanel::EnterPrivateChatMode(const Proto::UserInfo& userInfo) {
    s_PrivateChatTarget = userInfo.uid;
    if (s_Instance && s_Instance->m_Service) {
        s_Instance->m_Service->EnterPrivateChatMode(userInfo);
        s_Instance->Redraw();
    }
}

const std::string& ChatPanel::privateChatTarget() { return s_PrivateChatTarget; }

void ChatPanel::OnAwake() {
    UIPanelBase::OnAwake();
    // Set before the service and bindings are made, so static calls made during the set-up already
    // reach this panel.
    s_Instance = this;
    // The service reaches the game through these callbacks alone. None captures the panel, and
    // each reads GameData::current when it is called, so a change of account or data is seen
    // without rebuilding the service.
    ChatService::Environment env;
    env.identified = [] { return AntiAddictionManager::identified(); };
    env.regimentJoined = [] { return !ChatPanelRegimentId().empty(); };
    env.regimentId = [] { return ChatPanelRegimentId(); };
    env.uid = [] { return GameData::current ? GameData::current->uid : std::string(); };
    env.userInfo = [] { return GameData::current ? GameData::current->userInfo : Proto::UserInfo{}; };
    // Without game data this gives the clock's epoch, a moment long past.
    env.silentTime = [] {
        return GameData::current ? GameData::current->silentTime : std::chrono::system_clock::time_point{};
    };
    env.isBlacklisted = [](const std::string& uid) {
        const auto& ids = ChatPanelBlockedIds();
        return std::find(ids.begin(), ids.end(), uid) != ids.end();
    };
    // Unscaled time, so pausing or slowing the game does not stretch the intervals measured with
    // it.
    env.now = [] { return engine::Time::UnscaledTime(); };
    env.utcNow = [] { return std::chrono::system_clock::now(); };
    env.send = [](const Proto::ChatMsg& msg) { ProtobufWebSocketClient::main().Send(msg); };
    env.hint = [](const std::string& text) { HintMessagePanel::Show(text, HintLevel::Info); };
    env.translate = [](std::string_view key) { return Tr(key); };
    // Returns the pending shares as JSON, or an empty string when there are none. The shares stay
    // in place; clearExtraData is the step that empties them.
    env.takeExtraData = [] {
        if (s_ChatPanelExtraData.isEmpty()) return std::string();
        // A reference, so a context created below stays in the pending data and goes into the
        // JSON. Its bonus tables are filled on the first take only, while the combat lab level is
        // set again on each call.
        auto& context = s_ChatPanelExtraData.attributeOverrideData;
        if (!context && GameData::current) {
            context = std::make_shared<AttributeOverrideData>();
            context->careerAdditionDict = GameData::current->careerAdditionDict;
            context->careerRarityDict = GameData::current->careerRarityDict;
            context->garageData = GameData::current->garageData;
            context->spaceTimeIncreaseLevelDict = GameData::current->spaceTimeIncreaseLevelDict;
        }
        if (context && GameData::current) context->combatLabLevel = GameData::current->combatLabLevel;
        return s_ChatPanelExtraData.ToJson();
    };
    env.clearExtraData = [] { s_ChatPanelExtraData.Clear(); };
    m_Service = std::make_unique<ChatService>(std::move(env));
    // Runs on each change of the expand state. The sub-panels close first when the chat collapses,
    // then the sibling order changes, and outside listeners are told before the panel redraws.
    m_Subscriptions.push_back(m_Service->OnExpandStatusChanged.AddListener([this](ChatExpandStatus s) {
        // In front of the other panels while the list shows, behind them when collapsed.
        if (s == ChatExpandStatus::None) {
            for (const char* name : {"EmojiPanel", "RedPacketPanel", "RedPacketDetailPanel"})
                if (engine::GameObject* sub = ChatPanelSubPanel(GetGameObject(), name); sub && sub->ActiveSelf())
                    sub->SetActive(false);
        }
        if (s == ChatExpandStatus::None)
            GetGameObject()->SetAsFirstSibling();
        else
            GetGameObject()->SetAsLastSibling();
        s_ChatPanelExpandChanged.Invoke(s);
        RefreshUnlockState();
        Redraw();
    }));

    engine::GameObject* root = GetGameObject();
    const std::string content = CHAT_CONTENT;
    if (engine::GameObject* input = root->Find(content + "/InputRow/InputField"))
        m_InputField = input->GetComponent<engine::InputField>();
    m_ChannelTitle = ChatPanelLabel(root, content + "/InputRow/ChannelTitle");
    // Binds a button by its path under "Content" and keeps the subscription, so OnDestroy can drop
    // the handlers that capture this. A path without a button is skipped silently, so a name
    // changed in the builder has to change here too.
    auto bind = [&](const std::string& path, std::function<void()> fn) {
        if (auto* button = ChatPanelButton(root, content + "/" + path))
            m_Subscriptions.push_back(button->onClick.AddListener(std::move(fn)));
    };
    bind("ExpandButton", [this] { AutoExpand(); });
    bind("InputRow/SendButton", [this] { OnSendButtonClick(); });
    bind("InputRow/ChannelButton", [this] { OnChannelButtonClick(); });
    bind("MsgRoot/NewMsgButton", [this] { OnNewMsgButtonClick(); });
    bind("InputRow/EmojiButton", [this] { OnEmojiButtonClick(); });
    bind("InputRow/RedPacketButton", [this] { OnRedPacketButtonClick(); });
    for (int row = 0; row < SHOWN_LINES; ++row) {
        const std::string path = "MsgRoot/MsgItemContainer/Row" + std::to_string(row);
        // Captures the row number, not the item: the row shows other messages as the list moves,
        // so the item is looked up at the click.
        bind(path + "/AvatarButton", [this, row] {
            if (ChatMsgItem* item = ShownItem(row)) item->OnAvatarButtonClick();
        });
        for (int k = 0; k < LINK_BUTTONS; ++k)
            bind(path + "/Link" + std::to_string(k), [this, row, k] {
                ChatMsgItem* item = ShownItem(row);
                if (!item) return;
                // The links are parsed again from the shown text, as Redraw does, so button k
                // opens the k-th link. A k past the last link does nothing.
                const auto links = engine::text::FindLinks(item->contentLabel());
                if (k < static_cast<int>(links.size())) item->OnLinkClick(links[static_cast<std::size_t>(k)].id);
            });
    }
    // Same order as CHAT_SELECTOR_ENTRIES. The handlers below copy their channel, since this array
    // ends with OnAwake.
    const Proto::ChatChannel channels[] = {Proto::ChatChannel::System, Proto::ChatChannel::Local,
                                           Proto::ChatChannel::Regiment};
    for (int i = 0; i < 3; ++i)
        bind(std::string("ChannelSelector/") + CHAT_SELECTOR_ENTRIES[i], [this, c = channels[i]] {
            m_Service->channelSelector().OnChannelItemSelected(c);
            Redraw();
        });
    for (int i = 0; i < CHAT_PARTNER_ROWS; ++i)
        bind("ChannelSelector/Partner" + std::to_string(i), [this, i] {
            const auto& targets = m_Service->channelSelector().privateChatTargets();
            // The list can be shorter than the buttons, so the index is checked at the click.
            if (i < static_cast<int>(targets.size())) m_Service->channelSelector().OnPrivateChatTargetSelected(targets[i]);
            Redraw();
        });
    // Submitting the field takes the same path as the send button.
    if (m_InputField)
        m_Subscriptions.push_back(m_InputField->onSubmit.AddListener([this](const std::string&) { OnSendButtonClick(); }));

    // Connection changes appear as system lines in the chat. No redraw is asked for here; Update
    // draws once the service's version has moved.
    auto& client = ProtobufWebSocketClient::main();
    m_Subscriptions.push_back(client.OnReconnecting.AddListener([this] { m_Service->AddSystemMessage(Tr("正在尝试重新连接")); }));
    m_Subscriptions.push_back(client.OnReconnected.AddListener(
        [this](bool ok) { m_Service->AddSystemMessage(Tr(ok ? "重新连接成功" : "重新连接失败")); }));
    m_Subscriptions.push_back(
        client.OnAutoReconnectFailed.AddListener([this] { m_Service->AddSystemMessage(Tr("自动重连失败")); }));
    RefreshUnlockState();
    m_Subscriptions.push_back(GuideMask::OnActiveStatusChanged.AddListener(
        [this](bool active) { m_Service->GuideMask_OnActiveStatusChanged(active); }));
    // Picks up a partner chosen before this panel existed. Only the uid was kept, so the user name
    // is empty here and Redraw falls back to the uid for the label.
    if (!s_PrivateChatTarget.empty()) {
        Proto::UserInfo target;
        target.uid = s_PrivateChatTarget;
        m_Service->channelSelector().AddPrivateChatTarget(target, false);
    }
    Redraw();
    // Started last, because the load uses the service and nodes prepared above. It is not awaited,
    // so the panel is usable while data arrives.
    LoadAsync().Forget();
}

// The steps run in sequence: red packets, their button, history, then the push listener. Attaching
// the listener after the history puts pushed messages behind the older ones.
engine::Task<void> ChatPanel::LoadAsync() {
    // Hidden until the fetch has given a count to show.
    ChatPanelSetActive(GetGameObject(), "Content/InputRow/RedPacketButton", false);
    auto fetch = RedPacketPanel::FetchRedPacketDatasAsync();
    co_await fetch;
    RefreshRedPacketStatus();
    auto history = LoadHistoryAsync();
    co_await history;
    m_PushSubscription = ProtobufWebSocketClient::main().OnProtobufMessageReceived.AddListener(
        [this](const std::shared_ptr<IMessage>& message) {
            if (!message || !m_Service) return;
            // A silence notice is no chat line: it updates the player's silent time, which
            // env.silentTime reads, and goes no further.
            if (auto* silent = dynamic_cast<const Proto::Silent*>(message.get())) {
                if (GameData::current) {
                    // A time past the clock's range is a silence without end.
                    constexpr std::int64_t maxMs =
                        std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::duration::max())
                            .count();
                    // The comparison comes before the conversion, which could overflow otherwise.
                    // With a nanosecond clock the limit is 9223372036854 ms; a timestamp at or
                    // above it becomes time_point::max(), and a smaller one is counted in
                    // milliseconds from the epoch.
                    GameData::current->silentTime =
                        silent->silentTimestamp >= maxMs
                            ? std::chrono::system_clock::time_point::max()
                            : std::chrono::system_clock::time_point(std::chrono::milliseconds(silent->silentTimestamp));
                }
                return;
            }
            m_Service->OnProtobufMessageReceived(*message);
        });
    AdjustOffset(100, 165);
    // Collapsed: behind the other panels of its layer.
    if (m_Service->expandStatus() == ChatExpandStatus::None) GetGameObject()->SetAsFirstSibling();
    // Set after the history, the listener and the layout are all in place.
    m_Loaded = true;
    Redraw();
}

// Reads a window of the stored chat: the total count comes first, because HistoryWindow works out
// the skip and limit from it. A missing app or a failed result just leaves the history out.
engine::Task<void> ChatPanel::LoadHistoryAsync() {
    // Off while old messages are fed in and on again at the end, so red packets inside the history
    // are not added as new ones.
    RedPacketPanel::canAddRedPacket = false;
    try {
        const TcbUtil::App& app = TcbUtil::gameApp();
        if (app) {
            auto count = app->Collection("chat_history").CountAsync();
            engine::cloud::CountResult counted = co_await count;
            if (counted.Ok()) {
                // The window also depends on whether the player is an admin.
                const auto [skip, limit] = ChatService::HistoryWindow(counted.total, TcbUtil::userData.isAdmin);
                auto get = app->Collection("chat_history").Skip(skip).Limit(limit).GetAsync();
                engine::cloud::DocumentsResult docs = co_await get;
                // The service is tested again because the panel's state may have changed during
                // the two waits.
                if (docs.Ok() && m_Service) m_Service->AddHistoryDocuments(docs.documents);
            }
        }
    } catch (const std::exception& e) {
        // An exception is logged and goes no further, so LoadAsync still attaches the push
        // listener afterwards.
        engine::Log::Error(std::string("聊天记录加载失败：") + e.what());
    }
    // Outside the try block, so it also runs after a caught exception; otherwise red packets would
    // stay blocked.
    RedPacketPanel::canAddRedPacket = true;
}

// Shows the button only for a positive count; the label is written even while the button is
// hidden.
void ChatPanel::RefreshRedPacketStatus() {
    const int count = RedPacketPanel::GetAvailableRedPacketCount();
    ChatPanelSetActive(GetGameObject(), "Content/InputRow/RedPacketButton", count > 0);
    ChatPanelSetText(GetGameObject(), "Content/InputRow/RedPacketButton/Label", std::to_string(count));
}

// Sends in two halves around the sensitive-word check: BeginSend may refuse, and FinishSend sends
// the masked text under what BeginSend prepared. The message is taken by value because the
// coroutine outlives the caller's string.
engine::Task<void> ChatPanel::Send(std::string message) {
    if (!m_Service) co_return;
    auto prepared = m_Service->BeginSend();
    if (!prepared) {
        Redraw();
        co_return;
    }
    auto check = CommonUtils::MatchSensitiveWordsAsync(message, CommonUtils::SENSITIVE_REPLACE_CHAR, true);
    CommonUtils::SensitiveWordResponse masked = co_await check;
    // The panel may be gone after the wait. s_Instance is static, so it is compared first, before
    // any member is read.
    if (s_Instance != this || !m_Service) co_return;
    // Any later version change ends the wait below, whatever caused it.
    const int before = m_Service->version();
    const bool sent = m_Service->FinishSend(*prepared, masked.data);
    Redraw();
    // The line shows when the backend pushes it back. Under a hand-driven clock frames pass without
    // wall time, so each waiting frame gives the push channel a moment (bounded) to bring it.
    const auto echoUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(CHAT_ECHO_MS);
    // Ends at whichever bound comes first. At 60 frames a second the 1000 ms run out after about
    // 60 frames; under a manual clock, 120 frames with 2 ms of sleep each take about a quarter of
    // a second. An unsent message does not wait at all.
    for (int frame = 0; sent && frame < CHAT_ECHO_FRAMES && std::chrono::steady_clock::now() < echoUntil; ++frame) {
        if (engine::Clock::IsManual()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        auto next = engine::DelayFramesAsync(1);
        co_await next;
        if (s_Instance != this || !m_Service || m_Service->version() != before) break;
    }
}

// A message refused by CheckSendButton stays in the field for editing. An accepted one is copied
// into Send with its size tags filtered, so field and stored text can be cleared at once, while
// the word check may still be running.
void ChatPanel::OnSendButtonClick() {
    if (!m_Service) return;
    const std::string text = m_InputField ? m_InputField->GetText() : s_InputText;
    if (!m_Service->CheckSendButton(text)) return;
    Send(StringExtensions::FilterSizeTag(text)).Forget();
    if (m_InputField) m_InputField->SetTextWithoutNotify("");
    s_InputText.clear();
}

void ChatPanel::OnChannelButtonClick() {
    if (!m_Service) return;
    m_Service->OnChannelButtonClick();
    Redraw();
}

void ChatPanel::OnNewMsgButtonClick() {
    if (!m_Service) return;
    m_Service->OnNewMsgButtonClick();
    Redraw();
}

// No Redraw here: the expand-status listener from OnAwake redraws when the state changes.
void ChatPanel::AutoExpand() {
    if (m_Service) m_Service->AutoExpand();
}

// Catches changes that no click made, such as pushed messages. Comparing versions keeps the full
// redraw out of frames where nothing changed.
void ChatPanel::Update() {
    if (m_Service && m_Service->version() != m_DrawnVersion) Redraw();
}

// Rewrites the whole tree from the service's state, so it may be called at any time and as often
// as needed.
void ChatPanel::Redraw() {
    if (!m_Service) return;
    // Recorded first, so that a version change during the drawing is still noticed by the next
    // Update.
    m_DrawnVersion = m_Service->version();
    engine::GameObject* root = GetGameObject();
    const ChatService& chat = *m_Service;
    const auto& preview = chat.preview();
    // The one-line preview stands in for the list, so it shows only while the chat is collapsed.
    ChatPanelSetActive(root, "Content/Preview", preview.visible && chat.expandStatus() == ChatExpandStatus::None);
    ChatPanelSetText(root, "Content/Preview/ChannelLabel", preview.channelLabel);
    ChatPanelSetText(root, "Content/Preview/SenderLabel", preview.senderLabel);
    ChatPanelSetText(root, "Content/Preview/Text", preview.text);
    const bool expanded = chat.expandStatus() != ChatExpandStatus::None;
    ChatPanelSetActive(root, "Content/MsgRoot", expanded);
    ChatPanelSetActive(root, "Content/InputRow", expanded);
    ChatPanelSetText(root, "Content/ExpandButton/Label", Tr(expanded ? "收起" : "展开"));
    if (m_ChannelTitle) m_ChannelTitle->SetText(chat.ChannelName(chat.currentChannel()));
    ChatPanelSetActive(root, "Content/InputRow/ChannelButton/RedDot", chat.channelRedDot());
    ChatPanelSetActive(root, "Content/MsgRoot/NewMsgButton", chat.newMsgButtonShown());
    // The newest visible lines, the last row the newest.
    std::vector<ChatMsgItem*>& shown = m_ShownItems;
    shown.clear();
    // Walks back from the newest item and inserts at the front, which restores the reading order.
    // With three rows and active items A, B, C, D it takes D, C, B and ends with B, C, D. Inactive
    // items use up no row.
    for (auto it = chat.items().rbegin(); it != chat.items().rend() && static_cast<int>(shown.size()) < SHOWN_LINES; ++it)
        if ((*it)->active) shown.insert(shown.begin(), *it);
    for (int i = 0; i < SHOWN_LINES; ++i) {
        const std::string row = "Content/MsgRoot/MsgItemContainer/Row" + std::to_string(i);
        // Null for rows beyond the shown items; the tests on item below then switch those rows and
        // their parts off.
        const ChatMsgItem* item = i < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(i)] : nullptr;
        const bool player = item && item->kind != ChatItemKind::System;
        ChatPanelSetActive(root, row + "/AvatarButton", player);
        if (player) ShowAvatarPicture(root->Find(row + "/AvatarButton"), item->m_AvatarIcon);
        const auto links = item ? engine::text::FindLinks(item->contentLabel()) : std::vector<engine::text::RichTextLink>{};
        // Unused link buttons are switched off, as the row may have shown a message with more
        // links before. Links beyond LINK_BUTTONS get no button.
        for (int k = 0; k < LINK_BUTTONS; ++k) {
            const bool on = k < static_cast<int>(links.size());
            ChatPanelSetActive(root, row + "/Link" + std::to_string(k), on);
            if (on) ChatPanelSetText(root, row + "/Link" + std::to_string(k) + "/Label", links[static_cast<std::size_t>(k)].visibleText);
        }
        ChatPanelSetActive(root, row, item != nullptr);
        // The first letter of the node name is matched with the item's kind. The sides that do not
        // match are turned off explicitly, because the row may have held another kind at the last
        // draw.
        for (const char* side : {"Left", "Right", "System"}) {
            const bool on = item && ((item->kind == ChatItemKind::Left && side[0] == 'L') ||
                                     (item->kind == ChatItemKind::Right && side[0] == 'R') ||
                                     (item->kind == ChatItemKind::System && side[0] == 'S'));
            ChatPanelSetActive(root, row + "/" + side, on);
            if (on)
                ChatPanelSetText(root, row + "/" + side,
                                 item->kind == ChatItemKind::System ? item->contentLabel()
                                                                    : item->m_NameLabel + "：" + item->contentLabel());
        }
    }
    auto& selector = m_Service->channelSelector();
    ChatPanelSetActive(root, "Content/ChannelSelector", selector.isShow());
    for (int i = 0; i < 3; ++i) {
        const auto& entry = selector.channelItems()[static_cast<std::size_t>(i)];
        ChatPanelSetText(root, std::string("Content/ChannelSelector/") + CHAT_SELECTOR_ENTRIES[i] + "/Label",
                         (entry.toggle ? "▶" : "") + chat.ChannelName(entry.channel));
    }
    const auto& targets = selector.privateChatTargets();
    // Rows past the last partner are hidden; their old label and dot can stay, as they are written
    // again before the row is next in use.
    for (int i = 0; i < CHAT_PARTNER_ROWS; ++i) {
        const std::string row = "Content/ChannelSelector/Partner" + std::to_string(i);
        const bool on = i < static_cast<int>(targets.size());
        ChatPanelSetActive(root, row, on);
        if (!on) continue;
        const PrivateChatTarget* t = targets[static_cast<std::size_t>(i)];
        // Falls back to the uid when the name is empty, as for a partner that OnAwake restored
        // from the uid alone.
        ChatPanelSetText(root, row + "/Label", (t->toggle ? "▶" : "") + (t->userInfo.username.empty() ? t->userInfo.uid : t->userInfo.username));
        ChatPanelSetActive(root, row + "/RedDot", t->redDot);
    }
}

// Maps a row to the item drawn there at the last Redraw, null for an empty row. Click handlers go
// through this, so they act on what the player sees.
ChatMsgItem* ChatPanel::ShownItem(int row) const {
    return row >= 0 && row < static_cast<int>(m_ShownItems.size()) ? m_ShownItems[static_cast<std::size_t>(row)] : nullptr;
}

// Toggles the emoji panel; nothing happens if the node or its component is missing.
void ChatPanel::OnEmojiButtonClick() {
    if (engine::GameObject* go = ChatPanelSubPanel(GetGameObject(), "EmojiPanel"))
        if (auto* sub = go->GetComponent<EmojiPanel>()) sub->isShow() ? sub->Hide() : sub->Show();
}

void ChatPanel::OnRedPacketButtonClick() {
    if (engine::GameObject* go = ChatPanelSubPanel(GetGameObject(), "RedPacketPanel"))
        if (auto* sub = go->GetComponent<RedPacketPanel>()) sub->isShow() ? sub->Hide() : sub->Show();
}

// Subscriptions go before the service, because their handlers call into it. s_Instance is cleared
// only if it still points here, so a newer panel keeps its place.
void ChatPanel::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
    m_PushSubscription = {};
    m_Subscriptions.clear();
    m_Service.reset();
    UIPanelBase::OnDestroy();
}

// Registers the builder of the panel's tree. The node names are the contract with OnAwake and
// Redraw, which find them by path and pass over what they cannot find, so a misspelt name shows up
// as a dead button or an empty label.
void RegisterChatPanelContent() {
    // Laid out from the centre of "Content": the collapsed strip keeps to the bottom-right corner,
    // clear of the main view's menu; the list, the input row and the selector show when expanded.
    RegisterPanelContent<ChatPanel>([](engine::GameObject* root) {
        // Returns the node it moved, so creation, placing and hiding can be chained in one line.
        auto place = [](engine::GameObject* go, engine::Vector2 at) {
            go->GetRectTransform()->SetAnchoredPosition(at);
            return go;
        };
        engine::GameObject* content = engine::GameObject::CreateUI(CHAT_CONTENT, root);
        // Stretched to the panel, so the offsets set by AdjustOffset act as insets from its edges.
        content->GetRectTransform()->StretchToParent();
        engine::GameObject* preview = place(engine::GameObject::CreateUI("Preview", content), {450, -460});
        place(MakeLabel("ChannelLabel", preview, "")->GetGameObject(), {-220, 0});
        place(MakeLabel("SenderLabel", preview, "")->GetGameObject(), {-100, 0});
        place(MakeLabel("Text", preview, "")->GetGameObject(), {150, 0});
        preview->SetActive(false);
        engine::Button* expand = MakeButton("ExpandButton", content, Tr("展开"));
        expand->GetRectTransform()->SetSizeDelta({120, 60});
        place(expand->GetGameObject(), {890, -460});
        engine::GameObject* msgRoot = place(engine::GameObject::CreateUI("MsgRoot", content), {0, 80});
        engine::GameObject* container = engine::GameObject::CreateUI("MsgItemContainer", msgRoot);
        for (int i = 0; i < ChatPanel::SHOWN_LINES; ++i) {
            // Rows go down by 45: row 0 at 280, row 1 at 235, row 2 at 190. Row 0 is the top one
            // and holds the oldest line shown.
            engine::GameObject* row =
                place(engine::GameObject::CreateUI("Row" + std::to_string(i), container), {0, 280.0f - 45.0f * static_cast<float>(i)});
            place(MakeLabel("Left", row, "")->GetGameObject(), {-300, 0});
            place(MakeLabel("Right", row, "")->GetGameObject(), {300, 0});
            MakeLabel("System", row, "");
            engine::Button* avatar = MakeButton("AvatarButton", row, "");
            avatar->GetRectTransform()->SetSizeDelta({80, 40});
            place(avatar->GetGameObject(), {-700, 0})->SetActive(false);
            for (int k = 0; k < ChatPanel::LINK_BUTTONS; ++k) {
                engine::Button* link = MakeButton("Link" + std::to_string(k), row, "");
                link->GetRectTransform()->SetSizeDelta({120, 40});
                // A step of 130 for buttons 120 wide leaves a gap of 10: link 0 at 560, link 1 at
                // 690.
                place(link->GetGameObject(), {560.0f + 130.0f * static_cast<float>(k), 0})->SetActive(false);
            }
            row->SetActive(false);
        }
        engine::Button* newMsg = MakeButton("NewMsgButton", msgRoot, Tr("新消息"));
        place(newMsg->GetGameObject(), {600, -300})->SetActive(false);
        // The list, input row and selector start hidden, matching a collapsed chat; Redraw turns
        // them on from the service's state.
        msgRoot->SetActive(false);
        engine::GameObject* inputRow = place(engine::GameObject::CreateUI("InputRow", content), {0, -330});
        place(MakeLabel("ChannelTitle", inputRow, "")->GetGameObject(), {-650, 0});
        engine::Button* channel = MakeButton("ChannelButton", inputRow, Tr("频道"));
        place(channel->GetGameObject(), {-500, 0});
        MakeLabel("RedDot", channel->GetGameObject(), "●")->GetGameObject()->SetActive(false);
        auto* field = MakeInputField("InputField", inputRow);
        place(field->GetGameObject(), {-150, 0});
        field->SetPlaceholder(MakeLabel("Placeholder", field->GetGameObject(), ""));
        place(MakeButton("EmojiButton", inputRow, Tr("表情"))->GetGameObject(), {150, 0});
        place(MakeButton("SendButton", inputRow, Tr("发送"))->GetGameObject(), {300, 0});
        // The caption is a stand-by until RefreshRedPacketStatus writes the count into the
        // button's "Label" child.
        place(MakeButton("RedPacketButton", inputRow, "0")->GetGameObject(), {450, 0});
        inputRow->SetActive(false);
        engine::GameObject* selector = place(engine::GameObject::CreateUI("ChannelSelector", content), {-820, 0});
        // Runs on through both loops: the channels take 250, 170 and 90, and the partners follow
        // at 10, -70, -150 and -230.
        float y = 250;
        for (const char* entry : CHAT_SELECTOR_ENTRIES) {
            place(MakeButton(entry, selector, "")->GetGameObject(), {0, y});
            y -= 80;
        }
        for (int i = 0; i < CHAT_PARTNER_ROWS; ++i) {
            engine::Button* partner = MakeButton("Partner" + std::to_string(i), selector, "");
            place(partner->GetGameObject(), {0, y});
            y -= 80;
            MakeLabel("RedDot", partner->GetGameObject(), "●")->GetGameObject()->SetActive(false);
            partner->GetGameObject()->SetActive(false);
        }
        selector->SetActive(false);
        engine::GameObject* subPanels = engine::GameObject::CreateUI("SubPanels", content);
        subPanels->GetRectTransform()->StretchToParent();
        BuildEmojiSubPanel(subPanels);
        BuildRedPacketSubPanels(subPanels);
        // Added once both builders have put their sub-panels under this node, so the controller
        // finds them in place.
        subPanels->AddComponent<UISubPanelController>();
    });
}

}  // namespace game
