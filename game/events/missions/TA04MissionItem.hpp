// The mission cell of event TA04, shown by the missions page and by the travel platform for its
// daily and achievement missions; a claim raises the cell class's event.
#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "game/events/missions/EventMissionConfigs.hpp"
#include "game/events/missions/EventMissionItem.hpp"
#include "game/events/missions/EventMissionTypes.hpp"

namespace game {

class TA04MissionItem : public EventMissionItem {
public:
    static constexpr const char* NAME = "TA04MissionItem";
    TA04MissionItem();
    void Init(std::shared_ptr<TA04MissionConfig> config, int memberId);
    const TA04MissionConfig* config() const { return m_Config.get(); }

    // Raised after an accepted claim of a mission cell, with the row's type.
    static inline engine::Event<TA04MissionType> OnMissionStatusChanged;

protected:
    bool IsRunning() const override;
    int CurrentProgress() const override;
    int Threshold() const override { return m_Config ? m_Config->progress : 0; }
    int Point() const override { return m_Config ? m_Config->point : 0; }
    MissionLead Lead() const override;
    ReceivedIdsReader ReceivedIds() const override;
    engine::Task<ClaimResponse> SendClaim() const override;
    std::function<void()> AfterClaim() const override;

private:
    std::shared_ptr<TA04MissionConfig> m_Config;
};

}  // namespace game
