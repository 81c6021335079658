/*
 * Completes item records from the table row of their id and derives the values computed from them.
 * After a read, OnDeserialized calls AutoFill for a record without a name; FillFromConfig then
 * finds the row and passes it to the derived class's FillDefaultsFrom. The icon path and the sell
 * price are kept from their first use, so read them only once the record is filled.
 */
#include "game/data/ItemDataBase.hpp"

#include "game/data/DataBridge.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

const std::string& ItemDataBase::iconPath() const {
    if (!m_IconPath) m_IconPath = "Icon_" + name;
    return *m_IconPath;
}

void ItemDataBase::AutoFill() { FillFromConfig(); }

bool ItemDataBase::FillFromConfig() {
    std::shared_ptr<ItemDataBase> row = ConfigLoader::FindItemConfig(id);
    if (!row) return false;
    FillDefaultsFrom(*row);
    return true;
}

std::string ItemDataBase::GetDescription() const { return StringExtensions::Translate(name + "描述"); }

int ItemDataBase::CompareTo(const ItemDataBase& other) const {
    // Rarity 5 sorts before rarity 4. Two records with the same rarity and id give 0, even when
    // their counts differ.
    if (rarity != other.rarity) return rarity > other.rarity ? -1 : 1;
    if (id != other.id) return id < other.id ? -1 : 1;
    return 0;
}

std::string ItemDataBase::GetName() const { return StringExtensions::Translate(name); }

const boost::multiprecision::cpp_int& ItemDataBase::sellPriceGold() const {
    // Integer division drops the remainder: a buy price of 15 sells for 7. A price of 0 gives 0,
    // which differs from the -1 marker and so counts as computed.
    if (m_SellPriceGold == -1) m_SellPriceGold = buyPriceGold / 2;
    return m_SellPriceGold;
}

void ItemDataBase::OnDeserialized(const engine::json::Options& options) {
    // Table rows are never filled from the tables: a row without a name would load its own table again.
    if (&options == &ConfigLoader::SerializerSettings()) return;
    if (name.empty()) AutoFill();
}

int ItemDataBase::GetOwnedCount() const { return DataBridge::GetWarehouseItemCountById(id); }

}  // namespace game
