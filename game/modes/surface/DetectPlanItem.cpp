/*
 * Builds one difficulty's row of the detect plan and runs its two actions, the drive and the
 * mop-up, along with the mop-up's confirmation dialog. Create makes the named children, Awake
 * finds them by those names and wires the buttons, and SetConfig must supply a config before
 * either action does anything. Both actions check for a detector, call the server, and pay locally
 * only after a successful reply. The daily flag in GameData decides for the marks, the dialog and
 * the payment alike whether a run is free or costs one detector.
 */
#include "game/modes/surface/DetectPlanItem.hpp"

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum_to_string.hpp>

#include "engine/async/Waits.hpp"
#include "engine/text/Format.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/MaterialData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/modes/surface/DetectPlanPanel.hpp"
#include "game/modes/surface/SurfaceDetectPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/CommanderMissionCell.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

// The request body shared by both actions; the defaults describe a plain run, and MopUpAsync fills
// in the last two fields. A new field must also join the describe list below, or reflection will
// not see it.
struct DetectPlanEnterParam {
    std::string command = "detectPlan";
    std::string operation = "enter";
    bool isMopUp = false;
    int difficulty = 0;
};
BOOST_DESCRIBE_STRUCT(DetectPlanEnterParam, (), (command, operation, isMopUp, difficulty))

namespace {

// Without game data this is false, so the run shows as free and LacksDetector lets it pass.
bool DailyUsed() { return GameData::current && GameData::current->flags.dailyDetectPlan; }

// The day's free run is used: a run needs a detector.
bool LacksDetector() {
    // The stock is looked at only once the free run is used: with the flag set, 0 detectors gives
    // the hint and true, 1 gives false. Nothing is taken here; Pay does that later.
    if (!DailyUsed() || DataBridge::GetWarehouseItemCountById(MaterialData::DETECTOR_ID) > 0) return false;
    HintMessagePanel::Info(Tr("物品数量不足"));
    return true;
}

// The first run sets the flag and each later one takes a detector, so three runs starting with the
// flag clear cost two detectors. Call it only after the server has accepted the run.
void Pay() {
    if (!GameData::current) return;
    if (GameData::current->flags.dailyDetectPlan) DataBridge::RemoveItem(MaterialData::DETECTOR_ID, 1, true);
    else GameData::current->flags.dailyDetectPlan = true;
}

// Null when there is no UI manager or the panel is not found, so callers test the result.
SurfaceDetectPanel* Surface() { return UIManager::Available() ? UIManager::FindPanel<SurfaceDetectPanel>() : nullptr; }

}  // namespace

DetectPlanItem* DetectPlanItem::Create(engine::GameObject* parent, int index) {
    engine::GameObject* go = engine::GameObject::CreateUI("DetectPlanItem" + std::to_string(index), parent);
    go->GetRectTransform()->SetSizeDelta({900, 120});
    // Rows sit 140 apart: index 0 at y 150, index 1 at 10, index 2 at -130. With a height of 120
    // that leaves a gap of 20.
    go->GetRectTransform()->SetAnchoredPosition({0, 150.0f - 140.0f * static_cast<float>(index)});
    MakeLabel(TITLE_LABEL, go, "")->GetRectTransform()->SetAnchoredPosition({-300, 20});
    MakeLabel(DES_LABEL, go, "")->GetRectTransform()->SetAnchoredPosition({-300, -20});
    // The detector and free marks share one position because Refresh shows just one of them at a
    // time.
    MakeLabel(DETECT_MARK, go, "×1")->GetRectTransform()->SetAnchoredPosition({100, 0});
    MakeLabel(FREE_MARK, go, Tr("免费"))->GetRectTransform()->SetAnchoredPosition({100, 0});
    MakeButton(ENTER_BUTTON, go, Tr("进入"))->GetRectTransform()->SetAnchoredPosition({250, 0});
    MakeButton(MOP_UP_BUTTON, go, Tr("扫荡"))->GetRectTransform()->SetAnchoredPosition({380, 0});
    // The component is added last so that the children already exist when Awake looks them up.
    return go->AddComponent<DetectPlanItem>();
}

void DetectPlanItem::Awake() {
    engine::GameObject* root = GetGameObject();
    auto text = [root](const char* name) {
        engine::GameObject* go = root->Find(name);
        return engine::Ref<engine::Text>(go ? go->GetComponent<engine::Text>() : nullptr);
    };
    auto button = [root](const char* name) {
        engine::GameObject* go = root->Find(name);
        return engine::Ref<engine::Button>(go ? go->GetComponent<engine::Button>() : nullptr);
    };
    // Fields that are already set are kept; only the empty ones are looked up by name. A missing
    // child leaves its field null, which the later methods check for.
    if (!m_TitleLabel) m_TitleLabel = text(TITLE_LABEL);
    if (!m_DesLabel) m_DesLabel = text(DES_LABEL);
    if (!m_EnterButton) m_EnterButton = button(ENTER_BUTTON);
    if (!m_MopUpButton) m_MopUpButton = button(MOP_UP_BUTTON);
    if (m_DetectItems.empty())
        if (engine::GameObject* go = root->Find(DETECT_MARK)) m_DetectItems.emplace_back(go);
    if (m_DetectFreeItems.empty())
        if (engine::GameObject* go = root->Find(FREE_MARK)) m_DetectFreeItems.emplace_back(go);
    if (m_EnterButton) m_EnterListener = m_EnterButton->onClick.AddListener([this] { m_Running = EnterAsync(); });
    if (m_MopUpButton) m_MopUpListener = m_MopUpButton->onClick.AddListener([this] { m_Running = MopUpAsync(); });
}

void DetectPlanItem::SetConfig(std::shared_ptr<DetectPlanConfig> config) {
    m_Config = std::move(config);
    if (!m_Config) return;
    // The enumerator's own name is the translation key; a value outside the enum gives an empty
    // string.
    const std::string difficulty = boost::describe::enum_to_string(m_Config->difficulty, "");
    if (m_TitleLabel) m_TitleLabel->SetText(Tr("探测计划") + "：" + Tr(difficulty));
    if (m_DesLabel) m_DesLabel->SetText(Tr("预计里程") + engine::text::Format(" {0}Km", m_Config->levelCount));
}

void DetectPlanItem::Refresh() {
    // The two groups of marks get opposite states, so this has to run again after each payment.
    const bool costs = DailyUsed();
    for (const auto& go : m_DetectItems)
        if (go) go->SetActive(costs);
    for (const auto& go : m_DetectFreeItems)
        if (go) go->SetActive(!costs);
}

void DetectPlanItem::RefreshUnlockStatus() {
    if (!m_Config) return;
    // Reuses the button's lock part or adds one, and keeps it in the field so that repeated calls
    // do not add a second.
    auto lockable = [](const engine::Ref<engine::Button>& b, engine::Ref<LockableUIItem>& part) {
        if (part || !b) return;
        part = b->GetGameObject()->GetComponent<LockableUIItem>();
        if (!part) part = b->GetGameObject()->AddComponent<LockableUIItem>();
    };
    lockable(m_EnterButton, m_EnterButtonLockableItem);
    lockable(m_MopUpButton, m_MopUpButtonLockableItem);
    const bool locked = isLocked();
    const std::string hint = StringExtensions::TranslateFormat("通关X-X解锁", m_Config->unlockChapter, m_Config->unlockLevel);
    for (LockableUIItem* part : {m_EnterButtonLockableItem.Get(), m_MopUpButtonLockableItem.Get()}) {
        if (!part) continue;
        part->SetIsLocked(locked);
        // The hint is set only while locked; an unlocked button keeps whatever text it had.
        if (locked) part->SetLockedInfo(hint);
    }
}

// A row without a config counts as locked.
bool DetectPlanItem::isLocked() const {
    return !m_Config || !DataBridge::CheckLevelFinished(m_Config->unlockChapter, m_Config->unlockLevel);
}

void DetectPlanItem::SetMopUpVisible(bool visible) {
    if (m_MopUpButton) m_MopUpButton->GetGameObject()->SetActive(visible);
}

engine::Task<void> DetectPlanItem::EnterAsync() {
    if (!m_Config || LacksDetector()) co_return;
    // Copied before the wait, so a config replaced during the call does not change the length of
    // this run.
    const int levelCount = m_Config->levelCount;
    auto call = TcbUtil::CallFunctionAsync<int>("data", DetectPlanEnterParam{});
    JsonResponse<int> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // Reached only on success: a refused call costs nothing and leaves the previous run record as
    // it was.
    Pay();
    // Reset also zeroes levelCount, so the length is written after it, and both come before the
    // drive starts.
    DrivingGameManager::detectPlanData.Reset();
    DrivingGameManager::detectPlanData.levelCount = levelCount;
    DrivingGameManager::StartGame(DrivingGameMode::Detect);
    // The payment may have changed the detector count and the free mark, on the other rows too.
    if (SurfaceDetectPanel* surface = Surface())
        if (auto* plan = surface->FindSubPanel<DetectPlanPanel>()) plan->Refresh();
    WelfarePageMission::ModifyMission(CommanderMissionType::探测计划, 1);
}

engine::Task<void> DetectPlanItem::MopUpAsync() {
    if (!m_Config || LacksDetector()) co_return;
    const DetectPlanDifficulty difficulty = m_Config->difficulty;
    // Holding the row by shared pointer keeps its rewards alive across the waits below.
    std::shared_ptr<DetectPlanMopUpRewardConfig> row;
    for (const auto& r : DetectPlanPanel::detectPlanMopUpRewardConfigs())
        if (r && r->difficulty == difficulty) {
            row = r;
            break;
        }
    // A table without the difficulty's row: nothing to mop up.
    if (!row) {
        HintMessagePanel::Info(Tr("扫荡奖励未配置"));
        co_return;
    }
    engine::Ref<DetectPlanItem> self(this);
    // The dialog is skipped only when game data exists and the player has ticked the toggle. If
    // the dialog is needed but cannot be found, the mop-up ends before anything is paid.
    if (!GameData::current || !GameData::current->flags.skipDetectPlanMopUpHint) {
        SurfaceDetectPanel* surface = Surface();
        DetectPlanMopUpConfirmPanel* confirm = surface ? surface->FindSubPanel<DetectPlanMopUpConfirmPanel>() : nullptr;
        if (!confirm) co_return;
        confirm->SetRewards(row->rewards);
        confirm->Show();
        // The reference tests false once the dialog is destroyed, so the wait ends on destruction
        // as well as on hiding.
        engine::Ref<DetectPlanMopUpConfirmPanel> shown(confirm);
        auto closed = engine::WaitUntilAsync([shown] { return !shown || !shown->isShow(); });
        co_await closed;
        // Closing the dialog without confirming leaves isConfirmed false, and no request is sent.
        if (!shown || !shown->isConfirmed) co_return;
    }
    DetectPlanEnterParam param;
    param.isMopUp = true;
    param.difficulty = static_cast<int>(difficulty);
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>("data", param);
    JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    Pay();
    if (SurfaceDetectPanel* surface = Surface())
        if (auto* plan = surface->FindSubPanel<DetectPlanPanel>()) plan->Refresh();
    // Payment and refresh are already done here; the rewards reach the local data only after the
    // reward panel has been closed.
    auto shownRewards = ShowRewardsUntilClosedAsync(row->rewards);
    co_await shownRewards;
    Reward::ApplyLocal(row->rewards, &reply.data, false);
}

// ---- the mop-up confirmation ----

void DetectPlanMopUpConfirmPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (!m_ConfirmButton)
        if (engine::GameObject* go = root->Find(CONFIRM_BUTTON)) m_ConfirmButton = go->GetComponent<engine::Button>();
    if (!m_SkipHintToggle)
        if (engine::GameObject* go = root->Find(SKIP_HINT_TOGGLE)) m_SkipHintToggle = go->GetComponent<engine::Toggle>();
    if (!m_RewardItemSpawner) m_RewardItemSpawner = root->Find("Window/Rewards");
    if (!m_FreeObject) m_FreeObject = root->Find("Window/FreeMark");
    if (!m_DetectObject) m_DetectObject = root->Find("Window/DetectMark");
    if (m_ConfirmButton) m_ConfirmListener = m_ConfirmButton->onClick.AddListener([this] { Confirm(); });
    // The choice is stored as soon as the toggle changes, even if the player then closes the
    // dialog without confirming.
    if (m_SkipHintToggle)
        m_ToggleListener = m_SkipHintToggle->onValueChanged.AddListener([](bool on) {
            if (GameData::current) GameData::current->flags.skipDetectPlanMopUpHint = on;
        });
}

void DetectPlanMopUpConfirmPanel::OnShow() {
    const bool costs = DailyUsed();
    if (m_DetectObject) m_DetectObject->SetActive(costs);
    if (m_FreeObject) m_FreeObject->SetActive(!costs);
    // Cleared on each showing, so a confirmation from an earlier mop-up cannot count for this one.
    isConfirmed = false;
}

// m_RewardItems remembers the cells of the previous call, which lets FillRewardCells remove them
// before making new ones.
void DetectPlanMopUpConfirmPanel::SetRewards(const std::vector<Reward>& rewards) {
    DetectPlanPanel::FillRewardCells(m_RewardItemSpawner.Get(), rewards, m_RewardItems);
}

void DetectPlanMopUpConfirmPanel::Confirm() {
    // Set before hiding, because MopUpAsync reads it as soon as the dialog no longer shows.
    isConfirmed = true;
    Hide();
}

}  // namespace game
