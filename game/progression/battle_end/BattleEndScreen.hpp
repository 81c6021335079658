// What the screens that close a battle share: the once-a-second countdown, the reward area with its
// battle-loot, first-pass and plain blocks, and the title's opening effect.
#pragma once

#include <functional>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/Particles.hpp"
#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/progression/battle_end/BattleReward.hpp"

namespace game {

class BattleExecuter;
class BattleRewardItem;
class RewardItem;

// Counts down once a second on unscaled time, the first tick 1.5 s after the start (a second's
// interval delayed by half a second). The tick that reaches 0 stops it before `onZero` runs.
class BattleEndCountdown {
public:
    static constexpr float FIRST_DELAY = 0.5f;
    void Start(int from, std::function<void(int left)> onTick, std::function<void()> onZero);
    void Stop();
    bool running() const { return m_Running; }
    int value() const { return m_Value; }

private:
    void Tick();

    engine::Disposable m_Delay;
    engine::Disposable m_Every;
    std::function<void(int)> m_OnTick;
    std::function<void()> m_OnZero;
    int m_Value = 0;
    bool m_Running = false;
};

// The "RewardObject" of a result screen: "BattleRewards" (the battle's loot), "FirstPassRewards" and
// "NormalRewards" (plain rewards), each the root of its cells.
struct BattleRewardArea {
    // Finds the blocks under `screen`.
    void Find(engine::GameObject* screen);
    // Builds them under `screen`.
    static void Build(engine::GameObject* screen);

    void SetAreaActive(bool active);
    // The battle block with one cell per reward, hidden for none; the first-pass and plain blocks hidden.
    void ShowBattleRewards(const std::vector<BattleReward>& rewards);
    // Shown with one cell per reward, hidden for none.
    void ShowFirstPassRewards(const std::vector<BattleReward>& rewards);
    // The plain block shown with one cell per reward; the battle and first-pass blocks hidden.
    void ShowPlainRewards(const std::vector<Reward>& rewards);
    // Fills the plain cells again as the screen shows: a plain cell made while it was hidden finds its
    // parts only then.
    void RefillPlainRewards();
    // Asks "calculateRewards" for the stored top level's first pass: a success merges into the
    // controller's totals and fills the first-pass block; an empty or failed answer leaves it hidden.
    static engine::Task<void> FirstPassAsync(BattleRewardArea* area, const engine::Object* owner,
                                             engine::Ref<BattleExecuter> executer);

    engine::Ref<engine::GameObject> m_RewardObject;
    engine::Ref<engine::GameObject> m_BattleRewardObject;
    engine::Ref<engine::GameObject> m_FirstPassRewardObject;
    engine::Ref<engine::GameObject> m_NormalRewardObject;
    std::vector<BattleRewardItem*> m_BattleRewardItems;
    std::vector<BattleRewardItem*> m_FirstPassRewardItems;
    std::vector<RewardItem*> m_RewardItems;
    std::vector<Reward> m_PlainRewards;
};

// One cell per reward under `root`: made as needed, reused, the rest hidden.
void ShowBattleRewardCells(engine::GameObject* root, std::vector<BattleRewardItem*>& cells,
                           const std::vector<BattleReward>& rewards);
void ShowRewardCells(engine::GameObject* root, std::vector<RewardItem*>& cells, const std::vector<Reward>& rewards);

// Puts a screen's element at (x, y) from the centre; returns the component.
template <class C>
C* PlaceAt(C* element, float x, float y) {
    element->GetGameObject()->GetRectTransform()->SetAnchoredPosition({x, y});
    return element;
}

// The opening of a result screen: "Show" from its start on layer 0, the particles, and the title's
// displacement from 0.5 to 0 in 0.5 s after 0.2 s.
void PlayResultOpening(engine::Animator* animator, engine::ParticleSystem* particles, float* titleDisplacement,
                       const engine::Object* owner);

}  // namespace game
