/*
 * Shows the player's saved team against the monsters of the current battle point and starts the
 * fight. Refresh reads the team from DataBridge, the hit points left from specialEventData and the
 * monsters from the spawn row of the event and point, then fills the slots on both sides. Changes
 * in a member slot update the team addition display, and the confirm button hands over to a
 * BattleExecuter, which the panel releases when it is destroyed. The car is held still while the
 * panel is shown.
 */
#include "game/events/special/SpecialEventBattleTeamPanel.hpp"

#include "engine/core/Transform.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/MonsterFactory.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/MonsterConfig.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/events/special/MonsterMemberItem.hpp"
#include "game/roster/BattleMemberItem.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// The team shown, the automatic set-up, the member count and the battle must all use the same
// field, hence one constant.
constexpr BattleFieldType TEAM_FIELD = BattleFieldType::雪狐行动;
constexpr int TEAM_MONSTER_SLOTS = GameDefine::MAX_BATTLE_UNIT_COUNT;

void SetTeamPanelCarMoveable(bool moveable) {
    if (Car* car = DrivingGameManager::car()) car->SetIsMoveable(moveable);
}

}  // namespace

// Built on the first call and then shared by every slot, so a change through one pointer would
// show in all of them.
const std::shared_ptr<AttributeOverrideData>& SpecialEventBattleTeamPanel::attributeOverrideData() {
    static const std::shared_ptr<AttributeOverrideData> data = [] {
        auto d = std::make_shared<AttributeOverrideData>();
        d->memberLevel = 200;
        return d;
    }();
    return data;
}

bool SpecialEventBattleTeamPanel::CharacterDataFilter(const CharacterData& data) {
    if (!GameData::current) return true;
    const auto& hp = GameData::current->specialEventData.memberHpDict;
    const auto found = hp.find(data.uuid);
    // A member without an entry may fight. An entry of 35 passes and an entry of 0 does not.
    return found == hp.end() || found->second > 0;
}

void SpecialEventBattleTeamPanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    // Gives null both for a missing object and for one without a Button, so each use below needs a
    // single test.
    auto button = [go](const char* path) -> engine::Button* {
        engine::GameObject* found = go->Find(path);
        return found ? found->GetComponent<engine::Button>() : nullptr;
    };
    m_AutoConfigButton = button("Window/AutoConfigButton");
    m_ConfirmFightButton = button("Window/ConfirmFightButton");
    m_EnemyContainer = go->Find("Window/EnemyContainer");
    m_PlayerContainer = go->Find("Window/PlayerContainer");
    if (engine::GameObject* display = go->Find("Window/TeamAdditionDisplay"))
        m_TeamAdditionDisplay = display->GetComponent<TeamAdditionDisplay>();
    if (m_EnemyContainer) m_MonsterMemberItems = m_EnemyContainer->GetComponentsInChildren<MonsterMemberItem>(true);
    if (m_PlayerContainer) m_BattleMemberItems = m_PlayerContainer->GetComponentsInChildren<BattleMemberItem>(true);
    if (m_AutoConfigButton)
        m_Listeners.push_back(m_AutoConfigButton->onClick.AddListener(
            [this] { BattleTeamPanel::AutoConfig(TEAM_FIELD, m_BattleMemberItems, CharacterDataFilter); }));
    if (m_ConfirmFightButton)
        m_Listeners.push_back(m_ConfirmFightButton->onClick.AddListener([this] {
            auto fight = OnConfirmFightButtonClick();
            fight.Forget();
        }));
    // Each slot reports its own changes, and any of them leads to a reading of the whole team in
    // OnDataChanged.
    for (BattleMemberItem* slot : m_BattleMemberItems)
        m_Listeners.push_back(slot->onDataChanged.AddListener([this](BattleMemberItem* item) { OnDataChanged(item); }));
}

void SpecialEventBattleTeamPanel::OnShow() {
    SetTeamPanelCarMoveable(false);
    // Redrawn at each opening, since the hit points and the battle point may have changed since
    // the last one.
    Refresh();
}

void SpecialEventBattleTeamPanel::OnHide() { SetTeamPanelCarMoveable(true); }

void SpecialEventBattleTeamPanel::OnDestroy() {
    // Runs only if a fight was started from this panel and its executer still exists.
    if (m_BattleExecuter) BattleExecuter::ReleaseBattleExecuter(m_BattleExecuter.Get());
}

void SpecialEventBattleTeamPanel::Refresh() {
    if (!GameData::current) return;
    const SpecialEventData& event = GameData::current->specialEventData;
    // A reference to the saved team, not a copy: the reset below changes the team itself.
    DataBridge::Team& team = DataBridge::GetBattleTeam(TEAM_FIELD);
    for (BattleMemberItem* slot : m_BattleMemberItems) {
        const int at = slot->index();
        std::shared_ptr<CharacterData> member;
        // A slot index outside the saved team simply gives an empty slot.
        if (at >= 0 && at < static_cast<int>(team.size())) {
            member = DataBridge::FindCharacterByUUID(team[static_cast<std::size_t>(at)]);
            if (member) {
                const auto hp = event.memberHpDict.find(member->uuid);
                if (hp != event.memberHpDict.end() && hp->second == 0) {
                    // Only this position is cleared; the other members keep their places and do
                    // not move up.
                    team[static_cast<std::size_t>(at)].reset();
                    member = nullptr;
                }
            }
        }
        // Set before Init so that it is in place when the member is shown.
        slot->attributeOverrideData = attributeOverrideData();
        // A locked slot is drawn empty, but whoever is saved at that position is not removed.
        slot->Init(TEAM_FIELD, slot->isLocked() ? nullptr : member, true);
    }
    BattlePoint* point = DrivingGameManager::battlePointComponent.Get();
    // Without a battle point, or below without a spawn row, the members are already drawn and the
    // monster side keeps what it showed before.
    if (!point) return;
    const int index = point->index;
    const std::shared_ptr<MonsterSpawnConfig> row =
        ConfigLoader::GetSpecialEventMonsterSpawnConfig(DrivingGameManager::specialEventId, index);
    if (!row) return;
    // Hit points are stored by point index, then by position, and a gap at either level means 100.
    // If point 1 holds just position 2 with 40, that monster shows 40 and the others 100.
    const auto byPoint = event.monsterHpDict.find(index);
    for (int k = 0; k < TEAM_MONSTER_SLOTS && k < static_cast<int>(m_MonsterMemberItems.size()); ++k) {
        int percent = 100;
        if (byPoint != event.monsterHpDict.end())
            if (const auto found = byPoint->second.find(k); found != byPoint->second.end()) percent = found->second;
        const std::shared_ptr<MonsterConfig> monster = MonsterFactory::FindMonsterConfig((*row)[k]);
        if (monster) {
            // The growth by level and rarity is written to m_MonsterAttribute first, and Growth
            // then applies the row's rate to that result.
            UnitAttribute::CalculateAttributeGrowth(monster->baseAttribute, row->level, row->rarity, m_MonsterAttribute);
            m_MonsterAttribute.Growth(row->attrRate);
        }
        // For an empty position m_MonsterAttribute still holds the values of an earlier monster.
        // That does no harm because InitData returns on a null config before it reads the last
        // argument.
        m_MonsterMemberItems[static_cast<std::size_t>(k)]->InitData(monster, percent, row->level, row->rarity,
                                                                    m_MonsterAttribute.CalculateCE());
    }
}

void SpecialEventBattleTeamPanel::OnDataChanged(BattleMemberItem*) {
    // The display takes the whole team, so it does not matter which slot changed.
    if (m_TeamAdditionDisplay) m_TeamAdditionDisplay->SetTeam(DataBridge::GetBattleTeam(TEAM_FIELD));
}

engine::Task<void> SpecialEventBattleTeamPanel::OnConfirmFightButtonClick() {
    if (DataBridge::GetBattleTeamMemberCount(TEAM_FIELD) < 1) {
        HintMessagePanel::Show(StringExtensions::Translate("出战人数错误"), HintLevel::Info);
        co_return;
    }
    // Recorded before the wait, while the drive is still as the player left it.
    DrivingGameManager::RecordCarPosition();
    // The battle goes two levels above this panel, or gets a null parent if the panel has none.
    engine::Transform* parent = GetTransform()->Parent() ? GetTransform()->Parent()->Parent() : nullptr;
    auto create = BattleExecuter::GetOrCreateBattleExecuterAsync(TEAM_FIELD, parent, nullptr);
    BattleExecuter* executer = co_await create;
    if (!executer) co_return;
    // Stored before Run so that OnDestroy can release it.
    m_BattleExecuter = executer;
    executer->Run();
}

// ---- content

void BuildSpecialEventBattleTeamPanel(engine::GameObject* subPanels) {
    engine::GameObject* go = MakeSubPanelObject<SpecialEventBattleTeamPanel>(subPanels);
    engine::GameObject* window = MakeWindow(go, {1400, 900});
    engine::GameObject* enemies = engine::GameObject::CreateUI("EnemyContainer", window);
    enemies->GetRectTransform()->SetAnchoredPosition({0, 250});
    // Creates one slot per position, numbered as Refresh counts them.
    for (int k = 0; k < TEAM_MONSTER_SLOTS; ++k) MonsterMemberItem::Create(enemies, k);
    engine::GameObject* players = engine::GameObject::CreateUI("PlayerContainer", window);
    players->GetRectTransform()->SetAnchoredPosition({0, -120});
    BattleMemberItem::CreateSlots(players);
    TeamAdditionDisplay::Create(window);
    auto place = [](engine::Button* b, engine::Vector2 at) { b->GetGameObject()->GetRectTransform()->SetAnchoredPosition(at); };
    place(MakeButton("AutoConfigButton", window, StringExtensions::Translate("一键上阵")), {-250, -400});
    place(MakeButton("ConfirmFightButton", window, StringExtensions::Translate("出战")), {250, -400});
    engine::Button* close = MakeButton("CloseButton", window, StringExtensions::Translate("关闭"));
    place(close, {640, 400});
    close->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    // Added after the containers and buttons, which OnInit finds by the names given above.
    go->AddComponent<SpecialEventBattleTeamPanel>();
}

}  // namespace game
