// One mail of the player (GameData.mails).
#pragma once

#include <boost/describe/class.hpp>

namespace game {

// Held empty in the game data until its feature reads it.
struct MailData {};
BOOST_DESCRIBE_STRUCT(MailData, (), ())

}  // namespace game
