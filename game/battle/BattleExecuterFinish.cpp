// The end of a battle: each mode's result with its backend record, leaving the battle and the upload
// of the main-line progress. Local data changes only after the backend has taken the record.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/text/Rounding.hpp"
#include "engine/async/Waits.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleRewardEntity.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/events/bosses/TA01BossPage.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/events/missions/TA02MissionPage.hpp"
#include "game/events/missions/TA04MissionPage.hpp"
#include "game/events/travel/TA04TravelPlatformPanel.hpp"
#include "game/modes/arena/ArenaBattleResultPanel.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "game/progression/battle_end/ChallengeResultPanel.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/modes/world_boss/SpaceTimeStormPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/progression/battle_end/LosePanel.hpp"
#include "game/progression/missions/AchievementManager.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/battle_end/WinPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/regiment/battleline/RegimentBattlelinePanel.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIBlocker.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

struct STSFinishRequest {
    std::string command = "STS";
    std::string operation = "finishChallenge";
    // Each damage travels as decimal text: a JSON number read as a double is exact only up to
    // 2^53, while these are full 64-bit amounts.
    std::vector<std::string> damages;
};
// Boost.Describe sees only the members listed here, so a field added to one of these request
// structs must be added to its list as well.
BOOST_DESCRIBE_STRUCT(STSFinishRequest, (), (command, operation, damages))

struct BattlelineFinishRequest {
    std::string command = "regiment";
    std::string operation = "battleline";
    std::string action = "finishChallenge";
    int wave = 0;
    int monsterIndex = 0;
};
BOOST_DESCRIBE_STRUCT(BattlelineFinishRequest, (), (command, operation, action, wave, monsterIndex))

struct TA01FinishRequest {
    std::string command = "timedActivity01";
    std::string operation = "finishChallenge";
};
BOOST_DESCRIBE_STRUCT(TA01FinishRequest, (), (command, operation))

struct TA02FinishRequest {
    std::string command = "timedActivity02";
    std::string operation = "finishChallenge";
    bool isWin = false;
    // The wave is sent as text here, while the battleline request sends it as a number.
    std::string wave;
};
BOOST_DESCRIBE_STRUCT(TA02FinishRequest, (), (command, operation, isWin, wave))

struct TA04FinishRequest {
    std::string command = "ta04";
    std::string operation = "finishChallenge";
    int level = 0;
};
BOOST_DESCRIBE_STRUCT(TA04FinishRequest, (), (command, operation, level))

constexpr int TA02_TOTAL_PER_WAVE = 10;

struct ReceiveBattleRewardsRequest {
    std::string command = "receiveBattleRewards";
};
BOOST_DESCRIBE_STRUCT(ReceiveBattleRewardsRequest, (), (command))

struct UploadLevelInfoRequest {
    std::string command = "uploadLevelInfo";
    int currentChapter = 0;
    int currentLevel = 0;
    int currentTimeline = 0;
    int currentTimelineLevel = 0;
    int topChapter = 0;
    int topLevel = 0;
    int topTimelineLevel = 0;
    int speedEngineRemainTime = 0;
};
BOOST_DESCRIBE_STRUCT(UploadLevelInfoRequest, (),
                      (command, currentChapter, currentLevel, currentTimeline, currentTimelineLevel, topChapter,
                       topLevel, topTimelineLevel, speedEngineRemainTime))

constexpr const char* WIN_SOUND = "Win02";
constexpr const char* LOSE_SOUND = "Lose01";
constexpr const char* WAITING_FOR_UNITS = "正在等待队员行动结束...";

void ShowError(const SimpleResponse& reply) {
    HintMessagePanel::Show(StringExtensions::Translate(reply.msg.value_or("")), HintLevel::Error);
}

// "<translated key><separator><value>", the form of every result text.
std::string ResultText(const char* key, const char* separator, const std::string& value) {
    return StringExtensions::Translate(key) + separator + value;
}

// A battle screen may lack the panel; then nothing is shown and the caller carries on.
template <class Panel>
void ShowPanel(const engine::Ref<Panel>& panel) {
    if (panel) panel->Show();
}

// The modes whose loss only shows the lose panel: true for a loss; a win plays its sound.
bool ShowLoss(BattleExecuter& executer, bool isWin) {
    executer.PlaySound(isWin ? WIN_SOUND : LOSE_SOUND, 1.0f);
    if (isWin) return false;
    // Callers return as soon as this reports a loss, so in these modes a lost battle sends no
    // finish request.
    if (BattleUI* ui = executer.battleUI()) ShowPanel(ui->losePanel);
    return true;
}

// Raised while Quit waits for the acting unit; lowered however the wait ends.
class QuitBlock {
public:
    QuitBlock() = default;
    // A copy would lower the blocker a second time when it is destroyed, so copying is ruled out.
    QuitBlock(const QuitBlock&) = delete;
    QuitBlock& operator=(const QuitBlock&) = delete;
    ~QuitBlock() { Lower(); }
    void Raise() {
        UIBlocker::Active(StringExtensions::Translate(WAITING_FOR_UNITS), 0.5f, 1.0f);
        m_Raised = true;
    }
    // Calling this again is harmless: the flag lets Deactive run once per Raise. Quit lowers the
    // block itself after the wait, and the destructor then finds nothing left to do.
    void Lower() {
        if (m_Raised) UIBlocker::Deactive();
        m_Raised = false;
    }

private:
    bool m_Raised = false;
};

}  // namespace

// ---- results per mode

engine::Task<void> BattleExecuter::FinishJointTrainingAsync(bool isWin) {
    PlaySound(isWin ? WIN_SOUND : LOSE_SOUND, 1.0f);
    auto report = JointTrainingPanel::FinishBattleAsync(isWin);
    co_await report;
    // The screen is tested after the wait, since it can disappear while the report is under way.
    // Both player records are read only now, so the panel shows them as FinishBattleAsync left
    // them.
    if (m_BattleUI && m_BattleUI->arenaBattleResultPanel) {
        m_BattleUI->arenaBattleResultPanel->Show();
        m_BattleUI->arenaBattleResultPanel->SetResult(
            isWin, ArenaType::联合训练, JointTrainingPanel::previousSelfPlayerData, JointTrainingPanel::selfPlayerData);
    }
    JointTrainingPanel::RefreshOpponents(true);
    // Counts a training for a loss as well as for a win.
    WelfarePageMission::ModifyMission(CommanderMissionType::联合训练, 1);
}

// This mode has no defeat: the outcome is the damage dealt, so the win sound plays every time and
// no isWin is taken.
engine::Task<void> BattleExecuter::FinishSTSChallengeAsync() {
    PlaySound(WIN_SOUND, 1.0f);
    STSFinishRequest request;
    // The sum needs more than 64 bits: two damages of 1.5e19 each fit a uint64, but their total of
    // 3e19 does not.
    BigInteger sum = 0;
    for (std::uint64_t damage : m_STSBossDamages) {
        request.damages.push_back(std::to_string(damage));
        sum += BigInteger(damage);
    }
    auto call = TcbUtil::CallFunctionAsync<std::vector<Reward>>("data", request);
    auto reply = co_await call;
    std::vector<Reward> rewards;
    if (reply.succeed()) {
        // Filled only on success, so an empty list further down also stands for a refused record.
        // The move leaves reply.data unusable afterwards.
        rewards = std::move(reply.data);
        if (GameData::current) ++GameData::current->STSData.challengeCount;
        MissionManager::ModifyMission(MissionType::参加几次时空风暴, {1});
        WelfarePageMission::ModifyMission(CommanderMissionType::时空风暴, 1);
        // The ranking is fetched again only when the panel exists, and after the backend has taken
        // the new damage.
        if (auto* panel = UIManager::FindPanel<SpaceTimeStormPanel>()) {
            panel->FetchRankingInfo();
            panel->Refresh();
        }
    } else {
        ShowError(reply);
    }
    // Opens after a failed call too, showing the damage dealt with an empty reward list.
    if (m_BattleUI && m_BattleUI->challengeResultPanel) {
        m_BattleUI->challengeResultPanel->Show();
        m_BattleUI->challengeResultPanel->SetResult(
            ResultText("造成伤害", "：", BigIntegerExtensions::ToUnitString(sum)), rewards);
    }
    AchievementManager::ModifyStat(StatType::最高时空风暴伤害, sum);
    // The rewards are granted last, and only when the backend sent some.
    if (!rewards.empty()) Reward::ApplyLocal(rewards, nullptr, false);
}

engine::Task<void> BattleExecuter::FinishBattlelineChallengeAsync(bool isWin) {
    BattlelineFinishRequest request;
    // Only finished waves count: losing in wave 8 reports 7, winning it reports 8, and losing in
    // the first wave reports 0.
    request.wave = isWin ? currentWave.Value() : currentWave.Value() - 1;
    request.monsterIndex = RegimentBattlelinePanel::currentMonsterIndex;
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("data", request);
    auto reply = co_await call;
    // A refusal leaves before the panel, the rewards, the badge cost and the challenge count, so a
    // rejected challenge costs the player nothing locally.
    if (!reply.succeed()) {
        ShowError(reply);
        co_return;
    }
    PlaySound(WIN_SOUND, 1.0f);
    if (m_BattleUI && m_BattleUI->challengeResultPanel) {
        m_BattleUI->challengeResultPanel->Show();
        m_BattleUI->challengeResultPanel->SetResult(ResultText("波数", " ", std::to_string(request.wave)),
                                                    reply.data.rewards);
    }
    Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
    RegimentData& regiment = RegimentPanel::selfRegimentData();
    // The price depends on the challenges made before this one, so it is read before the count
    // goes up; the other way round the player would pay the price of the next challenge.
    const int cost = RegimentBattlelinePanel::GetCostByChallengeCount(regiment.battlelineChallengeCount);
    if (cost > 0) DataBridge::UseSnowFoxBadge(cost);
    ++regiment.battlelineChallengeCount;
    regiment.battlelineWaveRecords[request.monsterIndex] = request.wave;
    WelfarePageMission::ModifyMission(CommanderMissionType::战线推进, 1);
}

// The win panel and the item wait for the backend: a refused record grants nothing.
engine::Task<void> BattleExecuter::FinishTA01BossChallengeAsync(bool isWin) {
    if (ShowLoss(*this, isWin)) co_return;
    // Only success or failure of the reply matters here; its body is not read, and the rewards
    // come from TA01BossPage.
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("activity", TA01FinishRequest{});
    auto reply = co_await call;
    if (!reply.succeed()) {
        ShowError(reply);
        co_return;
    }
    if (m_BattleUI && m_BattleUI->winPanel) {
        m_BattleUI->winPanel->Show();
        m_BattleUI->winPanel->SetRewards(TA01BossPage::rewards);
    }
    // Set after the backend has agreed, so a failed call leaves the boss open.
    if (GameData::current) GameData::current->TA01Data.bossChallengeCompleted = true;
    if (!TA01BossPage::rewards.empty()) {
        const Reward& reward = TA01BossPage::rewards.front();
        DataBridge::AddItem(reward.itemId, reward.count, true);
    }
}

// Runs for wins and losses alike, and both are reported. A win updates the records and shows no
// panel; a loss closes the challenge with the result panel.
engine::Task<void> BattleExecuter::FinishTA02BossChallengeAsync(bool isWin) {
    TA02FinishRequest request;
    // Taken once before the request, so the records, rewards and texts below all speak of the
    // reported wave even if currentWave moves on during the wait.
    const int wave = currentWave.Value();
    request.isWin = isWin;
    request.wave = std::to_string(wave);
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("activity", request);
    auto reply = co_await call;
    if (!reply.succeed()) {
        ShowError(reply);
        co_return;
    }
    PlaySound(WIN_SOUND, 1.0f);
    TimedActivity02Data* data = GameData::current ? &GameData::current->TA02Data : nullptr;
    if (isWin) {
        if (!data) co_return;
        // The best wave never goes down: winning wave 4 after a record of 9 keeps 9.
        data->maxWave = std::max(data->maxWave, wave);
        if (TA02BossPage::IsRewardedWave(wave, data->challengeRewardCount)) {
            for (const Reward& reward : TA02BossPage::rewards) DataBridge::AddItem(reward.itemId, reward.count, true);
            // The total is set from the wave number rather than added to: wave 3 gives 3 × 10 =
            // 30, and handling the same wave again would still give 30.
            for (Reward& total : TA02BossPage::totalRewards) total.count = wave * TA02_TOTAL_PER_WAVE;
        }
        co_return;
    }
    if (m_BattleUI && m_BattleUI->challengeResultPanel) {
        m_BattleUI->challengeResultPanel->Show();
        // The wave that was lost is not counted: falling in wave 6 shows 5.
        m_BattleUI->challengeResultPanel->SetResult(ResultText("波数", " ", std::to_string(wave - 1)),
                                                    TA02BossPage::totalRewards);
    }
    TA02MissionPage::ModifyMission(TA02MissionType::强者之战, {wave});
}

engine::Task<void> BattleExecuter::FinishTA04ChallengeAsync(bool isWin) {
    if (ShowLoss(*this, isWin)) co_return;
    // The win panel opens before the request and receives its rewards once the reply arrives. When
    // the call fails it stays open and only the error hint is added.
    if (m_BattleUI) ShowPanel(m_BattleUI->winPanel);
    TA04FinishRequest request;
    // Kept in the request so that the level marked as cleared after the wait is the one reported,
    // even if the panel's current index has changed meanwhile.
    request.level = TA04TravelPlatformPanel::currentLevelIndex;
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("activity", request);
    auto reply = co_await call;
    if (!reply.succeed()) {
        ShowError(reply);
        co_return;
    }
    if (GameData::current) GameData::current->TA04Data.clearedBattleLevels.push_back(request.level);
    // Checked again, since the screen may have gone during the wait; the rewards are applied below
    // in either case.
    if (m_BattleUI && m_BattleUI->winPanel) m_BattleUI->winPanel->SetRewards(reply.data.rewards);
    Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
    TA04MissionPage::ModifyMission(TA04MissionType::异元入侵, 1);
}

engine::Task<void> BattleExecuter::FinishEliteChallengeAsync(bool isWin) {
    if (ShowLoss(*this, isWin)) co_return;
    auto finish = EliteBountyPanel::FinishBattle();
    // An empty optional means there is no record. The win panel then opens with no rewards, and
    // nothing is applied or moved afterwards.
    std::optional<RewardResponse> record = co_await finish;
    if (m_BattleUI && m_BattleUI->winPanel) {
        m_BattleUI->winPanel->Show();
        m_BattleUI->winPanel->SetRewards(record ? record->rewards : std::vector<Reward>{});
    }
    if (!record) co_return;
    if (!record->rewards.empty()) Reward::ApplyLocal(record->rewards, &record->itemDatas, false);
    if (auto* entrance = UIManager::FindPanel<BattleEntrancePanel>()) entrance->UpdateEliteEntrancePosition();
}

// ---- leaving

engine::Task<void> BattleExecuter::QuitAsync() {
    // Declared outside the try block so that it outlives the catch. Leaving runs in a fixed order:
    // stop the speed engine, wait for the acting unit, cancel the rest, store what the mode needs,
    // and only then clear the scene and hide.
    QuitBlock block;
    try {
        isSpeedEngineOn = false;
        if (m_BattleUI && m_BattleUI->speedEngineSwitch) m_BattleUI->speedEngineSwitch->SetIsOn(false);
        // Raised before the wait, so the quit is already visible while the acting unit finishes
        // its action.
        m_IsQuitting = true;
        // ClearBattleScene despawns the units, so an action still running has to end first. The
        // blocker appears only when there is something to wait for.
        if (m_IsAnyUnitInAction) {
            block.Raise();
            auto idle = engine::WaitUntilAsync([this] { return !m_IsAnyUnitInAction; });
            co_await idle;
            block.Lower();
        }
        isInBattle = false;
        if (m_CancellationTokenSource) {
            // Running work is told to stop before the source is disposed of; the reset makes sure
            // a later quit does not cancel the same source again.
            m_CancellationTokenSource->Cancel();
            m_CancellationTokenSource->Dispose();
            m_CancellationTokenSource.reset();
        }
        // Has to come before ClearBattleScene: SaveSpecialEventState reads both teams, and with
        // the teams already cleared it would store no hit points.
        switch (battleFieldType) {
            case BattleFieldType::主战场: {
                auto call = TcbUtil::CallFunctionAsync<BattleRewardResponse>("battle", ReceiveBattleRewardsRequest{},
                                                                             false, false);
                auto reply = co_await call;
                // A failed call does not stop the player from leaving; the rewards are simply not
                // applied locally.
                if (reply.succeed()) BattleReward::ApplyLocal(reply.data);
                // The backend keeps what it has calculated; the client forgets its view either way.
                totalRewards.clear();
                break;
            }
            case BattleFieldType::雪狐行动:
                SaveSpecialEventState();
                break;
            case BattleFieldType::时空风暴:
                ClearSTSBossInjuredListeners();
                break;
            default:
                break;
        }
        ClearBattleScene();
        auto hide = HideAsync();
        co_await hide;
        m_IsQuitting = false;
    } catch (const std::exception& e) {
        // The flag is lowered on the failing path as well, or the executer would go on looking as
        // if it were quitting.
        m_IsQuitting = false;
        block.Lower();
        engine::Log::Error(std::string("BattleExecuter::Quit: ") + e.what());
    }
}

void BattleExecuter::SaveSpecialEventState() {
    GameData* data = GameData::current.get();
    if (!data) return;
    SpecialEventData& state = data->specialEventData;
    // Only the members who fought are written: one who sat this battle out keeps its entry (a member
    // at 0 % stays out of the team until it fights again).
    const auto percent = [](const BattleUnit* unit) {
        // Exact halves go to the even neighbour: a ratio of 0.125 is 12.5 % and is stored as 12,
        // while 0.375 is 37.5 % and is stored as 38.
        return static_cast<int>(engine::RoundHalfEven(unit->hpRatio() * 100.0f));
    };
    for (const BattleUnit* unit : blueTeam)
        if (unit && unit->characterData) state.memberHpDict[unit->characterData->uuid] = percent(unit);
    if (BattlePoint* point = DrivingGameManager::battlePointComponent.Get()) {
        // The index operator creates the entry on the first visit to this battle point. Clearing
        // it first means only the present red team remains stored for the point.
        std::map<int, int>& monsters = state.monsterHpDict[point->index];
        monsters.clear();
        for (const BattleUnit* unit : redTeam)
            if (unit) monsters[unit->index()] = percent(unit);
    }
    // The upload comes before the UI test, so the state is sent even when no UI is available to
    // refresh.
    DrivingGameManager::UploadSpecialEventData(true);
    if (!UIManager::Available()) return;
    if (auto* panel = UIManager::FindPanel<DrivingGamePanel>()) panel->RefreshSpecialEventTeam();
}

void BattleExecuter::ClearBattleScene() {
    // The units are despawned through m_AllUnits; the two team lists are merely emptied
    // afterwards, so they keep no pointers to units that are gone.
    for (BattleUnit* unit : m_AllUnits)
        if (unit) EntityFactory::Despawn(unit->GetTransform());
    m_AllUnits.clear();
    blueTeam.clear();
    redTeam.clear();
    for (const engine::Ref<BattleRewardEntity>& entity : m_BattleRewardEntities)
        if (entity && entity->GetGameObject()->ActiveSelf()) EntityFactory::Despawn(entity->GetTransform());
    m_BattleRewardEntities.clear();
    for (const engine::Ref<engine::Transform>& effect : m_ActiveEffects)
        if (effect && effect->GetGameObject()->ActiveSelf()) EffectFactory::Despawn(effect.Get());
    m_ActiveEffects.clear();
}

// ---- level upload

engine::Task<void> BattleExecuter::UploadLevelInfoAsync() {
    // The local shared_ptr keeps this data alive even if GameData::current is replaced meanwhile.
    const std::shared_ptr<GameData> data = GameData::current;
    if (!data) co_return;
    // Counts the upload until the coroutine ends, whether by return or by exception. It stands
    // after the early return, so a call without data is not counted.
    struct InFlight {
        InFlight() { ++s_LevelUploadsInFlight; }
        ~InFlight() { --s_LevelUploadsInFlight; }
    } inFlight;
    // A snapshot taken before the wait: progress made while the upload runs is not part of it and
    // needs another upload.
    UploadLevelInfoRequest request;
    request.currentChapter = data->currentChapter;
    request.currentLevel = data->currentLevel;
    request.currentTimeline = data->currentTimeline;
    request.currentTimelineLevel = data->currentTimelineLevel();
    request.topChapter = data->topChapter;
    request.topLevel = data->topLevel;
    request.topTimelineLevel = data->topTimelineLevel();
    request.speedEngineRemainTime = data->speedEngineRemainTime;
    auto call = TcbUtil::CallFunctionAsync<std::string>("battle", request, false, false);
    auto reply = co_await call;
    // A failure is only logged, and the player sees no hint.
    if (!reply.succeed()) engine::Log::Error("关卡信息上传失败：" + reply.msg.value_or(""));
}

}  // namespace game
