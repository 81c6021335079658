/*
 * Converts points of a skeleton's own space to world space. Both overloads find a 2D point, from a
 * bone or from an attachment on a slot's bone, and pass it to ToWorld, which scales it and applies
 * the transform.
 */
#include "game/ui/SkeletonPointExtensions.hpp"

#include <cassert>

namespace game {

namespace {
engine::Vector3 ToWorld(engine::Vector2 skeletonPoint, const engine::Transform* skeletonTransform, float pixelPerUnit) {
    // A point at (2, 3) with pixelPerUnit 100 becomes the local point (200, 300, 0), which the
    // transform then places in the world.
    return skeletonTransform->TransformPoint(
        engine::Vector3{skeletonPoint.x * pixelPerUnit, skeletonPoint.y * pixelPerUnit, 0});
}
}  // namespace

engine::Vector3 SkeletonPointExtensions::GetWorldPositionGraphic(const engine::Bone& bone,
                                                                 const engine::Transform* skeletonTransform,
                                                                 float pixelPerUnit) {
    return ToWorld({bone.WorldX(), bone.WorldY()}, skeletonTransform, pixelPerUnit);
}

engine::Vector3 SkeletonPointExtensions::GetWorldPositionGraphic(const engine::Attachment& pointAttachment,
                                                                 const engine::Slot& slot,
                                                                 const engine::Transform* skeletonTransform,
                                                                 float pixelPerUnit) {
    assert(pointAttachment.type == engine::AttachmentType::Point);
    return ToWorld(engine::ComputeWorldPosition(pointAttachment, slot.GetBone()), skeletonTransform, pixelPerUnit);
}

}  // namespace game
