/*
 * Shows a team in slots, either the player's own for editing or another player's for viewing.
 * ConfigTeam sets the mode, which buttons show and what each slot holds; the button handlers and
 * the hide hook then check that mode before acting. Edits to the own team are read back from
 * DataBridge, and hiding the view uploads that team and copies the slots into the player's card.
 */
#include "game/modes/arena/ArenaTeamPanel.hpp"

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

struct SaveTeamConfigParam {
    std::string command = "arena";
    // 0 is the value of ArenaType::联合训练, the only kind whose team is uploaded here.
    int arenaType = 0;
    std::string operation = "saveTeamConfig";
    DataBridge::Team team{};
};
BOOST_DESCRIBE_STRUCT(SaveTeamConfigParam, (), (command, arenaType, operation, team))

}  // namespace

void ArenaTeamPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* slotRoot = root->Find("Window/SlotRoot"))
        m_Slots = slotRoot->GetComponentsInChildren<BattleMemberItem>(true);
    // Each slot reports its changes to the view, so the team addition display follows edits to the
    // own team.
    for (BattleMemberItem* slot : m_Slots)
        m_Listeners.push_back(slot->onDataChanged.AddListener([this](BattleMemberItem*) { OnSlotChanged(); }));
    auto button = [root](const char* path) {
        engine::GameObject* go = root->Find(path);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    };
    if (engine::GameObject* title = root->Find("Window/Title")) m_TitleLabel = title->GetComponent<engine::Text>();
    m_AutoConfigButton = button("Window/AutoConfigButton");
    m_SaveButton = button("Window/SaveButton");
    m_ChallengeButton = button("Window/ChallengeButton");
    if (engine::GameObject* display = root->Find("Window/TeamAdditionDisplay"))
        m_TeamAdditionDisplay = display->GetComponent<TeamAdditionDisplay>();
    if (m_AutoConfigButton) m_Listeners.push_back(m_AutoConfigButton->onClick.AddListener([this] { AutoConfig(); }));
    if (m_SaveButton) m_Listeners.push_back(m_SaveButton->onClick.AddListener([this] { Save(); }));
    if (m_ChallengeButton) m_Listeners.push_back(m_ChallengeButton->onClick.AddListener([this] { ChallengeOpponent(); }));
}

// Mode and battle field are set before the slots are filled, because OnSlotChanged reads both.
// Returns the view itself so that calls can be chained.
ArenaTeamPanel* ArenaTeamPanel::ConfigTeam(ArenaTeamType type, const ArenaPlayerData& playerData, int index) {
    opponentIndex = index;
    teamType = type;
    // teamType starts as Self, so without this mark a view hidden before its first ConfigTeam
    // would count as the own team and be uploaded.
    m_Configured = true;
    const bool self = type == ArenaTeamType::Self;
    // Another player's additions come from the card; those of the own team come from DataBridge
    // through OnSlotChanged below.
    if (!self && m_TeamAdditionDisplay) m_TeamAdditionDisplay->SetTeam(playerData.team);
    if (ArenaPanel::currentArenaType == ArenaType::联合训练) battleFieldType = BattleFieldType::联合训练;
    if (m_TitleLabel) m_TitleLabel->SetText(StringExtensions::Translate(self ? "阵容配置" : "查看阵容"));
    if (m_SaveButton) m_SaveButton->GetGameObject()->SetActive(self);
    if (m_AutoConfigButton) m_AutoConfigButton->GetGameObject()->SetActive(self);
    if (m_ChallengeButton) m_ChallengeButton->GetGameObject()->SetActive(type == ArenaTeamType::Opponent);
    for (BattleMemberItem* slot : m_Slots) {
        slot->configable = self;
        if (!self) slot->SetIsLocked(false);
        // The slots share the card's attribute context, so an opponent's members are evaluated at
        // that player's level; null means the player's own.
        slot->attributeOverrideData = playerData.attributeOverrideData;
        const int at = slot->index();
        std::shared_ptr<CharacterData> member;
        // A slot whose index lies outside the team gets a null member and is shown empty.
        if (at >= 0 && at < static_cast<int>(playerData.team.size())) member = playerData.team[static_cast<std::size_t>(at)];
        slot->Init(battleFieldType, member, self);
    }
    if (self) OnSlotChanged();
    return this;
}

void ArenaTeamPanel::OnSlotChanged() {
    if (teamType == ArenaTeamType::Self && m_TeamAdditionDisplay)
        m_TeamAdditionDisplay->SetTeam(DataBridge::GetBattleTeam(battleFieldType));
}

void ArenaTeamPanel::AutoConfig() {
    if (teamType != ArenaTeamType::Self) return;
    BattleTeamPanel::AutoConfig(battleFieldType, m_Slots, nullptr);
}

// Only confirms and closes; the upload starts from OnHide, so closing the view in another way
// saves as well.
void ArenaTeamPanel::Save() {
    if (teamType != ArenaTeamType::Self) return;
    HintMessagePanel::Show(StringExtensions::Translate("阵容配置保存成功"), HintLevel::Info);
    Hide();
}

void ArenaTeamPanel::ChallengeOpponent() {
    // An index below 0 means that no opponent was configured; -1 is the initial value.
    if (teamType != ArenaTeamType::Opponent || opponentIndex < 0) return;
    if (ArenaPanel::currentArenaType == ArenaType::联合训练) JointTrainingPanel::Challenge(opponentIndex);
    Hide();
}

bool ArenaTeamPanel::IsOwnJointTraining() const {
    return m_Configured && teamType == ArenaTeamType::Self && ArenaPanel::currentArenaType == ArenaType::联合训练;
}

void ArenaTeamPanel::OnHide() {
    if (IsOwnJointTraining()) SaveTeamConfigAsync().Forget();
}

engine::Task<void> ArenaTeamPanel::SaveTeamConfigAsync() {
    DataBridge::Team& team = DataBridge::GetBattleTeam(BattleFieldType::联合训练);
    // team is a reference, so clearing a member who is no longer found changes the local battle
    // team as well as what is sent.
    for (auto& uuid : team)
        if (uuid && !DataBridge::FindCharacterByUUID(uuid)) uuid.reset();
    engine::Ref<ArenaTeamPanel> self(this);
    // The parameter takes a copy of the team before the wait, so edits made during the call do not
    // alter the request.
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::optional<std::string>>>("battle", SaveTeamConfigParam{.team = team});
    auto reply = co_await call;
    if (!reply.succeed()) HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
    // The slots belong to the view, which may be destroyed during the wait, so they are read only
    // while it exists.
    if (self) {
        for (BattleMemberItem* slot : m_Slots) {
            const int at = slot->index();
            if (at >= 0 && at < static_cast<int>(JointTrainingPanel::selfPlayerData.team.size()))
                JointTrainingPanel::selfPlayerData.team[static_cast<std::size_t>(at)] = slot->isLocked() ? nullptr : slot->data();
        }
    }
    // Needs no view, so the own card is redrawn after success and failure alike.
    JointTrainingPanel::RefreshSelfInfo();
}

}  // namespace game
