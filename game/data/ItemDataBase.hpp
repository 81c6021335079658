// The base of every item record: a row of the item tables and an entry of the warehouse. A warehouse
// entry arrives with only its changing fields and fills the rest from the table row of its id.
#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include "engine/json/BigInteger.hpp"
#include "engine/json/Json.hpp"

namespace game {

enum class ItemType : int { 武器 = 1, 防具 = 2, 配饰 = 3, 材料 = 4, 道具 = 5, 专属 = 6 };
BOOST_DESCRIBE_ENUM(ItemType, 武器, 防具, 配饰, 材料, 道具, 专属)

struct ItemDataBase {
    ItemDataBase() = default;
    ItemDataBase(const ItemDataBase&) = default;
    ItemDataBase& operator=(const ItemDataBase&) = default;
    virtual ~ItemDataBase() = default;

    virtual ItemType type() const = 0;
    // "Icon_" and the name, computed once.
    virtual const std::string& iconPath() const;
    // Fills every field still at its default from the table row of `id`; nothing without a row.
    virtual void AutoFill();
    virtual std::string GetDescription() const;
    // Negative when this record sorts first: higher rarity first, then lower id.
    virtual int CompareTo(const ItemDataBase& other) const;
    virtual std::string GetLevelString() const { return {}; }
    virtual std::string GetRankString() const { return {}; }
    virtual boost::multiprecision::cpp_int GetGoldPrice() const { return buyPriceGold; }
    virtual int GetBadgePrice() const { return buyPriceBadge; }
    // Stackable items are equal by id.
    virtual bool Equals(const ItemDataBase* other) const { return other && other->id == id; }
    // The warehouse count of this item's id.
    virtual int GetOwnedCount() const;

    std::string GetName() const;
    // buyPriceGold / 2, computed once.
    const boost::multiprecision::cpp_int& sellPriceGold() const;
    // The JSON reader's hook: a backend entry (it carries no name) fills itself from its row.
    void OnDeserialized(const engine::json::Options& options);

    int id = 0;  // its item type is id / 100000
    int count = 1;
    std::string name;  // name key; a table column the backend omits
    int rarity = 0;
    boost::multiprecision::cpp_int buyPriceGold = 0;
    int buyPriceBadge = 0;

protected:
    // The fill of AutoFill; false when the id has no table row, which leaves the record as it was read.
    bool FillFromConfig();
    // Copies the row's value into each public field of the record's class that is still at its default.
    virtual void FillDefaultsFrom(const ItemDataBase& row) = 0;
    template <class T>
    static void FillDefaults(T& record, const ItemDataBase& row);

private:
    mutable std::optional<std::string> m_IconPath;
    mutable boost::multiprecision::cpp_int m_SellPriceGold = -1;  // -1 until computed
};
BOOST_DESCRIBE_STRUCT(ItemDataBase, (), (id, count, name, rarity, buyPriceGold, buyPriceBadge))
// Table columns that the backend's warehouse records leave out.
ENGINE_JSON_FIELDS(ItemDataBase, engine::json::Ignore(&ItemDataBase::name),
                   engine::json::Ignore(&ItemDataBase::buyPriceGold),
                   engine::json::Ignore(&ItemDataBase::buyPriceBadge))

// ---- Implementation

namespace detail {
template <class Members, class R, class S>
void CopyUnsetFields(R& record, const S& source) {
    boost::mp11::mp_for_each<Members>([&](auto d) {
        auto& field = record.*d.pointer;
        if (field == std::decay_t<decltype(field)>{}) field = source.*d.pointer;  // a copy, never shared
    });
}
}  // namespace detail

template <class T>
void ItemDataBase::FillDefaults(T& record, const ItemDataBase& row) {
    namespace bd = boost::describe;
    // A row of another class (an id that names another item type) gives only the shared fields.
    if (const T* same = dynamic_cast<const T*>(&row))
        detail::CopyUnsetFields<bd::describe_members<T, bd::mod_public | bd::mod_inherited>>(record, *same);
    else detail::CopyUnsetFields<bd::describe_members<ItemDataBase, bd::mod_public>>(record, row);
}

}  // namespace game
