// What the four mission pages share: their object tree (dates, tab bar with a dot per tab, the
// list), the cells made member-major for a tab, and the red-dot pass of the tabs.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/events/core/DateTimeDuration.hpp"
#include "game/events/missions/EventMissionItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/TabSwitcher.hpp"

namespace game {

struct MissionPageControls {
    engine::Ref<TabSwitcher> tabSwitcher;
    engine::Ref<engine::Text> timeLabel;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::GameObject> content;  // the cells' parent
    std::vector<engine::Ref<RedDot>> redDots;  // by tab index
};

// Builds "TimeLabel", the tab bar "MissionTabs" (a toggle "MissionTab<i>" with a "RedDot" per
// caption) and the list "MissionList/Content" under `page`; the date label shows `duration`.
MissionPageControls BuildMissionPageTree(engine::GameObject* page, const std::vector<std::string>& captions,
                                         const DateTimeDuration& duration);
// Hides every tab dot and detaches the cells' dots from them.
void ClearMissionTabDots(MissionPageControls& controls, bool detachChildren);
// Shows the tab dot `index` (out of range: nothing).
void ShowMissionTabDot(MissionPageControls& controls, int index);
// Puts the list at its top at once.
void ScrollMissionListToTop(MissionPageControls& controls);

// True when `id` is among the received ids.
inline bool MissionReceived(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The cells of a page, made once and reused from tab to tab.
template <class Item>
class MissionCellPool {
public:
    // `count` cells shown under `content`, the first ones in order; the others hidden.
    const std::vector<Item*>& Spawn(int count, engine::GameObject* content) {
        std::erase_if(m_Cells, [](const engine::Ref<Item>& c) { return !c; });
        while (static_cast<int>(m_Cells.size()) < count) m_Cells.emplace_back(BuildEventMissionItem<Item>(content));
        m_Shown.clear();
        for (std::size_t i = 0; i < m_Cells.size(); ++i) {
            const bool shown = static_cast<int>(i) < count;
            m_Cells[i]->GetGameObject()->SetActive(shown);
            if (shown) m_Shown.push_back(m_Cells[i].Get());
        }
        return m_Shown;
    }

private:
    std::vector<engine::Ref<Item>> m_Cells;
    std::vector<Item*> m_Shown;
};

// The tab's cells: (targets) x (rows) member-major for a member tab, else one per row; each cell's
// dot becomes a child of the tab's dot; every cell refreshed in list order.
template <class Item, class Config, class Targets>
void FillMissionTab(MissionPageControls& controls, MissionCellPool<Item>& pool, std::vector<Item*>& items,
                    const std::vector<std::shared_ptr<Config>>& rows, bool memberTab, const Targets& targets, int index) {
    ClearMissionTabDots(controls, true);
    const int members = memberTab ? static_cast<int>(targets.size()) : 1;
    const int count = members * static_cast<int>(rows.size());
    items = pool.Spawn(count, controls.content.Get());
    RedDot* tabDot = index >= 0 && index < static_cast<int>(controls.redDots.size())
                         ? controls.redDots[static_cast<std::size_t>(index)].Get()
                         : nullptr;
    for (int i = 0; i < members; ++i)
        for (std::size_t j = 0; j < rows.size(); ++j) {
            Item* cell = items[static_cast<std::size_t>(i) * rows.size() + j];
            cell->Init(rows[j], memberTab ? static_cast<int>(targets[static_cast<std::size_t>(i)]) : -1);
            if (tabDot && cell->redDot()) tabDot->AddChild(cell->redDot());
        }
    for (Item* cell : items) cell->Refresh();
    ScrollMissionListToTop(controls);
}

}  // namespace game
