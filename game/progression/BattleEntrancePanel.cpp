#include "game/progression/BattleEntrancePanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

// The battle's stage under the panel: the battle moves in world units, about a hundredth of a pixel.
namespace {
constexpr const char* BATTLE_STAGE = "BattleStage";
}  // namespace

void BattleEntrancePanel::OnAwake() {
    UIPanelBase::OnAwake();
    if (!window) window = GetGameObject()->Find("Window");
    engine::GameObject* start = GetGameObject()->Find("Window/StartBattleButton");
    if (auto* button = start ? start->GetComponent<engine::Button>() : nullptr)
        m_StartBattleListener = button->onClick.AddListener([this] { OnStartBattleButtonClick().Forget(); });
}

engine::Task<void> BattleEntrancePanel::OnStartBattleButtonClick() {
    if (AutoPropulsionPanel::isAutoPropeling()) {
        HintMessagePanel::Show(StringExtensions::Translate("自动推进无法战斗提示"), HintLevel::Info);
        co_return;
    }
    engine::Ref<BattleEntrancePanel> self(this);
    BattleTeamPanel* panel = co_await UIManager::ShowAsync<BattleTeamPanel>(true);
    if (!panel || !self) co_return;
    engine::GameObject* stage = GetGameObject()->Find(BATTLE_STAGE);
    panel->ConfigBattleExecuter(BattleFieldType::主战场,
                                stage ? stage->GetTransform() : GetGameObject()->GetTransform(),
                                window ? window->GetRectTransform() : nullptr);
}

// The chapter map and the elite entrance come with the battle entrance page; until then the page has
// nothing to draw.
void BattleEntrancePanel::LoadChapterMap(bool) {}
void BattleEntrancePanel::UpdateEliteEntrancePosition() {}

}  // namespace game
