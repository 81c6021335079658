/*
 * Shows one level's rebate row and runs its claim. Init stores the config and binds the button,
 * Refresh works out the state from the cleared level and the two received lists, and SetState
 * draws it. A claim sends the row's index, writes it into the list that the state at the press
 * points to, redraws the row and then pays the badges. A row with both rewards therefore takes two
 * presses, going from 可领取 through 继续领取 to 已领取.
 */
#include "game/shop/welfare/WelfareLevelItem.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/text/Format.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/WelfareLevelConfig.hpp"
#include "game/data/reward/CurrencyReceivedPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/shop/WelfarePanel.hpp"
#include "game/shop/welfare/WelfareLeastPages.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPanelBaseWithExtra.hpp"

namespace game {

namespace {

// One command serves both rewards: the request carries only the row's index, and the choice
// between normal and pass is made again on this side once the reply is in.
struct WelfareLevelClaimParam {
    std::string command = "getLevelPassedReward";
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(WelfareLevelClaimParam, (), (command, index))

bool WelfareLevelItemHas(const std::vector<int>& list, int index) {
    return std::find(list.begin(), list.end(), index) != list.end();
}

}  // namespace

const char* WelfareLevelItem::StateName(State state) {
    switch (state) {
        case State::无法领取: return "无法领取";
        case State::可领取: return "可领取";
        case State::继续领取: return "继续领取";
        case State::已领取: return "已领取";
    }
    return "";
}

// A row with a normal reward offers it first; a row without one only its pass reward.
WelfareLevelItem::State WelfareLevelItem::ComputeState(const WelfareLevelConfig& config) {
    // Missing game data reads the same as a level that is not cleared, so the row stays closed.
    if (!GameData::current || !DataBridge::CheckLevelFinished(config.chapter, config.level)) return State::无法领取;
    const FlagCollection& flags = GameData::current->flags;
    const bool pass = WelfareLevelItemHas(flags.levelPassRewardReceived, config.index);
    // The normal reward is tested before the pass list, so an unreceived one keeps the row at 可领取
    // whatever the pass list holds. With normalCount 10, an index in neither list gives 可领取, in
    // the normal list only 继续领取, and in both 已领取.
    if (config.normalCount > 0 && !WelfareLevelItemHas(flags.levelNormalRewardReceived, config.index)) return State::可领取;
    if (pass) return State::已领取;
    // With normalCount 0 there is no first step to continue from, so the pass reward is offered as
    // 可领取 and the row never shows 继续领取.
    return config.normalCount > 0 ? State::继续领取 : State::可领取;
}

void WelfareLevelItem::Init(std::shared_ptr<const WelfareLevelConfig> config) {
    m_Config = std::move(config);
    // Bound once, so calling Init again on a reused row does not make one press claim twice. The
    // handler reads m_Config at the press and so follows the newest config.
    if (!m_GetListener.IsActive() && m_GetBtn) m_GetListener = m_GetBtn->onClick.AddListener([this] { OnGetBtnClick(); });
    if (!m_Config) return;
    if (m_LevelLabel) m_LevelLabel->SetText(engine::text::Format("{0}-{1}", m_Config->chapter, m_Config->level));
    if (m_NormalLabel) m_NormalLabel->SetText(std::to_string(m_Config->normalCount));
    if (m_PassLabel) m_PassLabel->SetText(std::to_string(m_Config->passCount));
    if (m_NormalObject) m_NormalObject->SetActive(m_Config->normalCount > 0);
}

void WelfareLevelItem::Refresh() {
    if (m_Config) SetState(ComputeState(*m_Config));
}

void WelfareLevelItem::SetState(State state) {
    m_State = state;
    // The button and the red dot share this flag, so a dot is shown exactly when a press can claim
    // something.
    const bool open = state == State::可领取 || state == State::继续领取;
    if (m_GetBtn) m_GetBtn->SetInteractable(open);
    if (m_GetBtnLabel) m_GetBtnLabel->SetText(StringExtensions::Translate(StateName(state)));
    if (m_RedDot) m_RedDot->SetActive(open);
    // 继续领取 is reached only after the normal reward was received, so its mark shows in that state
    // as well as in the last one.
    if (m_NormalGotObject) m_NormalGotObject->SetActive(state == State::继续领取 || state == State::已领取);
    if (m_PassGotObject) m_PassGotObject->SetActive(state == State::已领取);
}

void WelfareLevelItem::OnGetBtnClick() {
    engine::Task<void> claim = OnGetBtnClickAsync();
    claim.Forget();
}

engine::Task<void> WelfareLevelItem::OnGetBtnClickAsync() {
    // m_IsOperating is set before the first wait, so a second press while the request runs ends
    // here. The state check repeats what the disabled button expresses, for callers that start the
    // claim directly.
    if (m_IsOperating || !m_Config || m_State == State::无法领取 || m_State == State::已领取) co_return;
    m_IsOperating = true;
    // The config and state are copied before the wait, because Init or Refresh may change the
    // members while the request is under way, and the reply belongs to the row as it was when
    // pressed.
    const std::shared_ptr<const WelfareLevelConfig> config = m_Config;
    const State was = m_State;
    engine::Task<JsonResponse<int>> call =
        TcbUtil::CallFunctionAsync<int>("data", WelfareLevelClaimParam{.index = config->index}, true, true);
    const JsonResponse<int> reply = co_await std::move(call);
    if (!reply.succeed()) {
        // Nothing is written to the lists on failure, and the flag is released so that the player
        // can press again.
        HintMessagePanel::Error(StringExtensions::Translate("领取失败：") + reply.msg.value_or(""));
        m_IsOperating = false;
        co_return;
    }
    // 可领取 covers two cases, told apart by normalCount. With normalCount 0 and passCount 30 this is
    // false, so 30 badges are paid and the index goes to the pass list.
    const bool normal = was == State::可领取 && config->normalCount != 0;
    const int amount = normal ? config->normalCount : config->passCount;
    if (GameData::current) {
        std::vector<int>& list =
            normal ? GameData::current->flags.levelNormalRewardReceived : GameData::current->flags.levelPassRewardReceived;
        // The list may have gained the index during the wait, so it is looked up first to keep
        // entries unique; stage progress is judged by the lists' counts.
        if (!WelfareLevelItemHas(list, config->index)) list.push_back(config->index);
    }
    // This must follow the list update, since ComputeState reads the lists to move the row on.
    Refresh();
    engine::Task<CurrencyReceivedPanel*> show = UIManager::ShowAsync<CurrencyReceivedPanel>(true);
    CurrencyReceivedPanel* popup = co_await std::move(show);
    // The popup credits the badges; without it they are credited here.
    if (popup) popup->SetContent(CurrencyType::雪狐徽章, amount);
    else DataBridge::AddSnowFoxBadge(amount, true);
    // The panel is looked up only now, as it may have closed while the popup was loading. Its page
    // is refreshed too, because this claim may have completed the current stage.
    if (WelfarePanel* panel = UIManager::FindPanel<WelfarePanel>()) {
        panel->Refresh();
        if (WelfarePageLevel* page = panel->GetPage<WelfarePageLevel>()) page->Refresh();
    }
    MainViewPanel::RefreshWelfareRedDot();
    // Released last, so the row takes no new claim until the badges and the red dots have been
    // dealt with.
    m_IsOperating = false;
}

WelfareLevelItem* WelfareLevelItem::Create(engine::GameObject* parent, int number) {
    engine::GameObject* go = engine::GameObject::CreateUI("WelfareLevelItem" + std::to_string(number), parent);
    go->GetRectTransform()->SetSizeDelta({1000, 100});
    // Rows 0, 1 and 2 sit at y = 160, 40 and -80, which leaves a gap of 20 between rows 100 high.
    go->GetRectTransform()->SetAnchoredPosition({0, 160.0f - 120.0f * static_cast<float>(number)});
    engine::Text* level = MakeLabel("LevelLabel", go, "");
    level->GetRectTransform()->SetAnchoredPosition({-400, 0});
    engine::GameObject* normal = engine::GameObject::CreateUI("Normal", go);
    normal->GetRectTransform()->SetAnchoredPosition({-150, 0});
    engine::Text* normalCount = MakeLabel("NormalLabel", normal, "");
    engine::GameObject* normalGot = MakeLabel("NormalGot", normal, StringExtensions::Translate("已领取"))->GetGameObject();
    normalGot->SetActive(false);
    engine::GameObject* pass = engine::GameObject::CreateUI("Pass", go);
    pass->GetRectTransform()->SetAnchoredPosition({100, 0});
    engine::Text* passCount = MakeLabel("PassLabel", pass, "");
    engine::GameObject* passGot = MakeLabel("PassGot", pass, StringExtensions::Translate("已领取"))->GetGameObject();
    passGot->SetActive(false);
    engine::Button* get = MakeButton(GET_BUTTON, go, "");
    get->GetRectTransform()->SetAnchoredPosition({380, 0});
    engine::GameObject* dot = MakeLabel("RedDot", get->GetGameObject(), "●")->GetGameObject();
    dot->SetActive(false);
    auto* item = go->AddComponent<WelfareLevelItem>();
    item->m_LevelLabel = level;
    item->m_NormalObject = normal;
    item->m_NormalLabel = normalCount;
    item->m_NormalGotObject = normalGot;
    item->m_PassLabel = passCount;
    item->m_PassGotObject = passGot;
    item->m_GetBtn = get;
    if (engine::GameObject* label = get->GetGameObject()->FindChild("Label")) item->m_GetBtnLabel = label->GetComponent<engine::Text>();
    item->m_RedDot = dot;
    return item;
}

}  // namespace game
