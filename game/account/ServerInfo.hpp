// One game server of the server list.
#pragma once

#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/core/Math.hpp"

namespace game {

enum class ServerStatus : int { 待开放 = -2, 维护中 = -1, 正常 = 0, 拥挤 = 1, 繁忙 = 2 };
BOOST_DESCRIBE_ENUM(ServerStatus, 待开放, 维护中, 正常, 拥挤, 繁忙)

struct ServerInfo {
    int id = 0;
    int groupId = 0;  // position of the server's group in the list
    std::string name;
    std::string tcbEnvId;
    std::string wsUrl;
    ServerStatus status{};
    bool isNew = false;

    // The colour of the status text in the picker; red for a status outside the known ones.
    engine::Color GetStatusColor() const;
};
BOOST_DESCRIBE_STRUCT(ServerInfo, (), (id, groupId, name, tcbEnvId, wsUrl, status, isNew))

}  // namespace game
