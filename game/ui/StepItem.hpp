// A step marker of a slider stepper; subclasses add their visuals.
#pragma once

#include "engine/core/GameObject.hpp"

namespace game {

class StepItem : public engine::Component {
public:
    virtual bool isActive() const { return m_IsActive; }
    virtual void SetIsActive(bool active) { m_IsActive = active; }

protected:
    bool m_IsActive = false;
};

}  // namespace game
