// A stackable material record, and a row of the material table.
#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "game/data/ItemDataBase.hpp"
#include "game/data/config/ConfigAttributes.hpp"

namespace game {

// Only the materials the shared lookups name; the table supplies the others by number.
enum class MaterialType : int { 能量石 = 2, 金属 = 3, 晶石 = 4, 布料 = 5 };
BOOST_DESCRIBE_ENUM(MaterialType, 能量石, 金属, 晶石, 布料)

struct MaterialData : ItemDataBase {
    static constexpr ConfiguableAttribute CONFIGUABLE{"4 材料"};
    static constexpr int EQUIPMENT_DEBRIS_ID = 408001;
    static constexpr int EQUIPMENT_CRYSTAL_ID = 408002;
    static constexpr int HIRE_TICKET_ID = 409001;
    static constexpr int AD_TICKET_ID = 409002;
    static constexpr int CAREER_CONVERT_MANUAL_ID = 409003;
    static constexpr int CAR_REPAIR_TOOL_ID = 409005;
    static constexpr int MEMBER_POINT_ID = 409006;
    static constexpr int CERTIFICATE_BATTLE_ID = 409007;
    static constexpr int CERTIFICATE_TECH_ID = 409008;
    static constexpr int CERTIFICATE_STRATEGY_ID = 409009;
    static constexpr int REVIVE_DEVICE_ID = 409010;
    static constexpr int DETECTOR_ID = 409011;
    static constexpr int INTELLIGENCE_BADGE_ID = 409012;
    static constexpr int ARENA_CURRENCY_ID = 409013;
    static constexpr int JOINT_TRAINING_TICKET_ID = 409014;
    static constexpr int COMBAT_DATA_ID = 409015;
    static constexpr int MODIFICATION_PART = 409016;
    static constexpr int ST_HOURGLASS = 409017;
    static constexpr int FLOWER_LEAF = 409019;
    static constexpr int ICE_ROSE = 409020;
    static constexpr int REFORM_CHIP = 409030;
    static constexpr int FOG_COMPASS = 409036;
    static constexpr int COLA_LOLLIPOP = 409040;

    ItemType type() const override { return ItemType::材料; }
    // The base text; the equipment materials add the stage from which they drop.
    std::string GetDescription() const override;
    // A shallow copy of all fields.
    std::shared_ptr<MaterialData> Clone() const { return std::make_shared<MaterialData>(*this); }

    MaterialType materialType{};

protected:
    void FillDefaultsFrom(const ItemDataBase& row) override { FillDefaults(*this, row); }
};
BOOST_DESCRIBE_STRUCT(MaterialData, (ItemDataBase), (materialType))
ENGINE_JSON_FIELDS(MaterialData, engine::json::Ignore(&MaterialData::materialType))

}  // namespace game
