// The team's personality bonuses; a side holds a level for each it has.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class TeamAdditionType : int {
    英勇无畏 = 0,
    气吞山河 = 1,
    从容不迫 = 2,
    百炼成钢 = 3,
    心无旁骛 = 4,
    七窍玲珑 = 5
};
BOOST_DESCRIBE_ENUM(TeamAdditionType, 英勇无畏, 气吞山河, 从容不迫, 百炼成钢, 心无旁骛, 七窍玲珑)

}  // namespace game
