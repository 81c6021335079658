/*
 * Fetches the storm's damage board for one period and shows it as rows whose buttons open the
 * player's profile or team. Showing the panel or flipping its toggle leads to FetchLeaderboard,
 * which empties the list, awaits the server and hands the records to the scroll view. Each cell
 * keeps the record it was last given, and its click handlers read that record. Widgets are looked
 * up by child name once, and a lookup that fails leaves a null pointer that later code skips.
 */
#include "game/modes/world_boss/STSLeaderboardPanel.hpp"

#include <algorithm>

#include <boost/describe/class.hpp>

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/CharacterData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

// The argument of the "data" server function; FetchLeaderboard sets only isPrevious and leaves
// command and operation at their defaults.
struct STSLeaderboardParam {
    std::string command = "STS";
    std::string operation = "fetchLeaderboard";
    bool isPrevious = false;
};
BOOST_DESCRIBE_STRUCT(STSLeaderboardParam, (), (command, operation, isPrevious))

constexpr int UNIT_START_DIGITS = 6;

}  // namespace

// ---- cell

int STSLeaderboardCell::GetExtraRewardPercent(int ranking) {
    // The first matching test wins, so the limits must stay in ascending order: ranking 150 fails
    // `<= 100` and gives 50, 151 gives 40, and 501 falls through to 10.
    if (ranking < 1) return 80;
    if (ranking == 1) return 110;
    if (ranking == 2) return 100;
    if (ranking == 3) return 90;
    if (ranking <= 10) return 80;
    if (ranking <= 50) return 70;
    if (ranking <= 100) return 60;
    if (ranking <= 150) return 50;
    if (ranking <= 200) return 40;
    if (ranking <= 500) return 30;
    return 10;
}

std::string STSLeaderboardCell::AvatarSpriteName(const std::string& avatar) {
    constexpr std::string_view prefix = "Avatar";
    // The length test leaves exactly two characters after the prefix for the digit check.
    // "Avatar07" passes, while "Avatar7", "Avatar1x" and "Avatar007" all give the default.
    const bool inSet = avatar.size() == prefix.size() + 2 && avatar.starts_with(prefix) &&
                       std::all_of(avatar.begin() + static_cast<std::ptrdiff_t>(prefix.size()), avatar.end(),
                                   [](char c) { return c >= '0' && c <= '9'; });
    return inSet ? avatar : DEFAULT_AVATAR;
}

void STSLeaderboardCell::Awake() {
    engine::GameObject* root = GetGameObject();
    // The unnamed second parameter exists only so that T can be deduced from the typed null
    // pointer at each call. A missing child or component gives null.
    auto find = [root]<class T>(const char* name, T*) {
        engine::GameObject* go = root->Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    };
    m_AvatarButton = find("AvatarButton", static_cast<engine::Button*>(nullptr));
    m_AvatarImage = find("AvatarButton/AvatarImage", static_cast<engine::Image*>(nullptr));
    m_RankingLabel = find("RankingLabel", static_cast<engine::Text*>(nullptr));
    m_NameLabel = find("NameLabel", static_cast<engine::Text*>(nullptr));
    m_LevelLabel = find("LevelLabel", static_cast<engine::Text*>(nullptr));
    m_DamageLabel = find("DamageLabel", static_cast<engine::Text*>(nullptr));
    m_CELabel = find("CELabel", static_cast<engine::Text*>(nullptr));
    m_RewardLabel = find("RewardLabel", static_cast<engine::Text*>(nullptr));
    m_ViewTeamButton = find("ViewTeamButton", static_cast<engine::Button*>(nullptr));
    if (m_ViewTeamButton)
        m_Listeners.push_back(m_ViewTeamButton->onClick.AddListener([this] {
            // The record is read at the time of the click, not captured when the listener is
            // added, because the cell can be given another player's record later. Nothing happens
            // if the storm panel isn't found or the cell is empty.
            if (auto* storm = UIManager::FindPanel<SpaceTimeStormPanel>(); storm && m_Data)
                storm->OpenTeamPanelAsync(m_Data).Forget();
        }));
    if (m_AvatarButton)
        m_Listeners.push_back(m_AvatarButton->onClick.AddListener([this] {
            if (m_Data) CommanderPanel::DisplayOtherCommander(m_Data->userInfo).Forget();
        }));
}

void STSLeaderboardCell::UpdateContent(std::shared_ptr<STSPlayerData> data) {
    m_Data = std::move(data);
    // Set before the early return so that null hides the cell, and a cell hidden that way comes
    // back when it next gets a record.
    GetGameObject()->SetActive(static_cast<bool>(m_Data));
    if (!m_Data) return;
    const STSPlayerData& d = *m_Data;
    if (m_AvatarImage) AsyncLoadExtensions::LoadSprite(m_AvatarImage, AvatarSpriteName(d.userInfo.avatar), DEFAULT_AVATAR);
    if (m_RankingLabel) m_RankingLabel->SetText(Tr("排名") + "：" + d.GetRankingString());
    // The name was chosen by another player, so it is escaped to keep any markup in it from being
    // rendered.
    if (m_NameLabel) m_NameLabel->SetText(StringExtensions::EscapeRichText(d.userInfo.username));
    if (m_LevelLabel) m_LevelLabel->SetText(engine::text::Format("Lv.{0}", d.level));
    if (m_DamageLabel)
        m_DamageLabel->SetText(Tr("伤害") + "：" + BigIntegerExtensions::ToUnitString(d.damage, UNIT_START_DIGITS));
    // The combat power isn't stored in the record; it is summed over the team again on each update
    // of the cell.
    if (m_CELabel) m_CELabel->SetText(Tr("战力") + "：" + BigIntegerExtensions::ToUnitString(d.CalculateCE(), UNIT_START_DIGITS));
    if (m_RewardLabel)
        m_RewardLabel->SetText(
            engine::text::Format("{0}{1}%{2}", Tr("额外"), GetExtraRewardPercent(d.ranking), Tr("奖励")));
}

// ---- list

void STSLeaderboardScrollView::JumpToCell(int index) {
    RefreshItems();
    try {
        JumpToIndex(index);
    } catch (const std::exception&) {
        // A jump the grid cannot make leaves the view where it is.
    }
}

// ---- panel

void STSLeaderboardPanel::OnInit() {
    engine::GameObject* root = GetGameObject();
    if (engine::GameObject* list = root->Find("Window/STSLeaderboardScrollView"))
        m_ScrollView = list->GetComponent<STSLeaderboardScrollView>();
    if (engine::GameObject* toggle = root->Find("Window/CurrentToggle")) m_Toggle = toggle->GetComponent<engine::Toggle>();
    m_EmptyHint = root->Find("Window/EmptyHint");
    if (m_Toggle) m_Listeners.push_back(m_Toggle->onValueChanged.AddListener([this](bool isOn) { OnValueChanged(isOn); }));
}

void STSLeaderboardPanel::OnShow() {
    // The two branches must not both fetch. With the toggle off, switching it on relies on its
    // change event to reach OnValueChanged and load the current period.
    if (!m_Toggle || m_Toggle->IsOn()) FetchLeaderboard(false).Forget();
    else m_Toggle->SetIsOn(true);
}

// The toggle means "current" while the request asks for "previous", hence the negation.
void STSLeaderboardPanel::OnValueChanged(bool isOn) { FetchLeaderboard(!isOn).Forget(); }

engine::Task<void> STSLeaderboardPanel::FetchLeaderboard(bool isPrevious) {
    if (m_EmptyHint) m_EmptyHint->SetActive(false);
    // Emptied before the wait, so rows of the other period don't stay on view while the reply is
    // pending.
    if (m_ScrollView) m_ScrollView->UpdateDatas({});
    // The panel may be gone by the time the reply arrives, so the reference is tested after the
    // await before any member is touched.
    engine::Ref<STSLeaderboardPanel> self(this);
    auto call = TcbUtil::CallFunctionAsync<std::vector<std::shared_ptr<STSPlayerData>>>(
        "data", STSLeaderboardParam{.isPrevious = isPrevious});
    auto reply = co_await call;
    if (!self) co_return;
    if (reply.code == 1) {
        // Null records go before the emptiness test, so a reply holding nothing but nulls shows
        // the hint rather than blank rows.
        std::erase(reply.data, nullptr);
        if (m_EmptyHint) m_EmptyHint->SetActive(reply.data.empty());
        if (m_ScrollView) m_ScrollView->UpdateDatas(std::move(reply.data));
        co_return;
    }
    // Any code other than 1 is a failure. The list was already emptied above, so the hint appears
    // together with the error message.
    HintMessagePanel::Show(reply.msg.value_or(""), HintLevel::Error);
    if (m_EmptyHint) m_EmptyHint->SetActive(true);
}

}  // namespace game
