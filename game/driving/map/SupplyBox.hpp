// A supply box of the special-event maps: driving into it offers the HUD's supply choice, after
// which the box is gone for good.
#pragma once

#include <memory>

#include "game/driving/game/ComponentBase.hpp"

namespace game {

class SupplyBox : public ComponentBase {
public:
    SupplyBox() = default;
    SupplyBox(const SupplyBox& other) : ComponentBase(other) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SupplyBox>(*this); }

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
