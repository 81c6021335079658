/*
 * Lets the player put together the team for the automatic advance and starts the run with it.
 * Showing the panel fills the slots from the saved team, and each change of a slot recomputes the
 * texts for power, target and speed. Confirming collects the ids from the slots, checks the target
 * against the player's position, hands both to AutoPropulsionPanel::StartPropulsion and hides the
 * panel without waiting for the backend. The power shown is summed from the slots, while the
 * target comes from the team saved in DataBridge.
 */
#include "game/progression/AutoPropulsionTeamPanel.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/garage/CarRefitPage.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/progression/hub/BattleEntrancePanel.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr BattleFieldType FIELD = BattleFieldType::自动推进;
constexpr int AUTO_PROPULSION_TEAM_PANEL_UNIT_START_DIGITS = 6;
constexpr float ADDITION_SHOWN_SECONDS = 3;

}  // namespace

// The slots are the children of the root that carry a BattleMemberItem, kept in child order.
// OnConfirmButtonClick uses the place in this list as the place in the team, so reordering the
// children changes the team that is sent.
void AutoPropulsionTeamPanel::OnInit() {
    m_BattleMemberItems.clear();
    if (m_BattleMemberItemRoot)
        for (engine::GameObject* child : m_BattleMemberItemRoot->Children())
            if (auto* slot = child->GetComponent<BattleMemberItem>()) m_BattleMemberItems.push_back(slot);
    for (BattleMemberItem* slot : m_BattleMemberItems)
        m_Listeners.push_back(slot->onDataChanged.AddListener([this](BattleMemberItem*) { RefreshInfo(); }));
    // A button that is not assigned is skipped; its action is then simply not reachable.
    auto bind = [this](engine::Button* button, auto action) {
        if (button) m_Listeners.push_back(button->onClick.AddListener(action));
    };
    bind(m_AdditionButton, [this] { OnAdditionButton(); });
    bind(m_AutoConfigButton, [this] { AutoConfig(); });
    bind(m_ConfirmButton, [this] { OnConfirmButtonClick(); });
    bind(m_CancelButton, [this] { OnCancelButtonClick(); });
}

void AutoPropulsionTeamPanel::OnShow() {
    if (m_AdditionDisplay) m_AdditionDisplay->SetActive(false);
    const DataBridge::Team& team = DataBridge::GetBattleTeam(FIELD);
    for (BattleMemberItem* slot : m_BattleMemberItems) {
        std::shared_ptr<CharacterData> member;
        const int at = slot->index();
        // A locked slot, or one whose index lies outside the saved team, gets no member. The range
        // test also protects the cast to an unsigned index from a negative value.
        if (!slot->isLocked() && at >= 0 && at < static_cast<int>(team.size()))
            member = DataBridge::FindCharacterByUUID(team[static_cast<std::size_t>(at)]);
        slot->Init(FIELD, member, true);
    }
    RefreshInfo();
}

// The pending timer captures this panel and is dropped with it. The entrance is refreshed on any
// way of closing, confirm and cancel included.
void AutoPropulsionTeamPanel::OnHide() {
    m_Timer.Dispose();
    BattleEntrancePanel::RefreshPropulsion();
}

BigInteger AutoPropulsionTeamPanel::currentTeamCE() const {
    BigInteger power = 0;
    for (const BattleMemberItem* slot : m_BattleMemberItems)
        if (slot->data()) power += slot->data()->CalculateCE();
    return power;
}

void AutoPropulsionTeamPanel::RefreshInfo() {
    const auto [chapter, level] = AutoPropulsionPanel::GetTargetChapterLevelInfo();
    // A team that beats no level has the target (0, 0), which is shown as 1-1. Only the text is
    // raised; the confirm check works with the real values.
    if (m_UpperInfoLabel)
        m_UpperInfoLabel->SetText(StringExtensions::TranslateFormat(
            "推进上限内容", BigIntegerExtensions::ToUnitString(currentTeamCE(), AUTO_PROPULSION_TEAM_PANEL_UNIT_START_DIGITS),
            std::max(chapter, 1), std::max(level, 1)));
    if (m_SpeedInfoLabel)
        m_SpeedInfoLabel->SetText(StringExtensions::TranslateFormat(
            "推进速度内容", AutoPropulsionPanel::BASE_SPEED,
            AutoPropulsionPanel::currentCarAddition() + AutoPropulsionPanel::currentEngineAddition(),
            AutoPropulsionPanel::currentSpeed()));
    if (m_AdditionLabel) m_AdditionLabel->SetText(GetAdditionText());
}

// One line for the engine, then one for each collected car whose bonus is the advance's speed.
// Cars with another bonus, or without a config row, are left out.
std::string AutoPropulsionTeamPanel::GetAdditionText() const {
    std::string text = StringExtensions::Translate("超速引擎") + "+" +
                       std::to_string(AutoPropulsionPanel::currentEngineAddition()) + "%";
    if (!GameData::current) return text;
    for (int carId : GameData::current->garageData.refitData.collection) {
        auto car = FirstRow(CarRefitPage::carConfigs(), [carId](const CarConfig& c) { return c.id == carId; });
        if (!car || car->addition != CarAddition::自动推进速度加成) continue;
        text += "\n" + StringExtensions::Translate(car->name) + "：+" + std::to_string(car->additionParam) + "%";
    }
    return text;
}

void AutoPropulsionTeamPanel::OnAdditionButton() {
    if (!m_AdditionDisplay) return;
    m_AdditionDisplay->SetActive(true);
    // Counted in scaled time, so the display stays longer when the game's time runs slower.
    m_Timer = engine::Timer::Once(engine::TimeKind::Scaled, ADDITION_SHOWN_SECONDS, [this] {
        if (m_AdditionDisplay) m_AdditionDisplay->SetActive(false);
    });
}

void AutoPropulsionTeamPanel::AutoConfig() { BattleTeamPanel::AutoConfig(FIELD, m_BattleMemberItems, nullptr); }

void AutoPropulsionTeamPanel::OnConfirmButtonClick() {
    bool any = false;
    // Every entry is written, including those without a slot, so no id from an earlier confirm is
    // left in the array.
    for (std::size_t i = 0; i < m_TeamUUIDs.size(); ++i) {
        const BattleMemberItem* slot = i < m_BattleMemberItems.size() ? m_BattleMemberItems[i] : nullptr;
        m_TeamUUIDs[i] = slot && slot->data() ? std::optional(slot->data()->uuid) : std::nullopt;
        any = any || m_TeamUUIDs[i].has_value();
    }
    if (!any) {
        HintMessagePanel::Show(StringExtensions::Translate("推进队伍为空"), HintLevel::Info);
        return;
    }
    // A target equal to the player's level passes. Target 2-17 has index 36 and is refused for a
    // player at 3-1, index 40. The (0, 0) of a team that beats nothing has index -21 and is
    // therefore refused as well.
    const auto [chapter, level] = AutoPropulsionPanel::GetTargetChapterLevelInfo();
    const GameData* data = GameData::current.get();
    // Level indices, not chapter and level apart: a target behind the player would move them back.
    if (!data || AutoPropulsionPanel::LevelIndex(chapter, level) <
                     AutoPropulsionPanel::LevelIndex(data->currentChapter, data->currentLevel)) {
        HintMessagePanel::Show(StringExtensions::Translate("当前队伍已达到推进上限"), HintLevel::Error);
        return;
    }
    AutoPropulsionPanel::StartPropulsion(m_TeamUUIDs, chapter, level);
    // The callback is taken out of the member before it is called. It thus runs once per
    // registration, and a new one that it registers itself is not lost.
    if (Callback callback = std::exchange(m_ConfirmCallback, nullptr)) callback();
    GetGameObject()->SetActive(false);
}

// Unlike the confirm callback this one stays registered, so it runs on each cancel until OnCancel
// replaces it.
void AutoPropulsionTeamPanel::OnCancelButtonClick() {
    if (m_CancelCallback) m_CancelCallback();
    GetGameObject()->SetActive(false);
}

// Holds a single callback: a second call replaces the first. Returning the panel lets OnConfirm
// and OnCancel be chained.
AutoPropulsionTeamPanel& AutoPropulsionTeamPanel::OnConfirm(Callback callback) {
    m_ConfirmCallback = std::move(callback);
    return *this;
}

AutoPropulsionTeamPanel& AutoPropulsionTeamPanel::OnCancel(Callback callback) {
    m_CancelCallback = std::move(callback);
    return *this;
}

}  // namespace game
