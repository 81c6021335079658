// The regiment's battle line: the day's three monsters, the challenge on battle field 8 and the
// clear raid, sharing three attempts a day. Its statics are the battle-line state the battle reads
// when it builds and ends a battle of that field; they live for the whole process.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/MonsterSpawnConfig.hpp"
#include "game/data/config/RegimentBattlelineConfig.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class RegimentPanel;
class RegimentBattlelineRewardItem;
class SimpleSkeletonAnimator;
struct RegimentInfo;

// The clear-raid confirmation, a child of the panel.
class RegimentBattlelineClearRaidConfirmPanel : public engine::Component {
public:
    void Show(std::function<void()> callback);
    void OnConfirm();
    void OnCancel();

    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::Button> m_CancelButton;

protected:
    void Awake() override;

private:
    void Wire();

    std::function<void()> m_Callback;
    engine::Subscription m_ConfirmClick, m_CancelClick;
    bool m_Wired = false;
};

class RegimentBattlelinePanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    static constexpr int CLEAR_RAID_COST = 50;  // badges per attempt already made today
    static constexpr int DAILY_ATTEMPTS = 3;
    static constexpr int REWARD_CELLS = 4;

    // The selected monster, 0 to 2; only a toggle turning on sets it.
    static int currentMonsterIndex;
    // The selected monster's id in the live regiment; 0 while none is held at the index.
    static int currentMonsterId();
    // One entry per wave row (level, rarity, attribute rate), positions left 0; built on first use.
    static std::vector<MonsterSpawnConfig>& spawnConfigs();
    static const ConfigList<RegimentBattlelineMonsterConfig>& monsterConfigs();
    // 0 below 1, else count x 50: the first attempt of a day is free.
    static int GetCostByChallengeCount(int challengeCount) { return challengeCount < 1 ? 0 : challengeCount * CLEAR_RAID_COST; }

    // A toggle's handler: on selects the monster and refreshes; off does nothing.
    void SetIndex(bool flag, int index);
    void RefreshAddition();
    void RefreshRewards();
    void RefreshChallengeCount();
    engine::Task<void> OnChallengeButtonClick();
    void OnClearRaidButtonClick();
    engine::Task<void> StartChallenge();
    engine::Task<void> ClearRaid();
    engine::Task<void> FetchInfoAsync();

    std::array<engine::Ref<engine::Toggle>, 3> m_MonsterToggles;
    std::array<engine::Ref<engine::GameObject>, 3> m_MonsterRoots;
    engine::Ref<engine::Button> m_ChallangeButton;
    engine::Ref<engine::Button> m_ClearRaidButton;
    engine::Ref<engine::Text> m_AdditionLabel;
    engine::Ref<engine::Text> m_RestCountLable;
    engine::Ref<engine::Text> m_SnowFoxBadgeText;
    engine::Ref<engine::Text> m_SnowFoxBadgeConfirmText;
    engine::Ref<engine::GameObject> m_FreeTips;
    engine::Ref<engine::GameObject> m_SnowFoxBadgeObject;
    engine::Ref<engine::GameObject> m_RewardItemSpawner;
    std::vector<RegimentBattlelineRewardItem*> m_RewardItems;
    engine::Ref<RegimentBattlelineClearRaidConfirmPanel> m_ClearRaidConfirmPanel;
    std::vector<engine::Ref<SimpleSkeletonAnimator>> m_MonsterAnimators;

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Task<void> ShowAsync();
    engine::Task<void> LoadMonstersAsync();
    // The live regiment; the panel keeps no copy of it.
    static RegimentInfo* info();

    std::array<engine::Tween, 3> m_Tweens;
    std::vector<engine::Subscription> m_Listeners;
};

// The battle line's sub-panel tree under the hub's sub-panels.
void BuildRegimentBattlelinePanel(engine::GameObject* subPanels);

}  // namespace game
