/*
 * Shows the current row of the treasure table and claims it from the backend. OnInit wires the
 * window and starts loading the reward cell; OnShow picks the row from the stored index. Cells
 * need both the row and the loaded cell, so SpawnRewards is called from both sides and does
 * nothing until the cell is there. A claim changes local data after the backend agrees, and closes
 * the panel either way.
 */
#include "game/roster/HireTreasurePanel.hpp"

#include <algorithm>
#include <string>

#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/net/JsonTree.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/HirePage.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

int HireTreasurePanel::ClampIndex(int stored, int rows) {
    // Answers the empty table before the clamp, whose upper bound would be below its lower one.
    // With 5 rows a stored 7 becomes 4 and a stored -2 becomes 0.
    if (rows < 1) return -1;
    return std::clamp(stored, 0, rows - 1);
}

void HireTreasurePanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* go = root->Find("Window/DescriptionLabel")) m_DescriptionLabel = go->GetComponent<engine::Text>();
    if (engine::GameObject* go = root->Find("Window/GetButton")) m_GetButton = go->GetComponent<engine::Button>();
    if (engine::GameObject* go = root->Find("Window/Rewards")) m_RewardItemSpawner = go->GetComponent<PrefabSpawner>();
    if (m_DescriptionLabel)
        m_DescriptionLabel->SetText(StringExtensions::TranslateFormat("招募宝箱说明", HirePage::HIRE_TREASURE_EXP));
    if (m_GetButton) m_GetListener = m_GetButton->onClick.AddListener([this] { OnGetBtnClick(); });
    LoadCellTemplateAsync().Forget();
}

engine::Task<void> HireTreasurePanel::LoadCellTemplateAsync() {
    auto load = engine::Content::LoadAssetAsync(RewardItem::ADDRESS);
    auto result = co_await load;
    if (!result.Succeeded()) {
        engine::Log::Error("HireTreasurePanel: the cell template " + std::string(RewardItem::ADDRESS) + " is missing");
        co_return;
    }
    if (m_RewardItemSpawner) m_RewardItemSpawner->SetPrefab(result.value);
    m_TemplateLoaded = true;
    // If the panel opened before the cell arrived, OnShow could not spawn, so it is made up for
    // here.
    if (isShow()) SpawnRewards();
}

void HireTreasurePanel::OnShow() {
    const ConfigList<HireTreasureConfig>& rows = ConfigLoader::hireTreasureConfigs();
    m_HireTreasurIndex = ClampIndex(GameData::current->flags.hireTreasureIndex, static_cast<int>(rows.size()));
    m_HireTreasureConfig = m_HireTreasurIndex < 0 ? nullptr : rows[static_cast<std::size_t>(m_HireTreasurIndex)];
    SpawnRewards();
    RefreshButton();
    RefreshHirePage();
}

void HireTreasurePanel::SpawnRewards() {
    if (!m_RewardItemSpawner || !m_TemplateLoaded) return;
    const int count = m_HireTreasureConfig ? static_cast<int>(m_HireTreasureConfig->rewards.size()) : 0;
    m_RewardItemSpawner->Spawn(count, &m_RewardItems);
    // Indexes the rewards by cell, so Spawn must leave no more than count cells in the list.
    for (std::size_t i = 0; i < m_RewardItems.size(); ++i) m_RewardItems[i]->SetReward(m_HireTreasureConfig->rewards[i]);
}

void HireTreasurePanel::RefreshButton() {
    // An empty table has nothing to claim.
    const bool claimable = m_HireTreasureConfig && GameData::current->hireExp > HirePage::HIRE_TREASURE_EXP - 1;
    if (m_GetButton) m_GetButton->GetGameObject()->SetActive(claimable);
}

void HireTreasurePanel::OnGetBtnClick() { ClaimAsync().Forget(); }

engine::Task<void> HireTreasurePanel::ClaimAsync() {
    if (!m_HireTreasureConfig) co_return;
    // Row and index are held locally across the wait, since another OnShow could replace the
    // members before the answer comes.
    const std::shared_ptr<HireTreasureConfig> row = m_HireTreasureConfig;
    const int index = m_HireTreasurIndex;
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(
        "treasure", JsonTree{R"({"command":"hire"})"}, true, true);
    JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>> response = co_await call;
    if (response.succeed()) {
        const int rows = static_cast<int>(ConfigLoader::hireTreasureConfigs().size());
        // Surplus points stay: 47 becomes 17.
        GameData::current->hireExp -= HirePage::HIRE_TREASURE_EXP;
        // Steps on from the claimed row and wraps: with 4 rows, index 3 goes back to 0. The rows
        // test avoids a division by zero.
        GameData::current->flags.hireTreasureIndex = rows > 0 ? (index + 1) % rows : 0;
        Reward::ApplyLocal(row->rewards, &response.data, false);
        RefreshButton();
    } else {
        HintMessagePanel::Show(StringExtensions::Translate(response.msg.value_or("")), HintLevel::Error);
    }
    RefreshHirePage();
    Hide();
}

void HireTreasurePanel::RefreshHirePage() {
    if (HirePanel* panel = parentPanel())
        if (HirePage* page = panel->GetPage<HirePage>()) page->Refresh();
}

}  // namespace game
