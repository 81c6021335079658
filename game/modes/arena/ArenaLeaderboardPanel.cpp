/*
 * Fetches the leaderboard from the server and shows it in a recycling list. FetchData clears the
 * old rows, waits for the reply, gives each card a level derived from its arena exp and passes the
 * cards to the scroll view. The grid then binds cards to cells through UpdateContent. A cell
 * shares ownership of its card, and its button listeners read whichever card is bound when the
 * click happens.
 */
#include "game/modes/arena/ArenaLeaderboardPanel.hpp"

#include <algorithm>

#include <boost/describe/class.hpp>

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/reward/RewardItem.hpp"
#include "game/modes/arena/ArenaTeamPanel.hpp"
#include "game/modes/arena/ArenaText.hpp"
#include "game/modes/arena/JointTrainingPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/battle_end/BattleEndScreen.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The described member names are what reflection exposes, so renaming a member changes the
// request's field names. Callers set only arenaType and rely on the defaults for the other two.
struct ArenaLeaderboardParam {
    std::string command = "arena";
    int arenaType = 0;
    std::string operation = "fetchLeaderboard";
};
BOOST_DESCRIBE_STRUCT(ArenaLeaderboardParam, (), (command, arenaType, operation))

}  // namespace

void ArenaLeaderboardCell::Awake() {
    engine::GameObject* root = GetGameObject();
    // The unused pointer argument exists only so that T can be deduced. A missing child yields
    // null, and the code below tests for that.
    auto find = [root]<class T>(const char* path, T*) {
        engine::GameObject* go = root->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    };
    const auto text = static_cast<engine::Text*>(nullptr);
    m_AvatarButton = find("AvatarButton", static_cast<engine::Button*>(nullptr));
    m_AvatarImage = find("AvatarButton/AvatarImage", static_cast<engine::Image*>(nullptr));
    m_RankingLabel = find("RankingLabel", text);
    m_NameLabel = find("NameLabel", text);
    m_LevelLabel = find("LevelLabel", text);
    m_PointLabel = find("PointLabel", text);
    m_CELabel = find("CELabel", text);
    m_ViewTeamButton = find("ViewTeamButton", static_cast<engine::Button*>(nullptr));
    m_RewardRoot = root->Find("Rewards");
    if (m_ViewTeamButton)
        m_Listeners.push_back(m_ViewTeamButton->onClick.AddListener([this] {
            // The panel is looked up at click time and the card is checked as well, so a click
            // without either does nothing. The team view is shown before it is configured.
            ArenaPanel* arena = UIManager::FindPanel<ArenaPanel>();
            if (auto* team = arena && m_Data ? arena->ShowSubPanel<ArenaTeamPanel>() : nullptr)
                team->ConfigTeam(ArenaTeamType::Leaderboard, *m_Data, -1);
        }));
    if (m_AvatarButton)
        m_Listeners.push_back(m_AvatarButton->onClick.AddListener([this] {
            if (m_Data) CommanderPanel::DisplayOtherCommander(m_Data->userInfo).Forget();
        }));
}

// Called whenever the cell is bound to a card, possibly one after another for the same cell, so
// each widget is written again on every call.
void ArenaLeaderboardCell::UpdateContent(std::shared_ptr<ArenaPlayerData> data) {
    m_Data = std::move(data);
    // A null card hides the cell, and because m_Data is already null the listeners have nothing to
    // act on.
    GetGameObject()->SetActive(static_cast<bool>(m_Data));
    if (!m_Data) return;
    const ArenaPlayerData& d = *m_Data;
    if (m_AvatarImage)
        AsyncLoadExtensions::LoadSprite(m_AvatarImage, arena_text::AvatarSprite(d.userInfo.avatar), arena_text::DEFAULT_AVATAR);
    if (m_RankingLabel) m_RankingLabel->SetText(Tr("排名") + "：" + d.GetRankingString());
    if (m_NameLabel) m_NameLabel->SetText(arena_text::PlayerName(d.userInfo.username));
    if (m_LevelLabel) m_LevelLabel->SetText(engine::text::Format("Lv.{0}", ArenaPanel::GetArenaLevel(d.arenaExp)));
    if (m_PointLabel) m_PointLabel->SetText(Tr("积分") + engine::text::Format("：{0}", d.point));
    if (m_CELabel)
        m_CELabel->SetText(Tr("战力") + "：" + BigIntegerExtensions::ToUnitString(d.CalculateCE(), arena_text::UNIT_START_DIGITS));
    // m_RewardItems is handed over with the root, so the reward items of this cell stay with it
    // from one binding to the next.
    if (m_RewardRoot) ShowRewardCells(m_RewardRoot, m_RewardItems, JointTrainingPanel::GetRewardsByRanking(d.ranking));
}

// Only the jump is inside the try block: an exception thrown by RefreshItems still reaches the
// caller.
void ArenaLeaderboardScrollView::JumpToCell(int index) {
    RefreshItems();
    try {
        JumpToIndex(index);
    } catch (const std::exception&) {
        // A jump the grid cannot make leaves the view where it is.
    }
}

void ArenaLeaderboardPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* list = root->Find("Window/ArenaLeaderboardScrollView"))
        m_ScrollView = list->GetComponent<ArenaLeaderboardScrollView>();
    m_EmptyHint = root->Find("Window/EmptyHint");
}

engine::Task<void> ArenaLeaderboardPanel::FetchData(ArenaType arenaType) {
    // The hint and the old rows go before the request starts, so the previous arena's results are
    // not on screen during the wait.
    if (m_EmptyHint) m_EmptyHint->SetActive(false);
    if (m_ScrollView) m_ScrollView->UpdateDatas({});
    // The panel can be destroyed while the coroutine is suspended. This reference is tested right
    // after the wait, before any member is touched.
    engine::Ref<ArenaLeaderboardPanel> self(this);
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<ArenaPlayerData>>>(
        "battle", ArenaLeaderboardParam{.arenaType = static_cast<int>(arenaType)});
    auto reply = co_await call;
    if (!self) co_return;
    if (!reply.succeed()) {
        // The list was emptied above, so a failure leaves no rows, just the message and the hint.
        HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
        if (m_EmptyHint) m_EmptyHint->SetActive(true);
        co_return;
    }
    // Null entries have to go first, because the loop below dereferences every card.
    std::erase(reply.data, nullptr);
    for (auto& card : reply.data) {
        // Each card gets its own override object, with the level worked out from its arena exp.
        // This is done before the list receives the cards, so cells see it on their first draw.
        card->attributeOverrideData = std::make_shared<AttributeOverrideData>();
        card->attributeOverrideData->memberLevel = ArenaPanel::GetArenaLevel(card->arenaExp);
    }
    // Read before the vector is moved away on the next statement, and after the nulls are removed,
    // so a reply with nothing but nulls still shows the hint.
    if (m_EmptyHint) m_EmptyHint->SetActive(reply.data.empty());
    if (m_ScrollView) m_ScrollView->UpdateDatas(std::move(reply.data));
}

}  // namespace game
