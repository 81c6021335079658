#include "game/social/ChatPanel.hpp"

#include "engine/core/ResetRegistry.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
std::shared_ptr<EquipmentDataBase> s_SharedEquipment;
const engine::ResetHook s_Reset{"ChatPanel", [] { s_SharedEquipment.reset(); }};
}  // namespace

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

}  // namespace game

