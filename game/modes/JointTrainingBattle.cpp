// The joint-training battle report.
#include <string>

#include <boost/describe/class.hpp>

#include "game/modes/JointTrainingPanel.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
struct FinishArenaBattleRequest {
    std::string command = "arena";
    int arenaType = 0;
    std::string operation = "finishBattle";
    bool isWin = false;
    int opponentIndex = 0;
};
BOOST_DESCRIBE_STRUCT(FinishArenaBattleRequest, (), (command, arenaType, operation, isWin, opponentIndex))
}  // namespace

// The ranking and point fields of the arena record come with the arena feature; the record before
// the battle is kept for the result panel.
engine::Task<void> JointTrainingPanel::FinishBattleAsync(bool isWin) {
    FinishArenaBattleRequest request;
    request.isWin = isWin;
    request.opponentIndex = opponentIndex;
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("battle", request);
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(StringExtensions::Translate(reply.msg.value_or("")), HintLevel::Error);
        co_return;
    }
    previousSelfPlayerData = selfPlayerData;
    if (!reply.data.rewards.empty()) Reward::ApplyLocal(reply.data.rewards, &reply.data.itemDatas, false);
}

// The opponent list comes with the arena feature.
void JointTrainingPanel::RefreshOpponents(bool) {}

}  // namespace game
