// The object trees of the member page, the pop-up member list, the member cells and the member detail,
// and the stand-in icons of careers, personalities, damage and race types they show.
#include <string>

#include <boost/describe/enum.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/content/Content.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/config/Career.hpp"
#include "game/battle/skills/SkillBase.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/equipment/ExclusiveItem.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/CareerItems.hpp"
#include "game/roster/CareerPage.hpp"
#include "game/roster/CharacterAttributeDetailPanel.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/CharacterSimpleInfoPanel.hpp"
#include "game/roster/MemberDetailItem.hpp"
#include "game/roster/MemberGridView.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/roster/MemberSelector.hpp"
#include "game/roster/RecordMemberPage.hpp"
#include "game/roster/StoryPanel.hpp"
#include "game/roster/SynchroPage.hpp"
#include "game/ui/LongPressedEventTrigger.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIPageBase.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace game {

namespace {
using engine::GameObject;
// Five cells of width 180 take 900 of the 1000 that both grids below are wide. A sixth would need
// 1080, so a higher count calls for a wider grid as well.
constexpr int MEMBER_PANEL_CONTENT_CELLS_PER_ROW = 5;

// Sets the anchored position alone; size and anchors stay as the object's maker left them.
void MemberPanelContentPlace(GameObject* go, engine::Vector2 position) { go->GetRectTransform()->SetAnchoredPosition(position); }

engine::Image* MakeIcon(const char* name, GameObject* parent) {
    return GameObject::CreateUI(name, parent)->AddComponent<engine::Image>();
}

// The items stand 120 apart, so a width of 100 leaves a gap of 20 between neighbours.
constexpr engine::Vector2 CAREER_ITEM_SIZE{100, 100};
// The career page's row under the detail's equipment buttons: the items, then the promotion button (or
// why there is none) on their right.
constexpr float CAREER_ITEMS_Y = -30;
// Shared by the promotion button and the two notes that can take its place, so they lie on top of
// one another.
constexpr engine::Vector2 CAREER_PROMOTION_AT{300, -30};

// A career-strip item: its icon, level label and button, the item component added last.
template <class Item>
Item* MakeCareerItem(const char* name, GameObject* parent, engine::Vector2 position) {
    // The button's own object becomes the item, so the whole icon area takes the tap. Its caption
    // is empty because the icon and the level label are separate children.
    engine::Button* button = MakeButton(name, parent, "");
    GameObject* go = button->GetGameObject();
    MemberPanelContentPlace(go, position);
    go->GetRectTransform()->SetSizeDelta(CAREER_ITEM_SIZE);
    engine::Image* icon = MakeIcon("Icon", go);
    engine::Text* level = MakeLabel("LevelLabel", go, "");
    GameObject* lock = nullptr;
    // Only the personality item gets a lock. The test is made at compile time because the
    // assignment to m_LockedObject further down has to compile for the chosen item type, and a
    // plain if would demand that field of the other types too.
    if constexpr (std::is_same_v<Item, PersonalityItem>) lock = MakeLabel("LockedObject", go, "🔒")->GetGameObject();
    // Woken only once its content is set.
    go->SetActive(false);
    Item* item = go->AddComponent<Item>();
    item->m_IconImage = icon;
    item->m_LevelLabel = level;
    if constexpr (std::is_same_v<Item, PersonalityItem>) item->m_LockedObject = lock;
    go->SetActive(true);
    return item;
}

// The passive, skill and personality items side by side under `go`.
std::vector<engine::Ref<CareerItemBase>> MakeCareerItems(GameObject* go) {
    // The order of this list is the order the career page receives, and it matches the order on
    // screen from left to right, at x = -200, -80, 40 and 160. A new item needs both a place in
    // the list and a free position.
    std::vector<engine::Ref<CareerItemBase>> items;
    items.emplace_back(MakeCareerItem<CareerPassiveItem>("CareerPassiveItem", go, {-200, CAREER_ITEMS_Y}));
    items.emplace_back(MakeCareerItem<SkillItem>("SkillItem", go, {-80, CAREER_ITEMS_Y}));
    items.emplace_back(MakeCareerItem<PersonalityItem>("PersonalityItem", go, {40, CAREER_ITEMS_Y}));
    // The fourth item builds its own tree, so it is placed here but does not go through
    // MakeCareerItem or take the size set there.
    ExclusiveItem* exclusive = ExclusiveItem::Make(go);
    MemberPanelContentPlace(exclusive->GetGameObject(), {160, CAREER_ITEMS_Y});
    items.emplace_back(exclusive);
    return items;
}

void BuildCareerPage(GameObject* parent) {
    GameObject* go = GameObject::CreateUI("CareerPage", parent);
    MemberPanelContentPlace(go, {0, -120});
    std::vector<engine::Ref<CareerItemBase>> items = MakeCareerItems(go);
    // The description and the next rarity share this parent, so switching it off hides both at
    // once. The two notes and the button below are its siblings and are not affected.
    GameObject* content = GameObject::CreateUI("AdditionMainContent", go);
    engine::Text* desc = MakeLabel("AdditionDescLabel", content, "");
    auto* nextRarity = GameObject::CreateUI("NextRarityItem", content)->AddComponent<RarityItem>();
    GameObject* maxRarity = MakeLabel("MaxRarityObject", go, Tr("已满级"))->GetGameObject();
    GameObject* cannot = MakeLabel("CanNotPromoteObject", go, Tr("无法进阶"))->GetGameObject();
    engine::Button* promotion = MakeButton("PromotionButton", go, Tr("进阶"));
    for (GameObject* bottom : {maxRarity, cannot, promotion->GetGameObject()})
        MemberPanelContentPlace(bottom, CAREER_PROMOTION_AT);
    // Sits on the button's own object; the page gets the button and this lock as two separate
    // references to the same object.
    auto* lockable = promotion->GetGameObject()->AddComponent<LockableUIItem>();
    // The page reads its content when it wakes, so it wakes once the fields are set.
    go->SetActive(false);
    auto* page = go->AddComponent<CareerPage>();
    // The items are owned by the tree and not by this list, so moving the list hands over
    // references and leaves the objects where they are.
    page->m_CareerItems = std::move(items);
    page->m_AdditionDescLabel = desc;
    page->m_AdditionMainContent = content;
    page->m_NextRarityItem = nextRarity;
    page->m_MaxRarityObject = maxRarity;
    page->m_CanNotPromoteObject = cannot;
    page->m_PromotionButton = promotion;
    page->m_PromotionLockableItem = lockable;
    go->SetActive(true);
}

void BuildAttributeDetail(GameObject* parent) {
    // The tree is built from the inside out: labels before the row's component, the row before the
    // panel, and the panel before the controller. Whatever a component looks up below itself when
    // it is added is therefore already there.
    GameObject* subPanels = GameObject::CreateUI("SubPanels", parent);
    GameObject* detail = GameObject::CreateUI("CharacterAttributeDetailPanel", subPanels);
    MakeButton("CloseButton", detail, Tr("关闭"));
    GameObject* rows = GameObject::CreateUI("Rows", detail);
    GameObject* row = GameObject::CreateUI("Row", rows);
    MakeLabel("LeftLabel", row, "");
    MakeLabel("RightLabel", row, "");
    row->AddComponent<CharacterAttributeDetailItem>();
    detail->AddComponent<CharacterAttributeDetailPanel>();
    subPanels->AddComponent<UISubPanelController>();
}

constexpr engine::Vector2 ICON_SIZE{64, 64};

// A sprite under `prefix` + the name of every value of E, where none is registered yet.
template <class E>
void RegisterIcons(const char* prefix) {
    // Walks the enumerators of E at compile time, so E must be described to Boost.Describe. The
    // name is the enumerator's identifier as text and becomes the end of the address: an
    // enumerator X under the prefix "Icon_RaceType_" gives "Icon_RaceType_X". An enumerator added
    // to the description gets its icon with no change here, while renaming one changes its
    // address.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([prefix](auto entry) {
        const std::string address = std::string(prefix) + entry.name;
        if (!engine::Content::Has(address)) SpriteCache::Register(address, ICON_SIZE);
    });
}

void RegisterMemberIcons() {
    // Prefix and enumerator name together form the full address, so a prefix changed here must
    // also change wherever that icon is looked up.
    RegisterIcons<Career>("Icon_Career_Class_");
    RegisterIcons<Personality>("个性_");
    RegisterIcons<DamageType>("Icon_DamageType_");
    RegisterIcons<RaceType>("Icon_RaceType_");
    // Skills name their icons themselves, so the address is the skill's own path with no prefix
    // added.
    for (SkillBase* skill : SkillFactory::allSkills())
        if (!engine::Content::Has(skill->iconPath())) SpriteCache::Register(skill->iconPath(), ICON_SIZE);
}
}  // namespace

MemberDetailItem* MakeMemberDetailItem(GameObject* holder) {
    // The names must match the item's field names without the prefix, since the item finds its
    // children by them. The figure root stands beside the information and not below it, so hiding
    // the information does not hide the figure. No title label is made here; that field is
    // optional.
    GameObject::CreateUI("CharacterRoot", holder);
    GameObject* info = GameObject::CreateUI("InfoRoot", holder);
    MakeLabel("NameLabel", info, "");
    MakeLabel("LevelLabel", info, "");
    MakeLabel("CELabel", info, "");
    MakeIcon("CareerIcon", info);
    MakeIcon("PersonalityIcon", info);
    GameObject::CreateUI("RarityItem", info)->AddComponent<RarityItem>();
    GameObject* slider = GameObject::CreateUI("HpPercentSlider", info);
    auto* bar = slider->AddComponent<engine::Slider>();
    // With the maximum at 100 the bar takes a hit-point percentage as its value, without scaling.
    bar->SetMaxValue(static_cast<float>(MemberDetailItem::FULL_HP_PERCENT));
    // The bar only displays a value, so the player must not be able to drag it.
    bar->SetInteractable(false);
    // Added last, when the children it looks for exist.
    return holder->AddComponent<MemberDetailItem>();
}

GameObject* MakeCareerStrip(GameObject* parent) {
    GameObject* strip = GameObject::CreateUI("CareerItems", parent);
    // The returned list is dropped on purpose: the items live on in the tree under the strip, and
    // a user of the strip has to look them up there.
    MakeCareerItems(strip);
    return strip;
}

GameObject* MakeMemberCell(GameObject* parent) {
    // The button, the detail item and the cell component all go on this one object.
    // MemberCell::Initialize looks for the button on its own object, so it must not move to a
    // child.
    GameObject* cell = MakeButton("MemberCell", parent, "")->GetGameObject();
    MakeMemberDetailItem(cell);
    // Both state icons start switched off, so a cell that has not been bound yet claims neither
    // state. MemberCell::SetData switches them afterwards.
    MakeLabel("BattleIcon", cell, Tr("出战中"))->GetGameObject()->SetActive(false);
    MakeLabel("FreeIcon", cell, Tr("空闲中"))->GetGameObject()->SetActive(false);
    // The component goes on the holder and is given the dot below it as the object to show. Hiding
    // the dot thus leaves the holder active, and the holder's name is the one MemberCell looks
    // for.
    GameObject* dotHolder = GameObject::CreateUI("RedDot", cell);
    engine::Text* dot = MakeLabel("Dot", dotHolder, "●");
    dotHolder->AddComponent<RedDot>(RedDot::Settings{.redDotObject = dot->GetGameObject()});
    // Comes after the icons and the dot, because Initialize finds them by name and would leave the
    // fields unset if they were missing.
    cell->AddComponent<MemberCell>();
    return cell;
}

void RegisterMemberContent() {
    RegisterMemberIcons();
    RegisterMemberSelectorContent();
    RegisterStoryContent();
    RegisterCharacterSimpleInfoPanelContent();
    RegisterArchiveContent();
    // Each panel is registered with a function that receives the panel's root and fills it. These
    // functions capture nothing, so they do not depend on anything in this call staying alive.
    RegisterPanelContent<MemberPanel>([](GameObject* root) {
        GameObject* window = MakeWindow(root, {1200, 700});
        MakeLabel("Title", window, Tr("队员"));
        // This label and the unlock button must be direct children of the window, because
        // MemberPanel::OnAwake finds them by path. Under another name or parent they would stay
        // unset, and the panel would go on without them.
        MemberPanelContentPlace(MakeLabel("CapacityLabel", window, "")->GetGameObject(), {-400, 320});
        MemberPanelContentPlace(MakeButton("TopUnlockButton", window, Tr("扩容队伍"))->GetGameObject(), {400, 320});
        // The filter and the grid go below the page and not directly below the window. MemberPanel
        // finds both by type in its whole tree, so their depth does not matter to it.
        GameObject* memberPage = MakeMemberPanelPages(window);
        MemberPanelContentPlace(MakeCareerFilter(memberPage)->GetGameObject(), {-500, 240});
        MemberPanelContentPlace(MemberGridView::Make(memberPage, "GridView", {1000, 440}, MEMBER_PANEL_CONTENT_CELLS_PER_ROW)->GetGameObject(), {0, -80});
    });
    RegisterPanelContent<PopupMemberPanel>([](GameObject* root) {
        GameObject* window = MakeWindow(root, {1100, 650});
        MakeLabel("Title", window, Tr("队员"));
        // The pop-up has no pages, so its filter and grid hang directly from the window.
        // PopupMemberPanel finds them by type, just as the member page does.
        MemberPanelContentPlace(MakeCareerFilter(window)->GetGameObject(), {-500, 240});
        // The same size and cells per row as on the member page, so a member stands in the same
        // row and column in both lists when filter and capacity agree.
        MemberPanelContentPlace(MemberGridView::Make(window, "GridView", {1000, 440}, MEMBER_PANEL_CONTENT_CELLS_PER_ROW)->GetGameObject(), {0, -80});
        MemberPanelContentPlace(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {480, 300});
        // Closes the pop-up without a listener in the panel itself; the member page has no such
        // button, being a page of the main view.
        window->Find("CloseButton")->AddComponent<HidePanelOnClick>();
    });
    RegisterPanelContent<CharacterInfoPanel>([](GameObject* root) {
        GameObject* window = MakeWindow(root, {1000, 600});
        MemberPanelContentPlace(GameObject::CreateUI("CharacterRoot", window), {-300, 0});
        MemberPanelContentPlace(MakeLabel("TitleLabel", window, "")->GetGameObject(), {0, 280});
        MemberPanelContentPlace(MakeLabel("NameLabel", window, "")->GetGameObject(), {0, 250});
        MemberPanelContentPlace(MakeLabel("LevelLabel", window, "")->GetGameObject(), {0, 200});
        MemberPanelContentPlace(GameObject::CreateUI("RarityItem", window), {0, 170});
        window->Find("RarityItem")->AddComponent<RarityItem>();
        MemberPanelContentPlace(MakeLabel("CELabel", window, "")->GetGameObject(), {0, 140});
        // Both signs have the same position, so they would overlap if shown together.
        MemberPanelContentPlace(MakeLabel("MaleIcon", window, "♂")->GetGameObject(), {120, 250});
        MemberPanelContentPlace(MakeLabel("FemaleIcon", window, "♀")->GetGameObject(), {120, 250});
        // Icon-sized, so that the three sit side by side clear of the share button.
        for (const char* name : {"CareerBtn", "DamageTypeBtn", "RaceTypeBtn"}) {
            GameObject* button = MakeButton(name, window, "")->GetGameObject();
            // The buttons are placed 60 apart, at x = 140, 200 and 260, so a width of 56 leaves a
            // gap of 4.
            button->GetRectTransform()->SetSizeDelta({56, 56});
            MakeIcon("Icon", button);
        }
        MemberPanelContentPlace(window->Find("CareerBtn"), {140, 200});
        MemberPanelContentPlace(window->Find("DamageTypeBtn"), {200, 200});
        MemberPanelContentPlace(window->Find("RaceTypeBtn"), {260, 200});
        GameObject* attributes = GameObject::CreateUI("Attributes", window);
        MemberPanelContentPlace(attributes, {200, 60});
        for (const char* name : {"HpLabel", "PhysicalDamageLabel", "EnergyDamageLabel", "PhysicalDefLabel",
                                 "EnergyDefLabel", "SpeedLabel"})
            MakeLabel(name, attributes, "");
        MemberPanelContentPlace(MakeButton("AttrDetailBtn", window, Tr("详细属性"))->GetGameObject(), {400, 60});
        GameObject* share = MakeButton("ShareButton", window, Tr("分享"))->GetGameObject();
        MemberPanelContentPlace(share, {400, 200});
        share->AddComponent<LockableUIItem>();
        MemberPanelContentPlace(MakeButton("StoryButton", window, Tr("故事"))->GetGameObject(), {-400, 200});
        MemberPanelContentPlace(MakeButton("PortraitButton", window, Tr("立绘"))->GetGameObject(), {-400, 140});
        // Groups the two state icons and their label, so they move together and can be hidden
        // through one object.
        GameObject* status = GameObject::CreateUI("StatusIcon", window);
        MemberPanelContentPlace(status, {-300, 250});
        GameObject::CreateUI("BattleIcon", status);
        GameObject::CreateUI("FreeIcon", status);
        MakeLabel("StatusLabel", status, "");
        GameObject* pages = GameObject::CreateUI("Pages", window);
        BuildCareerPage(pages);
        // Added once the career page exists below it, so the controller can find the page as soon
        // as it wakes.
        pages->AddComponent<UIPageController>();
        BuildAttributeDetail(window);
        // The gold and the experience book needs stand 200 to the left and right of the level-up
        // button, on the same height.
        MemberPanelContentPlace(MakeLabel("GoldLevelUpNeedLabel", window, "")->GetGameObject(), {-200, -220});
        MemberPanelContentPlace(MakeLabel("ExpBookLevelUpNeedLabel", window, "")->GetGameObject(), {200, -220});
        GameObject* levelUp = MakeButton("LevelUpButton", window, Tr("升级"))->GetGameObject();
        MemberPanelContentPlace(levelUp, {0, -220});
        // Sits beside the button on the same object, so that a held press can be told from a tap.
        levelUp->AddComponent<LongPressedEventTrigger>();
        MemberPanelContentPlace(MakeButton("LeftArrow", window, "<")->GetGameObject(), {-450, 0});
        MemberPanelContentPlace(MakeButton("RightArrow", window, ">")->GetGameObject(), {450, 0});
        MemberPanelContentPlace(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {450, 260});
        window->Find("CloseButton")->AddComponent<HidePanelOnClick>();
        // The equipment part is built by the panel's own class into this same window. The career
        // row is laid out to fit under its buttons, so moving either one means checking the other.
        CharacterInfoPanel::BuildEquipmentContent(window);
    });
}

}  // namespace game
