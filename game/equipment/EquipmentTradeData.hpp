// The player's equipment trade record (GameData::equipmentTradeData) and the records of its orders.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/json/DateTimeJson.hpp"
#include "engine/text/Time.hpp"
#include "game/data/EquipmentDataBase.hpp"
#include "game/data/ItemDataBase.hpp"

namespace game {

// The names translate to the status texts.
enum class EquipmentTradeStatus : int { 已完成 = 0, 待处理 = 1, 进行中 = 2 };
BOOST_DESCRIBE_ENUM(EquipmentTradeStatus, 已完成, 待处理, 进行中)

// What one trade order asks for: `count` pieces of `rarity` and `rank` (-1: any rank).
struct EquipmentTradeDemand {
    bool specified = false;  // given pieces arrive as the order's pieces
    int rarity = 0;
    int rank = 0;
    int count = 0;
};
BOOST_DESCRIBE_STRUCT(EquipmentTradeDemand, (), (specified, rarity, rank, count))

// One order as the backend deals it.
struct EquipmentTradeItemData {
    // Negative when this order sorts first: done, pending, in progress; then the higher rarity; then
    // the name, descending by its UTF-8 bytes (code point order).
    int CompareTo(const EquipmentTradeItemData& other) const;

    std::string uuid;
    std::string name;  // a text key; with "需求" appended it names the demand text
    int rarity = 0;
    int finishMinutes = 0;
    std::optional<engine::text::DateTime> finishTime;  // when an order in progress is done
    EquipmentTradeDemand demand;
    std::optional<std::vector<std::shared_ptr<EquipmentDataBase>>> demandEquipments;  // given pieces, one a slot
    std::optional<std::vector<std::shared_ptr<EquipmentDataBase>>> equipments;        // submitted, one a slot
    std::shared_ptr<ItemDataBase> reward;
    EquipmentTradeStatus status = EquipmentTradeStatus::待处理;
};
BOOST_DESCRIBE_STRUCT(EquipmentTradeItemData, (),
                      (uuid, name, rarity, finishMinutes, finishTime, demand, demandEquipments, equipments, reward,
                       status))

struct EquipmentTradeData {
    bool dailyRefresh = false;  // today's automatic deal has been asked for
    int refreshCount = 0;       // manual refreshes today
    std::vector<std::shared_ptr<EquipmentTradeItemData>> datas;
};
BOOST_DESCRIBE_STRUCT(EquipmentTradeData, (), (dailyRefresh, refreshCount, datas))

// A reward row of the order table: an item stack, or a piece of a rarity and rank when `itemId` is 0.
struct EquipmentTradeReward {
    int itemId = 0;
    int itemCount = 0;
    int equipmentRarity = 0;
    int equipmentRank = 0;
};
BOOST_DESCRIBE_STRUCT(EquipmentTradeReward, (), (itemId, itemCount, equipmentRarity, equipmentRank))

// A row of the order table; only the backend reads it.
struct EquipmentTradeConfig {
    std::string name;
    int rarity = 0;
    int weight = 0;
    int finishMinutes = 0;
    EquipmentTradeDemand demand;
    EquipmentTradeReward reward;
};
BOOST_DESCRIBE_STRUCT(EquipmentTradeConfig, (), (name, rarity, weight, finishMinutes, demand, reward))

}  // namespace game
