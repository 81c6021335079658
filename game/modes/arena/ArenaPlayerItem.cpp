/*
 * Draws one player's arena card and turns its buttons into actions. Awake finds the children by
 * path and hooks the clicks; Init then stores the team type and index, passes the data to SetData
 * and updates the cost marks. The click handlers read the stored data and index at the moment of
 * the press, so a card that is filled again acts on its latest Init.
 */
#include <string>

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/MaterialData.hpp"
#include "game/modes/arena/ArenaTeamPanel.hpp"
#include "game/modes/arena/ArenaText.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
}  // namespace

void ArenaPlayerItem::Awake() {
    engine::GameObject* root = GetGameObject();
    // The unnamed second parameter exists only so that T can be deduced from a typed null pointer.
    // A missing child gives null, which is why later uses of these members are guarded.
    auto find = [root]<class T>(const char* path, T*) {
        engine::GameObject* go = root->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    };
    const auto text = static_cast<engine::Text*>(nullptr);
    const auto button = static_cast<engine::Button*>(nullptr);
    m_AvatarButton = find("AvatarButton", button);
    m_AvatarImage = find("AvatarButton/AvatarImage", static_cast<engine::Image*>(nullptr));
    m_NameLabel = find("NameLabel", text);
    m_LevelLabel = find("LevelLabel", text);
    m_RankLabel = find("RankLabel", text);
    m_PointLabel = find("PointLabel", text);
    m_CELabel = find("CELabel", text);
    m_TicketMark = root->Find("TicketMark");
    m_BadgeMark = find("BadgeMark", text);
    m_DoubleExpMark = root->Find("DoubleExpMark");
    m_ViewTeamButton = find("ViewTeamButton", button);
    m_ChallengeButton = find("ChallengeButton", button);
    if (m_ViewTeamButton)
        m_Listeners.push_back(m_ViewTeamButton->onClick.AddListener([this] {
            // The hub is looked up at the click, and the team view is shown before ConfigTeam
            // fills it.
            ArenaPanel* arena = UIManager::FindPanel<ArenaPanel>();
            if (auto* team = arena ? arena->ShowSubPanel<ArenaTeamPanel>() : nullptr) team->ConfigTeam(m_TeamType, m_Data, m_Index);
        }));
    if (m_ChallengeButton)
        m_Listeners.push_back(m_ChallengeButton->onClick.AddListener([this] {
            if (ArenaPanel::currentArenaType == ArenaType::联合训练) JointTrainingPanel::Challenge(m_Index);
        }));
    if (m_AvatarButton)
        m_Listeners.push_back(m_AvatarButton->onClick.AddListener(
            [this] { CommanderPanel::DisplayOtherCommander(m_Data.userInfo).Forget(); }));
}

void ArenaPlayerItem::SetData(const ArenaPlayerData& data) {
    m_Data = data;
    if (m_AvatarImage)
        AsyncLoadExtensions::LoadSprite(m_AvatarImage, arena_text::AvatarSprite(data.userInfo.avatar), arena_text::DEFAULT_AVATAR);
    // The guard's name is a translation key and is compared raw; other names go through
    // PlayerName, which escapes their markup.
    if (m_NameLabel)
        m_NameLabel->SetText(data.userInfo.username == GUARD_NAME ? Tr(GUARD_NAME) : arena_text::PlayerName(data.userInfo.username));
    // The level is derived from the experience; the card's own level field is not read here.
    if (m_LevelLabel) m_LevelLabel->SetText(engine::text::Format("Lv.{0}", ArenaPanel::GetArenaLevel(data.arenaExp)));
    if (m_RankLabel) m_RankLabel->SetText(Tr("排名") + "：" + data.GetRankingString());
    if (m_PointLabel) m_PointLabel->SetText(Tr("积分") + engine::text::Format("：{0}", data.point));
    if (m_CELabel)
        m_CELabel->SetText(Tr("战力") + "：" +
                           BigIntegerExtensions::ToUnitString(data.CalculateCE(), arena_text::UNIT_START_DIGITS));
}

void ArenaPlayerItem::Init(ArenaTeamType teamType, int index, const ArenaPlayerData& data) {
    m_Index = index;
    m_TeamType = teamType;
    SetData(data);
    // For another arena kind the cost marks keep the state they had.
    if (ArenaPanel::currentArenaType == ArenaType::联合训练) RefreshCostMarks();
    if (m_DoubleExpMark)
        m_DoubleExpMark->SetActive(teamType == ArenaTeamType::Opponent && JointTrainingPanel::doubleExpCount > 0);
}

// Shows at most one price for the next challenge: nothing while free ones remain, else the ticket,
// else the badges. Both marks are hidden first because the card may be drawn again after the price
// has changed.
void ArenaPlayerItem::RefreshCostMarks() {
    if (m_TicketMark) m_TicketMark->SetActive(false);
    if (m_BadgeMark) m_BadgeMark->GetGameObject()->SetActive(false);
    const int challenges = GameData::current ? GameData::current->jointTrainingData.challengeCount : 0;
    if (JointTrainingPanel::FREE_CHALLENGE_COUNT - challenges > 0) return;
    // Tickets come before badges, the same order in which JointTrainingPanel::ChallengeAsync
    // charges.
    if (DataBridge::GetWarehouseItemCountById(MaterialData::JOINT_TRAINING_TICKET_ID) >= 1) {
        if (m_TicketMark) m_TicketMark->SetActive(true);
        return;
    }
    if (!m_BadgeMark) return;
    m_BadgeMark->GetGameObject()->SetActive(true);
    m_BadgeMark->SetText(std::to_string(JointTrainingPanel::CHALLENGE_BADGE_COST));
    // White is set explicitly so that a label turned red earlier recovers once there are enough
    // badges.
    m_BadgeMark->SetColor(DataBridge::snowFoxBadge.Value() < JointTrainingPanel::CHALLENGE_BADGE_COST ? arena_text::RED
                                                                                                     : engine::Color::White());
}

}  // namespace game
