// The texts and rows that the equipment pop-up, the selector and the reform panel show alike: which
// careers (or which character) can use a piece, an attribute row hidden at 0, and the entry lines.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/config/CareerConfig.hpp"

namespace game {

struct EquipmentDataBase;
struct EquipmentSuitConfig;
struct ExclusiveData;
class EquipmentEntryItem;

struct EquipmentTexts {
    // The five attribute rows in their order: hit points, physical damage and defence, energy damage and defence.
    static constexpr const char* ATTRIBUTE_ROWS[] = {"Hp", "Pdmg", "Pdef", "Edmg", "Edef"};
    // The rows under `parent`, each a "Value" label and, when `withNext`, a hidden "Next/Value".
    static void BuildAttributeRows(engine::GameObject* parent, bool withNext);
    // The label `leaf` of each row under `root`/`rowsPath`, in the row order; null where missing.
    static std::array<engine::Text*, 5> FindAttributeLabels(engine::GameObject* root, const std::string& rowsPath,
                                                          const std::string& leaf = "Value");
    // The careers that are their own base career, in the career table's order.
    static std::vector<std::shared_ptr<CareerConfig>> BaseCareerConfigs();
    // "适用职业：" and, for a suit piece, "全职业" or the suit's career; else the base careers whose
    // filters accept the piece, joined by "，" (none: nothing after the colon); "全职业" for a kind
    // without a filter.
    static std::string ApplicableBaseCareers(const EquipmentDataBase& equipment, const EquipmentSuitConfig* suit,
                                             const std::vector<std::shared_ptr<CareerConfig>>& baseCareers);
    // "适用角色：" and the name of the gear's character.
    static std::string ApplicableCharacter(const ExclusiveData& exclusive);
    // Shows or hides the component's object; nothing for none.
    static void SetShown(engine::Component* c, bool shown) {
        if (c) c->GetGameObject()->SetActive(shown);
    }
    // The row holding `label` (its parent) shows only for a value other than 0, the value in digits.
    static void SetAttr(engine::Text* label, std::uint64_t val);
    // Exactly `count` entry lines under `root`, reusing its children and making missing ones.
    static std::vector<EquipmentEntryItem*> SpawnEntries(engine::GameObject* root, int count, bool withNewLabel = true);
    // One line per exclusive entry under `root`, in the dictionary's order; the line count.
    static int ShowExclusiveEntries(engine::GameObject* root, const ExclusiveData& exclusive,
                                    std::vector<EquipmentEntryItem*>& lines);
};

}  // namespace game
