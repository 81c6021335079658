// The JSON other players' actions bring to the client outside chat: a mail push's mail, the
// "regiment" documents, and the regiment and friend notices acting on what the client holds. Each
// is read or refused; a notice on a bad record changes nothing it should not, and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/json/Json.hpp"
#include "game/data/GameData.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/regiment/RegimentData.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/social/FriendPanel.hpp"
#include "game/social/MailData.hpp"

using namespace game;

namespace {

constexpr const char* REGIMENT_COMMANDS[] = {"accept",        "apply",     "takeOver",   "modifyAvatar",
                                             "quit",          "modifyInternalNotice",    "modifyName",
                                             "activityPoint", "changeRole", "levelUpBuild", "remove", "disband"};
constexpr const char* FRIEND_COMMANDS[] = {"sendRequest", "acceptRequest", "deleteFriend", "sendFP"};

void Setup() {
    engine::Log::SetEcho(false);  // every refused record is logged
    GameData::current = std::make_shared<GameData>();
    GameData::current->uid = "u1";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int runs = 0;
    if (runs++ == 0) Setup();
    // The friend lists only grow: a fresh start now and then keeps each notice's search short.
    if (runs % 1000 == 0) GameData::current->friendData = {};
    if (size < 2) return 0;
    // Byte 0 picks what the rest is, byte 1 a notice's command.
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    switch (data[0] % 4) {
        case 0: {
            engine::json::Result<MailData> mail = engine::json::FromJson<MailData>(text);
            if (mail) GameData::current->mails.assign(1, std::move(mail).Take());
            break;
        }
        case 1: {
            auto documents = engine::json::FromJson<std::vector<RegimentInfo>>(text);
            if (!documents.Ok() || documents.Get().empty()) break;
            RegimentPanel::regimentInfo = std::make_shared<RegimentInfo>(documents.Get().front());
            RegimentPanel::selfMemberInfo = RegimentPanel::regimentInfo->FindMember("u1");
            break;
        }
        case 2: {
            auto msg = std::make_shared<Proto::RegimentMsg>();
            msg->command = REGIMENT_COMMANDS[data[1] % std::size(REGIMENT_COMMANDS)];
            msg->data = text;
            RegimentPanel::OnProtobufMessageReceived(msg);
            break;
        }
        default: {
            auto msg = std::make_shared<Proto::FriendMsg>();
            msg->command = FRIEND_COMMANDS[data[1] % std::size(FRIEND_COMMANDS)];
            msg->data = text;
            FriendPanel::OnProtobufMessageReceived(msg);
            break;
        }
    }
    return 0;
}
