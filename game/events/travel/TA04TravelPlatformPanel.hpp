// The travel platform of event TA04: seven level points of which one more opens every two days, the
// day's battle of field 103 against a drawn enemy line-up (the collect game once it is won), the
// mission view and the friend view sliding in beside the map. The battle core and the formation
// panel read the attribute context and today's level.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/text/Time.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterTeam.hpp"
#include "game/events/missions/EventMissionConfigs.hpp"
#include "game/events/travel/TA04TravelBattleSpawnConfig.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace engine {
class Button;
class TextBase;
}  // namespace engine

namespace game {

class RedDot;
class TA04MissionItem;
class TA04TravelLevelPoint;
class TA04TravelFriendScrollView;

class TA04TravelPlatformPanel : public UIPanelBaseWithExtra {
public:
    static constexpr int FRIEND_SUPPORT_ADDITION = 100;  // percent per received support
    static constexpr int DIMENSION_CRISTAL = 409039;
    static constexpr int LEVEL_COUNT = 7;
    static constexpr int ENEMY_LEVEL = 200;
    static constexpr int ENEMY_RARITY = 15;
    static constexpr float VIEW_OFFSET = 720;
    static constexpr float SLIDE_SECONDS = 0.25f;

    static constexpr const char* POINT_COUNT_LABEL = "Window/PointCountLabel";
    static constexpr const char* MAP_RECT = "Window/MapRect";
    static constexpr const char* REWARD_RECT = "Window/RewardRect";
    static constexpr const char* FRIEND_RECT = "Window/FriendRect";
    static constexpr const char* LEVEL_POINT_ROOT = "Window/MapRect/LevelPoints";
    static constexpr const char* BATTLE_BUTTON = "Window/MapRect/BattleButton";
    static constexpr const char* COLLECT_BUTTON = "Window/MapRect/CollectButton";
    static constexpr const char* REWARD_BUTTON = "Window/MapRect/RewardButton";
    static constexpr const char* FRIEND_BUTTON = "Window/MapRect/FriendButton";
    static constexpr const char* REWARD_BACK_BUTTON = "Window/RewardRect/BackButton";
    static constexpr const char* FRIEND_BACK_BUTTON = "Window/FriendRect/BackButton";
    static constexpr const char* DAILY_ROOT = "Window/RewardRect/Daily";
    static constexpr const char* ACHIEVEMENT_ROOT = "Window/RewardRect/Achievement";
    static constexpr const char* ATTR_ADDITION_LABEL = "Window/FriendRect/AttrAdditionLabel";
    static constexpr const char* FRIEND_SCROLL_VIEW = "Window/FriendRect/FriendScrollView";

    // The attribute context of field 103 battles: member level 200, nothing else overridden.
    static inline std::shared_ptr<AttributeOverrideData> attributeOverrideData = [] {
        auto data = std::make_shared<AttributeOverrideData>();
        data->memberLevel = ENEMY_LEVEL;
        return data;
    }();
    // The level open now, 0 to 6, as UpdateLevelIndex last set it (the battle core reads it when
    // it reports a won battle).
    static inline int currentLevelIndex = 0;
    // Level k opens 2k days after `start`; 0 before the start, 6 from day 12 on.
    static int CalculateLevelIndex(const engine::text::DateTime& now, const engine::text::DateTime& start);
    // currentLevelIndex from the device clock and the TA04 duration; returns it.
    static int UpdateLevelIndex();

    static bool CheckRedDot();
    static bool CheckRewardRedDot();
    static bool CheckMissionRedDot(const TA04MissionConfig& config);
    static bool CheckFriendRedDot() { return false; }

    static const std::vector<std::shared_ptr<TA04MissionConfig>>& dailyConfigs();
    static const std::vector<std::shared_ptr<TA04MissionConfig>>& achievementConfigs();
    static const std::vector<std::shared_ptr<TA04TravelBattleSpawnConfig>>& battleSpawnConfigs();
    // The enemy line-up must be drawn: none stored, or every slot empty.
    static bool CheckEnemyEmpty(const CharacterTeam& datas);
    static bool NeedsLineUp();
    // A level 200, rarity 15 enemy of character `id`; null (logged) for an id without a config.
    static std::shared_ptr<CharacterData> GetEnemy(int id);
    // The day's battle's stage under `layer` (made on first use): at the phone canvas's scale, as the
    // main field's stage, so walks and shots in world units cross the field in their time.
    static engine::Transform* BattleStage(engine::Transform* layer);
    // Draws one row of the line-up table into TA04Data.battleEnemies; false (logged) for an empty table.
    static bool SpawnEnemys();
    static void DailyRefresh();
    // The random source of the line-up draw.
    static inline std::mt19937 s_Random{std::random_device{}()};
    static void Reset();

    void ShowMap();
    void ShowReward();
    void ShowFriend();
    engine::Task<void> Battle();
    void Collect();
    void RefreshMapRect();
    void RefreshRewardRect();
    engine::Task<void> RefreshFriendRect();
    void MissionStatusChanged(TA04MissionType type);

    const std::vector<TA04TravelLevelPoint*>& levelPoints() const { return m_LevelPoints; }
    const std::vector<engine::Ref<TA04MissionItem>>& dailyItems() const { return m_DailyItems; }
    const std::vector<engine::Ref<TA04MissionItem>>& achievementItems() const { return m_AchievementItems; }
    // The confirm step of the formation panel: draws a line-up when needed and reports the start.
    void OnBattleConfirm();

protected:
    void OnAwake() override;
    void OnShow() override;
    void OnHide() override;
    void OnRefresh() override;

private:
    void SlideTo(float map, float friendX, float reward, bool tween);

    engine::Ref<engine::TextBase> m_PointCountLabel;
    engine::Ref<engine::RectTransform> m_MapRect, m_RewardRect, m_FriendRect;
    engine::Ref<engine::Button> m_BattleButton, m_CollectButton, m_RewardButton, m_FriendButton;
    engine::Ref<engine::Button> m_RewardBackButton, m_FriendBackButton;
    engine::Ref<RedDot> m_BattleRedDot, m_RewardRedDot, m_FriendRedDot;
    engine::Ref<engine::GameObject> m_DailySpawner, m_AchievementSpawner;
    engine::Ref<TA04TravelFriendScrollView> m_FriendScrollView;
    engine::Ref<engine::TextBase> m_AttrAdditionLabel;
    std::vector<TA04TravelLevelPoint*> m_LevelPoints;
    std::vector<engine::Ref<TA04MissionItem>> m_DailyItems, m_AchievementItems;
    std::vector<engine::Subscription> m_Clicks;
    engine::Disposable m_ItemDataChangedListener;
    engine::Disposable m_DailyAction;  // the 00:00:00 line-up reset, held by this panel
    engine::Subscription m_PageMissionListener, m_ItemMissionListener;
};

}  // namespace game
