// Edition switch: shows the objects of the "BT" server edition or the common ones.
#pragma once

#include <vector>

#include "engine/core/GameObject.hpp"

namespace game {

class BTServerActivator : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> m_CommonObjects;
    std::vector<engine::Ref<engine::GameObject>> m_BTServerObjects;

protected:
    void Awake() override;
};

// The overseas edition's switch; this edition gives it no behaviour.
class OverseaActivator : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> m_ActiveObjects;
    std::vector<engine::Ref<engine::GameObject>> m_DeactiveObjects;
};

}  // namespace game
