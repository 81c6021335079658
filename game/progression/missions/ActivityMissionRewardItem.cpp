/*
 * Runs a reward box: it shows one of three states, claims the reward through the server and
 * otherwise previews the contents. The page calls SetConfig once and later SetState with the state
 * it worked out; OnClick acts on that stored state. A claim records the box index in the game data
 * before refreshing the page, so the new state comes back through the page instead of being set
 * here. Create builds the child tree whose names Awake looks up.
 */
#include "game/progression/missions/ActivityMissionRewardItem.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "game/data/GameData.hpp"
#include "game/data/config/ActivityMissionRewardConfig.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/CommanderMissionCell.hpp"
#include "game/progression/missions/ActivityMissionPage.hpp"
#include "game/progression/missions/ActivityMissionPanel.hpp"
#include "game/progression/missions/ActivityRewardPanel.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

struct ReceivedActivityMissionRewardsParam {
    std::string command = "receivedActivityMissionRewards";
    MissionRaceType raceType{};
    int index = 0;
};
// Lists the fields for reflection; a field added to the struct must be named here too.
BOOST_DESCRIBE_STRUCT(ReceivedActivityMissionRewardsParam, (), (command, raceType, index))

// Sprites 0 and 1 of an ordinary box, 2 and 3 of the last: unclaimed, then claimed.
constexpr const char* BOX_SPRITES[4] = {"ActivityBox_0", "ActivityBox_1", "ActivityBox_2", "ActivityBox_3"};

// Gives null when the child or its image component is missing, and callers check for that.
engine::Image* ImageAt(engine::GameObject* go, const char* name) {
    engine::GameObject* child = go->Find(name);
    return child ? child->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void ActivityMissionRewardItem::Awake() {
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* b = go->Find(BUTTON)) m_Btn = b->GetComponent<engine::Button>();
    m_CantGetImg = ImageAt(go, CANT_GET);
    m_CanGetImg = ImageAt(go, CAN_GET);
    m_GotImg = ImageAt(go, GOT);
    if (engine::GameObject* l = go->Find(ACTIVITY_LABEL)) m_ActivityLabel = l->GetComponent<engine::Text>();
    if (engine::GameObject* d = go->Find(RED_DOT)) m_RedDot = d->GetComponent<RedDot>();
    if (m_Btn) m_Click = m_Btn->onClick.AddListener([this] { OnClick(); });
}

// Looks the panel up on first need and keeps it. A failed lookup returns null and is tried again
// on the next call.
ActivityMissionPanel* ActivityMissionRewardItem::panel() {
    if (!m_Panel) m_Panel = UIManager::FindPanel<ActivityMissionPanel>();
    return m_Panel.Get();
}

void ActivityMissionRewardItem::SetConfig(std::shared_ptr<ActivityMissionRewardConfig> config, int index, bool isLast,
                                          ActivityMissionPageBase* page) {
    m_Config = std::move(config);
    m_Index = index;
    m_IsLastConfig = isLast;
    m_ParentPage = page;
    if (m_ActivityLabel && m_Config) m_ActivityLabel->SetText(std::to_string(m_Config->activity));
    // Picks the sprite pair. An ordinary box uses sprite 0 for both unclaimed images and 1 for the
    // claimed one; the last box uses 2 and 3.
    const int first = isLast ? 2 : 0;
    for (engine::Image* image : {m_CantGetImg.Get(), m_CanGetImg.Get(), m_GotImg.Get()}) {
        if (!image) continue;
        if (isLast) image->GetGameObject()->GetTransform()->SetLocalScale({LAST_SCALE, LAST_SCALE, LAST_SCALE});
        image->SetSprite(BOX_SPRITES[first + (image == m_GotImg.Get() ? 1 : 0)]);
    }
    // Re-applies the current state so that images and dot agree with it; on a new box that is
    // CantGet until the page's refresh decides otherwise.
    SetState(m_ItemState);
}

// The images exclude each other, so exactly one state shows, and the dot accompanies CanGet alone.
// The caller's state is taken as given, without comparing points.
void ActivityMissionRewardItem::SetState(ItemState state) {
    m_ItemState = state;
    if (m_RedDot) m_RedDot->SetIsShow(state == ItemState::CanGet);
    if (m_CantGetImg) m_CantGetImg->GetGameObject()->SetActive(state == ItemState::CantGet);
    if (m_CanGetImg) m_CanGetImg->GetGameObject()->SetActive(state == ItemState::CanGet);
    if (m_GotImg) m_GotImg->GetGameObject()->SetActive(state == ItemState::Got);
}

// A claimable box starts the claim. In the other two states the reward sub-panel opens, with a
// flag telling whether the box is already claimed.
void ActivityMissionRewardItem::OnClick() {
    if (!m_Config) return;
    if (m_ItemState == ItemState::CanGet) {
        ClaimAsync().Forget();
        return;
    }
    if (ActivityMissionPanel* owner = panel())
        if (ActivityRewardPanel* rewards = owner->ShowSubPanel<ActivityRewardPanel>())
            rewards->SetRewards(m_Config->rewards, m_ItemState == ItemState::Got);
}

engine::Task<void> ActivityMissionRewardItem::ClaimAsync() {
    if (!m_Config) co_return;
    // The config and the game data are held in locals across the wait, so the code after it works
    // on the objects the claim started with.
    const std::shared_ptr<ActivityMissionRewardConfig> config = m_Config;
    const std::shared_ptr<GameData> state = GameData::current;
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ItemDataBase>>>(
        "data", ReceivedActivityMissionRewardsParam{.raceType = config->raceType, .index = m_Index}, true, true);
    JsonResponse<std::vector<std::shared_ptr<ItemDataBase>>> reply = co_await call;
    if (!reply.succeed()) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // If the game data was replaced during the call, the answer belongs to the old object and
    // nothing is written.
    if (!state || state != GameData::current) co_return;
    FlagCollection& flags = state->flags;
    // The list follows the config's race, so the claim does not depend on the page still existing.
    std::vector<int>& received =
        config->raceType == MissionRaceType::日常 ? flags.dailyMissionRewardReceived : flags.weeklyMissionRewardReceived;
    // Already received here: nothing is applied; the next game data brings what the server holds.
    if (std::find(received.begin(), received.end(), m_Index) != received.end()) {
        HintMessagePanel::Show(StringExtensions::Translate("奖励已被领取"), HintLevel::Error);
        co_return;
    }
    // Recorded before the refresh, because the page reads this list to turn the box to Got. In the
    // other order it would still look claimable.
    received.push_back(m_Index);
    if (m_ParentPage) m_ParentPage->Refresh();
    auto popup = ShowRewardsUntilClosedAsync(config->rewards);
    co_await popup;
    // Runs once the popup has closed, so the local rewards are applied after the player has seen
    // them. The items from the reply are passed along.
    Reward::ApplyLocal(config->rewards, &reply.data, false);
}

engine::GameObject* ActivityMissionRewardItem::Create(engine::GameObject* parent) {
    using engine::GameObject;
    GameObject* box = GameObject::CreateUI("ActivityMissionRewardItem", parent);
    box->GetRectTransform()->SetSizeDelta({100, 100});
    for (const char* name : {CANT_GET, CAN_GET, GOT}) {
        GameObject* image = GameObject::CreateUI(name, box);
        // The pictures ignore raycasts, so they do not take clicks meant for the button.
        image->AddComponent<engine::Image>()->SetRaycastTarget(false);
        // Compares pointers, not text. That works because the loop copies these same constants; a
        // name from elsewhere would need a string comparison. A new box thus starts with the
        // CantGet image, matching the default state.
        image->SetActive(name == CANT_GET);
    }
    engine::Button* button = MakeButton(BUTTON, box, StringExtensions::Translate("宝箱"));
    button->GetRectTransform()->SetSizeDelta({100, 100});
    MakeLabel(ACTIVITY_LABEL, box, "")->GetRectTransform()->SetAnchoredPosition({0, -70});
    GameObject* dot = GameObject::CreateUI(RED_DOT, box);
    dot->GetRectTransform()->SetAnchoredPosition({40, 40});
    engine::Text* mark = MakeLabel("Dot", dot, "●");
    dot->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
    // Added last, after the children that Awake looks up by name are in place.
    box->AddComponent<ActivityMissionRewardItem>();
    return box;
}

}  // namespace game
