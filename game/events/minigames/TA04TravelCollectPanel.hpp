// The TA04 resource-collection game, a sub-panel of the travel platform: 40 s a game, reported as
// TA04 mission progress, the host refreshed.
#pragma once

#include "game/events/minigames/CollectGame.hpp"

namespace game {

class TA04TravelDropItem final : public CollectDropItem {};
class TA04TravelComboItem final : public CollectComboItem {};

class TA04TravelCollectPanel final : public CollectGamePanel {
public:
    static constexpr float GAME_TIME_SECONDS = 40.0f;

    TA04TravelCollectPanel();

protected:
    float GameSeconds() const override { return GAME_TIME_SECONDS; }
    // 资源收集 by 1, 最高积分 the score, 最高连击 this game's highest combo; then the host's refresh.
    void ReportResult() override;
    CollectDropItem* AddDropItem(engine::GameObject* go) override { return go->AddComponent<TA04TravelDropItem>(); }
    CollectComboItem* AddComboItem(engine::GameObject* go) override { return go->AddComponent<TA04TravelComboItem>(); }
};

}  // namespace game
