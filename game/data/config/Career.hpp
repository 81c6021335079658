// Careers: value = 100 x line + n for nine career lines and seven careers a line.
#pragma once

#include <boost/describe/enum.hpp>

namespace game {

enum class Career : int {
    // Place 1 of each line is its base career, and these nine are the entries of
    // GameDefine::BASE_CAREERS.
    突击兵 = 101,
    突击尖兵 = 102,
    破冰者 = 103,
    护盾兵 = 104,
    无畏战兵 = 105,
    碎冰者 = 106,
    // The values 108 to 200 are unused. A loop over plain integers must skip such gaps, since a
    // cast of 108 compiles but yields a Career without a name.
    护卫战士 = 107,
    // The index of a line in BASE_CAREERS is value / 100 - 1, so 201 to 207 all lead to index 1.
    枪炮手 = 201,
    枪械射手 = 202,
    冲锋手 = 203,
    狙击手 = 204,
    风暴射手 = 205,
    隐逸射手 = 206,
    神枪手 = 207,
    // The base career of any value is value / 100 * 100 + 1: 306 gives 3 * 100 + 1 = 301.
    医疗兵 = 301,
    随队医生 = 302,
    战地护士 = 303,
    救护兵 = 304,
    护士长 = 305,
    外科医生 = 306,
    急救专家 = 307,
    装甲兵 = 401,
    装甲斗士 = 402,
    剑士 = 403,
    游击士 = 404,
    狂剑士 = 405,
    剑客 = 406,
    // Adding 1 moves to the next place only up to place 7; 407 + 1 = 408 is not a career.
    游侠 = 407,
    // Comparing values orders careers by line first and by place second, so 507 comes before 601.
    导弹兵 = 501,
    机动炮兵 = 502,
    重炮兵 = 503,
    野战炮兵 = 504,
    歼灭者 = 505,
    制裁者 = 506,
    战术炮兵 = 507,
    传令兵 = 601,
    通信兵 = 602,
    小队长 = 603,
    部队神经 = 604,
    士官长 = 605,
    战场统领 = 606,
    启示者 = 607,
    // Two careers are in the same line when value / 100 is equal: 701 and 707 both give 7, while
    // 607 gives 6.
    工程兵 = 701,
    工程专家 = 702,
    干扰专家 = 703,
    机械师 = 704,
    黑客 = 705,
    破坏大师 = 706,
    机械医师 = 707,
    仿生人 = 801,
    // The describe entry below must use this exact spelling, Latin letters included, because
    // Boost.Describe takes the name's text from the identifier.
    仿生人II = 802,
    战场军师 = 803,
    心灵智械 = 804,
    第六人 = 805,
    数据之王 = 806,
    净化者 = 807,
    // The last line. A tenth would also need a place in BASE_CAREERS, whose size is fixed at 9.
    飞行兵 = 901,
    战鹰 = 902,
    飞翼哨兵 = 903,
    追猎者 = 904,
    空中死神 = 905,
    隐杀特工 = 906,
    // The highest of the 63 values. A career added to the enum also needs its own entry in the
    // describe list below; without one it compiles, but lookups between names and values through
    // Boost.Describe don't find it.
    绝杀者 = 907,
};
// More values than the variadic form takes, so the entries are listed one by one.
BOOST_DESCRIBE_ENUM_BEGIN(Career)
BOOST_DESCRIBE_ENUM_ENTRY(Career, 突击兵)
BOOST_DESCRIBE_ENUM_ENTRY(Career, 突击尖兵) BOOST_DESCRIBE_ENUM_ENTRY(Career, 破冰者) BOOST_DESCRIBE_ENUM_ENTRY(
    Career,
    护盾兵) BOOST_DESCRIBE_ENUM_ENTRY(Career,
                                      无畏战兵) BOOST_DESCRIBE_ENUM_ENTRY(Career,
                                                                          碎冰者) BOOST_DESCRIBE_ENUM_ENTRY(Career,
                                                                                                            护卫战士)
    BOOST_DESCRIBE_ENUM_ENTRY(Career, 枪炮手) BOOST_DESCRIBE_ENUM_ENTRY(Career, 枪械射手) BOOST_DESCRIBE_ENUM_ENTRY(
        Career, 冲锋手) BOOST_DESCRIBE_ENUM_ENTRY(Career, 狙击手) BOOST_DESCRIBE_ENUM_ENTRY(Career, 风暴射手)
        BOOST_DESCRIBE_ENUM_ENTRY(Career, 隐逸射手) BOOST_DESCRIBE_ENUM_ENTRY(Career, 神枪手) BOOST_DESCRIBE_ENUM_ENTRY(
            Career, 医疗兵) BOOST_DESCRIBE_ENUM_ENTRY(Career, 随队医生) BOOST_DESCRIBE_ENUM_ENTRY(Career, 战地护士)
            BOOST_DESCRIBE_ENUM_ENTRY(Career, 救护兵) BOOST_DESCRIBE_ENUM_ENTRY(
                Career, 护士长) BOOST_DESCRIBE_ENUM_ENTRY(Career, 外科医生) BOOST_DESCRIBE_ENUM_ENTRY(Career, 急救专家)
                BOOST_DESCRIBE_ENUM_ENTRY(Career, 装甲兵) BOOST_DESCRIBE_ENUM_ENTRY(
                    Career, 装甲斗士) BOOST_DESCRIBE_ENUM_ENTRY(Career, 剑士) BOOST_DESCRIBE_ENUM_ENTRY(Career, 游击士)
                    BOOST_DESCRIBE_ENUM_ENTRY(Career, 狂剑士) BOOST_DESCRIBE_ENUM_ENTRY(
                        Career, 剑客) BOOST_DESCRIBE_ENUM_ENTRY(Career, 游侠) BOOST_DESCRIBE_ENUM_ENTRY(Career, 导弹兵)
                        BOOST_DESCRIBE_ENUM_ENTRY(Career, 机动炮兵) BOOST_DESCRIBE_ENUM_ENTRY(
                            Career, 重炮兵) BOOST_DESCRIBE_ENUM_ENTRY(Career,
                                                                      野战炮兵) BOOST_DESCRIBE_ENUM_ENTRY(Career,
                                                                                                          歼灭者)
                            BOOST_DESCRIBE_ENUM_ENTRY(Career, 制裁者) BOOST_DESCRIBE_ENUM_ENTRY(
                                Career, 战术炮兵) BOOST_DESCRIBE_ENUM_ENTRY(Career,
                                                                            传令兵) BOOST_DESCRIBE_ENUM_ENTRY(Career,
                                                                                                              通信兵)
                                BOOST_DESCRIBE_ENUM_ENTRY(Career, 小队长) BOOST_DESCRIBE_ENUM_ENTRY(
                                    Career, 部队神经) BOOST_DESCRIBE_ENUM_ENTRY(Career, 士官长)
                                    BOOST_DESCRIBE_ENUM_ENTRY(Career, 战场统领) BOOST_DESCRIBE_ENUM_ENTRY(
                                        Career,
                                        启示者) BOOST_DESCRIBE_ENUM_ENTRY(Career,
                                                                          工程兵) BOOST_DESCRIBE_ENUM_ENTRY(Career,
                                                                                                            工程专家)
                                        BOOST_DESCRIBE_ENUM_ENTRY(Career, 干扰专家) BOOST_DESCRIBE_ENUM_ENTRY(
                                            Career, 机械师) BOOST_DESCRIBE_ENUM_ENTRY(Career, 黑客)
                                            BOOST_DESCRIBE_ENUM_ENTRY(Career, 破坏大师) BOOST_DESCRIBE_ENUM_ENTRY(
                                                Career, 机械医师) BOOST_DESCRIBE_ENUM_ENTRY(Career, 仿生人)
                                                BOOST_DESCRIBE_ENUM_ENTRY(Career, 仿生人II) BOOST_DESCRIBE_ENUM_ENTRY(
                                                    Career, 战场军师) BOOST_DESCRIBE_ENUM_ENTRY(Career, 心灵智械)
                                                    BOOST_DESCRIBE_ENUM_ENTRY(Career, 第六人) BOOST_DESCRIBE_ENUM_ENTRY(
                                                        Career, 数据之王) BOOST_DESCRIBE_ENUM_ENTRY(Career, 净化者)
                                                        BOOST_DESCRIBE_ENUM_ENTRY(Career, 飞行兵)
                                                            BOOST_DESCRIBE_ENUM_ENTRY(Career, 战鹰)
                                                                BOOST_DESCRIBE_ENUM_ENTRY(Career, 飞翼哨兵)
                                                                    BOOST_DESCRIBE_ENUM_ENTRY(Career, 追猎者)
                                                                        BOOST_DESCRIBE_ENUM_ENTRY(Career, 空中死神)
                                                                            BOOST_DESCRIBE_ENUM_ENTRY(Career, 隐杀特工)
                                                                                BOOST_DESCRIBE_ENUM_ENTRY(Career,
                                                                                                          绝杀者)
                                                                                    BOOST_DESCRIBE_ENUM_END(Career)

}  // namespace game
