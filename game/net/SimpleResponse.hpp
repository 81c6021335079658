// The result record every backend call answers with: a code (1 is success) and a message.
#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

namespace game {

struct SimpleResponse {
    static SimpleResponse FromSuccess(std::optional<std::string> msg);
    static SimpleResponse FromError(std::optional<std::string> error);
    bool succeed() const { return code == 1; }

    int code = 0;                    // 0 for failures made on the client
    std::optional<std::string> msg;  // may be null
};
BOOST_DESCRIBE_STRUCT(SimpleResponse, (), (code, msg))

}  // namespace game
