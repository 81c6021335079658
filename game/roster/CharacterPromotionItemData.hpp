// One entry of the promotion grid: a member with its group flags and its state in the panel.
#pragma once

#include <memory>

#include "game/data/CharacterData.hpp"

namespace game {

// Built with all five values; the status follows.
struct CharacterPromotionItemData {
    enum class Status : int {
        CanPromote = 0,
        CanBeMaterial = 1,
        Normal = 2,
        AsTarget = 3,
        AsMaterial = 4,
        Block = 5,
        Recommend = 6
    };

    std::shared_ptr<CharacterData> characterData;
    int index = 0;  // position in the panel's full list
    bool canPromote = false;
    bool recommend = false;
    bool isMaxRarity = false;
    Status status = Status::Normal;
};

}  // namespace game
