// Small components that scenes attach to user-interface objects for one job each: a language-dependent
// image, focus chaining between fields, keyboard-keeping areas, alpha touch filtering, a follower,
// safe-area anchoring, a reward cell, a font fetched by name and a typing animation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FontAsset.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"

namespace game {

// Shows the sprite of the current language; without an entry for it the image keeps its sprite.
class L10NImage : public engine::Component {
public:
    struct L10NSprite {
        std::string language;  // as the localisation table names it
        std::string sprite;
    };
    void OnLocalize();

    std::vector<L10NSprite> m_Sprites;  // content

protected:
    void Start() override;
    void OnEnable() override { OnLocalize(); }

private:
    engine::Ref<engine::Image> m_Image;
    engine::Subscription m_LanguageListener;
};

// Chains the active fields below it: confirming a non-empty field on the keyboard focuses the next
// one after 0.25 s of game time.
class InputFieldSwitcher : public engine::Component {
public:
    void AddInputDoneEvent(engine::InputField* source, engine::InputField* next);
    const std::vector<engine::Ref<engine::InputField>>& Inputs() const { return m_Inputs; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::InputField>> m_Inputs;
    engine::Ref<engine::InputField> m_CurrentFocusedInput;  // not used by any operation
    engine::Disposable m_PendingFocus;
    std::vector<engine::Subscription> m_DoneListeners;  // on the fields, which are below this object
};

// Touches on this object do not close the on-screen keyboard.
class IgnoreHideSoftKeyboardArea : public engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;
};

// While enabled, touches on pixels of the image with alpha below 0.5 pass through; only for an image
// with a sprite.
class IgnoreTransparentRaycast : public engine::Component {
public:
    static constexpr float ALPHA_THRESHOLD = 0.5f;

protected:
    void Awake() override { m_Image = GetComponent<engine::Image>(); }
    void OnEnable() override { SetThreshold(ALPHA_THRESHOLD); }
    void OnDisable() override { SetThreshold(0); }

private:
    void SetThreshold(float threshold);
    engine::Ref<engine::Image> m_Image;
};

// Types its text character by character, then starts over: with "..." it cycles "", ".", "..", "...".
class AutoTyper : public engine::Component {
public:
    // Content.
    std::string m_DisplayText = "...";
    float m_Interval = 0.5f;  // seconds of game time

protected:
    // Runs once the content is wired, before the first frame.
    void Start() override;

private:
    void Tick(std::int64_t n);
    engine::Ref<engine::TextBase> m_Label;
    std::u32string m_Characters;
    std::u32string m_StringBuilder;
    engine::Disposable m_Timer;  // ends with the object
};

// Keeps its object at the target's position plus an offset, after every other update of the frame.
class PositionFollower : public engine::Component {
public:
    engine::Ref<engine::Transform> target;  // content
    engine::Vector3 offset{};               // content

protected:
    void LateUpdate() override;
};

// Takes the anchors of the Fixed layer, which the panel manager fits to the safe area.
class AdjustRectBySafeArea : public engine::Component {
protected:
    void Awake() override;
};

// A reward cell: icon, count and the "received" mark.
class AmRewardShowItem : public engine::Component {
public:
    void SetContent(const std::string& sprite, int count, bool got);

    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::TextBase> m_CountLabel;
    engine::Ref<engine::GameObject> GotGO;
};

// Sets the label's font to the font of that name, loaded once through the panel manager.
class DynamicFontReplacer : public engine::Component {
public:
    std::string fontName = "DefaultFont";  // content

protected:
    void Start() override;

private:
    engine::Task<void> ReplaceAsync();
    engine::Ref<engine::TextBase> m_Text;
};

// Gives rich-text font assets dynamic fallbacks made from engine fonts, once per process: characters a
// target lacks are then drawn from its fallback.
class DynamicFallbackFontCreator : public engine::Component {
public:
    struct DynamicFontCreateParam {
        std::shared_ptr<engine::FontAsset> targetFont;
        std::string sourceFont;  // an engine font
        int atlasWidth = 1024;
        int atlasHeight = 1024;
    };

    std::vector<DynamicFontCreateParam> createParams;  // content
    static bool IsCreated() { return s_IsCreated; }
    // Forgets that the fonts were made (Engine::Reset runs it).
    static void Reset() { s_IsCreated = false; }

protected:
    // Runs once the content is wired, before the first frame.
    void Start() override;

private:
    static bool s_IsCreated;
};

// Carries its two settings; it has no behaviour of its own.
class _2DC_ArrowSelection : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;
    float posx = 0;
};

}  // namespace game
