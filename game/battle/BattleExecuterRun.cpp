// The round loop: the run start, the battle start of each field, turns in speed order with the end
// checks after every turn, the defeat, round-limit and victory rules of each field, the advance of
// the main battlefield, the edge-zone stages, revival and retry, and the entrance of every new wave.
#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleBehaviourRunner.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleRewardEntity.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/ui/BattleMap.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/GlobalDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/events/missions/TA01MissionPage.hpp"
#include "game/modes/edge_zone/EdgeZonePanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/net/sdk/AnalyticsAgent.hpp"
#include "game/progression/AchievementManager.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/progression/LosePanel.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/TransmigrationPanel.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/progression/WinPanel.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

namespace {
// The first two are percentages fed to Growth in EndRound and so compound from round to round; the
// last is a flat amount added to both damage reductions.
constexpr int STS_DAMAGE_GROWTH = 16;
constexpr int STS_DEF_GROWTH = 12;
constexpr float STS_REDUCE_GROWTH = 4;
constexpr int DEFAULT_MAX_ROUND = 99;
constexpr int JOINT_TRAINING_MAX_ROUND = 15;
constexpr int STS_MAX_ROUND = 10;
constexpr int BATTLELINE_WAVES = 20;
constexpr int ELITE_WAVES = 2;
constexpr int LAST_CHAPTER = 100;

struct UploadBattleTeamParam {
    std::string command = "uploadBattleTeam";
    int battleFieldType = 0;
    DataBridge::Team team{};
};
// The list makes these members visible to code that walks the struct by reflection, so a new field
// has to be added here as well as in the struct.
BOOST_DESCRIBE_STRUCT(UploadBattleTeamParam, (), (command, battleFieldType, team))

struct EdgeZoneLostParam {
    // The defaults already describe a lost stage, so EdgeZoneDefeatAsync fills in just the zone
    // and the wave reached. The winning counterpart below carries no wave.
    std::string command = "edgeZone";
    std::string operation = "finished";
    int zoneType = 0;
    bool isWin = false;
    int wave = 0;
};
BOOST_DESCRIBE_STRUCT(EdgeZoneLostParam, (), (command, operation, zoneType, isWin, wave))

struct EdgeZoneWonParam {
    std::string command = "edgeZone";
    std::string operation = "finished";
    int zoneType = 0;
    bool isWin = true;
};
BOOST_DESCRIBE_STRUCT(EdgeZoneWonParam, (), (command, operation, zoneType, isWin))

bool IsDead(const BattleUnit* unit) { return !unit || unit->isDead(); }
// Null slots count as dead through IsDead, and an empty team counts as beaten because all_of is
// true for an empty range.
bool AllDead(const std::vector<BattleUnit*>& team) { return std::all_of(team.begin(), team.end(), IsDead); }

// Throws when no player state is loaded. Inside the battle coroutines the exception travels up to
// RunGuardedAsync, which logs it and quits the battle.
GameData& Stored() {
    if (!GameData::current) throw std::runtime_error("BattleExecuter: no player state is loaded");
    return *GameData::current;
}

// 0.01 x (percent x value) in single precision, truncated.
std::uint64_t Growth(std::uint64_t value, int percent) {
    // At 16 percent a value of 30 gains 4 (4.8 cut down), while a value of 6 gains 0 (0.96 cut
    // down), so very small attributes do not grow at all.
    return static_cast<std::uint64_t>(0.01f * (static_cast<float>(percent) * static_cast<float>(value)));
}

// A sum, not an average, so numbers count: three living units at half health give 1.5 and outweigh
// a single untouched unit at 1.0. Dead and null units add nothing.
float HpRatioSum(const std::vector<BattleUnit*>& team) {
    float sum = 0;
    for (const BattleUnit* unit : team)
        if (!IsDead(unit)) sum += unit->hpRatio();
    return sum;
}
}  // namespace

// ---- run ----

bool BattleExecuter::canAutoContinue() const { return !UnlockManager::CheckIsLocked(UnlockType::连续战斗); }

// Starts the battle without waiting for it. True means that a run was started, not how it ended;
// false means that an earlier run still holds m_IsRunning and nothing was changed.
bool BattleExecuter::Run() {
    if (m_IsRunning) {
        engine::Log::Warning("BattleExecuter::Run: the battle of " + EnumName(battleFieldType) + " is still running");
        return false;
    }
    // The previous source is only let go: a loop it belonged to has ended already.
    if (m_CancellationTokenSource) m_CancellationTokenSource->Dispose();
    // A fresh source gives this run a token of its own, untouched by any cancellation of the run
    // before it.
    m_CancellationTokenSource.emplace();
    engine::WithCancellation(RunGuardedAsync(), m_CancellationTokenSource->Token()).Forget();
    return true;
}

// The outermost frame of a run. Run forgets the task, so an exception that got past this point
// would have no caller to handle it; it is turned into a text here, logged, and followed by Quit.
engine::Task<void> BattleExecuter::RunGuardedAsync() {
    m_IsRunning = true;
    std::string failure;
    try {
        auto run = RunAsync();
        co_await run;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    // Lowered on the normal and the failed path alike, and before Quit below; as long as it stays
    // up, Run refuses to start another battle.
    m_IsRunning = false;
    if (failure.empty()) co_return;
    engine::Log::Error("BattleExecuter::RunAsync: " + failure);
    // The failed turn never lowered the flag that Quit waits for.
    m_IsAnyUnitInAction = false;
    // A quit already under way is left to finish instead of being started a second time.
    if (!m_IsQuitting) Quit();
}

// Prepares the view once, then works as a small state machine. BattleStart sets up a whole battle,
// NextWave brings in new enemies, and after either one PlayRoundsAsync plays until it can name the
// next step. NextTurn does not get this far, because PlayRoundsAsync uses it up itself.
engine::Task<void> BattleExecuter::RunAsync() {
    monsterKilledCount = 0;
    if (m_BattleUI && m_BattleUI->levelLabel) m_BattleUI->levelLabel->SetEnabled(false);
    rectTransform()->SetAnchoredPosition(m_TargetAnchoredPos);
    if (m_RedTeamRoot) {
        // A slide left over from an earlier wave entrance would keep moving the root after it is
        // put back, so the tween has to go first.
        engine::Tweens::Kill(m_RedTeamRoot.Get());
        m_RedTeamRoot->SetAnchoredPosition(m_RedTeamOriginalPosition);
    }
    auto show = ShowAsync();
    co_await show;
    if (battleFieldType != BattleFieldType::联合训练) UploadBattleTeam();
    AnalyticsAgent::OnEvent("Battle_Times", "");
    speedEngineRemainTime.SetValue(GameData::current ? GameData::current->speedEngineRemainTime : 0);
    StartSpeedEngineTimer();
    if (m_BattleUI) m_BattleUI->RefreshSpeedEngineStatus();
    // A quit may have begun while the view was being shown. The loop does not start until that
    // flag has dropped.
    if (m_IsQuitting) {
        auto quitting = engine::WaitWhileAsync([this] { return m_IsQuitting; });
        co_await quitting;
    }
    RunStep step = RunStep::BattleStart;
    while (step != RunStep::End) {
        if (step == RunStep::BattleStart) {
            auto start = StartBattleAsync();
            co_await start;
        } else if (step == RunStep::NextWave) {
            auto entrance = WaveEntranceAsync();
            co_await entrance;
        }
        auto rounds = PlayRoundsAsync();
        step = co_await rounds;
    }
}

void BattleExecuter::UploadBattleTeam() const {
    DataBridge::Team& team = DataBridge::GetBattleTeam(battleFieldType);
    // The team is held by reference, so slots whose character can no longer be found are emptied
    // in the team DataBridge handed out, and not just in the copy uploaded below.
    for (auto& uuid : team)
        if (uuid && !DataBridge::FindCharacterByUUID(uuid)) uuid.reset();
    UploadBattleTeamParam param{.battleFieldType = static_cast<int>(battleFieldType), .team = team};
    // Nobody waits for the upload, so the battle starts without knowing its outcome.
    TcbUtil::CallFunctionAsync<JsonTree>(std::string("battle"), param, false, false).Forget();
}

// Takes milliseconds, so 400 becomes 0.4 seconds, and waits on the simulation's clock, unlike the
// unscaled delays in WaveEntranceAsync.
engine::Task<void> BattleExecuter::PauseAsync(int millisecond) {
    co_await m_Simulation->DelayAsync(static_cast<double>(millisecond) / 1000.0);
}

// ---- battle start ----

engine::Task<void> BattleExecuter::StartBattleAsync() {
    // Everything from here to the switch resets what a single battle builds up. It runs at the
    // start of a run and again after a retry, when MainDefeatAsync answers BattleStart.
    totalRewards.clear();
    m_IsAnyUnitInAction = false;
    // The pieces are despawned before the list is cleared, since the list is what the loop uses to
    // find them.
    for (auto& piece : m_BattleRewardEntities)
        if (piece) EntityFactory::Despawn(piece->GetTransform());
    m_BattleRewardEntities.clear();
    MissionManager::ModifyMission(MissionType::进行几次战斗, {1});
    roundCount.SetValue(1);
    commanderEnergy.SetValue(GameDefine::MAX_COMMANDER_ENERGY);
    // Raised again below for the main battlefield alone, and lowered by MainDefeatAsync once a
    // revival has been used. A retry passes through here and so gets it back.
    canRevive = false;
    battleSpeed.SetValue(GameData::current ? GameData::current->battleSpeed : 1);
    extraInitWave = 0;
    // The limit for fields that set none of their own in the switch. PlayRoundsAsync reads a value
    // below 1 as no limit.
    maxRound = DEFAULT_MAX_ROUND;
    switch (battleFieldType) {
        case BattleFieldType::主战场:
            canRevive = true;
            // The battle works on its own copy of chapter and level. MainVictoryAsync moves the
            // stored progress first and AdvanceMainWave moves these afterwards, so the two must
            // advance by the same rules.
            currentChapter.SetValue(Stored().currentChapter);
            currentLevel.SetValue(Stored().currentLevel);
            RefreshInitWave();
            break;
        case BattleFieldType::极寒区域:
        case BattleFieldType::战斗特训:
        case BattleFieldType::技术特训:
        case BattleFieldType::策略特训: {
            const auto& progress = Stored().flags.edgeZoneProgressDict;
            auto entry = progress.find(EdgeZonePanel::currentZoneType);
            // Element 0 of the zone's entry is the stage to play: {7, 1} starts stage 7. A missing
            // or empty entry starts stage 1.
            currentLevel.SetValue(entry != progress.end() && !entry->second.empty() ? entry->second[0] : 1);
            initWave.SetValue(1);
            currentWave.SetValue(1);
            break;
        }
        case BattleFieldType::联合训练:
            maxRound = JOINT_TRAINING_MAX_ROUND;
            break;
        case BattleFieldType::时空风暴:
            maxRound = STS_MAX_ROUND;
            break;
        case BattleFieldType::战线推进:
        case BattleFieldType::精英悬赏:
        case BattleFieldType::仲夏之火:
        case BattleFieldType::异元入侵:
        case BattleFieldType::测试场景:
            initWave.SetValue(1);
            currentWave.SetValue(1);
            break;
        default:
            break;
    }
    if (m_BattleUI && m_BattleUI->levelLabel) m_BattleUI->levelLabel->SetEnabled(true);
    // Stays false while InitBattle runs; OnWaveStarted raises it once the enemies are in place.
    hasEnemy = false;
    auto init = InitBattle();
    co_await init;
    // PlayRoundsAsync ends the run at once while this is false, so it must be set before the first
    // round.
    isInBattle = true;
    OnWaveStarted();
}

// ---- rounds and turns ----

void BattleExecuter::OnRoundStarted() {
    m_IsRoundEnded = false;
    if (m_BattleUI) m_BattleUI->ShowRoundInfo();
}

void BattleExecuter::OnRoundEnded() { m_IsRoundEnded = true; }

// Closes both ways into a wave, the battle start and the wave entrance, and allows that wave to
// drop its rewards.
void BattleExecuter::OnWaveStarted() {
    m_CanDropWaveBattleRewards = true;
    hasEnemy = true;
}

// One pass of the outer loop is a round, one pass of the inner loop a slot in m_AllUnits, which
// EndRound keeps in turn order. The end checks run after every slot, even that of a dead unit,
// which skips just its action. Any answer but NextTurn leaves the rounds and goes back to
// RunAsync.
engine::Task<BattleExecuter::RunStep> BattleExecuter::PlayRoundsAsync() {
    for (;;) {
        if (!isInBattle) co_return RunStep::End;
        OnRoundStarted();
        // An index with a fresh size() stays valid if the list is changed while a turn is awaited;
        // an iterator might not.
        for (std::size_t turn = 0; turn < m_AllUnits.size();) {
            BattleUnit* unit = m_AllUnits[turn];
            if (!IsDead(unit)) {
                auto play = PlayTurnAsync(unit);
                co_await play;
            }
            // Tested before the win and defeat rules, so a battle left during the turn is not also
            // scored.
            if (m_IsQuitting || !isInBattle) co_return RunStep::End;
            const bool blueBeaten = AllDead(blueTeam);
            // The limit strikes after the last slot of the last round, so that round is played
            // out: with a limit of 10 and six units, after turn index 5 of round 10.
            const bool roundLimit = maxRound >= 1 && roundCount.Value() >= maxRound && turn + 1 == m_AllUnits.size();
            // Blue is tested before red, so a turn that wipes out both teams counts as a defeat.
            if (blueBeaten || roundLimit) {
                OnRoundEnded();
                auto defeat = OnDefeatAsync(blueBeaten);
                const RunStep step = co_await defeat;
                // After a revival the round simply goes on with the next slot; the turn order and
                // the round number are kept.
                if (step != RunStep::NextTurn) co_return step;
            } else if (AllDead(redTeam)) {
                OnRoundEnded();
                auto victory = OnVictoryAsync();
                co_return co_await victory;
            }
            ++turn;
        }
        EndRound();
    }
}

engine::Task<void> BattleExecuter::PlayTurnAsync(BattleUnit* unit) {
    // Quit waits for this flag, so it spans the action and the buff update. It drops before the
    // closing pause, which a quit need not sit through.
    m_IsAnyUnitInAction = true;
    if (GlobalDefine::isBTServer)
        commanderEnergy.SetValue(std::min(commanderEnergy.Value() + 10, GameDefine::MAX_COMMANDER_ENERGY));
    auto action = unit->ExecuteAction();
    co_await action;
    auto pause = PauseAsync(100);
    co_await pause;
    unit->UpdateBuffs();
    m_IsAnyUnitInAction = false;
    // Covers all units and not just the one that acted, since its action can hit others. It comes
    // after the buff update and before PlayRoundsAsync asks who is dead.
    for (std::size_t i = 0; i < m_AllUnits.size(); ++i)
        if (m_AllUnits[i]) m_AllUnits[i]->RefreshDeadStatus();
    if (m_BattleUI) m_BattleUI->RefreshUnitAvatars();
    auto after = PauseAsync(300);
    co_await after;
}

// Reached when all slots were played without ending the battle. It advances the counter, lets the
// storm's red team grow, and readies all units and their order for the next round.
void BattleExecuter::EndRound() {
    OnRoundEnded();
    roundCount.SetValue(roundCount.Value() + 1);
    if (battleFieldType == BattleFieldType::时空风暴) {
        // The storm's boss grows every round it survives.
        for (BattleUnit* unit : redTeam) {
            if (!unit) continue;
            UnitAttribute& a = unit->attribute();
            // Each gain is taken from the value already grown: 110 gains 17 and becomes 127, then
            // gains 20 and becomes 147.
            a.physicalDamage += Growth(a.physicalDamage, STS_DAMAGE_GROWTH);
            a.energyDamage += Growth(a.energyDamage, STS_DAMAGE_GROWTH);
            a.physicalDef += Growth(a.physicalDef, STS_DEF_GROWTH);
            a.energyDef += Growth(a.energyDef, STS_DEF_GROWTH);
            // Grows in equal steps instead of compounding. The storm ends within round 10, so this
            // runs at most nine times and adds at most 36.
            a.energyDamageReduce += STS_REDUCE_GROWTH;
            a.physicalDamageReduce += STS_REDUCE_GROWTH;
        }
    }
    for (BattleUnit* unit : m_AllUnits)
        if (unit) unit->isActionable = true;
    // A stable sort leaves units that compare equal in the order they had in the round before, so
    // ties do not shuffle from round to round.
    std::stable_sort(m_AllUnits.begin(), m_AllUnits.end(),
                     [](const BattleUnit* a, const BattleUnit* b) { return a->CompareTo(*b) < 0; });
    if (m_BattleUI) m_BattleUI->RefreshUnitAvatars();
}

// ---- defeat ----

engine::Task<BattleExecuter::RunStep> BattleExecuter::OnDefeatAsync(bool blueBeaten) {
    // blueBeaten is false when the round limit brought us here. Joint training alone looks at the
    // difference; the other fields treat running out of rounds like a lost team. Fields without a
    // case of their own fall through to the main battlefield's defeat.
    switch (battleFieldType) {
        case BattleFieldType::联合训练:
            // At the round limit the side with more of its hit points left wins; a tie goes to blue.
            FinishJointTraining(blueBeaten ? false : HpRatioSum(blueTeam) >= HpRatioSum(redTeam));
            co_return RunStep::End;
        case BattleFieldType::时空风暴:
            FinishSTSChallenge();
            co_return RunStep::End;
        case BattleFieldType::战线推进:
            FinishBattlelineChallenge(false);
            co_return RunStep::End;
        case BattleFieldType::精英悬赏:
            FinishEliteChallenge(false);
            co_return RunStep::End;
        case BattleFieldType::仿生暴走:
            FinishTA01BossChallenge(false);
            co_return RunStep::End;
        case BattleFieldType::仲夏之火:
            FinishTA02BossChallenge(false);
            co_return RunStep::End;
        case BattleFieldType::异元入侵:
            FinishTA04Challenge(false);
            co_return RunStep::End;
        case BattleFieldType::测试场景: {
            PlaySound("Lose01", 1);
            auto shown = ShowResultPanelAsync(m_BattleUI ? m_BattleUI->losePanel.Get() : nullptr);
            co_await shown;
            UIManager::Hide<EmptyPanel>();
            co_return RunStep::End;
        }
        case BattleFieldType::极寒区域:
        case BattleFieldType::战斗特训:
        case BattleFieldType::技术特训:
        case BattleFieldType::策略特训: {
            auto lost = EdgeZoneDefeatAsync();
            co_return co_await lost;
        }
        default: {
            auto main = MainDefeatAsync();
            co_return co_await main;
        }
    }
}

engine::Task<BattleExecuter::RunStep> BattleExecuter::EdgeZoneDefeatAsync() {
    PlaySound("Lose01", 1);
    EdgeZoneLostParam param{.zoneType = static_cast<int>(EdgeZonePanel::currentZoneType), .wave = currentWave.Value()};
    // The loss is reported and awaited before the lose panel can offer a retry. The answer is not
    // looked at, so a failed call does not hold up the rest.
    auto call = TcbUtil::CallFunctionAsync<JsonTree>(std::string("data"), param, true, true);
    co_await call;
    auto main = MainDefeatAsync();
    co_return co_await main;
}

engine::Task<BattleExecuter::RunStep> BattleExecuter::MainDefeatAsync() {
    if (currentChapter.Value() > LAST_CHAPTER) {
        auto transmigrate = TransmigrateAsync();
        const bool goOn = co_await transmigrate;
        co_return goOn ? RunStep::NextTurn : RunStep::End;
    }
    engine::Ref<LosePanel> panel = m_BattleUI ? m_BattleUI->losePanel : engine::Ref<LosePanel>{};
    // Without the panel there is no way to choose revival or retry, so the run ends.
    if (!panel) co_return RunStep::End;
    panel->Show();
    // The lambda holds its own Ref, and a panel destroyed while open also ends the wait. That is
    // why the panel is tested again before its choice is read.
    auto closed = engine::WaitUntilAsync([panel] { return !panel || !panel->GetGameObject()->ActiveInHierarchy(); });
    co_await closed;
    if (!panel) co_return RunStep::End;
    if (panel->isRevived) {
        // All revivals are started together and just the last is awaited, so the team rises at
        // once instead of one after another.
        for (std::size_t i = 0; i < blueTeam.size(); ++i) {
            if (i + 1 < blueTeam.size()) {
                blueTeam[i]->Revive(1).Forget();
                continue;
            }
            auto last = blueTeam[i]->Revive(1);
            co_await last;
        }
        canRevive = false;
        co_return RunStep::NextTurn;
    }
    if (panel->isRetry) {
        // A retry heals the existing blue units and then goes through the full battle start,
        // whereas a revival continues the running round.
        ResetBlueTeam();
        co_return RunStep::BattleStart;
    }
    co_return RunStep::End;
}

void BattleExecuter::ResetBlueTeam() {
    for (BattleUnit* unit : blueTeam) {
        // Has to be asked before ChangeHp below, which gives the unit hit points again. Living
        // units need no change of animation or opacity.
        if (unit->isDead()) {
            if (unit->animator) {
                if (engine::AnimationState* state = unit->animator->animationState()) state->ClearTrack(0);
                unit->animator->Play(AnimationType::Idle, timeScale);
            }
            if (engine::CanvasGroup* group = unit->canvasGroup()) {
                // A fade still running on the same group would fight the one started next over the
                // opacity.
                engine::Tweens::Kill(group);
                engine::Tweens::Fade(group, 1, 0.25f);
            }
        }
        unit->ChangeHp(unit->maxHp, true);
        unit->ClearBuffs();
    }
    // A second loop, so that no behaviour starts again until the whole team has been healed and
    // rid of its buffs.
    for (BattleUnit* unit : blueTeam) {
        if (BattleBehaviourRunner* runner = unit->behaviourRunner()) {
            runner->UnInit();
            runner->Init(unit);
        }
    }
}

// ---- victory ----

engine::Task<BattleExecuter::RunStep> BattleExecuter::OnVictoryAsync() {
    // Fields with a fixed end answer End, while those with further waves raise their counter first
    // and answer NextWave, so that the entrance already sees the new wave number.
    switch (battleFieldType) {
        case BattleFieldType::主战场: {
            auto main = MainVictoryAsync();
            co_return co_await main;
        }
        case BattleFieldType::极寒区域:
        case BattleFieldType::战斗特训:
        case BattleFieldType::技术特训:
        case BattleFieldType::策略特训: {
            auto zone = EdgeZoneVictoryAsync();
            co_return co_await zone;
        }
        case BattleFieldType::雪狐行动:
            PlaySound("Win02", 1);
            if (m_BattleUI && m_BattleUI->winPanel) m_BattleUI->winPanel->Show();
            if (DrivingGameManager::battlePointComponent) DrivingGameManager::battlePointComponent->HideComponent();
            co_return RunStep::End;
        case BattleFieldType::联合训练:
            FinishJointTraining(true);
            co_return RunStep::End;
        case BattleFieldType::时空风暴:
            FinishSTSChallenge();
            co_return RunStep::End;
        case BattleFieldType::战线推进:
            // Waves 1 to 19 lead on to the next one; beating wave 20 finishes the challenge as
            // won.
            if (currentWave.Value() >= BATTLELINE_WAVES) {
                FinishBattlelineChallenge(true);
                co_return RunStep::End;
            }
            currentWave.SetValue(currentWave.Value() + 1);
            co_return RunStep::NextWave;
        case BattleFieldType::精英悬赏:
            if (currentWave.Value() >= ELITE_WAVES) {
                FinishEliteChallenge(true);
                co_return RunStep::End;
            }
            currentWave.SetValue(currentWave.Value() + 1);
            co_return RunStep::NextWave;
        case BattleFieldType::仿生暴走:
            FinishTA01BossChallenge(true);
            co_return RunStep::End;
        case BattleFieldType::仲夏之火:
            // This field has no last wave. Each victory is reported and the next wave follows,
            // until a defeat or a quit ends the run.
            FinishTA02BossChallenge(true);
            currentWave.SetValue(currentWave.Value() + 1);
            co_return RunStep::NextWave;
        case BattleFieldType::异元入侵:
            FinishTA04Challenge(true);
            co_return RunStep::End;
        case BattleFieldType::测试场景: {
            PlaySound("Win02", 1);
            auto shown = ShowResultPanelAsync(m_BattleUI ? m_BattleUI->winPanel.Get() : nullptr);
            co_await shown;
            UIManager::Hide<EmptyPanel>();
            co_return RunStep::End;
        }
        default:
            co_return RunStep::NextWave;
    }
}

engine::Task<BattleExecuter::RunStep> BattleExecuter::MainVictoryAsync() {
    const MonsterWaveType waveType = GetMonsterWaveType(currentLevel.Value(), currentWave.Value());
    // Any wave that is not Normal closes the level, and a Boss wave closes the chapter too. Normal
    // waves leave early below, without touching the stored progress.
    const bool levelFinished = waveType != MonsterWaveType::Normal;
    bool newChapter = waveType == MonsterWaveType::Boss;
    if (!levelFinished) {
        PlaySound("Win01", 1);
        auto pause = PauseAsync(400);
        co_await pause;
        co_return AdvanceMainWave(false, false);
    }
    if (currentChapter.Value() > LAST_CHAPTER) {
        auto transmigrate = TransmigrateAsync();
        if (!co_await transmigrate) co_return RunStep::End;
    }
    TA01MissionPage::ApplyMonsterKilled();
    GameData& data = Stored();
    bool firstPass = false;
    // Compares the stored position before it is advanced further down, so it is the level just
    // beaten that may set the record. The chapter including its timeline decides, and the level
    // breaks a tie.
    const bool newTop =
        data.currentChapterWithTimeline() > data.topChapterWithTimeline() ||
        (data.currentChapterWithTimeline() == data.topChapterWithTimeline() && data.currentLevel > data.topLevel);
    if (newTop) {
        data.topChapter = data.currentChapter;
        data.topLevel = std::min(data.currentLevel, GameDefine::TOTAL_LEVEL_PER_CHAPTER);
        data.SetTopTimelineLevel(data.currentTimelineLevel());
        ChatPanel::RefreshUnlockStatus();
        if (auto* mainView = UIManager::FindPanel<MainViewPanel>()) mainView->CheckUnlock();
        OnNewMainLevelPassed.Invoke();
        AchievementManager::UpdateReachRecordTime("topChapter");
        // Needs both a new record and a timeline level below 1, so records set in later timelines
        // do not count as a first pass.
        firstPass = data.currentTimelineLevel() < 1;
    }
    // Must come before the stored position moves on, or the mission would be credited with the
    // next level instead of the one passed.
    MissionManager::ModifyMission(MissionType::通过指定关卡, {data.currentChapter, data.currentLevel});
    WelfarePageMission::ModifyMission(CommanderMissionType::通过关卡, 0, {});
    if (newChapter) {
        data.currentChapter = currentChapter.Value() + 1;
        data.currentLevel = 1;
    } else {
        data.currentLevel = currentLevel.Value() + 1;
        // Running past the last level also opens a chapter, even without a Boss wave. newChapter
        // is corrected here so that AdvanceMainWave makes the same jump.
        if (data.currentLevel > GameDefine::TOTAL_LEVEL_PER_CHAPTER) {
            data.currentChapter = currentChapter.Value() + 1;
            data.currentLevel = 1;
            newChapter = true;
        }
    }
    bool timelineAdvanced = false;
    // Beating chapter 100 gives 101, which wraps to chapter 1 with the timeline level one higher.
    if (data.currentChapter > LAST_CHAPTER) {
        data.currentChapter = 1;
        data.SetCurrentTimelineLevel(data.currentTimelineLevel() + 1);
        timelineAdvanced = true;
    }
    // Uploaded once chapter, level and timeline are all settled, so no half-advanced position is
    // sent.
    UploadLevelInfo();
    PlaySound("Win02", 1);
    // A passed timeline shows the transmigration panel in place of the win panel.
    UISubPanelBase* panel = nullptr;
    if (TransmigrationPanel* transmigration = m_BattleUI ? m_BattleUI->transmigrationPanel.Get() : nullptr;
        transmigration && timelineAdvanced) {
        transmigration->SetBattleRewards(m_CurrentWaveRewards, firstPass);
        panel = transmigration;
    } else if (WinPanel* win = m_BattleUI ? m_BattleUI->winPanel.Get() : nullptr; win && !timelineAdvanced) {
        win->SetBattleRewards(m_CurrentWaveRewards, firstPass);
        panel = win;
    }
    if (panel) panel->Show();
    // While continuous battle is locked, the rewards are collected at once and the run ends
    // without waiting for the panel to close.
    if (!canAutoContinue()) {
        PickAllRewards();
        co_return RunStep::End;
    }
    auto closed = WaitHiddenAsync(panel);
    co_await closed;
    if (timelineAdvanced) {
        if (auto* entrance = UIManager::FindPanel<BattleEntrancePanel>()) entrance->LoadChapterMap(true);
        if (auto* mainView = UIManager::FindPanel<MainViewPanel>()) mainView->CheckUnlock();
    }
    // The player may have quit while the panel was open, so the flag is read again after the wait.
    if (m_IsQuitting) co_return RunStep::End;
    co_return AdvanceMainWave(true, newChapter);
}

engine::Task<void> BattleExecuter::ShowResultPanelAsync(UISubPanelBase* panel) {
    if (!panel) co_return;
    panel->Show();
    auto closed = WaitHiddenAsync(panel);
    co_await closed;
}

// Returns at once for a null panel, which lets callers pass on whatever panel they found. The Ref
// notices a panel destroyed during the wait, where the raw pointer would be left dangling.
engine::Task<void> BattleExecuter::WaitHiddenAsync(UISubPanelBase* panel) {
    if (!panel) co_return;
    engine::Ref<UISubPanelBase> ref(panel);
    auto closed = engine::WaitUntilAsync([ref] { return !ref || !ref->isShow(); });
    co_await closed;
}

engine::Task<bool> BattleExecuter::TransmigrateAsync() {
    engine::Ref<TransmigrationPanel> panel =
        m_BattleUI ? m_BattleUI->transmigrationPanel : engine::Ref<TransmigrationPanel>{};
    if (panel) {
        panel->SetTitle(true);
        panel->SetBattleRewards(m_CurrentWaveRewards, false);
        panel->Show();
        // Waits for the panel to appear before waiting for it to go. If it does not report itself
        // as shown right after Show, the second wait alone would be over immediately.
        auto shown = engine::WaitUntilAsync([panel] { return !panel || panel->isShow(); });
        co_await shown;
        auto closed = engine::WaitUntilAsync([panel] { return !panel || !panel->isShow(); });
        co_await closed;
    }
    // The move to chapter 1 of the next timeline level happens even without a panel, and also when
    // the player is quitting; the result just says whether to fight on.
    GameData& data = Stored();
    data.currentChapter = 1;
    data.currentLevel = 1;
    data.SetCurrentTimelineLevel(data.currentTimelineLevel() + 1);
    UploadLevelInfo();
    if (auto* entrance = UIManager::FindPanel<BattleEntrancePanel>()) entrance->LoadChapterMap(true);
    if (auto* mainView = UIManager::FindPanel<MainViewPanel>()) mainView->CheckUnlock();
    co_return !m_IsQuitting;
}

engine::Task<BattleExecuter::RunStep> BattleExecuter::EdgeZoneVictoryAsync() {
    PlaySound("Win01", 1);
    auto& progress = Stored().flags.edgeZoneProgressDict;
    const EdgeZoneType zone = EdgeZonePanel::currentZoneType;
    auto entry = progress.find(zone);
    // A missing or short entry is replaced by {1, 1}, so both elements can be used from here on.
    if (entry == progress.end() || entry->second.size() < 2)
        entry = progress.insert_or_assign(zone, std::vector<int>{1, 1}).first;
    const int stage = entry->second[0];
    // Waves before the stage's last one lead straight to the next, without a server call or a
    // reward.
    if (currentWave.Value() < ConfigLoader::GetColdAreaWaveCount(stage)) {
        currentWave.SetValue(currentWave.Value() + 1);
        co_return RunStep::NextWave;
    }
    // Worked out for the stage just beaten, before the stored stage is raised.
    auto rewards = ConfigLoader::CalculateEdgeZoneRewards(zone, stage);
    EdgeZoneWonParam param{.zoneType = static_cast<int>(zone)};
    auto call =
        TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(std::string("data"), param, true, true);
    auto claim = co_await call;
    // A refused claim leaves the stored stage as it was, so the same stage can be played again.
    if (!claim.succeed()) {
        HintMessagePanel::Show(StringExtensions::Translate("奖励领取失败"), HintLevel::Error);
        Quit();
        co_return RunStep::End;
    }
    WelfarePageMission::ModifyMission(
        battleFieldType == BattleFieldType::极寒区域 ? CommanderMissionType::极寒区域 : CommanderMissionType::特训关卡,
        0, {});
    // Looked up afresh instead of through entry, since the player state may have changed while the
    // call was awaited. {4, 3} becomes {5, 1}.
    std::vector<int>& stored = Stored().flags.edgeZoneProgressDict[zone];
    stored[0] += 1;
    stored[1] = 1;
    const int nextStage = stored[0];
    AchievementManager::UpdateReachRecordTime("edgeZone");
    if (WinPanel* panel = m_BattleUI ? m_BattleUI->winPanel.Get() : nullptr) {
        if (rewards) panel->SetRewards(*rewards);
        auto closed = ShowResultPanelAsync(panel);
        co_await closed;
    }
    // Stands before the quit test: the server has already granted the claim, so the rewards are
    // applied even if the player left while the panel was open.
    if (rewards) Reward::ApplyLocal(*rewards, &claim.data, false);
    if (m_IsQuitting) co_return RunStep::End;
    currentLevel.SetValue(nextStage);
    initWave.SetValue(1);
    currentWave.SetValue(1);
    co_return RunStep::NextWave;
}

// ---- next wave ----

BattleExecuter::RunStep BattleExecuter::AdvanceMainWave(bool levelFinished, bool newChapter) {
    if (m_IsQuitting || !isInBattle) return RunStep::End;
    if (levelFinished) {
        if (newChapter) {
            // Past the last chapter the fight goes on at chapter 1 of the next timeline level.
            currentChapter.SetValue(currentChapter.Value() + 1 > LAST_CHAPTER ? 1 : currentChapter.Value() + 1);
            currentLevel.SetValue(1);
        } else {
            currentLevel.SetValue(currentLevel.Value() + 1);
        }
        RefreshInitWave();
    } else {
        // Within a level, floor and wave rise together. A finished level leaves the starting wave
        // to RefreshInitWave instead.
        currentFloor.SetValue(currentFloor.Value() + 1);
        currentWave.SetValue(currentWave.Value() + 1);
    }
    return RunStep::NextWave;
}

// Sets up the new enemies out of place, then scrolls the map under the running blue team while the
// red team slides in. hasEnemy is false from the first line until OnWaveStarted at the end.
engine::Task<void> BattleExecuter::WaveEntranceAsync() {
    hasEnemy = false;
    // Done before InitBattle, so the new units do not show up at their fighting position before
    // the slide.
    if (m_RedTeamRoot) m_RedTeamRoot->SetAnchoredPosition(m_RedTeamSpawnPosition);
    auto init = InitBattle();
    co_await init;
    for (BattleUnit* unit : blueTeam)
        if (!IsDead(unit) && unit->animator) unit->animator->Play(AnimationType::Move, timeScale);
    constexpr engine::TimeKind clock = engine::TimeKind::Unscaled;
    // Speed is already divided in here, which is why the tweens and delays below use the unscaled
    // clock. At scale 1 the scroll takes 2.5 seconds; at scale 2 it would take 1.25 and is held at
    // 1.5.
    const float scroll = std::max(2.5f / timeScale, 1.5f);
    if (m_RewardDropContainer) {
        const float width = m_RewardDropContainer->Size().x;
        engine::Vector2 aim = m_RewardDropContainer->AnchoredPosition();
        aim.x = -0.25f * width;
        // Drifts left by a quarter of the width, for example to -200 at a width of 800, and then
        // collects the rewards. Its one second fits into the shortest scroll of 1.5, so it is done
        // before the container is put back below.
        engine::Tweens::AnchorPos(m_RewardDropContainer.Get(), aim, 1)
            .SetEase(engine::Ease::Linear)
            .SetClock(clock)
            .OnComplete([this] { PickAllRewards(); });
    }
    if (engine::GameObject* map = m_MapRoot ? m_MapRoot->GetGameObject() : nullptr)
        if (auto* battleMap = map->GetComponentInChildren<BattleMap>(true)) battleMap->Scroll(scroll, true);
    // The two waits add up to the whole scroll: at 2.5 seconds, 0.75 before the enemies move and
    // 1.75 while they slide in. The slide lasts as long as the second wait, so both finish
    // together.
    auto scrolled = engine::DelayAsync(0.3f * scroll, clock);
    co_await scrolled;
    if (m_RedTeamRoot)
        engine::Tweens::AnchorPos(m_RedTeamRoot.Get(), m_RedTeamOriginalPosition, 0.7f * scroll)
            .SetEase(engine::Ease::Linear)
            .SetClock(clock);
    if (m_BattleUI) m_BattleUI->SetWarningIconActive(true);
    auto arrived = engine::DelayAsync(0.7f * scroll, clock);
    co_await arrived;
    if (m_BattleUI) m_BattleUI->SetWarningIconActive(false);
    for (BattleUnit* unit : blueTeam)
        if (!IsDead(unit) && unit->animator) unit->animator->Play(AnimationType::Idle, timeScale);
    if (m_RewardDropContainer) m_RewardDropContainer->SetAnchoredPosition({0, 0});
    auto pause = PauseAsync(200);
    co_await pause;
    OnWaveStarted();
}

}  // namespace game
