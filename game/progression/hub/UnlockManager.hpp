// Feature locks: a feature opens once the chapter level of its first row in the unlock table is finished.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

namespace game {

// The names double as the features' text keys.
enum class UnlockType : int {
    车间制造 = 0,
    强制引导结束 = 1,
    日常任务 = 2,
    目标任务 = 3,
    招募 = 4,
    队员进阶 = 5,
    二倍速 = 6,
    队员位置1 = 7,
    连续战斗 = 8,
    研究所 = 9,
    聊天 = 10,
    商店 = 11,
    队员位置2 = 12,
    边缘地带 = 13,
    作战实验室 = 14,
    指挥官手册 = 15,
    时空门 = 16,
    周常任务 = 17,
    地表探测 = 18,
    队员位置3 = 19,
    雪狐行动 = 20,
    竞技场 = 21,
    贸易中心 = 22,
    时空风暴 = 23,
    特情九处 = 24,
    三倍速 = 25,
    职业增幅 = 26,
    战斗特训 = 27,
    技术特训 = 28,
    策略特训 = 29,
    雪狐方程式 = 30,
    熔炼 = 31,
    战团 = 32,
    开服活动 = 33,
    时空同步 = 34,
    专属收集 = 35,
};
BOOST_DESCRIBE_ENUM(UnlockType, 车间制造, 强制引导结束, 日常任务, 目标任务, 招募, 队员进阶, 二倍速, 队员位置1, 连续战斗,
                    研究所, 聊天, 商店, 队员位置2, 边缘地带, 作战实验室, 指挥官手册, 时空门, 周常任务, 地表探测,
                    队员位置3, 雪狐行动, 竞技场, 贸易中心, 时空风暴, 特情九处, 三倍速, 职业增幅, 战斗特训, 技术特训,
                    策略特训, 雪狐方程式, 熔炼, 战团, 开服活动, 时空同步, 专属收集)

// One row of the unlock table.
struct UnlockConfig {
    UnlockType unlockType = static_cast<UnlockType>(-1);  // a row without the key matches no feature
    int chapter = 0;
    int level = 0;
};
BOOST_DESCRIBE_STRUCT(UnlockConfig, (), (unlockType, chapter, level))

class UnlockManager {
public:
    using Configs = std::vector<std::shared_ptr<UnlockConfig>>;

    // The table in its order, loaded on the first access and kept. A table that cannot be loaded
    // is logged once and reads as empty, so every feature is open rather than none reachable.
    static const Configs& unlockConfigs();
    // True while the type's first row names a chapter level not yet finished (counted across
    // timelines); a type without a row is open. Locked while no game data is loaded.
    static bool CheckIsLocked(UnlockType unlockType);
    // "通关X-X解锁" translated and filled with the first row's chapter and level; empty without a row.
    static std::string GetUnlockDescription(UnlockType unlockType);

    // Puts `rows` in place of the packaged table (tests, the console), in their order.
    static void SetUnlockConfigs(const std::vector<UnlockConfig>& rows);
    static void Reset();
};

}  // namespace game
