// The mission cells of timed activities 01 and 02 and of event TA03; TA04's is in TA04MissionItem.hpp.
#pragma once

#include <memory>

#include "game/events/missions/EventMissionConfigs.hpp"
#include "game/events/missions/EventMissionItem.hpp"

namespace game {

class TA01MissionItem : public EventMissionItem {
public:
    static constexpr const char* NAME = "TA01MissionItem";
    TA01MissionItem();
    // Shows `config` for member `memberId` (-1 without a member) and goes last among its siblings.
    void Init(std::shared_ptr<TA01MissionConfig> config, int memberId);
    const TA01MissionConfig* config() const { return m_Config.get(); }

protected:
    bool IsRunning() const override;
    int CurrentProgress() const override;
    int Threshold() const override { return m_Config ? m_Config->progress : 0; }
    int Point() const override { return m_Config ? m_Config->point : 0; }
    MissionLead Lead() const override;
    ReceivedIdsReader ReceivedIds() const override;
    engine::Task<void> BeforeClaimAsync() override;
    engine::Task<ClaimResponse> SendClaim() const override;

private:
    std::shared_ptr<TA01MissionConfig> m_Config;
};

class TA02MissionItem : public EventMissionItem {
public:
    static constexpr const char* NAME = "TA02MissionItem";
    TA02MissionItem();
    void Init(std::shared_ptr<TA02MissionConfig> config, int memberId);
    const TA02MissionConfig* config() const { return m_Config.get(); }

protected:
    bool IsRunning() const override;
    int CurrentProgress() const override;
    int Threshold() const override { return m_Config ? m_Config->progress : 0; }
    int Point() const override { return m_Config ? m_Config->point : 0; }
    MissionLead Lead() const override;
    ReceivedIdsReader ReceivedIds() const override;
    engine::Task<ClaimResponse> SendClaim() const override;

private:
    std::shared_ptr<TA02MissionConfig> m_Config;
};

class TA03MissionItem : public EventMissionItem {
public:
    static constexpr const char* NAME = "TA03MissionItem";
    TA03MissionItem();
    void Init(std::shared_ptr<TA03MissionConfig> config, int memberId);
    const TA03MissionConfig* config() const { return m_Config.get(); }

protected:
    bool IsRunning() const override;
    int CurrentProgress() const override;
    int Threshold() const override { return m_Config ? m_Config->progress : 0; }
    int Point() const override { return m_Config ? m_Config->point : 0; }
    MissionLead Lead() const override;
    ReceivedIdsReader ReceivedIds() const override;
    engine::Task<ClaimResponse> SendClaim() const override;

private:
    std::shared_ptr<TA03MissionConfig> m_Config;
};

}  // namespace game
