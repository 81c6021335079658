/*
 * Lists the rewards of the commander's next level in cells spawned from a loaded template. Two
 * things must have happened before cells can appear: the template has loaded and OnShow has found
 * the next level's row. They may finish in either order, so both end in FillRewards, which does
 * nothing until both are done. RegisterLevelUpInfoContent registers the panel's tree and the cell
 * template.
 */
#include "game/progression/hub/LevelUpInfoPanel.hpp"

#include <string>

#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/progression/CommanderConfig.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void LevelUpInfoPanel::OnAwake() {
    UIPanelBase::OnAwake();
    if (engine::GameObject* list = GetGameObject()->Find("Window/RewardItems"))
        m_RewardItemSpawner = list->GetComponent<PrefabSpawner>();
    LoadCellTemplateAsync().Forget();
}

engine::Task<void> LevelUpInfoPanel::LoadCellTemplateAsync() {
    auto load = engine::Content::LoadAssetAsync(RewardItem::ADDRESS);
    auto result = co_await load;
    if (!result.Succeeded()) {
        engine::Log::Error("LevelUpInfoPanel: the cell template " + std::string(RewardItem::ADDRESS) + " is missing");
        co_return;
    }
    // The prefab must be in place before FillRewards spawns from it.
    if (m_RewardItemSpawner) m_RewardItemSpawner->SetPrefab(result.value);
    m_TemplateLoaded = true;
    FillRewards();
}

void LevelUpInfoPanel::OnShow() {
    UIPanelBase::OnShow();
    const int level = DataBridge::commanderLevel.Value();
    // At the cap no row is looked up and no warning is logged. Below it, a commander at level 7
    // looks for the row of level 8.
    const std::shared_ptr<CommanderConfig> row =
        level >= GameDefine::MAX_COMMANDER_LEVEL
            ? nullptr
            : FirstRow(ConfigLoader::commanderConfigs(), [level](const CommanderConfig& c) { return c.level == level + 1; });
    if (!row) {
        // A level below the cap without a row is a gap of the table; the player reads it as the top.
        if (level < GameDefine::MAX_COMMANDER_LEVEL)
            engine::Log::Warning("LevelUpInfoPanel: the commander table has no row for level " + std::to_string(level + 1));
        HintMessagePanel::Info(StringExtensions::Translate("已达最大等级"));
        HideSelf();
        return;
    }
    // Stays at 0 until a row was found, which FillRewards reads as nothing to show yet.
    m_NextLevel = level + 1;
    FillRewards();
}

void LevelUpInfoPanel::FillRewards() {
    if (!m_TemplateLoaded || !m_RewardItemSpawner || m_NextLevel == 0) return;
    const int next = m_NextLevel;
    const std::shared_ptr<CommanderConfig> row =
        FirstRow(ConfigLoader::commanderConfigs(), [next](const CommanderConfig& c) { return c.level == next; });
    const std::vector<Reward> rewards = row ? row->rewards : std::vector<Reward>{};
    // Spawn refills the vector; the loop then pairs cell i with reward i, so it relies on there
    // being no more cells than rewards.
    m_RewardItemSpawner->Spawn<RewardItem>(static_cast<int>(rewards.size()), &m_RewardItems);
    for (std::size_t i = 0; i < m_RewardItems.size(); ++i) m_RewardItems[i]->SetReward(rewards[i]);
}

void RegisterLevelUpInfoContent() {
    // Registered only if absent, as the address belongs to the reward cell and not to this panel,
    // and may be taken already.
    if (!engine::Content::Has(RewardItem::ADDRESS))
        engine::Content::Register(RewardItem::ADDRESS,
                                  [](engine::GameObject* parent) { return RewardItem::Create(parent)->GetGameObject(); });
    RegisterPanelContent<LevelUpInfoPanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {900, 500});
        MakeLabel("Title", window, StringExtensions::Translate("升级奖励"))->GetRectTransform()->SetAnchoredPosition({0, 200});
        // OnAwake finds this list by its name; renaming it leaves the panel without a spawner.
        engine::GameObject* list = engine::GameObject::CreateUI("RewardItems", window);
        list->GetRectTransform()->SetSizeDelta({800, 300});
        list->AddComponent<PrefabSpawner>();
        engine::Button* close = MakeButton("CloseButton", window, StringExtensions::Translate("关闭"));
        close->GetRectTransform()->SetAnchoredPosition({0, -200});  // below the rewards
        close->GetGameObject()->AddComponent<HidePanelOnClick>();
    });
}

}  // namespace game
