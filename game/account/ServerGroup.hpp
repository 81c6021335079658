// One tab of the server picker; the table "Configs/ServerList" holds them.
#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/account/ServerInfo.hpp"
#include "game/data/config/ConfigAttributes.hpp"

namespace game {

struct ServerGroup {
    static constexpr ConfiguableAttribute CONFIGUABLE{{}, "ServerList"};
    static constexpr ExportOptionAttribute EXPORT_OPTION{ExportTarget::Server | ExportTarget::Admin};

    int id = 0;
    std::string name;
    std::string tag;
    std::vector<ServerInfo> servers;  // in display order
};
BOOST_DESCRIBE_STRUCT(ServerGroup, (), (id, name, tag, servers))

}  // namespace game
