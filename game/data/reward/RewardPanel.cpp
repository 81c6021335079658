/*
 * Shows rewards in a popup and, once it hides, grants the vehicles among them one at a time.
 * Setting the rewards and loading the cell template run independently: both end in SpawnCells,
 * which does nothing until the template is there, so the later of the two fills the list. OnHide
 * takes the vehicles out of the panel and passes them to a free coroutine. ShowThenApplyAsync adds
 * the local update of the other rewards to this cycle.
 */
#include "game/data/reward/RewardPanel.hpp"

#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "game/driving/garage/CarInfoPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

engine::Task<void> RewardPanel::ShowThenApplyAsync(std::vector<Reward> rewards,
                                                   std::vector<std::shared_ptr<ItemDataBase>> items) {
    // The hide callback runs after this coroutine has ended, so it shares ownership of the items
    // and holds its own copy of the rewards.
    auto received = std::make_shared<std::vector<std::shared_ptr<ItemDataBase>>>(std::move(items));
    engine::Task<RewardPanel*> show = UIManager::ShowAsync<RewardPanel>(true);
    RewardPanel* panel = co_await std::move(show);
    if (panel) {
        panel->SetRewards(rewards);
        // False gives one closing message in place of a hint per gain, as the popup has already
        // listed them.
        UIPanelExtension::OnHideStarted(panel, [rewards, received] { Reward::ApplyLocal(rewards, received.get(), false); });
    } else {
        // Without a panel no hide will ever come to trigger the callback, so the rewards are
        // applied here.
        Reward::ApplyLocal(rewards, received.get(), false);
    }
}

namespace {

// Grants each car in turn, waiting until its panel has closed before the next. Not a member: the
// grants go on while the popup is hidden or released.
engine::Task<void> GrantCarsAsync(std::vector<Reward> cars) {
    // `cars` is a by-value parameter and lives in the coroutine frame, which keeps these
    // references valid across the waits.
    for (const Reward& car : cars) {
        auto show = UIManager::ShowAsync<CarInfoPanel>(true);
        CarInfoPanel* panel = co_await show;
        if (!panel) continue;
        panel->SetCarId(car.itemId, false);
        // The panel may be destroyed while this loop waits, so a Ref is tested every frame instead
        // of the raw pointer.
        engine::Ref<CarInfoPanel> shown(panel);
        while (shown && shown->IsShow()) co_await engine::NextFrameAsync();
    }
}

}  // namespace

// Replaces the previous content, vehicles included. Gold and two cars give three cells and two
// entries in m_CarRewards.
RewardPanel* RewardPanel::SetRewards(std::vector<Reward> rewards) {
    m_Rewards = std::move(rewards);
    m_CarRewards.clear();
    for (const Reward& reward : m_Rewards)
        if (reward.rewardType == RewardType::车辆) m_CarRewards.push_back(reward);
    SpawnCells();
    return this;
}

RewardPanel* RewardPanel::SetTitle(const std::string& title) {
    if (auto* label = m_TitleLabel.Get()) label->SetText(title);
    return this;
}

// Cells that no longer exist are skipped, so after a loss an index here may not match the index of
// the reward.
std::vector<RewardItem*> RewardPanel::cells() const {
    std::vector<RewardItem*> list;
    for (const auto& cell : m_Cells)
        if (cell) list.push_back(cell.Get());
    return list;
}

void RewardPanel::SpawnCells() {
    // Before the template arrives the rewards wait; the load fills them in.
    if (!m_TemplateLoaded || !m_CellSpawner) return;
    std::vector<RewardItem*> spawned;
    m_CellSpawner->Spawn<RewardItem>(static_cast<int>(m_Rewards.size()), &spawned);
    m_Cells.assign(spawned.begin(), spawned.end());
    // Cell i shows reward i. A reward with a count of 0 or less still takes up a cell, which then
    // hides itself.
    for (std::size_t i = 0; i < spawned.size(); ++i) spawned[i]->SetReward(m_Rewards[i]);
}

engine::Task<void> RewardPanel::LoadCellTemplateAsync() {
    auto load = engine::Content::LoadAssetAsync(RewardItem::ADDRESS);
    auto result = co_await load;
    if (!result.Succeeded()) {
        engine::Log::Error("RewardPanel: the cell template " + std::string(RewardItem::ADDRESS) + " is missing");
        co_return;
    }
    // The spawner needs its prefab before the flag opens the way for SpawnCells. After a failed
    // load the flag stays false and no cells appear, but the vehicles are still granted on hide.
    if (m_CellSpawner) m_CellSpawner->SetPrefab(result.value);
    m_TemplateLoaded = true;
    SpawnCells();
}

void RewardPanel::OnAwake() {
    engine::GameObject* window = GetGameObject()->Find("Window");
    m_TitleLabel = window->Find("Title")->GetComponent<engine::Text>();
    m_CellSpawner = window->Find("List")->GetComponent<PrefabSpawner>();
    auto* close = window->Find("CloseButton")->GetComponent<engine::Button>();
    m_CloseListener = close->onClick.AddListener([this] { HideSelf(); });
    // Started last because the load hands its result to m_CellSpawner, which must have been found
    // by then.
    LoadCellTemplateAsync().Forget();
}

void RewardPanel::OnShow() {
    UIPanelBase::OnShow();
    // Runs on every show, so a title of one's own has to be set after the popup is shown.
    SetTitle(StringExtensions::Translate("获得奖励"));
}

void RewardPanel::OnHide() {
    UIPanelBase::OnHide();
    // Taken, so a popup shown again without new content cannot grant the same cars twice.
    std::vector<Reward> cars = std::move(m_CarRewards);
    // A moved-from vector has no guaranteed content; clearing it makes sure that it is empty.
    m_CarRewards.clear();
    if (cars.empty()) return;
    GrantCarsAsync(std::move(cars)).Forget();
}

namespace {

void BuildRewardPanel(engine::GameObject* root) {
    engine::GameObject* window = MakeWindow(root, {900, 600});
    // The title above the list of rewards, the button below it.
    MakeLabel("Title", window, "")->GetRectTransform()->SetAnchoredPosition({0, 260});
    engine::GameObject* list = engine::GameObject::CreateUI("List", window);
    list->GetRectTransform()->SetSizeDelta({800, 400});
    list->AddComponent<PrefabSpawner>();
    MakeButton("CloseButton", window, StringExtensions::Translate("确定"))->GetRectTransform()->SetAnchoredPosition({0, -250});
}

}  // namespace

void RegisterRewardPanelContent() {
    // Registers the cell under the address that LoadCellTemplateAsync asks for; without it the
    // popup opens with no cells.
    engine::Content::Register(RewardItem::ADDRESS,
                              [](engine::GameObject* parent) { return RewardItem::Create(parent)->GetGameObject(); });
    RegisterPanelContent<RewardPanel>(BuildRewardPanel);
}

}  // namespace game
