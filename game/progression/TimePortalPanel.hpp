// The time portal: the space-time level with its bonuses and experience, and the way to travel.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

struct TimePortalConfig;

class TimePortalPanel : public UIPanelBaseWithExtra {
public:
    using Configs = std::vector<std::shared_ptr<TimePortalConfig>>;

    UILayer Layer() const override { return UILayer::Popup; }
    // The first record of that level, or null.
    std::shared_ptr<TimePortalConfig> GetTimePortalConfig(int level) const;
    static std::shared_ptr<TimePortalConfig> GetTimePortalConfig(const Configs& configs, int level);
    // The bonus percent of a level: its record's rate from level 1 on, else 0.
    static int RateOf(const Configs& configs, int level);
    // "+{0}%" of the rate and of a tenth of it.
    static std::string BonusText(int rate);
    static std::string CrystalBonusText(int rate);
    const Configs& configs() const { return m_TimePortalConfigs; }
    // Without unpurified crystals the "无法穿越" box; else the confirmation.
    void OnTravelBtnClick();

    engine::Text* m_SpaceTimeLevelLabel = nullptr;
    engine::Text* m_ExpLabel = nullptr;
    engine::Text* m_GoldAddLabel = nullptr;
    engine::Text* m_ExpBookAddLabel = nullptr;
    engine::Text* m_CrystalAddLabel = nullptr;
    engine::Text* m_CrystalCountLabel = nullptr;
    engine::Slider* m_Slider = nullptr;
    engine::Button* m_TravelBtn = nullptr;

protected:
    void OnAwake() override;
    void OnRefresh() override;

private:
    Configs m_TimePortalConfigs;
    engine::Subscription m_TravelClick;
};

}  // namespace game
