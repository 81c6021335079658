/*
 * Plays a page of the manual as a chain of callbacks between the page and its elements. Show hides
 * everything and starts the first element; an element calls ElementShowEndCallback when it ends,
 * and the page starts the next one or, after the last, reports itself to the chapter. A tap
 * completes the running tween and so takes the same path as a natural end. The object's name gives
 * the chapter and page numbers, which are checked against the viewed pages in the game data.
 */
#include "game/progression/CmFrontPage.hpp"

#include <algorithm>
#include <charconv>

#include "game/data/GameData.hpp"
#include "game/progression/CommanderManualChapter.hpp"
#include "game/progression/CommanderManualPanel.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The whole text must be one number that fits an int: "12" passes, while "12a", an empty text or
// an overflowing value fails.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Needs exactly two dashes. In "CM-C1-P3(Clone)" the parts are "C1" and "P3(Clone)"; the first
// letter of each is dropped and the last seven characters of the third are cut by length, leaving
// 1 and 3. The outputs are written only on success.
bool CmFrontPage::ParseName(const std::string& name, int& chapter, int& page) {
    const std::size_t a = name.find('-');
    const std::size_t b = a == std::string::npos ? a : name.find('-', a + 1);
    if (b == std::string::npos || name.find('-', b + 1) != std::string::npos) return false;
    const std::string_view second = std::string_view(name).substr(a + 1, b - a - 1);
    const std::string_view third = std::string_view(name).substr(b + 1);
    if (second.size() < 2 || third.size() < 2 + NAME_SUFFIX_LENGTH) return false;
    int c = 0, p = 0;
    if (!ParseInt(second.substr(1), c) || !ParseInt(third.substr(1, third.size() - 1 - NAME_SUFFIX_LENGTH), p)) return false;
    chapter = c;
    page = p;
    return true;
}

void CmFrontPage::ParseOnce() {
    if (m_Parsed) return;
    m_Parsed = true;
    // The name is read once, so renaming the object later changes nothing.
    if (!ParseName(GetGameObject()->Name(), m_Chapter, m_Page)) m_Chapter = m_Page = -1;
}

int CmFrontPage::page() {
    ParseOnce();
    return m_Page;
}

int CmFrontPage::chapter() {
    ParseOnce();
    return m_Chapter;
}

const std::vector<CmPageElement*>& CmFrontPage::elements() {
    if (!m_ElementsFound) {
        m_ElementsFound = true;
        m_Elements = GetGameObject()->GetComponentsInChildren<CmPageElement>(false);
    }
    return m_Elements;
}

CommanderManualChapter* CmFrontPage::manualChapter() {
    if (!m_ManualChapter)
        if (auto* panel = UIManager::FindPanel<CommanderManualPanel>()) m_ManualChapter = panel->chapter;
    return m_ManualChapter.Get();
}

bool CmFrontPage::viewed() {
    const GameData* data = GameData::current.get();
    if (!data) return false;
    auto it = data->flags.CMViewedDict.find(chapter());
    // The dictionary holds one page number per chapter, 0 when absent: with 3 stored, page 3
    // counts as viewed and page 4 does not.
    return (it == data->flags.CMViewedDict.end() ? 0 : it->second) >= page();
}

void CmFrontPage::Awake() {
    m_Btn = GetGameObject()->GetComponent<engine::Button>();
    if (m_Btn) m_Click = m_Btn->onClick.AddListener([this] { OnBtnClick(); });
}

void CmFrontPage::OnEnable() {
    // Gathers the elements before HideAll deactivates them, since the list of the first call is
    // kept.
    elements();
    if (page() < 0) return;  // not a page
    const bool seen = viewed();
    if (!seen) HideAll();
    if (m_Btn) m_Btn->SetEnabled(!seen);
}

void CmFrontPage::OnDisable() {
    // Drops both pending delays, so neither starts an element nor allows a skip on a disabled
    // page.
    m_DelayShowAction.Dispose();
    m_SkipAction.Dispose();
}

void CmFrontPage::HideAll() {
    // Hiding completes a running tween, and its end callback would start the next element without
    // this flag.
    m_Hiding = true;
    for (CmPageElement* e : elements()) e->Hide();
    m_Hiding = false;
    m_ShowingElement = nullptr;
    m_CanSkip = false;
}

void CmFrontPage::Report() {
    if (page() < 0) return;
    if (CommanderManualChapter* c = manualChapter()) c->PageShowEndCallback(page()).Forget();
}

void CmFrontPage::Show() {
    if (page() < 0) return;
    HideAll();
    if (!elements().empty()) ShowElement(0);
    else Report();
}

void CmFrontPage::ShowElement(int index) {
    if (index < 0 || index >= static_cast<int>(elements().size())) return;
    m_CanSkip = false;
    m_ShowingElement = m_Elements[static_cast<std::size_t>(index)];
    CmPageElement* element = m_ShowingElement;
    // On a viewed page the element ends inside Show, whose callback calls ShowElement again, so
    // the whole chain runs within this one call.
    if (viewed()) {
        element->Show(false);
        return;
    }
    auto allowSkip = [this] { m_CanSkip = true; };
    // The first element starts at once and can be skipped after 0.2 s. A later one waits 0.25 s,
    // then another 0.2 s before a tap counts.
    if (index == 0) {
        element->Show(true);
        m_SkipAction = CommonUtils::DelaySecondDoAction(FIRST_SKIP_DELAY, allowSkip);
        return;
    }
    m_DelayShowAction.Dispose();
    // The element may be destroyed during the delay, so a checked reference is captured.
    engine::Ref<CmPageElement> next(element);
    m_DelayShowAction = CommonUtils::DelaySecondDoAction(NEXT_ELEMENT_DELAY, [this, next, allowSkip] {
        if (!next) return;
        next->Show(true);
        m_SkipAction = CommonUtils::DelaySecondDoAction(FIRST_SKIP_DELAY, allowSkip);
    });
}

void CmFrontPage::ElementShowEndCallback() {
    if (m_Hiding || !m_ShowingElement || !GetGameObject()->ActiveInHierarchy()) return;
    const auto& list = elements();
    const auto it = std::find(list.begin(), list.end(), m_ShowingElement);
    if (it == list.end()) return;
    const auto index = static_cast<int>(it - list.begin());
    if (index + 1 < static_cast<int>(list.size())) {
        ShowElement(index + 1);
        return;
    }
    // Cleared before reporting, so a tap after the last element does nothing.
    m_ShowingElement = nullptr;
    Report();
}

void CmFrontPage::OnBtnClick() {
    if (!m_CanSkip || !m_ShowingElement) return;
    // Cleared before completing, because the completion may already start the next element.
    m_CanSkip = false;
    m_ShowingElement->ForceShowEnd();
}

// Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "<b>Hé</b>" gives 2.
int CmPageElement::VisibleLength(const std::string& text) {
    int n = 0;
    bool inTag = false;
    for (unsigned char c : text) {
        if (c == '<') inTag = true;
        else if (c == '>' && inTag) inTag = false;
        else if (!inTag && (c & 0xC0) != 0x80) ++n;
    }
    return n;
}

std::string CmPageElement::VisiblePrefix(const std::string& text, int count) {
    std::string out;
    int n = 0;
    bool inTag = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!inTag && c == '<' && text.find('>', i) != std::string::npos) inTag = true;
        if (inTag) {
            out += text[i];
            if (c == '>') inTag = false;
            continue;
        }
        if ((c & 0xC0) != 0x80) {
            // Stops only at the next visible character, so multi-byte characters stay whole and
            // tags after the last one are still copied: of "<b>Hi</b>", count 1 gives "<b>H" and
            // count 2 the full text.
            if (n == count) break;
            ++n;
        }
        out += text[i];
    }
    return out;
}

// Only the direct parent is asked, so an element must sit right under its page for its end to be
// passed on.
CmFrontPage* CmPageElement::page() {
    if (!m_Page) {
        engine::GameObject* parent = GetGameObject()->Parent();
        if (parent) m_Page = parent->GetComponent<CmFrontPage>();
    }
    return m_Page.Get();
}

engine::Text* CmPageElement::label() {
    if (!m_Label) m_Label = GetGameObject()->GetComponent<engine::Text>();
    return m_Label.Get();
}

engine::RectTransform* CmPageElement::rectTrans() { return GetGameObject()->GetRectTransform(); }

void CmPageElement::Ended() {
    m_Tween = {};
    if (CmFrontPage* p = page()) p->ElementShowEndCallback();
}

void CmPageElement::Show(bool showAnim) {
    m_Tween = {};
    engine::Text* text = label();
    if (showAnim && m_AnimType == ElementAnimationType::Text && text) {
        const std::string full = StringExtensions::Translate(term);
        text->SetEnabled(false);
        text->SetText("");
        engine::Ref<engine::Text> target(text);
        auto shown = std::make_shared<float>(0.0f);
        // The tween's value is the number of characters shown: 30 visible characters take 3 s at
        // PER_WORD_DURATION, and linear easing keeps the pace even.
        const int length = VisibleLength(full);
        m_Tween = engine::Tweens::To([shown] { return *shown; },
                                     [shown, target, full](float v) {
                                         *shown = v;
                                         if (target) target->SetText(VisiblePrefix(full, static_cast<int>(v)));
                                     },
                                     static_cast<float>(length), static_cast<float>(length) * PER_WORD_DURATION)
                      .SetEase(engine::Ease::Linear)
                      .SetTarget(GetGameObject())
                      .OnStart([target] {
                          if (target) target->SetEnabled(true);
                      })
                      .OnKill([target] {
                          if (target) target->SetEnabled(true);
                      });
    } else if (showAnim && m_AnimType == ElementAnimationType::Image && rectTrans()) {
        engine::RectTransform* rect = rectTrans();
        const engine::Vector2 at = rect->AnchoredPosition();
        // Moves the picture to its starting x and keeps its y; the tween brings it back to the
        // position read above.
        rect->SetAnchoredPosition({BEGIN_X, at.y});
        m_Tween = engine::Tweens::AnchorPos(rect, at, IMG_DURATION);
    } else if (!showAnim && m_AnimType == ElementAnimationType::Text && text) {
        text->SetText(StringExtensions::Translate(term));
        text->SetEnabled(true);
    }
    GetGameObject()->SetActive(true);
    // Without a tween, as for type None or a viewed page, the element ends immediately so that the
    // chain goes on.
    if (m_Tween.IsActive()) {
        m_Tween.OnComplete([this] { Ended(); });
    } else {
        Ended();
    }
}

void CmPageElement::Hide() {
    ForceShowEnd();
    GetGameObject()->SetActive(false);
}

void CmPageElement::ForceShowEnd() {
    if (!m_Tween.IsActive()) return;
    // Completion runs Ended, which resets m_Tween, so a copy of the handle is completed instead.
    engine::Tween tween = m_Tween;
    tween.Complete();
    if (engine::Text* text = label()) text->SetEnabled(true);
}

}  // namespace game
