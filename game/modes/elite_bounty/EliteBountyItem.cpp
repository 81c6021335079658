/*
 * Builds one bounty's widgets in code and fills them from the player's bounty record at the
 * position given by SetPosition. Awake wires the buttons, which call the panel's static cloud
 * calls and then refresh the whole list and the map entrance. RefreshItem does its texts and
 * buttons synchronously and loads the boss figure last, so several refreshes of one item can
 * overlap.
 */
#include "game/modes/elite_bounty/EliteBountyItem.hpp"

#include <algorithm>

#include "engine/ui/Selectable.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/data/GameData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
constexpr int ENERGY_ITEM_A = 501001;
constexpr int ENERGY_ITEM_B = 502001;

// Tracking changes more than the clicked item: the entrance moves and the other items' buttons
// change too, so the whole list is refreshed. Without an open entrance panel there is nothing to
// do.
void RefreshAfterChange() {
    auto* entrance = UIManager::FindPanel<BattleEntrancePanel>();
    if (!entrance) return;
    entrance->UpdateEliteEntrancePosition();
    if (auto* list = entrance->GetGameObject()->GetComponentInChildren<EliteBountyPanel>(true)) list->RefreshPanel();
}
}  // namespace

// Only the two item rewards scale. Difficulty 3 gives counts 1, 3 and 3; difficulty 0, which
// RefreshItem passes when no row is found, gives 1, 0 and 0.
std::vector<Reward> EliteBountyItem::DisplayedRewards(int difficulty) {
    std::vector<Reward> rewards(3);
    rewards[0].rewardType = RewardType::时空能量;
    rewards[1].rewardType = rewards[2].rewardType = RewardType::物品;
    rewards[1].itemId = ENERGY_ITEM_A;
    rewards[2].itemId = ENERGY_ITEM_B;
    for (Reward& r : rewards) r.count = r.rewardType == RewardType::物品 ? difficulty : 1;
    return rewards;
}

EliteBountyItem* EliteBountyItem::Create(engine::GameObject* parent) {
    using engine::GameObject;
    auto place = [](GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); };
    GameObject* go = GameObject::CreateUI("EliteBountyItem", parent);
    go->GetRectTransform()->SetSizeDelta({300, 500});
    GameObject* monsters = GameObject::CreateUI("MonsterRoot", go);
    place(monsters, {0, 150});
    GameObject* danger = GameObject::CreateUI("Danger", go);
    place(danger, {0, 50});
    danger->AddComponent<engine::Image>();
    auto* rarity = danger->AddComponent<RarityItem>();
    GameObject* rewards = GameObject::CreateUI("Rewards", go);
    place(rewards, {0, -50});
    std::vector<RewardItem*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(RewardItem::Create(rewards));
        // The cells sit at x = -95, 0 and 95; being 90 wide they leave gaps of 5.
        place(cells.back()->GetGameObject(), {-95.0f + 95.0f * static_cast<float>(i), 0});
        cells.back()->GetGameObject()->GetRectTransform()->SetSizeDelta({90, 90});
    }
    engine::Button* track = MakeButton("TrackButton", go, StringExtensions::Translate("追踪"));
    engine::Button* cancel = MakeButton("CancelButton", go, StringExtensions::Translate("取消追踪"));
    // Both buttons share one place because RefreshItem shows at most one of them for a list
    // position.
    place(track->GetGameObject(), {0, -180});
    place(cancel->GetGameObject(), {0, -180});
    GameObject* mask = GameObject::CreateUI("CompletedMask", go);
    MakeLabel("Label", mask, StringExtensions::Translate("已完成"));
    mask->SetActive(false);
    // Wired before it wakes: the item is made inactive and activated once complete.
    go->SetActive(false);
    auto* item = go->AddComponent<EliteBountyItem>();
    item->m_MonsterRoot = monsters->GetTransform();
    item->m_DangerItem = rarity;
    item->m_RewardItems = cells;
    item->m_TrackButton = track;
    item->m_CancelButton = cancel;
    item->m_CompletedMask = mask;
    go->SetActive(true);
    return item;
}

void EliteBountyItem::Awake() {
    // Points at the record inside the game data. SetEliteBountyData fills that record in place, so
    // later refreshes read the new deal through the same pointer.
    m_Data = GameData::current ? &GameData::current->eliteBountyData : nullptr;
    if (m_TrackButton) m_TrackClick = m_TrackButton->onClick.AddListener([this] { OnTrackButton().Forget(); });
    if (m_CancelButton) m_CancelClick = m_CancelButton->onClick.AddListener([this] { OnCancelButton().Forget(); });
}

void EliteBountyItem::OnDestroy() {
    MonsterFactory::Despawn(m_Figure);
    m_Figure = nullptr;
}

void EliteBountyItem::SetPosition(int index) {
    m_Index = index;
    RefreshItem().Forget();
}

engine::Task<void> EliteBountyItem::RefreshItem() {
    if (!m_Data) co_return;
    engine::Ref<EliteBountyItem> self(this);
    // A negative index turns into a huge unsigned value, so the size checks below treat it as
    // missing: boss id 0 and no spawn row.
    const auto at = static_cast<std::size_t>(m_Index);
    const int bossId = at < m_Data->bossIds.size() ? m_Data->bossIds[at] : 0;
    const EliteBountySpawnConfig* row =
        at < m_Data->eliteSpawnIndexs.size() ? EliteBountyPanel::FindSpawnConfig(m_Data->eliteSpawnIndexs[at]) : nullptr;

    // The texts first, so a figure still loading never leaves them stale.
    const auto& teams = EliteBountyPanel::eliteTeamDict();
    if (auto team = teams.find(m_Index); team != teams.end() && m_TeamAdditionDisplay)
        m_TeamAdditionDisplay->SetTeam(*team->second);
    if (m_DangerItem) {
        m_DangerItem->GetGameObject()->SetActive(row != nullptr);
        if (row) m_DangerItem->SetRarity(row->difficulty);
    }
    const std::vector<Reward> rewards = DisplayedRewards(row ? row->difficulty : 0);
    // Cells beyond the reward list are given no reward, so the number of cells need not match the
    // three rewards.
    for (std::size_t i = 0; i < m_RewardItems.size(); ++i)
        m_RewardItems[i]->SetReward(i < rewards.size() ? std::optional<Reward>(rewards[i]) : std::nullopt);
    const bool completed = std::find(m_Data->completedIndexs.begin(), m_Data->completedIndexs.end(), m_Index) !=
                           m_Data->completedIndexs.end();
    if (m_CompletedMask) m_CompletedMask->SetActive(completed);
    // Only one bounty can be tracked. With position 2 tracked, item 2 shows cancel and the others
    // show neither button; with -1, each item not yet completed shows track. A completed item
    // shows neither.
    if (m_TrackButton) m_TrackButton->GetGameObject()->SetActive(!completed && m_Data->trackedIndex == -1);
    if (m_CancelButton) m_CancelButton->GetGameObject()->SetActive(!completed && m_Data->trackedIndex == m_Index);

    // An unchanged boss keeps its figure, so refreshing the buttons does not reload it. m_BossId
    // starts at 0, hence an item without a boss spawns nothing at first.
    if (bossId == m_BossId || !m_MonsterRoot) co_return;
    MonsterFactory::Despawn(m_Figure);
    m_Figure = nullptr;
    // Recorded before the await so that an overlapping refresh for the same boss leaves at the
    // check above instead of spawning a second figure.
    m_BossId = bossId;
    auto spawn = MonsterFactory::Spawn(MonsterFactory::FindMonsterConfig(bossId), m_MonsterRoot);
    SimpleSkeletonAnimator* figure = co_await spawn;
    // The item may be gone, or m_BossId may name another boss by the time the load ends; this
    // figure is then unwanted and belongs to nobody else, so it is despawned.
    if (!self || m_BossId != bossId) {
        MonsterFactory::Despawn(figure);
        co_return;
    }
    m_Figure = figure;
    if (m_Figure) m_Figure->Play(AnimationType::Idle, 1);
}

engine::Task<void> EliteBountyItem::OnTrackButton() {
    auto track = EliteBountyPanel::TrackBountyAsync(m_Index);
    co_await track;
    // Runs after a refused or failed call as well. Nothing after the await touches this item, so
    // no check that it still exists is needed.
    RefreshAfterChange();
}

engine::Task<void> EliteBountyItem::OnCancelButton() {
    auto cancel = EliteBountyPanel::CancelTrackAsync();
    co_await cancel;
    RefreshAfterChange();
}

}  // namespace game
