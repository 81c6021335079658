// A page of the commander manual and its elements: unread, the elements appear one after another
// (texts typed out, pictures sliding in) and a tap finishes the running one; read, they show at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

class CommanderManualChapter;
class CmPageElement;

class CmFrontPage : public engine::Component {
public:
    static constexpr float FIRST_SKIP_DELAY = 0.2f;
    static constexpr float NEXT_ELEMENT_DELAY = 0.25f;
    static constexpr int NAME_SUFFIX_LENGTH = 7;  // "(Clone)"

    // Chapter and page of a page object's name, "CM-C1-P3(Clone)"; false when it does not parse.
    static bool ParseName(const std::string& name, int& chapter, int& page);
    void Show();
    void HideAll();
    void ShowElement(int index);
    void ElementShowEndCallback();
    void OnBtnClick();
    // −1 when the name does not parse.
    int page();
    int chapter();
    const std::vector<CmPageElement*>& elements();
    CommanderManualChapter* manualChapter();
    bool canSkip() const { return m_CanSkip; }
    CmPageElement* showingElement() const { return m_ShowingElement; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool viewed();
    void ParseOnce();
    void Report();

    engine::Button* m_Btn = nullptr;
    CmPageElement* m_ShowingElement = nullptr;
    bool m_CanSkip = false;
    bool m_Parsed = false;
    bool m_Hiding = false;
    int m_Page = -1;
    int m_Chapter = -1;
    bool m_ElementsFound = false;
    std::vector<CmPageElement*> m_Elements;
    engine::Ref<CommanderManualChapter> m_ManualChapter;
    engine::Disposable m_DelayShowAction;
    engine::Disposable m_SkipAction;
    engine::Subscription m_Click;
};

class CmPageElement : public engine::Component {
public:
    enum class ElementAnimationType { None = 0, Image = 1, Text = 2 };
    static constexpr float BEGIN_X = 2000.0f;
    static constexpr float IMG_DURATION = 0.5f;
    static constexpr float PER_WORD_DURATION = 0.1f;

    // The visible characters of a text (code points outside rich-text tags).
    static int VisibleLength(const std::string& text);
    // Its first `count` visible characters, every tag kept whole.
    static std::string VisiblePrefix(const std::string& text, int count);
    void Show(bool showAnim);
    void Hide();
    void ForceShowEnd();
    CmFrontPage* page();
    engine::Text* label();
    engine::RectTransform* rectTrans();
    bool isTweening() const { return m_Tween.IsActive(); }

    ElementAnimationType m_AnimType = ElementAnimationType::None;  // content
    std::string term;  // content: the localisation key of a text element

protected:
    void OnDisable() override { ForceShowEnd(); }

private:
    void Ended();

    engine::Tween m_Tween;
    engine::Ref<CmFrontPage> m_Page;
    engine::Ref<engine::Text> m_Label;
};

}  // namespace game
