// One level of a chapter map: its label, lock, selection (a bob and a glow) and first-pass button;
// and the map's controller and decorative bridges.
#pragma once

#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class ChapterPoint : public engine::Component {
public:
    // Nothing when both are unchanged; else the label "{chapter}-{level}" and the first-pass status.
    void Init(int chapter, int level);
    bool isLocked() const { return m_IsLocked; }
    void SetLocked(bool locked);
    bool isSelected() const { return m_IsSelected; }
    void SetSelected(bool selected);
    int chapter() const { return m_Chapter; }
    int level() const { return m_Level; }
    engine::RectTransform* rectTransform();
    engine::Image* BGImage();
    // Recorded the first time it is asked while still zero.
    engine::Vector2 initAnchoredPosition();
    int glowID();
    float glowValue() const { return m_GlowValue; }
    // The first-pass button shows while the level is not yet finished.
    void RefreshFirstPassRewardStatus();

    static constexpr float BOB_HEIGHT = 8;
    static constexpr float GLOW_FROM = 0.4f, GLOW_TO = 1.2f;

    engine::GameObject* m_LockObject = nullptr;
    engine::Text* m_Label = nullptr;
    engine::Color m_DefaultTextColor = engine::Color::White();
    engine::Color m_LockTextColor{0.5f, 0.5f, 0.5f, 1};
    std::string m_GlowMaterial = "UIGlow";
    engine::Button* m_FirstPassRewardButton = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void StopMotions();

    int m_Chapter = 0;
    int m_Level = 0;
    bool m_IsLocked = false;
    bool m_IsSelected = false;
    engine::Image* m_BGImage = nullptr;
    engine::Tween m_GlowTween;
    float m_GlowValue = 0;
    int m_GlowID = -1;
    engine::RectTransform* m_RectTransform = nullptr;
    engine::Vector2 m_InitAnchoredPosition;
    engine::Subscription m_FirstPassClick;
};

// Lays out the points of its map on every enable: labels, locks up to the current level, and the
// current level selected and scrolled to the middle of the view.
class ChapterController : public engine::Component {
public:
    const std::vector<ChapterPoint*>& points() const { return m_ChapterPoints; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::vector<ChapterPoint*> m_ChapterPoints;  // inactive ones included, hierarchy order
    engine::ScrollRect* m_ScrollRect = nullptr;
    engine::RectTransform* m_Content = nullptr;
};

// A line between two points; its look is set in the map's layout.
class ChapterBridge : public engine::Component {
public:
    bool isConnected() const { return m_IsConnected; }
    // The connect colour as one line with the gradient on, else the disconnect colour in segments.
    void SetConnected(bool connected);
    const engine::Color& lineColor() const { return m_LineColor; }
    bool segmented() const { return m_Segmented; }
    bool gradientEnabled() const { return m_GradientEnabled; }

    engine::Color connectColor = engine::Color{0, 1, 1, 1};
    engine::Color disconnectColor{0.5f, 0.5f, 0.5f, 1};

private:
    bool m_IsConnected = true;
    engine::Color m_LineColor = engine::Color{0, 1, 1, 1};
    bool m_Segmented = false;
    bool m_GradientEnabled = true;
};

}  // namespace game
