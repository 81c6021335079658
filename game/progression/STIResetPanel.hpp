// The research reset: every space-time increase back to level 0 and its crystals returned, for one
// reset item or, without one, 500 snow-fox badges.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/spacetime/SpaceTimeInstitutePanel.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

struct GameData;

class STIResetPanel : public UISubPanelLimitedBase<SpaceTimeInstitutePanel> {
public:
    static constexpr int BADGE_COST = 500;
    static constexpr int RESET_ITEM_ID = 409017;

    // The crystals spent on every research of the player, step by step from level 0.
    static int RebateCount(const GameData& data);
    int rebateCount() const { return m_RebateCount; }
    bool costBadge() const { return m_CostBadge; }
    void OnConfirmButtonClick();

    engine::Button* m_ConfirmButton = nullptr;
    engine::Text* m_MaterialCountLabel = nullptr;
    engine::Text* m_BadgeCountLabel = nullptr;
    engine::Text* m_RebateCountLabel = nullptr;
    engine::GameObject* m_MaterialObject = nullptr;
    engine::GameObject* m_BadgeObject = nullptr;

protected:
    void OnInit() override;
    void OnShow() override;

private:
    engine::Task<void> ResetAsync();

    int m_RebateCount = 0;
    bool m_CostBadge = true;
    engine::Subscription m_ConfirmClick;
};

}  // namespace game
