/*
 * Shows one daily or weekly mission as a row and lets the player claim it or go to where it is
 * done. Create builds the tree, Awake binds the children by name, and SetConfig assigns the
 * mission and must come before Refresh has any effect. Refresh derives the whole look from the
 * player's flags and keeps no state of its own. A click claims a finished mission on the backend
 * first and changes the local flags only after a successful reply, then refreshes the page or the
 * row. The mission is known by its index and race type, which select the progress and completed
 * lists.
 */
#include "game/progression/missions/ActivityMissionItem.hpp"

#include <algorithm>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/text/Format.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/MissionManager.hpp"
#include "game/progression/missions/ActivityMissionConfigBase.hpp"
#include "game/progression/missions/ActivityMissionPage.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

struct CompleteActivityMissionParam {
    std::string command = "completeActivityMission";
    MissionRaceType raceType{};
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(CompleteActivityMissionParam, (), (command, raceType, index))

template <class T>
engine::Ref<T> Child(engine::GameObject* go, const char* path) {
    // A missing child or component gives an empty Ref rather than an error, which is why the uses
    // below test their widget first.
    engine::GameObject* child = go->Find(path);
    return engine::Ref<T>(child ? child->GetComponent<T>() : nullptr);
}

engine::Ref<engine::GameObject> ChildObject(engine::GameObject* go, const char* path) {
    return engine::Ref<engine::GameObject>(go->Find(path));
}

// Null without a player. The pointer goes into the current GameData, so fetch it again for each
// use and don't keep it across a wait.
FlagCollection* Flags() { return GameData::current ? &GameData::current->flags : nullptr; }

}  // namespace

// Has to run before SetConfig: a label not bound yet is skipped silently and would stay blank.
void ActivityMissionItem::Awake() {
    engine::GameObject* go = GetGameObject();
    m_ActivityPointLabel = Child<engine::Text>(go, POINT_LABEL);
    m_DescriptionLabel = Child<engine::Text>(go, DESCRIPTION_LABEL);
    m_Slider = Child<engine::Slider>(go, SLIDER);
    m_SliderLabel = Child<engine::Text>(go, SLIDER_LABEL);
    m_Btn = Child<engine::Button>(go, BUTTON);
    // The caption is a child of the button, so the path is "Btn/Label" style, built from the
    // button's own name.
    m_BtnLabel = Child<engine::Text>(go, (std::string(BUTTON) + "/Label").c_str());
    m_GreyImgGO = ChildObject(go, GREY);
    m_ReceiveImg = ChildObject(go, RECEIVE_IMG);
    m_ReceiveBackgroundImg = ChildObject(go, RECEIVE_BACKGROUND);
    m_RedDot = Child<RedDot>(go, RED_DOT);
    m_LockedObject = ChildObject(go, LOCKED);
    m_UnlockInfoLabel = Child<engine::Text>(go, (std::string(LOCKED) + "/" + UNLOCK_INFO).c_str());
    // The listener captures this; the subscription is kept in a member of the row.
    if (m_Btn) m_Click = m_Btn->onClick.AddListener([this] { OnClickAsync().Forget(); });
}

void ActivityMissionItem::SetConfig(std::shared_ptr<ActivityMissionConfigBase> config, int index,
                                    ActivityMissionPageBase* page) {
    m_Config = std::move(config);
    m_Index = index;
    m_ParentPage = page;
    // A null config is stored as well, after which Refresh and clicks do nothing. The texts
    // already shown stay as they are.
    if (!m_Config) return;
    const auto& daily = MissionManager::dailyMissionConfigs();
    // Compares pointers, not contents: the config must be the very object held in MissionManager's
    // daily table. An equal copy would be taken for a weekly mission.
    const bool isDaily = std::any_of(daily.begin(), daily.end(), [this](const auto& row) { return row == m_Config; });
    // Has to be settled before the Refresh below, since progress, claimed and finished all choose
    // their data by it.
    m_RaceType = isDaily ? MissionRaceType::日常 : MissionRaceType::周常;
    if (m_ActivityPointLabel) m_ActivityPointLabel->SetText(std::to_string(m_Config->activityPoint));
    if (m_DescriptionLabel) m_DescriptionLabel->SetText(MissionManager::GetMissionDescription(*m_Config));
    // The range is set before Refresh writes the value into the slider. It is set only here, as
    // the goal belongs to the config.
    if (m_Slider) {
        m_Slider->SetMinValue(0);
        m_Slider->SetMaxValue(static_cast<float>(MissionManager::GetMissionRequiredValue(*m_Config)));
    }
    Refresh();
}

// The raw count stored for this index, 0 when there is no entry or no player. Refresh passes it
// through MissionManager before showing it.
int ActivityMissionItem::progress() const {
    const FlagCollection* flags = Flags();
    if (!flags) return 0;
    const auto& dict = m_RaceType == MissionRaceType::日常 ? flags->dailyMissionProgressDict : flags->weeklyMissionProgressDict;
    auto it = dict.find(m_Index);
    return it == dict.end() ? 0 : it->second;
}

// Looks for the index in the completed list of its race type, so a daily and a weekly mission with
// the same index don't mix.
bool ActivityMissionItem::claimed() const {
    const FlagCollection* flags = Flags();
    if (!flags) return false;
    const auto& list = m_RaceType == MissionRaceType::日常 ? flags->dailyMissionCompletedIndexs : flags->weeklyMissionCompletedIndexs;
    return std::find(list.begin(), list.end(), m_Index) != list.end();
}

bool ActivityMissionItem::finished() const { return MissionManager::CheckMissionFinished(m_RaceType, m_Index); }

void ActivityMissionItem::Refresh() {
    if (!m_Config) return;
    const int goal = MissionManager::GetMissionRequiredValue(*m_Config);
    // The shown value may depend on the mission and not just on the stored count, so the config
    // goes along with it. A result of 3 with a goal of 5 reads "3/5".
    const int current = MissionManager::GetMissionCurrentValue(*m_Config, progress());
    if (m_Slider) m_Slider->SetValue(static_cast<float>(current));
    if (m_SliderLabel) m_SliderLabel->SetText(engine::text::Format("{0}/{1}", current, goal));
    // Every state image is switched off first, because the row is refreshed repeatedly and each
    // branch below only switches on its own.
    if (m_GreyImgGO) m_GreyImgGO->SetActive(false);
    if (m_ReceiveImg) m_ReceiveImg->SetActive(false);
    if (m_ReceiveBackgroundImg) m_ReceiveBackgroundImg->SetActive(false);
    const bool locked = m_Config->isLocked();
    if (m_LockedObject) m_LockedObject->SetActive(locked);
    if (locked && m_UnlockInfoLabel) m_UnlockInfoLabel->SetText(m_Config->GetLockedInfo());
    auto caption = [this](const char* key) {
        if (m_BtnLabel) m_BtnLabel->SetText(StringExtensions::Translate(key));
    };
    // Tested before finished, since a claimed mission can still meet its goal and would otherwise
    // be offered again.
    if (claimed()) {
        caption("已领取");
        if (m_Btn) m_Btn->SetInteractable(false);
        if (m_GreyImgGO) m_GreyImgGO->SetActive(true);
        if (m_RedDot) m_RedDot->SetIsShow(false);
        // Claimed rows sink to the end of the list.
        GetGameObject()->SetAsLastSibling();
    } else if (finished()) {
        caption("领取");
        if (m_Btn) m_Btn->SetInteractable(true);
        if (m_ReceiveImg) m_ReceiveImg->SetActive(true);
        if (m_ReceiveBackgroundImg) m_ReceiveBackgroundImg->SetActive(true);
        if (m_RedDot) m_RedDot->SetIsShow(true);
        // Claimable rows rise to the top, but a locked one keeps its place. When A and then B are
        // refreshed and both are claimable, B ends up above A.
        if (!locked) GetGameObject()->SetAsFirstSibling();
    } else {
        caption("前往");
        // Stays clickable while unfinished, as the click then leads to the panel of the mission.
        if (m_Btn) m_Btn->SetInteractable(true);
        if (m_RedDot) m_RedDot->SetIsShow(false);
    }
}

engine::Task<void> ActivityMissionItem::OnClickAsync() {
    // The state is read afresh on each click rather than taken from the caption last drawn.
    if (!m_Config || claimed()) co_return;
    if (!finished()) {
        MissionManager::GotoPanel(m_Config->type);
        co_return;
    }
    // Holds the player data across the wait, both to keep it alive and to notice afterwards that
    // another one has become current.
    const std::shared_ptr<GameData> state = GameData::current;
    auto call = TcbUtil::CallFunctionAsync<std::string>(
        "data", CompleteActivityMissionParam{.raceType = m_RaceType, .index = m_Index}, true, true);
    JsonResponse<std::string> reply = co_await call;
    // A failed claim leaves the row claimable and says nothing.
    if (!reply.succeed() || !state || state != GameData::current) co_return;
    // From here on the changes go to the data the claim was made for, which the check above has
    // shown to be the current one.
    FlagCollection& flags = state->flags;
    std::vector<int>& completed =
        m_RaceType == MissionRaceType::日常 ? flags.dailyMissionCompletedIndexs : flags.weeklyMissionCompletedIndexs;
    if (std::find(completed.begin(), completed.end(), m_Index) == completed.end()) completed.push_back(m_Index);
    // Only daily missions add their points to the regiment's activity; a weekly claim leaves it
    // unchanged.
    if (m_RaceType == MissionRaceType::日常) state->regimentData.activity += m_Config->activityPoint;
    // The page is preferred because a claim can affect more than this row; a row without a page
    // redraws itself alone.
    if (m_ParentPage) m_ParentPage->Refresh();
    else Refresh();
}

// Uses the same name constants as Awake, so a child renamed in one place only would end up
// unbound.
engine::GameObject* ActivityMissionItem::Create(engine::GameObject* parent) {
    using engine::GameObject;
    GameObject* row = GameObject::CreateUI("ActivityMissionItem", parent);
    row->GetRectTransform()->SetSizeDelta({1000, 100});
    auto at = [](GameObject* go, float x, float y) { go->GetRectTransform()->SetAnchoredPosition({x, y}); };
    at(MakeLabel(POINT_LABEL, row, "")->GetGameObject(), -440, 0);
    at(MakeLabel(DESCRIPTION_LABEL, row, "")->GetGameObject(), -200, 25);
    GameObject* slider = GameObject::CreateUI(SLIDER, row);
    slider->GetRectTransform()->SetSizeDelta({400, 20});
    at(slider, -200, -25);
    slider->AddComponent<engine::Slider>()->SetInteractable(false);
    at(MakeLabel(SLIDER_LABEL, row, "")->GetGameObject(), 80, -25);
    GameObject* receiveBackground = GameObject::CreateUI(RECEIVE_BACKGROUND, row);
    // Takes no touches, so the picture can't block the button. The grey overlay, created after the
    // button, needs this as well.
    receiveBackground->AddComponent<engine::Image>()->SetRaycastTarget(false);
    receiveBackground->SetActive(false);
    engine::Button* button = MakeButton(BUTTON, row, "");
    button->GetRectTransform()->SetSizeDelta({200, 80});
    at(button->GetGameObject(), 380, 0);
    GameObject* dot = GameObject::CreateUI(RED_DOT, row);
    at(dot, 470, 35);
    engine::Text* mark = MakeLabel("Dot", dot, "●");
    dot->AddComponent<RedDot>(RedDot::Settings{.redDotObject = mark->GetGameObject()});
    GameObject* receive = MakeLabel(RECEIVE_IMG, row, "✓")->GetGameObject();
    at(receive, 250, 0);
    // Hidden until Refresh finds the mission claimable.
    receive->SetActive(false);
    GameObject* grey = GameObject::CreateUI(GREY, row);
    grey->AddComponent<engine::Image>()->SetRaycastTarget(false);
    grey->SetActive(false);
    GameObject* locked = GameObject::CreateUI(LOCKED, row);
    MakeLabel(UNLOCK_INFO, locked, "");
    at(locked, 380, -40);
    locked->SetActive(false);
    // Added last, so that the children exist when Awake looks them up.
    row->AddComponent<ActivityMissionItem>();
    return row;
}

}  // namespace game
