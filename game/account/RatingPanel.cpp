/*
 * Sends the player to the store page and claims the rating reward when the game resumes.
 * Confirming sets m_IsConfirm and subscribes to pauseChanged; the resume event, not the button,
 * starts the claim through SettingReward. The subscription stays while the panel is hidden, so the
 * flag decides whether a resume counts.
 */
#include "game/account/RatingPanel.hpp"

#include "engine/core/Application.hpp"
#include "game/account/SettingReward.hpp"
#include "game/account/SettingsPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void RatingPanel::OnAwake() {
    engine::GameObject* window = GetGameObject()->Find("Window");
    m_ConfirmButton = window->Find("ConfirmButton")->GetComponent<engine::Button>();
    m_ConfirmListener = m_ConfirmButton->onClick.AddListener([this] { OnConfirmButtonClick(); });
    auto* close = window->Find("CloseButton")->GetComponent<engine::Button>();
    m_CloseListener = close->onClick.AddListener([this] { HideSelf(); });
}

void RatingPanel::OnShow() {
    UIPanelBase::OnShow();
    // A new showing cancels an earlier confirm: a resume then claims nothing until the button is
    // pressed again.
    m_IsConfirm = false;
}

void RatingPanel::OnConfirmButtonClick() {
    engine::Application::OpenURL(SettingsPanel::links().storeReviewPage);
    m_IsConfirm = true;
    // One subscription serves later confirms too; a second would start two claims per resume. If a
    // claim fails, IsReceived stays false and the next resume tries again.
    if (!m_ResumeListener.IsActive())
        m_ResumeListener = engine::Application::pauseChanged.AddListener([this](bool paused) {
            // Once claimed, later returns to the game ask nothing more.
            if (!paused && m_IsConfirm && !SettingReward::IsReceived(SettingRewardType::Rating))
                ReceivedReward().Forget();
        });
    HideSelf();
}

engine::Task<void> RatingPanel::ReceivedReward() {
    auto claim = SettingReward::ReceiveAsync(SettingRewardType::Rating);
    co_await claim;
}

namespace {

void BuildRatingPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {800, 500});
    MakeLabel("Content", window, StringExtensions::Translate("喜欢这个游戏吗？去商店给我们评分吧"));
    MakeButton("ConfirmButton", window, StringExtensions::Translate("去评分"));
    MakeButton("CloseButton", window, StringExtensions::Translate("关闭"));
}

}  // namespace

void RegisterRatingPanelContent() { RegisterPanelContent<RatingPanel>(BuildRatingPanel); }

}  // namespace game
