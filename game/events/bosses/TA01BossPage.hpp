// The boss page of timed activity 01: the difficulty and the boss additions chosen, the points they
// are worth, the challenge, and the boss team and attribute context the battle of field 101 reads.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/data/AttributeOverrideData.hpp"
#include "game/data/CharacterTeam.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/events/bosses/BossItemReward.hpp"
#include "game/events/core/TimedActivity01Data.hpp"
#include "game/ui/UIPageBase.hpp"

namespace engine {
class Button;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace game {

class TA01BossPage;

struct TA01BossDifficultyConfig {
    TA01BossDifficulty difficulty{};
    int rarity = 0;
    int point = 0;
};
BOOST_DESCRIBE_STRUCT(TA01BossDifficultyConfig, (), (difficulty, rarity, point))

// The rows of one type, in table order, are its levels.
struct TA01BossAdditionConfig {
    AttributeType additionType{};
    int additionValue = 0;
    int point = 0;
};
BOOST_DESCRIBE_STRUCT(TA01BossAdditionConfig, (), (additionType, additionValue, point))

class TA01BossDifficultyToggleItem : public engine::Component {
public:
    static constexpr const char* DIFFICULTY = "DifficultyLabel";
    static constexpr const char* POINT = "PointCountLabel";

    const std::shared_ptr<TA01BossDifficultyConfig>& config() const { return m_Config; }
    void SetConfig(std::shared_ptr<TA01BossDifficultyConfig> config);
    engine::Toggle* toggle();
    engine::Event<TA01BossDifficultyToggleItem*> onSelected;

private:
    engine::Ref<engine::Text> m_DifficultyLabel;
    engine::Ref<engine::Text> m_PointCountLabel;
    std::shared_ptr<TA01BossDifficultyConfig> m_Config;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Subscription m_ToggleListener;
};

class TA01BossAdditionToggleItem : public engine::Component {
public:
    static constexpr const char* VALUE = "AdditionValueLabel";
    static constexpr const char* POINT = "PointCountLabel";

    const std::shared_ptr<TA01BossAdditionConfig>& config() const { return m_Config; }
    // Null: a cell without its level, off and inert.
    void SetConfig(std::shared_ptr<TA01BossAdditionConfig> config);
    engine::Toggle* toggle();
    engine::Event<TA01BossAdditionToggleItem*, bool> onStatusChanged;

private:
    engine::Ref<engine::Text> m_AdditionValueLabel;
    engine::Ref<engine::Text> m_PointCountLabel;
    std::shared_ptr<TA01BossAdditionConfig> m_Config;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Subscription m_ToggleListener;
};

// One attribute's levels.
class TA01BossAdditionItem : public engine::Component {
public:
    static constexpr const char* TITLE = "TitleLabel";
    static constexpr int TOGGLE_COUNT = 3;

    void Init(AttributeType additionType);
    void OnToggleItemStatusChanged(TA01BossAdditionToggleItem* cell, bool isSelected);
    const std::vector<engine::Ref<TA01BossAdditionToggleItem>>& toggleItems() const { return m_ToggleItems; }
    AttributeType additionType() const { return m_AdditionType; }

protected:
    void Awake() override;

private:
    TA01BossPage* bossPage();

    engine::Ref<engine::Text> m_TitleLabel;
    std::vector<engine::Ref<TA01BossAdditionToggleItem>> m_ToggleItems;
    AttributeType m_AdditionType{};
    engine::Ref<TA01BossPage> m_BossPage;
    std::vector<engine::Subscription> m_Listeners;
};

class TA01BossPage : public UIPageBase {
public:
    static constexpr int HELP_POINT = 409018;
    static constexpr int ADDITION_TYPE_COUNT = 5;
    static constexpr const char* TIME_LABEL = "TimeLabel";
    static constexpr const char* CHALLENGE = "ChallengeButton";
    static constexpr const char* DIFFICULTIES = "Difficulties";
    static constexpr const char* ADDITIONS = "Additions";
    static constexpr const char* EXPECT_POINT = "ExpectPointCountLabel";

    // The boss team by slot: 41001, 81001 and 60008 on slots 1, 4 and 5, refilled at every set-up.
    static inline CharacterTeam bossTeam{};
    // The challenge's one item reward, its count set to the expected points at every start.
    static inline std::vector<Reward> rewards = {ItemReward(HELP_POINT, 1)};
    // Everyone of the challenge counts as level 200.
    static inline std::shared_ptr<AttributeOverrideData> attributeOverrideData =
        MemberLevelOverride(200);
    static const std::vector<std::shared_ptr<TA01BossDifficultyConfig>>& difficultyConfigs();
    static const std::vector<std::shared_ptr<TA01BossAdditionConfig>>& additionConfigs();
    // The points of `difficulty` with `additions` (an entry without its table row counts 0).
    static int ExpectPoint(TA01BossDifficulty difficulty, const std::map<AttributeType, int>& additions);
    static void FillBossTeam();
    static void Reset();

    void RefreshExpectPoint();
    void OnDifficultyToggleItemSelected(TA01BossDifficultyToggleItem* cell);
    engine::Task<void> Challenge();
    // The start action of a confirmed boss battle.
    void OnChallengeStarted();
    int expectTotalPoint() const { return m_ExpectTotalPoint; }
    const std::vector<engine::Ref<TA01BossDifficultyToggleItem>>& difficultyItems() const { return m_DifficultyItems; }
    const std::vector<engine::Ref<TA01BossAdditionItem>>& additionItems() const { return m_AdditionItems; }

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    void BuildContent();

    engine::Ref<engine::Text> m_TimeLabel;
    engine::Ref<engine::Button> m_ChallengeButton;
    engine::Ref<engine::Text> m_ChallengeButtonLabel;
    engine::Ref<engine::ToggleGroup> m_DifficultyToggleGroup;
    std::vector<engine::Ref<TA01BossDifficultyToggleItem>> m_DifficultyItems;
    std::vector<engine::Ref<TA01BossAdditionItem>> m_AdditionItems;
    engine::Ref<engine::Text> m_ExpectPointCountLabel;
    int m_ExpectTotalPoint = 0;
    std::vector<engine::Subscription> m_Listeners;
};

}  // namespace game
