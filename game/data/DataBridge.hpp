// The facade through which features reach the player's warehouse and progress (the share the novice
// guide uses until the facade is complete).
#pragma once

#include <memory>

#include "game/data/GameData.hpp"
#include "game/data/ItemDataBase.hpp"

namespace game {

class DataBridge {
public:
    static constexpr int ITEM_TYPE_DIVISOR = 100000;
    static ItemType GetItemTypeById(int id) { return static_cast<ItemType>(id / ITEM_TYPE_DIVISOR); }
    // The first warehouse entry with that id, or null (also before the game data is loaded).
    static std::shared_ptr<ItemDataBase> FindItem(int itemId) {
        if (!GameData::current) return nullptr;
        const auto& warehouse = GameData::current->itemDataDict;
        auto list = warehouse.find(GetItemTypeById(itemId));
        if (list == warehouse.end()) return nullptr;
        for (const auto& item : list->second)
            if (item && item->id == itemId) return item;
        return nullptr;
    }
    // `chapter` counts across timelines.
    static bool CheckLevelFinished(int chapter, int level) {
        if (!GameData::current) return false;
        const GameData& state = *GameData::current;
        const int top = state.topChapterWithTimeline();
        return chapter < top || (chapter == top && state.topLevel >= level);
    }
};

}  // namespace game
