// An equipment record of item type 配饰, and a row of its item table.
#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/EquipmentDataBase.hpp"
#include "game/data/config/ConfigAttributes.hpp"
#include "game/data/config/ConfigEnums.hpp"

namespace game {

struct OrnamentData : EquipmentDataBase {
    static constexpr ConfiguableAttribute CONFIGUABLE{"3 配饰"};

    ItemType type() const override { return ItemType::配饰; }
    // The first rank row with the same ornamentType and rank.
    void LoadBaseAttribute() override;
    // A shallow copy of all fields.
    std::shared_ptr<OrnamentData> Clone() const { return std::make_shared<OrnamentData>(*this); }

    OrnamentType ornamentType{};

protected:
    void FillDefaultsFrom(const ItemDataBase& row) override { FillDefaults(*this, row); }
};
BOOST_DESCRIBE_STRUCT(OrnamentData, (EquipmentDataBase), (ornamentType))
ENGINE_JSON_FIELDS(OrnamentData, engine::json::Ignore(&OrnamentData::ornamentType))

}  // namespace game
