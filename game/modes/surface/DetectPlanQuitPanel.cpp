/*
 * Shows what the drive has collected while holding the game paused, and on quitting settles the
 * crystals not yet claimed. OnShow and OnHide pair the pause through m_Paused; QuitAsync then ends
 * the game and sends the count from the shared run record, by a separate route for travel drives.
 */
#include "game/modes/surface/DetectPlanQuitPanel.hpp"

#include <string>

#include <boost/describe/class.hpp>

#include "engine/ui/Layout.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/modes/surface/DetectPlanPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

struct DetectPlanUSTCOnlyParam {
    std::string command = "detectPlan";
    std::string operation = "receiveUSTCOnly";
    int USTCCount = 0;
};
BOOST_DESCRIBE_STRUCT(DetectPlanUSTCOnlyParam, (), (command, operation, USTCCount))

void DetectPlanQuitPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    // The HUD makes the bare sub-panel object; its window is built here when the content has none.
    if (!root->Find("Window")) {
        // The names given here must match the paths looked up below, such as "Window/Rewards" and
        // "Window/QuitBattleButton", or the fields stay null.
        engine::GameObject* window = MakeWindow(root, {900, 500});
        MakeLabel("Heading", window, StringExtensions::Translate("返回基地"))->GetRectTransform()->SetAnchoredPosition({0, 200});
        MakeLabel("Title", window, StringExtensions::Translate("本次收获"))->GetRectTransform()->SetAnchoredPosition({0, 120});
        engine::GameObject::CreateUI("Rewards", window)->AddComponent<engine::HorizontalLayoutGroup>();
        MakeButton("QuitBattleButton", window, StringExtensions::Translate("退出"))->GetRectTransform()->SetAnchoredPosition({-150, -170});
        engine::Button* resume = MakeButton("CloseButton", window, StringExtensions::Translate("继续"));
        resume->GetRectTransform()->SetAnchoredPosition({150, -170});
        resume->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    }
    if (!m_RewardItemSpawner) m_RewardItemSpawner = root->Find(REWARDS);
    if (!m_QuitBattleButton)
        if (engine::GameObject* go = root->Find(QUIT_BUTTON)) m_QuitBattleButton = go->GetComponent<engine::Button>();
    if (m_QuitBattleButton) m_QuitListener = m_QuitBattleButton->onClick.AddListener([this] { m_Quitting = QuitAsync(); });
}

void DetectPlanQuitPanel::OnShow() {
    // A second show without a hide between them does not pause again, so one hide is enough to
    // release it.
    if (!m_Paused) {
        m_Paused = true;
        DrivingGameManager::SetIsPaused(true);
    }
    DetectPlanPanel::FillRewardCells(m_RewardItemSpawner.Get(), DrivingGameManager::detectPlanData.rewards, m_RewardItems);
}

void DetectPlanQuitPanel::OnHide() {
    if (!m_Paused) return;
    m_Paused = false;
    DrivingGameManager::SetIsPaused(false);
}

engine::Task<void> DetectPlanQuitPanel::QuitAsync() {
    // The dialog is hidden before the game is quit, so that its pause is given back while the
    // drive still exists.
    Hide();
    DrivingGameManager::QuitGame();
    DetectPlanData& d = DrivingGameManager::detectPlanData;
    // Reward rows were already granted when claimed, so with no crystals left there is nothing to
    // send.
    if (d.USTCCount <= 0) co_return;
    // Travel drives hand their crystals to UploadTravelUSTC and skip the detect-plan request.
    if (DrivingGameManager::gameMode == DrivingGameMode::Travel) {
        DrivingGameManager::UploadTravelUSTC();
        co_return;
    }
    DetectPlanUSTCOnlyParam param;
    param.USTCCount = d.USTCCount;
    auto call = TcbUtil::CallFunctionAsync<int>("data", param);
    JsonResponse<int> reply = co_await call;
    // A refusal leaves both the balance and the run's count unchanged.
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // The amount credited is the one that was sent, capped at the 32-bit maximum: a balance of 100
    // with 30 sent becomes 130.
    if (GameData::current)
        GameData::current->unpurifiedSpaceTimeCrystal =
            DetectPlanData::Saturated(static_cast<std::int64_t>(GameData::current->unpurifiedSpaceTimeCrystal) + param.USTCCount);
    // Cleared once credited, so the same crystals are not claimed a second time.
    d.USTCCount = 0;
}

}  // namespace game
