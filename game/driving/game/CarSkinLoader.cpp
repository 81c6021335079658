/*
 * Loads the skeleton for the car id in the refit data and applies it to the child graphic,
 * remembering the id to skip repeated loads.
 */
#include "game/driving/game/CarSkinLoader.hpp"

#include <exception>
#include <string>

#include "engine/anim/Skeleton.hpp"
#include "engine/core/Log.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/garage/CarRefitPage.hpp"

namespace game {

void CarSkinLoader::Awake() { m_SkeletonGraphic = GetGameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true); }

void CarSkinLoader::Load() { LoadAsync().Forget(); }

engine::Task<void> CarSkinLoader::LoadAsync() {
    try {
        if (!GameData::current) co_return;
        const int car = GameData::current->garageData.refitData.id;
        if (m_CarId == car) co_return;
        auto load = CarRefitPage::LoadCarAsset(car);
        std::shared_ptr<const engine::SkeletonData> skeleton = co_await load;
        if (!skeleton) co_return;  // the next enable tries again
        if (m_SkeletonGraphic) m_SkeletonGraphic->Initialize(skeleton);
        // Recorded only after the load succeeded, so a missing skeleton or an exception leaves the
        // old id and a later Load retries.
        m_CarId = car;
    } catch (const std::exception& e) {
        // Load forgets the task, so failures are logged here.
        engine::Log::Error(std::string("CarSkinLoader: ") + e.what());
    }
}

}  // namespace game
