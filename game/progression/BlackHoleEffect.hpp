// The portal picture's black-hole distortion: the two values the travel animation drives.
#pragma once

#include "engine/core/GameObject.hpp"

namespace game {

class BlackHoleEffect : public engine::Component {
public:
    float Distortion() const { return m_Distortion; }
    void SetDistortion(float value) { m_Distortion = value; }
    float Speed() const { return m_Speed; }
    void SetSpeed(float value) { m_Speed = value; }

private:
    float m_Distortion = 0;
    float m_Speed = 1;
};

}  // namespace game
