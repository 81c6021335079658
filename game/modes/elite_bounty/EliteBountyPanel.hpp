// The elite bounty: the list sub-panel of the battle entrance, the cloud calls of the week's bounties,
// and the enemy team and boss wave of the tracked bounty that the field-11 battle fights.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterTeam.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/modes/elite_bounty/EliteBountyConfigs.hpp"
#include "game/modes/elite_bounty/EliteBountyData.hpp"
#include "game/net/RewardResponse.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

struct CharacterData;
class EliteBountyItem;

class EliteBountyPanel : public UISubPanelBase {
public:
    static constexpr int REFRESH_COST = 200;  // snow-fox badges per re-deal
    static constexpr int WEEKLY_REWARD_LIMIT = 3;

    // "fetchData": the week's bounties into the game data.
    static engine::Task<void> FetchDataAsync();
    // The paid re-deal; stops after the balance hint without 200 badges.
    static engine::Task<void> RefreshBountyAsync();
    static engine::Task<void> TrackBountyAsync(int position);
    static engine::Task<void> CancelTrackAsync();
    // Reports the won boss wave: the rewards on success; none after showing the reply's error.
    static engine::Task<std::optional<RewardResponse>> FinishBattle();
    // Copies `data` into the game data's record (never replaced) and drops both caches.
    static void SetEliteBountyData(const EliteBountyData& data);

    static const ConfigList<EliteMonsterConfig>& eliteConfigs();
    static const ConfigList<EliteBountySpawnConfig>& spawnConfigs();
    // By bounty position; built on first use after new data.
    static const std::map<int, std::shared_ptr<CharacterTeam>>& eliteTeamDict();
    static const std::map<int, std::shared_ptr<MonsterSpawnConfig>>& bossSpawnConfigDict();
    // The tracked bounty's six members and boss wave; null when nothing is tracked.
    static std::shared_ptr<CharacterTeam> trackedElites();
    static std::shared_ptr<MonsterSpawnConfig> trackedBossSpawnConfig();
    static EliteBountySpawnConfig* FindSpawnConfig(int index);
    static std::shared_ptr<CharacterData> GenerateEliteData(const EliteMonsterConfig& config);
    // The boss wave of a bounty of `difficulty`: rate and rarity by difficulty, level 300, the boss fifth.
    static MonsterSpawnConfig BossSpawnConfig(int bossId, int difficulty);
    static void Reset();

    // The attribute context of field 11 (the bounty's enemies and the player's slots).
    static inline std::shared_ptr<AttributeOverrideData> attributeOverrideData =
        std::make_shared<AttributeOverrideData>();
    // Built lazily; tests and the debug console may fill them.
    static inline std::optional<std::map<int, std::shared_ptr<CharacterTeam>>> m_EliteTeamDict;
    static inline std::optional<std::map<int, std::shared_ptr<MonsterSpawnConfig>>> m_BossSpawnConfigDict;

    // The weekly label, "本周奖励获得次数" with the count up to 3, then every item.
    void RefreshPanel();
    engine::Task<void> OnRefreshButton();
    const std::vector<EliteBountyItem*>& items() const { return m_Items; }

    engine::Button* m_RefreshButton = nullptr;
    engine::Text* m_WeeklyCountLabel = nullptr;
    engine::GameObject* m_ItemRoot = nullptr;  // the items are made under it, one per bounty

protected:
    void OnInit() override;
    void OnShow() override;

private:
    EliteBountyData* m_Data = nullptr;
    std::vector<EliteBountyItem*> m_Items;
    engine::Subscription m_RefreshClick;
};

}  // namespace game
