// The pickups of the driving maps: a car tagged "Player" entering one hides it, plays its sound and
// takes its effect once. Hearts give life back; a crystal counts for the detect plan and, in a
// travel drive, waits to be granted.
#pragma once

#include <memory>
#include <string>

#include "engine/physics2d/Physics2D.hpp"

namespace game {

class PickableItemBase : public engine::PhysicsBehaviour2D {
public:
    static constexpr float FLOATING_HEIGHT = 80;

    // The sound played when picked; empty for none.
    std::string audioName;

protected:
    PickableItemBase() = default;
    PickableItemBase(const PickableItemBase& other) : PhysicsBehaviour2D(other), audioName(other.audioName) {}
    // The effect; runs once, after the pickup is hidden.
    virtual void OnPicked() = 0;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // A floating text over the pickup.
    void FloatText(const std::string& text, engine::Color color);
};

class SmallHeart : public PickableItemBase {
public:
    SmallHeart() = default;
    SmallHeart(const SmallHeart& other) : PickableItemBase(other) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SmallHeart>(*this); }

protected:
    void OnPicked() override;
};

class BigHeart : public PickableItemBase {
public:
    BigHeart() = default;
    BigHeart(const BigHeart& other) : PickableItemBase(other) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<BigHeart>(*this); }

protected:
    void OnPicked() override;
};

// An unpurified space-time crystal. Its id is its place among its parent's children in the map, so
// ids hold while the template keeps its order. One already granted in a travel drive never shows.
class USTCItem : public PickableItemBase {
public:
    USTCItem() = default;
    USTCItem(const USTCItem& other) : PickableItemBase(other) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<USTCItem>(*this); }

    int id() const;

protected:
    void Awake() override;
    void OnPicked() override;
};

}  // namespace game
