// An amplification box of the special-event map: three distinct kinds drawn each time the map is
// built; the car entering it is offered them, and the choice uses the box up.
#pragma once

#include <memory>
#include <vector>

#include "game/driving/game/ComponentBase.hpp"
#include "game/events/special/AmplificationType.hpp"
#include "game/ui/CollectionExtensions.hpp"

namespace game {

class AmplificationBox : public ComponentBase {
public:
    static constexpr int OFFERED = 3;

    AmplificationBox() = default;
    AmplificationBox(const AmplificationBox& other) : ComponentBase(other) {}
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<AmplificationBox>(*this); }

    // Three distinct kinds of the twelve, uniformly, from `rng`.
    static std::vector<AmplificationType> Draw(RandomSource& rng);
    const std::vector<AmplificationType>& amplifications() const { return m_Amplifications; }

protected:
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    std::vector<AmplificationType> m_Amplifications;
};

// A box and a battle point on a special map's template, for the maps that come without them.
void AddSpecialEventMapPieces(engine::GameObject* map);

}  // namespace game
