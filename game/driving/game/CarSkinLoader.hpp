// Puts the current car's skin onto the skeleton view below it, each time it is enabled and the
// current car changed since.
#pragma once

#include "engine/async/Task.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class SkeletonGraphic;
}

namespace game {

class CarSkinLoader : public engine::Component {
public:
    int carId() const { return m_CarId; }
    // Fire and forget: loads the current car's skeleton unless it is the one shown.
    void Load();

    engine::Ref<engine::SkeletonGraphic> m_SkeletonGraphic;

protected:
    void Awake() override;
    void OnEnable() override { Load(); }

private:
    engine::Task<void> LoadAsync();

    int m_CarId = 0;
};

}  // namespace game
