// The object trees of the member archive (its page and cells), the archive detail and the rare
// information with its fragment widget.
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/LuckyTurntablePanel.hpp"
#include "game/roster/MemberDetailItem.hpp"
#include "game/roster/MemberGridView.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/roster/RareHeroInfoPanel.hpp"
#include "game/roster/RecordHeroInfoPanel.hpp"
#include "game/roster/RecordMemberPage.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
using engine::GameObject;
constexpr int CELLS_PER_ROW = 5;
constexpr engine::Vector2 TYPE_BUTTON_SIZE{56, 56};

// Returns its argument so that creating, placing and adding a component can be chained in one
// expression.
GameObject* Place(GameObject* go, engine::Vector2 position) {
    go->GetRectTransform()->SetAnchoredPosition(position);
    return go;
}

// Serves as the grid's cell factory. The cell component goes on last, when the children it works
// with already exist.
MemberCellBase* MakeRecordMemberCell(GameObject* parent) {
    GameObject* cell = MakeButton("RecordMemberCell", parent, "")->GetGameObject();
    MakeMemberDetailItem(cell);
    MakeLabel("StatusIcon", cell, Tr("未获得"))->GetGameObject()->SetActive(false);
    GameObject* dotHolder = GameObject::CreateUI("RedDot", cell);
    engine::Text* dot = MakeLabel("Dot", dotHolder, "●");
    // The component sits on the holder and is handed the label inside it, so the dot can be
    // switched without deactivating the object that carries the component.
    dotHolder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = dot->GetGameObject()});
    return cell->AddComponent<RecordMemberCell>();
}

// What both member pop-ups show: figure, name, rarity, sex, the three type buttons with icons, the
// story button and the career strip.
void BuildMemberHeader(GameObject* window) {
    // The builders keep no pointers to what they make, so the object names are the handle by which
    // these nodes can be found later. Renaming one means changing its lookup as well.
    Place(GameObject::CreateUI("CharacterRoot", window), {-300, 0});
    Place(MakeLabel("NameLabel", window, "")->GetGameObject(), {0, 250});
    Place(GameObject::CreateUI("RarityItem", window), {0, 170})->AddComponent<RarityItem>();
    // Both sex icons share one spot and would overlap if shown together; one has to be hidden once
    // the member is known.
    Place(MakeLabel("MaleIcon", window, "♂")->GetGameObject(), {120, 250});
    Place(MakeLabel("FemaleIcon", window, "♀")->GetGameObject(), {120, 250});
    float x = 140;
    for (const char* name : {"BaseCareerBtn", "DamageTypeBtn", "RaceTypeBtn"}) {
        GameObject* button = Place(MakeButton(name, window, "")->GetGameObject(), {x, 200});
        button->GetRectTransform()->SetSizeDelta(TYPE_BUTTON_SIZE);
        GameObject::CreateUI("Icon", button)->AddComponent<engine::Image>();
        // Puts the buttons at x 140, 200 and 260. At 56 wide, a step of 60 leaves a gap of 4, so a
        // larger TYPE_BUTTON_SIZE needs a larger step.
        x += 60;
    }
    Place(MakeButton("StoryBtn", window, Tr("故事"))->GetGameObject(), {-400, 200});
    Place(MakeCareerStrip(window), {0, -120});
    // Closing is handled by the component on the button, so neither pop-up has to add a listener
    // for it.
    Place(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {450, 260})->AddComponent<HidePanelOnClick>();
}

void BuildRecordHeroInfo(GameObject* root) {
    GameObject* window = MakeWindow(root, {1000, 600});
    BuildMemberHeader(window);
    Place(MakeLabel("TitleLabel", window, "")->GetGameObject(), {0, 280});
    Place(MakeLabel("LevelLabel", window, "")->GetGameObject(), {0, 200});
    // The six labels get no position of their own here; moving this holder moves them as a group.
    GameObject* attributes = Place(GameObject::CreateUI("Attributes", window), {200, 60});
    for (const char* name :
         {"HpLabel", "PhysicalDamageLabel", "EnergyDamageLabel", "PhysicalDefLabel", "EnergyDefLabel", "SpeedLabel"})
        MakeLabel(name, attributes, "");
    Place(MakeButton("PortraitButton", window, Tr("立绘"))->GetGameObject(), {-400, 140});
    Place(MakeButton("RareInfoButton", window, Tr("稀有角色碎片"))->GetGameObject(), {-400, 80});
    Place(MakeButton("LeftArrow", window, "<")->GetGameObject(), {-450, 0});
    Place(MakeButton("RightArrow", window, ">")->GetGameObject(), {450, 0});
}

void BuildRareHeroInfo(GameObject* root) {
    GameObject* window = MakeWindow(root, {1000, 600});
    // Created before the header, which makes it an earlier sibling than the figure and the labels.
    Place(GameObject::CreateUI("RareCharacterImage", window), {-300, 100})->AddComponent<engine::Image>();
    BuildMemberHeader(window);
    Place(MakeButton("GoHireBtn", window, Tr("前往招募"))->GetGameObject(), {380, -140});
    Place(MakeLabel("GotText", window, Tr("已获得"))->GetGameObject(), {0, -220});
    // Shares its position with GotText, so the two are alternatives: the owned notice or the
    // fragment progress.
    GameObject* debris = Place(GameObject::CreateUI("RareHeroDebrisItem", window), {0, -220});
    debris->GetRectTransform()->SetSizeDelta({360, 80});
    debris->AddComponent<engine::Image>();  // takes the taps
    GameObject::CreateUI("Icon", debris)->AddComponent<engine::Image>();
    // The second NameLabel in this window, after the header's. A search by name has to start from
    // the fragment widget to reach this one.
    MakeLabel("NameLabel", debris, "");
    auto* slider = GameObject::CreateUI("Slider", debris)->AddComponent<engine::Slider>();
    // The slider only displays progress; dragging must not change it.
    slider->SetInteractable(false);
    MakeLabel("SliderLabel", debris, "");
    Place(MakeButton("ExchangeBtn", debris, Tr("兑换"))->GetGameObject(), {240, 0});
    // Added after the icon, labels, slider and button, so the widget is complete when its
    // component arrives.
    debris->AddComponent<RareHeroDebrisItem>();
}
}  // namespace

GameObject* MakeRecordMemberPage(GameObject* parent) {
    GameObject* page = GameObject::CreateUI("RecordMemberPage", parent);
    page->GetRectTransform()->StretchToParent();
    Place(MakeCareerFilter(page)->GetGameObject(), {-500, 240});
    // Five cells share a width of 1000, which leaves at most 200 for each, spacing included.
    MemberGridView* grid = MemberGridView::Make(page, "GridView", {1000, 440}, CELLS_PER_ROW);
    Place(grid->GetGameObject(), {0, -80});
    grid->SetCellPrefab(MakeRecordMemberCell);
    // Built when its tab is first chosen.
    page->SetActive(false);
    // Attached only after the page is inactive and its filter and grid are in place, so the
    // component never sits on an active or half-built page here.
    page->AddComponent<RecordMemberPage>();
    return page;
}

// Only hands over the builders, which run later with the root they are to fill. A panel type added
// to this archive needs its own registration here.
void RegisterArchiveContent() {
    RegisterPanelContent<RecordHeroInfoPanel>(BuildRecordHeroInfo);
    RegisterPanelContent<RareHeroInfoPanel>(BuildRareHeroInfo);
    RegisterLuckyTurntableContent();
}

}  // namespace game
