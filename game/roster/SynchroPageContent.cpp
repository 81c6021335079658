// The object trees of the member panel's tabs, the synchro page and its slot cells.
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/roster/MemberDetailItem.hpp"
#include "game/roster/MemberGridView.hpp"
#include "game/roster/RecordMemberPage.hpp"
#include "game/roster/SynchroMemberCell.hpp"
#include "game/roster/SynchroPage.hpp"
#include "game/ui/LongPressedEventTrigger.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
using engine::GameObject;
// Five cells of the 180-unit width below take 900 of the 1000 units given to the grid in
// MakeSynchroPage.
constexpr int SLOTS_PER_ROW = 5;
constexpr engine::Vector2 SYNCHRO_PAGE_CONTENT_CELL_SIZE{180, 180};
constexpr float TAB_WIDTH = 160;
constexpr float TAB_HEIGHT = 80;

// Returns its argument so that an element can be created, placed and then used in one expression,
// as the button that gains the long-press trigger is.
GameObject* SynchroPageContentPlace(GameObject* go, engine::Vector2 position) {
    go->GetRectTransform()->SetAnchoredPosition(position);
    return go;
}

// A slot: the occupied slot's button with the member's detail item, the add and cooldown buttons over
// it, and the team, free and lock marks.
SynchroMemberCell* MakeSynchroMemberCell(GameObject* parent) {
    GameObject* cell = GameObject::CreateUI("SynchroMemberCell", parent);
    cell->GetRectTransform()->SetSizeDelta(SYNCHRO_PAGE_CONTENT_CELL_SIZE);
    GameObject* self = MakeButton("SelfButton", cell, "")->GetGameObject();
    self->GetRectTransform()->SetSizeDelta(SYNCHRO_PAGE_CONTENT_CELL_SIZE);
    MakeMemberDetailItem(self);
    // The battle and free marks share one position, so they would overlap if both were shown at
    // once.
    SynchroPageContentPlace(MakeLabel("BattleIcon", cell, Tr("出战中"))->GetGameObject(), {-50, 70});
    SynchroPageContentPlace(MakeLabel("FreeIcon", cell, Tr("空闲"))->GetGameObject(), {-50, 70});
    MakeButton("AddButton", cell, "+");
    MakeButton("CooldownButton", cell, "");
    SynchroPageContentPlace(MakeLabel("LockIcon", cell, Tr("未解锁"))->GetGameObject(), {0, -60});
    // The cell component goes on last, when the named children already exist, so anything it does
    // on being attached can find them.
    return cell->AddComponent<SynchroMemberCell>();
}

// The Ref fields of SynchroPage are not assigned here. The children mostly carry the field names
// without the prefix, such as LevelLabel for m_LevelLabel, so keep the two in step when renaming.
GameObject* MakeSynchroPage(GameObject* parent) {
    GameObject* page = GameObject::CreateUI("SynchroPage", parent);
    page->GetRectTransform()->StretchToParent();
    SynchroPageContentPlace(MakeLabel("LevelLabel", page, "")->GetGameObject(), {-400, 250});
    SynchroPageContentPlace(MakeLabel("GoldLabel", page, "")->GetGameObject(), {-100, 250});
    SynchroPageContentPlace(MakeLabel("ExpLabel", page, "")->GetGameObject(), {150, 250});
    // Only the one-step button gets the press trigger; the ten-step button answers plain clicks.
    SynchroPageContentPlace(MakeButton("LevelUpButton", page, Tr("升级"))->GetGameObject(), {-350, 190})
        ->AddComponent<LongPressedEventTrigger>();
    SynchroPageContentPlace(MakeButton("LevelUpTenButton", page, Tr("升十级"))->GetGameObject(), {-100, 190});
    // Kept in a variable because the cost label becomes its child: the label's offset of 150 is
    // measured from the button and moves with it.
    GameObject* unlock = SynchroPageContentPlace(MakeButton("UnlockButton", page, Tr("解锁同步位"))->GetGameObject(), {300, 190});
    SynchroPageContentPlace(MakeLabel("UnlockCostLabel", unlock, "")->GetGameObject(), {150, 0});
    MemberGridView* grid = MemberGridView::Make(page, "GridView", {1000, 420}, SLOTS_PER_ROW);
    SynchroPageContentPlace(grid->GetGameObject(), {0, -70});
    // The explicit return type turns the concrete cell pointer into the base pointer that the grid
    // works with.
    grid->SetCellPrefab([](GameObject* cellParent) -> MemberCellBase* { return MakeSynchroMemberCell(cellParent); });
    page->AddComponent<SynchroPage>();
    return page;
}
}  // namespace

GameObject* MakeMemberPanelPages(GameObject* window) {
    GameObject* pages = GameObject::CreateUI("Pages", window);
    pages->GetRectTransform()->StretchToParent();
    GameObject* bar = SynchroPageContentPlace(GameObject::CreateUI("Tabs", pages), {0, 320});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    // The two arrays run in parallel, and the pages below are created in the same order: members,
    // synchro, archive. A new tab needs an entry in both, a higher loop bound and a page at the
    // matching place.
    const char* captions[] = {"队员", "同步", "档案"};
    const char* names[] = {"MemberTab", "SynchroTab", "RecordTab"};
    for (int i = 0; i < 3; ++i) {
        engine::Toggle* tab = MakeToggle(names[i], bar, Tr(captions[i]), i == 0);
        // Between the capacity line and the expansion button.
        tab->GetRectTransform()->SetSizeDelta({TAB_WIDTH, TAB_HEIGHT});
        // Tabs stand 165 units apart, which leaves a gap of 5: the three centres fall at -115, 50
        // and 215.
        SynchroPageContentPlace(tab->GetGameObject(), {static_cast<float>(i) * (TAB_WIDTH + 5) - 115, 0});
        tab->SetGroup(group);
    }
    bar->AddComponent<TabSwitcher>();
    GameObject* memberPage = GameObject::CreateUI("MemberPage", pages);
    memberPage->GetRectTransform()->StretchToParent();
    memberPage->AddComponent<EmptyPage>();
    MakeSynchroPage(pages);
    MakeRecordMemberPage(pages);
    // The controller is added once all three pages hang under the same parent.
    pages->AddComponent<UIPageController>();
    return memberPage;
}

}  // namespace game
