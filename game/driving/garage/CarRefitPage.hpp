// The garage's car refit page (tab 1 of the garage) and its static model: the car table, the cars'
// skeleton assets, the additions of the owned cars and the refit red dot.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/game/CarConfig.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class SkeletonData;
class Slider;
class Text;
}  // namespace engine

namespace game {

struct CarRefitData;
struct UnitAttribute;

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

    CarRefitData* m_RefitData = nullptr;
    UnitAttribute* attribute() { return m_Attribute.get(); }
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Text> m_SkillLabel;
    engine::Ref<engine::Text> m_AdditionLabel;
    engine::Ref<engine::Text> m_HpLabel;
    std::array<engine::Ref<engine::Text>, 3> m_ValueLabels;  // acceleration, speed, controllability
    std::array<engine::Ref<engine::Slider>, 3> m_ValueBars;
    std::array<engine::Ref<engine::Slider>, 3> m_MaxBars;
    std::array<engine::Ref<engine::Text>, 5> m_AttributeLabels;  // hp, damages, defences
    engine::Ref<engine::GameObject> m_RDRedDot;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnRefresh() override;

private:
    // "data" "garage" "refit" "useFeature": the first opening is recorded.
    engine::Task<void> UseFeatureAsync();

    std::shared_ptr<UnitAttribute> m_Attribute;  // a scratch total
    std::vector<engine::Subscription> m_Listeners;
};

// The skeleton data of every car of the table under its name; names already registered stay.
void RegisterCarAssetContent();

}  // namespace game
