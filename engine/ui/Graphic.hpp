// What a canvas shows: the graphic base (colour, raycast target, material), images, the two kinds
// of text label (plain and rich) and the shadow and outline effects.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Canvas;

class Graphic : public Component {
public:
    Color GetColor() const { return m_Color; }
    virtual void SetColor(Color c) { m_Color = c; }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool on) { m_RaycastTarget = on; }
    // Material by name; empty is the default user-interface material.
    const std::string& MaterialName() const { return m_Material; }
    void SetMaterialName(std::string name) { m_Material = std::move(name); }
    // The nearest canvas this graphic is drawn on.
    Canvas* GetCanvas() const;
    // Preferred size for layout; 0 where the graphic has no size of its own.
    virtual Vector2 PreferredSize() const { return {}; }
    // Does the graphic take a hit at this screen point (raycast filters of its own)?
    virtual bool Raycast(Vector2 screenPoint) const { return true; }

private:
    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
    std::string m_Material;
};

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    // Sprite by content name; empty is none.
    const std::string& Sprite() const { return m_Sprite; }
    void SetSprite(std::string name, Vector2 nativeSize = {}) {
        m_Sprite = std::move(name);
        m_SpriteSize = nativeSize;
    }
    Vector2 SpriteSize() const { return m_SpriteSize; }
    void SetNativeSize();
    Type GetType() const { return m_Type; }
    void SetType(Type t) { m_Type = t; }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m) { m_FillMethod = m; }
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float f) { m_FillAmount = Mathf::Clamp01(f); }
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on) { m_PreserveAspect = on; }
    // Pixels below this alpha let touches through; needs a readable texture, so headless it only
    // stores the value.
    float AlphaHitTestMinimumThreshold() const { return m_AlphaThreshold; }
    void SetAlphaHitTestMinimumThreshold(float t) { m_AlphaThreshold = t; }
    Vector2 PreferredSize() const override { return m_SpriteSize; }

protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

private:
    std::string m_Sprite;
    Vector2 m_SpriteSize{};
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1;
    bool m_PreserveAspect = false;
    float m_AlphaThreshold = 0;
};

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// The shared part of both label kinds. Rich text (tags like <color=#FF0000>) is kept as written.
class TextBase : public Graphic {
public:
    const std::string& GetText() const { return m_Text; }
    virtual void SetText(std::string text) { m_Text = std::move(text); }
    // Copies into the held buffer, which allocates only when it has to grow. Taken only for a
    // `std::string_view` argument, so literals, strings and `{}` keep the overload above.
    template <class View>
        requires std::same_as<View, std::string_view>
    void SetText(View text) {
        m_Text.assign(text.data(), text.size());
    }
    const std::string& Font() const { return m_Font; }
    void SetFont(std::string name) { m_Font = std::move(name); }
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a) { m_Alignment = a; }
    HorizontalWrapMode HorizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { m_HorizontalOverflow = m; }
    VerticalWrapMode VerticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { m_VerticalOverflow = m; }
    bool SupportRichText() const { return m_RichText; }
    void SetSupportRichText(bool on) { m_RichText = on; }
    // The text without rich-text tags, as a player reads it.
    std::string VisibleText() const;
    // An estimate: half the font size per character, 1.2 font sizes per line.
    Vector2 PreferredSize() const override;

private:
    std::string m_Text;
    std::string m_Font = "Arial.ttf";
    float m_FontSize = 14;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    bool m_RichText = true;
};

// The plain text label.
class Text : public TextBase {
protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }
};

// The rich-text label, with its own overflow modes.
class RichText : public TextBase {
public:
    enum class OverflowMode {
        Overflow = 0,
        Ellipsis = 1,
        Masking = 2,
        Truncate = 3,
        ScrollRect = 4,
        Page = 5,
        Linked = 6
    };
    OverflowMode Overflow() const { return m_Overflow; }
    void SetOverflow(OverflowMode m) { m_Overflow = m; }
    bool WordWrapping() const { return m_WordWrapping; }
    void SetWordWrapping(bool on) { m_WordWrapping = on; }

protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RichText>(*this); }

private:
    OverflowMode m_Overflow = OverflowMode::Overflow;
    bool m_WordWrapping = true;
};

// Drop shadow of a graphic; the outline draws it on four sides.
class Shadow : public Component {
public:
    Color EffectColor() const { return m_Color; }
    void SetEffectColor(Color c) { m_Color = c; }
    Vector2 EffectDistance() const { return m_Distance; }
    void SetEffectDistance(Vector2 d) { m_Distance = d; }

protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Shadow>(*this); }

private:
    Color m_Color{0, 0, 0, 0.5f};
    Vector2 m_Distance{1, -1};
};

class Outline : public Shadow {
protected:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Outline>(*this); }
};

}  // namespace engine
