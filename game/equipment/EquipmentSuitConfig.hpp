// Equipment suits: the suit names, the buff levels and tiers, and a row of the suit table.
#pragma once

#include <cstddef>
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

// The tier of the second buff level that a rank reaches.
enum class EquipmentSuitBuffRank : int { Rank0 = 0, Rank1 = 1, Rank2 = 2, Rank3 = 3 };
BOOST_DESCRIBE_ENUM(EquipmentSuitBuffRank, Rank0, Rank1, Rank2, Rank3)

struct EquipmentDataBase;

// One row of the suit table. The texts fill the suit's effect terms, "<suit>效果1" and "<suit>效果2",
// each a format with one placeholder; no operation changes the row.
struct EquipmentSuitConfig {
    // Pieces worn for a buff level: 2 and 3 for every career; a career suit 2 and 4, or 3 and 5 when
    // it has a secondary-weapon piece.
    int GetRequiredEquipmentCount(EquipmentSuitBuffLevel level) const;
    // Rank0 up to rank 5, then one tier per two ranks, Rank3 from 10 on.
    static EquipmentSuitBuffRank CheckSuitBuffRank(int rank);
    // The level-2 value of a member's suit rank: 0 below 6, else the value of its tier.
    float GetSuitValueByRank(int suitRank) const;
    // The whole text of a buff level, every tier of the second level.
    std::string GetCompleteDescription(EquipmentSuitBuffLevel level) const;
    // The text of a buff level for a piece, previewing the next tier an upgrade of it would reach.
    std::string GetUpgradeDescription(EquipmentSuitBuffLevel level, const EquipmentDataBase& equipment) const;
    // The text of a buff level for a piece, coloured by what its wearer has active; plain in the warehouse.
    std::string GetBuffDescription(EquipmentSuitBuffLevel level, const EquipmentDataBase& equipment) const;

    EquipmentSuitName suitName{};
    Career career = static_cast<Career>(-1);  // -1 means every career
    std::vector<int> equipments;              // 0 for an empty place
    int materialId = 0;
    std::vector<float> level1Values;
    std::vector<float> level2Values;  // three values by suit rank

private:
    float Level1Value() const;                  // 0 for an empty list
    float Level2Value(std::size_t index) const;  // 0 past the list
    // The second-level text by the piece's rank, its values in the general float form.
    std::string PlainLevel2Text(int rank) const;
};
BOOST_DESCRIBE_STRUCT(EquipmentSuitConfig, (), (suitName, career, equipments, materialId, level1Values, level2Values))

}  // namespace game
