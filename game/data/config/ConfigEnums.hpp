// The enumerations of the shared configuration records; the value names are the system's own.
#pragma once

#include <string>

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>

namespace game {

// Zero is 物理, so a value-initialised field such as CareerConfig::damageType starts as 物理, not as
// 无, which is 3.
enum class DamageType : int { 物理 = 0, 能量 = 1, 混合 = 2, 无 = 3 };
// The macro keeps its own list of values. One added to the enumeration but not here still
// compiles, yet EnumName returns an empty string for it.
BOOST_DESCRIBE_ENUM(DamageType, 物理, 能量, 混合, 无)

enum class WeaponType : int {
    // CareerConfig's weapon filters use -1 for no weapon type; it is no enumerator, so 0 stays a
    // real type.
    机械剑 = 0,
    机械盾 = 1,
    步枪 = 2,
    手枪 = 3,
    医疗器 = 4,
    药剂箱 = 5,
    能量剑 = 6,
    重炮 = 7,
    通讯器 = 8,
    能量盾 = 9,
    工程器械 = 10,
    小工具 = 11,
    重型枪 = 12,
    发射器 = 13,
};
BOOST_DESCRIBE_ENUM(WeaponType, 机械剑, 机械盾, 步枪, 手枪, 医疗器, 药剂箱, 能量剑, 重炮, 通讯器, 能量盾, 工程器械,
                    小工具, 重型枪, 发射器)

// 0 to 2 are body armour, 3 to 5 helmets.
enum class ArmorType : int { 外套 = 0, 作战服 = 1, 装甲 = 2, 头饰 = 3, 轻质盔 = 4, 重型盔 = 5 };
BOOST_DESCRIBE_ENUM(ArmorType, 外套, 作战服, 装甲, 头饰, 轻质盔, 重型盔)

enum class OrnamentType : int { 徽章 = 0, 手套 = 1, 配件 = 2 };
BOOST_DESCRIBE_ENUM(OrnamentType, 徽章, 手套, 配件)

enum class Sex : int { 男 = 0, 女 = 1 };
BOOST_DESCRIBE_ENUM(Sex, 男, 女)

enum class RaceType : int { 生物 = 0, 机械 = 1 };
BOOST_DESCRIBE_ENUM(RaceType, 生物, 机械)

enum class Personality : int {
    鲁莽 = 0,
    急躁 = 1,
    冷淡 = 2,
    固执 = 3,
    内向 = 4,
    淘气 = 5,
    大胆 = 6,
    积极 = 7,
    冷静 = 8,
    坚持 = 9,
    认真 = 10,
    乐天 = 11,
    勇敢 = 12,
    热情 = 13,
    淡定 = 14,
    坚韧 = 15,
    专注 = 16,
    伶俐 = 17,
    勇猛 = 18,
    豪迈 = 19,
    泰然 = 20,
    坚毅 = 21,
    凝神 = 22,
    灵动 = 23,
};
BOOST_DESCRIBE_ENUM(Personality, 鲁莽, 急躁, 冷淡, 固执, 内向, 淘气, 大胆, 积极, 冷静, 坚持, 认真, 乐天, 勇敢, 热情,
                    淡定, 坚韧, 专注, 伶俐, 勇猛, 豪迈, 泰然, 坚毅, 凝神, 灵动)

enum class PersonalityAdditionType : int { 生命值 = 0, 双输出 = 1, 暴击率 = 2, 双防御 = 3, 闪避率 = 4, 速度 = 5 };
BOOST_DESCRIBE_ENUM(PersonalityAdditionType, 生命值, 双输出, 暴击率, 双防御, 闪避率, 速度)

enum class PersonalityAdditionType2 : int {
    // Numbering starts again at 0: here 0 is 格挡, in PersonalityAdditionType it is 生命值. A bare
    // number means nothing without its type.
    格挡 = 0,
    命中率 = 1,
    暴击伤害 = 2,
    伤害反弹 = 3,
    伤害减免 = 4,
    伤害穿透 = 5
};
BOOST_DESCRIBE_ENUM(PersonalityAdditionType2, 格挡, 命中率, 暴击伤害, 伤害反弹, 伤害减免, 伤害穿透)

enum class AttributeType : int { 物理伤害减免 = 0, 能量伤害减免 = 1, 速度 = 2, 闪避率 = 3, 伤害反弹 = 4, 命中率 = 5 };
// The same name has different numbers across these types: 速度 is 2 here, 9 in EntryType and 5 in
// PersonalityAdditionType. A cast between them would pick another attribute: 2 cast to EntryType
// is 物理防御.
BOOST_DESCRIBE_ENUM(AttributeType, 物理伤害减免, 能量伤害减免, 速度, 闪避率, 伤害反弹, 命中率)

enum class EntryType : int {
    物理输出 = 0,
    能量输出 = 1,
    物理防御 = 2,
    能量防御 = 3,
    物理伤害加成 = 4,
    能量伤害加成 = 5,
    物理伤害减免 = 6,
    能量伤害减免 = 7,
    生命值 = 8,
    速度 = 9,
    暴击率 = 10,
    闪避率 = 11,
    伤害反弹 = 12,
    每回合生命恢复 = 13,
    暴击伤害 = 14,
    命中率 = 15,
    物理穿透 = 16,
    能量穿透 = 17,
    格挡 = 18,
};
BOOST_DESCRIBE_ENUM(EntryType, 物理输出, 能量输出, 物理防御, 能量防御, 物理伤害加成, 能量伤害加成, 物理伤害减免,
                    能量伤害减免, 生命值, 速度, 暴击率, 闪避率, 伤害反弹, 每回合生命恢复, 暴击伤害, 命中率, 物理穿透,
                    能量穿透, 格挡)

enum class IntelligenceType : int { 三星角色情报 = 0, 四星角色情报 = 1, 特殊角色情报 = 2 };
BOOST_DESCRIBE_ENUM(IntelligenceType, 三星角色情报, 四星角色情报, 特殊角色情报)

enum class CommanderSkillType : int { 时空射击 = 0, 群体削弱 = 1, 恢复 = 2, 复活 = 3 };
// ConfigLoader.hpp declares this type, EntryType, AttributeType and MissionRaceType ahead with int
// beneath; the underlying types must stay equal or sources that include both headers fail to
// compile.
BOOST_DESCRIBE_ENUM(CommanderSkillType, 时空射击, 群体削弱, 恢复, 复活)

enum class MissionRaceType : int { 主线 = 0, 日常 = 1, 周常 = 2 };
BOOST_DESCRIBE_ENUM(MissionRaceType, 主线, 日常, 周常)

enum class WelfareOnlineRewardType : int { 金币 = 0, 雪狐徽章 = 1 };
BOOST_DESCRIBE_ENUM(WelfareOnlineRewardType, 金币, 雪狐徽章)

// The value's name, or empty for a value without one.
template <class E>
std::string EnumName(E value) {
    // Works only for enumerations described with the macro. WeaponType 3 gives "手枪"; WeaponType -1
    // gives "".
    return boost::describe::enum_to_string(value, "");
}

}  // namespace game
