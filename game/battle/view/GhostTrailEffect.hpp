// Ghost trails: fading copies left behind a moving figure, at most one a frame and one per
// `distanceThreshold` of travel. The skeleton form copies the pose of a user-interface skeleton.
#pragma once

#include <string>

#include "engine/anim/Skeleton.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/CanvasRenderer.hpp"

namespace game {

class GhostTrailEffectBase : public engine::Component {
public:
    virtual void Init();
    virtual void Draw() {}
    virtual void Clear();
    bool IsTracking() const { return m_HasInit; }

    std::string effectMaterial;  // material of the copies; empty for none
    std::string shaderColorPropertyName = "_MainColor";
    engine::Color effectColor{0, 1, 1, 1};
    float distanceThreshold = 0.5f;
    float fadeDuration = 0.5f;
    bool autoInit = true;

protected:
    void OnEnable() override;
    void Update() override;

    float m_MoveDistanceCounter = 0;
    engine::Vector3 m_LastPosition{};
    bool m_HasInit = false;
};

class GhostTrailEffectSkeleton : public GhostTrailEffectBase {
public:
    void Init() override;
    void Draw() override;

    // The pose of the skeleton now, as a mesh of its region attachments in the renderer's pixels.
    static std::shared_ptr<const engine::Mesh> PoseMesh(const engine::SkeletonGraphic& graphic);

private:
    bool m_IsUIObject = false;
    engine::Ref<engine::SkeletonGraphic> m_SkeletonGraphic;
};

}  // namespace game
