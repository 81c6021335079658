#include "game/social/MailPanel.hpp"

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"

namespace game {

namespace {
struct FetchAllMailsRequest {
    std::string command = "mail";
    std::string operation = "fetchAll";
};
BOOST_DESCRIBE_STRUCT(FetchAllMailsRequest, (), (command, operation))
}  // namespace

engine::Task<void> MailPanel::FetchAll() {
    const std::shared_ptr<GameData> state = GameData::current;
    auto call = TcbUtil::CallFunctionAsync<std::vector<MailData>>("data", FetchAllMailsRequest{}, false, false);
    auto reply = co_await call;
    if (!reply.succeed()) {
        engine::Log::Error("邮件同步失败");
        co_return;
    }
    // A reload of the game data in between keeps its own mails.
    if (state && state == GameData::current) state->mails = std::move(reply.data);
}

// The mail record carries no viewed or received state yet: every mail held needs attention.
bool MailPanel::CheckRedDot() {
    const GameData* data = GameData::current.get();
    return data && !data->mails.empty();
}

}  // namespace game
