/*
 * Runs the bonfire page: wood buys burning time, the time left decides the fire's stage, and the
 * stage decides a reward claimed at night. Lasting state sits in the game data's TA02Data, while
 * the page holds a pointer into it and redraws from it, once a second for everything that depends
 * on time. Adding wood and claiming rewards call the server first and change local data after a
 * successful reply, whereas starting a challenge updates local data at once. The static part
 * supplies spawn settings and rewards for the boss battle and outlives any page.
 */
#include "game/events/bosses/TA02BossPage.hpp"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <string>

#include "engine/anim/Particles.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/reward/RewardPanel.hpp"
#include "game/events/bosses/TA02BossBatchAddPanel.hpp"
#include "game/events/bosses/TA02LeaderboardPanel.hpp"
#include "game/events/core/TimedActivity02Entry.hpp"
#include "game/events/missions/TA02MissionPage.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/LongPressedEventTrigger.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

namespace {

// Wave 1 gives level 150 and wave 10 gives level 222.
constexpr int TA02_LEVEL_PER_WAVE = 8;
constexpr int TA02_BASE_LEVEL = 142;
constexpr int TA02_SETTLEMENT_HOUR = 15;  // UTC: 23:00 at UTC+8
// Caps the count that is displayed; the stored count goes one higher, to 4, which marks a
// challenge without rewards.
constexpr int TA02_DAILY_CHALLENGES = 3;
constexpr const char* TA02_COMMAND = "timedActivity02";

// One object reused for each wave: GenerateSpawnConfig overwrites it and returns a reference, so a
// caller that needs an earlier wave must copy it first.
MonsterSpawnConfig s_TA02SpawnConfig{};

struct TA02AddFuelParam {
    std::string command = TA02_COMMAND;
    std::string operation = "addFuel";
    int addCount = 0;
};
// Boost.Describe exposes just the members listed here, so a new field must be added to the list to
// be visible to code that walks the description.
BOOST_DESCRIBE_STRUCT(TA02AddFuelParam, (), (command, operation, addCount))

struct TA02OperationParam {
    std::string command = TA02_COMMAND;
    std::string operation;
};
BOOST_DESCRIBE_STRUCT(TA02OperationParam, (), (command, operation))

void TA02Place(engine::GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// A missing label is skipped, so the refresh methods need no checks of their own.
void TA02SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Null while there is no main view; AddFual then skips the monster spawning.
MainMap* TA02FindMainMap() {
    MainViewPanel* view = MainViewPanel::instance();
    return view ? view->mainMap() : nullptr;
}

}  // namespace

// ---- the widget

void TA02BossFireRewardItem::Awake() {
    // Each child is optional: one that is missing leaves its reference null, and the accessors
    // hand that null on, so callers check the button and the dot before use.
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* c = go->FindChild(REWARD)) m_ReawrdItem = c->GetComponent<engine::Text>();
    if (engine::GameObject* c = go->FindChild(NO_REWARD)) m_NoRewardTips = c;
    if (engine::GameObject* c = go->FindChild(RECEIVE)) m_ReceiveButton = c->GetComponent<engine::Button>();
    if (engine::GameObject* c = go->Find(std::string(RECEIVE) + "/" + RED_DOT)) m_RedDot = c->GetComponent<RedDot>();
    if (engine::GameObject* c = go->FindChild(GOT_FLAG)) m_GotFlag = c;
}

void TA02BossFireRewardItem::Init(const Reward* reward) {
    // Keeps a copy, so the widget does not depend on how long the caller's reward lives.
    m_Reward = reward ? std::optional<Reward>(*reward) : std::nullopt;
    if (m_ReawrdItem) {
        m_ReawrdItem->GetGameObject()->SetActive(reward != nullptr);
        m_ReawrdItem->SetText(reward ? reward->GetName() + " x" + std::to_string(reward->count) : std::string());
    }
    if (m_NoRewardTips) m_NoRewardTips->SetActive(reward == nullptr);
}

void TA02BossFireRewardItem::SetIsGot(bool got) {
    m_IsGot = got;
    if (m_GotFlag) m_GotFlag->SetActive(got);
}

// ---- the statics

MonsterSpawnConfig& TA02BossPage::GenerateSpawnConfig(int wave, std::mt19937_64& random) {
    // Both bounds of this distribution are inclusive, hence the size minus one. Draws are
    // independent, and with five ids for six slots at least one monster appears twice.
    std::uniform_int_distribution<std::size_t> pick(0, s_MonsterList.size() - 1);
    s_TA02SpawnConfig.attrRate = 1.0f;
    s_TA02SpawnConfig.rarity = 10;
    s_TA02SpawnConfig.level = wave * TA02_LEVEL_PER_WAVE + TA02_BASE_LEVEL;
    for (int* slot : {&s_TA02SpawnConfig.position1, &s_TA02SpawnConfig.position2, &s_TA02SpawnConfig.position3,
                      &s_TA02SpawnConfig.position4, &s_TA02SpawnConfig.position5, &s_TA02SpawnConfig.position6})
        *slot = s_MonsterList[pick(random)];
    return s_TA02SpawnConfig;
}

const std::vector<std::shared_ptr<TA02BossFireRewardConfig>>& TA02BossPage::fireRewardConfigs() {
    return ConfigLoader::Shared<TA02BossFireRewardConfig>();
}

const Reward* TA02BossPage::StageReward(int stage) {
    // Stage 0 is an ordinary state, a fire too low for a reward, so it returns quietly; a stage
    // beyond the table is logged instead.
    if (stage <= 0) return nullptr;
    const auto& rows = fireRewardConfigs();
    if (stage > static_cast<int>(rows.size())) {
        engine::Log::Warning("TA02BossPage: no fire reward for stage " + std::to_string(stage));
        return nullptr;
    }
    return &rows[static_cast<std::size_t>(stage - 1)]->reward;
}

double TA02BossPage::RemainingSeconds() {
    // Without game data the fire counts as already out: StageOf gives 0, the countdown shows zeros
    // and BatchMaximum treats the time as 0.
    if (!GameData::current) return -1;
    const auto now = engine::text::DateTime::FromTimePoint(engine::Clock::UtcNow());
    return (GameData::current->TA02Data.fireFinishTime - now).TotalSeconds();
}

int TA02BossPage::StageOf(double r) {
    // Tested from the highest threshold down, each one inclusive: 60000 s fails 78000, passes
    // 54000 and gives stage 2, and exactly 30000 s is still stage 1.
    if (r >= STAGE_3_TIME_SECONDS) return 3;
    if (r >= STAGE_2_TIME_SECONDS) return 2;
    if (r >= STAGE_1_TIME_SECONDS) return 1;
    return 0;
}

std::string TA02BossPage::CountdownText(double remainingSeconds, double stageSeconds) {
    // With 60000 s left and the stage 2 threshold of 54000, 6000 s remain above it and the text is
    // "01:40:00".
    const double left = remainingSeconds - stageSeconds;
    const engine::text::TimeSpan span = left > 0 ? engine::text::TimeSpan::FromSeconds(left) : engine::text::TimeSpan();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", span.Hours(), span.Minutes(), span.Seconds());
    return text;
}

int TA02BossPage::BatchMaximum(double remainingSeconds, int woodCount) {
    // A fire that is out counts as 0 s rather than a negative time, so at most 144 woods fit
    // (86400 / 600). With 10000 s left, 127 fit, and 50 held woods give 50. With 86000 s left none
    // fits, yet the result is 1 to keep the slider's range valid; AddFual makes the real decision.
    const int fits = static_cast<int>(std::floor((FULL_FUAL_TIME_SECONDS - std::max(remainingSeconds, 0.0)) / WOOD_SECONDS));
    return std::max(1, std::min(woodCount, fits));
}

bool TA02BossPage::IsSettlementWindow() {
    // The window closes at midnight UTC, which is 08:00 at UTC+8; a reward still unclaimed then is
    // picked up by ReceiveLastBonfireReward.
    return engine::text::DateTime::FromTimePoint(engine::Clock::UtcNow()).Hour() >= TA02_SETTLEMENT_HOUR;
}

// ---- set-up

void TA02BossPage::BuildContent() {
    engine::GameObject* root = GetGameObject();
    // The progress bar stands for the whole layout: if it exists, nothing is built. Otherwise the
    // elements get the names that OnInit looks up next.
    if (root->FindChild(PROCESS)) return;
    TA02Place(MakeLabel(TIME_LABEL, root, "")->GetGameObject(), {-500, 260});
    engine::GameObject* fire = engine::GameObject::CreateUI(BONFIRE, root);
    fire->AddComponent<engine::ParticleSystem>()->SetLoop(true);
    engine::GameObject* process = engine::GameObject::CreateUI(PROCESS, root);
    TA02Place(process, {0, 200});
    auto* slider = process->AddComponent<engine::Slider>();
    // The bar is for display; its value comes from RefreshProcess and must not be dragged.
    slider->SetInteractable(false);
    const char* stageNames[] = {"Stage0Button", "Stage1Button", "Stage2Button", "Stage3Button"};
    for (int i = 0; i < 4; ++i)
        TA02Place(MakeButton(stageNames[i], root, std::to_string(i))->GetGameObject(),
                  {-300.0f + 200.0f * static_cast<float>(i), 140});
    engine::GameObject* display = engine::GameObject::CreateUI(TIME_LEFT_DISPLAY, root);
    MakeLabel(TIME_LEFT_TEXT, display, "00:00:00");
    display->SetActive(false);
    TA02Place(MakeLabel(FUEL_COUNT, root, "0")->GetGameObject(), {-300, 40});
    engine::Button* add = MakeButton(ADD_FUEL, root, Tr("添加燃料"));
    TA02Place(add->GetGameObject(), {-100, 40});
    add->GetGameObject()->AddComponent<LongPressedEventTrigger>();
    TA02Place(MakeLabel(DAILY_REWARD_COUNT, root, "0/3")->GetGameObject(), {200, 40});
    engine::GameObject* tips = MakeLabel(BATCH_ADD_TIPS, root, Tr("长按批量添加"))->GetGameObject();
    TA02Place(tips, {-100, -10});
    TA02Place(MakeButton(BOSS_BUTTON, root, Tr("挑战Boss"))->GetGameObject(), {400, 40});
    engine::Button* ranking = MakeButton(RANKING_BUTTON, root, Tr("排行榜"));
    TA02Place(ranking->GetGameObject(), {500, 260});
    engine::GameObject* holder = engine::GameObject::CreateUI("RedDot", ranking->GetGameObject());
    holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = MakeLabel("Dot", holder, "●")->GetGameObject()});
    engine::GameObject* reward = engine::GameObject::CreateUI(FIRE_REWARD, root);
    TA02Place(reward, {0, -120});
    MakeLabel(TA02BossFireRewardItem::REWARD, reward, "");
    MakeLabel(TA02BossFireRewardItem::NO_REWARD, reward, Tr("暂无奖励"));
    engine::Button* receive = MakeButton(TA02BossFireRewardItem::RECEIVE, reward, Tr("领取"));
    // The name and the place under the receive button matter, because the widget's Awake looks for
    // the dot by that path.
    engine::GameObject* dot = engine::GameObject::CreateUI(TA02BossFireRewardItem::RED_DOT, receive->GetGameObject());
    dot->AddComponent<RedDot>(RedDot::Settings{.redDotObject = MakeLabel("Dot", dot, "●")->GetGameObject()});
    MakeLabel(TA02BossFireRewardItem::GOT_FLAG, reward, Tr("已领取"))->GetGameObject()->SetActive(false);
    // Added last, once the children that Awake looks up exist.
    reward->AddComponent<TA02BossFireRewardItem>();
}

void TA02BossPage::OnInit() {
    BuildContent();
    engine::GameObject* root = GetGameObject();
    m_Data = GameData::current ? &GameData::current->TA02Data : nullptr;
    // The lookups below rely on each element being there, whether from a prepared layout or from
    // BuildContent.
    auto find = [root](const char* name) { return root->Find(name); };
    m_BonfireParticle = find(BONFIRE)->GetComponent<engine::ParticleSystem>();
    m_Process = find(PROCESS)->GetComponent<engine::Slider>();
    m_BossButton = find(BOSS_BUTTON)->GetComponent<engine::Button>();
    m_RankingButton = find(RANKING_BUTTON)->GetComponent<engine::Button>();
    m_RankingButtonRedDot = m_RankingButton->GetGameObject()->GetComponentInChildren<RedDot>(true);
    m_AddFuelTrigger = find(ADD_FUEL)->GetComponent<LongPressedEventTrigger>();
    m_TimeLabel = find(TIME_LABEL)->GetComponent<engine::Text>();
    m_FuelCountText = find(FUEL_COUNT)->GetComponent<engine::Text>();
    m_DailyRewardCountText = find(DAILY_REWARD_COUNT)->GetComponent<engine::Text>();
    m_TimeLeftDisplay = find(TIME_LEFT_DISPLAY);
    m_TimeLeftText = m_TimeLeftDisplay->FindChild(TIME_LEFT_TEXT)->GetComponent<engine::Text>();
    m_BatchAddTips = find(BATCH_ADD_TIPS);
    m_FireReward = find(FIRE_REWARD)->GetComponent<TA02BossFireRewardItem>();

    const DateTimeDuration& duration = TimedActivity02Entry::duration();
    TA02SetText(m_TimeLabel, engine::text::Format("{0}月{1}日-{2}月{3}日", duration.startTime.Month(),
                                                  duration.startTime.Day(), duration.endTime.Month(),
                                                  duration.endTime.Day()));
    const char* stageNames[] = {"Stage0Button", "Stage1Button", "Stage2Button", "Stage3Button"};
    // Index i is the time at which stage i ends, so button 0 counts down to the fire going out and
    // button 2 to the drop below stage 2.
    const double thresholds[] = {0, STAGE_1_TIME_SECONDS, STAGE_2_TIME_SECONDS, STAGE_3_TIME_SECONDS};
    for (int i = 0; i < 4; ++i) {
        engine::Button* button = find(stageNames[i])->GetComponent<engine::Button>();
        m_StageButtons[static_cast<std::size_t>(i)] = button;
        // A copy for each pass, captured by value, so each button keeps its own threshold after
        // the loop has ended.
        const double threshold = thresholds[i];
        m_Listeners.push_back(button->onClick.AddListener(
            [this, button, threshold] { ShowTimeLeftDisplay(button->GetGameObject(), threshold); }));
    }
    if (engine::Button* receive = m_FireReward->receiveButton())
        m_Listeners.push_back(receive->onClick.AddListener([this] { OnReceiveButton(); }));
    m_Listeners.push_back(m_RankingButton->onClick.AddListener([this] { ShowLeaderboardPanel(); }));
    m_Listeners.push_back(m_BossButton->onClick.AddListener([this] { Challenge().Forget(); }));
    m_Listeners.push_back(m_AddFuelTrigger->onShortPressed().AddListener([this] { OnAddFuelShortPressed(); }));
    m_Listeners.push_back(m_AddFuelTrigger->onLongPressed().AddListener([this] { OnAddFuelLongPressed(); }));
}

void TA02BossPage::OnShow() {
    // m_Data points into the current game data, which can be replaced between two shows, so the
    // pointer is taken again each time.
    m_Data = GameData::current ? &GameData::current->TA02Data : nullptr;
    // Not waited for: the refresh below draws the state before the reply, and the claim redraws
    // the reward itself once it succeeds.
    ReceiveLastBonfireReward();
    RefreshPanel();
    // Drops the timer of an earlier show, so that two never tick together. The new one holds a
    // checked reference because the page may be destroyed between ticks.
    m_Timer.Dispose();
    m_Timer = engine::Timer::Every(engine::TimeKind::Unscaled, 1, [page = engine::Ref<TA02BossPage>(this)](std::int64_t) {
        if (!page) return;
        page->RefreshProcess();
        if (page->isTimeLeftDisplayShown()) page->RefreshLeftTimePanel();
    });
    if (m_TimeLeftDisplay) m_TimeLeftDisplay->SetActive(false);
}

void TA02BossPage::OnHide() {
    m_Timer.Dispose();
    if (m_TimeLeftDisplay) m_TimeLeftDisplay->SetActive(false);
}

bool TA02BossPage::isTimeLeftDisplayShown() const { return m_TimeLeftDisplay && m_TimeLeftDisplay->ActiveSelf(); }

// ---- refresh

void TA02BossPage::RefreshPanel() {
    if (!m_Data) return;
    TA02SetText(m_FuelCountText, std::to_string(DataBridge::GetWarehouseItemCountById(WOOD_ID)));
    // OnChallengeStarted counts up to 4, so a stored 4 is still shown as "3/3".
    const int shown = std::min(m_Data->challengeRewardCount, TA02_DAILY_CHALLENGES);
    TA02SetText(m_DailyRewardCountText, engine::text::Format("{0}/3", shown));
    // The hint appears at three challenges, the same point at which OnAddFuelLongPressed stops
    // refusing.
    if (m_BatchAddTips) m_BatchAddTips->SetActive(shown == TA02_DAILY_CHALLENGES);
    if (m_BossButton) m_BossButton->GetGameObject()->SetActive(m_Data->bossAppeared);
    if (m_RankingButtonRedDot) m_RankingButtonRedDot->SetIsShow(TA02LeaderboardPanel::CheckRedDot());
    RefreshProcess();
}

void TA02BossPage::RefreshProcess() {
    // The clamp turns a fire that is out, with its negative time, into an empty bar. With 43200 s
    // left the fill is 0.5 and the particles live 0.9 s.
    const double fill = std::clamp(RemainingSeconds() / FULL_FUAL_TIME_SECONDS, 0.0, 1.0);
    if (m_Process) m_Process->SetValueWithoutNotify(static_cast<float>(fill));
    if (m_BonfireParticle) m_BonfireParticle->SetStartLifetime(static_cast<float>(fill) * PARTICLE_LIFETIME);
    RefreshLeftTimePanel();
    RefreshFireReward();
}

void TA02BossPage::ShowTimeLeftDisplay(engine::GameObject* showRoot, double stageSeconds) {
    if (!m_TimeLeftDisplay) return;
    UIPanelExtension::Show(m_TimeLeftDisplay.Get());
    // Moves the shared display to the clicked button; BuildContent puts both directly under the
    // page root.
    if (showRoot && showRoot->GetRectTransform())
        m_TimeLeftDisplay->GetRectTransform()->SetAnchoredPosition(showRoot->GetRectTransform()->AnchoredPosition());
    m_ShowingStageTime = stageSeconds;
    RefreshLeftTimePanel();
    // A second click restarts the five seconds; the old timer would otherwise hide the new
    // countdown too early.
    m_HideTimeDisplayTimer.Dispose();
    m_HideTimeDisplayTimer = engine::Timer::Once(engine::TimeKind::Unscaled, HIDE_TIME_DISPLAY_SECONDS,
                                                 [page = engine::Ref<TA02BossPage>(this)] {
                                                     if (page && page->m_TimeLeftDisplay)
                                                         UIPanelExtension::Hide(page->m_TimeLeftDisplay.Get());
                                                 });
}

void TA02BossPage::RefreshLeftTimePanel() {
    TA02SetText(m_TimeLeftText, CountdownText(RemainingSeconds(), m_ShowingStageTime));
}

void TA02BossPage::RefreshFireReward() {
    if (!m_FireReward || !m_Data) return;
    engine::Button* receive = m_FireReward->receiveButton();
    RedDot* dot = m_FireReward->redDot();
    // By day the widget previews the reward of the stage the fire has right now, so it can change
    // from tick to tick. The button stays clickable there because OnReceiveButton answers with a
    // hint about the settlement time.
    if (!IsSettlementWindow()) {
        m_FireReward->Init(StageReward(currentBonfireStage()));
        m_FireReward->SetIsGot(false);
        if (receive) receive->SetInteractable(true);
        if (dot) dot->SetIsShow(false);
        return;
    }
    // Claiming moves the stage to lastFireRewardStage and clears fireRewardStage, so the claimed
    // reward stays visible under its got flag for the rest of the night.
    const int stage = m_Data->fireRewardCanReceive ? m_Data->fireRewardStage : m_Data->lastFireRewardStage;
    m_FireReward->Init(StageReward(stage));
    m_FireReward->SetIsGot(!m_Data->fireRewardCanReceive);
    if (receive) receive->SetInteractable(m_Data->fireRewardCanReceive);
    if (dot) dot->SetIsShow(m_Data->fireRewardCanReceive);
}

// ---- the stage reward

void TA02BossPage::OnReceiveButton() {
    if (IsSettlementWindow()) ReceiveBonfireReward().Forget();
    else HintMessagePanel::Info(Tr("每日23点结算篝火奖励"));
}

void TA02BossPage::ReceiveLastBonfireReward() {
    // A stage above 0 outside the window is one that was settled but not claimed in time, since
    // claiming sets it to 0.
    if (m_Data && !IsSettlementWindow() && m_Data->fireRewardStage > 0) ReceiveBonfireReward().Forget();
}

engine::Task<void> TA02BossPage::ReceiveBonfireReward() {
    if (!TimedActivity02Entry::isInProgress()) {
        HintMessagePanel::Error(Tr("活动已结束"));
        co_return;
    }
    if (!m_Data || m_Data->fireRewardStage <= 0) {
        HintMessagePanel::Error(Tr("没有可领取的奖励"));
        co_return;
    }
    // The page can be destroyed and the game data replaced while the call is pending; both are
    // remembered here and compared after each wait that leads to a change.
    engine::Ref<TA02BossPage> self(this);
    const std::shared_ptr<GameData> state = GameData::current;
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(
        "activity", TA02OperationParam{.operation = "receiveBonfireReward"}, true, true);
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    if (!self || !state || state != GameData::current) co_return;
    // The reward comes from the local stage and config table; the reply's items are handed to
    // ApplyLocal further down.
    const Reward* reward = StageReward(m_Data->fireRewardStage);
    m_BonfireRewards.clear();
    if (reward) m_BonfireRewards.push_back(*reward);
    if (!m_BonfireRewards.empty()) {
        // Read before the panel is awaited, so the title matches the moment of the claim even if
        // the window closes meanwhile.
        const bool settlement = IsSettlementWindow();
        auto show = UIManager::ShowAsync<RewardPanel>(true);
        RewardPanel* panel = co_await show;
        if (panel) panel->SetRewards(m_BonfireRewards)->SetTitle(Tr(settlement ? "篝火结算奖励" : "昨日篝火结算奖励"));
        // Showing the panel is a second wait, so the earlier check no longer holds and is repeated
        // before any data changes.
        if (!self || state != GameData::current) co_return;
    }
    Reward::ApplyLocal(m_BonfireRewards, &reply.data, false);
    // The stage must be copied before it is cleared. After claiming stage 2, last is 2 and the
    // current stage 0, so the refresh shows the stage 2 reward as received; in the other order it
    // would show no reward.
    m_Data->lastFireRewardStage = m_Data->fireRewardStage;
    m_Data->fireRewardStage = 0;
    m_Data->fireRewardCanReceive = false;
    RefreshFireReward();
}

// ---- wood

engine::Task<void> TA02BossPage::AddFual(int addCount) {
    if (!TimedActivity02Entry::isInProgress()) {
        HintMessagePanel::Error(Tr("活动已结束"));
        co_return;
    }
    // A count below 1 is refused with the same message as too little wood, which also covers the
    // batch panel's minimum of 1 when none is held.
    if (addCount < 1 || DataBridge::GetWarehouseItemCountById(WOOD_ID) < addCount) {
        HintMessagePanel::Error(Tr("燃料不足"));
        co_return;
    }
    // The limit of 85800 s is one wood (600 s) short of full, so a single wood added below it
    // cannot push the fire past 86400 s.
    if (RemainingSeconds() >= FUAL_STOP_ADD_TIME_SECONDS) {
        HintMessagePanel::Info(Tr("仲夏之火燃料已满提示"));
        co_return;
    }
    engine::Ref<TA02BossPage> self(this);
    const std::shared_ptr<GameData> state = GameData::current;
    auto call = TcbUtil::CallFunctionAsync<AddFuelResult>("activity", TA02AddFuelParam{.addCount = addCount}, true, true);
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // Only the game data is checked here, not the page: the server has already taken the wood, so
    // stock and fire time must follow even if the page is gone. The page is checked separately
    // before its refresh.
    if (!state || state != GameData::current) co_return;
    TimedActivity02Data& data = state->TA02Data;
    // The reply's count is used from here on, not the requested one, and a negative count is
    // treated as 0.
    const int accepted = std::max(0, reply.data.addCount);
    DataBridge::RemoveItem(WOOD_ID, accepted, true);
    const auto now = engine::text::DateTime::FromTimePoint(engine::Clock::UtcNow(), data.fireFinishTime.OffsetMinutes());
    // A fire that is out restarts from now instead of from its past end. Three woods add 1800 s: a
    // fire that went out an hour ago burns for 30 minutes, one with 2 hours left for 2 hours 30.
    data.fireFinishTime = std::max(data.fireFinishTime, now) + engine::text::TimeSpan(0, 0, accepted * WOOD_SECONDS);
    data.bossAppeared = reply.data.bossAppeared;
    HintMessagePanel::Info(Tr("燃料添加成功"));
    data.monsterInvadedCount += accepted;
    MainMap* map = TA02FindMainMap();
    // Spawning stops when the map is full or absent, while the invaded count above takes all
    // accepted woods: 5 woods with room for 2 monsters raise invaded by 5 and alive by 2.
    for (int i = 0; i < accepted && map && !map->IsMonsterFull(); ++i) {
        ++data.monsterAliveCount;
        map->SpawnRandomMonster();
    }
    TA02MissionPage::ModifyMission(TA02MissionType::众人拾柴, {accepted});
    if (self) self->RefreshPanel();
}

void TA02BossPage::OnAddFuelLongPressed() {
    if (!m_Data) return;
    // Batch adding opens once three challenges have been counted; until then a long press just
    // explains why it is unavailable.
    if (m_Data->challengeRewardCount <= 2) {
        HintMessagePanel::Info(Tr("仲夏之火批量添加不可用提示"));
        return;
    }
    if (RemainingSeconds() >= FUAL_STOP_ADD_TIME_SECONDS) {
        HintMessagePanel::Info(Tr("仲夏之火燃料已满提示"));
        return;
    }
    UIPanelBaseWithExtra* panel = parentPanel();
    TA02BossBatchAddPanel* batch = panel ? panel->ShowSubPanel<TA02BossBatchAddPanel>() : nullptr;
    // The callback holds a checked reference instead of a bare pointer, because the panel may
    // confirm after this page is destroyed.
    if (batch) batch->SetCallback([page = engine::Ref<TA02BossPage>(this)](int count) {
        if (page) page->AddFual(count).Forget();
    });
}

// ---- the leaderboard and the boss

void TA02BossPage::ShowLeaderboardPanel() {
    if (UIPanelBaseWithExtra* panel = parentPanel()) panel->ShowSubPanel<TA02LeaderboardPanel>();
}

engine::Task<void> TA02BossPage::Challenge() {
    if (!TimedActivity02Entry::isInProgress()) {
        HintMessagePanel::Error(Tr("活动已结束"));
        co_return;
    }
    // The totals are static and still hold the last challenge's sum, so they are cleared before a
    // new one is set up.
    for (Reward& total : totalRewards) total.count = 0;
    engine::Ref<TA02BossPage> self(this);
    auto show = UIManager::ShowAsync<BattleTeamPanel>(true);
    BattleTeamPanel* team = co_await show;
    if (!team || !self) co_return;
    UIPanelBaseWithExtra* panel = parentPanel();
    engine::Transform* parent = panel ? panel->GetGameObject()->GetTransform()->Parent() : nullptr;
    // Opening the team panel costs nothing; the challenge is counted when the team is confirmed,
    // and then only if the page still exists.
    team->ConfigBattleExecuter(BattleFieldType::仲夏之火, parent, nullptr)->OnConfirm([self] {
        if (self) self->OnChallengeStarted();
    });
}

void TA02BossPage::OnChallengeStarted() {
    auto start = TcbUtil::CallFunctionAsync<std::string>("activity", TA02OperationParam{.operation = "startChallenge"}, true, true);
    // The reply is neither awaited nor examined; the local changes below happen whatever the
    // server answers.
    start.Forget();
    TA02MissionPage::ModifyMission(TA02MissionType::护焰使者, {1});
    if (!GameData::current) return;
    TimedActivity02Data& data = GameData::current->TA02Data;
    // The boss stays hidden until a later addFuel reply reports it again.
    data.bossAppeared = false;
    // Counted before the waves are fought, so the first three challenges of a fresh count run with
    // 1, 2 and 3 and pass IsRewardedWave. The fourth runs with 4 and earns nothing, and stopping
    // at 4 is enough to keep it so.
    if (data.challengeRewardCount < 4) ++data.challengeRewardCount;
    if (m_BossButton) m_BossButton->GetGameObject()->SetActive(false);
}

// ---- the nightly settlement and the dot

void TA02BossPage::SettleBonfireReward() {
    if (!GameData::current) return;
    TimedActivity02Data& data = GameData::current->TA02Data;
    // The old stage is saved before it is overwritten: with stage 3 stored and 60000 s left now,
    // last becomes 3 and the waiting stage 2.
    data.lastFireRewardStage = data.fireRewardStage;
    data.fireRewardStage = currentBonfireStage();
    data.fireRewardCanReceive = true;
}

bool TA02BossPage::CheckRedDot() {
    if (!GameData::current) return false;
    return (IsSettlementWindow() && GameData::current->TA02Data.fireRewardCanReceive) ||
           TA02LeaderboardPanel::CheckRedDot();
}

// These statics survive the page and the battle, so they are put back by hand. The values repeat
// the initialisers in the class and must be changed together with them.
void TA02BossPage::Reset() {
    rewards = {ItemReward(ICE_BLOCK_ID, 10)};
    totalRewards = {ItemReward(ICE_BLOCK_ID, 0)};
    battleRewards = {BattleReward{BattleRewardType::装备材料, 10, ICE_BLOCK_ID, 0}};
    attributeOverrideData = MemberLevelOverride(200);
    s_TA02SpawnConfig = {};
}

}  // namespace game
