/*
 * Reads a JSON array of weapon rank rows with simdjson's On-Demand reader, which parses each value
 * as it is asked for and moves only forward through the text. Load walks the array, makes one row
 * per object and matches keys by name, passing the nested attributes to ReadAttribute and the
 * plain numbers to ReadNumber. The padded text and the parser live in State and are reused by each
 * Load. Conversion errors travel as exceptions from the helpers up to Load, which turns them into
 * its returned string.
 */
#include "bench/peer/OnDemandTable.hpp"

#include <type_traits>

#include <simdjson.h>

namespace bench {
namespace {

// The target's type picks the conversion at compile time, and a JSON value of another kind throws.
// Enums need their own branch: is_signed is false for them, so they would otherwise be read as
// unsigned and refuse negative numbers. The final cast does not check that the number fits T.
template <class T>
void ReadNumber(simdjson::ondemand::value value, T& out) {
    if constexpr (std::is_floating_point_v<T>) out = static_cast<T>(double(value));
    else if constexpr (std::is_enum_v<T>) out = static_cast<T>(std::int64_t(value));
    else if constexpr (std::is_signed_v<T>) out = static_cast<T>(std::int64_t(value));
    else out = static_cast<T>(std::uint64_t(value));
}

// Keys may come in any order. Unknown ones are passed over, absent ones leave the field as it was,
// and for a repeated key the last value wins.
void ReadAttribute(simdjson::ondemand::object object, game::UnitAttribute& a) {
    for (auto field : object) {
        // The key has to be taken before the value, since the reader can't go back.
        std::string_view key = field.unescaped_key();
        simdjson::ondemand::value v = field.value();
        if (key == "hp") ReadNumber(v, a.hp);
        else if (key == "physicalDamage") ReadNumber(v, a.physicalDamage);
        else if (key == "physicalDamageAddition") ReadNumber(v, a.physicalDamageAddition);
        else if (key == "physicalDef") ReadNumber(v, a.physicalDef);
        else if (key == "physicalDamageReduce") ReadNumber(v, a.physicalDamageReduce);
        else if (key == "physicalPenetration") ReadNumber(v, a.physicalPenetration);
        else if (key == "energyDamage") ReadNumber(v, a.energyDamage);
        else if (key == "energyDamageAddition") ReadNumber(v, a.energyDamageAddition);
        else if (key == "energyDef") ReadNumber(v, a.energyDef);
        else if (key == "energyDamageReduce") ReadNumber(v, a.energyDamageReduce);
        else if (key == "energyPenetration") ReadNumber(v, a.energyPenetration);
        else if (key == "speed") ReadNumber(v, a.speed);
        else if (key == "cri") ReadNumber(v, a.cri);
        else if (key == "criDamage") ReadNumber(v, a.criDamage);
        else if (key == "dodge") ReadNumber(v, a.dodge);
        else if (key == "hit") ReadNumber(v, a.hit);
        else if (key == "damageReflection") ReadNumber(v, a.damageReflection);
        else if (key == "hpRecover") ReadNumber(v, a.hpRecover);
        else if (key == "parry") ReadNumber(v, a.parry);
    }
}

}  // namespace

// simdjson reads in blocks beyond the end of its input, hence the padded copy. Keeping the parser
// lets later loads reuse its buffers.
struct OnDemandTable::State {
    explicit State(std::string_view source) : text(source) {}
    simdjson::padded_string text;
    simdjson::ondemand::parser parser;
};

OnDemandTable::OnDemandTable(std::string_view text) : m_State(std::make_unique<State>(text)) {}
// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
OnDemandTable::~OnDemandTable() = default;

// Rows are appended to what the vector already holds. After an error, the rows finished before it
// remain there.
std::string OnDemandTable::Load(std::vector<std::shared_ptr<game::WeaponRankAttributeConfig>>& rows) {
    try {
        simdjson::ondemand::document document = m_State->parser.iterate(m_State->text);
        for (simdjson::ondemand::object object : document.get_array()) {
            auto row = std::make_shared<game::WeaponRankAttributeConfig>();
            for (auto field : object) {
                std::string_view key = field.unescaped_key();
                if (key == "weaponType") ReadNumber(field.value(), row->weaponType);
                else if (key == "rank") ReadNumber(field.value(), row->rank);
                else if (key == "baseAttribute") ReadAttribute(field.value().get_object(), row->baseAttribute);
            }
            // Added only when all its fields are read, so a row that fails midway never reaches
            // the caller.
            rows.push_back(std::move(row));
        }
    } catch (const simdjson::simdjson_error& e) {
        return e.what();
    }
    return {};
}

// The library's own builtin_implementation() names the kernel the library was built for, not this unit's.
#define ON_DEMAND_NAME(kernel) #kernel
// The extra step expands the argument before it is quoted; using # directly would give the text
// "SIMDJSON_BUILTIN_IMPLEMENTATION" instead of the kernel's name.
#define ON_DEMAND_KERNEL(kernel) ON_DEMAND_NAME(kernel)
std::string OnDemandTable::Kernel() { return ON_DEMAND_KERNEL(SIMDJSON_BUILTIN_IMPLEMENTATION); }

}  // namespace bench
