// One commander mission in the welfare page's list: its title, progress bar and label, and the status
// button that claims a reached mission or jumps to the feature that advances an unreached one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/progression/spacetime/CMAData.hpp"
#include "game/progression/CommanderMissionConfig.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/RedDot.hpp"

namespace game {

struct GameData;

class CommanderMissionCell : public engine::Component {
public:
    enum class Status { Unreached = 0, Reached = 1, Received = 2 };
    // Names of the cell's elements.
    static constexpr const char* TITLE_LABEL = "TitleLabel";
    static constexpr const char* GET_BUTTON = "GetButton";
    static constexpr const char* PROGRESS_BAR = "ProgressBar";
    static constexpr const char* PROGRESS_LABEL = "ProgressLabel";
    static constexpr const char* RED_DOT = "RedDot";

    // The mission's current value over the current game data.
    static int GetProgress(const CommanderMissionConfig& config);
    // Whether the target is met; type 0 counts chapters across timelines. The page sorts by it.
    static bool GetReached(const CommanderMissionConfig& config);
    // The status a cell shows for the mission over the current game data.
    static Status ComputeStatus(const CommanderMissionConfig& config);
    // Shows the unlock hint and answers false while `unlockType` is locked.
    static bool CheckUnlock(UnlockType unlockType);
    // Hides the welfare panel and leads to the feature that advances missions of `type`; a locked
    // feature shows its hint and leaves the welfare panel open.
    static engine::Task<void> JumpAsync(CommanderMissionType type);

    // The scroll list's binding: null shows nothing.
    void UpdateContent(std::shared_ptr<CommanderMissionConfig> config);
    void RefreshItem();
    Status status() const { return m_Status; }
    void SetStatus(Status status);
    RedDot* redDot() const { return m_RedDot.Get(); }
    const CommanderMissionConfig* config() const { return m_Config.get(); }
    // The get button's handler (fire and forget).
    void OnGetButton();
    engine::Task<void> OnGetButtonAsync();

    engine::Ref<engine::Text> m_TitleLabel;
    engine::Ref<engine::Button> m_GetButton;
    engine::Ref<engine::Text> m_GetButtonLabel;
    engine::Ref<engine::Slider> m_ProgressBar;
    engine::Ref<engine::Text> m_ProgressLabel;
    engine::Ref<RedDot> m_RedDot;

protected:
    void Awake() override;

private:
    engine::Task<void> ClaimAsync();

    std::shared_ptr<GameData> m_GameData;  // keeps m_CMAData alive
    CMAData* m_CMAData = nullptr;          // the current record when the cell was made
    std::shared_ptr<CommanderMissionConfig> m_Config;
    Status m_Status = Status::Unreached;
    engine::Subscription m_Click;
};

// A claim's popup: shows `rewards` and ends once the player closed it.
engine::Task<void> ShowRewardsUntilClosedAsync(std::vector<Reward> rewards);
// Least screens of the jump targets that have none yet; call after each Engine::Reset.
void RegisterCommanderMissionJumpContent();
// A cell under `parent`, its elements named as the cell reads them.
CommanderMissionCell* BuildCommanderMissionCell(engine::GameObject* parent);

}  // namespace game
