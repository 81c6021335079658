// The status effects a unit can hold, and their categories; a buff's class bears its type's name.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

// The names are data as well: BuffBase builds the icon path and the translation key from them, so
// renaming 护盾 changes "Icon_Buff_护盾" too. The explicit numbers keep a type's value fixed when
// entries are reordered.
enum class BuffType : int {
    命中率上升 = 0,
    命中率下降 = 1,
    嘲讽 = 2,
    易损 = 3,
    暴击率上升 = 4,
    燃烧 = 5,
    物理伤害增幅 = 6,
    物理伤害削弱 = 7,
    物理防御增幅 = 8,
    物理防御削弱 = 9,
    物理防御护盾 = 10,
    能量伤害增幅 = 11,
    能量伤害削弱 = 12,
    能量防御增幅 = 13,
    能量防御削弱 = 14,
    能量防御护盾 = 15,
    眩晕 = 16,
    速度上升 = 17,
    速度下降 = 18,
    闪避率上升 = 19,
    隐身 = 20,
    隐蔽 = 21,
    数据分享 = 22,
    数据分享增幅 = 23,
    点燃 = 24,
    护盾 = 25,
    守护增幅 = 26,
    无法行动 = 27,
    技能伤害增幅 = 28,
    噩梦 = 29,
    标记 = 30,
    屏息凝神 = 31,
    坚守阵型 = 32,
    恢复阵型 = 33,
    盗火者 = 34,
    战术隐蔽 = 35,
    狩猎准备 = 36,
    极寒 = 37,
    重伤 = 38,
};
// Boost.Describe knows just the enumerators listed here, so a new type must be added to this list
// as well as to the enum.
BOOST_DESCRIBE_ENUM(BuffType, 命中率上升, 命中率下降, 嘲讽, 易损, 暴击率上升, 燃烧, 物理伤害增幅, 物理伤害削弱,
                    物理防御增幅, 物理防御削弱, 物理防御护盾, 能量伤害增幅, 能量伤害削弱, 能量防御增幅, 能量防御削弱,
                    能量防御护盾, 眩晕, 速度上升, 速度下降, 闪避率上升, 隐身, 隐蔽, 数据分享, 数据分享增幅, 点燃, 护盾,
                    守护增幅, 无法行动, 技能伤害增幅, 噩梦, 标记, 屏息凝神, 坚守阵型, 恢复阵型, 盗火者, 战术隐蔽,
                    狩猎准备, 极寒, 重伤)

enum class BuffCategory : int { Buff = 0, Debuff = 1, Neutral = 2, Halo = 3 };
BOOST_DESCRIBE_ENUM(BuffCategory, Buff, Debuff, Neutral, Halo)

}  // namespace game
