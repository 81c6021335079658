#include "game/events/core/TimedActivity02Entry.hpp"

#include <array>

#include "engine/core/ResetRegistry.hpp"
#include "game/app/TimeManager.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/events/bosses/TA02LeaderboardPanel.hpp"
#include "game/events/core/TimedActivity02Panel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
// Held for the process rather than by an entry, and replaced by each new entry: a main view loaded
// twice still settles the bonfire once a night, and the actions touch no entry object.
std::array<engine::Disposable, 2> s_TimeActions;

void RefreshLeaderboard() {
    if (auto* panel = UIManager::FindPanel<TimedActivity02Panel>())
        if (engine::GameObject* go = panel->GetGameObject())
            if (auto* leaderboard = go->GetComponentInChildren<TA02LeaderboardPanel>(true))
                leaderboard->RefreshReceiveButton();
    TimedActivity02Entry::RefreshRedDot();
}

const engine::ResetHook s_TimedActivity02EntryReset{"TimedActivity02Entry", &TimedActivity02Entry::Reset};
}  // namespace

bool TimedActivity02Entry::CheckPanelRedDot() const { return TimedActivity02Panel::CheckRedDot(); }

engine::Task<void> TimedActivity02Entry::OpenPanelAsync() {
    co_await UIManager::ShowAsync<TimedActivity02Panel>(true);
}

void TimedActivity02Entry::AfterFetch() {
    RefreshEntryRedDots();
    for (engine::Disposable& action : s_TimeActions) action.Dispose();
    s_TimeActions[0] = TimeManager::AddTimeAction({NIGHTLY_TIME, [] { TA02BossPage::SettleBonfireReward(); }});
    s_TimeActions[1] = TimeManager::AddTimeAction({NIGHTLY_TIME, RefreshLeaderboard});
}

int TimedActivity02Entry::HeldTimeActionCount() {
    int count = 0;
    for (const engine::Disposable& action : s_TimeActions) count += action.IsDisposed() ? 0 : 1;
    return count;
}

void TimedActivity02Entry::Reset() {
    for (engine::Disposable& action : s_TimeActions) action.Dispose();
    ResetState();
}

}  // namespace game
