/*
 * Fills and drives a profile window that shows either the signed-in player or another one, and
 * builds that window's tree. Another player's profile starts at DisplayOtherCommander, which
 * fetches the game data, hands it to the preloaded panel and then shows it; OnShow leads through
 * OnRefresh to RefreshData. Which profile appears depends on m_OtherGameData and the static
 * displayedUser, and OnHide clears both so that the next plain opening shows the own profile.
 * RefreshData derives m_IsSelf and m_UID from them, and the button handlers and DataBridge
 * callbacks test m_IsSelf before acting. Controls are looked up by path, so the names in
 * RegisterCommanderPanelContent must match the paths used in the methods.
 */
#include "game/social/CommanderPanel.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <boost/describe/class.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/json/Json.hpp"
#include "engine/text/Rounding.hpp"
#include "engine/ui/Clipboard.hpp"
#include "engine/ui/InputField.hpp"
#include "game/account/AvatarItem.hpp"
#include "game/account/ChangeAvatarPanel.hpp"
#include "game/account/RenamePanel.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/skills/CommanderSkillItem.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDataReply.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/CommanderConfig.hpp"
#include "game/progression/hub/LevelUpInfoPanel.hpp"
#include "game/regiment/RegimentData.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/social/FriendPanel.hpp"
#include "game/social/profile/ReportPanel.hpp"
#include "game/social/profile/ReportPanelContent.hpp"
#include "game/ui/BigIntegerExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

struct CommanderPanelFetchParams {
    std::string targetUid;
};
// Boost.Describe makes the member readable by its name, so a field added to the struct has to be
// added to this list as well to be seen by reflection.
BOOST_DESCRIBE_STRUCT(CommanderPanelFetchParams, (), (targetUid))

struct CommanderPanelBanParams {
    // Ban fills this struct by position, and all three fields are strings: swapping uid and reason
    // here would still compile and send them the wrong way round.
    std::string command = "ban";
    std::string uid;
    std::string reason;
};
BOOST_DESCRIBE_STRUCT(CommanderPanelBanParams, (), (command, uid, reason))

struct CommanderPanelSilentParams {
    std::string command = "silent";
    std::string uid;
    // Seconds, not the hours the administrator types; SilenceSeconds has already rounded them to a
    // whole number.
    double durationSeconds = 0;
};
BOOST_DESCRIBE_STRUCT(CommanderPanelSilentParams, (), (command, uid, durationSeconds))

namespace {

constexpr engine::Color COMMANDER_PANEL_YELLOW{1.0f, 0.92156863f, 0.015686275f, 1.0f};

// Linear search by exact user id; an empty list gives false. The friend, request and blacklist
// checks go through here.
bool CommanderPanelHolds(const std::vector<std::string>& ids, const std::string& uid) {
    return std::find(ids.begin(), ids.end(), uid) != ids.end();
}

// Pads to at least two digits and never cuts: 7 gives "07", 123 stays "123". Expects a value that
// is not negative, which PlayTimeText ensures by clamping first.
std::string CommanderPanelTwoDigits(std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

int CommanderPanel::GetLevelExp(int level) {
    // Level 1 has no step leading to it, so the table is not consulted below 2.
    if (level < 2) return 0;
    // Callers ask for level + 1, so at level 200 the request for 201 reads the row of 200 again
    // instead of finding none.
    level = std::min(level, MAX_LEVEL);
    std::shared_ptr<CommanderConfig> row =
        FirstRow(ConfigLoader::commanderConfigs(), [level](const CommanderConfig& c) { return c.level == level; });
    // A level without a row counts as 0 experience.
    return row ? row->exp : 0;
}

int CommanderPanel::GetTotalExp(int level) {
    // Summed in 64 bits and capped at the int maximum on return, so a long table cannot wrap to a
    // negative total.
    std::int64_t total = 0;
    for (const auto& row : ConfigLoader::commanderConfigs()) {
        // Stops at the first row above the level, so the table must be in ascending level order: a
        // lower level placed after a higher one would be left out of the sum.
        if (row->level > level) break;
        total += row->exp;
    }
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

int CommanderPanel::GetRemainExp(int exp, int level) {
    // The subtraction runs in 64 bits, and experience below the level's total gives 0: with 250
    // experience and a total of 300 the result is 0, not -50.
    return static_cast<int>(std::max<std::int64_t>(0, static_cast<std::int64_t>(exp) - GetTotalExp(level)));
}

// Writes the furthest stage as chapter-level and appends the timeline count when there is one.
// Standing at 1-1 takes one off the count: with a top of 5-3 and timeline level 3 the text is "5-3
// +2" there and "5-3 +3" at any other stage.
std::string CommanderPanel::ProgressText(const GameData& data) {
    const int t = data.currentTimelineLevel();
    const std::string top = std::to_string(data.topChapter) + "-" + std::to_string(data.topLevel);
    if (t <= 0) return top;
    const bool atStart = data.currentChapter == 1 && data.currentLevel == 1;
    // Here the reduced count would be 0, so the suffix is dropped rather than shown as "+0".
    if (atStart && t == 1) return top;
    const int count = atStart ? t - 1 : t;
    return top + " " + StringExtensions::Colorful("+" + std::to_string(count), COMMANDER_PANEL_YELLOW);
}

std::string CommanderPanel::PlayTimeText(std::int64_t totalSeconds) {
    // Negative input is treated as 0, which keeps the divisions and remainders below from giving
    // negative parts.
    totalSeconds = std::max<std::int64_t>(0, totalSeconds);
    // Days are not wrapped, hours and minutes are, and left-over seconds are dropped: 93784
    // seconds is 1 day, 2 hours, 3 minutes and 4 seconds and reads "01天02时03分".
    return CommanderPanelTwoDigits(totalSeconds / 86400) + Tr("天") + CommanderPanelTwoDigits(totalSeconds / 3600 % 24) +
           Tr("时") + CommanderPanelTwoDigits(totalSeconds / 60 % 60) + Tr("分");
}

std::optional<double> CommanderPanel::SilenceSeconds(const std::string& hours) {
    double value = 0;
    const char* end = hours.data() + hours.size();
    // from_chars ignores the locale, so the decimal separator is a point on any system. It also
    // stops quietly at the first character it cannot use, which is why the end pointer is compared
    // below.
    const auto [ptr, ec] = std::from_chars(hours.data(), end, value);
    // The whole text has to be a number: "2h" fails because parsing stops at the h. from_chars
    // accepts "inf" and "nan" too, and the isfinite test turns those away.
    if (hours.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    // "1.5" becomes 1.5 * 3600 = 5400 seconds.
    return static_cast<double>(engine::RoundHalfEven(value * 3600.0));
}

// ---- opening

engine::Task<void> CommanderPanel::DisplayOtherCommander(Proto::UserInfo userInfo, std::optional<std::string> chatMsg) {
    // An empty uid identifies nobody, so nothing is fetched or shown. The fallback for a missing
    // uid further down relies on this check.
    if (userInfo.uid.empty()) co_return;
    if (GameData::current && userInfo.uid == GameData::current->uid) {
        // Cleared before showing, because a card left here would make OnRefresh draw that player
        // instead of the own profile.
        displayedUser.reset();
        auto own = UIManager::ShowAsync<CommanderPanel>(true);
        co_await own;
        co_return;
    }
    auto fetch = TcbUtil::CallFunctionAsync<std::shared_ptr<GameData>>("fetchGameData",
                                                                       CommanderPanelFetchParams{userInfo.uid}, true, true);
    JsonResponse<std::shared_ptr<GameData>> response = co_await fetch;
    // A failed call or a reply without data shows the backend's message and leaves the panel as it
    // was.
    if (!response.succeed() || !response.data) {
        HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    // The panel has to exist before FindPanel can return it, and it must hold the new data before
    // ShowAsync, since OnShow draws at once from whatever is stored.
    auto preload = UIManager::PreloadPanelAsync<CommanderPanel>(true);
    co_await preload;
    std::shared_ptr<GameData> data = response.data;
    // Gaps in the reply are filled from the card the caller passed. The identity comes first
    // because the next line takes the uid from it; after both lines data->uid is not empty.
    if (data->userInfo.uid.empty()) data->userInfo = userInfo;
    if (data->uid.empty()) data->uid = data->userInfo.uid;
    if (CommanderPanel* panel = UIManager::FindPanel<CommanderPanel>()) panel->SetOtherCommanderData(data, std::move(chatMsg));
    // Set here as well as in SetOtherCommanderData, so that if no panel was found OnRefresh can
    // still draw from the card.
    displayedUser = data->userInfo;
    auto show = UIManager::ShowAsync<CommanderPanel>(true);
    co_await show;
}

void CommanderPanel::SetOtherCommanderData(std::shared_ptr<GameData> gameData, std::optional<std::string> selectChatMsg) {
    // The panel shares ownership of the data. Null data removes the stored profile but leaves
    // displayedUser unchanged, so a card set earlier still decides what is shown.
    m_OtherGameData = std::move(gameData);
    m_SelectChatMsg = std::move(selectChatMsg);
    if (m_OtherGameData) displayedUser = m_OtherGameData->userInfo;
}

// ---- life

void CommanderPanel::SetText(const std::string& path, const std::string& text) {
    // A missing object, or one without a Text component, is skipped silently; a mistyped path
    // therefore shows up as a label that never changes.
    if (engine::GameObject* go = GetGameObject()->Find(path))
        if (auto* label = go->GetComponent<engine::Text>()) label->SetText(text);
}

void CommanderPanel::SetActive(const std::string& path, bool on) {
    // The state is compared first so that an object already in the wanted state is not switched
    // again.
    if (engine::GameObject* go = GetGameObject()->Find(path); go && go->ActiveSelf() != on) go->SetActive(on);
}

void CommanderPanel::OnAwake() {
    UIPanelBaseWithExtra::OnAwake();
    if (engine::GameObject* go = GetGameObject()->Find(LEVEL_UP_INFO_BUTTON)) m_LevelUpInfoBtn = go->GetComponent<engine::Button>();
    // Connects a click handler by path and keeps the subscription in m_Listeners, since the
    // handlers capture this. An absent button is skipped without notice.
    auto bind = [this](const std::string& path, std::function<void()> fn) {
        if (engine::GameObject* go = GetGameObject()->Find(path))
            if (auto* button = go->GetComponent<engine::Button>()) m_Listeners.push_back(button->onClick.AddListener(std::move(fn)));
    };
    bind(LEVEL_UP_INFO_BUTTON, [this] { OnLevelUpInfoButtonClick(); });
    bind("Window/UIDLabel", [this] { OnUIDLabelClick(); });
    bind("Window/PlayerNameLabel", [this] { OnUsernameLabelClick(); });
    bind("Window/AvatarButton", [this] { OnAvatarButtonClick(); });
    bind("Window/RenameButton", [this] { OnRenameButtonClick(); });
    bind("Window/LogoutButton", [this] { OnLogoutButtonClick(); });
    bind(std::string(OTHER_ROOT) + "/ChatButton", [this] { OnChatButtonClick(); });
    bind(std::string(OTHER_ROOT) + "/FriendOperationButton", [this] { OnFriendButtonClick(); });
    bind(std::string(OTHER_ROOT) + "/ReportButton", [this] { OnReportButtonClick(); });
    bind(std::string(OTHER_ROOT) + "/ShieldButton", [this] { OnShieldButtonClick(); });
    bind(std::string(ADMIN_ROOT) + "/SilentButton", [this] { OnSlientButtonClick(); });
    bind(std::string(ADMIN_ROOT) + "/BanButton", [this] { OnBanButtonClick(); });
    // These subscriptions stay in place while another player's profile is displayed, so the
    // callbacks check m_IsSelf themselves; without that, the own level or name would overwrite the
    // other player's.
    m_Disposables.push_back(DataBridge::commanderLevel.Subscribe([this](const int& level) { OnLevelChanged(level); }));
    m_Disposables.push_back(DataBridge::commanderExp.Subscribe([this](const int& exp) { OnExpChanged(exp); }));
    m_Disposables.push_back(DataBridge::userInfoNotifier.Subscribe([this](const std::shared_ptr<Proto::UserInfo>& info) {
        if (info) OnUserInfoChanged(*info);
    }));
    // Depends on the viewer's account, not on the displayed player, and is set once here. On the
    // own profile the row can stay visible, but both of its handlers return early.
    SetActive(ADMIN_ROOT, TcbUtil::userData.isAdmin);
}

void CommanderPanel::OnShow() {
    UIPanelBaseWithExtra::OnShow();
    OnRefresh();
}

void CommanderPanel::OnRefresh() {
    // Order of preference: fetched data, then the card alone, then the own data. With none of them
    // the panel keeps its previous contents.
    if (m_OtherGameData) {
        RefreshData(*m_OtherGameData);
    } else if (displayedUser) {
        // Another player known only by the card.
        GameData card;
        // Only the uid and identity are known here; the statistics come from a default-constructed
        // GameData.
        card.uid = displayedUser->uid;
        card.userInfo = *displayedUser;
        m_IsSelf = false;
        RefreshData(card);
    } else if (GameData::current) {
        RefreshData(*GameData::current);
    }
}

void CommanderPanel::OnHide() {
    UIPanelBaseWithExtra::OnHide();
    // The three fields are cleared together: a leftover in the first or last would turn the next
    // plain opening into the other player's profile, and a leftover chat text would be attached to
    // an unrelated report.
    m_OtherGameData.reset();
    m_SelectChatMsg.reset();
    displayedUser.reset();
}

void CommanderPanel::RefreshData(const GameData& gameData) {
    // Must come first: the level and experience handlers called below return early while this is
    // false, and the branches here depend on it.
    m_IsSelf = !m_OtherGameData && !displayedUser;
    SetText("Window/PlayerNameLabel/Label", gameData.userInfo.username);
    ShowAvatarPicture(GetGameObject()->Find("Window/AvatarButton"), gameData.userInfo.avatar);
    if (!m_IsSelf) {
        // Stays in force through the CalculateCE loop until EndOverrideAttribute below, so no
        // return may be added between the two.
        CharacterData::BeginOverrideAttribute(&gameData, BattleFieldType::主战场);
        SetActive("Window/LogoutButton", false);
        SetActive("Window/CommanderSkillRoot", false);
        SetActive(LEVEL_UP_INFO_BUTTON, false);
        SetActive(OTHER_ROOT, true);
        RefreshLevelDisplay(gameData.commanderLevel);
        RefreshExpDisplay(gameData.commanderLevel, gameData.commanderExp);
        SetActive("Window/RenameButton", false);
        SetActive("Window/UIDLabel", TcbUtil::userData.isAdmin);
        SetActive("Window/ChangeableIcon", false);
        if (auto* avatar = GetGameObject()->Find("Window/AvatarButton"))
            if (auto* b = avatar->GetComponent<engine::Button>()) b->SetInteractable(false);
        // Placeholder until RefreshRegimentName has its answer; it stays if the player has no
        // regiment id.
        SetText("Window/RegimentNameLabel", Tr("未加入战团"));
    } else {
        SetActive("Window/LogoutButton", true);
        SetActive("Window/CommanderSkillRoot", true);
        SetActive(LEVEL_UP_INFO_BUTTON, true);
        SetActive(OTHER_ROOT, false);
        // The own level and experience come from DataBridge, the same source as the live updates,
        // rather than from gameData.
        OnLevelChanged(DataBridge::commanderLevel.Value());
        OnExpChanged(DataBridge::commanderExp.Value());
        SetActive("Window/RenameButton", true);
        SetActive("Window/UIDLabel", true);
        SetActive("Window/ChangeableIcon", true);
        // The same panel object serves both kinds of profile, so whatever the other branch
        // disabled has to be enabled again here.
        if (auto* avatar = GetGameObject()->Find("Window/AvatarButton"))
            if (auto* b = avatar->GetComponent<engine::Button>()) b->SetInteractable(true);
        SetText("Window/RegimentNameLabel", RegimentPanel::regimentInfo ? RegimentPanel::regimentInfo->name : Tr("未加入战团"));
    }
    // Has to be set before the shield and friend refreshes at the end, which look this id up in
    // the player's lists.
    m_UID = gameData.uid;
    SetText("Window/UIDLabel/Label", "UID：" + m_UID);
    BigInteger ce = 0;
    // Null entries are skipped. The sum is a BigInteger, so it does not overflow with large teams.
    for (const auto& member : gameData.characterDatas)
        if (member) ce += member->CalculateCE();
    SetText("Window/CELabel", BigIntegerExtensions::ToUnitString(ce, 6));
    SetText("Window/MemberCountLabel", std::to_string(gameData.characterDatas.size()));
    SetText("Window/TimePortLevelLabel", std::to_string(gameData.spaceTimeLevel));
    SetText("Window/TopLevelLabel", ProgressText(gameData));
    SetText("Window/GameTimeLabel", PlayTimeText(gameData.statData.totalPlayedSeconds));
    // Runs for the own profile too, although only the other branch began an override.
    CharacterData::EndOverrideAttribute();
    if (!m_IsSelf) {
        RefreshShieldStatus();
        RefreshFriendRequestStatus();
        const std::string regimentId = gameData.regimentData.regimentId.value_or("");
        // Runs detached: the rest of the panel is already drawn, and the name is filled in when
        // the query returns.
        if (!regimentId.empty()) RefreshRegimentName(regimentId).Forget();
    }
}

void CommanderPanel::RefreshLevelDisplay(int level) {
    SetText("Window/CommanderLvLabel", Tr("等级") + " " + std::to_string(level));
    // At level 200 there is nothing further to reach, so the button is disabled and the MAX mark
    // appears; at 199 it is the other way round.
    if (m_LevelUpInfoBtn) m_LevelUpInfoBtn->SetInteractable(level < MAX_LEVEL);
    SetActive("Window/MaxLevel", level >= MAX_LEVEL);
}

void CommanderPanel::RefreshExpDisplay(int level, int exp) {
    // The bar covers the step to the next level. If the rows for levels 1 to 3 held 0, 100 and
    // 150, then level 2 with 180 experience would have 180 - 100 = 80 of 150 and read "80/150".
    const int need = GetLevelExp(level + 1);
    const int have = GetRemainExp(exp, level);
    if (engine::GameObject* go = GetGameObject()->Find("Window/ExpSlider"))
        if (auto* slider = go->GetComponent<engine::Slider>()) {
            slider->SetMaxValue(static_cast<float>(need));
            slider->SetValue(static_cast<float>(have));
        }
    SetText("Window/ExpLabel", level < MAX_LEVEL ? std::to_string(have) + "/" + std::to_string(need) : "MAX");
}

void CommanderPanel::OnLevelChanged(int level) {
    if (!m_IsSelf) return;
    RefreshLevelDisplay(level);
    // Skill locks are refreshed on a level change, not on an experience change.
    for (CommanderSkillItem* item : GetGameObject()->GetComponentsInChildren<CommanderSkillItem>(true)) item->RefreshLockStatus();
    // Both ends of the bar depend on the level, so it is recomputed with the current experience
    // even if that did not change.
    RefreshExpDisplay(level, DataBridge::commanderExp.Value());
}

void CommanderPanel::OnExpChanged(int exp) {
    if (!m_IsSelf) return;
    RefreshExpDisplay(DataBridge::commanderLevel.Value(), exp);
}

void CommanderPanel::OnUserInfoChanged(const Proto::UserInfo& info) {
    if (!m_IsSelf) return;
    SetText("Window/PlayerNameLabel/Label", info.username);
    ShowAvatarPicture(GetGameObject()->Find("Window/AvatarButton"), info.avatar);
}

void CommanderPanel::RefreshShieldStatus() {
    if (m_IsSelf || !GameData::current) return;
    const bool blocked = CommanderPanelHolds(GameData::current->friendData.blacklistIds, m_UID);
    SetText(std::string(OTHER_ROOT) + "/ShieldButton/Label", Tr(blocked ? "取消屏蔽" : "屏蔽"));
    // While a player is blocked, the friend, chat and report buttons are hidden; the shield button
    // stays, as it is the way to unblock.
    for (const char* b : {"/FriendOperationButton", "/ChatButton", "/ReportButton"}) SetActive(std::string(OTHER_ROOT) + b, !blocked);
}

void CommanderPanel::RefreshFriendRequestStatus() {
    if (m_IsSelf || !GameData::current) return;
    const std::string path = std::string(OTHER_ROOT) + "/FriendOperationButton";
    engine::Button* button = nullptr;
    if (engine::GameObject* go = GetGameObject()->Find(path)) button = go->GetComponent<engine::Button>();
    std::string label;
    bool interactable = true;
    // Friendship is tested before a pending request, so a friend can be removed even if an old
    // request is still listed.
    if (CommanderPanelHolds(GameData::current->friendData.friendIds, m_UID)) {
        label = "删除好友";
    } else if (m_OtherGameData && CommanderPanelHolds(m_OtherGameData->friendData.requestIds, GameData::current->uid)) {
        label = "已申请";
        interactable = false;
    } else {
        label = "添加好友";
    }
    SetText(path + "/Label", Tr(label));
    if (button) button->SetInteractable(interactable);
}

// Takes the id by value because the coroutine outlives the local string in RefreshData that it is
// started with.
engine::Task<void> CommanderPanel::RefreshRegimentName(std::string regimentId) {
    // The panel may be destroyed during the query, so it is reached through a Ref that is tested
    // afterwards.
    engine::Ref<CommanderPanel> self(this);
    std::string name = Tr("未加入战团");
    if (!regimentId.empty()) {
        auto query = RegimentPanel::regimentCollection().Where("_id", regimentId);
        auto get = query.GetAsync();
        engine::cloud::DocumentsResult reply = co_await get;
        // A failed query, unreadable documents or an empty result leave the "no regiment" text in
        // place.
        if (reply.Ok()) {
            auto documents = engine::json::FromJson<std::vector<RegimentInfo>>(reply.documents);
            if (documents.Ok() && !documents.Get().empty()) name = documents.Get().front().name;
        }
    }
    // By now the panel may have switched to the own profile, whose regiment name this answer must
    // not replace.
    if (self && !self->m_IsSelf) self->SetText("Window/RegimentNameLabel", name);
}

// ---- buttons

std::string CommanderPanel::OtherUsername() const {
    // Fetched data wins over the card; with neither, the name is empty.
    if (m_OtherGameData) return m_OtherGameData->userInfo.username;
    return displayedUser ? displayedUser->username : std::string();
}

void CommanderPanel::OnLevelUpInfoButtonClick() { UIManager::ShowAsync<LevelUpInfoPanel>(true).Forget(); }

void CommanderPanel::OnUIDLabelClick() {
    engine::Clipboard::SetText(m_UID);
    HintMessagePanel::Show(Tr("UID已复制到剪贴板"), HintLevel::Info);
}

void CommanderPanel::OnUsernameLabelClick() {
    std::string name;
    if (engine::GameObject* go = GetGameObject()->Find("Window/PlayerNameLabel/Label"))
        if (auto* label = go->GetComponent<engine::Text>()) name = label->GetText();
    // Copies what the label shows, so the same handler serves the own and another player's
    // profile.
    engine::Clipboard::SetText(name);
    HintMessagePanel::Show(Tr("指挥官昵称已复制到剪贴板"), HintLevel::Info);
}

void CommanderPanel::OnChatButtonClick() {
    if (m_IsSelf) return;
    // A copy, not a reference: OnHide clears both sources once the panel is hidden.
    Proto::UserInfo info = m_OtherGameData ? m_OtherGameData->userInfo : displayedUser.value_or(Proto::UserInfo{});
    ChatPanel::EnterPrivateChatMode(info);
    HideSelf();
}

void CommanderPanel::OnFriendButtonClick() {
    if (m_IsSelf || !GameData::current) return;
    // Copied now so that the confirmation acts on the player shown at the click, even if m_UID has
    // changed by the time the box is answered.
    const std::string uid = m_UID;
    if (CommanderPanelHolds(GameData::current->friendData.friendIds, uid)) {
        engine::Ref<CommanderPanel> self(this);
        MessageBox::Show(Tr("删除好友"), Tr("删除好友提示"), [self, uid] {
            // The coroutine lambda captures nothing and takes its values as parameters, which are
            // copied into the coroutine frame. Captures would live in the temporary lambda object
            // and dangle after the first suspension.
            [](engine::Ref<CommanderPanel> panel, std::string id) -> engine::Task<void> {
                auto remove = FriendPanel::DeleteFriend(id);
                co_await remove;
                if (auto* friends = UIManager::FindPanel<FriendPanel>(); friends && friends->IsShow()) friends->Refresh();
                if (panel) panel->HideSelf();
            }(self, uid).Forget();
        });
        return;
    }
    // A request is already pending, so a second one is not sent even if the disabled button is
    // triggered.
    if (m_OtherGameData && CommanderPanelHolds(m_OtherGameData->friendData.requestIds, GameData::current->uid)) return;
    [](engine::Ref<CommanderPanel> panel, std::string id) -> engine::Task<void> {
        auto send = FriendPanel::SendRequest(id);
        co_await send;
        // The panel, its data or the session may have gone while the request was under way, so
        // each is tested again.
        if (!panel || !panel->m_OtherGameData || !GameData::current) co_return;
        // Adding the own uid to the local copy lets OnRefresh show the button as "已申请" and
        // disabled without another fetch.
        panel->m_OtherGameData->friendData.requestIds.push_back(GameData::current->uid);
        panel->OnRefresh();
    }(engine::Ref<CommanderPanel>(this), uid).Forget();
}

void CommanderPanel::OnShieldButtonClick() {
    if (m_IsSelf || !GameData::current) return;
    const std::string uid = m_UID;
    engine::Ref<CommanderPanel> self(this);
    // Waits for the blacklist change before refreshing, since RefreshShieldStatus reads the
    // player's own list. It takes the task as a parameter, so the coroutine frame owns it.
    auto after = [](engine::Ref<CommanderPanel> panel, engine::Task<void> change) -> engine::Task<void> {
        co_await change;
        if (panel) panel->RefreshShieldStatus();
        if (auto* friends = UIManager::FindPanel<FriendPanel>()) friends->Refresh();
    };
    if (!CommanderPanelHolds(GameData::current->friendData.blacklistIds, uid)) {
        // Blocking asks first, and AddBlackList is not called until the box is confirmed;
        // unblocking below goes ahead at once.
        MessageBox::Show(Tr("提示"), Tr("拉黑确认提示"), [self, uid, after] { after(self, FriendPanel::AddBlackList(uid)).Forget(); });
        return;
    }
    after(self, FriendPanel::RemoveBlackList(uid)).Forget();
}

void CommanderPanel::OnReportButtonClick() {
    if (m_IsSelf) return;
    if (ReportPanel* report = ShowSubPanel<ReportPanel>()) {
        // The chat text is passed along when the profile was opened from a message; otherwise it
        // is empty.
        report->SetInfo(OtherUsername(), m_UID, m_SelectChatMsg);
        SetText("SubPanels/ReportPanel/Window/TargetUsernameLabel", OtherUsername());
    }
}

void CommanderPanel::OnBanButtonClick() {
    if (m_IsSelf) return;
    // The box can outlast the panel, so its callback holds a Ref and does nothing once the panel
    // is gone.
    engine::Ref<CommanderPanel> self(this);
    MessageBox* box = MessageBox::ShowInput(
        "封禁", "确定要封禁用户：[" + OtherUsername() + "]吗？可在下方输入封禁理由",
        [self](const std::string& reason) {
            if (self) self->Ban(reason).Forget();
        },
        {}, "请输入封禁理由");
    // Prefills a default reason, which the administrator can edit before confirming.
    if (box) box->ConfigInput([](engine::InputField* field) {
        if (field) field->SetText("因非法修改游戏数据");
    });
}

engine::Task<void> CommanderPanel::Ban(std::string reason) {
    auto call = TcbUtil::CallFunctionAsync<std::string>("admin", CommanderPanelBanParams{"ban", m_UID, reason}, true, true);
    JsonResponse<std::string> response = co_await call;
    // The backend's message is shown as it came, or as an empty hint if there is none.
    HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Info);
}

void CommanderPanel::OnSlientButtonClick() {
    if (m_IsSelf) return;
    engine::Ref<CommanderPanel> self(this);
    MessageBox* box = MessageBox::ShowInput(
        "禁言", "禁言用户：[" + OtherUsername() + "]",
        [self](const std::string& hours) {
            if (self) self->Silence(hours).Forget();
        },
        {}, "请输入禁言时长（小时）");
    if (box) box->ConfigInput([](engine::InputField* field) {
        if (field) {
            // Decimal numbers only; the content type brings the decimal keypad.
            field->SetContentType(engine::InputField::ContentType::DecimalNumber);
        }
    });
}

engine::Task<void> CommanderPanel::Silence(std::string hours) {
    const std::optional<double> seconds = SilenceSeconds(hours);
    // Text that is not a plain number, such as "2h", stops here with an error hint, and no call is
    // made.
    if (!seconds) {
        HintMessagePanel::Show("输入格式有误", HintLevel::Error);
        co_return;
    }
    auto call = TcbUtil::CallFunctionAsync<std::int64_t>("admin", CommanderPanelSilentParams{"silent", m_UID, *seconds}, true, true);
    JsonResponse<std::int64_t> response = co_await call;
    HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Info);
}

void CommanderPanel::OnAvatarButtonClick() {
    if (!m_IsSelf) return;
    ShowSubPanel<ChangeAvatarPanel>();
}

void CommanderPanel::OnRenameButtonClick() {
    if (!m_IsSelf) return;
    ShowSubPanel<RenamePanel>();
}

void CommanderPanel::OnLogoutButtonClick() {
    if (!m_IsSelf) return;
    // The callback captures nothing from the panel, so it does not matter whether the panel still
    // exists. The Home scene is loaded after the logout has finished.
    MessageBox::Show(Tr("登出"), Tr("登出并返回主界面提示"), [] {
        []() -> engine::Task<void> {
            auto logout = TcbUtil::LogoutAsync(true);
            co_await logout;
            engine::SceneManager::LoadScene("Home");
        }().Forget();
    });
}

// ---- content

void RegisterCommanderPanelContent() {
    RegisterPanelContent<CommanderPanel>([](engine::GameObject* root) {
        // Returns the object it moved, so creating, placing and a further call such as SetActive
        // can be chained.
        auto place = [](engine::GameObject* go, engine::Vector2 at) {
            go->GetRectTransform()->SetAnchoredPosition(at);
            return go;
        };
        engine::GameObject* window = MakeWindow(root, {1200, 800});
        place(MakeLabel("Title", window, Tr("指挥官"))->GetGameObject(), {0, 360});
        place(MakeButton("AvatarButton", window, "")->GetGameObject(), {-450, 250});
        place(MakeLabel("ChangeableIcon", window, "✎")->GetGameObject(), {-380, 200});
        // The name and the uid are buttons because a click copies them; their text is written to
        // the child named Label.
        place(MakeButton("PlayerNameLabel", window, "")->GetGameObject(), {-150, 280});
        place(MakeButton("RenameButton", window, Tr("改名"))->GetGameObject(), {50, 280});
        place(MakeButton("UIDLabel", window, "")->GetGameObject(), {-150, 220});
        place(MakeLabel("CommanderLvLabel", window, "")->GetGameObject(), {-150, 160});
        engine::GameObject* slider = place(engine::GameObject::CreateUI("ExpSlider", window), {100, 160});
        slider->AddComponent<engine::Slider>();
        place(MakeLabel("ExpLabel", window, "")->GetGameObject(), {300, 160});
        // Starts hidden; RefreshLevelDisplay shows it at the top level.
        place(MakeLabel("MaxLevel", window, "MAX")->GetGameObject(), {450, 160})->SetActive(false);
        // Pairs of object name and caption. The first string is the name RefreshData writes to
        // under Window, and the caption object gets the same name with "Title" appended, such as
        // CELabelTitle.
        const char* stats[][2] = {{"CELabel", "总战力"},        {"TopLevelLabel", "最远关卡"}, {"MemberCountLabel", "队员数量"},
                                  {"TimePortLevelLabel", "时空等级"}, {"RegimentNameLabel", "战团"}, {"GameTimeLabel", "游戏时长"}};
        // Rows go down in steps of 50, so the six of them sit at 80, 30, -20, -70, -120 and -170.
        float y = 80;
        for (const auto& s : stats) {
            place(MakeLabel(std::string(s[0]) + "Title", window, Tr(s[1]))->GetGameObject(), {-300, y});
            place(MakeLabel(s[0], window, "")->GetGameObject(), {0, y});
            y -= 50;
        }
        place(MakeButton("LevelUpInfoBtn", window, Tr("升级奖励"))->GetGameObject(), {-300, -300});
        engine::GameObject* skills = place(engine::GameObject::CreateUI("CommanderSkillRoot", window), {0, -230});
        skills->GetRectTransform()->SetSizeDelta({530, 80});
        for (int i = 0; i < COMMANDER_SKILL_BUTTONS; ++i) BuildCommanderSkillItem(skills, i, false);
        place(MakeButton("LogoutButton", window, Tr("登出"))->GetGameObject(), {300, -300});
        engine::GameObject* other = place(engine::GameObject::CreateUI("OtherPlayerButtonRoot", window), {0, -300});
        place(MakeButton("ChatButton", other, Tr("私聊"))->GetGameObject(), {-300, 0});
        place(MakeButton("FriendOperationButton", other, Tr("添加好友"))->GetGameObject(), {-100, 0});
        place(MakeButton("ShieldButton", other, Tr("屏蔽"))->GetGameObject(), {100, 0});
        place(MakeButton("ReportButton", other, Tr("举报"))->GetGameObject(), {300, 0});
        // Hidden until RefreshData finds that another player is displayed.
        other->SetActive(false);
        engine::GameObject* admin = place(engine::GameObject::CreateUI("AdminButtonRoot", window), {0, -360});
        place(MakeButton("SilentButton", admin, "禁言")->GetGameObject(), {-100, 0});
        place(MakeButton("BanButton", admin, "封禁")->GetGameObject(), {100, 0});
        // Hidden by default; OnAwake shows it for an administrator.
        admin->SetActive(false);
        place(MakeButton("CloseButton", window, Tr("关闭"))->GetGameObject(), {550, 360})->AddComponent<HidePanelOnClick>();
        // A sibling of the window, not a child: OnReportButtonClick writes to a path starting with
        // SubPanels, so the name and the level both matter.
        engine::GameObject* subPanels = engine::GameObject::CreateUI("SubPanels", root);
        subPanels->GetRectTransform()->StretchToParent();
        BuildReportSubPanel(subPanels);
        RenamePanel::Create(subPanels);
        BuildChangeAvatarPanel(subPanels, nullptr);
        subPanels->AddComponent<UISubPanelController>();
    });
    // The level-up button opens LevelUpInfoPanel, so its content is registered along with this
    // one.
    RegisterLevelUpInfoContent();
}

}  // namespace game
