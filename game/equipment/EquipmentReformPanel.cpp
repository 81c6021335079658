/*
 * Runs the panel that rerolls one entry of an equipment piece at a time and keeps the outcome
 * pending until it is applied or restored. Setting a piece fills the labels and starts an
 * asynchronous rebuild of the entry rows; the row vectors share one index, which the toggles turn
 * into the current selection. A reform asks the server for a new entry and stores both the raw
 * reply and the processed value under that row. Applying writes the pending rows into the client's
 * piece, restoring drops them, and both wait for a successful reply first. Since the panel can be
 * given another piece during a wait, each flow compares its captured piece with the current one
 * before touching the rows.
 */
#include "game/equipment/EquipmentReformPanel.hpp"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/ui/Layout.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/FormulaValueDefine.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/EquipmentEntrySpawnConfig.hpp"
#include "game/equipment/DiamondItem.hpp"
#include "game/equipment/EquipmentEntryItem.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/EquipmentTexts.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/PlayerInfoDisplay.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

constexpr engine::Color EQUIPMENT_REFORM_PANEL_RED{1, 0, 0, 1};
// The three requests below all go to this one server function with the same command; the operation
// field tells them apart.
constexpr const char* FUNCTION = "warehouse";
constexpr const char* RESULT_ITEM = "ResultItem";

// The operation has no default here, so the caller must fill it in, while the apply and restore
// structs carry theirs ready made.
struct ReformParams {
    std::string command = "equipmentReform";
    std::string operation;
    std::string uuid;
    int id = 0;
    int targetEntry = 0;
    std::optional<std::string> owner;
};
// Boost.Describe sees only the members listed here, so a field added to the struct must be added
// to this list as well or code that walks the description will pass over it.
BOOST_DESCRIBE_STRUCT(ReformParams, (), (command, operation, uuid, id, targetEntry, owner))

struct ApplyParams {
    std::string command = "equipmentReform";
    std::string operation = "apply";
    std::string uuid;
    int id = 0;
    std::optional<std::string> owner;
};
BOOST_DESCRIBE_STRUCT(ApplyParams, (), (command, operation, uuid, id, owner))

struct RestoreParams {
    std::string command = "equipmentReform";
    std::string operation = "restore";
    std::string uuid;
};
BOOST_DESCRIBE_STRUCT(RestoreParams, (), (command, operation, uuid))

bool IsSub(const EquipmentDataBase& piece, EntryType type) {
    return std::find(piece.subEntries.begin(), piece.subEntries.end(), type) != piece.subEntries.end();
}

// The owner is held weakly, so it has to be locked before it is read; a piece with no living owner
// gives an empty optional instead of an empty uuid.
std::optional<std::string> OwnerOf(const EquipmentDataBase& piece) {
    if (auto member = piece.owner.lock()) return member->uuid;
    return std::nullopt;
}

// The translated sub-type name of a weapon, armour or ornament; empty for other kinds.
std::string SubTypeName(const EquipmentDataBase& piece) {
    if (auto* w = dynamic_cast<const WeaponData*>(&piece)) return StringExtensions::Translate(EnumName(w->weaponType));
    if (auto* a = dynamic_cast<const ArmorData*>(&piece)) return StringExtensions::Translate(EnumName(a->armorType));
    if (auto* o = dynamic_cast<const OrnamentData*>(&piece))
        return StringExtensions::Translate(EnumName(o->ornamentType));
    return {};
}

}  // namespace

// ---- Rules

std::vector<EntryType> EquipmentReformPanel::SortedEntryKeys(const EquipmentDataBase& piece) {
    std::vector<EntryType> keys;
    for (const auto& [type, value] : piece.entryDict) keys.push_back(type);
    std::stable_partition(keys.begin(), keys.end(), [&](EntryType t) { return !IsSub(piece, t); });
    return keys;
}

// Tells whether the piece would still hold distinct entries once the pending results replace their
// rows. Kept rows claim their types first, then each result must claim a free one. With rows A, B,
// C, a result of C on row 1 fails because row 2 keeps C, but results B on row 0 and A on row 1
// pass, since both old types are given up.
bool EquipmentReformPanel::CanApply(const std::vector<EntryType>& originKeys, const Pending& results) {
    std::set<EntryType> taken;
    for (std::size_t i = 0; i < originKeys.size(); ++i)
        if (i >= results.size() || !results[i]) taken.insert(originKeys[i]);
    for (std::size_t i = 0; i < results.size() && i < originKeys.size(); ++i)
        if (results[i] && !taken.insert(results[i]->entry).second) return false;
    return true;
}

// Replaces the entries of the rows that have a result, in the piece and in originKeys alike, and
// changes nothing when the results conflict. `sources` holds the values as the server sent them
// and `results` the processed ones; they go to sourceEntryDict and entryDict respectively.
bool EquipmentReformPanel::ApplyPending(EquipmentDataBase& piece, std::vector<EntryType>& originKeys,
                                        const Pending& sources, const Pending& results) {
    if (!CanApply(originKeys, results)) return false;
    const std::vector<EntryType> snapshot = originKeys;
    std::vector<bool> wasSub(snapshot.size(), false);
    // All old entries are erased before a new one is written. If rows A and B swap types, a single
    // pass would write B for row 0 and then erase it again while handling row 1.
    for (std::size_t i = 0; i < snapshot.size() && i < results.size(); ++i) {
        if (!results[i]) continue;
        wasSub[i] = IsSub(piece, snapshot[i]);
        piece.entryDict.erase(snapshot[i]);
        piece.sourceEntryDict.erase(snapshot[i]);
        if (wasSub[i]) std::erase(piece.subEntries, snapshot[i]);
    }
    for (std::size_t i = 0; i < snapshot.size() && i < results.size(); ++i) {
        if (!results[i]) continue;
        const EntryInfo& r = *results[i];
        // Being a sub entry belongs to the row, not to the type, so the new type inherits it. It
        // is appended, which means the order within subEntries can change.
        if (wasSub[i]) piece.subEntries.push_back(r.entry);
        originKeys[i] = r.entry;
        piece.entryDict[r.entry] = r.value;
        if (i < sources.size() && sources[i]) piece.sourceEntryDict[sources[i]->entry] = sources[i]->value;
    }
    return true;
}

// ---- Panel

void EquipmentReformPanel::OnAwake() {
    engine::GameObject* root = GetGameObject();
    auto text = [root](const char* path) { return SceneObjectExtensions::FindComponent<engine::Text>(root, path); };
    auto button = [root](const char* path) {
        return SceneObjectExtensions::FindComponent<engine::Button>(root, path);
    };
    m_Icon = SceneObjectExtensions::FindComponent<engine::Image>(root, "Window/Icon");
    m_NameLabel = text("Window/Name");
    m_TypeLabel = text("Window/Type");
    m_LevelLabel = text("Window/Level");
    m_RarityItem = SceneObjectExtensions::FindComponent<RarityItem>(root, "Window/Rarity");
    m_DiamondItem = SceneObjectExtensions::FindComponent<DiamondItem>(root, "Window/Diamond");
    m_ApplicableBaseCareersLabel = text("Window/ApplicableBaseCareers");
    m_RankLabel = text("Window/Rank");
    m_HpLabel = text("Window/Attrs/Hp/Value");
    m_PdmgLabel = text("Window/Attrs/Pdmg/Value");
    m_PdefLabel = text("Window/Attrs/Pdef/Value");
    m_EdmgLabel = text("Window/Attrs/Edmg/Value");
    m_EdefLabel = text("Window/Attrs/Edef/Value");
    m_LeftCountLabel = text("Window/LeftCount");
    m_EntrySpawner = SceneObjectExtensions::FindComponent<PrefabSpawner>(root, "Window/Entries");
    m_ReformButton = button("Window/ReformButton");
    m_ButtonGroup = root->Find("Window/ButtonGroup");
    m_ApplyButton = button("Window/ButtonGroup/ApplyButton");
    m_RestoreButton = button("Window/ButtonGroup/RestoreButton");
    m_BadgeObject = root->Find("Window/Cost/Badge");
    m_ItemObject = root->Find("Window/Cost/Item");
    m_BadgeCountLabel = text("Window/Cost/Badge/Count");

    m_BaseCareerConfigs = EquipmentTexts::BaseCareerConfigs();
    if (m_ApplyButton) m_ApplyClick = m_ApplyButton->onClick.AddListener([this] { Apply(); });
    if (m_RestoreButton) m_RestoreClick = m_RestoreButton->onClick.AddListener([this] { Restore(); });
    if (m_ReformButton) m_ReformClick = m_ReformButton->onClick.AddListener([this] { Reform(); });
    if (auto* close = button("Window/CloseButton")) m_CloseClick = close->onClick.AddListener([this] { HideSelf(); });
    if (m_BadgeCountLabel) m_BadgeCountLabel->SetText(std::to_string(REFORM_COST));
    // Only starts the load; RefreshEntries waits for it and hands the template to the spawner
    // before the first rows are made.
    if (m_EntrySpawner) m_RowTemplate = engine::Content::LoadAssetAsync(ROW_ADDRESS);
    RefreshLeftCount();
}

// Must be called before SetData, which reads both values while it fills the attribute labels;
// calling it afterwards does not redraw them.
EquipmentReformPanel* EquipmentReformPanel::SetAttributeOverrideData(
    std::shared_ptr<const AttributeOverrideData> overrideData, BattleFieldType battleFieldType) {
    m_AttributeOverrideData = std::move(overrideData);
    m_BattleFieldType = battleFieldType;
    return this;
}

// Without game data the used count is taken as 0, so the full daily allowance is shown. The
// remainder is not clamped, and zero or below is drawn in red. ReformAsync relies on the number
// stored here.
void EquipmentReformPanel::RefreshLeftCount() {
    const int used = GameData::current ? GameData::current->flags.equipmentReformCount : 0;
    m_ReformLeftCount = DAILY_REFORMS - used;
    if (m_LeftCountLabel)
        m_LeftCountLabel->SetText(
            StringExtensions::Translate("今日剩余改造次数") + "：" +
            StringExtensions::Colorful(std::to_string(m_ReformLeftCount),
                                       m_ReformLeftCount <= 0 ? EQUIPMENT_REFORM_PANEL_RED : engine::Color::White()));
}

// One reform item is enough to cover a reform and is preferred over badges, so the badge price
// appears only when the warehouse has none. It turns red when the badges held are fewer than the
// cost.
void EquipmentReformPanel::RefreshButtonStatus() {
    const bool hasItem = DataBridge::GetWarehouseItemCountById(REFORM_ITEM_ID) >= 1;
    if (m_ItemObject) m_ItemObject->SetActive(hasItem);
    if (m_BadgeObject) m_BadgeObject->SetActive(!hasItem);
    if (!hasItem && m_BadgeCountLabel)
        m_BadgeCountLabel->SetColor(DataBridge::snowFoxBadge.Value() < REFORM_COST ? EQUIPMENT_REFORM_PANEL_RED : engine::Color::White());
}

void EquipmentReformPanel::OnShow() {
    UIPanelBase::OnShow();
    if (m_ButtonGroup) m_ButtonGroup->SetActive(false);
    RefreshButtonStatus();
    MoveCurrencyBarNextFrame().Forget();
}

engine::Task<void> EquipmentReformPanel::MoveCurrencyBarNextFrame() {
    co_await engine::NextFrameAsync();
    MoveCurrencyBar(true);
}

void EquipmentReformPanel::MoveCurrencyBar(bool toEnd) {
    PlayerInfoDisplay* display = MainViewPanel::playerInfoDisplay();
    engine::RectTransform* bar = display ? display->currencyInfoRoot() : nullptr;
    if (!bar) return;
    if (toEnd) bar->GetGameObject()->SetAsLastSibling();
    else bar->GetGameObject()->SetAsFirstSibling();
}

// A null piece is stored but leaves the labels and rows as they were; the button handlers test for
// it and do nothing.
void EquipmentReformPanel::SetData(std::shared_ptr<EquipmentDataBase> data) {
    m_Data = std::move(data);
    if (!m_Data) return;
    const EquipmentDataBase& piece = *m_Data;
    if (m_Icon) AsyncLoadExtensions::LoadSprite(m_Icon.Get(), piece.iconPath());
    if (m_NameLabel) m_NameLabel->SetText(piece.GetName());
    if (m_LevelLabel) m_LevelLabel->SetText(piece.GetLevelString());
    if (m_RarityItem) m_RarityItem->SetRarity(piece.rarity);
    // Looked up before the career and type labels are filled, because both depend on whether the
    // piece belongs to a suit.
    m_EquipmentSuitConfig = DataBridge::FindEquipmentSuitConfig(piece.id);

    // The scope object lives until the function returns, so the attributes read below fall within
    // it. Moving it into a narrower block would end it too early.
    const CharacterData::AttributeOverrideScope scope(
        m_AttributeOverrideData.get(), m_BattleFieldType);
    if (m_DiamondItem) m_DiamondItem->SetDiamondRank(piece.diamondRank);
    if (m_RankLabel) m_RankLabel->SetText(piece.GetRankString());
    const UnitAttribute& a = piece.attribute();
    EquipmentTexts::SetAttr(m_HpLabel.Get(), a.hp);
    EquipmentTexts::SetAttr(m_PdmgLabel.Get(), a.physicalDamage);
    EquipmentTexts::SetAttr(m_PdefLabel.Get(), a.physicalDef);
    EquipmentTexts::SetAttr(m_EdmgLabel.Get(), a.energyDamage);
    EquipmentTexts::SetAttr(m_EdefLabel.Get(), a.energyDef);
    RefreshApplicableBaseCareersLabel();
    // Not awaited: it runs up to its first wait and finishes in a later frame, so the rows may lag
    // behind the labels set here.
    RefreshEntries().Forget();
    if (m_TypeLabel) {
        const std::string name = SubTypeName(piece);
        m_TypeLabel->SetText(m_EquipmentSuitConfig ? StringExtensions::Translate("套装") + " " + name : name);
    }
}

void EquipmentReformPanel::RefreshApplicableBaseCareersLabel() {
    if (m_ApplicableBaseCareersLabel && m_Data)
        m_ApplicableBaseCareersLabel->SetText(
            EquipmentTexts::ApplicableBaseCareers(*m_Data, m_EquipmentSuitConfig.get(), m_BaseCareerConfigs));
}

// The sub entry rate is applied for display only. Callers pass the stored, unscaled value; passing
// one already scaled would reduce it twice.
void EquipmentReformPanel::ShowEntry(EquipmentEntryItem* item, EntryType type, float value, bool isSubEntry) {
    if (item) item->SetData(type, isSubEntry ? value * GameDefine::EQUIPMENT_SUBENTRY_RATE : value);
}

// Rebuilds the rows for the current piece and discards every pending result on the client. The
// result, source, toggle and result item vectors are filled to the same row count, while
// m_OriginEntryKeys covers only the rows that hold a real entry.
engine::Task<void> EquipmentReformPanel::RefreshEntries() {
    if (!m_Data || !m_EntrySpawner) co_return;
    const std::shared_ptr<EquipmentDataBase> piece = m_Data;
    if (m_RowTemplate) {
        // A local copy of the handle keeps the wait valid even if another run of this method
        // resets the member in the meantime.
        auto load = m_RowTemplate;
        if (!load->IsDone()) {
            auto wait = engine::WaitUntilAsync([load] { return load->IsDone(); });
            co_await wait;
        }
        if (load->Result().Succeeded()) m_EntrySpawner->SetPrefab(load->Result().value);
        else engine::Log::Error("EquipmentReformPanel: the row template is missing");
        m_RowTemplate.reset();
    }
    if (piece != m_Data) co_return;  // another piece came while the template loaded
    const auto spawn = ConfigLoader::GetEquipmentEntrySpawnConfig(piece->rarity);
    // The row count is the larger of the configured count and the entries present. A configured 4
    // with 3 entries gives 4 rows, the last shown as unknown; a configured 2 with 3 entries still
    // gives 3, so no entry is hidden.
    const int n = std::max(spawn ? spawn->count : 0, static_cast<int>(piece->entryDict.size()));
    m_ResultEntries.assign(static_cast<std::size_t>(n), std::nullopt);
    m_SourceEntries.assign(static_cast<std::size_t>(n), std::nullopt);

    m_EntrySpawner->Spawn(n, &m_EntryItems);
    m_Toggles.clear();
    m_ResultEntryItems.clear();
    m_OriginEntryKeys.clear();
    m_ToggleListeners.clear();
    for (EquipmentEntryItem* row : m_EntryItems) {
        auto* toggle = row->GetComponent<engine::Toggle>();
        if (toggle) {
            // Clearing first means that a row handed out again by the spawner does not report its
            // toggle twice.
            toggle->onValueChanged.RemoveAllListeners();
            m_ToggleListeners.push_back(toggle->onValueChanged.AddListener([this](bool on) { OnToggleValueChanged(on); }));
        }
        // Pushed even when null, as is the result item below, so that index i means the same row
        // in each vector.
        m_Toggles.push_back(toggle);
        engine::GameObject* result = row->GetGameObject()->Find(RESULT_ITEM);
        if (result) result->SetActive(false);
        m_ResultEntryItems.push_back(result ? result->GetComponent<EquipmentEntryItem>() : nullptr);
    }
    if (!piece->entryDict.empty()) {
        m_Entries = SortedEntryKeys(*piece);
        for (std::size_t j = 0; j < m_EntryItems.size(); ++j) {
            if (j < m_Entries.size()) {
                ShowEntry(m_EntryItems[j], m_Entries[j], piece->entryDict.at(m_Entries[j]), IsSub(*piece, m_Entries[j]));
                // Unknown rows add no key, which is how ReformAsync recognises them and refuses to
                // reform them.
                m_OriginEntryKeys.push_back(m_Entries[j]);
            } else {
                m_EntryItems[j]->SetData(EquipmentEntryItem::UNKNOWN_ENTRY, EquipmentEntryItem::UNKNOWN_VALUE, true);
            }
        }
    } else {
        for (EquipmentEntryItem* row : m_EntryItems) row->SetData(EquipmentEntryItem::UNKNOWN_ENTRY, EquipmentEntryItem::UNKNOWN_VALUE, true);
    }
    m_CurrentSelectedIndex = 0;
    co_await engine::NextFrameAsync();
    if (!m_Toggles.empty() && m_Toggles.front()) m_Toggles.front()->SetIsOn(true);
}

// The event says only on or off, not which row, so the toggles are scanned for the first one that
// is on. Off events are skipped, leaving the last selection in place when a row is merely switched
// off.
void EquipmentReformPanel::OnToggleValueChanged(bool isOn) {
    if (!isOn) return;
    for (std::size_t i = 0; i < m_Toggles.size(); ++i)
        if (m_Toggles[i] && m_Toggles[i]->IsOn()) {
            m_CurrentSelectedIndex = static_cast<std::int32_t>(i);
            return;
        }
}

void EquipmentReformPanel::Reform() { ReformAsync().Forget(); }
void EquipmentReformPanel::Apply() { ApplyAsync().Forget(); }
void EquipmentReformPanel::Restore() { RestoreAsync().Forget(); }

// Rerolls the selected row. Quota, payment and selection are checked before the call, and a failed
// reply charges nothing on the client. The result stays pending, so several rows can hold one at
// once, and rerolling a row replaces its earlier result.
engine::Task<void> EquipmentReformPanel::ReformAsync() {
    if (m_ReformLeftCount <= 0) {
        // Translated like every other text the panel shows.
        HintMessagePanel::Error(StringExtensions::Translate("今日改造次数已用完"));
        co_return;
    }
    // Read once and reused after the reply, so the client deducts the same kind of payment that
    // was checked here, even if the warehouse changes during the call.
    const int itemCount = DataBridge::GetWarehouseItemCountById(REFORM_ITEM_ID);
    if (itemCount < 1 && !DataBridge::CheckSnowFoxBadge(REFORM_COST)) co_return;
    const std::shared_ptr<EquipmentDataBase> piece = m_Data;
    const auto row = static_cast<std::size_t>(m_CurrentSelectedIndex);
    if (!piece || m_CurrentSelectedIndex < 0 || row >= m_OriginEntryKeys.size()) co_return;
    const EntryType target = m_OriginEntryKeys[row];
    // Worked out from the old entry, since the new type takes over the row's standing and is not
    // yet in subEntries itself.
    const bool isSubEntry = IsSub(*piece, target);

    ReformParams params;
    params.operation = "reform";
    params.uuid = piece->uuid;
    params.id = piece->id;
    params.targetEntry = static_cast<int>(target);
    params.owner = OwnerOf(*piece);
    auto call = TcbUtil::CallFunctionAsync<EntryInfo>(FUNCTION, params, true, true);
    JsonResponse<EntryInfo> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    // Deducted before the piece comparison, because the server has accepted the reform whichever
    // piece the panel shows by now.
    if (itemCount >= 1) DataBridge::RemoveItem(REFORM_ITEM_ID, 1, true);
    else DataBridge::UseSnowFoxBadge(REFORM_COST);
    // The rows may have been rebuilt for another piece while the call ran.
    if (piece != m_Data || row >= m_ResultEntries.size()) co_return;
    const auto* weapon = dynamic_cast<const WeaponData*>(piece.get());
    // Only dual weapons pass an extra rate to the value processing; other pieces pass an empty
    // optional.
    const std::optional<float> extraRate =
        weapon && weapon->isDual() ? std::optional<float>(static_cast<float>(FormulaValueDefine::two)) : std::nullopt;
    // The raw reply is kept beside the processed value because ApplyPending stores the two in
    // different dictionaries.
    m_SourceEntries[row] = reply.data;
    m_ResultEntries[row] =
        EntryInfo{reply.data.entry, EquipmentDataBase::ProcessEntryValue(reply.data.entry, reply.data.value, extraRate)};
    if (m_ButtonGroup) m_ButtonGroup->SetActive(true);
    if (row < m_ResultEntryItems.size() && m_ResultEntryItems[row]) {
        m_ResultEntryItems[row]->GetGameObject()->SetActive(true);
        ShowEntry(m_ResultEntryItems[row], m_ResultEntries[row]->entry, m_ResultEntries[row]->value, isSubEntry);
    }
    RefreshButtonStatus();
    // The count must go up before RefreshLeftCount, which recomputes the remainder from this flag.
    if (GameData::current) GameData::current->flags.equipmentReformCount += 1;
    RefreshLeftCount();
}

// Each vector is bounds checked on its own, so a row index past the end of one of them is harmless
// there.
void EquipmentReformPanel::ClearPendingRow(std::size_t row) {
    if (row < m_SourceEntries.size()) m_SourceEntries[row].reset();
    if (row < m_ResultEntries.size()) m_ResultEntries[row].reset();
    if (row < m_ResultEntryItems.size() && m_ResultEntryItems[row]) m_ResultEntryItems[row]->GetGameObject()->SetActive(false);
}

// Commits all pending rows together. The request names only the piece and its owner, not the
// chosen entries, so the outcome rests on the results the server gave earlier. A conflict is
// reported before anything is sent, and the pending rows stay as they are.
engine::Task<void> EquipmentReformPanel::ApplyAsync() {
    const std::shared_ptr<EquipmentDataBase> piece = m_Data;
    if (!piece) co_return;
    if (!CanApply(m_OriginEntryKeys, m_ResultEntries)) {
        HintMessagePanel::Error(StringExtensions::Translate("改造结果冲突"));
        co_return;
    }
    ApplyParams params;
    params.uuid = piece->uuid;
    params.id = piece->id;
    params.owner = OwnerOf(*piece);
    auto call = TcbUtil::CallFunctionAsync<JsonTree>(FUNCTION, params, true, true);
    JsonResponse<JsonTree> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    if (piece != m_Data) co_return;
    const std::vector<EntryType> before = m_OriginEntryKeys;
    std::vector<bool> wasSub;
    // Recorded before ApplyPending, which rewrites both the keys and subEntries; afterwards the
    // old types could no longer be looked up.
    for (EntryType type : before) wasSub.push_back(IsSub(*piece, type));
    if (!ApplyPending(*piece, m_OriginEntryKeys, m_SourceEntries, m_ResultEntries)) co_return;
    for (std::size_t i = 0; i < m_OriginEntryKeys.size() && i < m_ResultEntries.size(); ++i) {
        if (!m_ResultEntries[i]) continue;
        if (i < m_EntryItems.size()) ShowEntry(m_EntryItems[i], m_ResultEntries[i]->entry, m_ResultEntries[i]->value, wasSub[i]);
        // Comes after ShowEntry because it resets the result that call reads.
        ClearPendingRow(i);
    }
    if (m_ButtonGroup) m_ButtonGroup->SetActive(false);
}

// Drops the pending results once the server agrees. The piece needs no repair, since a reform
// never writes to it before being applied; clearing the rows is enough.
engine::Task<void> EquipmentReformPanel::RestoreAsync() {
    const std::shared_ptr<EquipmentDataBase> piece = m_Data;
    if (!piece) co_return;
    RestoreParams params;
    params.uuid = piece->uuid;
    auto call = TcbUtil::CallFunctionAsync<JsonTree>(FUNCTION, params, true, true);
    JsonResponse<JsonTree> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    if (piece != m_Data) co_return;
    for (std::size_t i = 0; i < m_ResultEntries.size(); ++i) ClearPendingRow(i);
    if (m_ButtonGroup) m_ButtonGroup->SetActive(false);
}

// The visible apply and restore group serves as the sign that a result is pending. Without one the
// panel closes at once; otherwise the base hide is put off until the player confirms.
void EquipmentReformPanel::OnHide() {
    if (!m_ButtonGroup || !m_ButtonGroup->ActiveSelf()) {
        FinishHide();
        return;
    }
    // The box runs its callback as it closes; cancelling leaves the panel open with its result.
    MessageBox::Show(StringExtensions::Translate("放弃改造"), StringExtensions::Translate("放弃改造确认"),
                     [self = engine::Ref<EquipmentReformPanel>(this)] {
                         // The panel may be gone by the time the box is answered, so the reference
                         // is tested before use. Restore only starts its request here, and hiding
                         // goes ahead without waiting for the reply.
                         if (!self) return;
                         self->Restore();
                         self->FinishHide();
                     });
}

// Both ways of closing end here, so the currency bar moved by OnShow is put back at the front of
// its siblings each time.
void EquipmentReformPanel::FinishHide() {
    MoveCurrencyBar(false);
    UIPanelBase::OnHide();
}

// ---- Content

void RegisterEquipmentReformPanelContent() {
    engine::Content::Register(EquipmentReformPanel::ROW_ADDRESS, [](engine::GameObject* parent) {
        engine::GameObject* go = EquipmentEntryItem::Make(parent, EquipmentReformPanel::ROW_ADDRESS, true);
        go->AddComponent<EquipmentEntryItem>();
        go->GetRectTransform()->SetSizeDelta({700, 60});
        go->AddComponent<engine::Image>();
        auto* toggle = go->AddComponent<engine::Toggle>();
        // The toggles join the group of the object they are spawned under, which ties them into
        // one selection; under a parent without a group they stay independent.
        if (auto* group = parent ? parent->GetComponent<engine::ToggleGroup>() : nullptr) toggle->SetGroup(group);
        // The result line is a child of the row under the name RefreshEntries searches for, and it
        // stays hidden until a reform fills it.
        engine::GameObject* result = EquipmentEntryItem::Make(go, RESULT_ITEM, true);
        result->AddComponent<EquipmentEntryItem>();
        result->SetActive(false);
        return go;
    });
    RegisterPanelContent<EquipmentReformPanel>([](engine::GameObject* root) {
        const auto place = [](engine::GameObject* go, engine::Vector2 position) {
            go->GetRectTransform()->SetAnchoredPosition(position);
            return go;
        };
        engine::GameObject* window = MakeWindow(root, {900, 1000});
        place(engine::GameObject::CreateUI("Icon", window), {-330, 380})->AddComponent<engine::Image>();
        const struct {
            const char* name;
            engine::Vector2 position;
        } labels[] = {{"Name", {-100, 440}},  {"Type", {-100, 400}}, {"Level", {-100, 360}},
                      {"ApplicableBaseCareers", {-100, 320}}, {"Rank", {200, 400}}, {"LeftCount", {200, -330}}};
        for (const auto& label : labels) place(MakeLabel(label.name, window, "")->GetGameObject(), label.position);
        place(engine::GameObject::CreateUI("Rarity", window), {-330, 290})->AddComponent<RarityItem>();
        place(DiamondItem::Make(window)->GetGameObject(), {200, 360});
        EquipmentTexts::BuildAttributeRows(place(engine::GameObject::CreateUI("Attrs", window), {-250, 220}), false);
        engine::GameObject* entries = place(engine::GameObject::CreateUI("Entries", window), {0, -60});
        entries->GetRectTransform()->SetSizeDelta({700, 400});
        entries->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10);
        entries->AddComponent<engine::ToggleGroup>();
        entries->AddComponent<PrefabSpawner>();
        place(MakeButton("ReformButton", window, StringExtensions::Translate("改造"))->GetGameObject(), {0, -420});
        // Centred on the same spot as the reform button, with its two buttons 150 to either side,
        // and inactive at first because OnHide reads its state.
        engine::GameObject* group = place(engine::GameObject::CreateUI("ButtonGroup", window), {0, -420});
        place(MakeButton("ApplyButton", group, StringExtensions::Translate("应用"))->GetGameObject(), {-150, 0});
        place(MakeButton("RestoreButton", group, StringExtensions::Translate("还原"))->GetGameObject(), {150, 0});
        group->SetActive(false);
        engine::GameObject* cost = place(engine::GameObject::CreateUI("Cost", window), {-200, -330});
        engine::GameObject* badge = engine::GameObject::CreateUI("Badge", cost);
        MakeLabel("Count", badge, "");
        engine::GameObject* item = engine::GameObject::CreateUI("Item", cost);
        MakeLabel("Count", item, "1");
        place(MakeButton("CloseButton", window, StringExtensions::Translate("关闭"))->GetGameObject(), {380, 450});
    });
}

}  // namespace game
