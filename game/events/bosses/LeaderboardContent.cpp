/*
 * Builds the object trees of the event leaderboards and fills their reward cells. The builders
 * give children fixed names, and the panels and cells later look their parts up by those names, so
 * a rename here must be matched there. RankingRewardsOf picks the reward tier of a rank, and
 * ShowLeaderboardRewards turns such a list into cells, reusing those it made earlier.
 */
#include "game/events/bosses/LeaderboardContent.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/events/bosses/LeaderboardRecords.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

// Returns the component it moved, so an object can be created, placed and kept in one expression.
template <class T>
T* LeaderboardAt(T* component, engine::Vector2 position) {
    component->GetRectTransform()->SetAnchoredPosition(position);
    return component;
}

GameObject* LeaderboardAt(GameObject* go, engine::Vector2 position) {
    go->GetRectTransform()->SetAnchoredPosition(position);
    return go;
}

}  // namespace

// With rows 1 to 1, 2 to 10 and 11 to -1, rank 5 gets the second row and rank 0, held by none,
// falls through to the third. Rows are tried in table order, so where ranges overlap the earlier
// one wins.
template <class Config>
std::vector<Reward> RankingRewardsOf(const std::vector<std::shared_ptr<Config>>& table, int ranking, const char* tableName) {
    const std::shared_ptr<Config>* last = nullptr;
    for (const std::shared_ptr<Config>& row : table) {
        if (!row) continue;
        if (row->rankingRange.Holds(ranking)) return row->rewards;
        // Only non-null rows are remembered, so the fallback below can be dereferenced even when
        // the table ends in a null.
        last = &row;
    }
    if (!last) {
        engine::Log::Error(std::string(tableName) + " has no rows: no ranking rewards");
        return {};
    }
    return (*last)->rewards;
}
// The template's body is in this source file, so each config type used elsewhere needs its own
// explicit instantiation here; without it the program does not link.
template std::vector<Reward> RankingRewardsOf(const std::vector<std::shared_ptr<TA02RankingRewardConfig>>&, int,
                                              const char*);
template std::vector<Reward> RankingRewardsOf(const std::vector<std::shared_ptr<SOARankingRewardConfig>>&, int,
                                              const char*);

std::string TA02LeaderboardPlayerData::GetRankingString() const { return CommonUtils::GetRankingString(ranking); }
std::string SOALeaderboardPlayerData::GetRankingString() const { return CommonUtils::GetRankingString(ranking); }

// The caller keeps `items` between calls: the list grows to the longest reward list shown so far
// and does not shrink to a shorter one.
void ShowLeaderboardRewards(GameObject* root, std::vector<RewardItem*>& items, const std::vector<Reward>& rewards) {
    if (!root) return;
    // Null entries go first, since the loops below count and dereference what remains.
    std::erase_if(items, [](RewardItem* item) { return item == nullptr; });
    while (items.size() < rewards.size()) {
        RewardItem* item = RewardItem::Create(root);
        // The position comes from the count before the push: the first cell sits at x = 0, the
        // second at 110, the third at 220.
        item->GetRectTransform()->SetAnchoredPosition({110.0f * static_cast<float>(items.size()), 0});
        items.push_back(item);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool shown = i < rewards.size();
        // Set both ways, because a cell hidden for a short list must come back for a longer one.
        items[i]->GetGameObject()->SetActive(shown);
        if (shown) items[i]->SetReward(rewards[i]);
    }
}

engine::Text* LeaderboardCaption(engine::Button* button) {
    return button ? SceneObjectExtensions::FindComponent<engine::Text>(button->GetGameObject(), "Label") : nullptr;
}

// The board must already have its "Window" child; the close button is optional and is only moved
// when present.
GameObject* BuildLeaderboardWindow(GameObject* board, const char* progressLabel) {
    GameObject* window = board->FindChild("Window");
    window->GetRectTransform()->SetSizeDelta({1200, 860});
    LeaderboardAt(MakeLabel("Title", window, Tr("排行榜")), {0, 390});
    LeaderboardAt(MakeLabel("RankLabel", window, ""), {-450, 320});
    LeaderboardAt(MakeLabel(progressLabel, window, ""), {-200, 320});
    LeaderboardAt(GameObject::CreateUI("Rewards", window), {50, 320});
    GameObject* rewardEmpty = LeaderboardAt(MakeLabel("RewardEmptyLabel", window, Tr("暂无奖励"))->GetGameObject(), {150, 320});
    // Starts hidden; the panel shows it when its ranking reply leaves nothing to reward.
    rewardEmpty->SetActive(false);
    engine::Button* receive = LeaderboardAt(MakeButton("ReceiveButton", window, Tr("领取")), {480, 320});
    GameObject* holder = GameObject::CreateUI("RedDot", receive->GetGameObject());
    engine::Text* mark = MakeLabel("Dot", holder, "●");
    // The component sits on the holder and is handed the mark as a separate object, so the panel
    // finds it under "ReceiveButton/RedDot".
    holder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
    GameObject* empty = LeaderboardAt(MakeLabel("EmptyHint", window, Tr("暂无数据"))->GetGameObject(), {0, 0});
    empty->SetActive(false);
    if (GameObject* close = window->FindChild("CloseButton")) LeaderboardAt(close, {540, 390});
    return window;
}

GameObject* BuildLeaderboardCellTree(GameObject* parent, const char* name, const char* progressLabel, bool withReachTime) {
    GameObject* cell = GameObject::CreateUI(name, parent);
    cell->GetRectTransform()->SetSizeDelta({1100, LEADERBOARD_CELL_HEIGHT});
    engine::Button* avatar = LeaderboardAt(MakeButton("AvatarButton", cell, ""), {-490, 0});
    avatar->GetRectTransform()->SetSizeDelta({100, 100});
    // The image ignores raycasts, so it does not take the click meant for the avatar button
    // beneath it.
    GameObject::CreateUI("AvatarImage", avatar->GetGameObject())->AddComponent<engine::Image>()->SetRaycastTarget(false);
    LeaderboardAt(MakeLabel("RankingLabel", cell, ""), {-340, 30});
    LeaderboardAt(MakeLabel("NameLabel", cell, ""), {-340, -30});
    LeaderboardAt(MakeLabel("LevelLabel", cell, ""), {-170, -30});
    LeaderboardAt(MakeLabel(progressLabel, cell, ""), {0, 30});
    // Without this label a cell's lookup of "ReachTimeLabel" finds nothing, so the cell code has
    // to allow for null.
    if (withReachTime) LeaderboardAt(MakeLabel("ReachTimeLabel", cell, ""), {0, -30});
    LeaderboardAt(GameObject::CreateUI("Rewards", cell), {180, 0});
    LeaderboardAt(MakeButton("ViewTeamButton", cell, Tr("查看阵容")), {470, 0});
    return cell;
}

// Like the board, the team panel must already have its "Window" child.
void BuildLeaderboardTeamTree(GameObject* teamPanel) {
    GameObject* window = teamPanel->FindChild("Window");
    window->GetRectTransform()->SetSizeDelta({1100, 700});
    LeaderboardAt(MakeLabel("Title", window, Tr("查看阵容")), {0, 310});
    GameObject* slotRoot = GameObject::CreateUI("BattleMemberItemRoot", window);
    BattleMemberItem::CreateSlots(slotRoot);
    LeaderboardAt(TeamAdditionDisplay::Create(window)->GetGameObject(), {0, -240});
    if (GameObject* close = window->FindChild("CloseButton")) LeaderboardAt(close, {480, 310});
}

}  // namespace game
