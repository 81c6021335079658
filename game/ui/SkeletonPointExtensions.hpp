// World positions of skeleton bones and point attachments for skeletons drawn as user-interface graphics.
#pragma once

#include "engine/anim/Skeleton.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace game {

class SkeletonPointExtensions {
public:
    // The bone's skeleton-space position times `pixelPerUnit`, as a local point of the skeleton's transform, in world
    // space.
    static engine::Vector3 GetWorldPositionGraphic(const engine::Bone& bone, const engine::Transform* skeletonTransform,
                                                   float pixelPerUnit);
    // The same for a point attachment placed on the bone of `slot`.
    static engine::Vector3 GetWorldPositionGraphic(const engine::Attachment& pointAttachment, const engine::Slot& slot,
                                                   const engine::Transform* skeletonTransform, float pixelPerUnit);
};

}  // namespace game
