/*
 * Works out how many pieces a suit needs, which tier a rank reaches, and the texts that describe
 * both buff levels. The second level has three tiers, opening at ranks 6, 8 and 10, and the
 * description methods differ in how many of their values they show and how they colour them. The
 * values are joined into one string first, because an effect term has a single placeholder. List
 * reads go through Level1Value and Level2Value, which answer 0 for a missing entry.
 */
#include "game/equipment/EquipmentSuitConfig.hpp"

#include <cstddef>
#include <memory>

#include "engine/core/Math.hpp"
#include "engine/text/Format.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/GameDefine.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color GREY{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
constexpr engine::Color YELLOW{1, 235 / 255.0f, 4 / 255.0f, 1};

// "<suit>效果1" or "<suit>效果2".
std::string EffectKey(EquipmentSuitName suit, EquipmentSuitBuffLevel level) {
    // The enumerator's own name is part of the term key, so renaming a suit changes which text is
    // looked up.
    return EnumName(suit) + (level == EquipmentSuitBuffLevel::Level1 ? "效果1" : "效果2");
}

// How many second-level values a piece of `rank` shows: one per tier its rank has reached, at least one.
std::size_t ShownTierCount(int rank) { return rank >= 10 ? 3 : rank >= 8 ? 2 : 1; }
}  // namespace

int EquipmentSuitConfig::GetRequiredEquipmentCount(EquipmentSuitBuffLevel level) const {
    const bool first = level == EquipmentSuitBuffLevel::Level1;
    // Decided before the equipment list is read, so a suit for every career needs 2 and 3 pieces
    // even if its second place is filled.
    if (static_cast<int>(career) == GameDefine::ALL_CAREER) return first ? 2 : 3;
    // Index 1 is the secondary weapon's place, and 0 there counts as no piece. A list of 11, 0, 12
    // needs 2 and 4 pieces; 11, 15, 12 needs 3 and 5.
    const bool hasSecondary = equipments.size() > 1 && equipments[1] != 0;
    if (hasSecondary) return first ? 3 : 5;
    return first ? 2 : 4;
}

EquipmentSuitBuffRank EquipmentSuitConfig::CheckSuitBuffRank(int rank) {
    // Tested from the highest bound down: rank 9 fails here and stops at Rank2. With the lowest
    // bound first, every rank from 6 up would end as Rank1.
    if (rank >= 10) return EquipmentSuitBuffRank::Rank3;
    if (rank >= 8) return EquipmentSuitBuffRank::Rank2;
    if (rank >= 6) return EquipmentSuitBuffRank::Rank1;
    return EquipmentSuitBuffRank::Rank0;
}

float EquipmentSuitConfig::GetSuitValueByRank(int suitRank) const {
    const EquipmentSuitBuffRank tier = CheckSuitBuffRank(suitRank);
    // Rank0 has no value of its own and must leave before the subtraction below, which would wrap
    // an unsigned zero. The other tiers map to indexes 0 to 2, so suit rank 8 gives Rank2 and the
    // value at index 1.
    if (tier == EquipmentSuitBuffRank::Rank0) return 0;
    return Level2Value(static_cast<std::size_t>(tier) - 1);
}

float EquipmentSuitConfig::Level1Value() const { return level1Values.empty() ? 0.0f : level1Values.front(); }

// A short row answers 0 rather than reading past its end.
float EquipmentSuitConfig::Level2Value(std::size_t index) const {
    return index < level2Values.size() ? level2Values[index] : 0.0f;
}

std::string EquipmentSuitConfig::GetCompleteDescription(EquipmentSuitBuffLevel level) const {
    if (level == EquipmentSuitBuffLevel::Level1)
        return StringExtensions::TranslateFormat(EffectKey(suitName, level), Level1Value());
    return StringExtensions::TranslateFormat(
        EffectKey(suitName, level),
        engine::text::Format("{0}/{1}/{2}", Level2Value(0), Level2Value(1), Level2Value(2)));
}

std::string EquipmentSuitConfig::GetUpgradeDescription(EquipmentSuitBuffLevel level,
                                                       const EquipmentDataBase& equipment) const {
    if (level == EquipmentSuitBuffLevel::Level1) return GetCompleteDescription(level);
    const float v0 = Level2Value(0), v1 = Level2Value(1), v2 = Level2Value(2);
    std::string values;
    // The second tier opens at rank 8 and the third at 10, so only 7 and 9 stand one step before a
    // new value and get the arrow. With values 5, 8 and 12, rank 6 shows 5, rank 7 shows 5 ➤ 5/8,
    // rank 8 shows 5/8, rank 9 shows 5/8 ➤ 5/8/12 and rank 10 shows 5/8/12.
    if (equipment.rank >= 10) values = engine::text::Format("{0}/{1}/{2}", v0, v1, v2);
    else if (equipment.rank == 9)
        values = engine::text::Format("{0}/{1} ➤ <color=#EEDA0A>{2}/{3}/{4}</color>", v0, v1, v0, v1, v2);
    else if (equipment.rank == 8) values = engine::text::Format("{0}/{1}", v0, v1);
    else if (equipment.rank == 7) values = engine::text::Format("{0} ➤ <color=#EEDA0A>{1}/{2}</color>", v0, v0, v1);
    else values = engine::text::Format("{0}", v0);
    return StringExtensions::TranslateFormat(EffectKey(suitName, level), values);
}

std::string EquipmentSuitConfig::PlainLevel2Text(int rank) const {
    const std::size_t shown = ShownTierCount(rank);
    std::string values = engine::text::Format("{0}", Level2Value(0));
    for (std::size_t i = 1; i < shown; ++i) values += engine::text::Format("/{0}", Level2Value(i));
    return StringExtensions::TranslateFormat(EffectKey(suitName, EquipmentSuitBuffLevel::Level2), values);
}

std::string EquipmentSuitConfig::GetBuffDescription(EquipmentSuitBuffLevel level,
                                                    const EquipmentDataBase& equipment) const {
    // The piece refers to its wearer weakly; the lock keeps the wearer alive until the text is
    // done, and an empty result means nobody wears it.
    const std::shared_ptr<CharacterData> owner = equipment.owner.lock();
    if (level == EquipmentSuitBuffLevel::Level1) {
        const std::string text = GetCompleteDescription(level);
        if (!owner) return text;
        return StringExtensions::Colorful(text, owner->CheckSuitAvailable(suitName, level) ? WHITE : GREY);
    }
    if (!owner) return PlainLevel2Text(equipment.rank);
    if (!owner->CheckSuitAvailable(suitName, level))
        return StringExtensions::Colorful(PlainLevel2Text(equipment.rank), GREY);
    // The tier the wearer's suit rank reaches is the one value in yellow.
    const EquipmentSuitBuffRank reached = CheckSuitBuffRank(owner->GetSuitRank(suitName));
    std::string values;
    for (std::size_t i = 0; i < ShownTierCount(equipment.rank); ++i) {
        // Rank2 lights index 1. The number of values follows the piece's rank but the lit one
        // follows the wearer's suit rank, so a rank 7 piece on a wearer at Rank2 shows its single
        // value in grey. Rank0 matches no index.
        const bool lit = static_cast<std::size_t>(reached) == i + 1;
        if (i) values += '/';
        // Rounded to whole numbers here, while the other texts keep the general form, so 12.5 can
        // read differently between them.
        values += StringExtensions::Colorful(engine::text::Format("{0:F0}", Level2Value(i)), lit ? YELLOW : GREY);
    }
    return StringExtensions::TranslateFormat(EffectKey(suitName, level), values);
}

}  // namespace game
