/*
 * Lets the player type a new regiment name and confirm it for a badge price. OnInit builds the
 * controls and listeners once, and OnShow resets them to the current name and badge count at each
 * showing. A confirmation runs through the badge check, the name check and the backend call in
 * that order, and each can end it with nothing changed. Only after success are the shared regiment
 * name, the hub and the badge count updated.
 */
#include "game/regiment/RegimentRenamePanel.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentBuildPanel.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// The defaults select the backend operation and the caller fills in newName alone.
struct RegimentRenameParams {
    std::string command = "regiment";
    std::string operation = "modifyInfo";
    std::string action = "name";
    std::string newName;
};
// Reflection sees only the members listed here, so a new field has to be added to this list as
// well as to the struct.
BOOST_DESCRIBE_STRUCT(RegimentRenameParams, (), (command, operation, action, newName))

constexpr engine::Color REGIMENT_RENAME_SHORT_COLOR = {1, 0, 0, 1};
constexpr engine::Color REGIMENT_RENAME_ENOUGH_COLOR = {1, 1, 1, 1};

// Empty while no regiment is loaded, so callers need no null check.
std::string RegimentRenameCurrentName() { return RegimentPanel::regimentInfo ? RegimentPanel::regimentInfo->name : std::string(); }

}  // namespace

void RegimentRenamePanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    engine::GameObject* window = go->FindChild("Window");
    // An existing window is reused, and one is made only when the object has none.
    if (!window) window = MakeWindow(go, {900, 500});
    m_NameInput = MakeInputField("NameInput", window);
    m_NameInput->GetRectTransform()->SetAnchoredPosition({0, 60});
    MakeLabel("CostCaption", window, Tr("雪狐徽章"))->GetRectTransform()->SetAnchoredPosition({-100, -40});
    m_CostLabel = MakeLabel("CostLabel", window, std::to_string(RENAME_COST));
    m_CostLabel->GetRectTransform()->SetAnchoredPosition({60, -40});
    m_ConfirmButton = MakeButton("ConfirmButton", window, Tr("确认"));
    m_ConfirmButton->GetRectTransform()->SetAnchoredPosition({0, -140});
    // Compares with the name at the moment of typing, not at opening. Typing a letter enables the
    // button, and deleting it again disables it.
    m_InputChanged = m_NameInput->onValueChanged.AddListener(
        [this](const std::string& text) { m_ConfirmButton->SetInteractable(text != RegimentRenameCurrentName()); });
    m_ConfirmClick = m_ConfirmButton->onClick.AddListener([this] { OnConfirmButtonClick().Forget(); });
}

void RegimentRenamePanel::OnShow() {
    const int badges = DataBridge::snowFoxBadge.Value();
    // With a price of 200, 199 badges show it in red and 200 in white. The colour is set once per
    // showing.
    m_CostLabel->SetColor(badges < RENAME_COST ? REGIMENT_RENAME_SHORT_COLOR : REGIMENT_RENAME_ENOUGH_COLOR);
    m_NameInput->SetTextWithoutNotify(RegimentRenameCurrentName());
    // The text above was set without notifying, so the listener has not run and the button must be
    // disabled by hand.
    m_ConfirmButton->SetInteractable(false);
}

engine::Task<void> RegimentRenamePanel::OnConfirmButtonClick() {
    co_await engine::BindTo(this);
    if (!DataBridge::CheckSnowFoxBadge(RENAME_COST)) co_return;
    auto check = RegimentPanel::CheckNewNameAsync(m_NameInput->GetText());
    const std::optional<std::string> checked = co_await check;
    if (!checked) co_return;
    const std::string& name = *checked;
    // Sends the checked name, not the raw input. The same string is stored locally below, so both
    // sides hold the same text.
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("data", RegimentRenameParams{.newName = name}, true, true);
    JsonResponse<JsonTree> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Error(reply.msg.value_or(""));
        co_return;
    }
    if (RegimentPanel::regimentInfo) RegimentPanel::regimentInfo->name = name;
    Hide();
    // The shared name is already changed by now, so the hub and the info page redraw with the new
    // one.
    if (RegimentPanel* hub = parentPanel()) {
        hub->Refresh();
        RegimentBuildRefreshInfoPage(hub);
    }
    DataBridge::UseSnowFoxBadge(RENAME_COST);
    HintMessagePanel::Info(reply.msg.value_or(""));
}

}  // namespace game
