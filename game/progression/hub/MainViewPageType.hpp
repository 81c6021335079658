// The five pages of the main view's bottom menu.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class MainViewPageType : int { Base = 0, Field = 1, Battle = 2, Member = 3, Mission = 4 };
BOOST_DESCRIBE_ENUM(MainViewPageType, Base, Field, Battle, Member, Mission)

}  // namespace game
