/*
 * Builds the texts and rows that equipment views share: which careers or character a piece suits,
 * the attribute rows and the entry rows. The attribute methods work as a set, as
 * BuildAttributeRows creates the hierarchy that FindAttributeLabels searches and SetAttr fills or
 * hides. Entry rows are kept under their root and reused, so repeated calls to SpawnEntries do not
 * pile up objects.
 */
#include "game/equipment/EquipmentTexts.hpp"

#include "game/battle/CharacterFactory.hpp"
#include "game/data/ArmorData.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/WeaponData.hpp"
#include "game/data/config/CharacterConfig.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/equipment/EquipmentEntryItem.hpp"
#include "game/equipment/EquipmentSuitConfig.hpp"
#include "game/equipment/ExclusiveData.hpp"
#include "game/ui/SceneObjectExtensions.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {
constexpr const char* COLON = "：";
constexpr const char* LIST_SEPARATOR = "，";

}  // namespace

std::vector<std::shared_ptr<CareerConfig>> EquipmentTexts::BaseCareerConfigs() {
    std::vector<std::shared_ptr<CareerConfig>> bases;
    // A base career is one whose base is itself. Null rows are dropped here, which
    // ApplicableBaseCareers relies on when it dereferences its list.
    for (const auto& row : CharacterFactory::careerConfigs())
        if (row && row->career == row->baseCareer) bases.push_back(row);
    return bases;
}

std::string EquipmentTexts::ApplicableBaseCareers(const EquipmentDataBase& equipment, const EquipmentSuitConfig* suit,
                                                  const std::vector<std::shared_ptr<CareerConfig>>& baseCareers) {
    std::string text = Tr("适用职业") + COLON;
    // A suit's own career setting takes precedence, and the weapon, armor and ornament filters are
    // then not consulted.
    if (suit) {
        const bool anyCareer = static_cast<int>(suit->career) == GameDefine::ALL_CAREER;
        return text + (anyCareer ? Tr("全职业") : Tr(EnumName(suit->career)));
    }
    const auto* weapon = dynamic_cast<const WeaponData*>(&equipment);
    const auto* armor = dynamic_cast<const ArmorData*>(&equipment);
    const auto* ornament = dynamic_cast<const OrnamentData*>(&equipment);
    // With no type to compare against a filter, the piece is listed as fit for all careers.
    if (!weapon && !armor && !ornament) return text + Tr("全职业");
    bool first = true;
    for (const auto& career : baseCareers) {
        // Weapons match either of a career's two weapon filters and armor matches its armor or
        // helmet filter, while ornaments have a single filter. If no career accepts the piece, the
        // text ends after the colon.
        const bool accepts =
            weapon ? (career->primaryWeaponFilter == weapon->weaponType ||
                      career->secondaryWeaponFilter == weapon->weaponType)
            : armor ? (career->armorFilter == armor->armorType || career->helmetFilter == armor->armorType)
                    : career->ornamentFilter == ornament->ornamentType;
        if (!accepts) continue;
        if (!first) text += LIST_SEPARATOR;
        text += Tr(EnumName(career->baseCareer));
        first = false;
    }
    return text;
}

std::string EquipmentTexts::ApplicableCharacter(const ExclusiveData& exclusive) {
    std::string text = Tr("适用角色") + COLON;
    // For an unknown character id the label is returned without a name.
    if (const auto character = CharacterFactory::FindCharacterConfig(exclusive.characterId))
        text += Tr(character->name);
    return text;
}

void EquipmentTexts::BuildAttributeRows(engine::GameObject* parent, bool withNext) {
    float y = 0;
    for (const char* row : ATTRIBUTE_ROWS) {
        engine::GameObject* line = engine::GameObject::CreateUI(row, parent);
        line->GetRectTransform()->SetAnchoredPosition({0, y});
        // Rows go downwards in steps of 40, so the first is at 0 and the third at -80.
        y -= 40;
        MakeLabel("Value", line, "");
        if (!withNext) continue;
        engine::GameObject* next = engine::GameObject::CreateUI("Next", line);
        next->GetRectTransform()->SetAnchoredPosition({200, 0});
        MakeLabel("Value", next, "");
        // The second value stays hidden until its object is activated; SetAttr does so for a
        // non-zero value, since that object is the label's parent.
        next->SetActive(false);
    }
}

std::array<engine::Text*, 5> EquipmentTexts::FindAttributeLabels(engine::GameObject* root, const std::string& rowsPath,
                                                                 const std::string& leaf) {
    std::array<engine::Text*, 5> labels{};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The leaf selects the label within a row; "Next/Value", for example, leads to the second
        // one that BuildAttributeRows adds.
        const std::string path = rowsPath + "/" + ATTRIBUTE_ROWS[i] + "/" + leaf;
        labels[i] = SceneObjectExtensions::FindComponent<engine::Text>(root, path.c_str());
    }
    return labels;
}

void EquipmentTexts::SetAttr(engine::Text* label, std::uint64_t val) {
    if (!label) return;
    engine::GameObject* row = label->GetGameObject()->Parent();
    // Zero hides the label's parent, and with it the whole row or the second value. The old text
    // stays in the hidden label and is replaced when a non-zero value shows it again.
    if (row) row->SetActive(val != 0);
    if (val != 0) label->SetText(std::to_string(val));
}

// Returns exactly the visible rows, or none without a root. With 2 rows present and a count of 3,
// one is made and 3 are returned; a following count of 1 hides the other two. The withNewLabel
// flag affects newly made rows, not reused ones.
std::vector<EquipmentEntryItem*> EquipmentTexts::SpawnEntries(engine::GameObject* root, int count, bool withNewLabel) {
    std::vector<EquipmentEntryItem*> lines;
    if (!root) return lines;
    std::vector<EquipmentEntryItem*> owned;
    for (engine::GameObject* child : root->Children())
        if (auto* line = child->GetComponent<EquipmentEntryItem>()) owned.push_back(line);
    while (static_cast<int>(owned.size()) < count)
        owned.push_back(EquipmentEntryItem::Make(root, "EntryItem", withNewLabel)->AddComponent<EquipmentEntryItem>());
    for (std::size_t i = 0; i < owned.size(); ++i) {
        const bool shown = static_cast<int>(i) < count;
        owned[i]->GetGameObject()->SetActive(shown);
        if (shown) lines.push_back(owned[i]);
    }
    return lines;
}

int EquipmentTexts::ShowExclusiveEntries(engine::GameObject* root, const ExclusiveData& exclusive,
                                         std::vector<EquipmentEntryItem*>& lines) {
    lines = SpawnEntries(root, static_cast<int>(exclusive.exclusiveEntryDict.size()));
    std::size_t i = 0;
    for (const auto& [type, values] : exclusive.exclusiveEntryDict) {
        // Guards against a missing root, for which SpawnEntries returns no rows although the
        // dictionary has entries.
        if (i >= lines.size()) break;
        lines[i++]->SetData(type, ConfigLoader::GetExclusiveEntryValue(type, values));
    }
    return static_cast<int>(lines.size());
}

}  // namespace game
