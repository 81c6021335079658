#include "game/roster/MemberSelector.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

void MemberSelectorCell::Awake() {
    if (engine::GameObject* label = GetGameObject()->FindChild("Label")) m_NameLabel = label->GetComponent<engine::Text>();
    m_SelectedIcon = GetGameObject()->FindChild("SelectedIcon");
    if (auto* button = GetComponent<engine::Button>()) m_ClickListener = button->onClick.AddListener([this] { OnClick(); });
}

void MemberSelectorCell::UpdateContent(std::shared_ptr<MemberSelectorCellData> cellData) {
    m_Data = std::move(cellData);
    const bool member = m_Data && m_Data->characterData;
    if (m_NameLabel) m_NameLabel->SetText(member ? m_Data->characterData->GetName() : std::string());
    if (m_SelectedIcon) m_SelectedIcon->SetActive(member && m_Data->isSelected);
}

void MemberSelectorCell::OnClick() {
    if (!m_Data) return;
    if (MemberSelector* selector = UIManager::FindPanel<MemberSelector>()) selector->Select(m_Data);
}

void MemberSelector::OnAwake() {
    engine::GameObject* root = GetGameObject();
    m_GridView = root->GetComponentInChildren<MemberSelectorGridView>(true);
    m_NoMemberHint = root->Find("Window/NoMemberHint");
    if (engine::GameObject* go = root->Find("Window/ConfirmButton")) m_ConfirmButton = go->GetComponent<engine::Button>();
    if (m_ConfirmButton) m_ConfirmListener = m_ConfirmButton->onClick.AddListener([this] { OnConfirmButtonClick(); });
}

MemberSelector* MemberSelector::SetData(const std::vector<std::shared_ptr<CharacterData>>& members) {
    m_CurrentSelectCellData.reset();
    if (m_ConfirmButton) m_ConfirmButton->GetGameObject()->SetActive(false);
    if (m_NoMemberHint) m_NoMemberHint->SetActive(members.empty());
    m_Datas.clear();
    for (const auto& m : members) m_Datas.push_back(std::make_shared<MemberSelectorCellData>(MemberSelectorCellData{m}));
    if (m_GridView) {
        m_GridView->UpdateContents(m_Datas);
        m_GridView->JumpToTop();
    }
    return this;
}

MemberSelector* MemberSelector::OnSelected(Callback callback) {
    m_Callback = std::move(callback);
    return this;
}

void MemberSelector::Select(const std::shared_ptr<MemberSelectorCellData>& cellData) {
    m_CurrentSelectCellData = cellData;
    cellData->isSelected = !cellData->isSelected;
    for (const auto& other : m_Datas)
        if (other != cellData) other->isSelected = false;
    if (m_ConfirmButton) m_ConfirmButton->GetGameObject()->SetActive(cellData->isSelected);
    if (m_GridView) m_GridView->RefreshItems();
}

void MemberSelector::OnConfirmButtonClick() {
    const bool marked = m_CurrentSelectCellData && m_CurrentSelectCellData->isSelected;
    Answer(marked ? m_CurrentSelectCellData->characterData : nullptr);
    HideSelf();
}

void MemberSelector::OnHide() {
    UIPanelBase::OnHide();
    // Closed without a confirm: the caller still gets its one answer.
    Answer(nullptr);
}

void MemberSelector::Answer(std::shared_ptr<CharacterData> member) {
    if (!m_Callback) return;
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
            MakeLabel("SelectedIcon", cell, "✓")->GetGameObject()->SetActive(false);
            return cell->AddComponent<MemberSelectorCell>();
        });
        engine::GameObject::CreateUI("NoMemberHint", window);
        // Below the grid and in its corner: at the centre they covered each other and the middle cell.
        engine::GameObject* confirm = MakeButton("ConfirmButton", window, StringExtensions::Translate("确认"))->GetGameObject();
        confirm->GetRectTransform()->SetAnchoredPosition({0, -260});
        engine::GameObject* close = MakeButton("CloseButton", window, StringExtensions::Translate("关闭"))->GetGameObject();
        close->GetRectTransform()->SetAnchoredPosition({430, 260});
        close->AddComponent<HidePanelOnClick>();
    });
}

}  // namespace game
