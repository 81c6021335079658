// The smooth path: vertices through the anchors, the point at a distance by end rule, the closest
// distance, the closed flag and the change notice.
#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "engine/tween/PathCreator.hpp"
#include "tests/support/World.hpp"

namespace {

class PathCreatorTest : public testsupport::WorldTest {
protected:
    // Anchors are given relative to the object, so `at` moves the whole path in the world without
    // changing them.
    engine::PathCreator* MakePath(std::vector<engine::Vector3> anchors, bool closed, engine::Vector3 at = {}) {
        engine::GameObject* o = engine::GameObject::Create("Path");
        o->GetTransform()->SetPosition(at);
        auto* path = o->AddComponent<engine::PathCreator>();
        path->SetAnchors(std::move(anchors), closed);
        return path;
    }
};

// Compares x and y only, within a tolerance, since the points come from float arithmetic.
void PathCreatorTestNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(PathCreatorTest, AStraightOpenPathGivesPointsByEachEndRule) {
    // The object stands at (1, 2, 0), so each expected point is the local x plus 1, at height 2.
    engine::PathCreator* path = MakePath({{0, 0, 0}, {4, 0, 0}}, false, {1, 2, 0});
    EXPECT_FALSE(path->isClosedLoop());
    EXPECT_NEAR(path->length(), 4, 1e-4f);
    // On a length of 4, Loop wraps 5 to 1 and -1 to 3. Reverse runs back after the end: 5 gives 8
    // - 5 = 3, 7.5 gives 0.5, and 9 is one unit into the next forward run. Stop clamps to 0 and 4.
    const struct {
        float distance;
        engine::EndOfPathInstruction end;
        float x;
    } cases[] = {{1, engine::EndOfPathInstruction::Loop, 1},    {5, engine::EndOfPathInstruction::Loop, 1},
                 {-1, engine::EndOfPathInstruction::Loop, 3},   {5, engine::EndOfPathInstruction::Reverse, 3},
                 {7.5f, engine::EndOfPathInstruction::Reverse, 0.5f}, {9, engine::EndOfPathInstruction::Reverse, 1},
                 {6, engine::EndOfPathInstruction::Stop, 4},    {-2, engine::EndOfPathInstruction::Stop, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        PathCreatorTestNear(path->GetPointAtDistance(c.distance, c.end), {1 + c.x, 2, 0});
    }
}

TEST_F(PathCreatorTest, AClosedPathComesBackToItsStartAndPassesEveryAnchor) {
    engine::PathCreator* path = MakePath({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true);
    EXPECT_TRUE(path->isClosedLoop());
    // Three sides of the square already make 12; the segment back to the start must add to that.
    EXPECT_GT(path->length(), 12);
    PathCreatorTestNear(path->GetPointAtDistance(path->length()), {0, 0, 0});
    PathCreatorTestNear(path->localVertices().back(), {0, 0, 0});
    for (const engine::Vector3& anchor : path->anchors()) {
        // The points are compared, not the distances, because the first anchor lies both at 0 and
        // at the full length. The object is at the origin, so local anchors serve as world points.
        const float d = path->GetClosestDistanceAlongPath(anchor);
        PathCreatorTestNear(path->GetPointAtDistance(d), anchor);
    }
}

TEST_F(PathCreatorTest, TheClosestDistanceProjectsOntoThePath) {
    engine::PathCreator* path = MakePath({{0, 0, 0}, {10, 0, 0}}, false);
    EXPECT_NEAR(path->GetClosestDistanceAlongPath({3, 5, 0}), 3, 1e-3f);
    // Points beyond an end give that end, not a distance outside the path.
    EXPECT_NEAR(path->GetClosestDistanceAlongPath({-4, 1, 0}), 0, 1e-3f);
    EXPECT_NEAR(path->GetClosestDistanceAlongPath({12, -1, 0}), 10, 1e-3f);
}

TEST_F(PathCreatorTest, EveryChangeOfTheShapeIsNoticed) {
    engine::PathCreator* path = MakePath({{0, 0, 0}, {1, 0, 0}}, false);
    int notices = 0;
    engine::Disposable watch = path->SubscribePathUpdated([&] { ++notices; });
    path->SetClosed(true);
    path->SetAnchors({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, false);
    path->SetResolution(4);
    // One notice for each of the three calls, none doubled.
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(path->localVertices().size(), 9u);  // 2 segments of 4 and the start
    watch.Dispose();
    // The shape changes again, but a disposed subscription must not hear of it.
    path->SetClosed(false);
    EXPECT_EQ(notices, 3);
}

}  // namespace
