/*
 * Samples a curve between two transforms on each update, hands the points to the line renderer and
 * then shifts the texture; the scroll offset is the one value carried from update to update.
 */
#include "game/battle/view/ParabolaLine.hpp"

#include "engine/core/Time.hpp"

namespace game {

engine::Vector3 ParabolaLine::CalculateCubicBezierPoint(float t, engine::Vector3 start, engine::Vector3 control,
                                                        engine::Vector3 end) {
    float u = 1 - t;
    return start * (u * u) + control * (2 * u * t) + end * (t * t);
}

std::vector<engine::Vector3> ParabolaLine::GetBeizerList(int segmentNum, engine::Vector3 start, engine::Vector3 control,
                                                         engine::Vector3 end) {
    std::vector<engine::Vector3> points;
    for (int i = 1; i <= segmentNum; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segmentNum);
        points.push_back(CalculateCubicBezierPoint(t, start, control, end));
        // The count grows before the write, so index i - 1 exists; without a renderer the points
        // are just returned.
        if (lineRenderer) {
            lineRenderer->SetPositionCount(i);
            lineRenderer->SetPosition(i - 1, points.back());
        }
    }
    return points;
}

void ParabolaLine::Update() {
    if (!beginPoint || !endPoint) return;
    engine::Vector3 start = beginPoint->Position();
    engine::Vector3 end = endPoint->Position();
    // The control point is not on the curve: with centerPoint 0.1 the middle passes 0.05 above the
    // midpoint.
    engine::Vector3 control = (start + end) * 0.5f;
    control.y += centerPoint;
    GetBeizerList(_segmentNum, start, control, end);
    m_offset -= offsetSpeed * engine::Time::DeltaTime();
    if (lineRenderer) lineRenderer->SetTextureOffset({m_offset, 0});
}

}  // namespace game
