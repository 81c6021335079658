/*
 * Runs the battle line screen: it fetches the monsters, shows bonus, rewards and attempts for the
 * selected one, and starts either a battle or a clear raid. Each showing syncs the toggles, awaits
 * the fetch and then refreshes from the regiment held by RegimentPanel, which the fetch has
 * updated. Selecting a toggle changes the static index and repeats the refresh without a new
 * request. Both buttons check the attempts locally first; the challenge goes on through the team
 * panel, the raid through the confirmation child. Coroutines that touch the panel after such a
 * detour hold a Ref to it and test it before use.
 */
#include "game/regiment/battleline/RegimentBattlelinePanel.hpp"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/battle/BattleStage.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/battle/view/AnimationType.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/battleline/RegimentBattlelineRewardItem.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace game {

GAME_CONFIG_TABLE(RegimentBattlelineMonsterConfig)

int RegimentBattlelinePanel::currentMonsterIndex = 0;

namespace {

// Request for the calls that need no argument. Callers set only action, and the other two fields
// keep their defaults.
struct RegimentBattlelineParams {
    std::string command = "regiment";
    std::string operation = "battleline";
    std::string action;
};
// A field added to the struct must also be listed here, or code that walks the described members
// will not see it.
BOOST_DESCRIBE_STRUCT(RegimentBattlelineParams, (), (command, operation, action))

struct RegimentBattlelineRaidParams {
    std::string command = "regiment";
    std::string operation = "battleline";
    std::string action = "clearRaid";
    // The toggle position from 0 to 2, not the monster's configuration id.
    int monsterIndex = 0;
};
BOOST_DESCRIBE_STRUCT(RegimentBattlelineRaidParams, (), (command, operation, action, monsterIndex))

std::vector<MonsterSpawnConfig> s_RegimentBattlelineSpawnConfigs;
// Kept apart from the list so that a table without usable rows is not walked again on each call.
bool s_RegimentBattlelineSpawnBuilt = false;

// Clears the flag together with the list: with the list alone emptied, spawnConfigs would go on
// returning an empty one.
const engine::ResetHook s_RegimentBattlelineReset{"RegimentBattlelinePanel", [] {
                                                      RegimentBattlelinePanel::currentMonsterIndex = 0;
                                                      s_RegimentBattlelineSpawnConfigs.clear();
                                                      s_RegimentBattlelineSpawnBuilt = false;
                                                  }};

// Gives null when no regiment is held or the index is outside the fetched list, for example index
// 2 with two monsters. The pointer leads into the live vector, which FetchInfoAsync replaces, so
// it must not be kept across a co_await.
const RegimentBattlelineMonsterInfo* RegimentBattlelineSelected() {
    const auto& info = RegimentPanel::regimentInfo;
    const int index = RegimentBattlelinePanel::currentMonsterIndex;
    if (!info || index < 0 || index >= static_cast<int>(info->battlelineMonsterInfos.size())) return nullptr;
    return &info->battlelineMonsterInfos[static_cast<std::size_t>(index)];
}

// A label that is unset or already destroyed is skipped, so the refresh methods need no checks of
// their own.
void RegimentBattlelineSetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

void RegimentBattlelineSetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* g = go.Get()) g->SetActive(on);
}

}  // namespace

// ---- statics

int RegimentBattlelinePanel::currentMonsterId() {
    const RegimentBattlelineMonsterInfo* selected = RegimentBattlelineSelected();
    return selected ? selected->id : 0;
}

const ConfigList<RegimentBattlelineMonsterConfig>& RegimentBattlelinePanel::monsterConfigs() {
    return ConfigLoader::Shared<RegimentBattlelineMonsterConfig>();
}

// Returns the shared list itself, so a caller's changes to it last until the reset hook clears it.
std::vector<MonsterSpawnConfig>& RegimentBattlelinePanel::spawnConfigs() {
    if (!s_RegimentBattlelineSpawnBuilt) {
        s_RegimentBattlelineSpawnBuilt = true;
        s_RegimentBattlelineSpawnConfigs.clear();
        for (const auto& row : monsterConfigs()) {
            // Null rows are dropped, which shifts what follows: rows a, null, b become entries 0
            // and 1, so an entry's index can be lower than its row's.
            if (!row) continue;
            MonsterSpawnConfig config;
            config.level = row->level;
            config.rarity = row->rarity;
            config.attrRate = row->attrRate;
            s_RegimentBattlelineSpawnConfigs.push_back(config);
        }
    }
    return s_RegimentBattlelineSpawnConfigs;
}

// A borrowed pointer that is null while no regiment is held. Ask for it again after a co_await, as
// the regiment may have been replaced meanwhile.
RegimentInfo* RegimentBattlelinePanel::info() { return RegimentPanel::regimentInfo.get(); }

// ---- the confirmation

void RegimentBattlelineClearRaidConfirmPanel::Awake() { Wire(); }

// The panel hides it before it wakes, so the first showing may wire it.
void RegimentBattlelineClearRaidConfirmPanel::Wire() {
    // Both Awake and Show come through here, in either order; the flag lets only the first of them
    // add the listeners.
    if (m_Wired) return;
    m_Wired = true;
    if (auto* b = m_ConfirmButton.Get()) m_ConfirmClick = b->onClick.AddListener([this] { OnConfirm(); });
    if (auto* b = m_CancelButton.Get()) m_CancelClick = b->onClick.AddListener([this] { OnCancel(); });
}

// Each call replaces the stored callback, so a confirmation runs the action given by the latest
// Show.
void RegimentBattlelineClearRaidConfirmPanel::Show(std::function<void()> callback) {
    Wire();
    m_Callback = std::move(callback);
    UIPanelExtension::Show(GetGameObject(), {}, UIPanelBase::AUDIO_SHOW);
}

// The callback runs before the window hides. The panel's callback only launches the raid, so
// hiding does not wait for the backend's reply.
void RegimentBattlelineClearRaidConfirmPanel::OnConfirm() {
    if (m_Callback) m_Callback();
    UIPanelExtension::Hide(GetGameObject(), {}, UIPanelBase::AUDIO_HIDE);
}

void RegimentBattlelineClearRaidConfirmPanel::OnCancel() { UIPanelExtension::Hide(GetGameObject(), {}, UIPanelBase::AUDIO_HIDE); }

// ---- the panel

void RegimentBattlelinePanel::OnInit() {
    // Empty rewards deactivate the cells, so none shows up blank before the first fetch has come
    // back.
    for (RegimentBattlelineRewardItem* cell : m_RewardItems)
        if (cell) cell->SetReward(std::nullopt);
    if (auto* b = m_ChallangeButton.Get())
        m_Listeners.push_back(b->onClick.AddListener([this] { OnChallengeButtonClick().Forget(); }));
    if (auto* b = m_ClearRaidButton.Get()) m_Listeners.push_back(b->onClick.AddListener([this] { OnClearRaidButtonClick(); }));
    for (int i = 0; i < 3; ++i) {
        engine::Toggle* toggle = m_MonsterToggles[static_cast<std::size_t>(i)].Get();
        if (!toggle) continue;
        m_Listeners.push_back(toggle->onValueChanged.AddListener([this, i](bool on) { SetIndex(on, i); }));
        // Turns the toggle by a full 360 degrees per loop, without end. Linear easing keeps the
        // speed even where one loop meets the next, and the relative mode adds the turn to the
        // current rotation.
        m_Tweens[static_cast<std::size_t>(i)] = engine::Tweens::LocalRotate(toggle->GetGameObject()->GetTransform(), {0, 0, 360}, 4)
                                                    .SetEase(engine::Ease::Linear)
                                                    .SetRelative()
                                                    .SetLoops(-1, engine::LoopType::Restart)
                                                    .SetTarget(toggle->GetGameObject());
        // Created once and left paused; ShowAsync starts the tweens and OnHide pauses them again,
        // so no showing has to build new ones.
        m_Tweens[static_cast<std::size_t>(i)].Pause();
    }
    if (auto* confirm = m_ClearRaidConfirmPanel.Get()) confirm->GetGameObject()->SetActive(false);
}

void RegimentBattlelinePanel::OnShow() { ShowAsync().Forget(); }

void RegimentBattlelinePanel::OnHide() {
    for (engine::Tween& tween : m_Tweens) tween.Pause();
}

engine::Task<void> RegimentBattlelinePanel::ShowAsync() {
    // Set without notifying, because a notification would run SetIndex and refresh from the old
    // list before the fetch is done.
    for (int i = 0; i < 3; ++i)
        if (auto* toggle = m_MonsterToggles[static_cast<std::size_t>(i)].Get()) toggle->SetIsOnWithoutNotify(i == currentMonsterIndex);
    auto fetch = FetchInfoAsync();
    // The refreshes below read the live regiment's list, so they have to come after the fetch. A
    // failed fetch returns normally too, and they then work with the list held before.
    co_await fetch;
    // Not awaited, so the labels and rewards appear without waiting for the figures to load.
    LoadMonstersAsync().Forget();
    RefreshAddition();
    RefreshRewards();
    RefreshChallengeCount();
    for (engine::Tween& tween : m_Tweens) tween.Play();
}

engine::Task<void> RegimentBattlelinePanel::FetchInfoAsync() {
    auto call = TcbUtil::CallFunctionAsync<std::vector<RegimentBattlelineMonsterInfo>>(
        "data", RegimentBattlelineParams{.action = "fetchInfo"}, true, true);
    JsonResponse<std::vector<RegimentBattlelineMonsterInfo>> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // Looked up only after the reply, since the regiment can change during the request; with none
    // held, the reply is dropped.
    if (RegimentInfo* live = info()) live->battlelineMonsterInfos = std::move(reply.data);
}

engine::Task<void> RegimentBattlelinePanel::LoadMonstersAsync() {
    engine::Ref<RegimentBattlelinePanel> self(this);
    RegimentInfo* live = info();
    if (!live) co_return;
    // A copy, because a new fetch can replace the live list while a figure below is still loading.
    const std::vector<RegimentBattlelineMonsterInfo> monsters = live->battlelineMonsterInfos;
    // Stops at the shorter of the two, so a fourth monster from the backend would get no figure
    // and a missing one leaves its root alone.
    for (std::size_t i = 0; i < monsters.size() && i < m_MonsterRoots.size(); ++i) {
        engine::GameObject* root = m_MonsterRoots[i].Get();
        if (!root) continue;
        auto spawn = MonsterFactory::Spawn(MonsterFactory::FindMonsterConfig(monsters[i].id), root->GetTransform());
        SimpleSkeletonAnimator* figure = co_await spawn;
        // The panel can be destroyed during the load. The new figure is then handed back here,
        // since no member is left to hold it.
        if (!self) {
            MonsterFactory::Despawn(figure);
            co_return;
        }
        if (!figure) continue;
        if (i < m_MonsterAnimators.size()) {
            // The old figure goes only once its successor has loaded, so its place does not stand
            // empty in between.
            MonsterFactory::Despawn(m_MonsterAnimators[i].Get());
            m_MonsterAnimators[i] = figure;
        } else {
            m_MonsterAnimators.emplace_back(figure);
        }
        figure->Play(AnimationType::Idle, 1);
    }
}

// Going from toggle 0 to toggle 2, a call with (false, 0) is dropped and (true, 2) sets the index,
// so the order of the two does not matter. The attempts are refreshed as well because the raid
// button depends on the selected monster.
void RegimentBattlelinePanel::SetIndex(bool flag, int index) {
    if (!flag) return;
    currentMonsterIndex = index;
    RefreshAddition();
    RefreshRewards();
    RefreshChallengeCount();
}

void RegimentBattlelinePanel::RefreshAddition() {
    const RegimentBattlelineMonsterInfo* selected = RegimentBattlelineSelected();
    // With nothing selected the label keeps its last text.
    if (!selected) return;
    RegimentBattlelineSetText(m_AdditionLabel, StringExtensions::TranslateFormat("{0}：{1}+{2}%", Tr("敌方加成"),
                                                                                 Tr(EnumName(selected->buff.type)),
                                                                                 selected->buff.value));
}

void RegimentBattlelinePanel::RefreshRewards() {
    const RegimentBattlelineMonsterInfo* selected = RegimentBattlelineSelected();
    if (!selected) return;
    for (std::size_t i = 0; i < m_RewardItems.size(); ++i) {
        if (!m_RewardItems[i]) continue;
        // Cells beyond the rewards are emptied and so hidden: two rewards fill cells 0 and 1 and
        // hide 2 and 3. Rewards beyond the last cell are not shown.
        m_RewardItems[i]->SetReward(i < selected->rewards.size() ? std::optional<Reward>(selected->rewards[i]) : std::nullopt);
    }
}

// With 0 attempts used it shows 3 left and the free hint; with 1, 2 left at 50 badges; with 2, 1
// left at 100. With 3 used, both the hint and the cost are hidden.
void RegimentBattlelinePanel::RefreshChallengeCount() {
    const RegimentData& data = RegimentPanel::selfRegimentData();
    const int count = data.battlelineChallengeCount;
    RegimentBattlelineSetText(m_RestCountLable, Tr("剩余挑战次数") + StringExtensions::TranslateFormat("：{0}", DAILY_ATTEMPTS - count));
    RegimentBattlelineSetActive(m_FreeTips, count < 1);
    RegimentBattlelineSetActive(m_SnowFoxBadgeObject, count > 0 && DAILY_ATTEMPTS - count > 0);
    const std::string cost = std::to_string(GetCostByChallengeCount(count));
    RegimentBattlelineSetText(m_SnowFoxBadgeText, cost);
    RegimentBattlelineSetText(m_SnowFoxBadgeConfirmText, cost);
    // Wave records are keyed by toggle position, so the raid button comes and goes with the
    // selection.
    if (auto* b = m_ClearRaidButton.Get()) b->GetGameObject()->SetActive(data.battlelineWaveRecords.contains(currentMonsterIndex));
}

// Checks attempts and badges, then opens the team panel. Nothing is sent to the backend until the
// player confirms a team there.
engine::Task<void> RegimentBattlelinePanel::OnChallengeButtonClick() {
    const int count = RegimentPanel::selfRegimentData().battlelineChallengeCount;
    if (count >= DAILY_ATTEMPTS) {
        HintMessagePanel::Info(Tr("剩余挑战次数不足"));
        co_return;
    }
    // The cost is only checked here; the battle's end takes it.
    if (count >= 1 && !DataBridge::CheckSnowFoxBadge(GetCostByChallengeCount(count))) co_return;
    // Taken before the wait, as this panel may be gone by the time the team panel is ready.
    engine::Ref<RegimentBattlelinePanel> self(this);
    auto show = UIManager::ShowAsync<BattleTeamPanel>(true);
    BattleTeamPanel* team = co_await show;
    if (!team || !self) co_return;
    RegimentPanel* hub = parentPanel();
    engine::Transform* parent =
        hub ? BattleStageIn(hub->GetGameObject()->GetTransform()->Parent(), "RegimentBattleStage") : nullptr;
    // The handler runs at some later click, so it captures the Ref and tests it instead of relying
    // on this.
    team->ConfigBattleExecuter(BattleFieldType::战线推进, parent, nullptr)->OnConfirm([self] {
        if (self) self->StartChallenge().Forget();
    });
}

// Reports the start to the backend and shows a message if that fails. The local attempt count and
// badges are left as they are.
engine::Task<void> RegimentBattlelinePanel::StartChallenge() {
    auto call = TcbUtil::CallFunctionAsync<std::string>("data", RegimentBattlelineParams{.action = "startChallenge"}, true, true);
    JsonResponse<std::string> reply = co_await call;
    if (!reply.succeed()) HintMessagePanel::Error(reply.msg.value_or(""));
}

void RegimentBattlelinePanel::OnClearRaidButtonClick() {
    const RegimentData& data = RegimentPanel::selfRegimentData();
    if (data.battlelineChallengeCount >= DAILY_ATTEMPTS) {
        HintMessagePanel::Info(Tr("剩余挑战次数不足"));
        return;
    }
    // Tests the record again although the button is hidden without one, so the handler does not
    // depend on the last refresh.
    if (!data.battlelineWaveRecords.contains(currentMonsterIndex)) {
        HintMessagePanel::Info(Tr("今天没有挑战记录"));
        return;
    }
    engine::Ref<RegimentBattlelinePanel> self(this);
    if (auto* confirm = m_ClearRaidConfirmPanel.Get()) confirm->Show([self] {
        if (self) self->ClearRaid().Forget();
    });
}

// Sends the raid and books its result locally once the backend has accepted it; a failed reply
// changes nothing here.
engine::Task<void> RegimentBattlelinePanel::ClearRaid() {
    engine::Ref<RegimentBattlelinePanel> self(this);
    RegimentBattlelineRaidParams params;
    // Fixed before the request, so the raid stays with the monster selected at this moment.
    params.monsterIndex = currentMonsterIndex;
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("data", params, true, true);
    JsonResponse<RewardResponse> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    auto rewards = std::make_shared<RewardResponse>(std::move(reply.data));
    // The count before this attempt prices it; the wave record stays as the battle left it.
    RegimentData& data = RegimentPanel::selfRegimentData();
    // Must be read before the count goes up: with one attempt used this raid costs 50, and after
    // the increment the same call would give 100.
    const int cost = GetCostByChallengeCount(data.battlelineChallengeCount);
    Reward::ApplyLocal(rewards->rewards, &rewards->itemDatas, false);
    if (cost > 0) DataBridge::UseSnowFoxBadge(cost);
    ++data.battlelineChallengeCount;
    WelfarePageMission::ModifyMission(CommanderMissionType::战线推进, 1);
    // Only this refresh needs the panel. The bookkeeping above uses shared data and is done even
    // if the panel has been destroyed.
    if (self) self->RefreshChallengeCount();
    auto show = UIManager::ShowAsync<RewardPanel>(true);
    // Waited for last, so rewards, badges and attempts are already booked if the reward window
    // does not open.
    RewardPanel* panel = co_await show;
    if (panel) panel->SetRewards(rewards->rewards);
}

}  // namespace game
