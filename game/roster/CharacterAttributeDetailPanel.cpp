/*
 * Shows one member's attributes as a list of names and values. OnInit has to come first: it takes
 * the first row as the template and copies it for the others. SetData computes the attributes
 * under the given context, and the pairs from Rows are then written to the row items by index, so
 * Rows alone fixes the order and format of the list.
 */
#include "game/roster/CharacterAttributeDetailPanel.hpp"

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/CharacterData.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/events/special/AmplificationPanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr const char* PERCENT_SUFFIX = "(%)";

// One overload for each integer type keeps the full unsigned 64-bit range and the sign of an int.
// A field of another type, such as long long, would make the call ambiguous.
std::string Whole(std::uint64_t value) { return std::to_string(value); }
std::string Whole(int value) { return std::to_string(value); }
// The default text of a float: its shortest round-trip form.
std::string Decimal(float value) { return engine::text::ToString(value); }
// The suffix is added after the translation, so the key is looked up without it.
std::string PercentName(const char* key) { return StringExtensions::Translate(key) + PERCENT_SUFFIX; }
}  // namespace

// A label already set is kept. One that isn't found stays null, and SetData skips it.
void CharacterAttributeDetailItem::Awake() {
    auto find = [this](const char* name) -> engine::Text* {
        engine::GameObject* go = GetGameObject()->FindChild(name);
        return go ? go->GetComponent<engine::Text>() : nullptr;
    };
    if (!leftLabel) leftLabel = find("LeftLabel");
    if (!rightLabel) rightLabel = find("RightLabel");
}

void CharacterAttributeDetailPanel::OnInit() {
    if (!m_FirstItem) m_FirstItem = GetGameObject()->GetComponentInChildren<CharacterAttributeDetailItem>(true);
    if (!m_FirstItem) return;
    m_Items[0] = m_FirstItem;
    engine::GameObject* parent = m_FirstItem->GetGameObject()->Parent();
    // Row 0 is the template itself, so the loop starts at 1 and makes 18 copies for the 19 rows,
    // all under the template's parent.
    for (int row = 1; row < ROW_COUNT; ++row) {
        engine::GameObject* copy = engine::GameObject::Instantiate(*m_FirstItem->GetGameObject(), parent);
        m_Items[static_cast<std::size_t>(row)] = copy->GetComponent<CharacterAttributeDetailItem>();
    }
}

std::array<std::pair<std::string, std::string>, CharacterAttributeDetailPanel::ROW_COUNT>
CharacterAttributeDetailPanel::Rows(const UnitAttribute& a) {
    // A new attribute needs ROW_COUNT raised too: surplus entries don't compile, while missing
    // ones would leave blank rows at the end. Percentages are printed as stored, so 12.5 reads
    // "12.5" beside a name ending in "(%)".
    return {{
        {Tr("生命值"), Whole(a.hp)},
        {Tr("物理输出"), Whole(a.physicalDamage)},
        {PercentName("物理伤害加成"), Decimal(a.physicalDamageAddition)},
        {Tr("物理防御力"), Whole(a.physicalDef)},
        {PercentName("物理伤害减免"), Decimal(a.physicalDamageReduce)},
        {PercentName("物理穿透"), Decimal(a.physicalPenetration)},
        {Tr("能量输出"), Whole(a.energyDamage)},
        {PercentName("能量伤害加成"), Decimal(a.energyDamageAddition)},
        {Tr("能量防御力"), Whole(a.energyDef)},
        {PercentName("能量伤害减免"), Decimal(a.energyDamageReduce)},
        {PercentName("能量穿透"), Decimal(a.energyPenetration)},
        {Tr("速度"), Whole(a.speed)},
        {PercentName("暴击率"), Decimal(a.cri)},
        {PercentName("暴击伤害"), Decimal(a.criDamage)},
        {PercentName("闪避率"), Decimal(a.dodge)},
        {PercentName("命中率"), Decimal(a.hit)},
        {PercentName("伤害反弹"), Decimal(a.damageReflection)},
        {PercentName("每回合生命恢复"), Decimal(a.hpRecover)},
        {PercentName("格挡"), Decimal(a.parry)},
    }};
}

void CharacterAttributeDetailPanel::SetData(const std::shared_ptr<CharacterData>& characterData,
                                            const AttributeOverrideData* attributeOverrideData,
                                            BattleFieldType battleFieldType) {
    if (!characterData) return;
    // The scope is a named object so that it lasts until the function returns; an unnamed
    // temporary would end before attribute() is called.
    const CharacterData::AttributeOverrideScope scope(attributeOverrideData, battleFieldType);
    // A local value, so the amplification below changes the displayed numbers only.
    UnitAttribute attribute = characterData->attribute();
    if (DrivingGameManager::IsSpecialEventDriving()) AmplificationPanel::ApplySpecialEventAmplification(attribute);
    const auto rows = Rows(attribute);
    for (int row = 0; row < ROW_COUNT; ++row) {
        CharacterAttributeDetailItem* item = m_Items[static_cast<std::size_t>(row)].Get();
        if (!item) continue;
        if (item->leftLabel) item->leftLabel->SetText(rows[static_cast<std::size_t>(row)].first);
        if (item->rightLabel) item->rightLabel->SetText(rows[static_cast<std::size_t>(row)].second);
    }
}

}  // namespace game
