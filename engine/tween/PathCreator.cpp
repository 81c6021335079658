/*
 * Samples a Catmull-Rom curve through the anchors into a polyline and answers distance queries on
 * it. The setters rebuild the vertices and their running lengths in Sample, then notify
 * subscribers. Queries read those two arrays, which match index for index, in local space; the
 * object's transform is applied only to points entering or leaving, so distances are in local
 * units.
 */
#include "engine/tween/PathCreator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"

namespace engine {

namespace {
// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend the curve between them.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}
}  // namespace

// Sampling comes before the notice so that subscribers read the new shape.
void PathCreator::SetAnchors(std::vector<Vector3> anchors, bool closed) {
    m_Anchors = std::move(anchors);
    m_Closed = closed;
    Sample();
    m_PathUpdated.OnNext(Unit{});
}

void PathCreator::SetResolution(int samples) {
    // Sample divides by this value, so it must not reach 0.
    m_Resolution = std::max(1, samples);
    Sample();
    m_PathUpdated.OnNext(Unit{});
}

Disposable PathCreator::SubscribePathUpdated(std::function<void()> fn) {
    return m_PathUpdated.Subscribe([fn = std::move(fn)](const Unit&) { fn(); });
}

void PathCreator::Sample() {
    m_Vertices.clear();
    m_Cumulative.clear();
    const auto n = static_cast<int>(m_Anchors.size());
    if (n == 0) return;
    auto at = [&](int i) {
        // The second modulo brings negative indices into range: with 4 anchors, -1 gives 3.
        if (m_Closed) return m_Anchors[static_cast<std::size_t>(((i % n) + n) % n)];
        return m_Anchors[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
    };
    m_Vertices.push_back(m_Anchors.front());
    // The closing segment back to the first anchor needs at least three anchors; a single anchor
    // gives no segment, just one vertex.
    const int segments = m_Closed && n > 2 ? n : n - 1;
    for (int s = 0; s < segments; ++s)
        for (int k = 1; k <= m_Resolution; ++k)
            m_Vertices.push_back(CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2),
                                            static_cast<float>(k) / static_cast<float>(m_Resolution)));
    m_Cumulative.push_back(0);
    for (std::size_t i = 1; i < m_Vertices.size(); ++i)
        m_Cumulative.push_back(m_Cumulative.back() + Vector3::Distance(m_Vertices[i - 1], m_Vertices[i]));
}

Vector3 PathCreator::LocalPointAt(float along) const {
    if (m_Vertices.size() < 2) return m_Vertices.empty() ? Vector3{} : m_Vertices.front();
    along = std::clamp(along, 0.0f, length());
    // Finds the first vertex beyond `along`: with lengths 0, 4, 8 and `along` 5, i is 2 and t is
    // 0.25. At the full length there is none, so the last span serves.
    auto it = std::upper_bound(m_Cumulative.begin(), m_Cumulative.end(), along);
    std::size_t i = it == m_Cumulative.end() ? m_Cumulative.size() - 1 : static_cast<std::size_t>(it - m_Cumulative.begin());
    i = std::max<std::size_t>(i, 1);
    const float span = m_Cumulative[i] - m_Cumulative[i - 1];
    const float t = span > 0 ? (along - m_Cumulative[i - 1]) / span : 0;
    return Vector3::Lerp(m_Vertices[i - 1], m_Vertices[i], t);
}

Vector3 PathCreator::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    const float l = length();
    float d = distance;
    if (l > 0) switch (end) {
        case EndOfPathInstruction::Loop:
            // For length 10, 12 gives 2 and -3 gives 7, while exactly 10 gives 0, the start.
            d = std::fmod(distance, l);
            if (d < 0) d += l;
            break;
        case EndOfPathInstruction::Reverse: {
            // One round trip is 2 * l: for length 10, 12 gives 8, and -3 becomes 17, then 3.
            float r = std::fmod(distance, 2 * l);
            if (r < 0) r += 2 * l;
            d = r <= l ? r : 2 * l - r;
            break;
        }
        case EndOfPathInstruction::Stop: d = std::clamp(distance, 0.0f, l); break;
        }
    return GetTransform()->TransformPoint(LocalPointAt(d));
}

float PathCreator::GetClosestDistanceAlongPath(Vector3 world) const {
    if (m_Vertices.size() < 2) return 0;
    const Vector3 p = GetTransform()->InverseTransformPoint(world);
    float best = 0, bestSqr = -1;
    for (std::size_t i = 1; i < m_Vertices.size(); ++i) {
        const Vector3 a = m_Vertices[i - 1], ab = m_Vertices[i] - a;
        const float len2 = Vector3::Dot(ab, ab);
        // Projects the point onto the segment, held to its ends; coinciding vertices would
        // otherwise divide by zero.
        const float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
        const Vector3 q = a + ab * t;
        const float sqr = Vector3::Dot(p - q, p - q);
        if (bestSqr < 0 || sqr < bestSqr) {
            bestSqr = sqr;
            best = m_Cumulative[i - 1] + (m_Cumulative[i] - m_Cumulative[i - 1]) * t;
        }
    }
    return best;
}

}  // namespace engine
