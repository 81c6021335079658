/*
 * Runs the victory screen from its opening animation to the moment the player, or a countdown,
 * moves on. Showing it starts one coroutine that refills the rewards, lays the buttons out for the
 * battle field, waits for the rating prompt if one is due, and then starts the countdown. The
 * countdown ends by invoking the continue button's own click event, so a click and a timeout take
 * the same path. Rewards come in separately through the two setters, which pass them to the shared
 * reward area. Parts are found by child name, so the tree that Build makes and the lookups in
 * OnInit have to agree.
 */
#include "game/progression/battle_end/WinPanel.hpp"

#include <algorithm>
#include <type_traits>
#include <string>

#include "engine/async/Waits.hpp"
#include "game/account/RatingPanel.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/data/GameData.hpp"
#include "game/account/SettingRewardType.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

constexpr int RATING_CHAPTER = 2;
constexpr int RATING_LEVELS[] = {5, 10, 20};

// A GameObject is switched directly, a component through the object it sits on. An unset reference
// is skipped, because OnInit leaves a part empty when its child is not in the tree.
template <class T>
void WinPanelSetActive(const engine::Ref<T>& part, bool active) {
    if (!part) return;
    if constexpr (std::is_same_v<T, engine::GameObject>) part->SetActive(active);
    else part->GetGameObject()->SetActive(active);
}

}  // namespace

// Looked up among the parents on first need and then kept; while none is found, each call searches
// again, so callers have to handle null.
BattleExecuter* WinPanel::executer() {
    if (!m_BattleExecuter) m_BattleExecuter = GetGameObject()->GetComponentInParent<BattleExecuter>();
    return m_BattleExecuter.Get();
}

void WinPanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    m_Animator = go->GetComponent<engine::Animator>();
    auto find = [go](const char* path) { return go->Find(path); };
    if (auto* c = find("ContinueButton")) {
        m_ContinueBtn = c->GetComponent<engine::Button>();
        if (auto* label = c->Find("Label")) m_ContinueButtonLabel = label->GetComponent<engine::Text>();
        m_ContinueButtonLockObject = c->Find("Lock");
        if (auto* hint = c->Find("Lock/LockInfoLabel")) m_ContinueButtonLockInfoLabel = hint->GetComponent<engine::Text>();
    }
    if (auto* b = find("BackButton")) m_BackButton = b->GetComponent<engine::Button>();
    if (auto* p = find("WinParticle")) m_WinParticle = p->GetComponent<engine::ParticleSystem>();
    if (auto* l = find("LevelLabel")) m_LevelLabel = l->GetComponent<engine::Text>();
    m_Area.Find(go);
    // Continue does nothing but hide the panel. Back also quits the battle, and hides first.
    if (m_ContinueBtn) m_ContinueClick = m_ContinueBtn->onClick.AddListener([this] { Hide(); });
    if (m_BackButton)
        m_BackClick = m_BackButton->onClick.AddListener([this] {
            Hide();
            if (BattleExecuter* e = executer()) e->Quit();
        });
    if (m_ContinueButtonLockInfoLabel)
        m_ContinueButtonLockInfoLabel->SetText(UnlockManager::GetUnlockDescription(UnlockType::连续战斗));
}

// The override cannot wait, so the sequence runs on as a detached task.
void WinPanel::OnShow() { ShowAsync().Forget(); }

// Without this the countdown could run out behind a closed panel and invoke the continue click
// once more.
void WinPanel::OnHide() { m_AutoContinue.Stop(); }

engine::Task<void> WinPanel::ShowAsync() {
    PlayResultOpening(m_Animator.Get(), m_WinParticle.Get(), &m_TitleDisplacement, this);
    m_Area.RefillPlainRewards();
    m_AutoContinueTimer = AUTO_CONTINUE_SECONDS;
    BattleExecuter* battle = executer();
    // Read once, before any wait, so that the layout and the later countdown decide on the same
    // value.
    const bool canAutoContinue = battle && battle->canAutoContinue();
    if (m_LevelLabel && battle) m_LevelLabel->SetText(battle->GetLevelString());
    ApplyFieldLayout(canAutoContinue);
    // The countdown starts after this block, so its seconds do not run while the rating panel
    // covers the screen.
    if (battle && battle->battleFieldType == BattleFieldType::主战场 && CheckNeedShowRating()) {
        auto show = UIManager::ShowAsync<RatingPanel>(true);
        co_await show;
        auto closed = engine::WaitUntilAsync([] { return !UIManager::IsPanelShow<RatingPanel>(); });
        co_await closed;
    }
    // Being allowed to continue is not enough: on fields whose layout hides the continue button no
    // countdown starts.
    if (canAutoContinue && m_ContinueBtn && m_ContinueBtn->GetGameObject()->ActiveSelf()) StartAutoContinue();
}

// Sets each part for the field instead of relying on its earlier state, since the same panel is
// shown again after different battles. With no battle, or a field not listed, the parts stay as
// they were.
void WinPanel::ApplyFieldLayout(bool canAutoContinue) {
    BattleExecuter* battle = executer();
    if (!battle) return;
    auto showParts = [this](bool level, bool cont) {
        WinPanelSetActive(m_LevelLabel, level);
        WinPanelSetActive(m_ContinueBtn, cont);
        WinPanelSetActive(m_BackButton, true);
    };
    // Writes the plain caption again, because an earlier countdown leaves its "(n)" in the label.
    // Usable and locked are separate so that a field can offer the button whatever the unlock
    // state.
    auto caption = [this](bool usable, bool locked) {
        if (m_ContinueButtonLabel) m_ContinueButtonLabel->SetText(StringExtensions::Translate("继续战斗"));
        if (m_ContinueBtn) m_ContinueBtn->SetInteractable(usable);
        WinPanelSetActive(m_ContinueButtonLockObject, locked);
    };
    switch (battle->battleFieldType) {
        case BattleFieldType::主战场:
            showParts(true, true);
            caption(canAutoContinue, !canAutoContinue);
            break;
        // Continue can be clicked here even while continuous battles are locked; the countdown
        // still depends on canAutoContinue.
        case BattleFieldType::极寒区域:
        case BattleFieldType::战斗特训:
        case BattleFieldType::技术特训:
        case BattleFieldType::策略特训:
            showParts(true, true);
            caption(true, false);
            break;
        case BattleFieldType::雪狐行动:
        case BattleFieldType::异元入侵:
            showParts(false, false);
            m_Area.SetAreaActive(false);
            WinPanelSetActive(m_Area.m_FirstPassRewardObject, false);
            break;
        // Same buttons as the case above, but the reward area stays visible for the loot.
        case BattleFieldType::精英悬赏:
        case BattleFieldType::仿生暴走:
            showParts(false, false);
            m_Area.SetAreaActive(true);
            WinPanelSetActive(m_Area.m_FirstPassRewardObject, false);
            break;
        case BattleFieldType::测试场景:
            showParts(false, false);
            WinPanelSetActive(m_ContinueButtonLockObject, false);
            m_Area.SetAreaActive(false);
            WinPanelSetActive(m_Area.m_FirstPassRewardObject, false);
            break;
        default:
            break;
    }
}

void WinPanel::StartAutoContinue() {
    auto write = [this](int left) {
        m_AutoContinueTimer = left;
        if (m_ContinueButtonLabel)
            m_ContinueButtonLabel->SetText(StringExtensions::Translate("继续战斗") + "(" + std::to_string(left) + ")");
    };
    // Written before the start so that the caption reads "(5)" from the beginning; each later call
    // stores the remaining count as well, which autoContinueTimer() returns.
    write(m_AutoContinueTimer);
    m_AutoContinue.Start(m_AutoContinueTimer, write, [this] {
        if (m_ContinueBtn) m_ContinueBtn->onClick.Invoke();
    });
}

void WinPanel::SetBattleRewards(const std::vector<BattleReward>& rewards, bool isFirstPass) {
    m_Area.SetAreaActive(true);
    m_Area.ShowBattleRewards(rewards);
    if (!isFirstPass) return;
    // The task is kept in a member so that a caller can wait for it through firstPassTask().
    // Without a first pass the member is left as it was.
    m_FirstPassTask = BattleRewardArea::FirstPassAsync(&m_Area, this, engine::Ref<BattleExecuter>(executer()));
}

void WinPanel::SetRewards(const std::vector<Reward>& rewards) {
    m_Area.SetAreaActive(!rewards.empty());
    m_Area.ShowPlainRewards(rewards);
    // An empty list is still passed on above, which replaces the rewards of an earlier battle; the
    // normal reward object is then hidden as well.
    if (rewards.empty()) WinPanelSetActive(m_Area.m_NormalRewardObject, false);
}

// For example, top and current chapter 2 with top level 10 and current level 10 gives true.
// Current level 9 fails the comparison of levels, and top level 11 is not in the list. Missing
// game data counts as no prompt.
bool WinPanel::CheckNeedShowRating() {
    if (GlobalDefine::isBTServer) return false;
    const GameData* data = GameData::current.get();
    if (!data) return false;
    const auto& received = data->flags.settingRewardReceived;
    if (std::find(received.begin(), received.end(), SettingRewardType::Rating) != received.end()) return false;
    const int top = data->topChapterWithTimeline();
    const int current = data->currentChapterWithTimeline();
    if (top != RATING_CHAPTER || current != top || data->currentLevel < data->topLevel) return false;
    return std::find(std::begin(RATING_LEVELS), std::end(RATING_LEVELS), data->topLevel) != std::end(RATING_LEVELS);
}

// The panel component is added last, when the children OnInit looks up by name are in place.
// Renaming a child here without changing its path there leaves that part empty without an error.
WinPanel* WinPanel::Build(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("WinPanel", parent);
    go->GetRectTransform()->StretchToParent();
    go->AddComponent<engine::Animator>()->AddState(0, "Show", 0.5f);
    PlaceAt(MakeLabel("Title", go, StringExtensions::Translate("胜利")), 0, 380);
    PlaceAt(MakeLabel("LevelLabel", go, ""), 0, 300);
    engine::GameObject::CreateUI("WinParticle", go)->AddComponent<engine::ParticleSystem>();
    engine::Button* cont = PlaceAt(MakeButton("ContinueButton", go, StringExtensions::Translate("继续战斗")), 250, -330);
    engine::GameObject* lock = engine::GameObject::CreateUI("Lock", cont->GetGameObject());
    PlaceAt(MakeLabel("LockInfoLabel", lock, ""), 0, -70);
    PlaceAt(MakeButton("BackButton", go, StringExtensions::Translate("返回")), -250, -330);
    BattleRewardArea::Build(go);
    return go->AddComponent<WinPanel>();
}

}  // namespace game
