/*
 * Runs what the closing screens of a battle share: a countdown on two timers, the reward blocks
 * with their cells, and the title's opening. The reward area looks its blocks up by name in Find,
 * and the Show methods then switch and fill them, passing over a block that was not found. The
 * battle's loot is shown first; FirstPassAsync adds its own block once the backend has answered.
 * Rows of cells grow but never shrink, so spare cells are kept and emptied.
 */
#include "game/progression/battle_end/BattleEndScreen.hpp"

#include <string>

#include <boost/describe/class.hpp>

#include "engine/async/Waits.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/battle_end/BattleRewardItem.hpp"

namespace game {

namespace {

struct FirstPassRequest {
    std::string command = "calculateRewards";
    int chapter = 0;
    int level = 0;
    bool isInBattle = true;
    bool isFirstPass = true;
};
// A field added to the struct must be listed here too, or reflection does not see it.
BOOST_DESCRIBE_STRUCT(FirstPassRequest, (), (command, chapter, level, isInBattle, isFirstPass))

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

// Cells side by side from the left of their block.
constexpr float CELL_STEP = 130;
void PlaceInRow(engine::GameObject* cell, std::size_t index) {
    // Cell 0 sits at -390, cell 3 at 0 and cell 6 at 390, so a row of seven is centred on its
    // block and an eighth goes on to 520.
    cell->GetRectTransform()->SetAnchoredPosition({-390 + CELL_STEP * static_cast<float>(index), 0});
}

}  // namespace

void BattleEndCountdown::Start(int from, std::function<void(int)> onTick, std::function<void()> onZero) {
    // A restart first drops the timers and callbacks of the run before it.
    Stop();
    m_Value = from;
    m_OnTick = std::move(onTick);
    m_OnZero = std::move(onZero);
    m_Running = true;
    // A start from 3 reports 2, 1 and 0 after 1.5, 2.5 and 3.5 s; the start value itself is not
    // reported. Both timers capture this object, so it must stay at its address while they run.
    m_Delay = engine::Timer::Once(engine::TimeKind::Unscaled, FIRST_DELAY, [this] {
        m_Every = engine::Timer::Every(engine::TimeKind::Unscaled, 1.0f, [this](std::int64_t) { Tick(); });
    });
}

void BattleEndCountdown::Tick() {
    if (!m_Running) return;
    --m_Value;
    if (m_OnTick) m_OnTick(m_Value);
    // The test is for 0 or less, so a start from 0 also ends at its first tick.
    if (m_Value > 0) return;
    // Stop clears the callback, so it is moved out first. Stopping before the call lets the
    // callback start a new countdown without having it stopped again here.
    std::function<void()> onZero = std::move(m_OnZero);
    Stop();
    if (onZero) onZero();
}

void BattleEndCountdown::Stop() {
    m_Running = false;
    m_Delay.Dispose();
    m_Every.Dispose();
    m_OnTick = nullptr;
    m_OnZero = nullptr;
}

void BattleRewardArea::Find(engine::GameObject* screen) {
    m_RewardObject = screen->Find("RewardObject");
    if (!m_RewardObject) return;
    m_BattleRewardObject = m_RewardObject->Find("BattleRewards");
    m_FirstPassRewardObject = m_RewardObject->Find("FirstPassRewards");
    m_NormalRewardObject = m_RewardObject->Find("NormalRewards");
}

void BattleRewardArea::Build(engine::GameObject* screen) {
    engine::GameObject* area = engine::GameObject::CreateUI("RewardObject", screen);
    area->GetRectTransform()->SetAnchoredPosition({0, 60});
    // The battle and plain blocks share a height because showing one hides the other. Build keeps
    // no references, so Find must run on the screen afterwards.
    const std::pair<const char*, float> blocks[] = {{"BattleRewards", 80}, {"FirstPassRewards", -70}, {"NormalRewards", 80}};
    for (const auto& [block, y] : blocks) {
        engine::GameObject* go = engine::GameObject::CreateUI(block, area);
        go->GetRectTransform()->SetAnchoredPosition({0, y});
        go->SetActive(false);
    }
}

void BattleRewardArea::SetAreaActive(bool active) { SetActive(m_RewardObject, active); }

void BattleRewardArea::ShowBattleRewards(const std::vector<BattleReward>& rewards) {
    SetActive(m_NormalRewardObject, false);
    // This hides the first-pass block, so ShowFirstPassRewards has to come after this method and
    // not before.
    SetActive(m_FirstPassRewardObject, false);
    SetActive(m_BattleRewardObject, !rewards.empty());
    // The cells are filled for an empty list too, which clears what an earlier battle left in
    // them.
    if (m_BattleRewardObject) ShowBattleRewardCells(m_BattleRewardObject.Get(), m_BattleRewardItems, rewards);
}

void BattleRewardArea::ShowFirstPassRewards(const std::vector<BattleReward>& rewards) {
    SetActive(m_FirstPassRewardObject, !rewards.empty());
    if (m_FirstPassRewardObject) ShowBattleRewardCells(m_FirstPassRewardObject.Get(), m_FirstPassRewardItems, rewards);
}

void BattleRewardArea::ShowPlainRewards(const std::vector<Reward>& rewards) {
    SetActive(m_BattleRewardObject, false);
    SetActive(m_FirstPassRewardObject, false);
    SetActive(m_NormalRewardObject, true);
    // The copy lets RefillPlainRewards fill the cells again without the caller's list.
    m_PlainRewards = rewards;
    if (m_NormalRewardObject) ShowRewardCells(m_NormalRewardObject.Get(), m_RewardItems, rewards);
}

void BattleRewardArea::RefillPlainRewards() {
    if (m_NormalRewardObject && m_NormalRewardObject->ActiveSelf())
        ShowRewardCells(m_NormalRewardObject.Get(), m_RewardItems, m_PlainRewards);
}

// The area is a plain pointer used after the waits, so it must live as long as the owner that ends
// the task.
engine::Task<void> BattleRewardArea::FirstPassAsync(BattleRewardArea* area, const engine::Object* owner,
                                                    engine::Ref<BattleExecuter> executer) {
    co_await engine::BindTo(owner);
    // The controller has just raised the top level: the backend must have it before it is asked.
    auto uploaded = engine::WaitUntilAsync([] { return BattleExecuter::levelUploadsInFlight() == 0; });
    co_await uploaded;
    FirstPassRequest request;
    // Progress is read after the uploads have finished, so the request names the level as it
    // stands then.
    if (const GameData* data = GameData::current.get()) {
        request.chapter = data->topChapter;
        request.level = data->topLevel;
    }
    auto call = TcbUtil::CallFunctionAsync<std::vector<BattleReward>>("battle", request, false, false);
    auto reply = co_await call;
    if (!reply.succeed()) co_return;
    // The controller may be gone by the time the answer comes; the rewards are then shown but
    // added to no totals. Append also leaves out commander energy, whereas the block shows the
    // answer as it came.
    if (executer) BattleReward::Append(executer->totalRewards, reply.data);
    area->ShowFirstPassRewards(reply.data);
}

void ShowBattleRewardCells(engine::GameObject* root, std::vector<BattleRewardItem*>& cells,
                           const std::vector<BattleReward>& rewards) {
    // With 2 cells and 4 rewards, cells 2 and 3 are made; a later call with 1 reward empties cells
    // 1 to 3. The vector must belong to this root, since its size gives the next cell's place.
    while (cells.size() < rewards.size()) {
        cells.push_back(BattleRewardItem::Create(root));
        PlaceInRow(cells.back()->GetGameObject(), cells.size() - 1);
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i]->SetReward(i < rewards.size() ? std::optional<BattleReward>(rewards[i]) : std::nullopt);
}

void ShowRewardCells(engine::GameObject* root, std::vector<RewardItem*>& cells, const std::vector<Reward>& rewards) {
    while (cells.size() < rewards.size()) {
        cells.push_back(RewardItem::Create(root));
        PlaceInRow(cells.back()->GetGameObject(), cells.size() - 1);
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i]->SetReward(i < rewards.size() ? std::optional<Reward>(rewards[i]) : std::nullopt);
}

void PlayResultOpening(engine::Animator* animator, engine::ParticleSystem* particles, float* titleDisplacement,
                       const engine::Object* owner) {
    if (animator) animator->Play("Show", 0, 0);
    if (particles) particles->Play();
    // The value is set at once, because the tween waits 0.2 s before it moves anything. The tween
    // keeps the pointer for 0.7 s, so the float must live as long as the owner.
    if (!titleDisplacement) return;
    *titleDisplacement = 0.5f;
    engine::Tweens::To([titleDisplacement] { return *titleDisplacement; },
                       [titleDisplacement](float v) { *titleDisplacement = v; }, 0.0f, 0.5f)
        .SetDelay(0.2f)
        .SetTarget(owner);
}

}  // namespace game
