// An equipment record of item type 防具, and a row of its item table.
#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/EquipmentDataBase.hpp"
#include "game/data/config/ConfigAttributes.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct ArmorData : EquipmentDataBase {
    static constexpr ConfiguableAttribute CONFIGUABLE{"2 防具"};

    ItemType type() const override { return ItemType::防具; }
    // The first rank row with the same armorType and rank.
    void LoadBaseAttribute() override;
    // A shallow copy of all fields.
    std::shared_ptr<ArmorData> Clone() const { return std::make_shared<ArmorData>(*this); }

    ArmorType armorType{};

protected:
    void FillDefaultsFrom(const ItemDataBase& row) override { FillDefaults(*this, row); }
};
BOOST_DESCRIBE_STRUCT(ArmorData, (EquipmentDataBase), (armorType))
ENGINE_JSON_FIELDS(ArmorData, engine::json::Ignore(&ArmorData::armorType))

}  // namespace game
