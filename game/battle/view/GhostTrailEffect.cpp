#include "game/battle/view/GhostTrailEffect.hpp"

#include <memory>

#include "engine/tween/Tween.hpp"
#include "game/ui/MeshGraphic.hpp"

namespace game {

void GhostTrailEffectBase::OnEnable() {
    if (autoInit && !m_HasInit) Init();
}

void GhostTrailEffectBase::Init() {
    m_LastPosition = GetTransform()->Position();
    m_MoveDistanceCounter = 0;
    m_HasInit = true;
}

void GhostTrailEffectBase::Clear() { m_HasInit = false; }

void GhostTrailEffectBase::Update() {
    if (!m_HasInit) return;
    engine::Vector3 position = GetTransform()->Position();
    m_MoveDistanceCounter += engine::Vector3::Distance(position, m_LastPosition);
    if (m_MoveDistanceCounter >= distanceThreshold) {
        Draw();
        m_MoveDistanceCounter = 0;
    }
    m_LastPosition = position;
}

void GhostTrailEffectSkeleton::Init() {
    GhostTrailEffectBase::Init();
    m_IsUIObject = GetGameObject()->GetRectTransform() != nullptr;
    if (m_IsUIObject) m_SkeletonGraphic = nullptr;
}

std::shared_ptr<const engine::Mesh> GhostTrailEffectSkeleton::PoseMesh(const engine::SkeletonGraphic& graphic) {
    auto mesh = std::make_shared<engine::Mesh>();
    engine::Skeleton* skeleton = graphic.GetSkeleton();
    if (!skeleton) return mesh;
    const float ppu = graphic.PixelsPerUnit();
    for (engine::Slot& slot : skeleton->Slots()) {
        const auto& attachment = slot.GetAttachment();
        if (!attachment || attachment->type != engine::AttachmentType::Region) continue;
        engine::Vector2 centre = engine::ComputeWorldPosition(*attachment, slot.GetBone());
        float hw = attachment->width / 2, hh = attachment->height / 2;
        int first = static_cast<int>(mesh->vertices.size());
        for (auto [dx, dy] : {std::pair{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}})
            mesh->vertices.push_back({(centre.x + dx) * ppu, (centre.y + dy) * ppu, 0});
        for (int i : {0, 1, 2, 0, 2, 3}) mesh->triangles.push_back(first + i);
    }
    return mesh;
}

void GhostTrailEffectSkeleton::Draw() {
    if (!m_SkeletonGraphic) m_SkeletonGraphic = GetGameObject()->GetComponentInChildren<engine::SkeletonGraphic>();
    if (!m_IsUIObject || !m_SkeletonGraphic) return;
    engine::GameObject* figure = GetGameObject();
    engine::GameObject* copy = engine::GameObject::CreateUI("MeshGraphic", figure->Parent());
    copy->SetSiblingIndex(figure->SiblingIndex());
    copy->GetTransform()->SetPosition(figure->GetTransform()->Position());
    auto* graphic = copy->AddComponent<MeshGraphic>();
    graphic->SetRaycastTarget(false);
    graphic->Render(PoseMesh(*m_SkeletonGraphic), m_SkeletonGraphic->GetGameObject()->Name(), false);
    if (!effectMaterial.empty()) graphic->SetMaterialName(effectMaterial);
    graphic->SetColor(effectColor);
    engine::Color faded = effectColor;
    faded.a = 0;
    engine::Ref<engine::GameObject> ref(copy);
    engine::Tweens::To([graphic] { return graphic->GetColor(); }, [graphic](engine::Color c) { graphic->SetColor(c); },
                       faded, fadeDuration)
        .SetTarget(graphic)
        .OnComplete([ref] {
            if (ref) engine::Object::Destroy(ref.Get());
        });
}

}  // namespace game
