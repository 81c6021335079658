#include "game/social/ChatPanel.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
// The chat input and the member or piece its link stands for, kept until the chat's own screen takes them.
std::string s_InputText;
std::shared_ptr<CharacterData> s_SharedCharacter;
std::shared_ptr<EquipmentDataBase> s_SharedEquipment;
std::string s_PrivateChatTarget;
const engine::ResetHook s_ChatPanelReset{"ChatPanel", [] {
    s_InputText.clear();
    s_SharedCharacter.reset();
    s_SharedEquipment.reset();
    s_PrivateChatTarget.clear();
}};
}  // namespace

const std::string& ChatPanel::inputText() { return s_InputText; }
const std::shared_ptr<CharacterData>& ChatPanel::sharedCharacter() { return s_SharedCharacter; }

void ChatPanel::RefreshUnlockStatus() {
    if (auto* panel = UIManager::FindPanel<ChatPanel>()) panel->Refresh();
}

void ChatPanel::ShareEquipment(std::shared_ptr<EquipmentDataBase> equipmentData) {
    if (!equipmentData) {
        HintMessagePanel::Show(StringExtensions::Translate("分享装备信息为空"), HintLevel::Info);
        return;
    }
    s_SharedEquipment = std::move(equipmentData);
}

const std::shared_ptr<EquipmentDataBase>& ChatPanel::sharedEquipment() { return s_SharedEquipment; }

void ChatPanel::ShareCharacter(const std::shared_ptr<CharacterData>& member) {
    if (!member) {
        HintMessagePanel::Show(StringExtensions::Translate("分享角色信息为空"));
        return;
    }
    s_SharedCharacter = member;
    s_InputText += StringExtensions::Colorful("[" + member->GetName() + "]", RarityItem::GetRarityColor(member->rarity));
}

void ChatPanel::EnterPrivateChatMode(const Proto::UserInfo& userInfo) { s_PrivateChatTarget = userInfo.uid; }

const std::string& ChatPanel::privateChatTarget() { return s_PrivateChatTarget; }

}  // namespace game
