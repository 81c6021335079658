/*
 * Runs a strip that can be hidden, slid aside and filled with a mission's text and state. Build
 * creates the children under the names that Awake later looks up, and Start sets the flag pulsing.
 * Hiding works through a CanvasGroup and leaves the object active, while Collapse moves the strip
 * and records its side in the collapse button's vertical scale. The setters return the strip
 * itself so that calls can be chained.
 */
#include "game/progression/missions/MainMissionPartController.hpp"

#include "engine/tween/Tween.hpp"
#include "game/progression/missions/MainMissionPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
constexpr float PULSE_SCALE = 1.1f;
constexpr float PULSE_SECONDS = 0.5f;
}  // namespace

void MainMissionPartController::Awake() {
    engine::GameObject* go = GetGameObject();
    m_RectTrans = go->GetRectTransform();
    auto find = [go]<class T>(const char* path, engine::Ref<T>& into) {
        if (engine::GameObject* child = go->Find(path)) into = child->GetComponent<T>();
    };
    find(FLAG_IMAGE, m_FlagImage);
    find(BUTTON, m_Button);
    find(MISSION_TEXT, m_MissonText);
    find(COLLAPSE_BUTTON, m_CollapseBtn);
    // Opening the panel needs nothing from the strip, so this handler captures nothing, unlike the
    // collapse handler, which captures this.
    if (m_Button)
        m_Click = m_Button->onClick.AddListener([] { UIManager::ShowAsync<MainMissionPanel>(true).Forget(); });
    if (m_CollapseBtn) m_CollapseClick = m_CollapseBtn->onClick.AddListener([this] { Collapse(); });
}

void MainMissionPartController::Start() {
    if (!m_FlagImage) return;
    // Yoyo plays the scale up to 1.1 in half a second and back in another half. The tween's target
    // is the flag image and not the strip, so the Kill(this) in Collapse leaves the pulse running.
    engine::Tweens::Scale(m_FlagImage->GetGameObject()->GetTransform(), PULSE_SCALE, PULSE_SECONDS)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(m_FlagImage.Get());
}

engine::CanvasGroup* MainMissionPartController::canvasGroup() {
    // The group is fetched, or added if the object has none, on first use by Show or Hide and then
    // kept.
    if (!m_CanvasGroup) {
        engine::CanvasGroup* group = GetGameObject()->GetComponent<engine::CanvasGroup>();
        m_CanvasGroup = group ? group : GetGameObject()->AddComponent<engine::CanvasGroup>();
    }
    return m_CanvasGroup.Get();
}

void MainMissionPartController::Show() {
    engine::CanvasGroup* group = canvasGroup();
    group->SetAlpha(1);
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
}

void MainMissionPartController::Hide() {
    engine::CanvasGroup* group = canvasGroup();
    group->SetAlpha(0);
    // Alpha 0 alone would leave an invisible strip that still catches clicks, so raycasts and
    // interaction are switched off with it.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
}

// A const query cannot create the group, so a strip on which neither Show nor Hide has run yet
// counts as shown.
bool MainMissionPartController::isShown() const { return !m_CanvasGroup || m_CanvasGroup->Alpha() > 0; }

MainMissionPartController* MainMissionPartController::SetState(bool done) {
    if (m_FlagImage) m_FlagImage->SetSprite(FLAG_SPRITES[done ? 1 : 0]);
    return this;
}

MainMissionPartController* MainMissionPartController::SetMissionContent(const std::string& text) {
    if (m_MissonText) m_MissonText->SetText(text);
    return this;
}

void MainMissionPartController::Collapse() {
    if (!m_RectTrans || !m_CollapseBtn) return;
    // Stops a slide or flip still running under this target, so that two tweens do not write the
    // same position or scale.
    engine::Tweens::Kill(this);
    engine::Transform* button = m_CollapseBtn->GetGameObject()->GetTransform();
    // The button's y scale is the only record of the side: 1 means expanded, so the strip goes to
    // x 240 and the scale to -1; otherwise it goes back to x -50 and the scale to 1.
    const bool expanded = button->LocalScale().y == 1.0f;
    const float targetX = expanded ? COLLAPSED_X : EXPANDED_X;
    const float targetScaleY = expanded ? -1.0f : 1.0f;
    engine::RectTransform* rect = m_RectTrans;
    engine::Tweens::To([rect] { return rect->AnchoredPosition().x; },
                       [rect](float x) { rect->SetAnchoredPosition({x, rect->AnchoredPosition().y}); }, targetX,
                       SLIDE_SECONDS)
        .SetEase(engine::Ease::OutBounce)
        .SetTarget(this)
        .OnComplete([button, targetScaleY, owner = engine::Ref<MainMissionPartController>(this)] {
            // The flip starts only after the slide, and the strip may have been destroyed by then.
            // The flip gets the strip as its target too, so the next Collapse can stop it.
            if (!owner) return;
            engine::Tweens::To([button] { return button->LocalScale().y; },
                               [button](float y) {
                                   // Reads the scale afresh at each step so that only y changes
                                   // and x and z keep their present values.
                                   const engine::Vector3 now = button->LocalScale();
                                   button->SetLocalScale({now.x, y, now.z});
                               },
                               targetScaleY, FLIP_SECONDS)
                .SetTarget(owner.Get());
        });
}

MainMissionPartController* MainMissionPartController::Build(engine::GameObject* place) {
    using engine::GameObject;
    place->GetRectTransform()->SetSizeDelta({420, 90});
    // Starts at the expanded position, which matches the unflipped collapse button; the y given by
    // the place is kept.
    place->GetRectTransform()->SetAnchoredPosition({EXPANDED_X, place->GetRectTransform()->AnchoredPosition().y});
    GameObject* flag = GameObject::CreateUI(FLAG_IMAGE, place);
    flag->GetRectTransform()->SetAnchoredPosition({-170, 0});
    // The flag is only a picture, so it must not take clicks meant for what lies beneath it.
    flag->AddComponent<engine::Image>()->SetRaycastTarget(false);
    engine::Button* button = MakeButton(BUTTON, place, StringExtensions::Translate("主线任务"));
    button->GetRectTransform()->SetSizeDelta({300, 80});
    MakeLabel(MISSION_TEXT, place, "")->GetRectTransform()->SetAnchoredPosition({0, -30});
    engine::Button* collapse = MakeButton(COLLAPSE_BUTTON, place, "◀");
    collapse->GetRectTransform()->SetSizeDelta({60, 80});
    collapse->GetRectTransform()->SetAnchoredPosition({190, 0});
    // The component is added last, so that the children Awake looks up by name already exist.
    return place->AddComponent<MainMissionPartController>();
}

}  // namespace game
