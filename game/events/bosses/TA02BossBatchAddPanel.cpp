/*
 * Lets the player pick how many woods to burn in one go and passes that count to a callback.
 * Slider and buttons share one source of truth, the slider's value: the buttons move it, its
 * change event redraws the label, and confirming reads it. The range is worked out on show from
 * the fire's remaining time and the wood held, so it does not follow changes made while the panel
 * is open.
 */
#include "game/events/bosses/TA02BossBatchAddPanel.hpp"

#include <cmath>
#include <string>

#include "engine/text/Format.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/events/bosses/TA02BossPage.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

void TA02BossBatchAddPanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    engine::GameObject* window = go->FindChild("Window");
    if (!window) window = MakeWindow(go, {900, 600});
    // The slider stands for the whole set of controls: when it is found, the others are taken to
    // be in the layout too and none is built.
    if (!go->Find(SLIDER)) {
        engine::GameObject* slider = engine::GameObject::CreateUI("Slider", window);
        slider->GetRectTransform()->SetAnchoredPosition({0, 80});
        slider->AddComponent<engine::Slider>();
        MakeButton("MinusButton", window, "-")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({-300, 80});
        MakeButton("AddButton", window, "+")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({300, 80});
        MakeLabel("ProcessLabel", window, "1/1")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, 0});
        MakeButton("ConfirmButton", window, StringExtensions::Translate("确定"))
            ->GetGameObject()
            ->GetRectTransform()
            ->SetAnchoredPosition({0, -120});
    }
    m_Slider = go->Find(SLIDER)->GetComponent<engine::Slider>();
    m_AddButton = go->Find(ADD)->GetComponent<engine::Button>();
    m_MinusButton = go->Find(MINUS)->GetComponent<engine::Button>();
    m_ConfirmButton = go->Find(CONFIRM)->GetComponent<engine::Button>();
    m_ProcessLabel = go->Find(PROCESS)->GetComponent<engine::Text>();
    m_Slider->SetWholeNumbers(true);
    m_Listeners.push_back(m_Slider->onValueChanged.AddListener([this](float) { RefreshLabel(); }));
    m_Listeners.push_back(m_AddButton->onClick.AddListener([this] { OnAdd(); }));
    m_Listeners.push_back(m_MinusButton->onClick.AddListener([this] { OnMinus(); }));
    m_Listeners.push_back(m_ConfirmButton->onClick.AddListener([this] { OnConfirm(); }));
}

void TA02BossBatchAddPanel::OnShow() {
    // With 80000 s left and 20 woods held, 6400 s are free, 10 woods fit, and the label starts at
    // "1/10".
    const int most = TA02BossPage::BatchMaximum(TA02BossPage::RemainingSeconds(),
                                                DataBridge::GetWarehouseItemCountById(TA02BossPage::WOOD_ID));
    m_Slider->SetMinValue(1);
    m_Slider->SetMaxValue(static_cast<float>(most));
    // The silent set does not reach the listener that redraws the label, hence the explicit
    // refresh after it.
    m_Slider->SetValueWithoutNotify(1);
    RefreshLabel();
}

// The slider holds a float, so the value is rounded; a plain cast would turn 2.9999 into 2.
int TA02BossBatchAddPanel::value() const { return m_Slider ? static_cast<int>(std::lround(m_Slider->Value())) : 1; }
int TA02BossBatchAddPanel::maximum() const { return m_Slider ? static_cast<int>(std::lround(m_Slider->MaxValue())) : 1; }

void TA02BossBatchAddPanel::RefreshLabel() {
    if (m_ProcessLabel) m_ProcessLabel->SetText(engine::text::Format("{0}/{1}", value(), maximum()));
}

void TA02BossBatchAddPanel::OnAdd() {
    // SetValue, unlike the silent set in OnShow, raises the change event, which redraws the label.
    if (value() < maximum()) m_Slider->SetValue(static_cast<float>(value() + 1));
}

void TA02BossBatchAddPanel::OnMinus() {
    if (value() > 1) m_Slider->SetValue(static_cast<float>(value() - 1));
}

void TA02BossBatchAddPanel::OnConfirm() {
    // The count may be out of date by now; the page's AddFual checks stock and fire time again.
    if (m_ConfirmCallback) m_ConfirmCallback(value());
    Hide();
}

}  // namespace game
