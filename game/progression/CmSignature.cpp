/*
 * Bobs the pen and runs the signature field. Start either fills in and locks the field or, on a
 * first start, hides the return button and listens to the field: typing toggles the pen, and
 * finished text goes to SignAsync. A successful rename updates the signature and shows the return
 * button again. The signature is one static string shared by all instances.
 */
#include "game/progression/CmSignature.hpp"

#include "engine/text/Utf.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/progression/CommanderManualPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

std::string& Signature() {
    static std::string s;
    return s;
}

void ShowReturnButton(bool show) {
    if (auto* panel = UIManager::FindPanel<CommanderManualPanel>(); panel && panel->returnBtn)
        panel->returnBtn->GetGameObject()->SetActive(show);
}

}  // namespace

void CmPenAnimation::OnEnable() {
    // A second start in mid-bob would record the wrong resting height.
    if (m_Tween.IsActive()) return;
    engine::RectTransform* rect = GetGameObject()->GetRectTransform();
    if (!rect) return;
    m_StartY = rect->AnchoredPosition().y;
    engine::Ref<engine::RectTransform> r(rect);
    // Moves between the resting height and 20 below it, one second each way, without end: a pen at
    // -100 swings down to -120 and back.
    m_Tween = engine::Tweens::To([r] { return r ? r->AnchoredPosition().y : 0.0f; },
                                 [r](float y) {
                                     if (r) r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                                 },
                                 m_StartY - BOB_HEIGHT, BOB_SECONDS)
                  .SetEase(engine::Ease::InOutSine)
                  .SetLoops(-1, engine::LoopType::Yoyo)
                  .SetTarget(GetGameObject());
}

void CmPenAnimation::OnDisable() {
    if (!m_Tween.IsActive()) return;
    m_Tween.Kill();
    m_Tween = {};
    // Puts the pen back at rest, as the next OnEnable takes its starting height from the current
    // position.
    if (engine::RectTransform* rect = GetGameObject()->GetRectTransform())
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, m_StartY});
}

const std::string& CmSignature::currentSignature() { return Signature(); }

void CmSignature::SetCurrentSignature(std::string signature) { Signature() = std::move(signature); }

void CmSignature::Start() {
    const GameData* data = GameData::current.get();
    const std::string name = data ? data->userInfo.username : std::string();
    if (!CommanderManualPanel::isFirstStartGame()) {
        if (m_InputField) m_InputField->SetTextWithoutNotify(name);
        SetCurrentSignature(name);
        if (m_PenAnim) m_PenAnim->GetGameObject()->SetActive(false);
        if (m_InputField) m_InputField->SetInteractable(false);
        return;
    }
    if (m_PenAnim) m_PenAnim->GetGameObject()->SetActive(true);
    if (m_InputField) m_InputField->SetInteractable(true);
    ShowReturnButton(false);
    if (!m_InputField) return;
    // The pen shows while the text is blank and returns if the player clears the field.
    m_Changed = m_InputField->onValueChanged.AddListener([this](const std::string& text) {
        if (m_PenAnim) m_PenAnim->GetGameObject()->SetActive(engine::text::IsBlank(text));
    });
    m_Ended = m_InputField->onEndEdit.AddListener([this](const std::string& text) {
        // Blank text sends no request; the listener stays, so the player can edit again.
        if (!engine::text::IsBlank(text)) SignAsync(text).Forget();
    });
}

void CmSignature::OnEnable() {
    // Set on each enabling, so the field follows a first-start state that changed since Start.
    if (m_InputField) m_InputField->SetInteractable(CommanderManualPanel::isFirstStartGame());
}

engine::Task<void> CmSignature::SignAsync(std::string name) {
    auto rename = DataBridge::Rename(name, true);
    SimpleResponse reply = co_await rename;
    // On failure the signature and the return button stay as they are, and the field can be edited
    // for another try.
    if (!reply.succeed()) {
        HintMessagePanel::Show(StringExtensions::Translate(reply.msg.value_or("")), HintLevel::Error);
        co_return;
    }
    // Takes the name from the game data rather than from the typed text.
    if (const GameData* data = GameData::current.get()) SetCurrentSignature(data->userInfo.username);
    ShowReturnButton(true);
}

}  // namespace game
