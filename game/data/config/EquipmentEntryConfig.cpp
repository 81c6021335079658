/*
 * Counts the enumerators of EntryType from its Boost.Describe data at compile time, so undescribed
 * values aren't counted.
 */
#include "game/data/config/EquipmentEntryConfig.hpp"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

namespace game {

int EquipmentEntryConfig::entryTypeCount() {
    static const int count =
        static_cast<int>(boost::mp11::mp_size<boost::describe::describe_enumerators<EntryType>>::value);
    return count;
}

}  // namespace game
