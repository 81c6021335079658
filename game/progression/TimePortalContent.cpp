// The time portal's tree: the level and its bonuses, the travel button, and the two sub-panels.
#include "game/progression/TimePortalContent.hpp"

#include <string>

#include "engine/anim/Particles.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/progression/BlackHoleEffect.hpp"
#include "game/progression/TimePortalAnimationPanel.hpp"
#include "game/progression/TravelTimeline.hpp"
#include "game/progression/TimePortalConfirmPanel.hpp"
#include "game/progression/TimePortalPanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

using engine::GameObject;

namespace {

// Makes a caption and a value label side by side and returns the value label, which starts empty
// for the panel to fill. The object names are part of the contract: "GoldAddLabel" becomes
// GoldAddLabelRow/GoldAddLabel, and TimePortalPanel::OnAwake looks its labels up by such paths.
// Renaming one here without the other leaves that label blank.
engine::Text* Row(GameObject* parent, const char* name, const char* caption) {
    GameObject* row = GameObject::CreateUI(std::string(name) + "Row", parent);
    row->GetRectTransform()->SetSizeDelta({900, 40});
    MakeLabel("Caption", row, Tr(caption));
    engine::Text* label = MakeLabel(name, row, "");
    row->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(16);
    return label;
}

// Builds the confirmation window first and then hands its labels and buttons to the panel by
// pointer, so the names matter less here than in the portal window. A label that is not handed
// over stays empty without an error, because the panel skips null labels when it writes.
void BuildConfirm(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<TimePortalConfirmPanel>(parent);
    GameObject* window = MakeWindow(go, {1100, 800});
    MakeLabel("Title", window, Tr("时空穿越"));
    engine::Text* normal = MakeLabel("CrystalNormalLabel", window, "");
    engine::Text* count = MakeLabel("CountLabel", window, "");
    engine::Text* level = Row(window, "SpaceTimeLevelLabel", "时空等级");
    // Row returns the label and not the row, so the row is reached as the label's parent. This
    // puts the value after the travel in the same row as the value before it; the three bonus rows
    // below do the same.
    engine::Text* levelAfter = MakeLabel("SpaceTimeLevelAffterLabel", level->GetGameObject()->GetTransform()->Parent()->GetGameObject(), "");
    engine::Text* gold = Row(window, "GoldAddLabel", "金币加成");
    engine::Text* goldAfter = MakeLabel("GoldAddAffterLabel", gold->GetGameObject()->GetTransform()->Parent()->GetGameObject(), "");
    engine::Text* book = Row(window, "ExpBookAddLabel", "训练书加成");
    engine::Text* bookAfter = MakeLabel("ExpBookAddAffterLabel", book->GetGameObject()->GetTransform()->Parent()->GetGameObject(), "");
    engine::Text* crystal = Row(window, "CrystalAddLabel", "时空结晶加成");
    engine::Text* crystalAfter = MakeLabel("CrystalAddAffterLabel", crystal->GetGameObject()->GetTransform()->Parent()->GetGameObject(), "");
    engine::Text* engineTime = MakeLabel("SpeedEngineTimeLabel", window, "");
    engine::Text* remainGold = MakeLabel("RemainGoldLabel", window, "");
    engine::Text* remainBook = MakeLabel("RemainExpBookLabel", window, "");
    engine::Text* extraGold = MakeLabel("ExtraGoldLabel", window, "");
    engine::Text* extraBook = MakeLabel("ExtraExpBookLabel", window, "");
    engine::Text* start = MakeLabel("StartLocationLabel", window, "");
    engine::Button* back = MakeButton("ReturnBtn", window, Tr("返回"));
    engine::Button* confirm = MakeButton("ConfirmBtn", window, Tr("确认穿越"));
    window->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(4);
    // The fields have to be set before the panel's OnInit runs, as that is where the two buttons
    // are connected; a button still null then would do nothing when clicked.
    auto* panel = go->AddComponent<TimePortalConfirmPanel>();
    panel->m_CrystalNormalLabel = normal;
    panel->m_CountLabel = count;
    panel->m_SpaceTimeLevelLabel = level;
    panel->m_SpaceTimeLevelAffterLabel = levelAfter;
    panel->m_GoldAddLabel = gold;
    panel->m_GoldAddAffterLabel = goldAfter;
    panel->m_ExpBookAddLabel = book;
    panel->m_ExpBookAddAffterLabel = bookAfter;
    panel->m_CrystalAddLabel = crystal;
    panel->m_CrystalAddAffterLabel = crystalAfter;
    panel->m_SpeedEngineTimeLabel = engineTime;
    panel->m_RemainGoldLabel = remainGold;
    panel->m_RemainExpBookLabel = remainBook;
    panel->m_ExtraGoldLabel = extraGold;
    panel->m_ExtraExpBookLabel = extraBook;
    panel->m_StartLocationLabel = start;
    panel->m_ReturnBtn = back;
    panel->m_ConfirmBtn = confirm;
}

// TravelTimeline::Build creates the graphics, and the panel keeps pointers to them, from which it
// assembles a fresh timeline for each showing.
void BuildAnimation(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<TimePortalAnimationPanel>(parent);
    const TravelTimeline parts = TravelTimeline::Build(go);
    // Placed beside the end image, under the same parent, not inside the image itself.
    engine::Button* endButton = MakeButton("EndBtn", parts.endImage->GetGameObject()->Parent(), Tr("关闭"));
    auto* panel = go->AddComponent<TimePortalAnimationPanel>();
    panel->m_Bg = parts.background;
    panel->m_Portal = parts.portal;
    panel->m_PortalEffect = parts.portalEffect;
    // The travelling figures are spawned under this object when the panel initialises; without it
    // there would be none.
    panel->m_AnimsRoot = parts.animsRoot;
    panel->m_ParticleSystem = parts.particles;
    panel->m_EndImg = parts.endImage;
    panel->m_EndBtn = endButton;
}

}  // namespace

// Registers a builder that makes the portal's whole tree under the given root. No fields are set
// for TimePortalPanel here: it finds its labels, slider and travel button by name when it wakes.
void RegisterTimePortalContent() {
    RegisterPanelContent<TimePortalPanel>(
        [](GameObject* root) {
            GameObject* window = MakeWindow(root, {1200, 700});
            MakeLabel("Title", window, Tr("时空门"));
            Row(window, "SpaceTimeLevelLabel", "时空等级");
            MakeLabel("ExpLabel", window, "");
            // Shows the experience towards the next level, so the player cannot drag it.
            GameObject::CreateUI("Slider", window)->AddComponent<engine::Slider>()->SetInteractable(false);
            Row(window, "GoldAddLabel", "金币加成");
            Row(window, "ExpBookAddLabel", "训练书加成");
            Row(window, "CrystalAddLabel", "时空结晶加成");
            Row(window, "CrystalCountLabel", "未净化的时空结晶");
            MakeButton("TravelBtn", window, Tr("穿越"));
            // Closing needs no code in the panel, as the component on the button hides it.
            MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject()->AddComponent<HidePanelOnClick>();
            window->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8);
            // A child of the root and not of the window, which keeps the sub-panels out of the
            // window's vertical layout and lets them cover the whole screen area of the root.
            GameObject* subPanels = GameObject::CreateUI("SubPanels", root);
            subPanels->GetRectTransform()->StretchToParent();
            BuildConfirm(subPanels);
            BuildAnimation(subPanels);
            // Added last: the controller lists its children once, when it wakes.
            subPanels->AddComponent<UISubPanelController>();
        });
}

}  // namespace game
