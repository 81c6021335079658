// One mail of the player (GameData.mails).
#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

namespace game {

struct MailData {
    std::string uuid;
    std::string title;
    std::string content;
    std::vector<std::string> contentParams;
    int status = 0;
};
BOOST_DESCRIBE_STRUCT(MailData, (), (uuid, title, content, contentParams, status))

}  // namespace game
