/*
 * Holds small independent components, each doing one job for its own object, such as swapping a
 * sprite by language, typing out a text or following a transform. Setup happens in Awake or Start,
 * and the later work is driven by events, timers or frames. The components do not call one
 * another. State shared beyond one instance is the keyboard fixer's ignore list and the flag that
 * the fallback fonts exist.
 */
#include "game/ui/SmallBehaviours.hpp"

#include <algorithm>

#include "engine/core/ResetRegistry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/i18n/Localization.hpp"
#include "engine/text/Utf.hpp"
#include "game/app/AndroidKeyboardFixer.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

// ---- L10NImage ----

void L10NImage::Start() {
    m_LanguageListener =
        engine::Localization::languageChanged.AddListener([this](const std::string&) { OnLocalize(); });
}

void L10NImage::OnLocalize() {
    if (!m_Image) m_Image = GetComponent<engine::Image>();
    if (!m_Image) return;
    const std::string& language = engine::Localization::CurrentLanguage();
    // The loop does not stop at a match, so the last of several entries for a language wins; with
    // no usable entry the current sprite stays.
    for (const L10NSprite& entry : m_Sprites)
        if (entry.language == language && !entry.sprite.empty()) m_Image->SetSprite(entry.sprite);
}

// ---- InputFieldSwitcher ----

void InputFieldSwitcher::Awake() {
    for (engine::InputField* field : GetComponentsInChildren<engine::InputField>()) m_Inputs.emplace_back(field);
    if (m_Inputs.size() < 2) return;
    // Fields are chained in the order the search returned them: A, B and C link A to B and B to C,
    // and the last leads nowhere.
    for (std::size_t i = 0; i + 1 < m_Inputs.size(); ++i) AddInputDoneEvent(m_Inputs[i].Get(), m_Inputs[i + 1].Get());
}

void InputFieldSwitcher::AddInputDoneEvent(engine::InputField* source, engine::InputField* next) {
    if (!source) return;
    // Drops listeners already on the field, so other code that needs onEndEdit has to subscribe
    // after this Awake.
    source->onEndEdit.RemoveAllListeners();
    // Held as references that can be tested, since either field may be destroyed before the edit
    // ends or the delay runs out.
    engine::Ref<engine::InputField> from(source), to(next);
    m_DoneListeners.push_back(source->onEndEdit.AddListener([this, from, to](const std::string& text) {
        if (!from || text.empty()) return;
        const auto& keyboard = from->GetTouchScreenKeyboard();
        // Only a confirmation on the keyboard moves on, not a cancel or a tap elsewhere.
        if (!keyboard || keyboard->GetStatus() != engine::TouchScreenKeyboard::Status::Done) return;
        m_PendingFocus = CommonUtils::DelaySecondDoAction(0.25f, [to] {
            if (to) to->ActivateInputField();
        });
    }));
}

// ---- IgnoreHideSoftKeyboardArea ----

void IgnoreHideSoftKeyboardArea::Awake() {
    auto& list = AndroidKeyboardFixer::ignoreHideKeyboardObjects;
    std::erase_if(list, [](const engine::Ref<engine::GameObject>& g) { return !g; });  // left by a reset
    list.emplace_back(GetGameObject());
}

void IgnoreHideSoftKeyboardArea::OnDestroy() {
    // Dead entries go along with this object's own, so the shared list does not collect them.
    std::erase_if(AndroidKeyboardFixer::ignoreHideKeyboardObjects,
                  [this](const engine::Ref<engine::GameObject>& g) { return !g || g.Get() == GetGameObject(); });
}

// ---- IgnoreTransparentRaycast ----

void IgnoreTransparentRaycast::SetThreshold(float threshold) {
    // Without a sprite there are no pixels to test.
    if (m_Image && !m_Image->Sprite().empty()) m_Image->SetAlphaHitTestMinimumThreshold(threshold);
}

// ---- AutoTyper ----

void AutoTyper::Start() {
    m_Label = GetComponent<engine::TextBase>();
    if (m_Label) m_Label->SetText(m_DisplayText);
    if (m_DisplayText.empty()) return;
    // Split into code points, so that a tick adds a whole one and never part of a multi-byte
    // sequence.
    m_Characters = engine::text::DecodeUtf8(m_DisplayText);
    m_Timer = engine::Timer::Every(engine::TimeKind::Scaled, m_Interval, [this](std::int64_t n) { Tick(n); });
}

void AutoTyper::Tick(std::int64_t n) {
    // The cycle has one step more than there are characters, and the extra step is the blank. With
    // three characters, n = 1 to 3 shows one, two and three of them, n = 4 clears the text and n =
    // 5 starts again. Appending relies on n rising by one per tick.
    auto k = static_cast<std::size_t>(n % static_cast<std::int64_t>(m_Characters.size() + 1));
    if (k == 0) m_StringBuilder.clear();
    else m_StringBuilder += m_Characters[k - 1];
    if (m_Label) m_Label->SetText(engine::text::EncodeUtf8(m_StringBuilder));
}

// ---- PositionFollower ----

void PositionFollower::LateUpdate() {
    if (target) GetTransform()->SetPosition(target->Position() + offset);
}

// ---- AdjustRectBySafeArea ----

void AdjustRectBySafeArea::Awake() {
    engine::RectTransform* layer = UIManager::GetLayerRectTransform(UILayer::Fixed);
    engine::RectTransform* rect = GetRectTransform();
    if (!layer || !rect) return;
    // The anchors are copied once, so the Fixed layer must have its final anchors before this
    // Awake; later changes to it are not followed.
    rect->SetAnchorMin(layer->AnchorMin());
    rect->SetAnchorMax(layer->AnchorMax());
}

// ---- AmRewardShowItem ----

void AmRewardShowItem::SetContent(const std::string& sprite, int count, bool got) {
    if (m_Icon) m_Icon->SetSprite(sprite);
    if (m_CountLabel) m_CountLabel->SetText(std::to_string(count));
    if (GotGO) GotGO->SetActive(got);
}

// ---- DynamicFallbackFontCreator ----

bool DynamicFallbackFontCreator::s_IsCreated = false;

namespace {
const engine::ResetHook s_FallbackFontsReset{"DynamicFallbackFontCreator", &DynamicFallbackFontCreator::Reset};
}  // namespace

void DynamicFallbackFontCreator::Start() {
    // The fallback tables belong to the font assets and not to this component, so a second
    // instance would append the same fallbacks again.
    if (s_IsCreated) return;
    for (const DynamicFontCreateParam& param : createParams) {
        engine::FontAsset* target = param.targetFont.get();
        if (!target) continue;
        // Point size, padding and render mode come from the target font, so that fallback glyphs
        // match its own; only the source font and atlas size are set per entry.
        target->fallbackFontAssetTable.push_back(engine::FontAsset::CreateFontAsset(
            param.sourceFont, target->creationSettings.pointSize, target->atlasPadding, target->renderMode,
            param.atlasWidth, param.atlasHeight, engine::AtlasPopulationMode::Dynamic, false));
    }
    s_IsCreated = true;
}

// ---- DynamicFontReplacer ----

void DynamicFontReplacer::Start() {
    m_Text = GetComponent<engine::TextBase>();
    // Not waited for, so the label keeps its original font until the load finishes.
    ReplaceAsync().Forget();
}

engine::Task<void> DynamicFontReplacer::ReplaceAsync() {
    // A font that cannot be loaded leaves the label as it is.
    const Font* font = co_await UIManager::GetFontAsync(fontName);
    if (font && m_Text) m_Text->SetFont(font->name);
}

}  // namespace game
