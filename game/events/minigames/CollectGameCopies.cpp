// The two copies of the collect game: what each reports at the time-up.
#include "engine/async/TimeKind.hpp"
#include "game/events/minigames/ActivityCenterGamePage.hpp"
#include "game/events/minigames/ActivityCenterPanel.hpp"
#include "game/events/minigames/ActivityCollectGamePanel.hpp"
#include "game/events/minigames/TA04TravelCollectPanel.hpp"
#include "game/events/missions/TA04MissionPage.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

TA04TravelCollectPanel::TA04TravelCollectPanel()
    : CollectGamePanel({"积分", "警告", "资源收集退出警告", false, engine::TimeKind::Scaled}) {}

void TA04TravelCollectPanel::ReportResult() {
    TA04MissionPage::ModifyMission(TA04MissionType::资源收集, 1);
    TA04MissionPage::ModifyMission(TA04MissionType::最高积分, point());
    TA04MissionPage::ModifyMission(TA04MissionType::最高连击, maxCombo());
    if (TA04TravelPlatformPanel* platform = nullptr; UIManager::IsPanelShow<TA04TravelPlatformPanel>(platform) && platform)
        platform->Refresh();
}

// Real time for the message: the time scale stays 0 until the quit.
ActivityCollectGamePanel::ActivityCollectGamePanel()
    : CollectGamePanel({"得分", "暂停中", "退出小游戏提示", true, engine::TimeKind::Realtime}) {}

float ActivityCollectGamePanel::GameSeconds() const { return ActivityCenterGamePage::limitedSeconds; }

void ActivityCollectGamePanel::ReportResult() { ActivityCenterPanel::FinishChallenge(point()); }

}  // namespace game
