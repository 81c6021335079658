/*
 * Fits root canvases to the screen, maps points between world and screen, and decides what is
 * visible or hit at a point. Settings that hold for a subtree (scale, sorting, groups, masks,
 * raycaster) are found by climbing from an object through its parents on each call, so a change in
 * the hierarchy takes effect at once. The hit test runs the other way: it visits active objects
 * from the scene roots down, and for each graphic climbs to its canvas, raycaster, masks, filters
 * and groups before it records a hit.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/ui/detail/ComponentKind.hpp"
#include "engine/ui/detail/Raycast.hpp"

namespace engine {

namespace {
Ref<Camera> s_MainCamera;

// Starts at the parent object, so a canvas never finds itself and the loops that climb with this
// reach an end.
Canvas* ParentCanvas(const Component* c) {
    GameObject* p = c->GetGameObject()->Parent();
    return p ? p->GetComponentInParent<Canvas>() : nullptr;
}

// The nearest enabled raycaster wins; a disabled one is passed over and the next canvas up is
// asked.
GraphicRaycaster* RaycasterOf(Canvas* canvas) {
    for (Canvas* c = canvas; c; c = ParentCanvas(c))
        if (auto* r = c->GetComponent<GraphicRaycaster>(); r && r->Enabled()) return r;
    return nullptr;
}

// The graphic's own test runs first, then each enabled filter on it and on its ancestors, then the
// canvas groups. One refusal is enough to lose the hit.
bool PassesFilters(const Graphic* graphic, Vector2 p) {
    if (!graphic->Raycast(p)) return false;
    for (const GameObject* g = graphic->GetGameObject(); g; g = g->Parent())
        for (auto& c : g->Components())
            if (auto* f = dynamic_cast<const IRaycastFilter*>(c.get()); f && c->Enabled() && !c->IsPendingDestroy())
                if (!f->IsRaycastLocationValid(p)) return false;
    return CanvasGroup::AllowsRaycasts(graphic->GetGameObject());
}
}  // namespace

// ---- Camera ----

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    // The camera's position lands in the middle of the screen: with a width of 800 and the camera
    // at x = 100, world x = 100 gives 400 and x = 0 gives 300.
    Vector3 pos = GetTransform()->Position();
    return {world.x - pos.x + Screen::Width() * 0.5f, world.y - pos.y + Screen::Height() * 0.5f, world.z - pos.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 pos = GetTransform()->Position();
    return {screen.x + pos.x - Screen::Width() * 0.5f, screen.y + pos.y - Screen::Height() * 0.5f, screen.z + pos.z};
}

Camera* Camera::Main() {
    // A camera set as main counts only while it is active and enabled; otherwise the loaded scenes
    // are searched on each call.
    if (Camera* c = s_MainCamera.Get(); c && c->IsActiveAndEnabled()) return c;
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* g : s->GetRootGameObjects())
            if (auto* c = g->GetComponentInChildren<Camera>(); c && c->Enabled()) return c;
    return nullptr;
}

void Camera::SetMain(Camera* camera) { s_MainCamera = camera; }

// ---- Canvas ----

void Canvas::OnEnable() {
    UISystem::Ensure();
    UpdateRootRect();
}

bool Canvas::IsRootCanvas() const { return ParentCanvas(this) == nullptr; }

Canvas* Canvas::RootCanvas() const {
    // ParentCanvas returns non-const pointers, and the result may be this very canvas, hence the
    // cast.
    Canvas* root = const_cast<Canvas*>(this);
    while (Canvas* p = ParentCanvas(root)) root = p;
    return root;
}

// Mode and scaler are read from the root, so a scaler on a nested canvas has no effect here.
float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (root->m_RenderMode == RenderMode::WorldSpace) return 1;
    auto* scaler = root->GetComponent<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ComputeScaleFactor() : 1;
}

const Canvas* Canvas::SortingCanvas() const {
    for (const Canvas* c = this; c; c = ParentCanvas(c))
        if (c->m_OverrideSorting || c->IsRootCanvas()) return c;
    return this;
}

Camera* Canvas::EffectiveCamera() const {
    const Canvas* root = RootCanvas();
    switch (root->m_RenderMode) {
        case RenderMode::ScreenSpaceOverlay:
            // No camera means that world units are already screen pixels; WorldToScreen then only
            // drops z.
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            // This can be null as well, and the canvas is then mapped and reported like an
            // overlay.
            return root->m_WorldCamera.Get();
        case RenderMode::WorldSpace:
            return root->m_WorldCamera ? root->m_WorldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (Camera* cam = EffectiveCamera()) return Vector2(cam->WorldToScreenPoint(world));
    return Vector2(world);
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    if (Camera* cam = EffectiveCamera()) return cam->ScreenToWorldPoint(screen);
    return screen;
}

void Canvas::UpdateRootRect() {
    if (m_RenderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    float s = ScaleFactor();
    // Written as a negation so that NaN is caught along with zero and negative factors, before the
    // division below.
    if (!(s > 0)) s = 1;
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // Size and scale cancel out: a 1920 x 1080 screen with factor 2 gives a 960 x 540 rectangle
    // scaled by 2, which covers the screen exactly.
    rt->SetSizeDelta({w / s, h / s});
    rt->SetLocalScale({s, s, 1});
    Camera* cam = EffectiveCamera();
    // The rectangle is centred on the camera because WorldToScreenPoint maps that position to the
    // middle of the screen.
    Vector3 centre = cam ? cam->GetTransform()->Position() : Vector3{w * 0.5f, h * 0.5f, 0};
    rt->SetPosition({centre.x, centre.y, 0});
}

// Done here and not in OnEnable, so a canvas that was never enabled is added too; the destructor
// undoes it.
Canvas::Canvas() { detail::AddInterfaceComponent(this); }

Canvas::~Canvas() { detail::RemoveInterfaceComponent(this); }

void Canvas::UpdateAllRootRects() { detail::FitCanvases(); }

// ---- CanvasScaler ----

float CanvasScaler::ComputeScaleFactor() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    switch (m_ScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return m_ScaleFactor;
        case ScaleMode::ConstantPhysicalSize:
            return Screen::Dpi() / 96.0f;
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    Vector2 ref = m_ReferenceResolution;
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (!(ref.x > 0 && ref.y > 0 && w > 0 && h > 0)) return 1;
    switch (m_MatchMode) {
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the whole reference area on screen. For 1600 x 600 against
            // 800 x 600 the ratios are 2 and 1: Expand gives 1, Shrink gives 2.
            return std::min(w / ref.x, h / ref.y);
        case ScreenMatchMode::Shrink:
            return std::max(w / ref.x, h / ref.y);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Interpolating in log space keeps the factor symmetric between halving and doubling.
    float logW = std::log2(w / ref.x), logH = std::log2(h / ref.y);
    // Match 0 follows the width and 1 the height. Ratios 2 and 0.5 at match 0.5 have logarithms 1
    // and -1, which meet at 0, so the factor is 1; a plain mean would give 1.25.
    return std::pow(2.0f, Mathf::LerpUnclamped(logW, logH, m_Match));
}

// ---- CanvasGroup ----

namespace {
// True when no enabled group on the way up fails the test, and so also when there is no group.
template <class F>
bool GroupsAll(const GameObject* go, F test) {
    for (const GameObject* g = go; g; g = g->Parent())
        for (auto* group : g->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!test(*group)) return false;
            // Checked after the test, so a group that ignores its parents still counts itself.
            if (group->IgnoreParentGroups()) return true;
        }
    return true;
}
}  // namespace

// Alphas multiply: 0.5 inside 0.5 gives 0.25. A disabled group neither dims nor stops the climb.
float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float alpha = 1;
    for (const GameObject* g = go; g; g = g->Parent())
        for (auto* group : g->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            alpha *= group->Alpha();
            if (group->IgnoreParentGroups()) return alpha;
        }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    return GroupsAll(go, [](const CanvasGroup& g) { return g.Interactable(); });
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    return GroupsAll(go, [](const CanvasGroup& g) { return g.BlocksRaycasts(); });
}

// ---- RectMask2D ----

Rect RectMask2D::ScreenRect() const { return ScreenRectOf(GetRectTransform()); }

bool RectMask2D::PassesMasks(const GameObject* go, Vector2 p) {
    // Starts at the object itself, so a mask also clips hits on its own graphic;
    // VisibleThroughMasks starts at the parent.
    for (const GameObject* g = go; g; g = g->Parent())
        if (auto* m = g->GetComponent<RectMask2D>(); m && m->Enabled() && !m->ScreenRect().Contains(p)) return false;
    return true;
}

bool RectMask2D::VisibleThroughMasks(const GameObject* go) {
    auto* rt = go->GetRectTransform();
    if (!rt) return true;
    Rect r = ScreenRectOf(rt);
    for (const GameObject* g = go->Parent(); g; g = g->Parent())
        if (auto* m = g->GetComponent<RectMask2D>(); m && m->Enabled()) {
            Rect mr = m->ScreenRect();
            // A rectangle without area is judged by its centre point. One that is partly covered
            // still counts as visible.
            bool inside = r.width > 0 && r.height > 0 ? mr.Overlaps(r) : mr.Contains(r.Center());
            if (!inside) return false;
        }
    return true;
}

// ---- GraphicRaycaster ----

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    if (!IsActiveAndEnabled()) return;
    detail::RaycastGraphics(screenPoint, this, results);
}

// Gives the upright box around the four projected corners, so a rotated element yields a box
// larger than itself.
Rect ScreenRectOf(const RectTransform* rect) {
    if (!rect) return {};
    auto* canvas = rect->GetComponentInParent<Canvas>();
    auto corners = rect->GetWorldCorners();
    Vector2 mn{}, mx{};
    for (int i = 0; i < 4; ++i) {
        Vector2 p = canvas ? canvas->WorldToScreen(corners[i]) : Vector2(corners[i]);
        // Seeding from the first corner keeps the origin out of the box.
        if (i == 0) mn = mx = p;
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return Rect::MinMax(mn, mx);
}

// ---- hit test ----

namespace detail {

// Visits parents before children, in sibling order. An inactive object hides its whole subtree, so
// checking ActiveSelf on the way down is enough.
void ForEachActiveObject(const std::function<void(GameObject*)>& fn) {
    std::function<void(GameObject*)> visit = [&](GameObject* g) {
        if (!g->ActiveSelf() || g->IsPendingDestroy()) return;
        fn(g);
        for (GameObject* c : g->Children()) visit(c);
    };
    for (Scene* s : SceneManager::LoadedScenes())
        for (GameObject* g : s->GetRootGameObjects()) visit(g);
}

void RaycastGraphics(Vector2 p, const GraphicRaycaster* only, std::vector<RaycastResult>& out) {
    // Hits already in the list stay in place; only those added from here on are sorted.
    std::size_t first = out.size();
    int depth = 0;
    ForEachActiveObject([&](GameObject* g) {
        for (Graphic* graphic : g->GetComponents<Graphic>()) {
            // Counted before any test, so a graphic's depth does not depend on which raycaster
            // asks or on what else was hit.
            int d = depth++;
            if (!graphic->Enabled() || !graphic->RaycastTarget()) continue;
            Canvas* canvas = graphic->GetCanvas();
            if (!canvas || !canvas->Enabled()) continue;
            GraphicRaycaster* raycaster = RaycasterOf(canvas);
            // A nested canvas with its own enabled raycaster is left to that one.
            if (!raycaster || (only && raycaster != only)) continue;
            if (!ScreenRectOf(g->GetRectTransform()).Contains(p)) continue;
            if (!RectMask2D::PassesMasks(g, p) || !PassesFilters(graphic, p)) continue;
            RaycastResult r;
            r.gameObject = g;
            r.graphic = graphic;
            r.module = raycaster;
            r.screenPosition = p;
            r.overlay = canvas->EffectiveCamera() == nullptr;
            r.sortingOrder = canvas->SortingCanvas()->SortingOrder();
            r.depth = d;
            out.push_back(r);
        }
    });
    // The sort takes a whole vector, so the new hits are sorted in a copy and written back over
    // the same slots.
    std::vector<RaycastResult> mine(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    SortRaycastResults(mine);
    std::copy(mine.begin(), mine.end(), out.begin() + static_cast<std::ptrdiff_t>(first));
}

}  // namespace detail

}  // namespace engine
