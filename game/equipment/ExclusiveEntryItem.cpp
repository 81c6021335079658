/*
 * Builds a level-up row and switches it between two faces, an entry with its values and the
 * new-entry mark. SetData and SetNewEntry each set the visibility of both faces, so a row can go
 * from one to the other in any order.
 */
#include "game/equipment/ExclusiveEntryItem.hpp"

#include "engine/text/Format.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
void ExclusiveEntryItemShow(engine::Component* part, bool visible) {
    if (part) part->GetGameObject()->SetActive(visible);
}
void ExclusiveEntryItemShow(engine::GameObject* part, bool visible) {
    if (part) part->SetActive(visible);
}
// The value is already in percent and is not scaled: 12.5 gives "+12.50%".
std::string Percent(float value) { return engine::text::Format("+{0:0.00}%", value); }
}  // namespace

ExclusiveEntryItem* ExclusiveEntryItem::Make(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("ExclusiveEntryItem", parent);
    auto* item = go->AddComponent<ExclusiveEntryItem>();
    engine::GameObject* entry = engine::GameObject::CreateUI("Entry", go);
    item->m_EntryRoot = entry;
    item->m_EntryLabel = MakeLabel("EntryLabel", entry, "");
    item->m_ValueLabel = MakeLabel("ValueLabel", entry, "");
    item->m_UpgradedValueLabel = MakeLabel("UpgradedValueLabel", entry, "");
    item->m_UpgradeTips = engine::GameObject::CreateUI("UpgradeTips", entry);
    // The mark hangs on the row itself, beside "Entry", so it can stay visible while the entry's
    // content is hidden.
    item->m_NewEntryTips = engine::GameObject::CreateUI("NewEntryTips", go);
    item->m_NewEntryTips->SetActive(false);
    return item;
}

void ExclusiveEntryItem::SetData(EntryType entryType, float oldVal, float newVal, bool showUpgradeTips) {
    ExclusiveEntryItemShow(m_EntryRoot.Get(), true);
    ExclusiveEntryItemShow(m_NewEntryTips.Get(), false);
    if (m_EntryLabel) m_EntryLabel->SetText(StringExtensions::Translate(EnumName(entryType)));
    // With 3 before and 4.5 after, the labels read "+3.00%" and "+1.50%": the second is the gain,
    // not the new value. With 0 before and 2 after, only the gain "+2.00%" shows.
    ExclusiveEntryItemShow(m_ValueLabel.Get(), oldVal > 0);
    if (m_ValueLabel && oldVal > 0) m_ValueLabel->SetText(Percent(oldVal));
    const float gain = newVal - oldVal;
    ExclusiveEntryItemShow(m_UpgradedValueLabel.Get(), gain > 0);
    if (m_UpgradedValueLabel && gain > 0) m_UpgradedValueLabel->SetText(Percent(gain));
    ExclusiveEntryItemShow(m_UpgradeTips.Get(), showUpgradeTips);
}

void ExclusiveEntryItem::SetNewEntry() {
    ExclusiveEntryItemShow(m_EntryRoot.Get(), false);
    ExclusiveEntryItemShow(m_NewEntryTips.Get(), true);
}

}  // namespace game
