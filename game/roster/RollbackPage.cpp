/*
 * Lists the members that can be rolled back, keeps at most one of them chosen and hands that
 * choice to the confirmation panel. OnRefresh wraps each fitting member in a new
 * CharacterRollbackData; the grid cells and the target card then share those same entries, so a
 * flag flipped in SetTarget reaches them on the next redraw. A click on a cell or on the card
 * finds the page through the promotion panel and ends in SetTarget. The tree builders at the end
 * name the children that Awake and OnInit look up, so a name must be changed in both places.
 */
#include "game/roster/RollbackPage.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/roster/MemberSimpleItemBase.hpp"
#include "game/roster/RollbackConfirmPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

constexpr int ROLLBACK_PAGE_CELLS_PER_ROW = 5;

// Null both when the path finds no child and when the child has no Text, so the fields filled from
// it are tested before each use.
engine::Text* RollbackPageLabelOf(engine::GameObject* go, const char* path) {
    engine::GameObject* child = go->Find(path);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// Rarity 6 gives "6★".
std::string RollbackPageStars(int rarity) { return std::to_string(rarity) + "★"; }

// Null when the promotion panel or its page cannot be found; the click handlers then do nothing.
RollbackPage* RollbackPageFindPage() {
    auto* panel = UIManager::FindPanel<CharacterPromotionPanel>();
    return panel ? panel->GetPage<RollbackPage>() : nullptr;
}

}  // namespace

// ---- cards and cells ----

void RollbackTargetItem::Awake() {
    engine::GameObject* root = GetGameObject();
    // The figure root and the six labels sit below InfoRoot, so SetData hides them together by
    // switching that one object off.
    m_InfoRoot = root->FindChild("InfoRoot");
    m_AddIcon = root->FindChild("AddIcon");
    m_CharacterRoot = root->Find("InfoRoot/CharacterRoot");
    m_NameLabel = RollbackPageLabelOf(root, "InfoRoot/NameLabel");
    m_TitleLabel = RollbackPageLabelOf(root, "InfoRoot/TitleLabel");
    m_LevelLabel = RollbackPageLabelOf(root, "InfoRoot/LevelLabel");
    m_RarityItem = RollbackPageLabelOf(root, "InfoRoot/RarityItem");
    m_CareerIcon = RollbackPageLabelOf(root, "InfoRoot/CareerIcon");
    m_PersonalityIcon = RollbackPageLabelOf(root, "InfoRoot/PersonalityIcon");
    if (auto* button = GetComponent<engine::Button>())
        m_ClickListener = button->onClick.AddListener([this] { OnClick(); });
}

// Null data and data without a member both count as an empty card. The empty case returns before
// the labels are written: they keep their old text, which stays out of sight because InfoRoot is
// already inactive.
void RollbackTargetItem::SetData(std::shared_ptr<CharacterRollbackData> data) {
    m_Data = std::move(data);
    const std::shared_ptr<CharacterData> member = m_Data ? m_Data->characterData : nullptr;
    if (m_InfoRoot) m_InfoRoot->SetActive(member != nullptr);
    if (m_AddIcon) m_AddIcon->SetActive(member == nullptr);
    if (auto* image = GetComponent<engine::Image>(); image && !member) image->SetColor(engine::Color::White());
    if (!member) return;
    // A null figure costs only the picture: the labels below are filled regardless, and the next
    // SetData asks for the figure again.
    if (CharacterAnimator* figure = animator()) figure->Init(member);
    if (m_NameLabel) m_NameLabel->SetText(member->GetName());
    if (m_TitleLabel) m_TitleLabel->SetText(member->GetTitle());
    if (m_LevelLabel) m_LevelLabel->SetText(std::to_string(member->level));
    if (m_RarityItem) m_RarityItem->SetText(RollbackPageStars(member->rarity));
    if (m_CareerIcon) m_CareerIcon->SetText(StringExtensions::Translate(EnumName(member->career)));
    // The personality comes from the member's config, which may be null; the text is then blanked
    // so that the previous member's does not remain.
    if (m_PersonalityIcon)
        m_PersonalityIcon->SetText(
            member->config() ? StringExtensions::Translate(EnumName(member->config()->personality)) : "");
}

CharacterAnimator* RollbackTargetItem::animator() {
    return KeptFigure(m_Animator, GetGameObject(), m_CharacterRoot.Get());
}

void RollbackTargetItem::HideNameAndTitle() {
    if (m_NameLabel) m_NameLabel->GetGameObject()->SetActive(false);
    if (m_TitleLabel) m_TitleLabel->GetGameObject()->SetActive(false);
}

// On the page's target card the entry is the one already selected, so passing it to SetTarget
// again deselects it and empties the card. An empty card has no entry to pass and ignores the
// click.
void RollbackTargetItem::OnClick() {
    if (showOnly || !m_Data || !m_Data->characterData) return;
    if (RollbackPage* page = RollbackPageFindPage()) page->SetTarget(m_Data);
}

void CharacterRollbackCell::Awake() {
    m_Label = RollbackPageLabelOf(GetGameObject(), "Label");
    m_RarityItem = RollbackPageLabelOf(GetGameObject(), "RarityItem");
    m_SelectedObject = GetGameObject()->FindChild("SelectedObject");
    m_CharacterRoot = GetGameObject()->FindChild("CharacterRoot");
    if (auto* button = GetComponent<engine::Button>())
        m_ClickListener = button->onClick.AddListener([this] { OnClick(); });
}

// The label, the stars and the mark are written on every call, for null data too, so a cell given
// another entry shows nothing of the earlier one's text or selection.
void CharacterRollbackCell::UpdateContent(std::shared_ptr<CharacterRollbackData> data) {
    m_Data = std::move(data);
    const std::shared_ptr<CharacterData> member = m_Data ? m_Data->characterData : nullptr;
    if (m_Label) m_Label->SetText(member ? member->GetLevelString() + " " + member->GetName() : "");
    if (m_RarityItem) m_RarityItem->SetText(member ? RollbackPageStars(member->rarity) : "");
    if (m_SelectedObject) m_SelectedObject->SetActive(m_Data && m_Data->isSelected);
    if (member)
        if (CharacterAnimator* figure = characterAnimator()) figure->Init(member);
}

CharacterAnimator* CharacterRollbackCell::characterAnimator() {
    return KeptFigure(m_CharacterAnimator, GetGameObject(), m_CharacterRoot.Get());
}

// The cell does not touch its own mark. SetTarget flips the flag on the shared entry and the
// grid's RefreshItems brings the mark up to date, which also clears it on the cell chosen before.
void CharacterRollbackCell::OnClick() {
    if (!m_Data) return;
    if (RollbackPage* page = RollbackPageFindPage()) page->SetTarget(m_Data);
}

CharacterRollbackGridView* CharacterRollbackGridView::Make(engine::GameObject* parent, const std::string& name,
                                                           engine::Vector2 size, int perRow) {
    engine::GameObject* go = MakeRecyclingGridObject(parent, name, size, perRow, {180, 180});
    auto* view = go->AddComponent<CharacterRollbackGridView>();
    // CharacterRollbackCell is added last so that its children already exist when Awake looks them
    // up by name. The check mark starts hidden, matching an entry's default isSelected of false.
    view->SetCellPrefab([](engine::GameObject* cellParent) {
        engine::GameObject* cell = MakeButton("RollbackCell", cellParent, "")->GetGameObject();
        engine::GameObject::CreateUI("CharacterRoot", cell);
        MakeLabel("RarityItem", cell, "");
        MakeLabel("SelectedObject", cell, "✓")->GetGameObject()->SetActive(false);
        return cell->AddComponent<CharacterRollbackCell>();
    });
    return view;
}

// ---- page ----

void RollbackPage::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* go = root->FindChild("TargetItem")) m_TargetItem = go->GetComponent<RollbackTargetItem>();
    if (engine::GameObject* go = root->FindChild("GridView"))
        m_GridView = go->GetComponent<CharacterRollbackGridView>();
    if (engine::GameObject* go = root->FindChild("RollbackButton"))
        m_RollbackButton = go->GetComponent<engine::Button>();
    m_EmptyObject = root->FindChild("EmptyObject");
    m_DailyHint = root->FindChild("DailyHint");
    m_LimitedHint = root->FindChild("LimitedHint");
    if (engine::GameObject* go = root->FindChild("LimitedToggle")) m_LimitedToggle = go->GetComponent<engine::Toggle>();
    if (m_RollbackButton)
        m_Listeners.push_back(m_RollbackButton->onClick.AddListener([this] { OnRollbackButtonClick(); }));
    if (engine::GameObject* go = root->FindChild("CareerFilter"))
        if (CareerFilter* filter = go->GetComponent<CareerFilter>()) {
            // Assigned directly instead of through SetCareerFilter, which would also run a refresh
            // in the middle of the setup. With the reference to the bar empty, every member
            // passes.
            m_CareerFilter = [bar = engine::Ref<CareerFilter>(filter)](const CharacterData& m) {
                return !bar || bar->CharacterDataFilter(m);
            };
            // The chosen career is not used here: the refresh asks the bar's own
            // CharacterDataFilter about each member.
            m_Listeners.push_back(
                filter->onCareerSelected.AddListener([this](const std::shared_ptr<CareerConfig>&) { OnRefresh(); }));
        }
    if (m_LimitedToggle) {
        // Switched off before the listener is added, so this change cannot trigger a refresh.
        m_LimitedToggle->SetIsOn(false);
        m_Listeners.push_back(
            m_LimitedToggle->onValueChanged.AddListener([this](bool on) { OnLimitedToggleValueChanged(on); }));
    }
    OnLimitedToggleHints(false);
}

// The two hints are exclusive: one shows while the other is hidden.
void RollbackPage::OnLimitedToggleHints(bool isOn) {
    if (m_DailyHint) m_DailyHint->SetActive(!isOn);
    if (m_LimitedHint) m_LimitedHint->SetActive(isOn);
}

void RollbackPage::OnLimitedToggleValueChanged(bool isOn) {
    // OnRefresh sets the hints as well, but it returns early without game data; this call keeps
    // them in step with the toggle even then.
    OnLimitedToggleHints(isOn);
    OnRefresh();
}

// An empty function removes the filter, so that all members pass the career test.
void RollbackPage::SetCareerFilter(MemberFilter filter) {
    m_CareerFilter = std::move(filter);
    OnRefresh();
}

// Rebuilds the list from the current game data. The entries are new objects with isSelected false,
// so any earlier choice is lost, and the card and the button are reset to match. Without game data
// the page stays as it was.
void RollbackPage::OnRefresh() {
    if (!GameData::current) return;
    const FlagCollection& flags = GameData::current->flags;
    if (m_LimitedToggle) {
        // Once the limited rollback is used up, the toggle is forced off and locked. The change is
        // made without notifying because OnLimitedToggleValueChanged would call this method again.
        if (flags.limitedMemberRollback) m_LimitedToggle->SetIsOnWithoutNotify(false);
        m_LimitedToggle->SetInteractable(!flags.limitedMemberRollback);
    }
    // Read after the toggle may have been forced off, so the list and the hints follow its final
    // state.
    const bool limited = m_LimitedToggle && m_LimitedToggle->IsOn();
    OnLimitedToggleHints(limited);
    m_Datas.clear();
    for (const auto& m : GameData::current->characterDatas) {
        if (!m || (m_CareerFilter && !m_CareerFilter(*m))) continue;
        // The two ranges do not overlap: a member of rarity 7 is listed only with the toggle off,
        // one of rarity 8 only with it on, and one of rarity 5 in neither case.
        const bool fits = limited ? m->rarity >= 8 && m->rarity <= 10 : m->rarity >= 6 && m->rarity <= 7;
        if (fits) m_Datas.push_back(std::make_shared<CharacterRollbackData>(CharacterRollbackData{m, false}));
    }
    if (m_GridView) m_GridView->UpdateContents(m_Datas);
    if (m_TargetItem) m_TargetItem->SetData(nullptr);
    if (m_RollbackButton) m_RollbackButton->GetGameObject()->SetActive(false);
    if (m_EmptyObject) m_EmptyObject->SetActive(m_Datas.empty());
}

// Flips the given entry and clears the others, so at most one in the list is selected. With A
// selected, a click on B sets B, clears A and puts B on the card; a second click on B clears it,
// empties the card and hides the button.
void RollbackPage::SetTarget(const std::shared_ptr<CharacterRollbackData>& target) {
    if (!target) return;
    target->isSelected = !target->isSelected;
    // Entries are compared by pointer, so the target must be the object from m_Datas and not a
    // copy with the same member.
    for (const auto& entry : m_Datas)
        if (entry != target) entry->isSelected = false;
    // Only flags inside the existing entries have changed, so the cells are redrawn without
    // handing the grid a new list.
    if (m_GridView) m_GridView->RefreshItems();
    if (m_TargetItem) m_TargetItem->SetData(target->isSelected ? target : nullptr);
    if (m_RollbackButton) m_RollbackButton->GetGameObject()->SetActive(target->isSelected);
}

// The flags are read at the moment of the click, not taken from the last refresh. The daily and
// the limited rollback are counted apart: a used daily one blocks only while the toggle is off.
// OnRefresh does not look at the daily flag, so its members stay listed and this hint is what
// tells the player.
void RollbackPage::OnRollbackButtonClick() {
    if (!GameData::current) return;
    const FlagCollection& flags = GameData::current->flags;
    const bool limited = m_LimitedToggle && m_LimitedToggle->IsOn();
    if (!limited && flags.dailyMemberRollback) {
        HintMessagePanel::Show(StringExtensions::Translate("今日回退次数已用完"), HintLevel::Info);
        return;
    }
    if (limited && flags.limitedMemberRollback) {
        HintMessagePanel::Show(StringExtensions::Translate("限定回退次数已用完"), HintLevel::Info);
        return;
    }
    auto* panel = dynamic_cast<CharacterPromotionPanel*>(parentPanel());
    // The target card holds the choice: its data is null while nothing is selected, and no
    // confirmation opens.
    if (!panel || !m_TargetItem || !m_TargetItem->data()) return;
    // The panel is shown first and given its target afterwards; it receives the same shared entry
    // as the card and the grid.
    if (auto* confirm = panel->ShowSubPanel<RollbackConfirmPanel>()) confirm->SetTarget(m_TargetItem->data());
}

// ---- trees ----

engine::GameObject* MakeRollbackTargetItem(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* card = MakeButton(name, parent, "")->GetGameObject();
    engine::GameObject* info = engine::GameObject::CreateUI("InfoRoot", card);
    engine::GameObject::CreateUI("CharacterRoot", info);
    for (const char* label : {"NameLabel", "TitleLabel", "LevelLabel", "RarityItem", "CareerIcon", "PersonalityIcon"})
        MakeLabel(label, info, "");
    MakeLabel("AddIcon", card, "+");
    // Added after the children, which Awake looks up by name.
    card->AddComponent<RollbackTargetItem>();
    return card;
}

engine::GameObject* MakeRollbackPage(engine::GameObject* parent) {
    engine::GameObject* page = engine::GameObject::CreateUI("RollbackPage", parent);
    page->GetRectTransform()->StretchToParent();
    MakeRollbackTargetItem(page, "TargetItem")->GetRectTransform()->SetAnchoredPosition({-400, 100});
    CharacterRollbackGridView::Make(page, "GridView", {700, 400}, ROLLBACK_PAGE_CELLS_PER_ROW)
        ->GetGameObject()
        ->GetRectTransform()
        ->SetAnchoredPosition({150, 0});
    MakeButton("RollbackButton", page, StringExtensions::Translate("回退"))
        ->GetGameObject()
        ->GetRectTransform()
        ->SetAnchoredPosition({-400, -200});
    MakeLabel("EmptyObject", page, StringExtensions::Translate("暂无可回退队员"));
    MakeToggle("LimitedToggle", page, StringExtensions::Translate("限定回退"), false)
        ->GetGameObject()
        ->GetRectTransform()
        ->SetAnchoredPosition({-400, 250});
    MakeCareerFilter(page)->GetGameObject()->GetRectTransform()->SetAnchoredPosition({-180, 300});
    MakeLabel("DailyHint", page, StringExtensions::Translate("每日回退提示"));
    MakeLabel("LimitedHint", page, StringExtensions::Translate("限定回退提示"));
    // Added last, since OnInit searches for the children created above.
    page->AddComponent<RollbackPage>();
    return page;
}

}  // namespace game
