#include "game/battle/ui/BattleUI.hpp"

#include <string>

#include "game/battle/BattleExecuter.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

void BattleUI::Awake() { m_CanvasGroup = GetGameObject()->GetOrAddComponent<engine::CanvasGroup>(); }

void BattleUI::OnBattleSpeedChanged(int speed) {
    if (speedLabel) speedLabel->SetText(StringExtensions::Translate("速度", {}, ":" + std::to_string(speed)));
}

void BattleUI::RefreshSpeedEngineStatus() { m_SpeedEngineSwitchOn = BattleExecuter::isSpeedEngineOn; }

}  // namespace game
