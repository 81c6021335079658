// The administrator console's commands: each runs one "admin" command of the backend and mirrors a
// success in the local data, and the test battles of the test field. The teams are read by the
// battle set-up of the test field.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/CharacterTeam.hpp"
#include "game/ui/BigInteger.hpp"

namespace engine {
class Console;
}

namespace game {

struct BattleTestEnemyConfig;

class DebugConsoleCommands : public engine::Component {
public:
    enum class SkipType : int { None = 0, First = 1, All = 2 };

    // The blue side comes from `allies` instead of the saved team.
    static inline bool isBlueTeamConfigured = false;
    static inline CharacterTeam allies{};
    static inline CharacterTeam enemies{};
    static inline std::vector<std::shared_ptr<BattleTestEnemyConfig>> s_BattleTestEnemyConfigs{};
    static void Reset();

    // The console names, in the order they are registered.
    static const std::vector<std::string>& CommandNames();

    // Fills positions 0 to n-1 of `teamArray` (n: the list's pieces, at most six) from the records
    // that the comma-separated ids name; an id matching no record empties its position.
    static void GenerateBattleTeam(const std::string& battleTeam, CharacterTeam& teamArray);
    // A decimal integer with an optional sign; throws std::invalid_argument for anything else.
    static BigInteger ParseCount(const std::string& text);

    // The commands; a backend call returns at once and finishes on the main thread.
    engine::Task<void> AddGold(std::string count);
    engine::Task<void> AddSnowFoxBadge(int count);
    engine::Task<void> AddUSTC(int count);
    engine::Task<void> AddSTC(int count);
    engine::Task<void> AddSTE(int count);
    engine::Task<void> AddItem(int id, int count = 1);
    engine::Task<void> AddEquipment(int id, int rarity);
    engine::Task<void> AddMember(int id);
    engine::Task<void> AddMember(int id, int rarity);
    engine::Task<void> ClearMembers();
    engine::Task<void> AddExpBook(std::string count);
    engine::Task<void> ReloadData();
    engine::Task<void> ResetData(SkipType skipType = SkipType::None);
    engine::Task<void> AdTest();
    engine::Task<void> JumpLevel(int chapter, int level);
    engine::Task<void> JumpLevel(int chapter, int level, int timelineLevel);
    engine::Task<void> SetForceGuideIndex(int index);
    engine::Task<void> PushTest(int delaySeconds);
    engine::Task<void> AddCommanderExp(int count);
    engine::Task<void> FinishCoreRD();
    engine::Task<void> AddCar(int id);
    engine::Task<void> FinishDailyMission();
    engine::Task<void> ExclusiveBoost(int minutes);
    engine::Task<void> BattleTest(std::string redTeam);
    engine::Task<void> BattleTestConfiguredBlueTeam(std::string blueTeam, std::string redTeam);
    engine::Task<void> SetSynchroLevel(int level);
    engine::Task<void> TeamEquipmentPullFull();

    static constexpr const char* ALREADY_IN_BATTLE = "已在战斗中";
    static constexpr const char* EXCLUSIVE_NOT_STARTED = "专属收集未开始，无法加速";

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> AddMemberAsync(std::string params);
    void Register(engine::Console& console);
    bool m_Registered = false;
};

}  // namespace game
