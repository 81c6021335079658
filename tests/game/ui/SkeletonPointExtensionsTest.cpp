/*
 * Checks the conversion of bone and point-attachment positions from skeleton space to world space.
 * The test builds a two-bone skeleton and a scaled figure under an offset parent, then compares
 * results worked out by hand, before and after a bone is moved.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Skeleton.hpp"
#include "game/ui/SkeletonPointExtensions.hpp"
#include "tests/support/World.hpp"

using engine::AttachmentType;
using engine::GameObject;
using engine::Vector3;
using game::SkeletonPointExtensions;

namespace {

class SkeletonPointExtensionsTest : public testsupport::WorldTest {};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(SkeletonPointExtensionsTest, BoneAndPointThroughTheSkeletonTransform) {
    auto data = std::make_shared<engine::SkeletonData>();
    int root = data->AddBone("root", -1, 1, 0);
    // Bone offsets add up along the chain: root at (1, 0) plus (1, 2) puts the arm at (2, 2).
    int arm = data->AddBone("arm", root, 1, 2);
    data->AddSlot("Muzzle", arm, "Muzzle");
    data->AddAttachment("Muzzle", {"Muzzle", AttachmentType::Point, 0.5f, -1, 0, 0, ""});
    engine::Skeleton skeleton(data);

    auto* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({100, 50, 3});
    auto* figure = GameObject::Create("Figure", parent);
    figure->GetTransform()->SetLocalPosition({10, 0, 0});
    figure->GetTransform()->SetLocalScale({2, 2, 1});
    const engine::Transform* t = figure->GetTransform();

    // arm in skeleton space (2, 2), times 100 pixels a unit, scaled 2 and offset by (110, 50, 3).
    ExpectNear(SkeletonPointExtensions::GetWorldPositionGraphic(*skeleton.FindBone("arm"), t, 100), {510, 450, 3});
    engine::Slot& slot = *skeleton.FindSlot("Muzzle");
    ASSERT_NE(slot.GetAttachment(), nullptr);
    // The point sits (0.5, -1) from the arm: (2.5, 1) in skeleton space.
    ExpectNear(SkeletonPointExtensions::GetWorldPositionGraphic(*slot.GetAttachment(), slot, t, 100), {610, 250, 3});

    // A posed bone moves the point with it.
    skeleton.FindBone("arm")->SetPosition(0, 0);
    // The arm now coincides with the root at (1, 0), so the point is at (1.5, -1). Times 10 and
    // scaled by 2 that is (30, -20), and the offset (110, 50) gives (140, 30).
    ExpectNear(SkeletonPointExtensions::GetWorldPositionGraphic(*slot.GetAttachment(), slot, t, 10), {140, 30, 3});
}

}  // namespace
