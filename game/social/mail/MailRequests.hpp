// The parameter records of the "data" "mail" operations.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace game {

struct MailOperationRequest {
    std::string command = "mail";
    std::string operation;
};
BOOST_DESCRIBE_STRUCT(MailOperationRequest, (), (command, operation))

struct MailUuidRequest {
    std::string command = "mail";
    std::string operation;
    std::string uuid;
};
BOOST_DESCRIBE_STRUCT(MailUuidRequest, (), (command, operation, uuid))

}  // namespace game
