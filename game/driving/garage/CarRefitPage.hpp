// The garage's car refit page (tab 1 of the garage) and its static model: the car table, the cars'
// skeleton assets, the additions of the owned cars and the refit red dot.
#pragma once

#include <memory>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/game/CarConfig.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class SkeletonData;
class Text;
}  // namespace engine

namespace game {

class CarRefitPage : public UIPageBase {
public:
    // The car table, loaded on first use.
    static const ConfigList<CarConfig>& carConfigs();
    // The row of that car; the first row when no car has the id; null only for an empty table.
    static std::shared_ptr<CarConfig> FindCarConfig(int carId);
    // The car's skeleton data, addressed by its row's name, loaded once through a shared cache; null
    // when it cannot be loaded.
    static engine::Task<std::shared_ptr<const engine::SkeletonData>> LoadCarAsset(int carId);
    // The summed `additionParam` of the player's own collection's cars of that addition; 0 for none.
    static int GetAdditionValue(CarAddition addition);
    // Until the page was first opened, else while a research project is finished.
    static bool CheckRedDot();

    // The car the garage's sub-panels act on; the page sets it to the current car on every refresh.
    static int currentSelectedCarId;

    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_SkillLabel;
    engine::Ref<engine::Text> m_AdditionLabel;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnRefresh() override;

private:
    // "data" "garage" "refit" "useFeature": the first opening is recorded.
    engine::Task<void> UseFeatureAsync();
};

// The skeleton data of every car of the table under its name; names already registered stay.
void RegisterCarAssetContent();

}  // namespace game
