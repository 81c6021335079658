#include "game/social/CommanderPanel.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/data/config/ConfigLoader.hpp"
#include "game/progression/CommanderConfig.hpp"
#include "game/progression/hub/LevelUpInfoPanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

int CommanderPanel::GetLevelExp(int level) {
    if (level < 2) return 0;
    level = std::min(level, MAX_LEVEL);
    std::shared_ptr<CommanderConfig> row =
        FirstRow(ConfigLoader::commanderConfigs(), [level](const CommanderConfig& c) { return c.level == level; });
    return row ? row->exp : 0;
}

int CommanderPanel::GetTotalExp(int level) {
    std::int64_t total = 0;
    for (const auto& row : ConfigLoader::commanderConfigs()) {
        if (row->level > level) break;
        total += row->exp;
    }
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

int CommanderPanel::GetRemainExp(int exp, int level) {
    return static_cast<int>(std::max<std::int64_t>(0, static_cast<std::int64_t>(exp) - GetTotalExp(level)));
}

void CommanderPanel::OnAwake() {
    UIPanelBase::OnAwake();
    if (engine::GameObject* go = GetGameObject()->Find(LEVEL_UP_INFO_BUTTON)) m_LevelUpInfoBtn = go->GetComponent<engine::Button>();
    if (m_LevelUpInfoBtn) m_LevelUpInfoListener = m_LevelUpInfoBtn->onClick.AddListener([this] { OnLevelUpInfoButtonClick(); });
}

void CommanderPanel::OnShow() {
    UIPanelBase::OnShow();
    if (m_LevelUpInfoBtn) m_LevelUpInfoBtn->GetGameObject()->SetActive(!displayedUser);
}

void CommanderPanel::OnLevelUpInfoButtonClick() { UIManager::ShowAsync<LevelUpInfoPanel>(true).Forget(); }

void RegisterCommanderPanelContent() {
    RegisterPanelContent<CommanderPanel>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {1000, 600});
        MakeLabel("Title", window, StringExtensions::Translate("指挥官"));
        MakeButton("LevelUpInfoBtn", window, StringExtensions::Translate("升级奖励"))
            ->GetRectTransform()
            ->SetAnchoredPosition({0, -100});
        MakeButton("CloseButton", window, StringExtensions::Translate("关闭"))
            ->GetGameObject()
            ->AddComponent<HidePanelOnClick>();
    });
    RegisterLevelUpInfoContent();
}

engine::Task<void> CommanderPanel::DisplayOtherCommander(Proto::UserInfo userInfo) {
    displayedUser = std::move(userInfo);
    auto show = UIManager::ShowAsync<CommanderPanel>(true);
    co_await show;
}

}  // namespace game
