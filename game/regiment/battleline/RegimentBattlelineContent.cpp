// The battle line's tree: three monster toggles over their figure anchors, the bonus, the rewards,
// the attempts with their cost, the two buttons and the clear-raid confirmation.
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/regiment/battleline/RegimentBattlelinePanel.hpp"
#include "game/regiment/battleline/RegimentBattlelineRewardItem.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// Positions are offsets from the parent's anchor, so moving a container such as Monsters or
// Rewards moves everything under it.
void RegimentBattlelineContentPlace(engine::GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

}  // namespace

// Builds all widgets first and attaches the panel component last, handing it the pointers gathered
// on the way. OnInit and the refresh methods skip references that are not set, so a widget left
// out of the final assignments raises no error: it simply never reacts or updates.
void BuildRegimentBattlelinePanel(engine::GameObject* subPanels) {
    engine::GameObject* go = MakeSubPanelObject<RegimentBattlelinePanel>(subPanels);
    engine::GameObject* window = MakeWindow(go, {1400, 800});
    RegimentBattlelineContentPlace(MakeLabel("Title", window, Tr("战线推进"))->GetGameObject(), {0, 360});
    engine::Button* close = MakeButton("CloseButton", window, Tr("关闭"));
    RegimentBattlelineContentPlace(close->GetGameObject(), {640, 360});
    // Closing is handled by this component alone; the panel keeps no pointer to the button.
    close->GetGameObject()->AddComponent<HideSubPanelOnClick>();

    engine::GameObject* monsters = engine::GameObject::CreateUI("Monsters", window);
    RegimentBattlelineContentPlace(monsters, {0, 160});
    std::array<engine::Toggle*, 3> toggles{};
    std::array<engine::GameObject*, 3> roots{};
    // One shared group ties the three toggles together as alternatives. Toggle 0 is built as on,
    // but each showing sets the toggles again from currentMonsterIndex.
    auto* group = monsters->AddComponent<engine::ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        // Object names count from 0 and captions from 1, so MonsterToggle0 reads 目标1.
        engine::Toggle* toggle = MakeToggle("MonsterToggle" + std::to_string(i), monsters, Tr("目标") + std::to_string(i + 1), i == 0);
        // Spreads the toggles evenly around the centre: x is -400, 0 and 400 for i = 0, 1 and 2.
        RegimentBattlelineContentPlace(toggle->GetGameObject(), {-400.0f + 400.0f * static_cast<float>(i), 0});
        toggle->SetGroup(group);
        toggles[static_cast<std::size_t>(i)] = toggle;
        // The figure's anchor is a sibling of the toggle, not its child, because the panel rotates
        // the toggle's object and a child would turn with it. It shares the toggle's x and sits
        // 100 higher.
        engine::GameObject* root = engine::GameObject::CreateUI("MonsterRoot" + std::to_string(i), monsters);
        RegimentBattlelineContentPlace(root, {-400.0f + 400.0f * static_cast<float>(i), 100});
        roots[static_cast<std::size_t>(i)] = root;
    }
    engine::Text* addition = MakeLabel("AdditionLabel", window, "");
    RegimentBattlelineContentPlace(addition->GetGameObject(), {0, 40});
    engine::GameObject* rewards = engine::GameObject::CreateUI("Rewards", window);
    RegimentBattlelineContentPlace(rewards, {0, -60});
    std::vector<RegimentBattlelineRewardItem*> cells;
    for (int i = 0; i < RegimentBattlelinePanel::REWARD_CELLS; ++i) {
        cells.push_back(RegimentBattlelineRewardItem::Create(rewards, "RewardItem" + std::to_string(i)));
        // Four cells come to x = -240, -80, 80 and 240, centred on the container. A different
        // REWARD_CELLS needs a different start offset to stay centred.
        RegimentBattlelineContentPlace(cells.back()->GetGameObject(), {-240.0f + 160.0f * static_cast<float>(i), 0});
    }
    engine::Text* rest = MakeLabel("RestCountLabel", window, "");
    RegimentBattlelineContentPlace(rest->GetGameObject(), {-300, -180});
    engine::Text* free = MakeLabel("FreeTips", window, Tr("本次免费"));
    RegimentBattlelineContentPlace(free->GetGameObject(), {0, -180});
    // Caption and amount share one object, so RefreshChallengeCount can show or hide both with a
    // single call.
    engine::GameObject* cost = engine::GameObject::CreateUI("SnowFoxBadgeObject", window);
    RegimentBattlelineContentPlace(cost, {0, -230});
    MakeLabel("Caption", cost, Tr("雪狐徽章"));
    engine::Text* costText = MakeLabel("SnowFoxBadgeText", cost, "0");
    engine::Button* challenge = MakeButton("ChallengeButton", window, Tr("挑战"));
    RegimentBattlelineContentPlace(challenge->GetGameObject(), {300, -300});
    engine::Button* raid = MakeButton("ClearRaidButton", window, Tr("扫荡"));
    RegimentBattlelineContentPlace(raid->GetGameObject(), {-300, -300});

    // Parented to the panel's root rather than to the window, so stretching covers the whole
    // sub-panel and not just the 1400 x 800 window.
    engine::GameObject* confirmGo = engine::GameObject::CreateUI("ClearRaidConfirmPanel", go);
    confirmGo->GetRectTransform()->StretchToParent();
    engine::GameObject* confirmWindow = MakeWindow(confirmGo, {700, 400});
    MakeLabel("Content", confirmWindow, Tr("是否扫荡该目标？"));
    engine::GameObject* confirmCost = engine::GameObject::CreateUI("Cost", confirmWindow);
    MakeLabel("Caption", confirmCost, Tr("雪狐徽章"));
    // A second cost label; RefreshChallengeCount writes the same amount here and to the one in the
    // main window.
    engine::Text* confirmCostText = MakeLabel("SnowFoxBadgeConfirmText", confirmCost, "0");
    engine::Button* yes = MakeButton("ConfirmButton", confirmWindow, Tr("确认"));
    RegimentBattlelineContentPlace(yes->GetGameObject(), {150, -150});
    engine::Button* no = MakeButton("CancelButton", confirmWindow, Tr("取消"));
    RegimentBattlelineContentPlace(no->GetGameObject(), {-150, -150});
    auto* confirm = confirmGo->AddComponent<RegimentBattlelineClearRaidConfirmPanel>();
    // Both buttons must be set before the confirmation wakes or is first shown, since its wiring
    // runs only once.
    confirm->m_ConfirmButton = yes;
    confirm->m_CancelButton = no;

    // Wired before it wakes: the sub-panel wakes when first shown.
    auto* panel = go->AddComponent<RegimentBattlelinePanel>();
    // Position i means the same monster in the toggles, the roots and the backend's list, so the
    // three must keep one order.
    for (std::size_t i = 0; i < 3; ++i) {
        panel->m_MonsterToggles[i] = toggles[i];
        panel->m_MonsterRoots[i] = roots[i];
    }
    panel->m_ChallangeButton = challenge;
    panel->m_ClearRaidButton = raid;
    panel->m_AdditionLabel = addition;
    panel->m_RestCountLable = rest;
    panel->m_SnowFoxBadgeText = costText;
    panel->m_SnowFoxBadgeConfirmText = confirmCostText;
    panel->m_FreeTips = free->GetGameObject();
    panel->m_SnowFoxBadgeObject = cost;
    panel->m_RewardItemSpawner = rewards;
    panel->m_RewardItems = cells;
    panel->m_ClearRaidConfirmPanel = confirm;
}

}  // namespace game
