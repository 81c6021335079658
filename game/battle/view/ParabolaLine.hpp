// A textured line drawn as a curve between two points, its texture scrolling along it.
#pragma once

#include <vector>

#include "engine/anim/Particles.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace game {

class ParabolaLine : public engine::Component {
public:
    // Points at t = 1/n .. 1 written into the line; the start itself is not a vertex.
    std::vector<engine::Vector3> GetBeizerList(int segmentNum, engine::Vector3 start, engine::Vector3 control,
                                               engine::Vector3 end);
    // The quadratic Bezier point of three points at t.
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 start, engine::Vector3 control,
                                                     engine::Vector3 end);

    engine::Ref<engine::Transform> beginPoint;
    engine::Ref<engine::Transform> endPoint;
    engine::Ref<engine::LineRenderer> lineRenderer;
    float centerPoint = 0.1f;
    float offsetSpeed = 0.5f;
    int _segmentNum = 20;

protected:
    void Update() override;

private:
    float m_offset = 0;
};

}  // namespace game
