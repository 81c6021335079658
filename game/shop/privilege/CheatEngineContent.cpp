// The privilege hub's tree: a window of eight privilege buttons and the confirm sub-panel.
#include <string>

#include <boost/describe/enum_to_string.hpp>

#include "game/shop/privilege/CheatEnginePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

using engine::GameObject;

void CheatEngineContentPlace(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// OnInit of the confirm panel finds these labels and the button by name under the window, so the
// names must stay in step. Their texts start empty because RefreshPanel fills them for the chosen
// privilege.
void CheatEngineContentConfirm(GameObject* window) {
    GameObject* sub = MakeSubPanelObject<CheatEngineConfirmPanel>(window);
    GameObject* inner = MakeWindow(sub, {800, 500});
    CheatEngineContentPlace(MakeLabel("TitleLabel", inner, "")->GetGameObject(), {0, 200});
    CheatEngineContentPlace(MakeLabel("ContentLabel", inner, "")->GetGameObject(), {0, 40});
    CheatEngineContentPlace(MakeButton("ConfirmButton", inner, "")->GetGameObject(), {0, -180});
    GameObject* close = MakeButton("CloseButton", inner, Tr("关闭"))->GetGameObject();
    CheatEngineContentPlace(close, {360, 200});
    close->AddComponent<HideSubPanelOnClick>();
    // Added after the children, so they exist whenever the component looks for them.
    sub->AddComponent<CheatEngineConfirmPanel>();
}

void CheatEngineContentBuild(GameObject* root) {
    GameObject* window = MakeWindow(root, {1400, 800});
    CheatEngineContentPlace(MakeLabel("Title", window, Tr("特权"))->GetGameObject(), {0, 360});
    GameObject* close = MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject();
    CheatEngineContentPlace(close, {640, 360});
    close->AddComponent<HidePanelOnClick>();
    GameObject* buttons = GameObject::CreateUI("Buttons", window);
    // Relies on the privilege enum running from 0 to 7 without gaps, as the number is cast
    // straight to a type.
    for (int i = 0; i < 8; ++i) {
        const auto type = static_cast<CheatEnginePrivilegeType>(i);
        // The enum name serves as object name and as translation key; CheatEnginePanel::OnAwake
        // searches for the buttons under the same name.
        const std::string name = boost::describe::enum_to_string(type, "");
        // Two rows of four: i = 5 falls in column 1 of the second row, at x = -450 + 300 = -150
        // and y = -120.
        CheatEngineContentPlace(MakeButton(name, buttons, Tr(name))->GetGameObject(),
                                {-450.0f + 300.0f * static_cast<float>(i % 4), i < 4 ? 120.0f : -120.0f});
    }
    CheatEngineContentConfirm(window);
}

}  // namespace

CheatEngineEntry* BuildCheatEngineEntry(GameObject* parent) {
    engine::Button* button = MakeButton("CheatEngineEntry", parent, Tr("特权"));
    GameObject* dot = MakeLabel("RedDot", button->GetGameObject(), "●")->GetGameObject();
    dot->SetActive(false);
    auto* entry = button->GetGameObject()->AddComponent<CheatEngineEntry>();
    // The entry switches its dots through this list, so a dot that isn't added here stays hidden.
    entry->m_EntryRedDots.emplace_back(dot);
    return entry;
}

void RegisterCheatEngineContent() { RegisterPanelContent<CheatEnginePanel>(CheatEngineContentBuild); }

}  // namespace game
