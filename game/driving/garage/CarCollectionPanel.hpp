// The garage's car collection: the owned cars (or the whole car table as a handbook) as cards, and
// the change of the current car; and the sub-panel that lists the owned cars' additions.
#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/driving/game/CarConfig.hpp"
#include "game/driving/garage/CarRefitData.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class ScrollRect;
class Text;
class ToggleGroup;
}  // namespace engine

namespace game {

class CarItem;
class GaragePanel;

class CarCollectionPanel : public UISubPanelLimitedBase<GaragePanel> {
public:
    // Refreshes the card whose toggle is on, as owned.
    void RefreshSelectedCarItem();
    // The change button: "data" "garage" "refit" "changeCar" of the card that is on.
    engine::Task<void> Change();
    void OnHandbookClicked();

    std::vector<engine::Ref<CarItem>> m_CarItems;  // the shown cards
    std::vector<int> m_UnlockedCarIds;
    CarRefitData* m_RefitData = nullptr;
    bool m_IsHandbook = false;
    engine::Ref<engine::ToggleGroup> m_ToggleGroup;
    engine::Ref<engine::ScrollRect> m_ScrollView;
    engine::Ref<engine::GameObject> m_Content;  // the cards' parent
    engine::Ref<engine::Button> m_ChangeButton;
    engine::Ref<engine::Button> m_HandbookButton;
    engine::Ref<engine::Text> m_HandbookLabel;
    engine::Ref<engine::GameObject> m_ButtonGroup;  // shown outside the handbook

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    // `count` cards shown, the rest hidden; reused from one listing to the next.
    void ShowCards(std::size_t count);
    engine::Task<void> ShowUnlockedCars();
    void ShowCarsHandbook();
    void OnToggleValueChanged(CarItem* item, bool isOn);

    std::vector<engine::Ref<CarItem>> m_CardPool;
    std::vector<engine::Subscription> m_CardListeners;
    std::vector<engine::Subscription> m_Listeners;
};

class CarAdditionPanel : public UISubPanelBase {
public:
    std::vector<CarAddition> m_Additions;  // every value, in enumeration order
    std::vector<engine::Ref<engine::GameObject>> m_Rows;
    std::vector<engine::Ref<engine::Text>> m_RowLabels;
    engine::Ref<engine::GameObject> m_RowParent;

protected:
    void OnInit() override;
    void OnShow() override;
};

}  // namespace game
