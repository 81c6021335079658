/*
 * Runs the level-up of one piece, from preview to commit. SetData stores the piece and
 * RefreshTarget draws its current state and offers the materials. Each pick then arrives through
 * AddExp, which adds to m_PreviewExpAdded and redraws the expected level, while the piece itself
 * stays untouched. LevelUp sends the picks to the server and changes the piece, gold and warehouse
 * only after a successful reply. Then RefreshTarget starts over with nothing picked.
 */
#include "game/equipment/EquipmentLevelUpPanel.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/content/Content.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/Format.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentLevelUpAttrItem.hpp"
#include "game/equipment/EquipmentLevelUpBottomItem.hpp"
#include "game/equipment/EquipmentLevelUpItemBase.hpp"
#include "game/equipment/EquipmentLevelUpItemData.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/equipment/ExclusiveEntryItem.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/shop/WelfarePageMission.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

constexpr engine::Color RED{1, 0, 0, 1};
// Limits the entry lines of a preview that gains levels; without a gain every existing entry gets
// its line.
constexpr int MAX_EXCLUSIVE_ENTRY_LINES = 3;
// The order is shared with m_AttrItems and AttributeValues: index 0 is the level and indexes 1 to
// 5 are the five attributes, which is why the loops below use i + 1. The paths have to match the
// names given when the content is built.
constexpr const char* ATTR_LINES[] = {"Window/Attrs/Level",         "Window/Attrs/Normal/Hp",
                                      "Window/Attrs/Normal/Pdmg",   "Window/Attrs/Normal/Pdef",
                                      "Window/Attrs/Normal/Edmg",   "Window/Attrs/Normal/Edef"};

struct LevelUpEquipmentParams {
    std::string command = "levelUpEquipment";
    std::string uuid;
    int type = 0;
    int addedExp = 0;
    int usedDebris = 0;
    int usedCrystal = 0;
    std::vector<std::string> usedEquipments;
};
// Members are described by name, so a new field has to be listed here as well to be seen through
// the description.
BOOST_DESCRIBE_STRUCT(LevelUpEquipmentParams, (),
                      (command, uuid, type, addedExp, usedDebris, usedCrystal, usedEquipments))

// What the panel reads of the reply: the new rolls of exclusive gear.
struct LevelUpEquipmentResult {
    std::map<EntryType, std::vector<float>> exclusiveEntryDict;
};
BOOST_DESCRIBE_STRUCT(LevelUpEquipmentResult, (), (exclusiveEntryDict))

std::array<std::uint64_t, 5> AttributeValues(const UnitAttribute& a) {
    return {a.hp, a.physicalDamage, a.physicalDef, a.energyDamage, a.energyDef};
}

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

// ---- Level rules

bool EquipmentLevelUpPanel::IsExclusive(const EquipmentDataBase& piece) { return piece.type() == ItemType::专属; }

// Experience summed from the start up to `level`. Exclusive gear is looked up by rarity and other
// pieces by rank, and LevelOf makes the same split, so the two agree on thresholds.
int EquipmentLevelUpPanel::TotalExp(const EquipmentDataBase& piece, int level) {
    return IsExclusive(piece) ? ConfigLoader::GetExclusiveLevelTotalExpNeeded(level, piece.rarity)
                              : ConfigLoader::GetEquipmentLevelTotalExpNeeded(level, piece.rank);
}

int EquipmentLevelUpPanel::NeedExp(const EquipmentDataBase& piece, int level) {
    // The step from `level` to the next: with totals of 100 at level 1 and 250 at level 2, level 1
    // needs 150.
    return TotalExp(piece, level + 1) - TotalExp(piece, level);
}

int EquipmentLevelUpPanel::LevelOf(const EquipmentDataBase& piece, int exp) {
    return IsExclusive(piece) ? ConfigLoader::GetExclusiveLevelByExp(exp, piece.rarity)
                              : ConfigLoader::GetEquipmentLevelByExp(exp, piece.rank);
}

// Works out level, bar and surplus without changing the piece. The examples below take an ordinary
// piece at level 1 with 120 exp, a maximum level of 3 and totals of 100, 250 and 450 for levels 1
// to 3.
EquipmentLevelUpPanel::Preview EquipmentLevelUpPanel::ComputePreview(const EquipmentDataBase& piece,
                                                                     int previewExpAdded) {
    const bool exclusive = IsExclusive(piece);
    const int l = piece.level(), m = piece.maxLevel();
    // The full bar at the maximum: of the last level's need, or of exclusive gear's own top row.
    const int topNeed = NeedExp(piece, exclusive ? m : m - 1);
    Preview p;
    // A piece already at the top shows a full bar and returns nothing, whatever was added.
    if (l >= m) return {l, topNeed, topNeed, 0, true};
    const int s = piece.exp + previewExpAdded;
    const int reached = LevelOf(piece, s);
    // Levels are gained but the top is not reached. Adding 150 gives s = 270 and level 2, so the
    // bar reads 20 of 200. Adding 130 gives exactly 250, and the bar reads 150 of 150, the step
    // just finished; exclusive gear would read 200 of 200, the next step.
    if (reached > l && reached < m) {
        const int total = TotalExp(piece, reached);
        // A preview exactly on a threshold shows a full bar, not an empty one.
        const int need = NeedExp(piece, exclusive || s != total ? reached : reached - 1);
        p = {reached, s == total ? need : s - total, need, 0, false};
    } else if (reached > l) {
        // The level-up caps the experience at the maximum, so the preview shows no level above it.
        p = {m, topNeed, topNeed, exclusive ? 0 : s - TotalExp(piece, m), true};
    } else {
        // No level is gained: adding 30 gives s = 150, so the bar reads 50 of 150.
        p = {l, s - TotalExp(piece, l), NeedExp(piece, l), 0, false};
    }
    return p;
}

// ---- Panel

void EquipmentLevelUpPanel::OnAwake() {
    engine::GameObject* root = GetGameObject();
    m_TargetItem = SceneObjectExtensions::FindComponent<EquipmentLevelUpTargetItem>(root, "Window/Target");
    m_NameLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/Name");
    m_RemainLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/Remain");
    m_NormalAttrs = root->Find("Window/Attrs/Normal");
    m_ExclusiveAttrs = root->Find("Window/Attrs/Exclusive");
    m_AttrLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/Attrs/Exclusive/AttrLabel");
    m_EntrySpawner = SceneObjectExtensions::FindComponent<PrefabSpawner>(root, "Window/Attrs/Exclusive/Entries");
    m_PreviewSlider = SceneObjectExtensions::FindComponent<engine::Slider>(root, "Window/PreviewSlider");
    m_ExpLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/Exp");
    m_EquipmentLevelUpGridView = SceneObjectExtensions::FindComponent<EquipmentLevelUpGridView>(root, "Window/Grid");
    m_GoldNeededObject = root->Find("Window/GoldNeeded");
    m_GoldNeededLabel = SceneObjectExtensions::FindComponent<engine::Text>(root, "Window/GoldNeeded/Label");
    m_ConfrimBtn = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/ConfirmButton");
    m_AutoFillBtn = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/AutoFillButton");
    for (std::size_t i = 0; i < m_AttrItems.size(); ++i)
        m_AttrItems[i] = SceneObjectExtensions::FindComponent<EquipmentLevelUpAttrItem>(root, ATTR_LINES[i]);
    if (m_ConfrimBtn) m_ConfirmClick = m_ConfrimBtn->onClick.AddListener([this] { OnConfirmBtnClick(); });
    if (m_AutoFillBtn) m_AutoFillClick = m_AutoFillBtn->onClick.AddListener([this] { OnAutoFillBtnClick(); });
    if (auto* close = SceneObjectExtensions::FindComponent<engine::Button>(root, "Window/CloseButton"))
        m_CloseClick = close->onClick.AddListener([this] { HideSelf(); });
    // The load runs on its own while the panel is already usable; until it ends, SpawnEntryLines
    // yields no lines.
    if (m_EntrySpawner) LoadEntryTemplateAsync().Forget();
}

engine::Task<void> EquipmentLevelUpPanel::LoadEntryTemplateAsync() {
    auto load = engine::Content::LoadAssetAsync(ENTRY_ITEM_ADDRESS);
    auto result = co_await load;
    if (!result.Succeeded()) {
        engine::Log::Error(std::string("EquipmentLevelUpPanel: the entry line ") + ENTRY_ITEM_ADDRESS + " is missing");
        co_return;
    }
    if (m_EntrySpawner) m_EntrySpawner->SetPrefab(result.value);
    // Set before AddExp below, which would otherwise spawn nothing.
    m_EntryTemplateLoaded = true;
    // A piece given while the template loaded gets its lines now.
    if (m_Data && IsExclusive(*m_Data)) AddExp(0);
}

void EquipmentLevelUpPanel::OnHide() {
    // Only the target cell lets go of the piece here; m_Data stays until the next SetData.
    if (m_TargetItem) m_TargetItem->SetData(nullptr);
    UIPanelBase::OnHide();
}

EquipmentLevelUpPanel* EquipmentLevelUpPanel::SetData(std::shared_ptr<EquipmentDataBase> data) {
    m_Data = std::move(data);
    if (m_TargetItem) m_TargetItem->SetData(m_Data);
    // Keeps the entries as they were when the piece was given. LevelUp does not renew this copy,
    // so after a level-up the lines compare the old rolls with the new ones. It has to be filled
    // before RefreshTarget, which already draws from it.
    m_ExclusiveTempEntry.clear();
    if (auto* exclusive = dynamic_cast<ExclusiveData*>(m_Data.get())) m_ExclusiveTempEntry = exclusive->exclusiveEntryDict;
    if (m_NameLabel) m_NameLabel->SetText(m_Data ? StringExtensions::Translate(m_Data->name) : std::string());
    RefreshTarget();
    return this;
}

void EquipmentLevelUpPanel::RefreshTarget() {
    // The sum restarts at 0 together with the material list that RefreshBottom rebuilds without
    // picks. Resetting one without the other would break the match between them.
    m_PreviewExpAdded = 0;
    if (!m_Data) return;
    // Set here because AddExp leaves the flag alone for a piece already at its maximum.
    m_IsMaxLevel = m_Data->level() == m_Data->maxLevel();
    const bool exclusive = IsExclusive(*m_Data);
    if (m_NormalAttrs) m_NormalAttrs->SetActive(!exclusive);
    if (m_ExclusiveAttrs) m_ExclusiveAttrs->SetActive(exclusive);
    // The level is raised to at least 0 before the cast, since a negative value would turn into a
    // huge unsigned one.
    if (m_AttrItems[0]) m_AttrItems[0]->SetBefore(static_cast<std::uint64_t>(std::max(0, m_Data->level())), true);
    if (auto* gear = dynamic_cast<ExclusiveData*>(m_Data.get())) {
        if (m_AttrLabel) m_AttrLabel->SetText(gear->GetBuffDescription(0));
        SpawnEntryLines(static_cast<int>(gear->exclusiveEntryDict.size()));
        std::size_t line = 0;
        for (const auto& [type, values] : gear->exclusiveEntryDict)
            if (line < m_ExclusiveEntryItems.size())
                m_ExclusiveEntryItems[line++]->SetData(type, ConfigLoader::GetExclusiveEntryValue(type, values), 0,
                                                       false);
    } else {
        // The before values come ahead of AddExp, because SetBefore decides which lines are hidden
        // and SetAfter skips those.
        const auto values = AttributeValues(m_Data->attribute());
        for (std::size_t i = 0; i < values.size(); ++i)
            if (m_AttrItems[i + 1]) m_AttrItems[i + 1]->SetBefore(values[i], false);
    }
    // Adds nothing but redraws the bar, the after values and the cost for the cleared picks.
    AddExp(0);
    RefreshBottom();
}

// Every change of a pick comes through here, with a negative amount when something is taken back.
// A piece at its maximum gathers no experience, so its sum stays at 0.
void EquipmentLevelUpPanel::AddExp(int addedExp) {
    if (!m_Data) return;
    const bool atMax = m_Data->level() >= m_Data->maxLevel();
    if (!atMax) m_PreviewExpAdded += addedExp;
    const Preview preview = ComputePreview(*m_Data, m_PreviewExpAdded);
    // The flag follows the preview, not the piece: it turns true once the picks reach the top and
    // false again when enough is taken back. The material cells read it to refuse further picks.
    if (!atMax) m_IsMaxLevel = preview.isMaxLevel;
    ShowPreview(preview);
    if (IsExclusive(*m_Data)) ShowExclusiveAfter(preview);
    else ShowOrdinaryAfter(preview);
}

void EquipmentLevelUpPanel::ShowPreview(const Preview& preview) {
    if (m_PreviewSlider) {
        m_PreviewSlider->SetMaxValue(static_cast<float>(preview.barMax));
        m_PreviewSlider->SetValueWithoutNotify(static_cast<float>(preview.barValue));
    }
    // With 270 exp in the preview example the label reads "20/200(+150)".
    if (m_ExpLabel)
        m_ExpLabel->SetText(engine::text::Format("{0}/{1}(+{2})", preview.barValue, preview.barMax, m_PreviewExpAdded));
}

void EquipmentLevelUpPanel::ShowOrdinaryAfter(const Preview& preview) {
    const bool raised = preview.level > m_Data->level();
    if (raised) {
        // The attributes of the preview level go into a local value, so the piece keeps its own.
        UnitAttribute after;
        m_Data->CalculateAttribute(preview.level, after);
        if (m_AttrItems[0]) m_AttrItems[0]->SetAfter(true, static_cast<std::uint64_t>(preview.level), true);
        const auto values = AttributeValues(after);
        for (std::size_t i = 0; i < values.size(); ++i)
            if (m_AttrItems[i + 1]) m_AttrItems[i + 1]->SetAfter(true, values[i], false);
    } else {
        for (auto& item : m_AttrItems)
            if (item) item->SetAfter(false, 0, false);
    }
    // Experience past the maximum comes back as debris, in whole units: 90 returned at 40 a unit
    // shows ×2.
    if (m_RemainLabel) {
        m_RemainLabel->GetGameObject()->SetActive(preview.returned > 0);
        if (preview.returned > 0)
            m_RemainLabel->SetText(engine::text::Format(
                "{0} {1} ×{2}", StringExtensions::Translate("返还"), StringExtensions::Translate("初级装备结晶"),
                preview.returned / GameDefine::EQUIPMENT_DEBRIS_TO_EXP));
    }
    // The cost covers all the added experience, including the part returned as debris. Widening to
    // BigInteger before the multiplication keeps it from overflowing an int.
    const BigInteger cost = BigInteger(m_PreviewExpAdded) * GameDefine::EQUIPMENT_EXP_COST_GOLD;
    const BigInteger held = DataBridge::gold.Value();
    if (m_GoldNeededLabel) {
        m_GoldNeededLabel->SetText(BigIntegerExtensions::ToUnitString(cost, 6) + "/" +
                                   BigIntegerExtensions::ToUnitString(held, 6));
        // Holding exactly the cost is enough, so the label turns red only when gold is short.
        m_GoldNeededLabel->SetColor(cost <= held ? engine::Color::White() : RED);
    }
    if (m_GoldNeededObject) m_GoldNeededObject->SetActive(true);
}

void EquipmentLevelUpPanel::ShowExclusiveAfter(const Preview& preview) {
    auto* gear = dynamic_cast<ExclusiveData*>(m_Data.get());
    const int level = m_Data->level();
    const int entries = gear ? static_cast<int>(gear->exclusiveEntryDict.size()) : 0;
    const bool raised = preview.level > level;
    // Each level gained adds one line for an entry still to come: 2 entries and 1 level give 3
    // lines. With 2 levels it would be 4, which exceeds the limit, so 3 are spawned and
    // upgradeTips is set.
    const int lines = raised ? entries + (preview.level - level) : entries;
    const bool upgradeTips = raised && lines > MAX_EXCLUSIVE_ENTRY_LINES;
    if (m_AttrItems[0]) m_AttrItems[0]->SetAfter(raised, static_cast<std::uint64_t>(preview.level), true);
    if (m_AttrLabel && gear)
        m_AttrLabel->SetText(raised ? gear->GetUpgradeDescription(preview.level) : gear->GetBuffDescription(0));
    SpawnEntryLines(raised ? std::clamp(lines, 0, MAX_EXCLUSIVE_ENTRY_LINES) : entries);
    std::size_t line = 0;
    if (gear)
        for (const auto& [type, values] : gear->exclusiveEntryDict) {
            if (line >= m_ExclusiveEntryItems.size()) break;
            // An entry type missing from the kept copy, such as one rolled by the last level-up,
            // counts as 0 before.
            auto old = m_ExclusiveTempEntry.find(type);
            const float oldVal =
                old == m_ExclusiveTempEntry.end() ? 0.0f : ConfigLoader::GetExclusiveEntryValue(type, old->second);
            m_ExclusiveEntryItems[line++]->SetData(type, oldVal, ConfigLoader::GetExclusiveEntryValue(type, values),
                                                   upgradeTips);
        }
    // Lines left over after the existing entries stand for the entries the level-up will bring.
    for (; line < m_ExclusiveEntryItems.size(); ++line) m_ExclusiveEntryItems[line]->SetNewEntry();
    if (m_RemainLabel) m_RemainLabel->GetGameObject()->SetActive(false);
    if (m_GoldNeededObject) m_GoldNeededObject->SetActive(false);
}

void EquipmentLevelUpPanel::SpawnEntryLines(int count) {
    // Clearing the list keeps the loops over the lines from touching any while there is no
    // template. LoadEntryTemplateAsync calls AddExp(0) later to fill them in.
    if (!m_EntrySpawner || !m_EntryTemplateLoaded) {
        m_ExclusiveEntryItems.clear();
        return;
    }
    m_EntrySpawner->Spawn(count, &m_ExclusiveEntryItems);
}

// What is missing to the next level counted from the preview, not to the maximum: at 270 exp with
// the next total at 450 the answer is 180. It is 0 once the preview reaches the top.
int EquipmentLevelUpPanel::GetExpNeeded() const {
    if (!m_Data) return 0;
    const int s = m_Data->exp + m_PreviewExpAdded;
    const int reached = LevelOf(*m_Data, s);
    if (reached >= m_Data->maxLevel()) return 0;
    return TotalExp(*m_Data, reached + 1) - s;
}

void EquipmentLevelUpPanel::RefreshBottom() {
    m_BottomDatas.clear();
    if (!m_Data) return;
    std::vector<std::shared_ptr<EquipmentDataBase>> candidates;
    // Materials come from the warehouse items of the piece's own type. The piece itself and locked
    // ones are left out, so neither can be consumed.
    for (const auto& item : DataBridge::GetOrCreateWarehouseItems(m_Data->type())) {
        auto piece = std::dynamic_pointer_cast<EquipmentDataBase>(item);
        if (piece && piece != m_Data && !piece->isLocked) candidates.push_back(std::move(piece));
    }
    // Level, then rarity, ascending; equal pieces keep their warehouse order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        // The factor 10 lets the level outweigh the rarity: a lower level with a higher rarity
        // gives 1 - 10 = -9 and still sorts first. Rarity decides only between equal levels.
        return Sign(a->rarity - b->rarity) + 10 * Sign(a->level() - b->level()) < 0;
    });
    // Stacks are offered to ordinary pieces only and stand ahead of the candidates, so auto-fill
    // uses them up before it touches other equipment.
    if (!IsExclusive(*m_Data)) {
        for (EquipmentCrystalType stack : {EquipmentCrystalType::初级装备结晶, EquipmentCrystalType::高级装备结晶})
            if (DataBridge::GetWarehouseItemCountById(static_cast<int>(stack)) >= 1)
                m_BottomDatas.push_back(std::make_shared<EquipmentLevelUpItemData>(stack));
    }
    for (auto& piece : candidates) m_BottomDatas.push_back(std::make_shared<EquipmentLevelUpItemData>(piece));
    if (m_EquipmentLevelUpGridView) m_EquipmentLevelUpGridView->UpdateContents(m_BottomDatas);
}

void EquipmentLevelUpPanel::OnAutoFillBtnClick() {
    if (GetExpNeeded() < 1) {
        HintMessagePanel::Info(StringExtensions::Translate("升级经验已达到最大"));
        return;
    }
    // The need is computed anew for each material because the pick before it has already raised
    // the preview. The loop stops at the first one that covers the rest, so one tap fills up to
    // about one more level.
    for (const auto& material : m_BottomDatas)
        if (material->AutoFill(GetExpNeeded())) break;
    // AutoFill changes the item data behind the cells, so the visible cells have to be redrawn.
    if (m_EquipmentLevelUpGridView) m_EquipmentLevelUpGridView->RefreshItems();
}

void EquipmentLevelUpPanel::OnConfirmBtnClick() {
    if (!m_Data) return;
    // Tests the piece's real level rather than m_IsMaxLevel, which is also true when the picks
    // merely reach the top, and that level-up has to be allowed.
    if (m_Data->level() == m_Data->maxLevel()) {
        HintMessagePanel::Info(StringExtensions::Translate("已达到最大等级"));
        return;
    }
    if (m_PreviewExpAdded == 0) {
        HintMessagePanel::Info(StringExtensions::Translate("请选择升级所需材料"));
        return;
    }
    // Exclusive gear gets nothing back for experience past its maximum, so the player is asked
    // first. Landing exactly on the maximum passes without a question.
    if (IsExclusive(*m_Data) && m_Data->exp + m_PreviewExpAdded > TotalExp(*m_Data, m_Data->maxLevel())) {
        MessageBox::Show(StringExtensions::Translate("装备升级"), StringExtensions::Translate("专属装备经验溢出提示"),
                         [self = engine::Ref<EquipmentLevelUpPanel>(this)] {
                             // The answer can come after the panel is gone, so the reference is
                             // tested before use.
                             if (self) self->LevelUp().Forget();
                         });
        return;
    }
    LevelUp().Forget();
}

engine::Task<void> EquipmentLevelUpPanel::LevelUp() {
    // The piece, the sum and the material list are copied before the wait, so that a new SetData
    // during the call does not redirect the result to another piece.
    const std::shared_ptr<EquipmentDataBase> piece = m_Data;
    if (!piece) co_return;
    const bool exclusive = IsExclusive(*piece);
    const int added = m_PreviewExpAdded;
    const BigInteger cost = BigInteger(added) * GameDefine::EQUIPMENT_EXP_COST_GOLD;
    // Exclusive gear costs no gold, so only other pieces are checked here and charged further
    // down.
    if (!exclusive && !DataBridge::CheckGold(cost)) co_return;

    LevelUpEquipmentParams params;
    params.uuid = piece->uuid;
    params.type = static_cast<int>(piece->type());
    params.addedExp = added;
    const std::vector<std::shared_ptr<EquipmentLevelUpItemData>> materials = m_BottomDatas;
    for (const auto& material : materials) {
        if (!material->isEquipment && material->crystalType == EquipmentCrystalType::初级装备结晶)
            params.usedDebris = material->useCount;
        else if (!material->isEquipment)
            params.usedCrystal = material->useCount;
        else if (material->isUsed && material->equipmentData)
            params.usedEquipments.push_back(material->equipmentData->uuid);
    }
    // Taken before the experience changes, because the mission update at the end needs the level
    // on both sides.
    const int levelBefore = piece->level();

    auto call = TcbUtil::CallFunctionAsync<LevelUpEquipmentResult>("warehouse", params, true, true);
    JsonResponse<LevelUpEquipmentResult> reply = co_await call;
    // On failure nothing local has changed yet, and the picks stay as they were.
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    const int maxLevel = piece->maxLevel();
    const int reached = LevelOf(*piece, piece->exp + added);
    // The same condition under which ComputePreview shows the maximum, so the result matches what
    // the panel promised.
    const bool capped = reached > levelBefore && reached >= maxLevel;
    if (auto* gear = dynamic_cast<ExclusiveData*>(piece.get())) {
        // Experience past the maximum is dropped for exclusive gear. Its entries are replaced by
        // those in the reply.
        piece->exp = capped ? TotalExp(*piece, maxLevel) : piece->exp + added;
        gear->exclusiveEntryDict = reply.data.exclusiveEntryDict;
    } else {
        DataBridge::UseGold(cost);
        int kept = added;
        // With 120 exp, 400 added and a maximum total of 450, past is 70 and kept is 330, which
        // lands the piece on 450. The 70 gives 70 / 40 = 1 debris, and the remaining 30 is too
        // little for another unit.
        if (capped) {
            const int past = piece->exp + added - TotalExp(*piece, maxLevel);
            kept = added - past;
            if (const int debris = past / GameDefine::EQUIPMENT_DEBRIS_TO_EXP; debris >= 1) {
                DataBridge::AddItem(static_cast<int>(EquipmentCrystalType::初级装备结晶), debris, true);
                HintMessagePanel::Info(engine::text::Format("{0} {1} ×{2}", StringExtensions::Translate("获得"),
                                                            StringExtensions::Translate("初级装备结晶"), debris));
            }
        }
        piece->exp += kept;
    }
    // The used materials leave the warehouse before RefreshTarget, whose RefreshBottom reads it
    // again; otherwise consumed pieces would be offered once more.
    for (const auto& material : materials) material->CheckRemove();
    if (m_EquipmentLevelUpGridView) m_EquipmentLevelUpGridView->RefreshItems();
    if (m_TargetItem) m_TargetItem->SetData(piece);
    RefreshTarget();
    HintMessagePanel::Info(StringExtensions::Translate("成功"));
    MissionManager::ModifyMission(MissionType::强化几次装备, {1});
    WelfarePageMission::ModifyMission(CommanderMissionType::装备升级, 1, {levelBefore, piece->level()});
}

// ---- Content

void RegisterEquipmentLevelUpPanelContent() {
    engine::Content::Register(EquipmentLevelUpPanel::ENTRY_ITEM_ADDRESS, [](engine::GameObject* parent) {
        return ExclusiveEntryItem::Make(parent)->GetGameObject();
    });
    // The names in this tree are the paths that OnAwake and ATTR_LINES look up, so renaming or
    // moving a child means changing both places.
    RegisterPanelContent<EquipmentLevelUpPanel>([](engine::GameObject* root) {
        const auto place = [](engine::GameObject* go, engine::Vector2 position) {
            go->GetRectTransform()->SetAnchoredPosition(position);
            return go;
        };
        engine::GameObject* window = MakeWindow(root, {900, 1000});
        engine::GameObject* target = place(engine::GameObject::CreateUI("Target", window), {-300, 380});
        target->GetRectTransform()->SetSizeDelta({150, 150});
        // The tree comes before the component, as in the grid cells, so that the component finds
        // its children.
        EquipmentSimpleItemBase::BuildTree(target);
        target->AddComponent<EquipmentLevelUpTargetItem>();
        place(MakeLabel("Name", window, "")->GetGameObject(), {-100, 420});
        place(MakeLabel("Remain", window, "")->GetGameObject(), {-100, 380})->SetActive(false);

        engine::GameObject* attrs = place(engine::GameObject::CreateUI("Attrs", window), {150, 340});
        EquipmentLevelUpAttrItem::Make(attrs, "Level");
        engine::GameObject* normal = engine::GameObject::CreateUI("Normal", attrs);
        for (const char* line : {"Hp", "Pdmg", "Pdef", "Edmg", "Edef"}) EquipmentLevelUpAttrItem::Make(normal, line);
        engine::GameObject* exclusive = engine::GameObject::CreateUI("Exclusive", attrs);
        MakeLabel("AttrLabel", exclusive, "");
        engine::GameObject::CreateUI("Entries", exclusive)->AddComponent<PrefabSpawner>();
        // Starts hidden; RefreshTarget shows either this block or the normal one, depending on the
        // piece.
        exclusive->SetActive(false);

        engine::GameObject* slider = place(engine::GameObject::CreateUI("PreviewSlider", window), {0, 150});
        slider->GetRectTransform()->SetSizeDelta({600, 30});
        // The bar only displays the preview, so the player cannot drag it.
        slider->AddComponent<engine::Slider>()->SetInteractable(false);
        place(MakeLabel("Exp", window, "")->GetGameObject(), {0, 110});
        // Five cells of 150 take 750 of the 800 width.
        place(EquipmentLevelUpGridView::Make(window, "Grid", {800, 320}, 5)->GetGameObject(), {0, -140});
        engine::GameObject* gold = place(engine::GameObject::CreateUI("GoldNeeded", window), {-300, -360});
        MakeLabel("Label", gold, "");
        place(MakeButton("AutoFillButton", window, StringExtensions::Translate("自动添加"))->GetGameObject(), {-100, -430});
        place(MakeButton("ConfirmButton", window, StringExtensions::Translate("升级"))->GetGameObject(), {150, -430});
        place(MakeButton("CloseButton", window, StringExtensions::Translate("关闭"))->GetGameObject(), {380, 450});
    });
}

}  // namespace game
