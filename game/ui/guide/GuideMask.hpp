// The novice-guide overlay: dims the screen except a hole over one control, shows a pointer and a
// short text next to it, and reports the tap on that control. One instance, reached statically.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Cutout.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"

namespace game {

// A sprite as the content gives it: name, native size and nine-slice border (left, bottom, right, top).
struct GuideSprite {
    std::string name;
    engine::Vector2 size{};
    std::array<float, 4> border{};
    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

// Pointer and description placement in the mask's coordinates (origin at its centre), for a hole of
// centre `holeCentre` and size `holeSize`; a pure rule, so tests reach it without a scene.
struct GuidePlacement {
    engine::Vector2 pointer;
    engine::Vector2 description;
};
GuidePlacement ComputeGuidePlacement(engine::Vector2 holeCentre, engine::Vector2 holeSize, engine::Vector2 pointerSize,
                                     float descriptionHeight, float xMax, float yMin);

class GuideMask : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr float FADE_DURATION = 0.25f;  // unscaled seconds
    static constexpr const char* OBJECT_RECT_NAME = "ObjectRectTransform";
    static constexpr const char* CONTENT_ADDRESS = "GuideMask";

    static bool isActive();
    // The mask; throws std::logic_error when the content has none.
    static GuideMask& Active();
    static void Deactive();
    static GuideMask* instance() { return s_Instance.Get(); }
    // True when shown, false when it starts hiding.
    static engine::Event<bool> OnActiveStatusChanged;

    GuideMask& SetMaskShape(const GuideSprite& sprite);
    GuideMask& SetTarget(engine::RectTransform* target);
    GuideMask& SetDescription(const std::string& text);
    GuideMask& SetDescriptionSprite(const GuideSprite& sprite);
    GuideMask& SetPenetrable(bool penetrable);
    GuideMask& OnTargetClicked(std::function<void()> callback);
    void UpdatePositions();
    engine::CanvasGroup* canvasGroup();

    // Read by tests and the steps.
    engine::RectTransform* cutoutRect() const { return m_CutoutRectTransform.Get(); }
    engine::RectTransform* originTarget() const { return m_OriginTarget.Get(); }
    engine::RectTransform* objectRectTransform() const { return m_ObjectRectTransform.Get(); }
    bool isPenetrable() const;
    bool hasHole() const;
    const std::string& descriptionText() const;

    void OnPointerClick(engine::PointerEventData& e) override;

    // Content: the overlay object with its hole, pointer and description box, under `parent`.
    static engine::GameObject* Build(engine::GameObject* parent);

    // Content fields.
    engine::Ref<engine::RectTransform> m_Pointer;
    engine::Ref<engine::RectTransform> m_DescContainter;
    engine::Ref<engine::TextBase> m_DescLabel;
    engine::Ref<engine::Image> m_DescImage;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnTargetTapped();
    engine::RectTransform* ProxyFor(engine::RectTransform* target);

    engine::Ref<engine::Cutout> m_Cutout;
    engine::Ref<engine::Image> m_CutoutImage;
    engine::Ref<engine::RectTransform> m_CutoutRectTransform;
    GuideSprite m_DefaultSprite;
    engine::Ref<engine::CutoutRaycastFilter> m_CutoutRaycastFilter;
    std::function<void()> m_OnClickedCallback;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::RectTransform> m_ObjectRectTransform;
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    engine::Ref<engine::RectTransform> m_OriginTarget;
    engine::Ref<engine::Component> m_TargetListener;  // on the target while a pass-through tap is awaited
    engine::Tween m_Fade;
    engine::Disposable m_DelayedUpdate;

    static engine::Ref<GuideMask> s_Instance;
};

}  // namespace game
