// The joint-training calls: opponents, challenges, the finished battle, ranking and records.
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Transform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/battle/BattleUnitShell.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/modes/arena/JointTrainingData.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

constexpr BattleFieldType JOINT_TRAINING = BattleFieldType::联合训练;

// The request head shared by the arena calls; arenaType 0 is ArenaType::联合训练, and derived requests
// add their own fields.
struct ArenaOperationParam {
    std::string command = "arena";
    int arenaType = 0;
    std::string operation;
};
BOOST_DESCRIBE_STRUCT(ArenaOperationParam, (), (command, arenaType, operation))

struct FetchOpponentsParam : ArenaOperationParam {
    bool autoRefresh = false;
};
// Naming the base here makes its fields visible to reflection along with the new one.
BOOST_DESCRIBE_STRUCT(FetchOpponentsParam, (ArenaOperationParam), (autoRefresh))

struct EnterBattleParam : ArenaOperationParam {
    int opponentIndex = 0;
};
BOOST_DESCRIBE_STRUCT(EnterBattleParam, (ArenaOperationParam), (opponentIndex))

struct FinishBattleParam : ArenaOperationParam {
    bool isWin = false;
    int opponentIndex = 0;
};
BOOST_DESCRIBE_STRUCT(FinishBattleParam, (ArenaOperationParam), (isWin, opponentIndex))

void ShowError(const SimpleResponse& reply) { HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error); }

// Sets only the operation; the command and arena type keep their defaults.
ArenaOperationParam Operation(const char* name) { return {.operation = name}; }

}  // namespace

void JointTrainingPanel::RefreshOpponents(bool autoRefresh) { RefreshOpponentsAsync(autoRefresh).Forget(); }

engine::Task<void> JointTrainingPanel::RefreshOpponentsAsync(bool autoRefresh) {
    // A manual refresh is free three times a day, then costs badges: counted or paid on success only.
    const bool paid = !autoRefresh && Data().refreshCount >= FREE_REFRESH_COUNT;
    // This only checks the balance; the badges are taken after a successful reply.
    if (paid && !DataBridge::CheckSnowFoxBadge(REFRESH_BADGE_COST)) co_return;
    // Held as a Ref because the panel and its button may be destroyed during the wait.
    engine::Ref<engine::Button> button;
    if (JointTrainingPanel* panel = Instance()) button = panel->m_RefreshButton;
    if (button) button->SetInteractable(false);
    FetchOpponentsParam param;
    // Fields are assigned one by one because a designated initializer cannot name members of a
    // base.
    param.operation = "fetchOpponents";
    param.autoRefresh = autoRefresh;
    // The automatic refresh follows the finish report at once: the guard against a repeated tap would refuse it.
    auto call = TcbUtil::CallFunctionAsync<std::vector<ArenaPlayerData>>("battle", param, true, !autoRefresh);
    auto reply = co_await call;
    // Comes before the success check so that a failed call does not leave the button disabled.
    if (button) button->SetInteractable(true);
    if (!reply.succeed()) {
        ShowError(reply);
        co_return;
    }
    if (!autoRefresh) {
        if (paid) DataBridge::UseSnowFoxBadge(REFRESH_BADGE_COST);
        else ++Data().refreshCount;
    }
    // Another player's members are evaluated at that player's arena level, as the own are.
    for (ArenaPlayerData& opponent : reply.data) {
        // Each opponent gets a context object of its own, since the level differs per player. It
        // is built here because the described fields of ArenaPlayerData do not include it.
        opponent.attributeOverrideData = std::make_shared<AttributeOverrideData>();
        opponent.attributeOverrideData->memberLevel = ArenaPanel::GetArenaLevel(opponent.arenaExp);
    }
    // The list is replaced only once the contexts are set, as drawing a card computes combat power
    // from them.
    Data().opponents = std::move(reply.data);
    RefreshOtherInfo();
}

void JointTrainingPanel::Challenge(int index) { ChallengeAsync(index).Forget(); }

// Checks the day's limit, the price, the own team and the index, in that order, before the server
// is asked. Nothing is charged or counted until it accepts; then the battle is created under the
// hub's parent and run.
engine::Task<void> JointTrainingPanel::ChallengeAsync(int index) {
    JointTrainingData& data = Data();
    if (data.challengeCount >= totalChallengeCount()) {
        HintMessagePanel::Show(StringExtensions::Translate("今日挑战次数已用完"), HintLevel::Info);
        co_return;
    }
    // The count starts at 0, so on reaching FREE_CHALLENGE_COUNT the free challenges are used up
    // and this one costs. The answer is kept because the count rises later.
    const bool paid = data.challengeCount >= FREE_CHALLENGE_COUNT;
    if (paid) {
        // The badge check shows its shortage hint even when a ticket then pays.
        const bool badges = DataBridge::CheckSnowFoxBadge(CHALLENGE_BADGE_COST);
        // Either means of payment is enough; the challenge stops only if both the badges and the
        // ticket are lacking.
        if (!badges && DataBridge::GetWarehouseItemCountById(MaterialData::JOINT_TRAINING_TICKET_ID) < 1) co_return;
    }
    if (DataBridge::GetBattleTeamMemberCount(JOINT_TRAINING) < 1) {
        HintMessagePanel::Show(StringExtensions::Translate("出战人数错误"), HintLevel::Info);
        // An empty team cannot fight, so the player is taken to the team view to fill it.
        if (JointTrainingPanel* panel = Instance()) panel->OpenOwnTeam();
        co_return;
    }
    // The opponent list may have been replaced by a shorter one since the card was drawn.
    if (index < 0 || index >= static_cast<int>(data.opponents.size())) co_return;
    challengeRewards = DefaultChallengeRewards();
    // Row 0 carries the arena experience, doubled while a double-experience use remains.
    // FinishBattleAsync later grants these same rows, so the amount is fixed here, before the
    // battle.
    challengeRewards[0].count = doubleExpCount >= 1 ? 2 * CHALLENGE_ARENA_EXP : CHALLENGE_ARENA_EXP;
    // Keeps the point, experience and ranking from before the battle, since FinishBattleAsync
    // overwrites the point and ranking; the other fields stay at their defaults.
    previousSelfPlayerData = {};
    previousSelfPlayerData.point = selfPlayerData.point;
    previousSelfPlayerData.arenaExp = selfPlayerData.arenaExp;
    previousSelfPlayerData.ranking = selfPlayerData.ranking;
    // Remembered for FinishBattleAsync, which reports the result against the same opponent.
    opponentIndex = index;

    EnterBattleParam param;
    param.operation = "enterBattle";
    param.opponentIndex = index;
    auto call = TcbUtil::CallFunctionAsync<int>("battle", param);
    auto reply = co_await call;
    if (!reply.succeed()) {
        ShowError(reply);
        co_return;
    }
    if (paid) {
        // A ticket is used before badges, even when there are enough of both.
        if (DataBridge::GetWarehouseItemCountById(MaterialData::JOINT_TRAINING_TICKET_ID) >= 1)
            DataBridge::RemoveItem(MaterialData::JOINT_TRAINING_TICKET_ID, 1);
        else
            DataBridge::UseSnowFoxBadge(CHALLENGE_BADGE_COST);
    }
    // The server has accepted the challenge at this point, so it counts whatever the battle's
    // outcome. The cards are redrawn below because the next challenge may have a different price.
    ++Data().challengeCount;
    MissionManager::ModifyMission(MissionType::参加几次联合训练, {1});
    RefreshOtherInfo();

    // The battle is placed beside the hub, under its parent, so none is created without the hub.
    if (!UIManager::FindPanel<ArenaPanel>()) co_return;
    auto pools = BattleUnitShell::EnsurePoolsAsync();
    co_await pools;
    // Looked up again because the hub may have closed while the pools were being prepared.
    ArenaPanel* arena = UIManager::FindPanel<ArenaPanel>();
    if (!arena) co_return;
    auto create = BattleExecuter::GetOrCreateBattleExecuterAsync(JOINT_TRAINING, arena->GetTransform()->Parent(), nullptr);
    BattleExecuter* executer = co_await create;
    if (!executer) co_return;
    // The panel only keeps a pointer to the executer; the battle runs without it too.
    if (JointTrainingPanel* panel = Instance()) panel->m_BattleExecuter = executer;
    executer->Run();
}

// Relies on opponentIndex and challengeRewards as ChallengeAsync left them, so it belongs after a
// challenge that was started there.
engine::Task<void> JointTrainingPanel::FinishBattleAsync(bool isWin) {
    FinishBattleParam param;
    param.operation = "finishBattle";
    param.isWin = isWin;
    param.opponentIndex = opponentIndex;
    auto call = TcbUtil::CallFunctionAsync<FinishBattleResult>("battle", param);
    auto reply = co_await call;
    if (reply.succeed()) {
        // The point is held both in the stored data and on the own card, and the two are written
        // together to stay equal.
        Data().point = selfPlayerData.point = reply.data.point;
        selfPlayerData.ranking = reply.data.ranking;
        // The same for a win and a loss; the coins are the item row ApplyLocal skips.
        Reward::ApplyLocal(challengeRewards, nullptr, false);
        for (const Reward& reward : challengeRewards)
            if (reward.rewardType == RewardType::物品) DataBridge::AddItem(reward.itemId, static_cast<int>(reward.count));
    } else {
        ShowError(reply);
    }
    // Runs after an error as well, so the panel is redrawn from whatever state now holds.
    Refresh();
}

engine::Task<void> JointTrainingPanel::FetchRanking() {
    // The placeholder is shown until the reply arrives and RefreshSelfInfo redraws the card.
    const std::string fetching = StringExtensions::Translate("排名") + "：" + StringExtensions::Translate("获取中");
    if (JointTrainingPanel* panel = Instance(); panel && panel->m_RankLabel) panel->m_RankLabel->SetText(fetching);
    // The last argument turns off the guard against repeated taps, as for the automatic opponent
    // refresh, since no tap need lie behind this call.
    auto call = TcbUtil::CallFunctionAsync<int>("battle", Operation("fetchRanking"), false, false);
    auto reply = co_await call;
    // A failure is silent here, unlike in the other calls, and the ranking held so far is kept.
    if (!reply.succeed()) co_return;
    selfPlayerData.ranking = reply.data;
    RefreshSelfInfo();
}

engine::Task<void> JointTrainingPanel::FetchChallengeRecord() {
    auto call = TcbUtil::CallFunctionAsync<ArenaChallengeRecordResponse>("battle", Operation("fetchChallengeRecord"),
                                                                          false, false);
    auto reply = co_await call;
    if (!reply.succeed()) {
        ShowError(reply);
        co_return;
    }
    // The records, the challenged mark and the point are stored first, so they are current even if
    // no panel is open to draw them.
    JointTrainingData& data = Data();
    data.challengeRecords = std::move(reply.data.challengeRecords);
    data.isChallenged = reply.data.isChallenged;
    data.point = selfPlayerData.point = reply.data.point;
    // Asked for after the wait, because the panel may have closed or opened during the call.
    if (JointTrainingPanel* panel = Instance()) {
        if (panel->m_RecordRedDot) panel->m_RecordRedDot->SetIsShow(data.isChallenged);
        panel->DrawSelfInfo();
    }
}

// Sent without waiting: the reply is ignored and no local state changes, so the red dot keeps
// following the isChallenged value of the last fetch.
void JointTrainingPanel::ViewChallengeRecord() {
    TcbUtil::CallFunctionAsync<int>("battle", Operation("viewChallengeRecord"), false, false).Forget();
}

}  // namespace game
