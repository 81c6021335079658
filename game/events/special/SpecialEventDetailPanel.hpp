// The details of a special event: name, description, the event's rewards with their received marks,
// and the buttons of the run state (start, continue, reset, close). While it shows over a running
// drive the car stands still.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/events/special/SpecialEventConfig.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

class RewardItem;

class SpecialEventDetailPanel : public UIPanelBase {
public:
    UILayer Layer() const override { return UILayer::Popup; }

    // Which buttons a run state shows.
    struct Buttons {
        bool close, start, reset, resume;
        bool operator==(const Buttons&) const = default;
    };
    static Buttons ButtonsFor(int currentEventId, int eventId, bool isDriving);

    // Shows the event; returns the panel.
    SpecialEventDetailPanel* SetEventConfig(std::shared_ptr<SpecialEventConfig> config);
    // Start and continue: another event's run is dropped first; then the drive starts on this event.
    void StartEvent();
    // Asks, then drops the run (received rewards stay) and shows the event afresh.
    void ResetEvent();

    const std::shared_ptr<SpecialEventConfig>& eventConfig() const { return m_CurrentEventConfig; }
    const std::vector<RewardItem*>& rewardItems() const { return m_RewardItems; }

    engine::Ref<engine::Text> m_NameLabel, m_DescLabel;
    engine::Ref<engine::Button> m_CloseButton, m_StartButton, m_ResetButton, m_ContinueButton;
    engine::Ref<engine::GameObject> m_RewardItemRoot;

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;

private:
    void FillRewards();

    std::vector<RewardItem*> m_RewardItems;     // the cells shown, in reward order
    std::vector<RewardItem*> m_RewardItemPool;  // every cell made
    int m_CurrentConfigEventId = 0;
    std::shared_ptr<SpecialEventConfig> m_CurrentEventConfig;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
