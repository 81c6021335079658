/*
 * Runs the defeat screen as two timed stages: an offer to revive, then a reward window that
 * retries by itself. OnShow picks the stage from the battlefield type and canRevive, and
 * ShowRewardWindow swaps the first countdown for the second. Choices are left in isRevived and
 * isRetry before the panel hides, while quitting goes straight to the BattleExecuter. OnHide stops
 * both countdowns.
 */
#include "game/progression/battle_end/LosePanel.hpp"

#include <string>

#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/progression/battle_end/BattleRewardItem.hpp"
#include "game/shop/AdSDK.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// Switches the whole GameObject of a part, and does nothing for a part that was not found.
template <class T>
void SetShown(const engine::Ref<T>& part, bool active) {
    if (part) part->GetGameObject()->SetActive(active);
}

}  // namespace

// Searches the parents until a controller is found, then keeps it. The result can be null, so
// callers test it.
BattleExecuter* LosePanel::executer() {
    if (!m_BattleExecuter) m_BattleExecuter = GetGameObject()->GetComponentInParent<BattleExecuter>();
    return m_BattleExecuter.Get();
}

void LosePanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    m_Animator = go->GetComponent<engine::Animator>();
    auto button = [go](const char* path) {
        engine::GameObject* found = go->Find(path);
        return engine::Ref<engine::Button>(found ? found->GetComponent<engine::Button>() : nullptr);
    };
    auto text = [go](const char* path) {
        engine::GameObject* found = go->Find(path);
        return engine::Ref<engine::Text>(found ? found->GetComponent<engine::Text>() : nullptr);
    };
    m_ButtonRoot = go->Find("ButtonRoot");
    m_ReviveButton = button("ButtonRoot/ReviveButton");
    m_GiveupButton = button("ButtonRoot/GiveupButton");
    m_ReviveLabel = text("ButtonRoot/ReviveButton/Label");
    m_BackButton = button("BackButton");
    m_LevelLabel = text("LevelLabel");
    if (engine::GameObject* window = go->Find("RewardWindow")) {
        m_RewardWindow = window->GetComponent<engine::CanvasGroup>();
        m_RewardItemRoot = window->Find("Rewards");
    }
    m_RetryButton = button("RewardWindow/RetryButton");
    m_QuitButton = button("RewardWindow/QuitButton");
    m_AutoRetryLabel = text("RewardWindow/AutoRetryLabel");
    // Keeps the subscriptions together in m_Clicks and passes over a missing button.
    auto bind = [this](const engine::Ref<engine::Button>& b, std::function<void()> fn) {
        if (b) m_Clicks.push_back(b->onClick.AddListener(std::move(fn)));
    };
    bind(m_ReviveButton, [this] { Revive(); });
    bind(m_GiveupButton, [this] { GiveupRevive(); });
    bind(m_RetryButton, [this] { Retry(); });
    bind(m_QuitButton, [this] { Quit(); });
    bind(m_BackButton, [this] { Quit(); });
}

void LosePanel::OnShow() {
    // Cleared at each showing, so a choice from an earlier defeat is not taken for the new one.
    isRevived = false;
    isRetry = false;
    if (m_Animator) m_Animator->Play("Show", 0, 0);
    BattleExecuter* battle = executer();
    const bool canRevive = battle && battle->canRevive;
    SetShown(m_ReviveButton, canRevive);
    // Outside 主战场, or without a controller, neither countdown starts: the back button is the way
    // out, beside revive where that is allowed.
    if (!battle || battle->battleFieldType != BattleFieldType::主战场) {
        SetShown(m_GiveupButton, false);
        SetShown(m_BackButton, true);
        if (m_LevelLabel) m_LevelLabel->SetEnabled(false);
        return;
    }
    if (m_LevelLabel) {
        m_LevelLabel->SetEnabled(true);
        m_LevelLabel->SetText(battle->GetLevelString());
    }
    m_ReviveCDTimer = TIMER;
    WriteReviveCaption();
    // With no revive to offer, the first stage is skipped and the retry countdown begins at once.
    if (!canRevive) {
        ShowRewardWindow();
        return;
    }
    if (m_ButtonRoot) m_ButtonRoot->SetActive(true);
    SetShown(m_GiveupButton, true);
    SetShown(m_BackButton, false);
    SetShown(m_RewardWindow, false);
    // The tick stores the remaining count before the caption is written, since WriteReviveCaption
    // reads the member. Running out counts as giving up.
    m_ReviveCD.Start(
        m_ReviveCDTimer,
        [this](int left) {
            m_ReviveCDTimer = left;
            WriteReviveCaption();
        },
        [this] { GiveupRevive(); });
}

void LosePanel::OnHide() {
    // Keeps a countdown from firing GiveupRevive or Retry on a panel that is already hidden.
    m_ReviveCD.Stop();
    m_RetryCD.Stop();
}

void LosePanel::WriteReviveCaption() {
    if (m_ReviveLabel)
        m_ReviveLabel->SetText(StringExtensions::Translate("复活") + "(" + std::to_string(m_ReviveCDTimer) + ")");
}

void LosePanel::WriteRetryLabel() {
    if (m_AutoRetryLabel) m_AutoRetryLabel->SetText(StringExtensions::TranslateFormat("自动重新挑战提示", m_AutoRetryCDTimer));
}

void LosePanel::ShowRewardWindow() {
    BattleExecuter* battle = executer();
    // Without a controller an empty list is drawn, which clears the cells of an earlier defeat.
    if (m_RewardItemRoot)
        ShowBattleRewardCells(m_RewardItemRoot.Get(), m_BattleRewardItems,
                              battle ? battle->totalRewards : std::vector<BattleReward>{});
    // The player may get here before the countdown ends; left running, it would call GiveupRevive
    // during the retry stage.
    m_ReviveCD.Stop();
    if (m_ButtonRoot) m_ButtonRoot->SetActive(false);
    if (engine::CanvasGroup* window = m_RewardWindow.Get()) {
        window->GetGameObject()->SetActive(true);
        engine::Transform* t = window->GetGameObject()->GetTransform();
        // Scale and alpha are set back first, so the window opens the same way each time: from
        // half to full size in 0.25 s while it fades in over 0.5 s.
        t->SetLocalScale({0.5f, 0.5f, 0.5f});
        engine::Tweens::Scale(t, 1, 0.25f).SetEase(engine::Ease::OutBack).SetTarget(window);
        window->SetAlpha(0);
        engine::Tweens::Fade(window, 1, 0.5f);
    }
    m_AutoRetryCDTimer = TIMER;
    WriteRetryLabel();
    // Left alone, the panel retries by itself when this runs out.
    m_RetryCD.Start(
        m_AutoRetryCDTimer,
        [this](int left) {
            m_AutoRetryCDTimer = left;
            WriteRetryLabel();
        },
        [this] { Retry(); });
}

// The BT edition revives at once; otherwise a rewarded video has to succeed first.
void LosePanel::Revive() {
    if (GlobalDefine::isBTServer) {
        isRevived = true;
        Hide();
        return;
    }
    // The ad reports back later, when the panel may be gone, so the callback holds a Ref and tests
    // it instead of using a bare this.
    engine::Ref<LosePanel> self(this);
    AdSDK::PlayRewardVideoAd(
        [self](bool success, const std::string& error) {
            if (!self) return;
            // A failed ad shows its message and leaves the panel open with isRevived still false.
            if (!success) {
                HintMessagePanel::Show(error, HintLevel::Error);
                return;
            }
            // Set before Hide, so whatever reacts to the hiding already sees the choice; Retry
            // keeps the same order.
            self->isRevived = true;
            self->Hide();
        },
        AD_SCENE);
}

void LosePanel::Retry() {
    m_RetryCD.Stop();
    isRetry = true;
    Hide();
}

// Sets neither flag, which tells quitting apart from reviving and retrying.
void LosePanel::Quit() {
    Hide();
    m_RetryCD.Stop();
    if (BattleExecuter* battle = executer()) battle->Quit();
}

// The names and nesting here are the paths OnInit looks up, such as "ButtonRoot/ReviveButton";
// change both together.
LosePanel* LosePanel::Build(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("LosePanel", parent);
    go->GetRectTransform()->StretchToParent();
    go->AddComponent<engine::Animator>()->AddState(0, "Show", 0.5f);
    PlaceAt(MakeLabel("Title", go, StringExtensions::Translate("失败")), 0, 380);
    PlaceAt(MakeLabel("LevelLabel", go, ""), 0, 300);
    engine::GameObject* buttons = engine::GameObject::CreateUI("ButtonRoot", go);
    PlaceAt(MakeButton("ReviveButton", buttons, StringExtensions::Translate("复活")), 250, -330);
    PlaceAt(MakeButton("GiveupButton", buttons, StringExtensions::Translate("放弃")), -250, -330);
    PlaceAt(MakeButton("BackButton", go, StringExtensions::Translate("返回")), -700, 430);
    engine::GameObject* window = engine::GameObject::CreateUI("RewardWindow", go);
    window->AddComponent<engine::CanvasGroup>();
    PlaceAt(engine::GameObject::CreateUI("Rewards", window)->GetTransform(), 0, 120);
    PlaceAt(MakeLabel("AutoRetryLabel", window, ""), 0, -60);
    PlaceAt(MakeButton("RetryButton", window, StringExtensions::Translate("重新挑战")), 250, -330);
    PlaceAt(MakeButton("QuitButton", window, StringExtensions::Translate("退出")), -250, -330);
    // Starts hidden, as ShowRewardWindow is what brings it up.
    window->SetActive(false);
    return go->AddComponent<LosePanel>();
}

}  // namespace game
