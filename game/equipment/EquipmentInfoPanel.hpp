// The equipment pop-up, so far what the item cells open: the piece's name, texts, rarity, diamond
// rank and lock, and a button that closes it. The equipment actions come with their features.
#pragma once

#include "engine/core/Event.hpp"
#include "game/equipment/InfoPanelBase.hpp"

namespace game {

class EquipmentInfoPanel : public InfoPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }
    void RefreshStatus() override;

protected:
    void OnAwake() override;

private:
    engine::Ref<engine::GameObject> m_LockedImage;
    engine::Subscription m_ConfirmClick;
};

void RegisterEquipmentInfoPanelContent();

}  // namespace game
