#include "game/equipment/EquipmentInfoPanel.hpp"

#include "game/data/EquipmentDataBase.hpp"
#include "game/equipment/DiamondItem.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void EquipmentInfoPanel::OnAwake() {
    InfoPanelBase::OnAwake();
    m_LockedImage = GetGameObject()->Find("Window/Locked");
    if (engine::GameObject* confirm = GetGameObject()->Find("Window/ConfirmButton"))
        if (auto* button = confirm->GetComponent<engine::Button>())
            m_ConfirmClick = button->onClick.AddListener([this] { HideSelf(); });
}

void EquipmentInfoPanel::RefreshStatus() {
    InfoPanelBase::RefreshStatus();
    const auto* equipment = dynamic_cast<const EquipmentDataBase*>(data().get());
    if (m_DiamondItem) m_DiamondItem->SetDiamondRank(equipment ? equipment->diamondRank : 0);
    if (m_LockedImage) m_LockedImage->SetActive(equipment && equipment->isLocked);
}

void RegisterEquipmentInfoPanelContent() {
    RegisterPanelContent<EquipmentInfoPanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {700, 600});
        InfoPanelBase::BuildBase(window);
        engine::GameObject* locked = engine::GameObject::CreateUI("Locked", window);
        locked->AddComponent<engine::Image>();
        locked->SetActive(false);
        MakeButton("ConfirmButton", window, "确定");
    });
}

}  // namespace game
