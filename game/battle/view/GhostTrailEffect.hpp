// Ghost trails: fading copies left behind a moving figure, at most one a frame and one per
// `distanceThreshold` of travel. The skeleton form copies the pose of a user-interface skeleton.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/pool/ObjectPool.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasRenderer.hpp"
#include "engine/ui/Graphic.hpp"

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

// One pooled copy of a figure's graphics; fades as a whole through its canvas group.
class TrailObject : public engine::Component {
public:
    engine::CanvasGroup* canvasGroup();
    // The graphics among the copy's active children, collected on first use.
    const std::vector<engine::Ref<engine::Graphic>>& targetGraphics();

protected:
    // A copy starts afresh: its look-ups are its own.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<TrailObject>(); }

private:
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    std::vector<engine::Ref<engine::Graphic>> m_TargetGraphics;
    bool m_Collected = false;
};

// Copies of the figure's graphics (its own first, then those of its active children), rented from a
// pool and placed where the graphics are at the moment of the copy.
class GhostTrailEffectGraphic : public GhostTrailEffectBase {
public:
    GhostTrailEffectGraphic();
    ~GhostTrailEffectGraphic() override;

    void Init() override;
    void Draw() override;
    void Clear() override;

    engine::GameObject* containerTemplate() const { return m_ContainerTemplate.Get(); }
    const std::string& currentMaterial() const { return m_CurrentMaterial; }
    // Idle copies waiting in the pool.
    int IdleCount() const { return m_TrailObjectPool ? m_TrailObjectPool->Count() : 0; }

private:
    std::unique_ptr<engine::ObjectPool<TrailObject>> m_TrailObjectPool;
    std::vector<engine::Ref<engine::Graphic>> m_TargetGraphics;
    engine::Ref<engine::GameObject> m_ContainerTemplate;
    std::string m_CurrentMaterial;
};

}  // namespace game
