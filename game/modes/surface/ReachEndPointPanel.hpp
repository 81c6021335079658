// The driving HUD's end-point dialog: the run's time; in a formula SF race also the new record, its
// upload and the ranking fetched again.
#pragma once

#include <cstdint>

#include "engine/anim/Animator.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

class ReachEndPointPanel : public UISubPanelLimitedBase<DrivingGamePanel> {
public:
    // The HUD timer's seconds as whole milliseconds, truncated.
    static std::uint64_t RaceMilliseconds(float seconds);

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Text> m_RankingLabel, m_TimeLabel;
    engine::Ref<engine::GameObject> m_NewRecordObject;
    engine::Ref<engine::Button> m_BackButton;

    // The show steps; done once the ranking is read again.
    const engine::Task<void>& showing() const { return m_Showing; }

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Task<void> ShowAsync();
    engine::Subscription m_BackListener;
    engine::Task<void> m_Showing;
};

}  // namespace game
