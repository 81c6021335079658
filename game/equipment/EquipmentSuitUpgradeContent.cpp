// The object tree of the suit upgrade display.
#include "game/equipment/EquipmentSmeltMaterialItem.hpp"
#include "game/equipment/EquipmentSuitTargetItem.hpp"
#include "game/equipment/EquipmentSuitUpgradeDisplay.hpp"
#include "game/equipment/EquipmentSuitUpgradeGridView.hpp"
#include "game/equipment/EquipmentTexts.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// Takes any component and hands it back with its own type, so a call can be placed inline and
// chained further, as with GoSmeltButton below.
template <class T>
T* EquipmentSuitUpgradeContentPlace(T* c, engine::Vector2 position) {
    c->GetGameObject()->GetRectTransform()->SetAnchoredPosition(position);
    return c;
}

// The same for a bare object, for children that are reached without a component.
engine::GameObject* PlaceObject(engine::GameObject* go, engine::Vector2 position) {
    go->GetRectTransform()->SetAnchoredPosition(position);
    return go;
}

// Both windows get the size of the display itself, so each one covers it fully when in place. The
// transform is returned because the caller may still move it.
engine::RectTransform* MakeSlideWindow(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({720, 1000});
    return go->GetRectTransform();
}

}  // namespace

// Fills the given object with two windows, one for selecting a piece and one for upgrading it, and
// returns the display component added to it.
EquipmentSuitUpgradeDisplay* EquipmentSuitUpgradeDisplay::Build(engine::GameObject* go) {
    go->GetRectTransform()->SetSizeDelta({720, 1000});

    engine::RectTransform* select = MakeSlideWindow(go, "SelectWindow");
    engine::GameObject* s = select->GetGameObject();
    CareerFilter* filter = MakeCareerFilter(s);
    PlaceObject(filter->GetGameObject(), {-300, 460});
    EquipmentSuitUpgradeContentPlace(MakeButton("InfoButton", s, "?"), {320, 460});
    EquipmentSuitUpgradeGridView* grid = EquipmentSuitUpgradeGridView::Make(s, "GridView", {700, 330}, 4);
    PlaceObject(grid->GetGameObject(), {0, 250});
    // The rows, entries and description below are children of this object, so their positions are
    // relative to it and moving it carries them along.
    engine::GameObject* detail = PlaceObject(engine::GameObject::CreateUI("DetailWindow", s), {0, -150});
    EquipmentTexts::BuildAttributeRows(PlaceObject(engine::GameObject::CreateUI("Attrs", detail), {-250, 50}), false);
    PlaceObject(engine::GameObject::CreateUI("Entries", detail), {100, 50});
    engine::GameObject* subTitle = MakeLabel("SubEntryTitle", detail, Tr("副词条"))->GetGameObject();
    PlaceObject(subTitle, {100, -100});
    PlaceObject(engine::GameObject::CreateUI("SubEntries", detail), {100, -140});
    EquipmentSuitUpgradeContentPlace(MakeLabel("SelectDesc", detail, ""), {0, -250});
    // Lies at the same position as DetailWindow and starts hidden; the two are alternatives, so
    // showing one calls for hiding the other.
    engine::GameObject* emptyDetail = PlaceObject(engine::GameObject::CreateUI("EmptyDetailWindow", s), {0, -150});
    MakeLabel("Label", emptyDetail, Tr("暂无可进阶的套装装备"));
    emptyDetail->SetActive(false);
    EquipmentSuitUpgradeContentPlace(MakeButton("SelectButton", s, Tr("选择")), {0, -450});
    // Shares its place with SelectButton in the same way and starts hidden, leaving SelectButton
    // as the visible one.
    EquipmentSuitUpgradeContentPlace(MakeButton("GoSmeltButton", s, Tr("前往熔炼")), {0, -450})->GetGameObject()->SetActive(false);

    engine::RectTransform* upgrade = MakeSlideWindow(go, "UpgradeWindow");
    engine::GameObject* u = upgrade->GetGameObject();
    // The upgrade window waits SLIDE_DISTANCE to the side, while the select window stays where it
    // was created and is the first one seen.
    upgrade->SetAnchoredPosition({SLIDE_DISTANCE, 0});
    // Both windows have a child called InfoButton, so a search by name has to start from the right
    // window.
    EquipmentSuitUpgradeContentPlace(MakeButton("InfoButton", u, "?"), {320, 460});
    EquipmentSuitUpgradeContentPlace(EquipmentSuitTargetItem::Make(u, "TargetItem"), {0, 280});
    EquipmentSuitUpgradeContentPlace(EquipmentSmeltMaterialItem::Make(u, "MaterialItem1"), {-150, 40});
    EquipmentSuitUpgradeContentPlace(EquipmentSmeltMaterialItem::Make(u, "MaterialItem2"), {150, 40});
    EquipmentSuitUpgradeContentPlace(MakeLabel("UpgradeDesc", u, ""), {0, -180});
    EquipmentSuitUpgradeContentPlace(MakeButton("ConfirmButton", u, Tr("进阶")), {120, -450});
    EquipmentSuitUpgradeContentPlace(MakeButton("BackButton", u, Tr("返回")), {-120, -450});

    // Comes after the whole tree is built, so the component finds its children in place whenever
    // it looks for them.
    return go->AddComponent<EquipmentSuitUpgradeDisplay>();
}

}  // namespace game
