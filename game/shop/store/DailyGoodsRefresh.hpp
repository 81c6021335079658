// What the store's daily goods lists share (the daily store and the HR store): the grid of goods
// cells, and the refresh that the day's first time costs a video (but on the privilege edition)
// and later times snow-fox badges after a confirmation.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

class StoreItemGrid;
struct StoreItemData;
struct FlagCollectionFields;

// One cell per row of `items` from `first` on (the cell's index counts from `first`), made under
// `spawner` as needed and placed by slot; cells past the rows hide.
void FillStoreItemGrids(std::vector<StoreItemGrid*>& grids, engine::GameObject* spawner,
                        const std::vector<StoreItemData>& items, std::size_t first);

struct DailyGoodsRefresh {
    std::string adScene;                          // the video's scene
    bool FlagCollectionFields::*adWatched = nullptr;  // the day's free refresh is used
    std::string confirmTitle;
    std::string confirmText;  // the badge confirmation's question
    std::string analyticsEvent;

    // The video mark while the free refresh is left, else the badge cost.
    void ShowCost(engine::GameObject* ads, engine::GameObject* badges) const;
    // The payment asked before the list is made again: 0 after a watched video, the badges to take
    // after a confirmation, none when the player declined or could not pay (the hint shown).
    engine::Task<std::optional<int>> AskPaymentAsync() const;
    // Once the new list has come: the free refresh used, the badges taken, the event sent.
    void Finish(int badges) const;

private:
    bool FreeLeft() const;
};

}  // namespace game
