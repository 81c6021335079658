// The skills of members and monsters; the values are given by the skill tables. Each value's name is
// the name of its skill class.
#pragma once

#include <string_view>

namespace game {

enum class SkillType : int {
    普通攻击 = 0,
    重击 = 1,
    破冰击 = 2,
    盾击 = 3,
    无畏三连 = 4,
    碎冰击 = 5,
    守护 = 6,
    连射 = 7,
    掩护射击 = 8,
    弱点射击 = 9,
    风暴射击 = 10,
    隐蔽射击 = 11,
    狙击 = 12,
    针剑 = 13,
    抽血 = 14,
    打一针 = 15,
    护理 = 16,
    手术切割 = 17,
    急救手术 = 18,
    横扫 = 19,
    十字斩 = 20,
    闪击 = 21,
    旋风斩 = 22,
    飞剑 = 23,
    燕返连闪 = 24,
    火箭弹 = 25,
    散弹 = 26,
    迫击炮 = 27,
    燃烧弹 = 28,
    制裁 = 29,
    战术压制 = 30,
    弱点标记 = 31,
    爆能冲击 = 32,
    进攻指令 = 33,
    爆能护盾 = 34,
    集火攻击 = 35,
    防御指令 = 36,
    电磁锤 = 37,
    闪光弹 = 38,
    攻击装置 = 39,
    电流骇入 = 40,
    内部爆破 = 41,
    治疗装置 = 42,
    强力射击 = 43,
    安抚 = 44,
    默契 = 45,
    完美导航 = 46,
    净化射击 = 47,
    空袭 = 48,
    空中压制 = 49,
    锁定射击 = 50,
    死神轰炸 = 51,
    潜袭 = 52,
    绝杀 = 53,
    高级碎冰击 = 54,
    高级迫击炮 = 55,
    高级制裁 = 56,
    高级绝杀 = 57,
    超级爆破 = 58,
    神之轰炸 = 59,
    高级连射 = 60,
    自由开火 = 61,
    近身防护 = 62,
    汲能治疗 = 63,
    高级旋风斩 = 64,
    高级手术切割 = 65,
    高级净化射击 = 66,
    冲锋 = 67,
    狩猎时刻 = 68,
    多重普通攻击 = 69,
    裁剪 = 70,
    临别赠礼 = 71,
    重锤出击 = 1001,
    致命射击 = 1002,
    高效护理 = 1003,
    导弹来了 = 1004,
    小美一号 = 1005,
    梦见 = 1006,
    疾绞连环 = 1007,
    汲能火矛 = 1008,
    前方危险 = 1009,
};

// Every value in ascending order, with its name.
struct SkillTypeEntry {
    SkillType type;
    std::string_view name;
};
inline constexpr int SKILL_TYPE_COUNT = 81;
extern const SkillTypeEntry SKILL_TYPES[SKILL_TYPE_COUNT];
// The value's name; empty for a number that is no value.
std::string_view SkillTypeName(SkillType type);

}  // namespace game
