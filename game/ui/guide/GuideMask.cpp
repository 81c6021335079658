/*
 * Shows the overlay that points the player at one control and reports the tap on it. Active()
 * fades the mask in and returns it for chained setup calls; Deactive() fades it out and then
 * switches the object off. Order matters in the setup: SetTarget comes before SetPenetrable, and
 * both before OnTargetClicked, which chooses from the current target and filter who will hear the
 * tap. That is either a listener placed on the control itself, ending in OnTargetTapped, or the
 * mask's own OnPointerClick. Enabling the object restores the default look, so settings do not
 * carry over from one showing to the next.
 */
#include "game/ui/guide/GuideMask.hpp"

#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/SmallBehaviours.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

// Set in Awake and cleared in OnDestroy; the static operations all go through it.
engine::Ref<GuideMask> GuideMask::s_Instance;
engine::Event<bool> GuideMask::OnActiveStatusChanged;

namespace {

// The event is static and outlives any mask, so its subscribers have to be dropped explicitly on a
// reset.
const engine::ResetHook s_GuideMaskReset{"GuideMask", [] { GuideMask::OnActiveStatusChanged.RemoveAllListeners(); }};

// Answers the tap on a target that takes taps itself; the control's own handlers run as well.
class GuideTargetListener : public engine::Component, public engine::IPointerClickHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(engine::PointerEventData&) override {
        // Moved into a local first, because the call leads to OnTargetTapped, which destroys this
        // listener while its handler is still running.
        if (auto fn = std::move(onClick)) fn();
    }
};

// Looks at the target object alone, not at its children or parents. The target must not be null.
bool TakesTaps(const engine::RectTransform* target) {
    engine::GameObject* go = target->GetGameObject();
    return go->GetComponent<engine::Graphic>() || go->GetComponent<engine::Selectable>();
}

}  // namespace

// By default the pointer sits at the hole's lower right corner and the description below both.
// Take a hole of 100 by 100, a pointer of 80 by 80, a description height of 120, xMax 960 and yMin
// -540. A hole at (0, 0) gives pointer (50, -50) and description y -190.
GuidePlacement ComputeGuidePlacement(engine::Vector2 holeCentre, engine::Vector2 holeSize, engine::Vector2 pointerSize,
                                     float descriptionHeight, float xMax, float yMin) {
    const float cx = holeCentre.x, cy = holeCentre.y, w = holeSize.x, h = holeSize.y;
    const float pw = pointerSize.x, ph = pointerSize.y, dh = descriptionHeight;
    GuidePlacement p;
    p.pointer = {cx + w / 2, cy - h / 2};
    // Near an edge the pointer is pulled inside by 1.2 times its size. With the same sizes and a
    // hole at (900, -450), 1030 passes 960, so x becomes 864, and -580 passes -540, so y becomes
    // -444.
    if (cx + w / 2 + pw >= xMax) p.pointer.x = xMax - 1.2f * pw;
    if (cy - h / 2 - ph <= yMin) p.pointer.y = yMin + 1.2f * ph;
    p.description = {0, cy - (h + dh) / 2 - ph};
    // The description flips above the hole when its lower edge would reach the bottom: in that
    // case -640 - 60 is below -540, so y becomes -450 + 110 + 80 = -260.
    if (p.description.y - dh / 2 <= yMin) p.description.y = cy + (h + dh) / 2 + ph;
    return p;
}

// ---- static operations ----

bool GuideMask::isActive() {
    GuideMask* mask = s_Instance.Get();
    return mask && mask->GetGameObject()->ActiveSelf();
}

GuideMask& GuideMask::Active() {
    GuideMask* mask = s_Instance.Get();
    if (!mask) throw std::logic_error("GuideMask: the user interface has no guide mask");
    // Killing a fade-out deactivates the object, so the activation below starts from a reset mask.
    mask->m_Fade.Kill();
    mask->GetGameObject()->SetActive(true);
    engine::CanvasGroup* group = mask->canvasGroup();
    // The fade restarts from transparent even if the mask was already partly visible.
    group->SetAlpha(0);
    mask->m_Fade = engine::Tweens::Fade(group, 1, FADE_DURATION);
    // Unscaled time lets the fade run while game time is slowed or stopped.
    mask->m_Fade.SetClock(engine::TimeKind::Unscaled);
    OnActiveStatusChanged.Invoke(true);
    return *mask;
}

void GuideMask::Deactive() {
    GuideMask* mask = s_Instance.Get();
    if (!mask) return;
    mask->m_Fade.Kill();
    // The callback holds a checked reference, since the object may be destroyed before the fade
    // ends.
    engine::Ref<engine::GameObject> go(mask->GetGameObject());
    auto hide = [go] {
        if (go) go->SetActive(false);
    };
    mask->m_Fade = engine::Tweens::Fade(mask->canvasGroup(), 0, FADE_DURATION);
    // Hiding is tied to both completion and kill, so a fade-out cut short by Active() or a second
    // Deactive() still switches the object off.
    mask->m_Fade.SetClock(engine::TimeKind::Unscaled).OnComplete(hide).OnKill(hide);
    // Listeners hear false when the fade begins, while isActive() stays true until the object is
    // switched off about 0.25 seconds later.
    OnActiveStatusChanged.Invoke(false);
}

// ---- life cycle ----

void GuideMask::Awake() {
    s_Instance = this;
    m_Cutout = GetComponentInChildren<engine::Cutout>(true);
    if (m_Cutout) {
        m_CutoutImage = m_Cutout->graphic();
        m_CutoutRectTransform = m_Cutout->GetRectTransform();
        // Remembers the content's own sprite so OnEnable can restore it. The border is left empty,
        // so SetMaskShape draws it as a simple image.
        if (m_CutoutImage) m_DefaultSprite = {m_CutoutImage->Sprite(), m_CutoutImage->SpriteSize(), {}};
        else engine::Log::Error("GuideMask: the cut-out needs a UI image");
    }
    m_CutoutRaycastFilter = GetComponent<engine::CutoutRaycastFilter>();
    if (m_CutoutRaycastFilter) m_CutoutRaycastFilter->cutout = m_Cutout.Get();
    m_RectTransform = GetRectTransform();
    // The mask starts hidden, and Active() is what shows it.
    GetGameObject()->SetActive(false);
}

void GuideMask::OnEnable() {
    if (m_CutoutRaycastFilter) m_CutoutRaycastFilter->SetEnabled(true);
    if (m_Cutout) {
        // The hole is fitted when SetTarget asks for it, not every frame, so a target that moves
        // later needs another SetTarget call.
        m_Cutout->fitEveryFrame = false;
        m_Cutout->SetEnabled(true);
    }
    SetDescription({});
    SetMaskShape(m_DefaultSprite);
    m_OriginTarget.Reset();
    if (m_DescImage) m_DescImage->GetGameObject()->SetActive(false);
}

void GuideMask::OnDestroy() {
    // Clears the static reference only if it still points here, so a mask that has since
    // registered itself is kept.
    if (s_Instance == this) s_Instance.Reset();
    // The listener sits on the target's object, not under the mask, so it would otherwise outlive
    // the mask.
    if (m_TargetListener) engine::Object::Destroy(m_TargetListener.Get());
}

engine::CanvasGroup* GuideMask::canvasGroup() {
    if (!m_CanvasGroup) m_CanvasGroup = GetGameObject()->GetOrAddComponent<engine::CanvasGroup>();
    return m_CanvasGroup.Get();
}

// ---- instance operations ----

GuideMask& GuideMask::SetMaskShape(const GuideSprite& sprite) {
    if (!m_CutoutImage) return *this;
    m_CutoutImage->SetSprite(sprite.name, sprite.size);
    // One positive border side is enough for nine-slice drawing, which keeps the corners
    // unstretched when the hole is resized.
    m_CutoutImage->SetType(sprite.HasBorder() ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
    return *this;
}

GuideMask& GuideMask::SetTarget(engine::RectTransform* target) {
    // A null target means a mask without a hole.
    if (!target) {
        if (m_Cutout) m_Cutout->SetEnabled(false);
        return *this;
    }
    // Keeps the real control even when the hole is fitted to a proxy, because tap handling has to
    // act on the control itself.
    m_OriginTarget = target;
    engine::RectTransform* fitTo = target;
    engine::GameObject* targetRoot = target->GetGameObject();
    while (targetRoot->Parent()) targetRoot = targetRoot->Parent();
    engine::GameObject* maskRoot = GetGameObject();
    while (maskRoot->Parent()) maskRoot = maskRoot->Parent();
    if (targetRoot != maskRoot) fitTo = ProxyFor(target);
    if (m_Cutout) {
        m_Cutout->SetEnabled(true);
        m_Cutout->FitTo(fitTo);
    }
    // Must follow FitTo, because the pointer and description are placed from the hole's new
    // rectangle.
    UpdatePositions();
    return *this;
}

// A target under another canvas (a world-space map) is projected into the mask's own rectangle.
engine::RectTransform* GuideMask::ProxyFor(engine::RectTransform* target) {
    engine::GameObject* targetRoot = target->GetGameObject();
    while (targetRoot->Parent()) targetRoot = targetRoot->Parent();
    auto* rootCanvas = targetRoot->GetComponent<engine::Canvas>();
    engine::Camera* camera = rootCanvas ? rootCanvas->EffectiveCamera() : engine::Camera::Main();
    // Without a camera, world coordinates are taken as screen coordinates directly.
    auto toScreen = [camera](engine::Vector3 world) {
        return camera ? engine::Vector2(camera->WorldToScreenPoint(world)) : engine::Vector2(world);
    };
    engine::Vector3 origin = target->Position();
    engine::Vector3 scale = target->LossyScale();
    engine::Vector2 size = target->SizeDelta();
    // One size away from the pivot in world units: a 200 by 100 target at scale 0.5 puts this
    // corner 100 right of and 50 above the origin. Projecting both points and subtracting gives
    // the size as seen from the mask.
    engine::Vector3 corner{origin.x + size.x * scale.x, origin.y + size.y * scale.y, origin.z};

    engine::RectTransform* self = m_RectTransform.Get();
    auto* maskCanvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    auto toLocal = [self, maskCanvas](engine::Vector2 screen) {
        engine::Vector3 world = maskCanvas ? maskCanvas->ScreenToWorld(screen) : engine::Vector3(screen);
        return engine::Vector2(self->InverseTransformPoint(world));
    };
    engine::Vector2 a = toLocal(toScreen(origin));
    engine::Vector2 b = toLocal(toScreen(corner));

    // The proxy is created once and moved for later targets.
    if (!m_ObjectRectTransform) {
        engine::GameObject* proxy = engine::GameObject::CreateUI(OBJECT_RECT_NAME);
        proxy->SetParent(GetGameObject(), false);
        m_ObjectRectTransform = proxy->GetRectTransform();
    }
    // The origin is the target's pivot, so the proxy pivots where the target does.
    m_ObjectRectTransform->SetPivot(target->Pivot());
    m_ObjectRectTransform->SetAnchoredPosition(a);
    m_ObjectRectTransform->SetSizeDelta(b - a);
    return m_ObjectRectTransform.Get();
}

GuideMask& GuideMask::SetDescription(const std::string& text) {
    // Empty text clears the label without going through translation.
    if (m_DescLabel) m_DescLabel->SetText(text.empty() ? std::string() : StringExtensions::Translate(text));
    return *this;
}

GuideMask& GuideMask::SetDescriptionSprite(const GuideSprite& sprite) {
    if (!m_DescImage) return *this;
    m_DescImage->SetSprite(sprite.name, sprite.size);
    m_DescImage->SetNativeSize();
    m_DescImage->GetGameObject()->SetActive(true);
    // The box takes its size from the image only after the layout of the next frame.
    m_DelayedUpdate = CommonUtils::DelayFrameDoAction(1, [mask = engine::Ref<GuideMask>(this)] {
        // The mask may be gone by the time the delayed call runs.
        if (mask) mask->UpdatePositions();
    });
    return *this;
}

GuideMask& GuideMask::SetPenetrable(bool penetrable) {
    if (m_CutoutRaycastFilter) m_CutoutRaycastFilter->SetEnabled(penetrable);
    // The target's IgnoreTransparentRaycast is switched off while the tap is awaited;
    // OnTargetTapped switches it on again.
    if (penetrable && m_OriginTarget)
        if (auto* ignore = m_OriginTarget->GetGameObject()->GetComponent<IgnoreTransparentRaycast>())
            ignore->SetEnabled(false);
    return *this;
}

GuideMask& GuideMask::OnTargetClicked(std::function<void()> callback) {
    m_OnClickedCallback = std::move(callback);
    // When the mask is not penetrable, the stored callback waits for OnPointerClick.
    if (!isPenetrable()) return *this;
    engine::RectTransform* target = m_OriginTarget.Get();
    if (target && TakesTaps(target)) {
        // Removed at once so that an old listener cannot answer a tap meant for the new target.
        if (m_TargetListener) engine::Object::DestroyImmediate(m_TargetListener.Get());
        auto* listener = target->GetGameObject()->AddComponent<GuideTargetListener>();
        listener->onClick = [mask = engine::Ref<GuideMask>(this)] {
            if (mask) mask->OnTargetTapped();
        };
        m_TargetListener = listener;
        return *this;
    }
    // Nothing under the hole would hear the tap: the mask answers it itself.
    if (m_CutoutRaycastFilter) m_CutoutRaycastFilter->SetEnabled(false);
    return *this;
}

void GuideMask::OnTargetTapped() {
    // Cleared before the callback runs: it may arm the next target at once.
    std::function<void()> fn = std::move(m_OnClickedCallback);
    m_OnClickedCallback = nullptr;
    // Destroy, not DestroyImmediate, because this runs from inside the listener's own click
    // handler.
    if (m_TargetListener) engine::Object::Destroy(m_TargetListener.Get());
    m_TargetListener.Reset();
    if (m_OriginTarget)
        if (auto* ignore = m_OriginTarget->GetGameObject()->GetComponent<IgnoreTransparentRaycast>())
            ignore->SetEnabled(true);
    if (fn) fn();
}

void GuideMask::OnPointerClick(engine::PointerEventData& e) {
    if (!m_CutoutRectTransform || !m_Cutout || !m_Cutout->Enabled()) return;
    // Taps on the dimmed area outside the hole are ignored and leave the callback armed.
    if (!engine::ScreenRectOf(m_CutoutRectTransform.Get()).Contains(e.position)) return;
    if (auto fn = std::move(m_OnClickedCallback)) {
        // A moved-from std::function has an unspecified state, so it is cleared explicitly. Doing
        // it before the call keeps a callback that fn itself arms for the next step.
        m_OnClickedCallback = nullptr;
        fn();
    }
}

void GuideMask::UpdatePositions() {
    if (!m_CutoutRectTransform || !m_RectTransform) return;
    engine::Rect maskRect = m_RectTransform->GetRect();
    // A missing pointer or description box counts as size zero, so the remaining parts are still
    // placed.
    engine::Vector2 pointerSize = m_Pointer ? m_Pointer->SizeDelta() : engine::Vector2{};
    float descHeight = m_DescContainter ? m_DescContainter->SizeDelta().y : 0;
    GuidePlacement p =
        ComputeGuidePlacement(m_CutoutRectTransform->AnchoredPosition(), m_CutoutRectTransform->SizeDelta(),
                              pointerSize, descHeight, maskRect.x + maskRect.width, maskRect.y);
    if (m_Pointer) m_Pointer->SetAnchoredPosition(p.pointer);
    if (m_DescContainter) m_DescContainter->SetAnchoredPosition(p.description);
}

// The filter's enabled state is the only record of this, so it turns false when OnTargetClicked
// hands the tap to the mask.
bool GuideMask::isPenetrable() const { return m_CutoutRaycastFilter && m_CutoutRaycastFilter->Enabled(); }

bool GuideMask::hasHole() const { return m_Cutout && m_Cutout->Enabled(); }

const std::string& GuideMask::descriptionText() const {
    // Gives the returned reference something lasting to point at when there is no label.
    static const std::string none;
    return m_DescLabel ? m_DescLabel->GetText() : none;
}

// ---- content ----

engine::GameObject* GuideMask::Build(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI(CONTENT_ADDRESS, parent);
    root->GetRectTransform()->StretchToParent();
    root->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.6f});
    root->AddComponent<engine::CanvasGroup>();
    root->AddComponent<engine::CutoutRaycastFilter>();
    engine::GameObject* hole = engine::GameObject::CreateUI("Cutout", root);
    auto* holeImage = hole->AddComponent<engine::Image>();
    holeImage->SetSprite("GuideCircle", {128, 128});
    // The hole, pointer, text and picture do not take raycasts, so they cannot intercept taps
    // meant for the mask or the control.
    holeImage->SetRaycastTarget(false);
    hole->AddComponent<engine::Cutout>();
    engine::GameObject* pointer = engine::GameObject::CreateUI("Pointer", root);
    pointer->GetRectTransform()->SetSizeDelta({80, 80});
    pointer->AddComponent<engine::Image>()->SetRaycastTarget(false);
    engine::GameObject* desc = engine::GameObject::CreateUI("Description", root);
    desc->GetRectTransform()->SetSizeDelta({600, 120});
    engine::GameObject* label = engine::GameObject::CreateUI("Label", desc);
    label->GetRectTransform()->StretchToParent();
    auto* text = label->AddComponent<engine::Text>();
    text->SetRaycastTarget(false);
    engine::GameObject* image = engine::GameObject::CreateUI("Image", desc);
    auto* descImage = image->AddComponent<engine::Image>();
    descImage->SetRaycastTarget(false);
    // Added after the hole and the filter, because Awake looks them up on this object and its
    // children.
    auto* mask = root->AddComponent<GuideMask>();
    mask->m_Pointer = pointer->GetRectTransform();
    mask->m_DescContainter = desc->GetRectTransform();
    mask->m_DescLabel = text;
    mask->m_DescImage = descImage;
    return root;
}

}  // namespace game
