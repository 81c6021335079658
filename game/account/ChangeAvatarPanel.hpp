// The avatar picker, a sub-panel of the player profile: every avatar picture of the packaged content
// as a row of toggles, the player's current avatar preselected; confirm asks the backend for the change.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/account/AvatarItem.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class ChangeAvatarPanel : public UISubPanelBase {
public:
    // Every cell's selection event lands here.
    void OnAvatarItemSelected(AvatarItem* avatarItem);
    // Confirm-button handler: closes on success, toasts the reply's message otherwise.
    engine::Task<void> ChangeAvatar();

    const std::vector<AvatarItem*>& avatarItems() const { return m_AvatarItems; }
    AvatarItem* currentAvatarItem() const { return m_CurrentAvatarItem.Get(); }
    engine::Button* GetConfirmButton() const { return m_ConfirmButton.Get(); }

    // The content label of the avatar pictures.
    static constexpr const char* AVATAR_LABEL = "Avatar";
    // Names of the content's elements.
    static constexpr const char* AVATAR_LIST = "Window/AvatarList";
    static constexpr const char* CONFIRM_BUTTON = "Window/ConfirmButton";

protected:
    void OnInit() override;
    void OnShow() override;

private:
    // Builds the cells on the first show, then selects the current avatar's cell.
    engine::Task<void> ShowAvatarsAsync();
    engine::Task<void> BuildAvatarItemsAsync();

    engine::Ref<PrefabSpawner> m_AvatarItemSpawner;
    engine::Ref<engine::ToggleGroup> m_ToggleGroup;
    std::vector<AvatarItem*> m_AvatarItems;  // children of the spawner, one per avatar picture
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<AvatarItem> m_CurrentAvatarItem;  // the cell whose toggle was switched on last
    bool m_HasInit = false;
    std::vector<engine::Subscription> m_ItemListeners;
    engine::Subscription m_ConfirmListener;
};

// The picker's object tree under `parent` (the profile panel's sub-panel container), inactive until
// shown; `avatarItemTemplate` is the loaded cell template (AvatarItem::ADDRESS), or none: then the
// first show loads it.
ChangeAvatarPanel* BuildChangeAvatarPanel(engine::GameObject* parent, engine::AssetPtr avatarItemTemplate);

}  // namespace game
