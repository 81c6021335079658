/*
 * Shows one equipment slot, either filled or as an empty "+" slot, and opens the matching panel
 * when clicked. Make builds the child objects, Bind finds them by name once, and SetData switches
 * between the two looks and tells listeners. A click in view mode leads to the read-only info
 * pop-up; otherwise it leads to the selector, which is given this slot to work on. Availability
 * blocks clicks as well as changing the look.
 */
#include "game/equipment/EquipmentItem.hpp"

#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/EquipmentTexts.hpp"
#include "game/equipment/EquipmentSelector.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

void EquipmentItem::Awake() { Bind(); }

// A slot under an inactive parent wakes late; the member detail fills it before that.
void EquipmentItem::Bind() {
    if (m_Bound) return;
    m_Bound = true;
    engine::GameObject* root = GetGameObject();
    m_IconRoot = root->Find("IconRoot");
    m_RarityItem = SceneObjectExtensions::FindComponent<RarityItem>(root, "IconRoot/Rarity");
    m_IconImage = SceneObjectExtensions::FindComponent<engine::Image>(root, "IconRoot/Icon");
    m_LevelLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "IconRoot/Level");
    m_RankLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "IconRoot/Rank");
    m_IconAdd = root->Find("IconAdd");
    redDot = SceneObjectExtensions::FindComponent<RedDot>(root, "RedDot");
    m_Block = root->Find("Block");
}

// Each activation drops the attribute context, so SetAttributeOverrideData has to be called after
// the slot becomes active.
void EquipmentItem::OnEnable() { m_AttributeOverrideData.reset(); }

// Null is a valid argument and means an empty slot.
void EquipmentItem::SetData(std::shared_ptr<EquipmentDataBase> data) {
    Bind();
    m_Data = std::move(data);
    if (m_Data) {
        if (m_IconAdd) m_IconAdd->SetActive(false);
        if (m_IconRoot) m_IconRoot->SetActive(true);
        if (m_RarityItem) m_RarityItem->SetRarity(m_Data->rarity);
        if (m_LevelLabel) m_LevelLabel->SetText(m_Data->GetLevelString());
        if (m_RankLabel) m_RankLabel->SetText(m_Data->GetRankString());
        if (m_IconImage) AsyncLoadExtensions::LoadSprite(m_IconImage.Get(), m_Data->iconPath());
    } else {
        if (m_IconRoot) m_IconRoot->SetActive(false);
        if (m_IconAdd) m_IconAdd->SetActive(true);
    }
    // Raised on every call, for an emptied slot and for the same piece set again too; listeners
    // should not take it as proof of a change.
    m_OnEquipmentChanged.Invoke(this);
}

engine::Selectable* EquipmentItem::selectable() {
    // The flag is separate from the pointer so that a slot without a control is searched only
    // once. A control added after the first call is not noticed.
    if (!m_SelectableLooked) {
        m_Selectable = GetComponent<engine::Selectable>();
        m_SelectableLooked = true;
    }
    return m_Selectable.Get();
}

// An unavailable slot keeps its icon under the block but loses its rarity, level and rank.
void EquipmentItem::SetAvailable(bool available) {
    Bind();
    m_Available = available;
    if (engine::Selectable* control = selectable()) control->SetInteractable(available);
    if (m_Block) m_Block->SetActive(!available);
    EquipmentTexts::SetShown(m_RarityItem.Get(), available);
    EquipmentTexts::SetShown(m_LevelLabel.Get(), available);
    EquipmentTexts::SetShown(m_RankLabel.Get(), available);
}

void EquipmentItem::SetAttributeOverrideData(std::shared_ptr<const AttributeOverrideData> overrideData,
                                             BattleFieldType battleFieldType) {
    m_AttributeOverrideData = std::move(overrideData);
    m_BattleFieldType = battleFieldType;
}

void EquipmentItem::RefreshRedDot() {
    Bind();
    if (!redDot) return;
    // The dot needs an available slot outside view mode and a character placed in a main
    // battlefield team. The character pointer is tested before it is used, and the search for
    // better equipment comes last, so it runs only when the other conditions hold.
    const bool show = m_Available && !m_IsViewMode && m_CharacterData &&
                      DataBridge::TeamIndexOf(m_CharacterData, BattleFieldType::主战场) != -1 &&
                      m_CharacterData->HaveBetterEquipment(equipmentPosition);
    redDot->SetIsShow(show);
}

void EquipmentItem::OnPointerClick(engine::PointerEventData&) { OnClickAsync().Forget(); }

engine::Task<void> EquipmentItem::OnClickAsync() {
    // Checked here as well as through the control, because a slot without a Selectable has nothing
    // else to stop the click.
    if (!m_Available) co_return;
    if (m_IsViewMode) {
        if (!m_Data) {
            HintMessagePanel::Show(StringExtensions::Translate("该位置没有装备"), HintLevel::Info);
            co_return;
        }
        // Keeps the piece that was clicked, since the slot may be refilled while the panel loads.
        std::shared_ptr<EquipmentDataBase> piece = m_Data;
        auto show = UIManager::ShowAsync<EquipmentInfoPanel>(true);
        EquipmentInfoPanel* info = co_await show;
        if (!info) co_return;
        // Buttons and attribute context are set before SetData so that they are in place when the
        // piece arrives.
        info->SetButtonsActive(false)->SetAttributeOverrideData(m_AttributeOverrideData, m_BattleFieldType);
        info->SetData(piece, ItemOperateMode::ShowOnly);
        co_return;
    }
    auto show = UIManager::ShowAsync<EquipmentSelector>(true);
    EquipmentSelector* selector = co_await show;
    if (!selector) co_return;
    selector->SetEqiupmentItem(this);
    // The labels are rewritten directly, not through SetData, so no change event is raised. The
    // Ref covers a slot destroyed while the selector was open, and an emptied slot is left alone.
    UIPanelExtension::OnHideStarted(selector, [slot = engine::Ref<EquipmentItem>(this)] {
        // A level-up or rank change made through the selector shows at once.
        EquipmentItem* item = slot.Get();
        if (!item || !item->m_Data) return;
        if (item->m_LevelLabel) item->m_LevelLabel->SetText(item->m_Data->GetLevelString());
        if (item->m_RankLabel) item->m_RankLabel->SetText(item->m_Data->GetRankString());
    });
}

EquipmentItem* EquipmentItem::Make(engine::GameObject* parent, const std::string& name, EquipmentPosition position) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta({120, 120});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    engine::GameObject* icons = engine::GameObject::CreateUI("IconRoot", go);
    icons->GetRectTransform()->StretchToParent();
    engine::GameObject::CreateUI("Icon", icons)->AddComponent<engine::Image>();
    engine::GameObject::CreateUI("Rarity", icons)->AddComponent<RarityItem>();
    MakeLabel("Level", icons, "");
    MakeLabel("Rank", icons, "");
    // With the icons hidden and "IconAdd" visible, a new slot looks just as it does after SetData
    // with null.
    icons->SetActive(false);
    MakeLabel("IconAdd", go, "+");
    engine::GameObject* dotObject = engine::GameObject::CreateUI("Dot", go);
    // The image has its own object, handed to RedDot through its settings, so it can be hidden
    // while the RedDot object stays active.
    dotObject->AddComponent<engine::Image>();
    dotObject->SetActive(false);
    engine::GameObject* dot = engine::GameObject::CreateUI("RedDot", go);
    dot->AddComponent<RedDot>(RedDot::Settings{.redDotObject = dotObject});
    engine::GameObject* block = engine::GameObject::CreateUI("Block", go);
    block->AddComponent<engine::Image>();
    block->SetActive(false);
    // Added last: Bind searches only once, so the children must exist before Awake can run.
    auto* item = go->AddComponent<EquipmentItem>();
    item->equipmentPosition = position;
    return item;
}

}  // namespace game
