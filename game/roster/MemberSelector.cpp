/*
 * Runs a single-choice list. SetData wraps each member in a cell record, the grid shows the
 * records, and a tap on a cell goes back to Select, which updates the isSelected flags and
 * refreshes the grid. Cells and selector share the same record objects, so the flag written by
 * Select is the one UpdateContent reads. Confirming and hiding both end in Answer, which uses up
 * the pending callback. RegisterMemberSelectorContent builds the tree, and its object names have
 * to match the paths looked up in the two awake methods.
 */
#include "game/roster/MemberSelector.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/roster/MemberSimpleItemBase.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

void MemberSelectorCell::Awake() {
    engine::GameObject* root = GetGameObject();
    const auto find = [root](const char* path) { return root->Find(path); };
    if (!m_InfoRoot) m_InfoRoot = find("InfoRoot");
    if (!m_AddIcon) m_AddIcon = find("AddIcon");
    if (!m_SelectedIcon) m_SelectedIcon = find("InfoRoot/SelectedIcon");
    if (!m_CharacterRoot) m_CharacterRoot = find("InfoRoot/CharacterRoot");
    if (!m_NameLabel)
        if (engine::GameObject* go = find("InfoRoot/NameLabel")) m_NameLabel = go->GetComponent<engine::Text>();
    if (!m_RarityItem)
        if (engine::GameObject* go = find("InfoRoot/RarityItem")) m_RarityItem = go->GetComponent<RarityItem>();
    if (!m_CareerIcon)
        if (engine::GameObject* go = find("InfoRoot/CareerIcon")) m_CareerIcon = go->GetComponent<engine::Image>();
    if (!m_PersonalityIcon)
        if (engine::GameObject* go = find("InfoRoot/PersonalityIcon")) m_PersonalityIcon = go->GetComponent<engine::Image>();
    // The background is the image on the cell object itself, not on a child like the other
    // content.
    if (!m_RarityBG) m_RarityBG = GetComponent<engine::Image>();
    if (auto* button = GetComponent<engine::Button>()) m_ClickListener = button->onClick.AddListener([this] { OnClick(); });
}

CharacterAnimator* MemberSelectorCell::animator() { return KeptFigure(m_Animator, GetGameObject(), m_CharacterRoot.Get()); }

void MemberSelectorCell::UpdateContent(std::shared_ptr<MemberSelectorCellData> cellData) {
    m_Data = std::move(cellData);
    // A null record and a record without a member are treated alike: both give the empty cell with
    // the add icon.
    const std::shared_ptr<CharacterData> member = m_Data ? m_Data->characterData : nullptr;
    if (m_InfoRoot) m_InfoRoot->SetActive(member != nullptr);
    if (m_AddIcon) m_AddIcon->SetActive(member == nullptr);
    if (!member) {
        if (m_RarityBG) m_RarityBG->SetColor(engine::Color::White());
        // Name, rarity, figure and icons keep the values of the last member drawn; they sit under
        // the info root, which was switched off above.
        return;
    }
    if (m_NameLabel) m_NameLabel->SetText(member->GetName());
    if (m_RarityItem) m_RarityItem->SetRarity(member->rarity);
    if (CharacterAnimator* figure = animator()) figure->Init(member);
    LoadMemberIcons(*member, m_CareerIcon.Get(), m_PersonalityIcon.Get());
    if (m_SelectedIcon) m_SelectedIcon->SetActive(m_Data->isSelected);
}

void MemberSelectorCell::OnClick() {
    if (!m_Data) return;
    // Looked up on the first tap and then kept, so later taps skip the panel search.
    if (!m_MemberSelector) m_MemberSelector = UIManager::FindPanel<MemberSelector>();
    if (m_MemberSelector) m_MemberSelector->Select(m_Data);
}

void MemberSelector::OnAwake() {
    engine::GameObject* root = GetGameObject();
    m_GridView = root->GetComponentInChildren<MemberSelectorGridView>(true);
    m_NoMemberHint = root->Find("Window/NoMemberHint");
    if (engine::GameObject* go = root->Find("Window/ConfirmButton")) m_ConfirmButton = go->GetComponent<engine::Button>();
    if (m_ConfirmButton) m_ConfirmListener = m_ConfirmButton->onClick.AddListener([this] { OnConfirmButtonClick(); });
}

MemberSelector* MemberSelector::SetData(const std::vector<std::shared_ptr<CharacterData>>& members) {
    // Without this reset the field would keep a record of the previous list alive, possibly still
    // marked, and OnConfirmButtonClick would answer with it.
    m_CurrentSelectCellData.reset();
    if (m_ConfirmButton) m_ConfirmButton->GetGameObject()->SetActive(false);
    if (m_NoMemberHint) m_NoMemberHint->SetActive(members.empty());
    m_Datas.clear();
    // New records start unmarked. A member listed twice gets two records that are marked
    // separately, because Select compares record pointers and not members.
    for (const auto& m : members) m_Datas.push_back(std::make_shared<MemberSelectorCellData>(MemberSelectorCellData{m}));
    if (m_GridView) {
        m_GridView->UpdateContents(m_Datas);
        m_GridView->JumpToTop();
    }
    return this;
}

// Replaces a callback that is still pending without calling it. Returning `this` lets the call be
// chained with SetData.
MemberSelector* MemberSelector::OnSelected(Callback callback) {
    m_Callback = std::move(callback);
    return this;
}

// `cellData` must not be null. With A marked, a tap on B sets B to true, clears A and shows the
// confirm button; a second tap on B sets it to false and hides the button, while
// m_CurrentSelectCellData still points at B.
void MemberSelector::Select(const std::shared_ptr<MemberSelectorCellData>& cellData) {
    m_CurrentSelectCellData = cellData;
    cellData->isSelected = !cellData->isSelected;
    for (const auto& other : m_Datas)
        if (other != cellData) other->isSelected = false;
    if (m_ConfirmButton) m_ConfirmButton->GetGameObject()->SetActive(cellData->isSelected);
    if (m_GridView) m_GridView->RefreshItems();
}

void MemberSelector::OnConfirmButtonClick() {
    // The current record may have been unmarked by a second tap, so its flag is checked as well as
    // the pointer.
    const bool marked = m_CurrentSelectCellData && m_CurrentSelectCellData->isSelected;
    // Answering has to come before hiding: OnHide answers with null and would use up the callback
    // first.
    Answer(marked ? m_CurrentSelectCellData->characterData : nullptr);
    HideSelf();
}

// After a confirm the callback is already spent, so the null answer here reaches nobody.
void MemberSelector::OnHide() {
    UIPanelBase::OnHide();
    // Closed without a confirm: the caller still gets its one answer.
    Answer(nullptr);
}

void MemberSelector::Answer(std::shared_ptr<CharacterData> member) {
    if (!m_Callback) return;
    // The field is emptied before the call, so the callback can register a new one through
    // OnSelected without it being erased afterwards. The explicit null is needed because a
    // moved-from std::function is left in an unspecified state.
    Callback callback = std::move(m_Callback);
    m_Callback = nullptr;
    callback(std::move(member));
}

void RegisterMemberSelectorContent() {
    RegisterPanelContent<MemberSelector>([](engine::GameObject* root) {
        engine::GameObject* window = MakeWindow(root, {1000, 600});
        engine::GameObject* grid = MakeRecyclingGridObject(window, "GridView", {900, 420}, 5, {160, 160});
        grid->AddComponent<MemberSelectorGridView>()->SetCellPrefab([](engine::GameObject* parent) {
            engine::GameObject* cell = MakeButton("MemberSelectorCell", parent, "")->GetGameObject();
            engine::GameObject* info = engine::GameObject::CreateUI("InfoRoot", cell);
            engine::GameObject::CreateUI("CharacterRoot", info);
            MakeLabel("NameLabel", info, "");
            engine::GameObject::CreateUI("RarityItem", info)->AddComponent<RarityItem>();
            engine::GameObject::CreateUI("CareerIcon", info)->AddComponent<engine::Image>();
            engine::GameObject::CreateUI("PersonalityIcon", info)->AddComponent<engine::Image>();
            // This mark and the add icon start hidden; UpdateContent switches them once the cell
            // gets its record.
            MakeLabel("SelectedIcon", info, "✓")->GetGameObject()->SetActive(false);
            MakeLabel("AddIcon", cell, "+")->GetGameObject()->SetActive(false);
            // Added after the children, since Awake finds them by name and they have to exist
            // before it runs.
            return cell->AddComponent<MemberSelectorCell>();
        });
        engine::GameObject::CreateUI("NoMemberHint", window);
        // Below the grid and in its corner: at the centre they covered each other and the middle cell.
        engine::GameObject* confirm = MakeButton("ConfirmButton", window, StringExtensions::Translate("确认"))->GetGameObject();
        // Measured from the centre, the 600-high window ends at -300 and a centred 420-high grid
        // at -210, so -260 puts the button between the two edges. The close button at {430, 260}
        // likewise lies just inside the corner at {500, 300}.
        confirm->GetRectTransform()->SetAnchoredPosition({0, -260});
        engine::GameObject* close = MakeButton("CloseButton", window, StringExtensions::Translate("关闭"))->GetGameObject();
        close->GetRectTransform()->SetAnchoredPosition({430, 260});
        close->AddComponent<HidePanelOnClick>();
    });
}

}  // namespace game
