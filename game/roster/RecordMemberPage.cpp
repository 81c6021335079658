/*
 * Builds an archive record for each character configuration and lists the records in a filtered
 * grid. The full sorted list is made once in OnInit; RefreshMembers copies the records that pass
 * the career filter into the display list, on every show and on every career change. The display
 * list is what the grid, the jumps and the arrows of the detail panel work on, so indices always
 * refer to it and not to the full list. Cells add the player's side by looking up the character in
 * the game flags.
 */
#include "game/roster/RecordMemberPage.hpp"

#include <algorithm>

#include "engine/ui/Selectable.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/MemberGridView.hpp"
#include "game/roster/RecordHeroInfoPanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
constexpr int PROMOTED_RARITY = 5;       // table rarities 2 and 3 reach it
constexpr int TOP_RARE_RARITY = 15;      // table rarity 4 reaches it
// The single table rarity that MakeRecord raises to TOP_RARE_RARITY.
constexpr int TOP_PROMOTING_RARITY = 4;
}  // namespace

// ---- cell ----

void RecordMemberCell::Initialize() {
    // References that are already set are kept; the lookups fill in just the missing ones. The
    // click listener is held in a member so that it lives as long as the cell.
    engine::GameObject* root = GetGameObject();
    if (!m_SelfButton) m_SelfButton = GetComponent<engine::Button>();
    if (!m_StatusIcon) m_StatusIcon = root->Find("StatusIcon");
    if (!m_RedDot)
        if (engine::GameObject* go = root->Find("RedDot")) m_RedDot = go->GetComponent<RedDot>();
    if (m_SelfButton) m_ClickListener = m_SelfButton->onClick.AddListener([this] { OnClick(); });
}

void RecordMemberCell::SetData(std::shared_ptr<CharacterData> data) {
    MemberCellBase::SetData(std::move(data));
    if (!m_Data) return;
    if (m_SelfButton) m_SelfButton->SetInteractable(true);
    // The id must be stored before RefreshItem, which looks up the player's record by it.
    m_CharacterId = m_Data->id;
    RefreshItem();
}

void RecordMemberCell::RefreshItem() {
    // Stays 0 without game data or without an entry for the character, so both cases show the
    // status icon and count as not owned.
    int reached = 0;
    if (GameData::current) {
        const auto& records = GameData::current->flags.memberRecordDict;
        if (const auto it = records.find(m_CharacterId); it != records.end()) reached = it->second;
    }
    m_IsGot = reached > 0;
    if (m_StatusIcon) m_StatusIcon->SetActive(reached < 1);
}

void RecordMemberCell::OnClick() {
    if (!m_Data) return;
    // The record is passed by value and kept alive by the coroutine, so the detail shows the
    // clicked record even if this cell is given another one while the panel opens.
    [](std::shared_ptr<CharacterData> record) -> engine::Task<void> {
        auto show = UIManager::ShowAsync<RecordHeroInfoPanel>(true);
        if (RecordHeroInfoPanel* panel = co_await show) panel->SetData(std::move(record));
    }(m_Data)
        .Forget();
}

// ---- page ----

std::shared_ptr<CharacterData> RecordMemberPage::MakeRecord(const std::shared_ptr<CharacterConfig>& config) {
    // Works on a fresh object, so neither the configuration nor the player's members change. Table
    // rarity 3 becomes 5, 4 becomes 15, and 1 or 5 stays as it is.
    auto record = std::make_shared<CharacterData>(config);
    record->uuid = std::to_string(config->id);
    const int rarity = config->rarity;
    record->rarity = rarity == 2 || rarity == 3          ? PROMOTED_RARITY
                     : rarity == TOP_PROMOTING_RARITY ? TOP_RARE_RARITY
                                                      : rarity;
    // Must follow the rarity assignment, because the top level is that of the record's current
    // rarity.
    record->level = record->topLevel();
    return record;
}

// The id settles ties, so the order does not depend on the order of the table even though
// std::sort is not stable. Both records are dereferenced; MakeRecords skips null configurations,
// so none in its list is null.
bool RecordMemberPage::SortFunc(const std::shared_ptr<CharacterData>& x, const std::shared_ptr<CharacterData>& y) {
    if (x->isRare() != y->isRare()) return x->isRare();
    if (x->rarity != y->rarity) return x->rarity > y->rarity;
    return x->id < y->id;
}

RecordMemberPage::List RecordMemberPage::MakeRecords(const std::vector<std::shared_ptr<CharacterConfig>>& configs) {
    List records;
    records.reserve(configs.size());
    for (const auto& config : configs)
        if (config) records.push_back(MakeRecord(config));
    std::sort(records.begin(), records.end(), SortFunc);
    return records;
}

void RecordMemberPage::OnInit() {
    if (!m_GridView) m_GridView = GetGameObject()->GetComponentInChildren<MemberGridView>(true);
    if (!m_CareerFilter) m_CareerFilter = GetGameObject()->GetComponentInChildren<CareerFilter>(true);
    m_CharacterDatas = MakeRecords(CharacterFactory::characterConfigs());
    if (m_CareerFilter)
        m_CareerListener = m_CareerFilter->onCareerSelected.AddListener(
            [this](std::shared_ptr<CareerConfig> career) { OnCareerSelected(career); });
}

void RecordMemberPage::OnShow() {
    UIPageBase::OnShow();
    RefreshMembers();
}

// Filters the sorted list in sequence, so the result needs no sorting of its own. Without a filter
// component all records are shown.
void RecordMemberPage::RefreshMembers() {
    m_DisplayDatas.clear();
    for (const auto& record : m_CharacterDatas)
        if (!m_CareerFilter || m_CareerFilter->CharacterDataFilter(record)) m_DisplayDatas.push_back(record);
    if (m_GridView) m_GridView->UpdateContents(m_DisplayDatas);
}

// The career passed in is ignored; RefreshMembers asks the filter itself. The jump comes after the
// new contents, because the old scroll position refers to the previous list.
void RecordMemberPage::OnCareerSelected(const std::shared_ptr<CareerConfig>&) {
    RefreshMembers();
    if (m_GridView) m_GridView->JumpToTop();
}

// A record hidden by the career filter counts as not listed. The result tells whether the record
// is in the display list, even when there is no grid to scroll.
bool RecordMemberPage::JumpByUuid(const std::string& uuid) {
    const auto it = std::find_if(m_DisplayDatas.begin(), m_DisplayDatas.end(),
                                 [&](const auto& record) { return record && record->uuid == uuid; });
    if (it == m_DisplayDatas.end()) return false;
    if (m_GridView) m_GridView->JumpToIndex(static_cast<int>(it - m_DisplayDatas.begin()));
    return true;
}

RecordMemberCell* RecordMemberPage::FindMemberCellByUuid(const std::string& uuid) {
    if (!JumpByUuid(uuid)) return nullptr;
    // Runs between the jump and the search so that the cells are brought up to date with the new
    // position before their uuids are compared.
    if (m_GridView && m_GridView->grid()) m_GridView->grid()->RefreshCells();
    for (RecordMemberCell* cell : GetGameObject()->GetComponentsInChildren<RecordMemberCell>())
        if (cell->data() && cell->data()->uuid == uuid) return cell;
    return nullptr;
}

}  // namespace game
