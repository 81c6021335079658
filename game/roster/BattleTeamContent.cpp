// The object trees of the team panel and the member chooser.
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/BattleMemberSelector.hpp"
#include "game/roster/BattleMemberSelectorItem.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/MemberGridView.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/roster/TeamAdditionPanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
using engine::GameObject;
// Five cells across a grid 1000 wide leave 200 units for each.
constexpr int BATTLE_TEAM_CONTENT_CELLS_PER_ROW = 5;

void BattleTeamContentPlace(GameObject* go, engine::Vector2 position) { go->GetRectTransform()->SetAnchoredPosition(position); }

void BuildTeamPanel(GameObject* root) {
    GameObject* window = MakeWindow(root, {1200, 750});
    BattleTeamContentPlace(MakeLabel("Title", window, Tr("队伍配置"))->GetGameObject(), {0, 340});
    GameObject* slots = GameObject::CreateUI("BattleMemberItems", window);
    // Sized before the slots are created, because each slot measures this parent as it wakes to
    // set its drag limits. With 900 by 480, a slot's centre can travel 330 units to either side,
    // enough to reach the outer columns at -300 and 300.
    slots->GetRectTransform()->SetSizeDelta({900, 480});
    BattleMemberItem::CreateSlots(slots);
    BattleTeamContentPlace(TeamAdditionDisplay::Create(window)->GetGameObject(), {0, -290});
    BattleTeamContentPlace(MakeButton("AutoConfigButton", window, Tr("一键上阵"))->GetGameObject(), {-300, -340});
    BattleTeamContentPlace(MakeButton("ConfirmButton", window, Tr("出战"))->GetGameObject(), {300, -340});
    BattleTeamContentPlace(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {540, 340});
}

// "NoMemberHint", "HireButton" and "GridView" are looked up by name in
// BattleMemberSelector::OnAwake, so a rename here needs the same change there.
void BuildSelector(GameObject* root) {
    GameObject* window = MakeWindow(root, {1100, 700});
    BattleTeamContentPlace(MakeLabel("Title", window, Tr("选择队员"))->GetGameObject(), {0, 320});
    GameObject* hint = MakeLabel("NoMemberHint", window, Tr("暂无可上阵的队员"))->GetGameObject();
    // Hidden until SetBattleMemberItem finds the list empty.
    hint->SetActive(false);
    BattleTeamContentPlace(MakeButton("HireButton", window, Tr("招募"))->GetGameObject(), {-450, 320});
    BattleTeamContentPlace(MakeCareerFilter(window)->GetGameObject(), {-500, 260});
    MemberGridView* grid = MemberGridView::Make(window, "GridView", {1000, 500}, BATTLE_TEAM_CONTENT_CELLS_PER_ROW);
    BattleTeamContentPlace(grid->GetGameObject(), {0, -40});
    // The return type is spelled out because the lambda would otherwise return the derived cell
    // type rather than the base that the grid works with.
    grid->SetCellPrefab([](GameObject* cellParent) -> MemberCellBase* { return BattleMemberSelectorItem::Create(cellParent); });
    GameObject* close = MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject();
    BattleTeamContentPlace(close, {490, 320});
    // The button hides the panel through its own component, so the chooser needs no listener for
    // it.
    close->AddComponent<HidePanelOnClick>();
}
}  // namespace

// Also registers the team addition content, so a caller of this function needs no separate call
// for it.
void RegisterBattleTeamContent() {
    RegisterTeamAdditionContent();
    RegisterPanelContent<BattleTeamPanel>(BuildTeamPanel);
    RegisterPanelContent<BattleMemberSelector>(BuildSelector);
}

}  // namespace game
