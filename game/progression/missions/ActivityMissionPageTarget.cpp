/*
 * Fills the target page with one achievement row per statistic and passes refreshes on to those
 * rows. OnInit spawns the rows, links their red dots to the page's dot and gives each its
 * statistic and stored stage; OnRefresh then works on the list built there.
 */
#include "game/progression/missions/ActivityMissionPageTarget.hpp"

#include "game/data/GameData.hpp"
#include "game/progression/missions/AchievementItem.hpp"
#include "game/progression/missions/AchievementManager.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/ui/RedDot.hpp"

namespace game {

void ActivityMissionPageTarget::OnInit() {
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* rows = go->Find(ROWS)) m_ItemSpawner = rows->GetComponent<ItemSpawner>();
    if (engine::GameObject* dot = go->Find(RED_DOT)) m_ParentRedDot = dot->GetComponent<RedDot>();
    // Without a spawner the row list stays empty, and OnRefresh has nothing to do.
    if (!m_ItemSpawner) return;
    std::vector<AchievementItem*> items;
    m_ItemSpawner->Spawn(AchievementManager::STAT_TYPE_COUNT, &items);
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        AchievementItem* item = items[static_cast<std::size_t>(k)];
        // The row number is cast straight to the statistic, which relies on the enum running from
        // 0 without gaps up to STAT_TYPE_COUNT.
        const auto type = static_cast<StatType>(k);
        if (m_ParentRedDot && item->redDot()) m_ParentRedDot->AddChild(item->redDot());
        item->SetParentPage(this);
        // A statistic with no stored stage, or no game data at all, starts at stage 0.
        int stage = 0;
        if (GameData::current)
            if (auto it = GameData::current->flags.achievementStageDict.find(type);
                it != GameData::current->flags.achievementStageDict.end())
                stage = it->second;
        item->SetData(type, stage);
        m_AchievementItems.emplace_back(item);
    }
}

void ActivityMissionPageTarget::OnRefresh() {
    for (const engine::Ref<AchievementItem>& item : m_AchievementItems)
        if (item) item->Refresh();
}

}  // namespace game
