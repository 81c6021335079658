// A smooth path through anchor points (Catmull-Rom, sampled into vertices), open or closed, in the
// local space of its object: the point at a distance along it with an end rule, the closest distance
// along it to a point, and a notice when its shape changes.
//
//   auto* path = o->AddComponent<engine::PathCreator>();
//   path->SetAnchors({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, false);
//   engine::Vector3 p = path->GetPointAtDistance(5, engine::EndOfPathInstruction::Reverse);
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/reactive/Reactive.hpp"

namespace engine {

// What a distance past either end means: wrap round, come back, or stay at the end.
enum class EndOfPathInstruction { Loop = 0, Reverse = 1, Stop = 2 };

class PathCreator : public Component {
public:
    PathCreator() = default;
    PathCreator(const PathCreator& other)
        : Component(other), m_Anchors(other.m_Anchors), m_Closed(other.m_Closed), m_Resolution(other.m_Resolution) {
        Sample();
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PathCreator>(*this); }

    // Replaces the shape and raises the change notice.
    void SetAnchors(std::vector<Vector3> anchors, bool closed);
    void SetClosed(bool closed) { SetAnchors(m_Anchors, closed); }
    const std::vector<Vector3>& anchors() const { return m_Anchors; }
    bool isClosedLoop() const { return m_Closed; }
    // Vertices per curved segment (at least 1).
    int resolution() const { return m_Resolution; }
    void SetResolution(int samples);

    // The sampled path in local space, and its length.
    const std::vector<Vector3>& localVertices() const { return m_Vertices; }
    float length() const { return m_Cumulative.empty() ? 0 : m_Cumulative.back(); }
    // World point at `distance` along the path; an empty path gives the object's position.
    Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Distance along the path of its point nearest to the world point.
    float GetClosestDistanceAlongPath(Vector3 world) const;
    // Raised after every change of the shape.
    Disposable SubscribePathUpdated(std::function<void()> fn);

private:
    void Sample();
    Vector3 LocalPointAt(float along) const;

    std::vector<Vector3> m_Anchors;
    bool m_Closed = false;
    int m_Resolution = 10;
    std::vector<Vector3> m_Vertices;
    std::vector<float> m_Cumulative;  // distance at each vertex
    Subject<Unit> m_PathUpdated;
};

}  // namespace engine
