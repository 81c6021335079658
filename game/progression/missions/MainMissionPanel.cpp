/*
 * Shows the current main mission and acts on its single button. OnAwake looks up the widgets by
 * path and subscribes the click; OnRefresh then reads the mission from MissionManager and fills
 * whichever widgets were found. The button has two roles, chosen by the same finished check in
 * OnRefresh for its look and in OnStateButtonAsync for its action.
 */
#include "game/progression/missions/MainMissionPanel.hpp"

#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/missions/MainMissionConfig.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

void MainMissionPanel::OnAwake() {
    engine::GameObject* go = GetGameObject();
    // T is deduced from the Ref passed in, so the field's type decides which component is fetched.
    // A missing child leaves the Ref empty, which is why later uses test it first.
    auto find = [go]<class T>(const char* path, engine::Ref<T>& into) {
        if (engine::GameObject* child = go->Find(path)) into = child->GetComponent<T>();
    };
    find(DESCRIPTION_LABEL, m_DescriptionLabel);
    find(PROGRESS_LABEL, m_ProgressLabel);
    find(STATE_BUTTON, m_StateBtn);
    // The same object is looked up twice, once for its Button and once for the Image whose sprite
    // shows the role.
    find(STATE_BUTTON, m_StateBtnImg);
    find((std::string(STATE_BUTTON) + "/Label").c_str(), m_StateBtnLabel);
    find(REWARDS, m_RewardItemSpawner);
    if (m_StateBtn) m_Click = m_StateBtn->onClick.AddListener([this] { OnStateButtonAsync().Forget(); });
}

void MainMissionPanel::OnRefresh() {
    const std::shared_ptr<MainMissionConfig> mission = MissionManager::GetCurrentMainMissionConfig();
    if (!mission) {
        HideSelf();
        return;
    }
    if (m_DescriptionLabel) m_DescriptionLabel->SetText(MissionManager::GetMissionDescription(*mission));
    // Without loaded game data the stored count is taken as 0. MissionManager turns it into the
    // value shown, so the text reads like 进度3/10.
    const int counted = GameData::current ? GameData::current->flags.mainMissionValue : 0;
    if (m_ProgressLabel)
        m_ProgressLabel->SetText(engine::text::Format("{0}{1}/{2}", StringExtensions::Translate("进度"),
                                                      MissionManager::GetMissionCurrentValue(*mission, counted),
                                                      MissionManager::GetMissionRequiredValue(*mission)));
    if (m_RewardItemSpawner) {
        m_RewardItemSpawner->Spawn(static_cast<int>(mission->rewards.size()), &m_RewardItems);
        // Rewards are matched to items by index, so the item list must not be longer than the
        // mission's rewards.
        for (std::size_t i = 0; i < m_RewardItems.size(); ++i) m_RewardItems[i]->SetReward(mission->rewards[i]);
    }
    const bool finished = MissionManager::CheckMissionFinished(MissionRaceType::主线, 0);
    if (m_StateBtnImg) m_StateBtnImg->SetSprite(finished ? CLAIM_SPRITE : GOTO_SPRITE);
    if (m_StateBtnLabel) m_StateBtnLabel->SetText(StringExtensions::Translate(finished ? "领取奖励" : "前往"));
}

engine::Task<void> MainMissionPanel::OnStateButtonAsync() {
    const std::shared_ptr<MainMissionConfig> mission = MissionManager::GetCurrentMainMissionConfig();
    if (!mission) co_return;
    // The state is checked again at the click instead of being taken from the button's look,
    // because the mission may have been finished since the last refresh.
    if (!MissionManager::CheckMissionFinished(MissionRaceType::主线, 0)) {
        MissionManager::GotoPanel(mission->type);
        HideSelf();
        co_return;
    }
    auto claim = MissionManager::CompleteMainMissionAsync();
    // The refresh must wait for the claim, since OnRefresh asks MissionManager for the current
    // mission again and hides the panel when there is none.
    co_await claim;
    Refresh();
}

}  // namespace game
