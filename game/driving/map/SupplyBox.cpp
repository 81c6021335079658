/*
 * Opens the supply choice when the player's car drives in, and hides the box once a choice is
 * confirmed.
 */
#include "game/driving/map/SupplyBox.hpp"

#include "engine/core/Object.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/driving/map/SupplyPanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

void SupplyBox::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player") || !UIManager::Available()) return;
    auto* hud = UIManager::FindPanel<DrivingGamePanel>();
    SupplyPanel* panel = hud ? hud->ShowSubPanel<SupplyPanel>() : nullptr;
    if (!panel) return;
    // The panel may keep the callback longer than the box lives, so it holds a Ref.
    engine::Ref<SupplyBox> self(this);
    panel->OnSelected([self] {
        if (self) self->HideComponent();
    });
}

}  // namespace game
