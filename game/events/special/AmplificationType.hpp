// The amplifications of the special event; the value names are the source keys of their displayed
// names and form the names of their icons.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class AmplificationType : int {
    生命加成 = 0,
    物理输出加成 = 1,
    能量输出加成 = 2,
    持续恢复加成 = 3,
    闪避加成 = 4,
    暴击率加成 = 5,
    暴击伤害加成 = 6,
    全面加成 = 7,
    能量抗性加成 = 8,
    物理抗性加成 = 9,
    极限物理加成 = 10,
    极限能量加成 = 11,
};
BOOST_DESCRIBE_ENUM(AmplificationType, 生命加成, 物理输出加成, 能量输出加成, 持续恢复加成, 闪避加成, 暴击率加成,
                    暴击伤害加成, 全面加成, 能量抗性加成, 物理抗性加成, 极限物理加成, 极限能量加成)

}  // namespace game
