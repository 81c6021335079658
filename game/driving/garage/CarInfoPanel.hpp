// The car information pop-up: shows one car, and records a car reward as granted.
#pragma once

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class CarItem;
class RewardItem;

class CarInfoPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }

    // `showOnly` only shows the car. Otherwise the car is granted: a new car joins the player's
    // collection; a car already owned (or car 0) turns into its blueprint (the first four times)
    // and a core, which go to the warehouse.
    CarInfoPanel* SetCarId(int carId, bool showOnly);

    int carId() const { return m_CarId; }
    const std::string& title() const;

    static constexpr int MAX_BLUEPRINTS = 4;
    static constexpr int BLUEPRINT_ITEM_BASE = 411001;  // + car id
    static constexpr int CORE_ITEM_BASE = 412003;       // + car rarity

    engine::Ref<engine::Text> m_TitleLabel;
    engine::Ref<CarItem> m_CarItem;
    engine::Ref<engine::GameObject> m_InfoContent;  // exactly one of the two contents shows
    engine::Ref<engine::GameObject> m_ItemContent;
    engine::Ref<RewardItem> m_RewardItems[2];
    Reward m_BlueprintReward;
    Reward m_CoreReward;

protected:
    void OnAwake() override;

private:
    void ConvertRepeatedCar(int carId);
    void ShowContent(bool info);

    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Subscription m_ConfirmListener;
    int m_CarId = 0;
};

// Registers the panel's object tree under its class name.
void RegisterCarInfoPanelContent();

}  // namespace game
