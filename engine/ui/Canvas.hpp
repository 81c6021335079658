// Canvases and what applies to a whole subtree of the user interface: scaler, canvas group,
// rectangle mask, raycast filters, the graphic raycaster, and the camera that screen-space and
// world-space canvases are seen through.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Graphic;
struct RaycastResult;

// Headless camera: world units map one to one to screen pixels around the camera's position.
class Camera : public Component {
public:
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The first enabled camera of the loaded scenes, or the one set as main.
    static Camera* Main();
    static void SetMain(Camera* camera);
};

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() override;
    RenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode) { m_RenderMode = mode; }
    Camera* WorldCamera() const { return m_WorldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { m_WorldCamera = camera; }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool on) { m_OverrideSorting = on; }
    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    float ScaleFactor() const;
    // The canvas whose sorting order this one draws with: itself when root or overriding.
    const Canvas* SortingCanvas() const;
    // The camera that maps this canvas to the screen; nothing for overlay canvases.
    Camera* EffectiveCamera() const;
    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;
    // A root canvas that is not in world space covers the screen: size = screen / scale factor.
    void UpdateRootRect();
    static void UpdateAllRootRects();

protected:
    void OnEnable() override;

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_WorldCamera;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
};

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode UiScaleMode() const { return m_ScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_ScaleMode = mode; }
    float ScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float s) { m_ScaleFactor = s; }
    Vector2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 r) { m_ReferenceResolution = r; }
    ScreenMatchMode GetScreenMatchMode() const { return m_MatchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { m_MatchMode = m; }
    float MatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float m) { m_Match = Mathf::Clamp01(m); }
    // The factor for the current screen size.
    float ComputeScaleFactor() const;

private:
    ScaleMode m_ScaleMode = ScaleMode::ConstantPixelSize;
    float m_ScaleFactor = 1;
    Vector2 m_ReferenceResolution{800, 600};
    ScreenMatchMode m_MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_Match = 0;
};

// Alpha and input for a subtree; nested groups combine until one ignores its parents.
class CanvasGroup : public Component {
public:
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float a) { m_Alpha = Mathf::Clamp01(a); }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool on) { m_Interactable = on; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_BlocksRaycasts = on; }
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_IgnoreParentGroups = on; }

    // Effective values for an object, from the enabled groups on it and above it.
    static float EffectiveAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);

protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasGroup>(*this); }

private:
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

// Components that can turn a hit away at a point (a hole in a mask, a transparent pixel).
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

// Clips its children to its rectangle: nothing outside is seen or hit.
class RectMask2D : public Component {
public:
    Rect ScreenRect() const;
    // False when a mask above `go` clips `screenPoint` away.
    static bool PassesMasks(const GameObject* go, Vector2 screenPoint);
    // False when some mask above `go` hides its rectangle completely.
    static bool VisibleThroughMasks(const GameObject* go);
};

// Hit-tests the graphics of its canvas (and of nested canvases without a raycaster of their own).
class GraphicRaycaster : public Component {
public:
    // Appends the hits at `screenPoint`, front first.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    Canvas* GetCanvas() const { return GetComponent<Canvas>(); }
};

// Screen rectangle of a user-interface element (through its canvas's camera).
Rect ScreenRectOf(const RectTransform* rect);

}  // namespace engine
