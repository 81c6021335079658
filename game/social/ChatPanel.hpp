// The chat strip and the chat service of the client: the preview line, the message list by channel,
// the input row, the channel selector, the pushes of the chat, the history, and the offsets a
// battle gives it so that it clears the battle screen.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace engine {
class Text;
class InputField;
class Button;
}  // namespace engine

namespace game {

struct CharacterData;
struct EquipmentDataBase;
struct ChatExtraData;
struct ChatMsgItem;
class ChatService;
enum class ChatExpandStatus;
namespace Proto {
struct UserInfo;
}

class ChatPanel : public UIPanelBase {
public:
    ChatPanel();
    ~ChatPanel() override;

    // Insets of the strip from the top and the bottom of its parent ("Content" too, when present).
    void AdjustOffset(float top, float bottom);
    float topOffset() const { return m_Top; }
    float bottomOffset() const { return m_Bottom; }
    // When the chat panel exists: re-tests whether chat input is unlocked.
    static void RefreshUnlockStatus();
    // Appends a link to the member (its name in its rarity's colour) to the chat input and keeps the
    // member for the link; the toast "分享角色信息为空" without one.
    static void ShareCharacter(const std::shared_ptr<CharacterData>& member);
    static const std::string& inputText();
    static const std::shared_ptr<CharacterData>& sharedCharacter();
    // Keeps the piece as the chat input's shared link; "分享装备信息为空" for none.
    static void ShareEquipment(std::shared_ptr<EquipmentDataBase> equipmentData);
    static const std::shared_ptr<EquipmentDataBase>& sharedEquipment();
    // Opens the chat on a private conversation with the player; before the chat exists it only
    // keeps the partner's id.
    static void EnterPrivateChatMode(const Proto::UserInfo& userInfo);
    static const std::string& privateChatTarget();
    // Posts the claim link of a moon-cake share to the current channel; until the chat's messages
    // exist it only keeps the last share (moon-cake id, uuid).
    static void ShareMoonCake(int moonCakeId, const std::string& uuid);
    static const std::pair<int, std::string>& sharedMoonCake();
    // The shares gathered for the next message the player sends (its extra data).
    static ChatExtraData& pendingExtraData();
    // Appends to the chat input without raising its change event.
    static void AppendInputText(const std::string& text);
    // The list row `row` (0 the oldest shown) and its cell; null for an empty row.
    ChatMsgItem* ShownItem(int row) const;
    void OnEmojiButtonClick();
    void OnRedPacketButtonClick();

    static constexpr int LINK_BUTTONS = 3;  // link buttons of a row

    // The one chat of the main scene, null before it is loaded and after it is gone.
    static ChatPanel* s_Instance;
    static engine::Event<ChatExpandStatus>& OnExpandStatusChanged();

    ChatService* service() const { return m_Service.get(); }
    // Sends a text in the current channel under the chat's rules; the word check is awaited.
    engine::Task<void> Send(std::string message);
    void OnSendButtonClick();
    void OnChannelButtonClick();
    void OnNewMsgButtonClick();
    void AutoExpand();
    void RefreshRedPacketStatus();
    // Draws the service's state into the tree.
    void Redraw();
    bool loaded() const { return m_Loaded; }

    static constexpr int SHOWN_LINES = 12;  // list rows drawn, the newest last

protected:
    void OnAwake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Task<void> LoadAsync();
    engine::Task<void> LoadHistoryAsync();
    void RefreshUnlockState();

    float m_Top = 0;
    float m_Bottom = 0;
    std::unique_ptr<ChatService> m_Service;
    std::vector<engine::Subscription> m_Subscriptions;
    engine::Subscription m_PushSubscription;
    engine::InputField* m_InputField = nullptr;
    engine::Text* m_ChannelTitle = nullptr;
    int m_DrawnVersion = -1;
    std::vector<ChatMsgItem*> m_ShownItems;
    bool m_Loaded = false;
};

// The chat strip's tree: preview, expand button, list rows, input row and channel selector.
void RegisterChatPanelContent();

}  // namespace game
