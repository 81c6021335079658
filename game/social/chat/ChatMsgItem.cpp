/*
 * Fills a chat line's labels from its message and opens the commander panel when the avatar is
 * clicked; System lines have neither name nor avatar and ignore the click.
 */
#include <optional>

#include "game/data/GameData.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/social/chat/ChatService.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

void ChatMsgItem::SetMsg(const Proto::ChatMsg& message) {
    MsgItemBase::SetMsg(message);
    if (kind == ChatItemKind::System) {
        if (auto text = SystemMsgItem::FormatAnnouncement(msg, m_ExtraData.get())) m_ContentLabel = std::move(*text);
        m_NameLabel.clear();
        m_AvatarIcon.clear();
        return;
    }
    m_NameLabel = msg.user.username;
    m_AvatarIcon = msg.user.avatar.empty() ? "Avatar01" : msg.user.avatar;
}

void ChatMsgItem::OnAvatarButtonClick() const {
    if (kind == ChatItemKind::System) return;
    // The uid is compared too, so a line of the player's own opens the own panel even without the
    // isSelf mark.
    if (isSelf || (GameData::current && msg.user.uid == GameData::current->uid)) {
        CommanderPanel::displayedUser.reset();
        UIManager::ShowAsync<CommanderPanel>(true).Forget();
        return;
    }
    CommanderPanel::DisplayOtherCommander(msg.user, msg.msg).Forget();
}

}  // namespace game
