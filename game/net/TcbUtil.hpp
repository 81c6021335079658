// The cloud backend's untyped call result.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "game/net/JsonTree.hpp"

namespace game {

class TcbUtil {
public:
    // Not derived from SimpleResponse: `data` stays an unparsed JSON tree.
    struct JObjectResponse {
        bool succeed() const { return code == 1; }

        int code = 0;
        std::string msg;
        JsonTree data;
    };
};
BOOST_DESCRIBE_STRUCT(TcbUtil::JObjectResponse, (), (code, msg, data))

}  // namespace game
