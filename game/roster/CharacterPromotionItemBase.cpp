/*
 * Puts the promotion panel's members on item objects and turns clicks on them into calls to the
 * panel. An item looks its labels and marks up by name in Awake and skips those it does not find,
 * so one base serves objects built from different parts. No promotion rule is applied here: a
 * click passes an index or nothing to the panel, which changes its entries and slots and answers
 * through Show, Init, Fill, Clear or UpdateContent. The grid view builds its own cells and scrolls
 * to an entry by jumping, measuring and tweening.
 */
#include "game/roster/CharacterPromotionItemBase.hpp"

#include <string>
#include <utility>

#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/UnitConfigBase.hpp"
#include "game/battle/skills/SkillType.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/roster/MemberSimpleItemBase.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// Null when the child is absent or has no Text; the items test the stored reference before each
// use.
engine::Text* CharacterPromotionItemBaseLabelOf(engine::GameObject* go, const char* name) {
    engine::GameObject* child = go->FindChild(name);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// Tolerates an empty reference, so an object built without a mark needs no special case.
void CharacterPromotionItemBaseSetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

constexpr float SCROLL_SECONDS = 0.3f;

// Rarity 3 gives "3★"; zero or less gives an empty text, which is how an item without a member
// loses its stars.
std::string Stars(int rarity) { return rarity > 0 ? std::to_string(rarity) + "★" : std::string(); }

}  // namespace

engine::Subscription ListenClick(engine::GameObject* root, const char* path, std::function<void()> action) {
    engine::GameObject* go = root->Find(path);
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    return button ? button->onClick.AddListener(std::move(action)) : engine::Subscription();
}

// ---- base ----

void CharacterPromotionItemBase::Awake() {
    // The derived items call this Awake first in the same way and then look up their own parts.
    MemberItemCellBase::Awake();
    m_Label = CharacterPromotionItemBaseLabelOf(GetGameObject(), "Label");
    m_Rarity = CharacterPromotionItemBaseLabelOf(GetGameObject(), "Rarity");
    m_Career = CharacterPromotionItemBaseLabelOf(GetGameObject(), "Career");
    // The listener calls the virtual OnClick, so the handler of the derived item runs. It captures
    // `this`, and the subscription is kept as a member so that the listener lasts no longer than
    // the item.
    if (auto* button = GetComponent<engine::Button>())
        m_ClickListener = button->onClick.AddListener([this] { OnClick(); });
}

void CharacterPromotionItemBase::OnDataChanged(const std::shared_ptr<CharacterData>& data) {
    if (m_Label) m_Label->SetText(data ? data->GetLevelString() + " " + data->GetName() : "");
    if (m_Career) m_Career->SetText(data ? StringExtensions::Translate(EnumName(data->career)) : "");
    // Also resets the stars after a differing rarity was shown, so SetShownRarity has to follow
    // SetCharacter, not precede it.
    SetShownRarity(data ? data->rarity : 0);
    ShowFigure(data != nullptr);
}

// Does nothing without a simple member item or without a figure root in it.
void CharacterPromotionItemBase::ShowFigure(bool shown) {
    if (m_ItemBase && m_ItemBase->characterRoot) m_ItemBase->characterRoot->SetActive(shown);
}

// Changes the stars alone and leaves the member's data as it is, so an item can show a rarity the
// member does not have.
void CharacterPromotionItemBase::SetShownRarity(int rarity) {
    m_ShownRarity = rarity;
    if (m_Rarity) m_Rarity->SetText(Stars(rarity));
}

CharacterPromotionPanel* CharacterPromotionItemBase::panel() {
    // A failed search is not remembered: the next call searches again. The result can be null,
    // which is why the click handlers test it.
    if (!m_Panel) m_Panel = UIManager::FindPanel<CharacterPromotionPanel>();
    return m_Panel.Get();
}

// ---- target ----

void CharacterTargetItem::Awake() {
    CharacterPromotionItemBase::Awake();
    m_TitleLabel = CharacterPromotionItemBaseLabelOf(GetGameObject(), "TitleLabel");
    m_NameLabel = CharacterPromotionItemBaseLabelOf(GetGameObject(), "NameLabel");
    m_SkillItem = CharacterPromotionItemBaseLabelOf(GetGameObject(), "SkillItem");
}

// Title, name and skill are written here and not in OnDataChanged, so calling SetCharacter
// directly would leave them showing the previous member. Null data clears them, and the panel
// passes -1 as the index with it.
void CharacterTargetItem::Show(std::shared_ptr<CharacterData> data, int index) {
    bottomItemIndex = index;
    SetCharacter(data);
    if (m_TitleLabel) m_TitleLabel->SetText(data ? data->GetTitle() : "");
    if (m_NameLabel) m_NameLabel->SetText(data ? data->GetName() : "");
    if (m_SkillItem)
        m_SkillItem->SetText(data && data->config() ? StringExtensions::Translate(SkillTypeName(data->config()->skill))
                                                    : "");
}

void CharacterTargetItem::OnClick() {
    if (CharacterPromotionPanel* p = panel()) p->OnTargetItemClickCallback();
}

// ---- material slot ----

void CharacterMaterialItem::Awake() {
    CharacterPromotionItemBase::Awake();
    if (engine::GameObject* level = GetGameObject()->FindChild("LevelGo")) m_LevelGo = level;
    if (engine::GameObject* block = GetGameObject()->FindChild("BlockObject")) m_BlockObject = block;
    m_NormalIcon = CharacterPromotionItemBaseLabelOf(GetGameObject(), "NormalIcon");
}

void CharacterMaterialItem::Init(int slotIndex, int needRarity, bool self,
                                 const std::shared_ptr<CharacterData>& target) {
    index = slotIndex;
    isSelf = self;
    m_Target = target;
    m_NeedRarity = needRarity;
    // Comes last because ShowState, called from Clear, reads the target, the needed rarity and the
    // self flag stored above.
    Clear();
}

void CharacterMaterialItem::Fill(std::shared_ptr<CharacterData> data, int entryIndex) {
    bottomItemIndex = entryIndex;
    SetCharacter(std::move(data));
    // Has to follow SetCharacter: OnDataChanged blanks stars, label and figure for null data, and
    // ShowState then writes the look of an empty slot over that.
    ShowState();
}

void CharacterMaterialItem::Clear() {
    bottomItemIndex = -1;
    SetCharacter(nullptr);
    ShowState();
}

// For a filled slot the texts and figure set by OnDataChanged stand; the block for the empty slot
// replaces them with a picture of what is needed.
void CharacterMaterialItem::ShowState() {
    const bool empty = isEmpty();
    CharacterPromotionItemBaseSetActive(m_LevelGo, !empty);
    CharacterPromotionItemBaseSetActive(m_BlockObject, empty);
    if (empty) {
        // A slot needing rarity 4 shows "4★" while empty, although it holds no member.
        SetShownRarity(m_NeedRarity);
        // An empty self slot shows the target's own figure, an empty normal slot its career icon.
        if (m_Label) m_Label->SetText(isSelf && m_Target ? m_Target->GetName() : "");
        if (m_Career) m_Career->SetText("");
        const bool ownFigure = isSelf && m_Target && m_ItemBase;
        ShowFigure(ownFigure);
        // The slot has no data of its own at this point, so the figure is set up directly from the
        // target.
        if (ownFigure)
            if (CharacterAnimator* figure = m_ItemBase->characterAnimator()) figure->Init(m_Target);
    }
    if (m_NormalIcon) {
        m_NormalIcon->GetGameObject()->SetActive(empty && !isSelf);
        m_NormalIcon->SetText(m_Target ? StringExtensions::Translate(EnumName(m_Target->career)) : "");
    }
}

// Passes the slot number; the grid entry of the member is in bottomItemIndex.
void CharacterMaterialItem::OnClick() {
    if (CharacterPromotionPanel* p = panel()) p->OnMaterialItemClickCallback(index);
}

// ---- grid cell ----

void CharacterPromotionItemCell::Awake() {
    CharacterPromotionItemBase::Awake();
    const auto find = [this](const char* name) {
        return engine::Ref<engine::GameObject>(GetGameObject()->FindChild(name));
    };
    m_CanBeMaterial = find("CanBeMaterial");
    m_BeTarget = find("BeTarget");
    m_BeMaterial = find("BeMaterial");
    m_Block = find("Block");
    m_IsTop = find("IsTop");
    m_CanPromote = find("CanPromote");
}

// Cells are reused for other entries, so each mark is switched on or off at every call and nothing
// remains of the previous entry. Null data hides them all.
void CharacterPromotionItemCell::UpdateContent(std::shared_ptr<CharacterPromotionItemData> data) {
    m_ItemData = std::move(data);
    SetCharacter(m_ItemData ? m_ItemData->characterData : nullptr);
    using Status = CharacterPromotionItemData::Status;
    const Status status = m_ItemData ? m_ItemData->status : Status::Normal;
    // Follows the entry's flag and not its status, so it can show together with the block mark.
    CharacterPromotionItemBaseSetActive(m_IsTop, m_ItemData && m_ItemData->isMaxRarity);
    CharacterPromotionItemBaseSetActive(m_CanBeMaterial, m_ItemData && status == Status::CanBeMaterial);
    CharacterPromotionItemBaseSetActive(m_BeTarget, m_ItemData && status == Status::AsTarget);
    CharacterPromotionItemBaseSetActive(m_BeMaterial, m_ItemData && status == Status::AsMaterial);
    CharacterPromotionItemBaseSetActive(m_Block, m_ItemData && status == Status::Block);
    // One mark serves two states; its text below tells a recommendation from a plain possible
    // promotion.
    CharacterPromotionItemBaseSetActive(m_CanPromote, m_ItemData && (status == Status::CanPromote || status == Status::Recommend));
    if (m_CanPromote)
        if (engine::Text* mark = m_CanPromote->GetComponent<engine::Text>())
            mark->SetText(StringExtensions::Translate(status == Status::Recommend ? "推荐" : "可进阶"));
}

// A cell without an entry ignores the click.
void CharacterPromotionItemCell::OnClick() {
    if (!m_ItemData) return;
    if (CharacterPromotionPanel* p = panel()) p->OnBottomItemClickCallback(m_ItemData->index);
}

// ---- grid ----

CharacterPromotionItemGridView* CharacterPromotionItemGridView::Make(engine::GameObject* parent,
                                                                     const std::string& name, engine::Vector2 size,
                                                                     int perRow) {
    engine::GameObject* go = MakeRecyclingGridObject(parent, name, size, perRow, {180, 180});
    auto* view = go->AddComponent<CharacterPromotionItemGridView>();
    // The marks are created hidden and UpdateContent shows those that apply. The cell component is
    // added last because its Awake finds the labels by name.
    view->SetCellPrefab([](engine::GameObject* cellParent) {
        engine::GameObject* cell = MakeButton("PromotionCell", cellParent, "")->GetGameObject();
        MakeMemberSimpleItem(cell);
        MakeLabel("Rarity", cell, "");
        MakeLabel("Career", cell, "");
        const std::pair<const char*, const char*> marks[] = {{"CanBeMaterial", "可作材料"},
                                                             {"BeTarget", "目标"},
                                                             {"BeMaterial", "材料"},
                                                             {"Block", "不可选"},
                                                             {"IsTop", "最高阶"}};
        for (const auto& [mark, text] : marks)
            MakeLabel(mark, cell, StringExtensions::Translate(text))->GetGameObject()->SetActive(false);
        MakeLabel("CanPromote", cell, "")->GetGameObject()->SetActive(false);
        return cell->AddComponent<CharacterPromotionItemCell>();
    });
    return view;
}

void CharacterPromotionItemGridView::ScrollToIndex(int index) {
    engine::ScrollRect* scroll = grid() ? grid()->GetScrollRect() : nullptr;
    if (!scroll) return;
    // The jump finds where the entry sits; the view then moves there from where it was.
    const float from = scroll->VerticalNormalizedPosition();
    JumpToIndex(index);
    const float to = scroll->VerticalNormalizedPosition();
    // Without this step the view would already stand at the goal and the tween would have no way
    // to go. For a jump from 1.0 to 0.4 it returns to 1.0 and then moves to 0.4.
    scroll->SetVerticalNormalizedPosition(from);
    engine::Tweens::To([scroll] { return scroll->VerticalNormalizedPosition(); },
                       [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, to, SCROLL_SECONDS)
        .SetTarget(scroll);
}

}  // namespace game
