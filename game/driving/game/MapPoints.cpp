/*
 * Handles the player's car touching a map point. The end point stops the car and then either opens
 * the arrival dialog or claims the rewards and quits, depending on the mode; the battle point
 * records itself with the manager and opens the team dialog.
 */
#include "game/driving/game/MapPoints.hpp"

#include "engine/async/Task.hpp"
#include "engine/core/Log.hpp"
#include "engine/media/Audio.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/events/special/SpecialEventBattleTeamPanel.hpp"
#include "game/modes/surface/DetectPlanPanel.hpp"
#include "game/modes/surface/ReachEndPointPanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Null when the UI manager is gone or the HUD is not found; callers then skip the dialog.
DrivingGamePanel* Hud() { return UIManager::Available() ? UIManager::FindPanel<DrivingGamePanel>() : nullptr; }

// Not bound to the end point: the quit destroys the map.
engine::Task<void> ClaimAndQuitAsync() {
    try {
        auto claim = DetectPlanPanel::ReceiveRewardsAsync(true);
        co_await claim;
    } catch (const std::exception& e) {
        // A failed claim is only logged, so the player still leaves the map through the quit
        // below.
        engine::Log::Exception(std::string("探测计划奖励领取失败：") + e.what());
    }
    DrivingGameManager::QuitGame();
}

}  // namespace

void EndPoint::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player")) return;
    // Stops the car in every mode, before the mode decides what follows.
    if (Car* c = DrivingGameManager::car()) c->SetIsMoveable(false);
    engine::Audio::PlayOneShot("Win01");
    switch (DrivingGameManager::gameMode) {
    case DrivingGameMode::FormulaSF:
        if (DrivingGamePanel* hud = Hud()) hud->ShowSubPanel<ReachEndPointPanel>();
        break;
    case DrivingGameMode::Detect: {
        auto flow = ClaimAndQuitAsync();
        flow.Forget();
        break;
    }
    default: break;  // the car stays stopped
    }
}

void BattlePoint::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Player")) return;
    // Recorded before the dialog opens, so the point is already set when the dialog shows.
    DrivingGameManager::battlePointComponent = this;
    if (DrivingGamePanel* hud = Hud()) hud->ShowSubPanel<SpecialEventBattleTeamPanel>();
}

}  // namespace game
