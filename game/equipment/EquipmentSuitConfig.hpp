// A suit of equipment: its pieces and stat values.
#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/data/config/Career.hpp"

namespace game {

enum class EquipmentSuitName : int {
    举起盾牌 = 0,
    屏息凝神 = 1,
    妙手回春 = 2,
    攻防转换 = 3,
    碎裂弹 = 4,
    坚守阵型 = 5,
    闪光装置 = 6,
    雨中泪 = 7,
    快速装弹 = 8,
    冰霜之力 = 9,
    火焰之力 = 10,
    尖刺防御 = 11,
    第一枪 = 12,
    医者自医 = 13,
    生命汲取 = 14,
    集中火力 = 15,
    恢复阵型 = 16,
    缩小装置 = 17,
    盗火者 = 18,
    破甲弹 = 19,
};
BOOST_DESCRIBE_ENUM(EquipmentSuitName, 举起盾牌, 屏息凝神, 妙手回春, 攻防转换, 碎裂弹, 坚守阵型, 闪光装置, 雨中泪,
                    快速装弹, 冰霜之力, 火焰之力, 尖刺防御, 第一枪, 医者自医, 生命汲取, 集中火力, 恢复阵型, 缩小装置,
                    盗火者, 破甲弹)

enum class EquipmentSuitBuffLevel : int { Level1 = 0, Level2 = 1 };
BOOST_DESCRIBE_ENUM(EquipmentSuitBuffLevel, Level1, Level2)

struct EquipmentDataBase;

struct EquipmentSuitConfig {
    // The buff text of a buff level for that equipment: the translated "<suit>套装效果<1|2>" with the
    // level's value (the first level-1 value; the level-2 value of the equipment's rank).
    std::string GetBuffDescription(EquipmentSuitBuffLevel level, const EquipmentDataBase& equipment) const;
    // The upgrade text of a buff level: "<suit>套装升级<1|2>" with the value now and at the next rank.
    std::string GetUpgradeDescription(EquipmentSuitBuffLevel level, const EquipmentDataBase& equipment) const;
    // Pieces worn for a buff level: a suit of every career needs 2 and 3; another 2 and 4, plus 1 when
    // its second place holds an id.
    int GetRequiredEquipmentCount(EquipmentSuitBuffLevel level) const;
    // The level-2 value of a suit rank: 0 below 6, then one value per two ranks, the last from 10 on.
    float GetSuitValueByRank(int suitRank) const;
    // The value a buff level gives at a suit rank: the first level-1 value, or the level-2 value of the rank.
    float GetLevelValue(EquipmentSuitBuffLevel level, int suitRank) const;

    EquipmentSuitName suitName{};
    Career career = static_cast<Career>(-1);  // -1 means every career
    std::vector<int> equipments;              // 0 for an empty place
    int materialId = 0;
    std::vector<float> level1Values;
    std::vector<float> level2Values;  // three values by suit rank
};
BOOST_DESCRIBE_STRUCT(EquipmentSuitConfig, (), (suitName, career, equipments, materialId, level1Values, level2Values))

}  // namespace game
