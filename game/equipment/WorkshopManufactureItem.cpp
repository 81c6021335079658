/*
 * Fills one material slot and opens an information panel when it is clicked. Awake looks the parts
 * up by name, SetData keeps the record with both counts and writes them to those parts, and
 * OnPointerClick reads the kept record. A part that was not found is skipped.
 */
#include "game/equipment/WorkshopManufactureItem.hpp"

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/equipment/ItemInfoPanel.hpp"
#include "game/equipment/ItemOperateMode.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

template <class C>
void FindSlotPart(engine::GameObject* root, const char* path, engine::Ref<C>& field) {
    if (engine::GameObject* go = root->Find(path)) field = go->GetComponent<C>();
}

}  // namespace

void WorkshopManufactureItem::Awake() {
    engine::GameObject* root = GetGameObject();
    FindSlotPart(root, "Icon", m_IconImage);
    FindSlotPart(root, "NameLabel", m_NameLabel);
    FindSlotPart(root, "CountLabel", m_CountLabel);
    FindSlotPart(root, "LevelLabel", m_LevelLabel);
    FindSlotPart(root, "RarityItem", m_RarityItem);
    FindSlotPart(root, "NeedLabel", m_NeedLabel);
}

void WorkshopManufactureItem::SetData(std::shared_ptr<ItemDataBase> data, int needCount, int ownCount) {
    // Records are compared by pointer, so a change made inside the same record does not redraw the
    // slot.
    if (data == m_Data && needCount == m_NeedCount && ownCount == m_OwnCount) return;
    m_Data = std::move(data);
    m_NeedCount = needCount;
    m_OwnCount = ownCount;
    // Holding exactly the need is enough: for a need of 5, 4 is red and 5 is green.
    const char* format = ownCount < needCount ? "<color=red>{0}</color>" : "<color=green>{0}</color>";
    if (m_CountLabel)
        m_CountLabel->SetText(StringExtensions::Translate("拥有") + engine::text::Format(format, ownCount));
    if (m_NeedLabel) m_NeedLabel->SetText(engine::text::Format("×{0}", needCount));
    // The counts are drawn even without a record; the other parts then stay as they were.
    if (!m_Data) return;
    if (m_LevelLabel) m_LevelLabel->SetText(m_Data->GetLevelString());
    if (m_NameLabel) m_NameLabel->SetText(m_Data->GetName());
    if (m_RarityItem) m_RarityItem->SetRarity(m_Data->rarity);
    if (m_IconImage) m_IconImage->SetSprite(m_Data->iconPath());
}

void WorkshopManufactureItem::OnPointerClick(engine::PointerEventData&) {
    if (!m_Data) return;
    // The closure is gone after this statement, so the record travels as a parameter, which the
    // coroutine keeps in its own frame.
    [](std::shared_ptr<ItemDataBase> data) -> engine::Task<void> {
        auto show = UIManager::ShowAsync<ItemInfoPanel>(true);
        if (ItemInfoPanel* panel = co_await show) panel->SetData(std::move(data), ItemOperateMode::ShowOnly);
    }(m_Data)
                                                  .Forget();
}

}  // namespace game
