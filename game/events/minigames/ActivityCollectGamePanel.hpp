// The activity centre's collect game (装备天降), a sub-panel of the centre: as long as the centre's
// game page says, the score finishing a challenge; the global time scale held at 0 while paused and
// through the time-up message.
#pragma once

#include "game/events/minigames/CollectGame.hpp"

namespace game {

class ActivityCollectGameDropItem final : public CollectDropItem {};
class ActivityCollectGameComboItem final : public CollectComboItem {};

class ActivityCollectGamePanel final : public CollectGamePanel {
public:
    ActivityCollectGamePanel();

protected:
    float GameSeconds() const override;
    void ReportResult() override;
    CollectDropItem* AddDropItem(engine::GameObject* go) override {
        return go->AddComponent<ActivityCollectGameDropItem>();
    }
    CollectComboItem* AddComboItem(engine::GameObject* go) override {
        return go->AddComponent<ActivityCollectGameComboItem>();
    }
};

}  // namespace game
