/*
 * Runs the opacity pulse and the reveal of a concealed carrier, and ties both to the life of 隐蔽.
 * Begin starts an endless tween on the carrier's canvas group, which Reveal must later stop. 隐蔽
 * calls them from OnAdded and OnRemoved, then lets BuffBase apply or restore its two rates.
 */
#include "game/battle/buffs/Concealment.hpp"

#include "engine/ui/Canvas.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr float PULSE_ALPHA = 0.5f;
constexpr float PULSE_SECONDS = 1;
constexpr int DEFUSE_FONT_SIZE = 40;
constexpr float DEFUSE_FX_DESPAWN = 1;
}  // namespace

void ConcealmentFade::Begin(BattleUnit* carrier) {
    if (!carrier) return;
    m_Cg = carrier->canvasGroup();
    // The tween is given only an end value, so a restart first brings opacity back to 1; otherwise
    // the new pulse could begin half faded.
    if (m_Tween.IsActive()) {
        if (m_Cg) m_Cg->SetAlpha(1);
        m_Tween.Kill();
    }
    if (!m_Cg) return;
    m_Tween = engine::Tweens::Fade(m_Cg.Get(), PULSE_ALPHA, PULSE_SECONDS)
                  .SetLoops(-1, engine::LoopType::Yoyo)
                  .SetEase(engine::Ease::OutSine);
}

void ConcealmentFade::Reveal(BattleUnit* carrier) {
    m_Tween.Kill();
    // The pulse can be stopped anywhere between 1 and 0.5, so full opacity is set by hand.
    if (m_Cg) m_Cg->SetAlpha(1);
    if (!carrier) return;
    const engine::Vector3 head = carrier->GetHeadPosition();
    FloatingText* text = FloatingText::Create(carrier->GetTransform(), ColorDefine::BUFF_COLOR, {head.x, head.y});
    text->SetFontSize(DEFUSE_FONT_SIZE);
    if (BattleExecuter* executer = carrier->battleExecuter) {
        text->SetParent(executer->GetTransform())->SetTimeScale(executer->timeScale);
        executer->SpawnEffect(DEFUSE_FX, carrier->GetTransform()->Position(), DEFUSE_FX_DESPAWN);
    }
    text->Show(StringExtensions::Translate(DEFUSE_TEXT));
}

void 隐蔽::OnAdded() {
    m_Fade.Begin(target);
    BuffBase::OnAdded();
}

void 隐蔽::OnRemoved() {
    m_Fade.Reveal(target);
    BuffBase::OnRemoved();
}

void 隐蔽::OnAttributeApplied(UnitAttribute& attribute) {
    // The step comes from m_BuffValue and not from value, so a refresh cannot change its size:
    // dodge 10 becomes 40 and returns to 10.
    attribute.dodge += static_cast<float>(m_BuffValue);
    attribute.cri += static_cast<float>(m_BuffValue);
}

void 隐蔽::OnAttributeRestore(UnitAttribute& attribute) {
    attribute.dodge -= static_cast<float>(m_BuffValue);
    attribute.cri -= static_cast<float>(m_BuffValue);
}

}  // namespace game
