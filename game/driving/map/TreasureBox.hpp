// A treasure box of the driving maps; here what the map builder needs to find it.
#pragma once

#include <memory>

#include "engine/core/GameObject.hpp"

namespace game {

class TreasureBox : public engine::Component {
public:
    TreasureBox() = default;
    TreasureBox(const TreasureBox& other) : Component(other), index(other.index) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<TreasureBox>(*this); }

    int index = 1;  // the box's row in its map's reward table
};

}  // namespace game
