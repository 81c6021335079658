// The statistics that achievements count; the names are also the localisation keys of their labels.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class StatType : int {
    累计获得金币 = 0,
    累计获得雪狐徽章 = 1,
    最高队员战斗力 = 2,
    最大队员数量 = 3,
    累计击杀怪物数 = 4,
    累计击杀BOSS数 = 5,
    累计登录天数 = 6,
    累计制造装备数量 = 7,
    时空门等级 = 8,
    通过极寒区域 = 9,
    技能实验室提升等级次数 = 10,
    指挥官等级 = 11,
    通关章节 = 12,
    竞技等级 = 13,
    累计招募次数 = 14,
    累计限定招募次数 = 15,
    最高时空风暴伤害 = 16,
};
BOOST_DESCRIBE_ENUM(StatType, 累计获得金币, 累计获得雪狐徽章, 最高队员战斗力, 最大队员数量, 累计击杀怪物数,
                    累计击杀BOSS数, 累计登录天数, 累计制造装备数量, 时空门等级, 通过极寒区域, 技能实验室提升等级次数,
                    指挥官等级, 通关章节, 竞技等级, 累计招募次数, 累计限定招募次数, 最高时空风暴伤害)

}  // namespace game
