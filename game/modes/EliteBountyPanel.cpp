#include "game/modes/EliteBountyPanel.hpp"

#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/ResetRegistry.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
struct FinishBattleRequest {
    std::string command = "eliteBounty";
    std::string operation = "finishBattle";
};
BOOST_DESCRIBE_STRUCT(FinishBattleRequest, (), (command, operation))
const engine::ResetHook s_Reset{"EliteBountyPanel", &EliteBountyPanel::Reset};
}  // namespace

// The bounty record is held empty until the bounty feature reads it.
engine::Task<void> EliteBountyPanel::FetchDataAsync() { co_return; }

// The bounty's own bookkeeping (completed bounties, the weekly count, the tracking) comes with the
// bounty record; the backend holds it meanwhile.
engine::Task<std::optional<RewardResponse>> EliteBountyPanel::FinishBattle() {
    auto call = TcbUtil::CallFunctionAsync<RewardResponse>("battle", FinishBattleRequest{});
    auto reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(StringExtensions::Translate(reply.msg.value_or("")), HintLevel::Error);
        co_return std::nullopt;
    }
    co_return std::move(reply.data);
}

void EliteBountyPanel::Reset() {
    attributeOverrideData.reset();
    trackedElites.reset();
    trackedBossSpawnConfig.reset();
}

}  // namespace game
