// The battle fields: each has at most one live battle executer.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class BattleFieldType : int {
    主战场 = 0,
    极寒区域 = 1,
    雪狐行动 = 2,
    联合训练 = 3,
    战斗特训 = 4,
    技术特训 = 5,
    策略特训 = 6,
    时空风暴 = 7,
    战线推进 = 8,
    专属收集 = 9,
    自动推进 = 10,
    精英悬赏 = 11,
    仿生暴走 = 101,
    仲夏之火 = 102,
    异元入侵 = 103,
    测试场景 = 200,
};
BOOST_DESCRIBE_ENUM(BattleFieldType, 主战场, 极寒区域, 雪狐行动, 联合训练, 战斗特训, 技术特训, 策略特训, 时空风暴,
                    战线推进, 专属收集, 自动推进, 精英悬赏, 仿生暴走, 仲夏之火, 异元入侵, 测试场景)

}  // namespace game
