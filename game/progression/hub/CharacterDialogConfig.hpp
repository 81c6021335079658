// One row of the map figures' dialogue table: the lines a figure can say.
#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

namespace game {

struct CharacterDialogConfig {
    int id = 0;
    std::vector<std::string> dialogs;
};
BOOST_DESCRIBE_STRUCT(CharacterDialogConfig, (), (id, dialogs))

}  // namespace game
