// The chat strip; here the offsets a battle gives it so that it clears the battle screen, and the
// unlock check a passed level asks for.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/ui/UIPanelBase.hpp"

namespace game {

struct CharacterData;
struct EquipmentDataBase;
namespace Proto {
struct UserInfo;
}

class ChatPanel : public UIPanelBase {
public:
    // Insets of the strip from the top and the bottom of its parent.
    void AdjustOffset(float top, float bottom) {
        m_Top = top;
        m_Bottom = bottom;
        if (engine::RectTransform* rect = GetRectTransform()) {
            rect->SetOffsetMax({rect->OffsetMax().x, -top});
            rect->SetOffsetMin({rect->OffsetMin().x, bottom});
        }
    }
    float topOffset() const { return m_Top; }
    float bottomOffset() const { return m_Bottom; }
    // When the chat panel exists: re-tests whether chat input is unlocked.
    static void RefreshUnlockStatus();
    // Appends a link to the member (its name in its rarity's colour) to the chat input and keeps the
    // member for the link; the toast "分享角色信息为空" without one. The chat's own screen opens it
    // once it exists.
    static void ShareCharacter(const std::shared_ptr<CharacterData>& member);
    static const std::string& inputText();
    static const std::shared_ptr<CharacterData>& sharedCharacter();
    // Keeps the piece as the chat input's shared link; "分享装备信息为空" for none. The link's text
    // and the opening of the chat come with the chat.
    static void ShareEquipment(std::shared_ptr<EquipmentDataBase> equipmentData);
    static const std::shared_ptr<EquipmentDataBase>& sharedEquipment();
    // Opens the chat on a private conversation with the player. Until the chat's screen exists it
    // only keeps the partner's id.
    static void EnterPrivateChatMode(const Proto::UserInfo& userInfo);
    static const std::string& privateChatTarget();
    // Posts the claim link of a moon-cake share to the current channel; until the chat's messages
    // exist it only keeps the last share (moon-cake id, uuid).
    static void ShareMoonCake(int moonCakeId, const std::string& uuid);
    static const std::pair<int, std::string>& sharedMoonCake();

private:
    float m_Top = 0;
    float m_Bottom = 0;
};

}  // namespace game
