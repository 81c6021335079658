/*
 * Shows one stage of a statistic's goal as a row with progress, rewards and a claim button.
 * SetData selects the stage and fills the parts that stay fixed, then Refresh draws the progress,
 * so SetData has to run first. A click starts ClaimAsync, which asks the cloud function and, on
 * success, applies the rewards locally, raises the stage counter in the game data and moves the
 * row on to that stage. A stage without a config leaves the row hidden.
 */
#include "game/progression/missions/AchievementItem.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/missions/AchievementConfig.hpp"
#include "game/progression/missions/AchievementManager.hpp"
#include "game/progression/missions/ActivityMissionPageTarget.hpp"
#include "game/roster/ItemSpawner.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// Used for the description as well as the slider label, so the goal reads the same in both.
constexpr int UNIT_DIGITS = 6;

struct ReceivedTargetMissionRewardsParam {
    std::string command = "receivedTargetMissionRewards";
    StatType statType{};
    int statValue = 0;
    int stage = 0;
};
BOOST_DESCRIBE_STRUCT(ReceivedTargetMissionRewardsParam, (), (command, statType, statValue, stage))

// The slider takes floats; a value past the goal only fills it.
float SliderValue(const BigInteger& value, int goal) {
    // The big number is compared before it is converted, so only values between zero and the goal
    // reach the cast, and those fit an int. With a goal of 1000, a value of 5000000000 gives 1000,
    // 250 gives 250 and -5 gives 0.
    if (value >= goal) return static_cast<float>(goal);
    return value <= 0 ? 0.0f : static_cast<float>(static_cast<int>(value));
}

}  // namespace

void AchievementItem::Awake() {
    engine::GameObject* go = GetGameObject();
    // A missing child leaves its reference empty, which is why the later uses test each part
    // first.
    auto find = [go]<class T>(const char* path, engine::Ref<T>& into) {
        if (engine::GameObject* child = go->Find(path)) into = child->GetComponent<T>();
    };
    find(DESCRIPTION_LABEL, m_DescriptionLabel);
    find(SLIDER, m_Slider);
    find(SLIDER_LABEL, m_SliderLabel);
    find(BUTTON, m_Btn);
    find((std::string(BUTTON) + "/Label").c_str(), m_BtnLabel);
    find(RED_DOT, m_RedDot);
    find(REWARDS, m_RewardItemSpawner);
    m_ReceiveImg = go->Find(RECEIVE_IMG);
    m_ReceiveBackgroundImg = go->Find(RECEIVE_BACKGROUND);
    // The click handler cannot wait for the claim, so the task is started and left to finish by
    // itself.
    if (m_Btn) m_Click = m_Btn->onClick.AddListener([this] { ClaimAsync().Forget(); });
}

void AchievementItem::SetParentPage(ActivityMissionPageTarget* page) { m_ParentPage = page; }

void AchievementItem::SetData(StatType statType, int stage) {
    m_StatType = statType;
    m_Stage = stage;
    m_Config = AchievementManager::GetAchievementConfig(statType, stage);
    // The old texts and rewards stay in place here; the next Refresh hides the row because the
    // config is null.
    if (!m_Config) return;
    if (m_DescriptionLabel)
        m_DescriptionLabel->SetText(StringExtensions::Translate(EnumName(statType)) + ":" +
                                    BigIntegerExtensions::ToUnitString(m_Config->statValue, UNIT_DIGITS));
    if (m_RewardItemSpawner) {
        m_RewardItemSpawner->Spawn(static_cast<int>(m_Config->rewards.size()), &m_RewardItems);
        // The rewards are indexed by the spawned items, so this relies on Spawn leaving no more
        // items in the list than it was asked for.
        for (std::size_t i = 0; i < m_RewardItems.size(); ++i) m_RewardItems[i]->SetReward(m_Config->rewards[i]);
    }
}

void AchievementItem::Refresh() {
    if (!m_Config) {
        // The dot is cleared along with the row, so it does not stay set from the stage shown
        // before.
        if (m_RedDot) m_RedDot->SetIsShow(false);
        GetGameObject()->SetActive(false);
        return;
    }
    // Needed because an earlier Refresh without a config may have deactivated the row.
    GetGameObject()->SetActive(true);
    const int goal = m_Config->statValue;
    const BigInteger current = AchievementManager::GetCurrentStatValue(m_StatType);
    // Meeting the goal exactly is enough: with a goal of 100, a value of 99 is still in progress
    // and 100 can be claimed.
    const bool reached = current >= goal;
    if (m_Slider) {
        // The range is set before the value, so the value is placed against this stage's goal and
        // not the previous one's.
        m_Slider->SetMinValue(0);
        m_Slider->SetMaxValue(static_cast<float>(goal));
        m_Slider->SetValue(SliderValue(current, goal));
    }
    if (m_BtnLabel) m_BtnLabel->SetText(StringExtensions::Translate(reached ? "领取" : "进行中"));
    if (m_ReceiveImg) m_ReceiveImg->SetActive(reached);
    if (m_ReceiveBackgroundImg) m_ReceiveBackgroundImg->SetActive(reached);
    if (m_RedDot) m_RedDot->SetIsShow(reached);
    // Claimable rows move to the front of the list. When several are refreshed in turn, the last
    // of them ends up first; rows still in progress are not moved.
    if (reached) GetGameObject()->SetAsFirstSibling();
    if (m_SliderLabel)
        m_SliderLabel->SetText(BigIntegerExtensions::ToUnitString(current, UNIT_DIGITS) + "/" +
                               BigIntegerExtensions::ToUnitString(goal, UNIT_DIGITS));
}

engine::Task<void> AchievementItem::ClaimAsync() {
    if (!m_Config) co_return;
    // The local copy keeps this stage's config alive across the await, even if SetData puts
    // another one into the member meanwhile. The type, stage and game data below are held for the
    // same reason.
    const std::shared_ptr<AchievementConfig> config = m_Config;
    // Progress is checked locally first, so an early tap gives a hint without a request.
    if (AchievementManager::GetCurrentStatValue(m_StatType) < config->statValue) {
        HintMessagePanel::Show(StringExtensions::Translate("目标任务进行中"), HintLevel::Info);
        co_return;
    }
    const StatType type = m_StatType;
    const int stage = m_Stage;
    const std::shared_ptr<GameData> state = GameData::current;
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(
        "data", ReceivedTargetMissionRewardsParam{.statType = type, .statValue = config->statValue, .stage = stage},
        true, true);
    JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // If the game data was replaced while the call was running, the reply belongs to the old state
    // and must not be applied to the new one.
    if (!state || state != GameData::current) co_return;
    Reward::ApplyLocal(config->rewards, &reply.data, false);
    // The count of claimed stages doubles as the index of the next one: claiming with 2 on record
    // makes it 3, and SetData then loads stage 3.
    int& claimedStages = state->flags.achievementStageDict[type];
    claimedStages += 1;
    SetData(type, claimedStages);
    // With a parent page the redraw is left to the page; a row on its own redraws itself.
    if (m_ParentPage) m_ParentPage->Refresh();
    else Refresh();
}

engine::GameObject* AchievementItem::Create(engine::GameObject* parent) {
    using engine::GameObject;
    GameObject* row = GameObject::CreateUI("AchievementItem", parent);
    row->GetRectTransform()->SetSizeDelta({1000, 110});
    auto at = [](GameObject* go, float x, float y) { go->GetRectTransform()->SetAnchoredPosition({x, y}); };
    at(MakeLabel(DESCRIPTION_LABEL, row, "")->GetGameObject(), -250, 30);
    GameObject* slider = GameObject::CreateUI(SLIDER, row);
    slider->GetRectTransform()->SetSizeDelta({400, 20});
    at(slider, -250, -20);
    // The slider only displays progress, so the player cannot drag it.
    slider->AddComponent<engine::Slider>()->SetInteractable(false);
    at(MakeLabel(SLIDER_LABEL, row, "")->GetGameObject(), 20, -20);
    GameObject* rewards = GameObject::CreateUI(REWARDS, row);
    at(rewards, 180, 0);
    rewards->AddComponent<ItemSpawner>([](GameObject* p) { return RewardItem::Create(p)->GetGameObject(); });
    GameObject* receiveBackground = GameObject::CreateUI(RECEIVE_BACKGROUND, row);
    receiveBackground->AddComponent<engine::Image>()->SetRaycastTarget(false);
    receiveBackground->SetActive(false);
    engine::Button* button = MakeButton(BUTTON, row, "");
    button->GetRectTransform()->SetSizeDelta({200, 80});
    at(button->GetGameObject(), 400, 0);
    GameObject* receive = MakeLabel(RECEIVE_IMG, row, "✓")->GetGameObject();
    at(receive, 280, 0);
    // Hidden, like its background, until Refresh finds the goal reached.
    receive->SetActive(false);
    GameObject* dot = GameObject::CreateUI(RED_DOT, row);
    at(dot, 490, 35);
    engine::Text* mark = MakeLabel("Dot", dot, "●");
    dot->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
    // Added last because Awake looks the children up by name and needs them in place.
    row->AddComponent<AchievementItem>();
    return row;
}

}  // namespace game
