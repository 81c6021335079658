// The base of the components placed on the driving maps: an id within its map, and the rule that a
// component used up in a special event stays hidden when the map is built again.
#pragma once

#include <memory>
#include <string>

#include "engine/physics2d/Physics2D.hpp"

namespace game {

class ComponentBase : public engine::PhysicsBehaviour2D {
public:
    const std::string& uuid() const { return m_Uuid; }
    void SetUuid(std::string uuid) { m_Uuid = std::move(uuid); }
    // Used up for the running special event: listed as hidden, deactivated, and the record uploaded.
    void HideComponent();

protected:
    ComponentBase() = default;
    ComponentBase(const ComponentBase& other) : PhysicsBehaviour2D(other), m_Uuid(other.m_Uuid) {}
    // The creation hook: hidden at once when the special event lists the uuid.
    void Start() override;

    std::string m_Uuid;
};

}  // namespace game
