/*
 * Shows one archive record in detail and steps to its neighbours. SetData stores the record and
 * triggers a refresh, and OnRefresh fills the labels and decides which buttons are visible. The
 * arrows do not change the record directly: SwitchCharacter finds the neighbour in the archive
 * page's filtered list and clicks its cell, which comes back here through SetData. The rare
 * information button opens a separate panel with the character's default data instead of the
 * archive record.
 */
#include "game/roster/RecordHeroInfoPanel.hpp"

#include <algorithm>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/PropData.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/roster/RareHeroInfoPanel.hpp"
#include "game/roster/RecordMemberPage.hpp"
#include "game/roster/StoryPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
constexpr int RECORD_HERO_INFO_PANEL_UNIT_DIGITS = 6;

// Switches the whole game object of a component on or off, and tolerates a component that was not
// found.
void RecordHeroInfoPanelSetActive(engine::Component* c, bool active) {
    if (c) c->GetGameObject()->SetActive(active);
}
}  // namespace

void RecordHeroInfoPanel::OnAwake() {
    MemberPreviewPanelBase::OnAwake();
    m_TitleLabel = Content<engine::Text>("Window/TitleLabel");
    m_LevelLabel = Content<engine::Text>("Window/LevelLabel");
    m_PortraitButton = Content<engine::Button>("Window/PortraitButton");
    m_RareInfoButton = Content<engine::Button>("Window/RareInfoButton");
    m_LeftArrow = Content<engine::Button>("Window/LeftArrow");
    m_RightArrow = Content<engine::Button>("Window/RightArrow");
    m_HpLabel = Content<engine::Text>("Window/Attributes/HpLabel");
    m_PhysicalDamageLabel = Content<engine::Text>("Window/Attributes/PhysicalDamageLabel");
    m_EnergyDamageLabel = Content<engine::Text>("Window/Attributes/EnergyDamageLabel");
    m_PhysicalDefLabel = Content<engine::Text>("Window/Attributes/PhysicalDefLabel");
    m_EnergyDefLabel = Content<engine::Text>("Window/Attributes/EnergyDefLabel");
    m_SpeedLabel = Content<engine::Text>("Window/Attributes/SpeedLabel");
    Listen(m_PortraitButton.Get(), [this] { OnPortraitButtonClick(); });
    Listen(m_RareInfoButton.Get(), [this] { OnRareInfoButtonClick(); });
    Listen(m_LeftArrow.Get(), [this] { SwitchCharacter(false); });
    Listen(m_RightArrow.Get(), [this] { SwitchCharacter(true); });
}

// The record is handed over before the refresh because OnRefresh reads m_Data and does nothing
// without one. Returns the panel itself so calls can be chained.
RecordHeroInfoPanel* RecordHeroInfoPanel::SetData(std::shared_ptr<CharacterData> data) {
    ShowCharacter(std::move(data));
    Refresh();
    return this;
}

void RecordHeroInfoPanel::OnRefresh() {
    if (!m_Data) return;
    RefreshCharacter();
    if (m_TitleLabel) m_TitleLabel->SetText(m_Data->GetTitle());
    if (m_LevelLabel) m_LevelLabel->SetText(m_Data->GetLevelString());
    // Visibility is set to true or false on every refresh, since the same panel is reused for the
    // next character and would otherwise keep the buttons of the previous one.
    RecordHeroInfoPanelSetActive(m_StoryBtn.Get(), m_Data->isRare());
    RecordHeroInfoPanelSetActive(m_PortraitButton.Get(), m_Data->isUnique());
    RecordHeroInfoPanelSetActive(m_RareInfoButton.Get(), m_Data->isRare());
    if (m_RarityItem) m_RarityItem->SetRarity(m_Data->rarity);
    const UnitAttribute& a = m_Data->attribute();
    // One formatter for the six values, so they share the same unit notation; a missing label is
    // skipped without affecting the others.
    const auto put = [](engine::Text* label, float value) {
        if (label) label->SetText(BigIntegerExtensions::ToUnitString(BigInteger(value), RECORD_HERO_INFO_PANEL_UNIT_DIGITS));
    };
    put(m_HpLabel.Get(), a.hp);
    put(m_PhysicalDamageLabel.Get(), a.physicalDamage);
    put(m_EnergyDamageLabel.Get(), a.energyDamage);
    put(m_PhysicalDefLabel.Get(), a.physicalDef);
    put(m_EnergyDefLabel.Get(), a.energyDef);
    put(m_SpeedLabel.Get(), a.speed);
}

void RecordHeroInfoPanel::OnPortraitButtonClick() { ShowPortraitPanel(m_Data); }

void RecordHeroInfoPanel::OnRareInfoButtonClick() {
    if (!m_Data || !m_Data->isRare()) return;
    // The lambda captures nothing and takes the id as a parameter, which is copied into the
    // coroutine. A capture would dangle, as the lambda object is gone once this statement ends
    // while the coroutine may still wait for the panel. Switching the character in the meantime
    // does not change which one is shown.
    [](int id) -> engine::Task<void> {
        std::shared_ptr<CharacterData> member = CharacterFactory::GetDefaultData(id);
        if (!member) co_return;
        auto show = UIManager::ShowAsync<RareHeroInfoPanel>(true);
        if (RareHeroInfoPanel* panel = co_await show)
            panel->SetData(member, RareHeroInfoPanel::IsCharacterGot(id), RareHeroInfoPanel::FindDebrisData(id));
    }(m_Data->id)
        .Forget();
}

// Does nothing unless the roster panel is shown, has its archive page, and the current record is
// in that page's filtered list. A career filter that hides the current record therefore disables
// the arrows.
void RecordHeroInfoPanel::SwitchCharacter(bool isNext) {
    MemberPanel* roster = nullptr;
    if (!m_Data || !UIManager::IsPanelShow<MemberPanel>(roster) || !roster) return;
    RecordMemberPage* page = roster->GetPage<RecordMemberPage>();
    if (!page) return;
    const RecordMemberPage::List& records = page->GetSortedCharacterDatas();
    // Compares uuids rather than pointers; RecordMemberPage::MakeRecord gives each record its
    // character id as uuid, so the match is by character.
    const auto it = std::find_if(records.begin(), records.end(),
                                 [this](const auto& record) { return record && record->uuid == m_Data->uuid; });
    if (records.size() < 2 || it == records.end()) return;
    const auto index = static_cast<std::size_t>(it - records.begin());
    // Wraps at both ends. With 5 records, next from index 4 is 5 % 5 = 0, and previous from index
    // 0 is (0 + 5 - 1) % 5 = 4. Adding the size before subtracting keeps the unsigned index from
    // wrapping below zero.
    const std::size_t next = isNext ? (index + 1) % records.size() : (index + records.size() - 1) % records.size();
    // Finding the cell also scrolls the archive grid to it, so the list behind follows the arrows.
    // If no cell carries the record, the current one stays.
    if (RecordMemberCell* cell = page->FindMemberCellByUuid(records[next]->uuid)) cell->OnClick();
}

}  // namespace game
