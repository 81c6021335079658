// The combat lab's tree.
#include "game/roster/CombatLabPanel.hpp"

#include <string>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CareerAdditionPage.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/CareerRarityLevelupConfirmPanel.hpp"
#include "game/roster/CareerRarityPanel.hpp"
#include "game/roster/CombatLabLevelPage.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/roster/MemberDetailItem.hpp"
#include "game/roster/ReceiveCombatDataPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/TabSwitcher.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

using engine::GameObject;

// The argument record of the "member" call. The command is preset to "combatLab", so
// CareerLevelUpAsync fills in just the operation and the career.
struct CareerLevelUpParams {
    std::string command = "combatLab";
    std::string operation;
    Career career{};
};
// Lists the fields for reflection. A field added to the struct but not named here stays unknown to
// code that walks the described members.
BOOST_DESCRIBE_STRUCT(CareerLevelUpParams, (), (command, operation, career))

namespace {

// The count of images in a star row. BuildStars starts the row at a fixed -200, so a different
// count would also shift the row off centre.
constexpr int STAR_IMAGES = 10;

// Sets the anchored position and nothing else: size and anchors stay as the maker of the object
// left them.
void CombatLabPanelPlace(GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

// The label starts with empty text. It is returned so that a caller with a fixed caption can set
// it at once, as the level page does for its attribute captions.
engine::Text* LabelAt(const char* name, GameObject* parent, engine::Vector2 at) {
    engine::Text* label = MakeLabel(name, parent, "");
    CombatLabPanelPlace(label->GetGameObject(), at);
    return label;
}

// Stars sit 44 apart from -200: star 0 at -200, star 9 at 9 * 44 - 200 = 196. At 40 wide that
// leaves a gap of 4 between neighbours and a row about centred on `at`. They take no raycasts, so
// they don't catch touches.
void BuildStars(GameObject* parent, engine::Vector2 at) {
    GameObject* row = GameObject::CreateUI("StarIconRoot", parent);
    CombatLabPanelPlace(row, at);
    for (int i = 0; i < STAR_IMAGES; ++i) {
        GameObject* star = GameObject::CreateUI("Star" + std::to_string(i), row);
        star->GetRectTransform()->SetSizeDelta({40, 40});
        CombatLabPanelPlace(star, {static_cast<float>(i) * 44 - 200, 0});
        star->AddComponent<engine::Image>()->SetRaycastTarget(false);
    }
}

// Builds the page's children by name and adds the CareerAdditionPage component last, when the
// whole tree below it exists. The filter, the icons and the labels are tied to it by these names
// alone, so a name changed here must change wherever it is looked up.
void BuildAdditionPage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI("CareerAdditionPage", pages);
    page->GetRectTransform()->StretchToParent();
    GameObject::CreateUI("CareerIconImage", page)->AddComponent<engine::Image>()->SetRaycastTarget(false);
    CombatLabPanelPlace(MakeCareerFilter(page)->GetGameObject(), {-450, 320});
    LabelAt("LevelLabel", page, {0, 250});
    BuildStars(page, {0, 180});
    CombatLabPanelPlace(MakeButton("StarLevelButton", page, Tr("职业星级"))->GetGameObject(), {400, 180});
    LabelAt("HpMaxAddtionLabel", page, {-300, 60});
    LabelAt("DamageAdditionLabel", page, {300, 60});
    LabelAt("DamageReduceLabel", page, {-300, -20});
    LabelAt("DodgeAdditionLabel", page, {300, -20});
    LabelAt("ManualCostLabel", page, {-300, -140});
    CombatLabPanelPlace(GameObject::CreateUI("ProofIconImage", page), {200, -140});
    // CombatLabPanelPlace returns nothing, so the icon object is fetched again by name to receive
    // its image.
    page->Find("ProofIconImage")->AddComponent<engine::Image>()->SetRaycastTarget(false);
    LabelAt("ProofCostLabel", page, {300, -140});
    CombatLabPanelPlace(MakeButton("LevelUpButton", page, Tr("升级"))->GetGameObject(), {0, -260});
    page->AddComponent<CareerAdditionPage>();
}

// Current values stand at x -250 and their "Next" partners at x 250 on the same height, so the two
// read as a before and after pair. The panel object is made first, its window filled next, and the
// component added once everything is in place.
void BuildRarityPanel(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<CareerRarityPanel>(parent);
    GameObject* window = MakeWindow(go, {1100, 760});
    GameObject::CreateUI("CareerIcon", window)->AddComponent<engine::Image>()->SetRaycastTarget(false);
    LabelAt("TitleText", window, {0, 330});
    LabelAt("LevelText", window, {0, 280});
    BuildStars(window, {0, 220});
    LabelAt("HPAddition", window, {-250, 140});
    LabelAt("HPAdditionNext", window, {250, 140});
    LabelAt("AdditionTips", window, {0, 90});
    LabelAt("CareerPassive", window, {-250, 20});
    LabelAt("CareerPassiveNext", window, {250, 20});
    LabelAt("PassiveTips", window, {0, -30});
    // PromotePanel and FullPanel share one area of the window: the full label at -150 lies between
    // the promote rows at -120 and -180. They are separate objects so that each can be switched as
    // a whole.
    GameObject* promote = GameObject::CreateUI("PromotePanel", window);
    LabelAt("RequireLabLevelLabel", promote, {-250, -120});
    LabelAt("RequireLabLevel", promote, {250, -120});
    LabelAt("ManualCost", promote, {0, -180});
    GameObject* full = GameObject::CreateUI("FullPanel", window);
    LabelAt("Label", full, {0, -150})->SetText(Tr("已满级"));
    CombatLabPanelPlace(MakeButton("LevelupButton", window, Tr("升级"))->GetGameObject(), {0, -280});
    CombatLabPanelPlace(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {500, 330});
    go->AddComponent<CareerRarityPanel>();
}

// Follows the same order as BuildRarityPanel: object, window, content, component. Confirm and
// cancel mirror each other at x -150 and 150.
void BuildConfirmPanel(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<CareerRarityLevelupConfirmPanel>(parent);
    GameObject* window = MakeWindow(go, {700, 420});
    GameObject::CreateUI("CareerIcon", window)->AddComponent<engine::Image>()->SetRaycastTarget(false);
    LabelAt("LevelChangeText", window, {0, 100});
    LabelAt("NewAdditionText", window, {0, 30});
    CombatLabPanelPlace(MakeButton("ConfirmButton", window, Tr("确认"))->GetGameObject(), {-150, -130});
    CombatLabPanelPlace(MakeButton("CancelButton", window, Tr("取消"))->GetGameObject(), {150, -130});
    go->AddComponent<CareerRarityLevelupConfirmPanel>();
}

// The names used here are the ones CombatLabLevelPage looks for at init, such as "HpLabel" for
// m_HpLabel, so both sides have to be renamed together.
void BuildLevelPage(GameObject* pages) {
    GameObject* page = GameObject::CreateUI("CombatLabLevelPage", pages);
    page->GetRectTransform()->StretchToParent();
    LabelAt("LabLevelLabel", page, {0, 250});
    const std::pair<const char*, const char*> rows[] = {{"HpLabel", "生命值"},
                                                        {"PDmgLabel", "物理伤害"},
                                                        {"EDmgLabel", "能量伤害"},
                                                        {"PDefLabel", "物理防御"},
                                                        {"EDefLabel", "能量防御"}};
    // Five rows at a step of 60 take the heights 160, 100, 40, -20 and -80, which leaves -160 free
    // for the combat data count. A sixth row would land at -140, almost on top of it.
    float y = 160;
    for (const auto& [name, caption] : rows) {
        // The caption gets its own name, for example "HpLabelCaption", so that a search for
        // "HpLabel" finds the value label and not the caption. The temporary string lives until
        // the end of the statement, which covers the call.
        LabelAt((std::string(name) + "Caption").c_str(), page, {-150, y})->SetText(Tr(caption));
        LabelAt(name, page, {150, y});
        y -= 60;
    }
    LabelAt("CombatDataCountLabel", page, {0, -160});
    CombatLabPanelPlace(MakeButton("LevelUpButton", page, Tr("升级"))->GetGameObject(), {0, -260});
    page->AddComponent<CombatLabLevelPage>();
}

// The factory for one line of the receive panel: it returns a finished row, component included.
// The fixed size of 800 by 60 is what the vertical layout in BuildReceivePanel has to stack.
GameObject* MakeReceiveRow(GameObject* parent) {
    GameObject* row = GameObject::CreateUI("ReceiveCombatDataItem", parent);
    row->GetRectTransform()->SetSizeDelta({800, 60});
    GameObject* member = GameObject::CreateUI("MemberDetailItem", row);
    CombatLabPanelPlace(member, {-380, 0});
    MakeMemberDetailItem(member);
    LabelAt("NameLabel", row, {-250, 0});
    LabelAt("ItemLabel", row, {100, 0});
    LabelAt("CountLabel", row, {300, 0});
    row->AddComponent<ReceiveCombatDataItem>();
    return row;
}

void BuildReceivePanel(GameObject* parent) {
    GameObject* go = MakeSubPanelObject<ReceiveCombatDataPanel>(parent);
    go->AddComponent<engine::Image>();  // takes the touches meant for the panel below
    GameObject* window = MakeWindow(go, {1000, 700});
    LabelAt("TitleText", window, {0, 300})->SetText(Tr("作战数据"));
    GameObject* rows = GameObject::CreateUI("Rows", window);
    // With rows 60 high and a spacing of 10, six rows need 6 * 60 + 5 * 10 = 410 and fit into 450,
    // while seven need 480.
    rows->GetRectTransform()->SetSizeDelta({900, 450});
    rows->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10);
    // The spawner is given the factory function itself, not a built row.
    rows->AddComponent<ItemSpawner>(MakeReceiveRow);
    CombatLabPanelPlace(MakeButton("ReceiveButton", window, Tr("领取"))->GetGameObject(), {0, -280});
    go->AddComponent<ReceiveCombatDataPanel>();
}

// Builds the tree from the outside in, with each controller added after the objects it works on:
// the tab switcher after both tabs, the page controller after both pages, the sub-panel controller
// after the sub-panels. OnAwake finds the career tab by the path
// "Window/Pages/Tabs/CareerAdditionTab", so moving or renaming any step of that path leaves the
// tab without its lock.
void BuildCombatLab(GameObject* root) {
    GameObject* window = MakeWindow(root, {1600, 900});
    CombatLabPanelPlace(MakeLabel("Title", window, Tr("作战实验室"))->GetGameObject(), {0, 420});
    GameObject* pages = GameObject::CreateUI("Pages", window);
    pages->GetRectTransform()->StretchToParent();
    GameObject* bar = GameObject::CreateUI("Tabs", pages);
    CombatLabPanelPlace(bar, {-600, 420});
    auto* group = bar->AddComponent<engine::ToggleGroup>();
    // The career tab is made switched on and the level tab switched off, which agrees with the
    // shared group, where one toggle is on at a time.
    engine::Toggle* additionTab = MakeToggle("CareerAdditionTab", bar, Tr("职业增幅"), true);
    additionTab->SetGroup(group);
    additionTab->GetGameObject()->AddComponent<LockableUIItem>();
    engine::Toggle* levelTab = MakeToggle("LabLevelTab", bar, Tr("实验室等级"), false);
    CombatLabPanelPlace(levelTab->GetGameObject(), {260, 0});
    levelTab->SetGroup(group);
    bar->AddComponent<TabSwitcher>();
    BuildAdditionPage(pages);
    BuildLevelPage(pages);
    pages->AddComponent<UIPageController>();
    CombatLabPanelPlace(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {740, 420});
    window->Find("CloseButton")->AddComponent<HidePanelOnClick>();
    // The sub-panels hang on the root beside the window, not inside it, so they stretch over the
    // whole panel rather than over the 1600 by 900 window.
    GameObject* subPanels = GameObject::CreateUI("SubPanels", root);
    subPanels->GetRectTransform()->StretchToParent();
    BuildRarityPanel(subPanels);
    BuildConfirmPanel(subPanels);
    BuildReceivePanel(subPanels);
    subPanels->AddComponent<UISubPanelController>();
}

}  // namespace

// Sends the request, waits for the reply and reduces it to a bool. The reply's text payload isn't
// used, so a caller learns only whether the purchase went through and has to act on that itself.
engine::Task<bool> CombatLabPanel::CareerLevelUpAsync(const char* operation, Career career) {
    CareerLevelUpParams params;
    params.operation = operation;
    params.career = career;
    // A named task and record: no temporary lives across the wait.
    auto call = TcbUtil::CallFunctionAsync<std::string>("member", params, true, true);
    JsonResponse<std::string> response = co_await call;
    // A refusal without a message still goes to the hint panel, with an empty text.
    if (!response.succeed()) HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
    co_return response.succeed();
}

// The text explaining the lock is set once here, while the lock state itself is set on each show.
void CombatLabPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    if (GameObject* tab = GetGameObject()->Find("Window/Pages/Tabs/CareerAdditionTab"))
        m_CareerAdditionItem = tab->GetComponent<LockableUIItem>();
    if (m_CareerAdditionItem) m_CareerAdditionItem->SetLockedInfo(UnlockManager::GetUnlockDescription(UnlockType::职业增幅));
}

// The lock is checked again on each show, because the player may have met the unlock condition
// since the last one. A missing tab leaves m_CareerAdditionItem empty, and the check is then
// skipped.
void CombatLabPanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    if (CheckCombatDataReceivable()) ShowSubPanel<ReceiveCombatDataPanel>();
    if (m_CareerAdditionItem) m_CareerAdditionItem->SetIsLocked(UnlockManager::CheckIsLocked(UnlockType::职业增幅));
}

// Ties the builder to the panel type, so this has to run before the panel's content is needed.
void RegisterCombatLabContent() { RegisterPanelContent<CombatLabPanel>(BuildCombatLab); }

}  // namespace game
