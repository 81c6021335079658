// The parameter records of the "data" "formulaSF" calls.
#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

namespace game {

// The operation has no default text, so each caller names it, as in FormulaSFParam{.operation =
// "enter"}.
struct FormulaSFParam {
    std::string command = "formulaSF";
    std::string operation;
};
// Boost.Describe exposes just the listed members, so a new field has to be added here too.
BOOST_DESCRIBE_STRUCT(FormulaSFParam, (), (command, operation))

struct FormulaSFLeaderboardParam {
    std::string command = "formulaSF";
    std::string operation = "fetchLeaderboard";
    int limit = 100;
};
BOOST_DESCRIBE_STRUCT(FormulaSFLeaderboardParam, (), (command, operation, limit))

struct FormulaSFUploadTimeParam {
    std::string command = "formulaSF";
    std::string operation = "uploadTime";
    std::uint64_t time = 0;
};
BOOST_DESCRIBE_STRUCT(FormulaSFUploadTimeParam, (), (command, operation, time))

}  // namespace game
