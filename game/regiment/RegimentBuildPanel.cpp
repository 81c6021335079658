/*
 * Works out building limits and prices from the level table and lays out the eight building items.
 * OnInit creates the widgets once, and Refresh later fills them from the shared regiment state.
 * The two RegimentPanel functions here serve RegimentBuildItem::SetData, which Refresh calls for
 * each item. Maximum levels are kept in a map that outlives the panel.
 */
#include "game/regiment/RegimentBuildPanel.hpp"

#include <map>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/regiment/RegimentBuildItem.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// The maximum level of each building, once computed.
std::map<RegimentBuild, int> s_RegimentBuildMaxLevelDict;
// The limits derive from configuration, so a reset drops them and the next query computes them
// again.
const engine::ResetHook s_RegimentBuildPanelReset{"RegimentBuildPanel", [] { s_RegimentBuildMaxLevelDict.clear(); }};

// Level-up cost factor of each building, by its number.
constexpr int REGIMENT_BUILD_COST_FACTORS[8] = {1, 3, 1, 1, 2, 2, 2, 2};

}  // namespace

// Relies on rows in ascending level order. The first row with no bonus for the building ends its
// range: if that is level 6, the maximum is 5. With no such row, or when it is the very first, the
// last row's level is taken.
int RegimentPanel::GetBuildMaxLevel(RegimentBuild build) {
    if (auto it = s_RegimentBuildMaxLevelDict.find(build); it != s_RegimentBuildMaxLevelDict.end()) return it->second;
    const ConfigList<RegimentLevelConfig>& rows = regimentLevelConfigs();
    int max = 0;
    for (const auto& row : rows) {
        if (row && row->GetBuildAddition(build) == 0) {
            max = row->level - 1;
            break;
        }
    }
    if (max <= 0) max = !rows.empty() && rows.back() ? rows.back()->level : 0;
    s_RegimentBuildMaxLevelDict[build] = max;
    return max;
}

// Row `level - 1` holds the price of leaving `level`, so the table must start at level 1 without
// gaps. An activity of 200 with factor 3 costs 600. A level or building outside the tables is
// logged and priced 0.
int RegimentPanel::GetBuildLevelUpCost(RegimentBuild build, int level) {
    const ConfigList<RegimentLevelConfig>& rows = regimentLevelConfigs();
    // The enumerator's number picks the factor, so reordering the enum would reassign prices.
    const int index = static_cast<int>(build);
    if (level < 1 || level > static_cast<int>(rows.size()) || !rows[static_cast<std::size_t>(level - 1)] || index < 0 ||
        index >= 8) {
        engine::Log::Error("战团等级配置缺少等级" + std::to_string(level) + "的建筑升级消耗");
        return 0;
    }
    return rows[static_cast<std::size_t>(level - 1)]->activity * REGIMENT_BUILD_COST_FACTORS[index];
}

void RegimentBuildPanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    engine::GameObject* window = go->FindChild("Window");
    if (!window) window = MakeWindow(go, {1200, 760});
    // Reuses a label already in the window and positions only those it makes.
    auto label = [window](const char* name, engine::Vector2 at) -> engine::TextBase* {
        engine::GameObject* child = window->FindChild(name);
        engine::TextBase* text = child ? child->GetComponent<engine::TextBase>() : nullptr;
        if (!text) {
            text = MakeLabel(name, window, "");
            text->GetRectTransform()->SetAnchoredPosition(at);
        }
        return text;
    };
    m_LevelLabel = label("LevelLabel", {-400, 320});
    m_ActivityLabel = label("ActivityLabel", {0, 320});
    engine::GameObject* items = window->FindChild("Items");
    if (!items) items = engine::GameObject::CreateUI("Items", window);
    // Takes the buildings to be numbered 0 to 7, the same range the factor table covers.
    for (int i = 0; i < 8; ++i) m_Builds[static_cast<std::size_t>(i)] = static_cast<RegimentBuild>(i);
    m_BuildItems.clear();
    for (std::size_t i = 0; i < m_Builds.size(); ++i) {
        RegimentBuildItem* item = RegimentBuildItem::Create(items, "BuildItem" + std::to_string(i));
        // Two columns, filled row by row. Item 5 is odd and in row 5 / 2 = 2, so it lands at x
        // 290, y 200 - 300 = -100.
        const float x = i % 2 == 0 ? -290.0f : 290.0f;
        const float y = 200.0f - 150.0f * static_cast<float>(i / 2);
        item->GetGameObject()->GetRectTransform()->SetAnchoredPosition({x, y});
        m_BuildItems.push_back(item);
    }
}

// Without regiment data the level is blank and the points read 0. Items and buildings are paired
// by index, as OnInit filled them.
void RegimentBuildPanel::Refresh() {
    const std::shared_ptr<RegimentInfo> info = RegimentPanel::regimentInfo;
    if (m_LevelLabel) m_LevelLabel->SetText(info ? info->GetLevelString() : std::string());
    if (m_ActivityLabel) m_ActivityLabel->SetText(std::to_string(info ? info->activityPoint : 0));
    for (std::size_t i = 0; i < m_BuildItems.size() && i < m_Builds.size(); ++i)
        m_BuildItems[i]->SetData(m_Builds[i], RegimentPanel::GetBuildLevel(m_Builds[i]));
}

}  // namespace game
