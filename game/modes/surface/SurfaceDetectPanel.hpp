// The surface-detection panel: the detect plan and formula SF entries with their sub-panels (the
// detect plan, its mop-up confirmation, formula SF); hidden while their drive runs.
#pragma once

#include "engine/core/Event.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

class SurfaceDetectPanel : public UIPanelBaseWithExtra {
public:
    static constexpr const char* DETECT_PLAN_ENTRY = "Window/DetectPlanEntry";

protected:
    void OnAwake() override;

private:
    engine::Subscription m_DetectPlanEntryListener;
};

// The panel's object tree with its sub-panels.
void RegisterSurfaceDetectContent();

}  // namespace game
