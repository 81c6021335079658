// The basic guide step: shows the mask over a control given directly or by a UI path
// ("PanelName/child/path") and ends when the player taps it.
#pragma once

#include <string>

#include "engine/async/Task.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/graph/Graph.hpp"
#include "game/ui/UIPanelBase.hpp"
#include "game/ui/guide/GuideMask.hpp"

namespace game {

class ShowGuideMask : public engine::ActionTask {
public:
    static constexpr float PANEL_TIMEOUT = 10.0f;       // scaled seconds
    static constexpr float SHOW_SETTLE_SECONDS = 0.1f;  // unscaled, after a panel reached Show

    // Completes once the panel is in state Show, then 100 ms more, with input blocked meanwhile.
    static engine::Task<void> WaitForPanelShowEnded(UIPanelBase* panel);

    engine::BBParameter<engine::Ref<engine::RectTransform>> target{this};
    engine::BBParameter<std::string> UIPath{this};
    engine::BBParameter<bool> forceShowPanel{this, false};
    engine::BBParameter<std::string> guideDescription{this};
    engine::BBParameter<GuideSprite> imageDescription{this};
    engine::BBParameter<GuideSprite> overrideMaskShape{this};
    engine::BBParameter<bool> penetrable{this, true};

protected:
    void OnExecute() override { RunAsync(ExecuteAsync()); }
    void OnStop() override { GuideMask::Deactive(); }

private:
    struct Resolved {
        engine::Ref<engine::RectTransform> target;
        bool timedOut = false;  // the panel did not show within PANEL_TIMEOUT
    };
    engine::Task<void> ExecuteAsync();
    engine::Task<Resolved> ResolvePathAsync(std::string path);
};

}  // namespace game
