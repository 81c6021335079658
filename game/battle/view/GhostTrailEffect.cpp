/*
 * Leaves fading copies of a figure along its path. The base adds up the distance moved in each
 * Update and calls Draw when the threshold is reached. The skeleton form bakes the current pose
 * into a mesh and destroys the copy after its fade, while the graphic form prepares a template of
 * the figure's graphics in Init and rents copies of it from a pool. Nothing is drawn before Init,
 * and Clear stops the trail until the next Init.
 */
#include "game/battle/view/GhostTrailEffect.hpp"

#include <algorithm>
#include <memory>

#include "engine/tween/Tween.hpp"
#include "game/ui/MeshGraphic.hpp"
#include "game/ui/TransformExtensions.hpp"

namespace game {

void GhostTrailEffectBase::OnEnable() {
    // Enabling the figure again keeps the running count; only a first enable, or one after Clear,
    // starts anew.
    if (autoInit && !m_HasInit) Init();
}

void GhostTrailEffectBase::Init() {
    // Starting from the present position keeps the way moved before Init out of the count.
    m_LastPosition = GetTransform()->Position();
    m_MoveDistanceCounter = 0;
    m_HasInit = true;
}

void GhostTrailEffectBase::Clear() { m_HasInit = false; }

void GhostTrailEffectBase::Update() {
    if (!m_HasInit) return;
    engine::Vector3 position = GetTransform()->Position();
    // Counts the length of the path, not the straight distance from the last copy. With a
    // threshold of 50 and steps of 20 the sum goes 20, 40, 60 and draws at 60.
    m_MoveDistanceCounter += engine::Vector3::Distance(position, m_LastPosition);
    if (m_MoveDistanceCounter >= distanceThreshold) {
        Draw();
        // The excess is dropped, so even a long jump leaves a single copy per Update.
        m_MoveDistanceCounter = 0;
    }
    m_LastPosition = position;
}

void GhostTrailEffectSkeleton::Init() {
    GhostTrailEffectBase::Init();
    m_IsUIObject = GetGameObject()->GetRectTransform() != nullptr;
    // Forgetting the graphic makes the next Draw look it up again, in case the figure's children
    // were exchanged.
    if (m_IsUIObject) m_SkeletonGraphic = nullptr;
}

// Builds one upright rectangle for each slot that shows a region attachment, centred on the
// attachment's world position; other attachment types are skipped. Slots are added in skeleton
// order, so later ones lie over earlier ones. Without a skeleton the result is an empty mesh, not
// null.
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
        // Indices count from the first corner of this rectangle: the second one starts at 4 and
        // uses 4, 5, 6 and 4, 6, 7.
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
    // The copy takes the figure's place among the siblings and the figure moves up by one, so the
    // copy is drawn behind it.
    copy->SetSiblingIndex(figure->SiblingIndex());
    copy->GetTransform()->SetPosition(figure->GetTransform()->Position());
    auto* graphic = copy->AddComponent<MeshGraphic>();
    graphic->SetRaycastTarget(false);
    graphic->Render(PoseMesh(*m_SkeletonGraphic), m_SkeletonGraphic->GetGameObject()->Name(), false);
    if (!effectMaterial.empty()) graphic->SetMaterialName(effectMaterial);
    graphic->SetColor(effectColor);
    engine::Color faded = effectColor;
    // The fade changes alpha alone; the tint stays the same to the end.
    faded.a = 0;
    engine::Ref<engine::GameObject> ref(copy);
    engine::Tweens::To([graphic] { return graphic->GetColor(); }, [graphic](engine::Color c) { graphic->SetColor(c); },
                       faded, fadeDuration)
        .SetTarget(graphic)
        .OnComplete([ref] {
            // The copy may have gone with its parent before the fade ended.
            if (ref) engine::Object::Destroy(ref.Get());
        });
}

// ---- graphic form ----

engine::CanvasGroup* TrailObject::canvasGroup() {
    if (!m_CanvasGroup) m_CanvasGroup = GetGameObject()->GetOrAddComponent<engine::CanvasGroup>();
    return m_CanvasGroup.Get();
}

const std::vector<engine::Ref<engine::Graphic>>& TrailObject::targetGraphics() {
    // A flag and not a test for an empty list, so a copy without graphics is searched just once.
    if (!m_Collected) {
        m_Collected = true;
        for (engine::Graphic* g : GetGameObject()->GetComponentsInChildren<engine::Graphic>())
            m_TargetGraphics.emplace_back(g);
    }
    return m_TargetGraphics;
}

namespace {

// The children go now: moved out first they would wake at the scene root.
void DestroyChildrenNow(engine::GameObject* go) {
    while (go->ChildCount() > 0) engine::Object::DestroyImmediate(go->GetChild(0));
}

// Copies of the template, waiting inactive in "<template>Pool" under the figure.
class TrailObjectPool final : public engine::ObjectPool<TrailObject> {
public:
    TrailObjectPool(engine::GameObject* templ, engine::GameObject* rootParent) : m_Template(templ) {
        engine::GameObject* container = engine::GameObject::Create(templ->Name() + "Pool", rootParent);
        TransformExtensions::Reset(container->GetTransform());
        m_Container = container;
    }

protected:
    TrailObject* CreateInstance() override {
        // Draw takes the null as nothing to show and skips this copy.
        if (!m_Template || !m_Container) return nullptr;
        // Each copy takes the template as it is now. Copies made before a new Init would show the
        // old graphics, which is why Clear also empties the pool.
        engine::GameObject* copy = engine::GameObject::Instantiate(*m_Template, m_Container.Get());
        return copy->GetComponent<TrailObject>();
    }
    void OnBeforeReturn(TrailObject* instance) override {
        engine::ObjectPool<TrailObject>::OnBeforeReturn(instance);
        if (m_Container) instance->GetGameObject()->SetParent(m_Container.Get(), false);
    }

private:
    engine::Ref<engine::GameObject> m_Template;
    engine::Ref<engine::GameObject> m_Container;
};

}  // namespace

GhostTrailEffectGraphic::GhostTrailEffectGraphic() = default;
GhostTrailEffectGraphic::~GhostTrailEffectGraphic() = default;

// Rebuilds the template from the graphics the figure has now. It must run again when they change,
// since the copies follow them by index. The template object and the pool are made once and kept
// for later calls.
void GhostTrailEffectGraphic::Init() {
    Clear();
    engine::GameObject* figure = GetGameObject();
    if (!m_ContainerTemplate) {
        engine::GameObject* templ = figure->GetRectTransform()
                                        ? engine::GameObject::CreateUI(figure->Name() + "-GhostTrail", figure)
                                        : engine::GameObject::Create(figure->Name() + "-GhostTrail", figure);
        // Inactive, the template is not drawn itself, and the search for the figure's graphics
        // below passes over it.
        templ->SetActive(false);
        TransformExtensions::Reset(templ->GetTransform());
        templ->AddComponent<TrailObject>();
        m_ContainerTemplate = templ;
        m_TrailObjectPool = std::make_unique<TrailObjectPool>(templ, figure);
    }
    m_TargetGraphics.clear();
    for (engine::Graphic* g : figure->GetComponentsInChildren<engine::Graphic>()) m_TargetGraphics.emplace_back(g);

    // Materials are named, not instanced: the tint of a material copy is carried by the copies' colour.
    m_CurrentMaterial = effectMaterial;

    engine::GameObject* templ = m_ContainerTemplate.Get();
    bool ownCopied = false;
    // A graphic inside one already copied is in that copy: copied again it would stand twice and put
    // the copies out of step with the graphics they follow.
    std::vector<engine::GameObject*> copied;
    for (const auto& target : m_TargetGraphics) {
        engine::GameObject* source = target->GetGameObject();
        engine::GameObject* copy = nullptr;
        if (source == figure) {
            if (ownCopied) continue;  // one copy of the figure's object holds all its own graphics
            ownCopied = true;
            copy = engine::GameObject::Instantiate(*figure, templ);
            // The figure's children come along with the copy, the template among them. They are
            // removed here because each child graphic gets its own copy in the other branch.
            DestroyChildrenNow(copy);
        } else {
            if (std::any_of(copied.begin(), copied.end(), [source](auto* c) { return source->IsChildOf(c); })) continue;
            copied.push_back(source);
            copy = engine::GameObject::Instantiate(*source, templ, true);
        }
        // Without an effect material the copies keep their own materials and colours, and
        // effectColor is not applied.
        if (m_CurrentMaterial.empty()) continue;
        // The argument includes inactive objects; the template is inactive, so its graphics would
        // otherwise be missed.
        for (engine::Graphic* g : copy->GetComponentsInChildren<engine::Graphic>(true)) {
            g->SetMaterialName(m_CurrentMaterial);
            g->SetColor(effectColor);
        }
    }
    // Comes last, since Clear above has switched the counting off and Update may draw only once
    // the template is filled.
    GhostTrailEffectBase::Init();
}

void GhostTrailEffectGraphic::Draw() {
    if (!m_TrailObjectPool) return;
    TrailObject* trail = m_TrailObjectPool->Rent();
    if (!trail) return;
    engine::GameObject* figure = GetGameObject();
    engine::GameObject* go = trail->GetGameObject();
    // Under the figure's parent the copy stays behind while the figure moves on.
    go->SetParent(figure->Parent(), false);
    TransformExtensions::Reset(go->GetTransform());
    go->SetSiblingIndex(figure->SiblingIndex());
    const auto& copies = trail->targetGraphics();
    // The n-th graphic of the copy follows the n-th of the figure. The shorter list sets the end,
    // and pairs with a destroyed member are skipped.
    for (std::size_t i = 0; i < m_TargetGraphics.size() && i < copies.size(); ++i) {
        engine::Graphic* target = m_TargetGraphics[i].Get();
        engine::Graphic* copy = copies[i].Get();
        if (!target || !copy) continue;
        copy->GetTransform()->SetPosition(target->GetTransform()->Position());
        copy->GetTransform()->SetRotation(target->GetTransform()->Rotation());
    }
    engine::CanvasGroup* group = trail->canvasGroup();
    // A copy from the pool still has the alpha of 0 its last fade ended with.
    group->SetAlpha(1);
    engine::ObjectPool<TrailObject>* pool = m_TrailObjectPool.get();
    engine::Tweens::Fade(group, 0, fadeDuration)
        .OnComplete([pool, life = Life(), ref = engine::Ref<TrailObject>(trail)] {
            // The pool belongs to this component, so the bare pointer is used only while the
            // component lives. The second test covers a copy destroyed during its fade.
            if (life.IsAlive() && ref) pool->Return(ref.Get());
        });
}

// Empties the template but keeps the object, so Init can fill it again. Before the first Init
// neither template nor pool exists, hence the tests.
void GhostTrailEffectGraphic::Clear() {
    GhostTrailEffectBase::Clear();
    if (m_ContainerTemplate) DestroyChildrenNow(m_ContainerTemplate.Get());
    if (m_TrailObjectPool) m_TrailObjectPool->Clear();
}

}  // namespace game
