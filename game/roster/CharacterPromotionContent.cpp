// The object tree of the promotion panel: the promotion, rollback and dismissal pages behind their tabs, and
// the sub-panels of the confirmation, the fast promotion with its result and the rollback.
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/CharacterDismissPage.hpp"
#include "game/roster/CharacterPromotionItemBase.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/roster/FastPromotionPanel.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/roster/MemberSimpleItemBase.hpp"
#include "game/roster/PromotionConfirmPanel.hpp"
#include "game/roster/RollbackConfirmPanel.hpp"
#include "game/roster/RollbackPage.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;
// Five cells of 180 units take 900 of the 1000 units of width given to the grid in
// BuildPromotionPage.
constexpr int CHARACTER_PROMOTION_CONTENT_CELLS_PER_ROW = 5;

// Returns `go` so that an object can be made, placed and passed on in one expression.
GameObject* CharacterPromotionContentPlace(GameObject* go, engine::Vector2 position) {
    go->GetRectTransform()->SetAnchoredPosition(position);
    return go;
}

// A row (or column) of items made by `factory`, placed by a layout group.
template <class Group>
GameObject* MakeItemList(const char* name, GameObject* parent, engine::Vector2 position, engine::Vector2 size,
                         ItemSpawner::Factory factory) {
    GameObject* go = CharacterPromotionContentPlace(GameObject::CreateUI(name, parent), position);
    go->GetRectTransform()->SetSizeDelta(size);
    // The group positions the children, which is why MakeMaterialItem sets a size and no position.
    go->AddComponent<Group>()->SetSpacing(10);
    go->AddComponent<ItemSpawner>(std::move(factory));
    return go;
}

// CharacterMaterialItem and its base find these children by name in Awake. The component is
// therefore added after them, and a child renamed here drops out of the display without an error.
GameObject* MakeMaterialItem(GameObject* parent) {
    GameObject* go = MakeButton("MaterialItem", parent, "")->GetGameObject();
    go->GetRectTransform()->SetSizeDelta({160, 160});
    MakeMemberSimpleItem(go);
    MakeLabel("Rarity", go, "");
    MakeLabel("Career", go, "");
    // Hidden until a member fills the slot; CharacterMaterialItem::ShowState then shows it and
    // hides BlockObject.
    MakeLabel("LevelGo", go, "")->GetGameObject()->SetActive(false);
    MakeLabel("BlockObject", go, Tr("空"));
    MakeLabel("NormalIcon", go, "");
    go->AddComponent<CharacterMaterialItem>();
    return go;
}

// CharacterPromotionPanel::OnAwake searches this page by path. PromotionPage, GridView,
// TargetItem, MaterialSlots, PromoteButton and FastPromotionButton must keep the names used there,
// since a failed lookup leaves the panel's pointer null and that part of the page is then skipped.
void BuildPromotionPage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI("PromotionPage", pages);
    page->GetRectTransform()->StretchToParent();
    CharacterPromotionItemGridView::Make(page, "GridView", {1000, 680}, CHARACTER_PROMOTION_CONTENT_CELLS_PER_ROW)->GetGameObject();
    CharacterPromotionContentPlace(page->FindChild("GridView"), {350, -70});
    CharacterPromotionContentPlace(MakeCareerFilter(page)->GetGameObject(), {-180, 300});
    GameObject* target = CharacterPromotionContentPlace(MakeButton("TargetItem", page, "")->GetGameObject(), {-600, 200});
    target->GetRectTransform()->SetSizeDelta({200, 200});
    MakeMemberSimpleItem(target);
    // The base item reads Rarity and Career, CharacterTargetItem the other three.
    for (const char* label : {"Rarity", "Career", "TitleLabel", "NameLabel", "SkillItem"}) MakeLabel(label, target, "");
    target->AddComponent<CharacterTargetItem>();
    // Three slots of 160 with two gaps of 10 need 500 of the 520 units.
    MakeItemList<engine::HorizontalLayoutGroup>("MaterialSlots", page, {-600, -50}, {520, 160}, MakeMaterialItem);
    CharacterPromotionContentPlace(MakeButton("PromoteButton", page, Tr("进阶"))->GetGameObject(), {-720, -300});
    CharacterPromotionContentPlace(MakeButton("FastPromotionButton", page, Tr("快速进阶"))->GetGameObject(), {-480, -300});
    page->AddComponent<EmptyPage>();
}

// Returns the window, not `sub`: the contents go into the window, while the panel component goes
// on `sub` itself.
GameObject* SubPanelWindow(GameObject* sub, engine::Vector2 size) {
    sub->AddComponent<engine::Image>();  // takes the touches meant for the panel below
    return MakeWindow(sub, size);
}

// The sub-panels assembled in this function follow one order: the object, its window, the window's
// children, and the panel component last, so that the children are there when the component is
// added.
void BuildSubPanels(GameObject* window) {
    GameObject* subs = GameObject::CreateUI("SubPanels", window);
    subs->GetRectTransform()->StretchToParent();

    BuildPromotionConfirmPanel(subs);

    GameObject* fast = MakeSubPanelObject<FastPromotionPanel>(subs);
    GameObject* w = SubPanelWindow(fast, {1400, 800});
    MakeLabel("Title", w, Tr("快速进阶"));
    MakeItemList<engine::VerticalLayoutGroup>("Rows", w, {0, 40}, {1300, 600}, MakeFastPromotionRow);
    CharacterPromotionContentPlace(MakeButton("ConfirmButton", w, Tr("进阶"))->GetGameObject(), {-150, -350});
    CharacterPromotionContentPlace(MakeButton("CloseButton", w, Tr("关闭"))->GetGameObject(), {150, -350});
    fast->AddComponent<FastPromotionPanel>();

    GameObject* result = MakeSubPanelObject<FastPromotionResultPanel>(subs);
    w = SubPanelWindow(result, {1200, 500});
    MakeLabel("Title", w, Tr("进阶成功"));
    MakeItemList<engine::HorizontalLayoutGroup>(
        "Members", w, {0, 0}, {1100, 200}, [](GameObject* parent) { return MakeNormalMemberItem(parent, "Member"); });
    CharacterPromotionContentPlace(MakeButton("CloseButton", w, Tr("关闭"))->GetGameObject(), {0, -180});
    result->AddComponent<FastPromotionResultPanel>();

    GameObject* rollback = MakeSubPanelObject<RollbackConfirmPanel>(subs);
    w = SubPanelWindow(rollback, {1400, 800});
    CharacterPromotionContentPlace(MakeLabel("BadgeLabel", w, "")->GetGameObject(), {0, 330});
    CharacterPromotionContentPlace(MakeRollbackTargetItem(w, "TargetItem"), {0, 180});
    // A spawner's factory gets the parent alone, so the lambda supplies the item's name.
    MakeItemList<engine::HorizontalLayoutGroup>("ResultItems", w, {0, -60}, {1300, 200}, [](GameObject* parent) {
        return MakeRollbackTargetItem(parent, "ResultItem");
    });
    CharacterPromotionContentPlace(MakeButton("ConfirmButton", w, Tr("确认"))->GetGameObject(), {-150, -330});
    CharacterPromotionContentPlace(MakeButton("CancelButton", w, Tr("取消"))->GetGameObject(), {150, -330});
    rollback->AddComponent<RollbackConfirmPanel>();

    // The controller goes on the common parent once the sub-panels are in place below it.
    subs->AddComponent<UISubPanelController>();
}

void BuildPromotionPanel(GameObject* root) {
    GameObject* window = MakeWindow(root, {1800, 1000});
    CharacterPromotionContentPlace(MakeLabel("Title", window, Tr("队员进阶"))->GetGameObject(), {0, 460});
    CharacterPromotionContentPlace(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {780, 460})->AddComponent<HidePanelOnClick>();
    // Part of the path under which CharacterPromotionPanel::OnAwake looks for its parts; it holds
    // the tab bar as well as the pages.
    GameObject* pages = GameObject::CreateUI("Pages", window);
    pages->GetRectTransform()->StretchToParent();
    GameObject* bar = CharacterPromotionContentPlace(GameObject::CreateUI("Tabs", pages), {-600, 380});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    const std::pair<const char*, const char*> tabs[] = {{"PromotionTab", "进阶"}, {"RollbackTab", "回退"}, {"DismissTab", "遣散"}};
    // Steps by 260, so the tabs stand at -130, 130 and 390. Only the first is below zero, which is
    // how the loop passes true to MakeToggle for that tab alone.
    float x = -130;
    for (const auto& [name, caption] : tabs) {
        engine::Toggle* tab = MakeToggle(name, bar, Tr(caption), x < 0);
        CharacterPromotionContentPlace(tab->GetGameObject(), {x, 0});
        tab->SetGroup(group);
        x += 260;
    }
    // Added once the toggles are children of the bar and share its group.
    bar->AddComponent<TabSwitcher>();
    // The pages are made in the order of their tabs: promotion, rollback, dismissal.
    BuildPromotionPage(pages);
    MakeRollbackPage(pages);
    MakeCharacterDismissPage(pages);
    pages->AddComponent<UIPageController>();
    // Comes after the pages among the window's children, as the images of the sub-panels are to
    // take the touches meant for what lies below.
    BuildSubPanels(window);
}

}  // namespace

// Hands the builder over under the panel's type; it needs a root object, so the tree is not built
// by this function.
void RegisterPromotionContent() { RegisterPanelContent<CharacterPromotionPanel>(BuildPromotionPanel); }

}  // namespace game
