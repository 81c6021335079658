// What the mission cells of the four timed activities share: the cell's controls, its status rules
// with the sibling moves, and the click that leads to a mission or claims it. Each event's cell
// says how it reads its row, its progress and its record, and how it sends its claim.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/events/missions/EventMissionLeads.hpp"
#include "game/net/JsonResponse.hpp"

namespace game {

class RedDot;
class UIPanelBase;

enum class EventMissionStatus : int { Unreached = 0, Reached = 1, Received = 2 };

class EventMissionItem : public engine::Component {
public:
    using Status = EventMissionStatus;
    static constexpr const char* TITLE_LABEL = "TitleLabel";
    static constexpr const char* GET_BUTTON = "GetButton";
    static constexpr const char* PROGRESS_BAR = "ProgressBar";
    static constexpr const char* PROGRESS_LABEL = "ProgressLabel";
    static constexpr const char* RED_DOT = "RedDot";
    static constexpr const char* REWARD_COUNT_LABEL = "RewardCountLabel";

    Status status() const { return m_Status; }
    // Stores the status and shows it: the button's text and state, the dot and the cell's place.
    void SetStatus(Status status);
    int id() const { return m_Id; }
    int memberId() const { return m_MemberId; }
    RedDot* redDot() const { return m_RedDot.Get(); }
    engine::Button* getButton() const { return m_GetButton.Get(); }
    const std::vector<Reward>& rewards() const { return m_Rewards; }
    // Progress and status from the event's record now.
    void Refresh();
    // The button's click: leads to an unreached mission or claims a reached one.
    void OnGetButtonClick();
    engine::Task<void> OnGetButtonClickAsync();

protected:
    explicit EventMissionItem(int pointItemId);
    void Awake() override;

    // Init's common steps: title, reward count, slider maximum, id, member; then the cell goes last.
    void InitCell(const std::string& title, int point, int progress, int id, int memberId);

    virtual bool IsRunning() const = 0;
    virtual int CurrentProgress() const = 0;
    virtual int Threshold() const = 0;
    virtual int Point() const = 0;
    virtual MissionLead Lead() const = 0;
    // Reads the received ids of the event record of GameData::current; null without one. A plain
    // function, so a claim can still use it once the cell is gone.
    using ReceivedIdsReader = std::vector<int>* (*)();
    virtual ReceivedIdsReader ReceivedIds() const = 0;
    // Run before the received test (TA01's pending kills).
    // Done before the claim is sent: reports the claim depends on.
    virtual engine::Task<void> BeforeClaimAsync();
    using ClaimResponse = JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>>;
    // Starts "finishMission" with the cell's row and member. The task is the cloud call's own, not
    // one of the cell's, so it ends whether the cell stays or not.
    virtual engine::Task<ClaimResponse> SendClaim() const = 0;
    // After a claim was applied (TA04 raises its event); must not touch the cell.
    virtual std::function<void()> AfterClaim() const { return {}; }

    Status m_Status = Status::Unreached;
    int m_Id = 0;
    int m_MemberId = -1;
    std::vector<Reward> m_Rewards;  // one reward of the event's point item

private:
    engine::Task<void> ClaimAsync();
    UIPanelBase* EventPanel() const;

    engine::Ref<engine::Text> m_TitleLabel;
    engine::Ref<engine::Button> m_GetButton;
    engine::Ref<engine::Text> m_GetButtonLabel;
    engine::Ref<engine::Slider> m_ProgressBar;
    engine::Ref<engine::Text> m_ProgressLabel;
    engine::Ref<RedDot> m_RedDot;
    engine::Ref<engine::Text> m_RewardCountLabel;
    engine::Subscription m_Click;
};

// The cell's object tree under `parent`, with component T added last.
engine::GameObject* BuildEventMissionItemTree(engine::GameObject* parent, const std::string& name);
template <class T>
T* BuildEventMissionItem(engine::GameObject* parent) {
    return BuildEventMissionItemTree(parent, T::NAME)->template AddComponent<T>();
}

}  // namespace game
