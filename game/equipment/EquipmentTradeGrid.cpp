/*
 * Draws one slot of a trade order from the piece demanded and the piece placed, and opens a panel
 * on a click. InitData and SetData store what they are given and redraw through RefreshStatus,
 * while SetIsBlocked switches the block object and changes what a click does. The selector is
 * handed this slot, and hiding the selector redraws it.
 */
#include "game/equipment/EquipmentTradeGrid.hpp"

#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/EquipmentSelector.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

template <class C>
void FindGridPart(engine::GameObject* root, const char* path, engine::Ref<C>& field) {
    // A path that is not found leaves the field empty, which is why the uses below test for null.
    if (engine::GameObject* go = root->Find(path)) field = go->GetComponent<C>();
}

}  // namespace

void EquipmentTradeGrid::Awake() {
    engine::GameObject* root = GetGameObject();
    m_IconRoot = root->Find("IconRoot");
    FindGridPart(root, "IconRoot/RarityItem", m_RarityItem);
    FindGridPart(root, "IconRoot/Icon", m_IconImage);
    FindGridPart(root, "IconRoot/NameLabel", m_NameLabel);
    FindGridPart(root, "IconRoot/LevelLabel", m_LevelLabel);
    FindGridPart(root, "IconRoot/RankLabel", m_RankLabel);
    FindGridPart(root, "IconRoot", m_IconCanvasGroup);
    m_IconAdd = root->Find("IconAdd");
    m_BlockObject = root->Find("BlockObject");
    RefreshStatus();
}

void EquipmentTradeGrid::InitData(std::optional<EquipmentTradeDemand> demand,
                                  std::shared_ptr<EquipmentDataBase> demandEquipment) {
    m_Demand = demand;
    m_DemandEquipment = std::move(demandEquipment);
    RefreshStatus();
}

void EquipmentTradeGrid::SetData(std::shared_ptr<EquipmentDataBase> data) {
    m_Data = std::move(data);
    RefreshStatus();
}

void EquipmentTradeGrid::SetIsBlocked(bool blocked) {
    m_IsBlocked = blocked;
    if (m_BlockObject) m_BlockObject->SetActive(blocked);
}

void EquipmentTradeGrid::ShowPiece(const EquipmentDataBase& piece) {
    if (m_NameLabel) m_NameLabel->SetText(piece.GetName());
    if (m_LevelLabel) m_LevelLabel->SetText(piece.GetLevelString());
    if (m_RankLabel) m_RankLabel->SetText(piece.GetRankString());
    if (m_IconImage) m_IconImage->SetSprite(piece.iconPath());
    if (m_RarityItem) m_RarityItem->SetRarity(piece.rarity);
}

void EquipmentTradeGrid::RefreshStatus() {
    // The sign follows the placed piece alone, so a given piece still waiting shows faint together
    // with the sign.
    if (m_IconAdd) m_IconAdd->SetActive(!m_Data);
    if (m_DemandEquipment) {
        if (m_IconRoot) m_IconRoot->SetActive(true);
        ShowPiece(m_Data ? *m_Data : *m_DemandEquipment);
        if (m_IconCanvasGroup) m_IconCanvasGroup->SetAlpha(m_Data ? 1.0f : GIVEN_PIECE_ALPHA);
        return;
    }
    // Without this, a slot that showed a given piece before would stay at half alpha.
    if (m_IconCanvasGroup) m_IconCanvasGroup->SetAlpha(1.0f);
    if (m_IconRoot) m_IconRoot->SetActive(m_Data != nullptr);
    if (m_Data) ShowPiece(*m_Data);
}

void EquipmentTradeGrid::OnPointerClick(engine::PointerEventData&) { OpenAsync().Forget(); }

engine::Task<void> EquipmentTradeGrid::OpenAsync() {
    if (m_IsBlocked) {
        // The local copy keeps the piece alive over the wait, even if SetData changes the slot
        // meanwhile; an empty blocked slot opens nothing.
        std::shared_ptr<EquipmentDataBase> piece = m_Data;
        if (!piece) co_return;
        auto show = UIManager::ShowAsync<EquipmentInfoPanel>(true);
        if (EquipmentInfoPanel* info = co_await show) info->SetData(piece, ItemOperateMode::ShowOnly);
        co_return;
    }
    auto show = UIManager::ShowAsync<EquipmentSelector>(true);
    EquipmentSelector* selector = co_await show;
    if (!selector) co_return;
    selector->SetEquipmentTradeGrid(this);
    // The callback holds a Ref and not this, as the slot may be destroyed while the selector is
    // open; Get then gives null and nothing is redrawn.
    UIPanelExtension::OnHideStarted(selector, [slot = engine::Ref<EquipmentTradeGrid>(this)] {
        if (EquipmentTradeGrid* grid = slot.Get()) grid->RefreshStatus();
    });
}

}  // namespace game
