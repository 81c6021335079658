/*
 * Shows a storm team in the slots and uploads the player's own one. ConfigTeam chooses the mode:
 * the player's own record gives editable slots filled from the saved team in DataBridge, any other
 * record gives fixed slots filled from the record itself. That choice is kept in m_IsSelf, which
 * decides whether auto-config, saving and updates from slot changes apply. Hiding the view makes
 * the storm panel refresh its combat power.
 */
#include "game/modes/world_boss/STSTeamPanel.hpp"

#include <algorithm>

#include <boost/describe/class.hpp>

#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleFieldType.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/modes/world_boss/STSPlayerData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {

constexpr BattleFieldType STORM = BattleFieldType::时空风暴;

// The argument of the "battle" server function; the field type travels as its integer value and
// the team as uuids.
struct STSUploadTeamParam {
    std::string command = "uploadBattleTeam";
    int battleFieldType = static_cast<int>(STORM);
    DataBridge::Team team{};
};
BOOST_DESCRIBE_STRUCT(STSUploadTeamParam, (), (command, battleFieldType, team))

}  // namespace

void STSTeamPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* slotRoot = root->Find("Window/SlotRoot"))
        m_Slots = slotRoot->GetComponentsInChildren<BattleMemberItem>(true);
    m_Tips.clear();
    for (BattleMemberItem* slot : m_Slots) {
        // Pushed even when null, so that m_Tips and m_Slots keep the same indices, which TipOf and
        // RefreshCareerTips rely on.
        m_Tips.push_back(slot->GetGameObject()->Find(BONUS_TIP));
        m_Listeners.push_back(slot->onDataChanged.AddListener([this](BattleMemberItem*) { OnSlotChanged(); }));
    }
    auto button = [root](const char* path) {
        engine::GameObject* go = root->Find(path);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    };
    m_AutoConfigButton = button("Window/AutoConfigButton");
    m_SaveButton = button("Window/SaveButton");
    if (engine::GameObject* display = root->Find("Window/TeamAdditionDisplay"))
        m_TeamAdditionDisplay = display->GetComponent<TeamAdditionDisplay>();
    if (m_AutoConfigButton) m_Listeners.push_back(m_AutoConfigButton->onClick.AddListener([this] { AutoConfig(); }));
    if (m_SaveButton) m_Listeners.push_back(m_SaveButton->onClick.AddListener([this] { SaveAsync().Forget(); }));
}

void STSTeamPanel::OnHide() {
    if (SpaceTimeStormPanel* storm = parentPanel()) storm->RefreshCE();
}

STSTeamPanel* STSTeamPanel::ConfigTeam(std::shared_ptr<STSPlayerData> data) {
    // A null record leaves the view as it was.
    if (!data) return this;
    // This compares pointers, not players: a separate record object with the same contents takes
    // the read-only branch.
    m_IsSelf = data == SpaceTimeStormPanel::selfPlayerData;
    if (m_IsSelf) {
        const DataBridge::Team& team = DataBridge::GetBattleTeam(STORM);
        for (BattleMemberItem* slot : m_Slots) {
            slot->configable = true;
            slot->attributeOverrideData = data->attributeOverrideData;
            const int at = slot->index();
            std::shared_ptr<CharacterData> member;
            // The member is found through the slot's own index. A locked slot, or one whose index
            // lies outside the team, keeps a null member and is set up empty.
            if (!slot->isLocked() && at >= 0 && at < static_cast<int>(team.size()))
                member = DataBridge::FindCharacterByUUID(team[static_cast<std::size_t>(at)]);
            slot->Init(STORM, member, true);
        }
        if (m_TeamAdditionDisplay) m_TeamAdditionDisplay->SetTeam(team);
    } else {
        if (m_TeamAdditionDisplay) m_TeamAdditionDisplay->SetTeam(data->team);
        // Here members go by position in m_Slots, unlike the branch above, and slots beyond the
        // end of the team get null.
        for (std::size_t i = 0; i < m_Slots.size(); ++i) {
            BattleMemberItem* slot = m_Slots[i];
            slot->configable = false;
            // The viewer's own slot locks don't apply to another player's team, so every slot is
            // opened before it is filled.
            slot->SetIsLocked(false);
            slot->attributeOverrideData = data->attributeOverrideData;
            slot->Init(STORM, i < data->team.size() ? data->team[i] : nullptr, false);
        }
    }
    if (m_AutoConfigButton) m_AutoConfigButton->GetGameObject()->SetActive(m_IsSelf);
    if (m_SaveButton) m_SaveButton->GetGameObject()->SetActive(m_IsSelf);
    RefreshCareerTips();
    return this;
}

void STSTeamPanel::RefreshCareerTips() {
    const auto& careers = SpaceTimeStormPanel::bossInfo.weeklyBonusCareers;
    for (std::size_t i = 0; i < m_Slots.size(); ++i) {
        engine::GameObject* tip = TipOf(i);
        if (!tip) continue;
        const auto& member = m_Slots[i]->data();
        // An empty slot hides its tip, so a tip left from an earlier member or team doesn't
        // linger.
        tip->SetActive(member && std::find(careers.begin(), careers.end(), member->career) != careers.end());
    }
}

void STSTeamPanel::OnSlotChanged() {
    // Without the m_IsSelf test, a slot change while another player's team is on view would put
    // the viewer's own team into the addition display.
    if (m_IsSelf && m_TeamAdditionDisplay) m_TeamAdditionDisplay->SetTeam(DataBridge::GetBattleTeam(STORM));
    RefreshCareerTips();
}

void STSTeamPanel::AutoConfig() {
    if (!m_IsSelf) return;
    BattleTeamPanel::AutoConfig(STORM, m_Slots, nullptr);
    RefreshCareerTips();
}

engine::Task<void> STSTeamPanel::SaveAsync() {
    if (!m_IsSelf) co_return;
    // A reference, so the uuids cleared below are cleared in the saved team itself and stay
    // cleared even if the upload fails.
    DataBridge::Team& team = DataBridge::GetBattleTeam(STORM);
    for (auto& uuid : team)
        if (uuid && !DataBridge::FindCharacterByUUID(uuid)) uuid.reset();
    RefreshCareerTips();
    engine::Ref<STSTeamPanel> self(this);
    // The parameter holds its own copy of the team, taken before the wait, so edits made meanwhile
    // aren't part of this upload.
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::optional<std::string>>>("battle", STSUploadTeamParam{.team = team});
    auto reply = co_await call;
    if (reply.code != 1) {
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    HintMessagePanel::Show(StringExtensions::Translate("阵容配置保存成功"), HintLevel::Info);
    // Both messages are shown even if the panel is gone by now; only hiding needs it alive.
    if (self) Hide();
}

}  // namespace game
