/*
 * Drives the points of a chapter map from the player's stored progress. When a map is enabled, its
 * controller numbers the points in hierarchy order, locks those past the current level, selects
 * the current one and scrolls it to the middle. Selecting starts two endless tweens, a bob on the
 * rect and a glow value, and opens or closes the entrance panel's first-pass preview. Each point
 * must be initialised, then locked, then selected, since the later steps read what the earlier
 * ones set.
 */
#include "game/progression/hub/ChapterPoint.hpp"

#include <algorithm>
#include <functional>

#include "engine/core/Transform.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

// ---- ChapterPoint

void ChapterPoint::Awake() {
    if (m_FirstPassRewardButton)
        m_FirstPassClick = m_FirstPassRewardButton->onClick.AddListener([this] {
            if (auto* entrance = UIManager::FindPanel<BattleEntrancePanel>()) entrance->ShowFirstPassRewardDisplay(this);
        });
}

void ChapterPoint::OnEnable() { RefreshFirstPassRewardStatus(); }

// The glow needs its own kill: StopMotions ends only tweens bound to the rect, while the glow is
// bound to this point and its callbacks write to it.
void ChapterPoint::OnDestroy() {
    StopMotions();
    m_GlowTween.Kill();
}

engine::RectTransform* ChapterPoint::rectTransform() {
    if (!m_RectTransform) m_RectTransform = GetGameObject()->GetRectTransform();
    return m_RectTransform;
}

engine::Image* ChapterPoint::BGImage() {
    if (!m_BGImage) m_BGImage = GetGameObject()->GetComponent<engine::Image>();
    return m_BGImage;
}

engine::Vector2 ChapterPoint::initAnchoredPosition() {
    if (m_InitAnchoredPosition.x == 0 && m_InitAnchoredPosition.y == 0)
        m_InitAnchoredPosition = rectTransform()->AnchoredPosition();
    return m_InitAnchoredPosition;
}

// -1 marks an id not yet computed. The mask clears the sign bit, so a computed id is never
// negative and can't be mistaken for that mark.
int ChapterPoint::glowID() {
    // The shader property's id, fixed by its name.
    if (m_GlowID == -1) m_GlowID = static_cast<int>(std::hash<std::string>{}("_Glow") & 0x7fffffff);
    return m_GlowID;
}

void ChapterPoint::Init(int chapter, int level) {
    if (chapter == m_Chapter && level == m_Level) return;
    m_Chapter = chapter;
    m_Level = level;
    if (m_Label) m_Label->SetText(engine::text::Format("{0}-{1}", chapter, level));
    RefreshFirstPassRewardStatus();
}

// Chapter 0 means Init has not run. OnEnable can come before it, and there is then no level to
// look up; Init calls this again once the numbers are set.
void ChapterPoint::RefreshFirstPassRewardStatus() {
    if (!m_FirstPassRewardButton || m_Chapter == 0) return;
    m_FirstPassRewardButton->GetGameObject()->SetActive(!DataBridge::CheckLevelFinished(m_Chapter, m_Level));
}

void ChapterPoint::SetLocked(bool locked) {
    m_IsLocked = locked;
    if (engine::Image* image = BGImage()) image->SetMaterialName(locked ? EffectFactory::UIGrayscale : std::string());
    if (m_LockObject) m_LockObject->SetActive(locked);
    if (m_Label) m_Label->SetColor(locked ? m_LockTextColor : m_DefaultTextColor);
}

// Tests the cached field rather than calling rectTransform(): a bob starts only after SetSelected
// has filled that cache, so null means nothing to stop.
void ChapterPoint::StopMotions() {
    if (m_RectTransform) engine::Tweens::Kill(m_RectTransform);
}

void ChapterPoint::SetSelected(bool selected) {
    m_IsSelected = selected;
    if (!selected) {
        StopMotions();
        // A locked point keeps the grayscale material SetLocked gave it, which is why the lock
        // state must be current before deselecting.
        if (!m_IsLocked)
            if (engine::Image* image = BGImage()) image->SetMaterialName({});
        m_GlowTween.Kill();
        return;
    }
    if (auto* entrance = UIManager::FindPanel<BattleEntrancePanel>()) {
        // The button's active state stands for "level not yet finished", as set by
        // RefreshFirstPassRewardStatus.
        if (m_FirstPassRewardButton && m_FirstPassRewardButton->GetGameObject()->ActiveSelf())
            entrance->ShowFirstPassRewardDisplay(this);
        else
            entrance->HideFirstPassRewardDisplay();
    }
    engine::RectTransform* rect = rectTransform();
    const engine::Vector2 home = initAnchoredPosition();
    StopMotions();
    // The bob is relative to where it starts, so the old one is stopped and the point put back
    // first. With home y 100, reselecting at 105 would otherwise bob between 105 and 113 instead
    // of 100 and 108.
    rect->SetAnchoredPosition(home);
    engine::Tweens::AnchorPos(rect, {0, BOB_HEIGHT}, 1)
        .SetRelative()
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    if (engine::Image* image = BGImage()) image->SetMaterialName(m_GlowMaterial);
    glowID();
    m_GlowValue = GLOW_FROM;
    m_GlowTween.Kill();
    m_GlowTween = engine::Tweens::To([this] { return m_GlowValue; }, [this](float v) { m_GlowValue = v; }, GLOW_TO, 1)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetTarget(this);
}

// ---- ChapterController

void ChapterController::Awake() {
    m_ChapterPoints = GetGameObject()->GetComponentsInChildren<ChapterPoint>(true);
    m_ScrollRect = GetGameObject()->GetComponentInParent<engine::ScrollRect>();
    m_Content = m_ScrollRect ? m_ScrollRect->Content() : nullptr;
}

void ChapterController::OnEnable() {
    if (!GameData::current) return;
    const int chapter = GameData::current->currentChapter;
    // Clamped so that one level is always current: a stored 0 counts as 1, and a value past the
    // chapter's end as its last level.
    const int count = std::clamp(GameData::current->currentLevel, 1, GameDefine::TOTAL_LEVEL_PER_CHAPTER);
    engine::Transform* parent = GetGameObject()->GetTransform()->Parent();
    const bool builtIn = parent && parent->ChildCount() > 0 && parent->GetChild(0) == GetGameObject()->GetTransform();
    // The first child of the parent counts as the built-in map and is laid out only for chapters
    // whose remainder is 1. A map in any other position is laid out whatever the chapter.
    if (chapter % GameDefine::TOTAL_CHAPTER_COUNT != 1 && builtIn) return;
    for (std::size_t i = 0; i < m_ChapterPoints.size(); ++i) {
        ChapterPoint* point = m_ChapterPoints[i];
        const int level = static_cast<int>(i) + 1;
        point->Init(chapter, level);
        // With count 5, points 1 to 4 are open, 5 is open and selected, and 6 onwards are locked.
        point->SetLocked(level > count);
        if (level != count) {
            point->SetSelected(false);
            continue;
        }
        point->SetSelected(true);
        if (!m_Content) continue;
        const float viewWidth = m_ScrollRect->ViewportSize().x;
        const float centre = point->rectTransform()->RectIn(m_Content).Center().x;
        // Shifts the content so the point's centre lands at half the view: width 1000 and centre
        // 700 give x = -200. The height is kept, and nothing here limits x at the map's ends.
        m_Content->SetAnchoredPosition({viewWidth / 2 - centre, m_Content->AnchoredPosition().y});
    }
}

// ---- ChapterBridge

void ChapterBridge::SetConnected(bool connected) {
    // Only records the look for the getters; nothing is drawn here.
    m_IsConnected = connected;
    m_LineColor = connected ? connectColor : disconnectColor;
    m_Segmented = !connected;
    m_GradientEnabled = connected;
}

}  // namespace game
